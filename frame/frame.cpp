// LatticeWndFn: the frame around every message of a grid window.
//
//   LatticeWndFn -> make the window current -> lock (if the message needs it)
//                -> Dispatch (private messages, "CUSTCNTL_NOTIFY") or Route (window messages)
//                -> unlock / restore the caller's pair -> restore the caller's window.
#include <windows.h>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/diagnostics.h"
#include "frame/library.h"
#include "lattice.h"

namespace lattice {

CurrentControl g_current;
InstancePair g_nestingStack[kMaxNesting];

namespace {

FrameLock* g_failedLocks = nullptr;

// Messages that run with the instance locked: the private ones and these window messages. A
// fixed comparison chain, evaluated for every message.
bool LockNeeded(UINT msg) noexcept {
  if (msg >= LATTICE_MSG_FIRST1 && msg <= LATTICE_MSG_LAST1) return true;
  if (msg >= LATTICE_MSG_FIRST2 && msg <= LATTICE_MSG_LAST2) return true;
  if (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK) return true;
  switch (msg) {
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETREDRAW:
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_CANCELMODE:
    case WM_MOUSEACTIVATE:
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_WINDOWPOSCHANGING:
    case WM_NCCALCSIZE:
    case WM_GETDLGCODE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE:
    case WM_SETCURSOR:
    case WM_TIMER:
    case WM_CAPTURECHANGED:
      return true;
    default:
      return false;
  }
}

bool IsPrivate(UINT msg) noexcept {
  return (msg >= LATTICE_MSG_FIRST1 && msg <= LATTICE_MSG_LAST1) ||
         (msg >= LATTICE_MSG_FIRST2 && msg <= LATTICE_MSG_LAST2);
}

}  // namespace

bool LockInstance() noexcept {
  if (g_diag.nestingDepth >= kMaxNesting) {
    // Refused: the message is handled as for a window without a record.
    MessageBoxA(nullptr, "Maximum Message Nesting has been exceeded!", "LockLattice", MB_ICONHAND);
    g_current.pair = InstancePair{};
    return false;
  }
  HWND window = g_current.window;
  const ConfigHandle handle = window != nullptr ? WindowConfig(window) : 0;
  InstanceRecord* rec = handle != 0 ? LockConfig(handle) : nullptr;
  if (rec == nullptr) {
    // No record: the message runs with no current instance.
    g_current.pair = InstancePair{};
    return false;
  }
  g_nestingStack[g_diag.nestingDepth++] = g_current.pair;
  g_current.pair = InstancePair{handle, rec, &rec->columns, window};
  return true;
}

void UnlockInstance() noexcept {
  if (g_diag.nestingDepth <= 0) return;
  UnlockConfig(g_current.pair.handle);
  g_current.pair = g_nestingStack[--g_diag.nestingDepth];
  // No handler of any control runs any more: records replaced by LCM_RESTORE can go.
  if (g_diag.nestingDepth == 0) ReleaseRetiredRecords();
}

FrameLock::FrameLock() noexcept : saved_(g_current.pair), locked_(LockInstance()) {
  if (!locked_) {
    next_ = g_failedLocks;
    g_failedLocks = this;
  }
}

FrameLock::~FrameLock() {
  if (locked_) {
    UnlockInstance();
    return;
  }
  for (FrameLock** link = &g_failedLocks; *link != nullptr; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
  g_current.pair = saved_;
}

void FrameLock::ReplaceSaved(const InstancePair& from, const InstancePair& to) noexcept {
  auto patch = [&](InstancePair& pair) {
    if (pair.instance == from.instance && pair.handle == from.handle) {
      pair.handle = to.handle;
      pair.instance = to.instance;
      if (pair.columns != nullptr) pair.columns = to.columns;
    }
  };
  for (int i = 0; i < g_diag.nestingDepth; ++i) patch(g_nestingStack[i]);
  for (FrameLock* f = g_failedLocks; f != nullptr; f = f->next_) patch(f->saved_);
}

namespace {
LRESULT Frame(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  CurrentWindow current(hwnd);
  const bool toDispatcher = IsPrivate(msg) || (msg == g_library.custCntlNotify && msg != 0);
  if (LockNeeded(msg)) {
    FrameLock lock;
    return toDispatcher ? Dispatch(hwnd, msg, wParam, lParam) : Route(hwnd, msg, wParam, lParam);
  }
  return toDispatcher ? Dispatch(hwnd, msg, wParam, lParam) : Route(hwnd, msg, wParam, lParam);
}
}  // namespace

}  // namespace lattice

// Nothing below throws; the frame and every handler are noexcept.
extern "C" LRESULT CALLBACK LatticeWndFn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return lattice::Frame(hwnd, msg, wParam, lParam);
}
