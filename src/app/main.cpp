// Program entry of ミハルカ.
#include <windows.h>

#include "app/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A portable program is often started from a downloads folder: take DLLs
  // from the system directory only, never from beside the executable.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  return app::RunProgram();
}
