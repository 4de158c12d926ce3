#include "app/single_instance.h"

#include "app/handover_message.h"

namespace app {

InstanceLock::InstanceLock(const std::wstring& name) : mutex_(CreateMutexW(nullptr, FALSE, name.c_str())) {
  // No mutex at all (the name taken by another kind of object, no rights):
  // nothing to go by, so this copy runs.
  otherCopy_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

bool HandOverToRunningCopy(const std::wstring& windowClass, std::u16string_view phrase, DWORD waitMilliseconds) {
  const ULONGLONG deadline = GetTickCount64() + waitMilliseconds;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    if (HWND window = FindWindowW(windowClass.c_str(), nullptr)) {
      // The running copy may bring its window to the front: the user just
      // started the program, and Windows lets only the foreground process
      // pass that on.
      DWORD processId = 0;
      GetWindowThreadProcessId(window, &processId);
      if (processId) AllowSetForegroundWindow(processId);
      if (SendHandover(window, phrase, static_cast<UINT>(deadline - now))) return true;
      // Not taken: the window went on the way down, or the copy hangs. Its
      // successor, if any, is looked for until the deadline.
    }
    Sleep(50);
  }
}

}  // namespace app
