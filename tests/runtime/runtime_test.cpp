// The C++ runtime's pieces the program replaces (src/runtime) do what the
// runtime's own did, as far as the program and its user can see: the same
// exceptions for memory, the library's own messages for its other errors,
// thrown through frames whose objects are destroyed on the way; exceptions
// thrown and caught on several threads at once, each with its own state,
// and threads that end after throwing; and std::terminate ends the process
// as abort() does.
//
// A program of its own, not a GoogleTest suite: GoogleTest calls more of
// the runtime's error functions, and their object would then clash with
// the replacements.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

int failures = 0;

void Fail(const char* label, const std::string& detail) {
  ++failures;
  std::printf("FAILED %s: %s\n", label, detail.c_str());
}

enum class Kind { kBadAlloc, kBadArrayNewLength, kLibraryMessage };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kBadAlloc: return "std::bad_alloc";
    case Kind::kBadArrayNewLength: return "std::bad_array_new_length";
    case Kind::kLibraryMessage: return "an exception with the library's message";
  }
  return "?";
}

struct Case {
  const char* label;
  std::function<void()> fault;
  Kind kind;
  const char* message;  // for kLibraryMessage
};

// Pointers and sizes the compiler cannot see through.
volatile std::size_t position = 5;
const char* volatile nullText = nullptr;

// An object on every frame between the throw and the catch, so that a
// frame the unwinder could not pass shows as a destructor that did not run.
struct FrameGuard {
  int& destroyed;
  ~FrameGuard() { ++destroyed; }
};

__attribute__((noinline)) void ThroughFrames(const std::function<void()>& fault, int depth, int& destroyed) {
  FrameGuard guard{destroyed};
  if (depth == 0) {
    fault();
  } else {
    ThroughFrames(fault, depth - 1, destroyed);
  }
}

void CheckErrors() {
  constexpr int kDepth = 3;
  const Case cases[] = {
      {"allocator asked for more than memory can hold",
       [] { (void)std::allocator<int>().allocate(PTRDIFF_MAX / sizeof(int) + 1); },
       Kind::kBadAlloc, nullptr},
      {"allocator asked for more elements than a size can count",
       [] { (void)std::allocator<std::int64_t>().allocate(SIZE_MAX / 4); }, Kind::kBadArrayNewLength, nullptr},
      {"vector grown beyond its maximum",
       [] {
         std::vector<int> v;
         v.reserve(v.max_size() + 1);
       },
       Kind::kLibraryMessage, "vector::reserve"},
      {"string grown beyond its maximum",
       [] {
         std::wstring s;
         s.reserve(s.max_size() + 1);
       },
       Kind::kLibraryMessage, "basic_string::_M_create"},
      {"substring past the end", [] { (void)std::string("abc").substr(position); }, Kind::kLibraryMessage,
       "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
      {"wide character past the end", [] { (void)std::wstring(L"ab").at(position + 2); }, Kind::kLibraryMessage,
       "basic_string::at: __n (which is 7) >= this->size() (which is 2)"},
      {"vector element past the end", [] { (void)std::vector<int>(2).at(position + 4); }, Kind::kLibraryMessage,
       "vector::_M_range_check: __n (which is 9) >= this->size() (which is 2)"},
      {"string from a null pointer", [] { std::string s(nullText); }, Kind::kLibraryMessage,
       "basic_string: construction from null is not valid"},
  };
  for (const Case& c : cases) {
    int destroyed = 0;
    bool caught = false;
    try {
      ThroughFrames(c.fault, kDepth, destroyed);
    } catch (const std::bad_array_new_length&) {
      caught = true;
      if (c.kind != Kind::kBadArrayNewLength) Fail(c.label, std::string("std::bad_array_new_length, expected ") + KindName(c.kind));
    } catch (const std::bad_alloc&) {
      caught = true;
      if (c.kind != Kind::kBadAlloc) Fail(c.label, std::string("std::bad_alloc, expected ") + KindName(c.kind));
    } catch (const std::exception& e) {
      caught = true;
      if (c.kind != Kind::kLibraryMessage) {
        Fail(c.label, std::string("\"") + e.what() + "\", expected " + KindName(c.kind));
      } else if (std::string(e.what()) != c.message) {
        Fail(c.label, std::string("what() \"") + e.what() + "\", expected \"" + c.message + "\"");
      }
    }
    if (!caught) Fail(c.label, std::string("nothing thrown, expected ") + KindName(c.kind));
    if (destroyed != kDepth + 1) {
      Fail(c.label, std::to_string(destroyed) + " of " + std::to_string(kDepth + 1) + " frames' objects destroyed");
    }
  }
}

// Each thread throws and catches many times, checking between throws that
// it sees its own exception in flight and no other thread's; the threads
// end afterwards, which frees their exception state.
struct ThreadError {
  int id;
};

DWORD WINAPI ThrowMany(void* parameter) {
  const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(parameter));
  int wrong = 0;
  for (int i = 0; i < 200; ++i) {
    try {
      throw ThreadError{id};
    } catch (const ThreadError& e) {
      if (std::uncaught_exceptions() != 0 || e.id != id) ++wrong;
      if (!std::current_exception()) ++wrong;
    }
    if (std::current_exception()) ++wrong;
  }
  return static_cast<DWORD>(wrong);
}

[[maybe_unused]] void CheckThreads() {
  // Few enough for the 32-bit build under user-mode emulation, where a
  // throw takes milliseconds.
  constexpr int kThreads = 3;
  HANDLE threads[kThreads];
  for (int i = 0; i < kThreads; ++i) {
    threads[i] = CreateThread(nullptr, 0, ThrowMany, reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1)), 0,
                              nullptr);
    if (!threads[i]) return Fail("threads", "no thread started");
  }
  const DWORD mainWrong = ThrowMany(nullptr);
  if (WaitForMultipleObjects(kThreads, threads, TRUE, 600000) != WAIT_OBJECT_0) Fail("threads", "the threads did not end");
  for (HANDLE thread : threads) {
    DWORD wrong = 0;
    GetExitCodeThread(thread, &wrong);
    if (wrong != 0) Fail("threads", std::to_string(wrong) + " throws saw another thread's exception");
    CloseHandle(thread);
  }
  if (mainWrong != 0) Fail("threads", "the main thread saw another thread's exception");
}

// Runs this program again to call std::terminate, and reads what it wrote.
void CheckTerminate(const wchar_t* self) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return Fail("terminate", "no pipe");
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = std::wstring(L"\"") + self + L"\" terminate";
  const bool started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return Fail("terminate", "the program did not start again");
  }
  std::string output;
  char buffer[512];
  DWORD read = 0;
  while (ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read != 0) output.append(buffer, read);
  CloseHandle(readEnd);
  DWORD exitCode = 0;
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) Fail("terminate", "the process did not end");
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // abort() ends the process with code 3.
  if (exitCode != 3) Fail("terminate", "exit code " + std::to_string(exitCode) + ", expected 3 as from abort()");
  if (output.find("terminate called") != std::string::npos) {
    Fail("terminate", "the runtime's own handler ran: " + output);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"terminate") std::terminate();
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  CheckErrors();
#if defined(_WIN64)
  // The 32-bit Wine runs under user-mode emulation here, where a program's
  // own threads end in "wine client error" even with the threads library's
  // functions: the 64-bit build checks the threads.
  CheckThreads();
#endif
  CheckTerminate(self);
  std::printf("%s\n", failures ? "runtime tests FAILED" : "runtime tests passed");
  return failures ? 1 : 0;
}
