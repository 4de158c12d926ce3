#pragma once
// A control's font: face, size, colour and character set, turned into a GDI
// font on demand for the density of the screen the control is on.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "forms/colors.h"
#include "forms/handles.h"

namespace forms {

class TFont {
 public:
  const std::wstring& Name() const { return name_; }
  // An empty name leaves the face as it is; a long one is cut to what a
  // face name can hold.
  void SetName(std::wstring_view name);

  // Character height in pixels at 96 dpi, negative as LOGFONT takes it
  // (a character height, without internal leading).
  int Height() const { return height_; }
  void SetHeight(int height);
  // Size in points: the pixel height follows the screen's density exactly.
  int Size() const { return size_; }
  void SetSize(int points);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  BYTE Charset() const { return charset_; }
  void SetCharset(BYTE charset);

  // The GDI font for a screen of `dpi` pixels per inch, made once per
  // change. The font it replaces stays valid until the change after.
  HFONT Handle(int dpi) const;
  LOGFONTW LogFont(int dpi) const;

  // Called after every change of face, size, height, colour or charset.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::wstring name_;  // empty: the system's choice
  int height_ = -12;
  int size_ = 0;  // when non-zero, the size in points wins over height_
  TColor color_ = clWindowText;
  BYTE charset_ = SHIFTJIS_CHARSET;
  mutable UniqueFont handle_;
  // The font made before handle_: a control may still hold it until it has
  // been handed the new one, so it goes only at the next change.
  mutable UniqueFont retired_;
  mutable int handleDpi_ = 0;
};

// A GDI font of `face` for Japanese text, `height` pixels a character
// (at least one), antialiased. It asks for the Japanese character set as
// TFont does by default: a face missing on this system (the design face on
// an English Windows) then falls back to one that has Japanese, not to one
// that draws it as empty boxes.
UniqueFont CreateJapaneseFont(std::wstring_view face, int height, int weight = FW_NORMAL);

}  // namespace forms
