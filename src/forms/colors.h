#pragma once
#include <windows.h>

#include <cstdint>

namespace forms {

// Colour values as stored by the program: 0x00BBGGRR for a plain colour;
// a value with the top bit set names a system colour by its index in the
// low byte (as clWindow, clBtnFace do).
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x80000000u | COLOR_BTNFACE);
inline constexpr TColor clWindow = static_cast<TColor>(0x80000000u | COLOR_WINDOW);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000000u | COLOR_WINDOWTEXT);
inline constexpr TColor clGrayText = static_cast<TColor>(0x80000000u | COLOR_GRAYTEXT);

// The RGB value to paint with. Bits the GDI would read as palette flags
// (anything above 0xFFFFFF in a stored value) are dropped.
COLORREF ColorToRgb(TColor color);

}  // namespace forms
