// The display window of the in-process Windows benchmarks, with their
// clock and median.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "display/main_form.h"
#include "forms/application.h"

namespace bench {

// The program's display window, made as the program makes it; errors are
// printed.
inline display::TfrmMain& StartDisplay(forms::TApplication& application) {
  application.Initialize();
  application.SetTitle(L"ミハルカ");
  application.OnException = [](const std::wstring& text) { std::fwprintf(stderr, L"error: %ls\n", text.c_str()); };
  application.CreateForm(display::frmMain);
  return *display::frmMain;
}

}  // namespace bench
