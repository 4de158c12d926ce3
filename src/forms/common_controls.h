#pragma once
// Common controls 6 (the manifest asks for them), loaded with the first
// control the program makes, not with the program: a resident program shows
// only its tray icon at start-up, and the icon is docked before the
// display window's controls are made. Linking to the library would load it,
// and register its dozens of window classes, before anything else runs.
//
// The library is part of every Windows; should it still fail to load, the
// program ends with the system's box naming it, as the loader would have
// refused to start a program linked to it.
#include <windows.h>
#include <commctrl.h>

namespace forms {

// InitCommonControlsEx for `classes` (ICC_…).
void InitCommonControls(DWORD classes);
BOOL SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT DefaultSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace forms
