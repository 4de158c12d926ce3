#include "forms/monitors.h"

#include "forms/error_boundary.h"

namespace forms {
namespace {

struct Enumeration {
  const std::function<bool(HMONITOR)>& visit;
  CallbackErrors errors;
};

BOOL CALLBACK OnMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* enumeration = reinterpret_cast<Enumeration*>(data);
  bool more = false;
  const bool ran = enumeration->errors.Run([&] { more = enumeration->visit(monitor); });
  return ran && more;
}

}  // namespace

void EnumerateMonitors(const std::function<bool(HMONITOR)>& visit) {
  Enumeration enumeration{visit, {}};
  EnumDisplayMonitors(nullptr, nullptr, &OnMonitor, reinterpret_cast<LPARAM>(&enumeration));
  enumeration.errors.RethrowIfAny();
}

}  // namespace forms
