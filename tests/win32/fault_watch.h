// Fault and hang reporting for the robustness tests: an access violation in the control, the C
// runtime or the test program ends the program at once with its address and the control's
// return-address candidates from the stack (feed them to addr2line); a watchdog ends a step that
// does not return in time, with where the watched thread is. Both run `OnFault` first, so a
// program can print what it was doing.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace lattice_test {

// Called on a fault or a hang before the program ends (may be null).
inline void (*&OnFault())() {
  static void (*hook)() = nullptr;
  return hook;
}

inline void PrintControlStack(const CONTEXT& c) {
  const auto base = reinterpret_cast<uintptr_t>(GetModuleHandleA("lattice.dll"));
  const auto* sp = reinterpret_cast<const uintptr_t*>(c.Esp);
  MEMORY_BASIC_INFORMATION mbi = {};
  if (base == 0 || VirtualQuery(sp, &mbi, sizeof mbi) == 0) return;
  const auto* end = reinterpret_cast<const uintptr_t*>(static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize);
  for (int shown = 0; sp < end && shown < 40; ++sp) {
    if (*sp > base && *sp < base + 0x200000) {
      std::fprintf(stderr, "  stack %08lx\n", static_cast<unsigned long>(*sp));
      ++shown;
    }
  }
}

// The control's stack, the program's own account, and exit code 2.
inline void EndAfterFault(const CONTEXT& c) {
  PrintControlStack(c);
  if (OnFault()) OnFault()();
  std::fflush(stdout);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 2);
}

// First-chance: the system's message dispatch would otherwise swallow a fault inside a window
// procedure and carry on with the control half-way through.
inline LONG WINAPI ReportFault(EXCEPTION_POINTERS* e) {
  if (e->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCSTR>(e->ExceptionRecord->ExceptionAddress), &module);
  if (module != GetModuleHandleA("lattice.dll") && module != GetModuleHandleA("msvcrt.dll") &&
      module != GetModuleHandleA(nullptr)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  std::fprintf(stderr, "FAULT: access violation at %p (%s of %08lx)\n",
               e->ExceptionRecord->ExceptionAddress,
               e->ExceptionRecord->ExceptionInformation[0] ? "write" : "read",
               static_cast<unsigned long>(e->ExceptionRecord->ExceptionInformation[1]));
  EndAfterFault(*e->ContextRecord);
  return EXCEPTION_CONTINUE_SEARCH;
}

// Last chance: an exception nothing handles (a fault inside a system DLL, such as a heap whose
// blocks were overwritten) would start the system debugger, which waits for ever under the
// test runner. Report it with what the program was doing and end instead.
inline LONG WINAPI ReportUnhandled(EXCEPTION_POINTERS* e) {
  std::fprintf(stderr, "FAULT: unhandled exception %08lx at %p (%s of %08lx)\n",
               static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode),
               e->ExceptionRecord->ExceptionAddress,
               e->ExceptionRecord->NumberParameters > 0 && e->ExceptionRecord->ExceptionInformation[0] ? "write" : "read",
               e->ExceptionRecord->NumberParameters > 1
                   ? static_cast<unsigned long>(e->ExceptionRecord->ExceptionInformation[1])
                   : 0ul);
  EndAfterFault(*e->ContextRecord);
  return EXCEPTION_EXECUTE_HANDLER;
}

inline bool WatchFaults() {
  static const bool installed = AddVectoredExceptionHandler(1, &ReportFault) != nullptr &&
                                (SetUnhandledExceptionFilter(&ReportUnhandled), true);
  return installed;
}

// Ends the program with a message when the scope is not left within `ms` milliseconds.
class Watchdog {
 public:
  Watchdog(const char* what, DWORD ms) : what_(what), ms_(ms) {
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &watched_, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);
    done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Watchdog::Run, this, 0, nullptr);
  }
  ~Watchdog() {
    SetEvent(done_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(done_);
    CloseHandle(watched_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  static DWORD WINAPI Run(void* p) {
    auto* self = static_cast<Watchdog*>(p);
    if (WaitForSingleObject(self->done_, self->ms_) != WAIT_TIMEOUT) return 0;
    std::fprintf(stderr, "HANG: %s did not return within %lu ms\n", self->what_,
                 static_cast<unsigned long>(self->ms_));
    SuspendThread(self->watched_);
    CONTEXT c = {};
    c.ContextFlags = CONTEXT_CONTROL;
    if (GetThreadContext(self->watched_, &c)) {
      std::fprintf(stderr, "  at eip %08lx\n", static_cast<unsigned long>(c.Eip));
      PrintControlStack(c);
    }
    if (OnFault()) OnFault()();
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
  }
  const char* what_;
  DWORD ms_;
  HANDLE watched_ = nullptr;
  HANDLE done_ = nullptr;
  HANDLE thread_ = nullptr;
};

}  // namespace lattice_test
