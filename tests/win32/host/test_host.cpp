/*
 * Puts a real parent window around the controls under test and logs what they report. For a
 * control's WM_COMMAND, WndProc reads the context, logs the entry, then asks onNotify for the
 * answer; other messages are offered to onMessage. Child processes work apart from the window:
 * RunChildMode starts this same program again, and RunChildModeFromArgs, called there from main,
 * picks the registered function.
 */
#include "host/test_host.h"

#include <map>
#include <ostream>

#include "lattice.h"

namespace lattice_test {

namespace {
const char kHostClass[] = "LatticeTestHost";

void RegisterHostClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSA wc = {};
  // Messages sent during window creation arrive before the constructor has stored its pointer, so
  // the class starts with the default procedure and the constructor swaps in WndProc.
  wc.lpfnWndProc = &DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kHostClass;
  wc.cbWndExtra = sizeof(void*);
  RegisterClassA(&wc);
  done = true;
}
}  // namespace

void ReadLatticeContext(Notification& n) {
  n.row = static_cast<long>(SendMessageA(n.control, LCM_GETNOTIFYROW, 0, 0));
  n.col = static_cast<long>(SendMessageA(n.control, LCM_GETNOTIFYCOL, 0, 0));
  n.hit = static_cast<long>(SendMessageA(n.control, LCM_GETNOTIFYHIT, 0, 0));
  n.key = static_cast<long>(SendMessageA(n.control, LCM_GETKEYCODE, 0, 0));
}

DiagCounts Diagnostics() {
  LATTICEDIAG d = {};
  d.cbSize = sizeof d;
  DiagCounts c;
  // Looked up at run time, so that linking the host does not make a test program import the
  // library (the load-failure test loads it itself).
  using DiagFn = BOOL(WINAPI*)(LATTICEDIAG*);
  HMODULE dll = GetModuleHandleA("lattice.dll");
  auto fn = dll ? reinterpret_cast<DiagFn>(GetProcAddress(dll, "LatticeDiagnostics")) : nullptr;
  // The counts stay 0 when the library is not loaded or the call fails, which compares equal to a
  // library with nothing live.
  if (fn == nullptr || !fn(&d)) return c;
  c.records = d.liveInstanceRecords;
  c.handles = d.liveConfigHandles;
  c.gdiObjects = d.liveGdiObjects;
  c.depth = d.nestingDepth;
  return c;
}

TestHost::TestHost(int width, int height) : readContext(&ReadLatticeContext) {
  // Test programs that only send messages do not import the library: load it as applications
  // that use LoadLibrary do (a no-op where it is linked in).
  LoadLibraryA("lattice.dll");
  RegisterHostClass();
  hwnd_ = CreateWindowExA(0, kHostClass, "Lattice test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                          0, 0, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Stored before the procedure is swapped, so WndProc finds its object from its first message on.
  SetWindowLongPtrA(hwnd_, 0, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestHost::WndProc));
  Pump();
}

TestHost::~TestHost() {
  // The window may already be gone. The members are still alive here, so WndProc can handle the
  // messages that destruction sends.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  Pump();
}

HWND TestHost::CreateGrid(DWORD style, int id, int x, int y, int w, int h, const char* text,
                          const char* className) {
  HWND grid = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr);
  Pump();
  return grid;
}

std::vector<int> TestHost::Codes() const {
  std::vector<int> codes;
  for (const auto& n : notifications) codes.push_back(n.code);
  return codes;
}

void TestHost::Pump() {
  MSG msg;
  // Takes messages for every window of this thread; WM_QUIT is removed like the rest and does not
  // end the loop.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

LRESULT CALLBACK TestHost::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TestHost*>(GetWindowLongPtrA(hwnd, 0));
  if (self != nullptr) {
    // A zero lParam means a menu or accelerator command, which goes to onMessage instead.
    if (msg == WM_COMMAND && lParam != 0) {
      Notification n;
      n.control = reinterpret_cast<HWND>(lParam);
      n.id = LOWORD(wParam);
      n.code = HIWORD(wParam);
      if (self->readContext) self->readContext(n);
      // Logged first, so onNotify can see its own entry. It gets the local n, which stays valid
      // when nested notifications make the vector reallocate.
      self->notifications.push_back(n);
      return self->onNotify ? self->onNotify(n) : 0;
    }
    LRESULT result = 0;
    if (self->onMessage && self->onMessage(msg, wParam, lParam, &result)) return result;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

namespace {
std::map<std::string, ChildModeFn>& ChildModes() {
  // Built on first use, because LATTICE_CHILD_MODE registers from static initializers, whose order
  // across source files is not fixed.
  static std::map<std::string, ChildModeFn> modes;
  return modes;
}
}  // namespace

bool RegisterChildMode(const char* name, ChildModeFn fn) {
  ChildModes()[name] = fn;
  return true;
}

std::vector<RECT> UpdateRects(HWND window) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  std::vector<RECT> out;
  if (GetUpdateRgn(window, rgn, FALSE) != NULLREGION) {
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    GetRegionData(rgn, size, data);
    const RECT* r = reinterpret_cast<const RECT*>(data->Buffer);
    out.assign(r, r + data->rdh.nCount);
  }
  DeleteObject(rgn);
  return out;
}

int RunChildMode(const std::string& mode, const std::string& arg) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  // The quotes keep an arg with spaces together as argv[3]; arg itself must hold no quotes.
  std::string cmd = "\"" + std::string(exe) + "\" --child " + mode + " \"" + arg + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return -1;
  }
  // The wait ends after 60 seconds; a child still running then yields 259, STILL_ACTIVE.
  WaitForSingleObject(pi.hProcess, 60000);
  DWORD code = static_cast<DWORD>(-1);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

int RunChildModeFromArgs(int argc, char** argv, bool* ran) {
  *ran = false;
  if (argc >= 3 && std::string(argv[1]) == "--child") {
    auto it = ChildModes().find(argv[2]);
    *ran = true;
    // ran is already true for an unknown mode, so main exits with 125 instead of running the tests
    // inside the child.
    if (it == ChildModes().end()) return 125;
    return it->second(argc >= 4 ? argv[3] : "");
  }
  return 0;
}

}  // namespace lattice_test
