// Test host: a visible top-level parent window for grid controls. It records every WM_COMMAND
// notification with its context (read back from the control through messages while the
// notification is being delivered) and can answer each one.
#pragma once
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lattice_test {

struct Notification {
  HWND control = nullptr;
  int id = 0;        // control id (low word of wParam)
  int code = 0;      // notification code (high word of wParam)
  long row = 0;      // context read back while the notification runs
  long col = 0;
  long hit = 0;
  long key = 0;
};

class TestHost {
 public:
  TestHost(int width = 640, int height = 480);
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  HWND hwnd() const { return hwnd_; }

  // Creates a child control of the host; window class MKLattice unless told otherwise.
  HWND CreateGrid(DWORD style, int id = 100, int x = 0, int y = 0, int w = 400, int h = 300,
                  const char* text = "", const char* className = "MKLattice");

  // Called for each notification after its context has been read; the answer it returns is what
  // the host's window procedure returns for the WM_COMMAND. It may send messages back.
  std::function<LRESULT(const Notification&)> onNotify;
  // Reads the notification context from the control. The default (ReadLatticeContext) asks the
  // control with LCM_GETNOTIFYROW, LCM_GETNOTIFYCOL, LCM_GETNOTIFYHIT and LCM_GETKEYCODE; a test
  // may replace or clear it.
  std::function<void(Notification&)> readContext;
  // Other messages the host receives: return true when handled (result in *result).
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> onMessage;

  std::vector<Notification> notifications;
  std::vector<int> Codes() const;  // codes in the order received
  void Clear() { notifications.clear(); }

  // Runs the message loop until the queue is empty.
  static void Pump();

 private:
  static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
};

// SendMessageA with the arguments a test usually leaves out, and a pointer as an LPARAM.
inline LRESULT Send(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(window, msg, wParam, lParam);
}
template <typename T>
LPARAM Ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}

// The one host of a test program (made on first use, never destroyed: mapping a top-level
// window costs seconds under Wine).
inline TestHost& ProgramHost() {
  static TestHost* host = new TestHost(700, 500);
  return *host;
}

// Reads row, column, hit and key of the notification being delivered from its control.
void ReadLatticeContext(Notification& n);

// The library's live counters (records, configuration handles, GDI objects, nesting depth).
struct DiagCounts {
  long records = 0;
  long handles = 0;
  long gdiObjects = 0;
  long depth = 0;
  bool operator==(const DiagCounts& o) const {
    return records == o.records && handles == o.handles && gdiObjects == o.gdiObjects &&
           depth == o.depth;
  }
};
DiagCounts Diagnostics();
inline std::ostream& operator<<(std::ostream& os, const DiagCounts& c) {
  return os << "{records " << c.records << ", handles " << c.handles << ", gdi " << c.gdiObjects
            << ", depth " << c.depth << "}";
}

// Runs a child process of the current test program in the given child mode (see
// LATTICE_CHILD_MODE) and returns its exit code, or -1 when it could not be started.
int RunChildMode(const std::string& mode, const std::string& arg = "");

// The window's update region as a list of rectangles (empty when nothing is invalid).
std::vector<RECT> UpdateRects(HWND window);

using ChildModeFn = int (*)(const char* arg);
bool RegisterChildMode(const char* name, ChildModeFn fn);

}  // namespace lattice_test

// Declares a child mode: the test program, started with "--child NAME ARG", runs the body instead
// of the tests and exits with its result. Used where a fresh process is needed (profile settings
// read at library load).
#define LATTICE_CHILD_MODE(name)                                                        \
  static int child_mode_##name(const char* arg);                                        \
  static const bool child_mode_##name##_registered =                                    \
      ::lattice_test::RegisterChildMode(#name, child_mode_##name);                      \
  static int child_mode_##name(const char* arg)
