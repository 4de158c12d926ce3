// The few POSIX thread functions the C++ runtime calls, on Windows' own
// primitives.
//
// The runtime keeps each thread's exception state in emulated thread-local
// storage (a key made once, a value per thread) and guards its emergency
// exception memory with a mutex; the threads library that gives it those
// brought in its whole thread, condition and read-write lock code as well:
// about 25 KiB of each program. The linker takes a library's object only
// for a function nothing in the program defines, so defining these eight
// keeps the library out. A mutex is a slim reader/writer lock held in the
// mutex's own pointer-sized word; a key is a fiber-local storage slot, whose
// callback runs the key's destructor when a thread ends, as the library's
// does.
//
// Should the runtime call another of the library's functions, the linker
// takes the library again and stops at "multiple definition": add the
// function here.
//
// The 32-bit runtime also guards its unwinding tables with these (a mutex
// made once), which the same code serves.
#include <windows.h>

#include <cerrno>
#include <cstdint>

namespace {

// The library's static initialiser of a mutex; the runtime's mutexes start so.
constexpr std::intptr_t kStaticMutex = -1;

using Destructor = void (*)(void*);

// The runtime makes one key (its thread-local storage); a few more are room
// to spare. Each slot's destructor is called through a callback of its own,
// since a fiber-local storage callback has the system's calling convention.
constexpr int kMaxKeys = 4;
Destructor destructors[kMaxKeys];
int keyCount = 0;
SRWLOCK keysLock = SRWLOCK_INIT;

template <int index>
void WINAPI RunDestructor(void* value) {
  if (value != nullptr && destructors[index] != nullptr) destructors[index](value);
}
constexpr PFLS_CALLBACK_FUNCTION kCallbacks[kMaxKeys] = {RunDestructor<0>, RunDestructor<1>, RunDestructor<2>,
                                                           RunDestructor<3>};

SRWLOCK* Lock(std::intptr_t* mutex) {
  // A mutex made by the static initialiser becomes an unlocked lock on first
  // use; only one thread's exchange succeeds, and a lock word is never -1.
  InterlockedCompareExchangePointer(reinterpret_cast<void**>(mutex), nullptr, reinterpret_cast<void*>(kStaticMutex));
  static_assert(sizeof(SRWLOCK) == sizeof(std::intptr_t));
  return reinterpret_cast<SRWLOCK*>(mutex);
}

}  // namespace

extern "C" {

int pthread_mutex_init(std::intptr_t* mutex, const void*) {
  *mutex = 0;  // SRWLOCK_INIT
  return 0;
}

int pthread_mutex_destroy(std::intptr_t*) { return 0; }

int pthread_mutex_lock(std::intptr_t* mutex) {
  AcquireSRWLockExclusive(Lock(mutex));
  return 0;
}

int pthread_mutex_unlock(std::intptr_t* mutex) {
  ReleaseSRWLockExclusive(Lock(mutex));
  return 0;
}

// `once` starts at 0; 1 once the routine has run.
int pthread_once(long* once, void (*routine)()) {
  static SRWLOCK onceLock = SRWLOCK_INIT;
  if (InterlockedCompareExchange(once, 1, 1) == 1) return 0;
  AcquireSRWLockExclusive(&onceLock);
  if (*once != 1) {
    routine();
    InterlockedExchange(once, 1);
  }
  ReleaseSRWLockExclusive(&onceLock);
  return 0;
}

int pthread_key_create(unsigned* key, Destructor destructor) {
  AcquireSRWLockExclusive(&keysLock);
  int result = EAGAIN;
  if (keyCount < kMaxKeys) {
    const DWORD slot = FlsAlloc(destructor ? kCallbacks[keyCount] : nullptr);
    if (slot != FLS_OUT_OF_INDEXES) {
      destructors[keyCount++] = destructor;
      *key = slot;
      result = 0;
    }
  }
  ReleaseSRWLockExclusive(&keysLock);
  return result;
}

void* pthread_getspecific(unsigned key) { return FlsGetValue(key); }

int pthread_setspecific(unsigned key, const void* value) {
  return FlsSetValue(key, const_cast<void*>(value)) ? 0 : EINVAL;
}

}  // extern "C"
