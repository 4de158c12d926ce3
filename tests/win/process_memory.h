#pragma once
// The process's private bytes, for the tests that hold what something costs.
#include <windows.h>
// After windows.h:
#include <psapi.h>

#include <cstddef>

namespace testing_memory {

inline std::size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
  // Wine leaves PrivateUsage at 0 and reports the private pages as pagefile use.
  return memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
}

}  // namespace testing_memory
