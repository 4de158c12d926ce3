// The clock, the median and the display window of the in-process Windows
// benchmarks.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "display/main_form.h"
#include "forms/application.h"

namespace bench {

// Seconds, from the performance counter.
inline double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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
