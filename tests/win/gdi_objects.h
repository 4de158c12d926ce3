#pragma once
// Counting the process's GDI objects, for the tests of long use.
#include <windows.h>
// After windows.h:
#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_gdi {

// The process's live GDI objects. Where GetGuiResources counts nothing (Wine
// does not implement it), the entries in use of the GDI handle table that
// the system maps into the process (PEB GdiSharedHandleTable) are counted.
class GdiObjects {
 public:
  static int Count() {
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(counted);
    const Entry* table = Table();
    if (!table) return -1;
    int used = 0;
    for (std::size_t i = 0; i < kEntries; ++i) used += table[i].type != 0;
    return used;
  }
  // True when Count() follows objects made and deleted here one for one.
  static bool CountWorks() {
    const int before = Count();
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < 16; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 1, 2)));
    const int during = Count();
    for (HBRUSH brush : brushes) DeleteObject(brush);
    return before >= 0 && during == before + 16 && Count() == before;
  }

 private:
  struct Entry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
  };
  static_assert(sizeof(Entry) == 24);
  static constexpr std::size_t kEntries = 0x10000;
  static const Entry* Table() {
    using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info{};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &info, sizeof(info), nullptr) != 0 ||
        !info.PebBaseAddress) {
      return nullptr;
    }
    // The table's address stands at this offset of the process block.
    constexpr std::size_t kTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    return *reinterpret_cast<const Entry* const*>(reinterpret_cast<const char*>(info.PebBaseAddress) + kTableOffset);
  }
};

}  // namespace test_gdi
