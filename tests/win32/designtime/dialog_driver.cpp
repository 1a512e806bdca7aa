/*
 * Runs a test's script on a second thread while the test's own thread sits in a modal dialog loop
 * or in Finish. The script finds dialogs by polling the top-level windows of the test's thread,
 * then acts on their controls with messages: sent ones return once handled, posted ones return at
 * once. Those windows answer only while their thread dispatches messages, so Finish keeps pumping
 * until done_ is set. A failed step throws Failed, which Run turns into error_ before it cancels
 * the open dialogs. HelpRecorder poses as the WinHelp window and stores each request it gets.
 */
#include "designtime/dialog_driver.h"

#include <objbase.h>

#include <chrono>
#include <stdexcept>

#include "screenshot.h"

namespace lattice_test {

namespace {

// Counted in nominal sleep time: steps of 20 ms give 1000 polls, so the real wait is somewhat
// longer.
constexpr int kWaitMs = 20000;

struct Failed {
  std::string why;
};

bool IsDialog(HWND w) {
  char cls[16] = {};
  GetClassNameA(w, cls, sizeof cls);
  return std::string(cls) == "#32770";
}

BOOL CALLBACK CollectDialog(HWND w, LPARAM p) {
  if (IsDialog(w) && IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
  return TRUE;
}

// Lists only top-level dialogs that are visible; a hidden dialog counts as closed here, as it does
// in WaitGone.
std::vector<HWND> ThreadDialogs(DWORD thread) {
  std::vector<HWND> found;
  EnumThreadWindows(thread, CollectDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Also reads controls: within one process GetWindowTextA sends WM_GETTEXT, even across threads.
// Text beyond 255 characters is cut.
std::string WindowTitle(HWND w) {
  char text[256] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

}  // namespace

// The thread starts in the body, when target_, error_ and done_ are already initialised, because
// the script may use them at once.
DialogDriver::DialogDriver(Script script) : target_(GetCurrentThreadId()) {
  thread_ = std::thread([this, script] { Run(script); });
}

DialogDriver::~DialogDriver() { Finish(); }

// Must run on the thread that created the driver, since PeekMessageA serves only the caller's
// windows. A bare join would deadlock with a script blocked in SendMessageA. A second call, such
// as the destructor's, finds nothing to join and answers the same result.
bool DialogDriver::Finish() {
  if (thread_.joinable()) {
    // The script ends by itself or by its own bounded waits; keep the test's dialogs serviced.
    while (!done_) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      Sleep(10);
    }
    thread_.join();
  }
  return error_.empty();
}

void DialogDriver::Run(Script script) {
  CoInitialize(nullptr);
  try {
    script(*this);
  } catch (const Failed& f) {
    error_ = f.why;
    CancelAll();
  }
  // Reached after success and after a caught failure alike. done_ comes last, so Finish pumps
  // through CancelAll too and reads error_ only after the join.
  CoUninitialize();
  done_ = true;
}

void DialogDriver::CancelAll() {
  for (int i = 0; i < 200; ++i) {
    const std::vector<HWND> open = ThreadDialogs(target_);
    if (open.empty()) return;
    // Posted, so a dialog that is slow to close can't hold up this thread; the rounds repeat until
    // no dialog is left, for at least 20 seconds.
    for (HWND d : open) PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    Sleep(100);
  }
}

// Unwinds the script up to Run, so it may be called only from the script's thread. Wait and
// WaitMessage rely on it not returning.
void DialogDriver::Fail(const std::string& why) { throw Failed{why}; }

HWND DialogDriver::Wait(const char* title, HWND not_) {
  const std::string want = title;
  for (int waited = 0; waited < kWaitMs; waited += 20) {
    for (HWND d : ThreadDialogs(target_)) {
      // The title needs to match only at its start. A disabled dialog is passed over, as it is
      // usually blocked by a modal window above it.
      if (d != not_ && WindowTitle(d).compare(0, want.size(), want) == 0 && IsWindowEnabled(d)) {
        return d;
      }
    }
    Sleep(20);
  }
  Fail("no dialog titled '" + want + "' appeared");
}

HWND DialogDriver::WaitMessage(HWND over, std::string* text) {
  for (int waited = 0; waited < kWaitMs; waited += 20) {
    for (HWND d : ThreadDialogs(target_)) {
      HWND message = GetDlgItem(d, 0xFFFF);
      // Excluding `over` keeps a control with the same id in the dialog underneath from being
      // taken for the message text.
      if (d != over && message != nullptr) {
        char buf[512] = {};
        GetWindowTextA(message, buf, sizeof buf);
        *text = buf;
        return d;
      }
    }
    Sleep(20);
  }
  Fail("no message box appeared");
}

void DialogDriver::WaitGone(HWND dialog) {
  for (int waited = 0; waited < kWaitMs; waited += 20) {
    if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return;
    Sleep(20);
  }
  Fail("the dialog '" + WindowTitle(dialog) + "' stayed open");
}

std::string DialogDriver::PressForMessage(HWND dlg, int id, std::string* title) {
  // Posted, because a sent click would not return until the message box closed, and this thread is
  // the one that closes it.
  Press(dlg, id);
  std::string text;
  HWND box = WaitMessage(dlg, &text);
  if (title != nullptr) *title = WindowTitle(box);
  Press(box, IDOK);
  WaitGone(box);
  return text;
}

HWND Item(DialogDriver& d, HWND dlg, int id) {
  HWND item = GetDlgItem(dlg, id);
  if (item == nullptr) d.Fail("no control " + std::to_string(id));
  return item;
}

void DialogDriver::SetText(HWND dlg, int id, const char* text) {
  SendMessageA(Item(*this, dlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::string DialogDriver::Text(HWND dlg, int id) { return WindowTitle(Item(*this, dlg, id)); }
std::string DialogDriver::Title(HWND dlg) { return WindowTitle(dlg); }

unsigned DialogDriver::Number(HWND dlg, int id) {
  // The leading zero makes an empty field read as 0 instead of throwing; "12" becomes "012", still
  // decimal 12.
  return static_cast<unsigned>(std::stoul("0" + Text(dlg, id)));
}

void DialogDriver::Click(HWND dlg, int id) { SendMessageA(Item(*this, dlg, id), BM_CLICK, 0, 0); }
void DialogDriver::Press(HWND dlg, int id) { PostMessageA(Item(*this, dlg, id), BM_CLICK, 0, 0); }

void DialogDriver::Focus(HWND dlg, int id) {
  // TRUE says that wParam is a window handle. SetFocus would not do, as it works only on windows
  // of the calling thread's queue.
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(*this, dlg, id)), TRUE);
}

// Like Focus but without waiting, so a message box opened by the loss of focus doesn't block the
// script.
void DialogDriver::FocusPosted(HWND dlg, int id) {
  PostMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(*this, dlg, id)), TRUE);
}

void DialogDriver::Pick(HWND dlg, int id, int index) {
  HWND combo = Item(*this, dlg, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL doesn't notify the parent, so the selection change is reported by hand.
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// An indeterminate three-state box counts as not checked.
bool DialogDriver::IsChecked(HWND dlg, int id) {
  return SendMessageA(Item(*this, dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool DialogDriver::IsEnabled(HWND dlg, int id) { return IsWindowEnabled(Item(*this, dlg, id)) != 0; }

int DialogDriver::Selected(HWND dlg, int id) {
  return static_cast<int>(SendMessageA(Item(*this, dlg, id), CB_GETCURSEL, 0, 0));
}

std::vector<std::string> DialogDriver::ListItems(HWND dlg, int id) {
  HWND list = Item(*this, dlg, id);
  char cls[16] = {};
  GetClassNameA(list, cls, sizeof cls);
  // List boxes and combo boxes use different message numbers for the same queries, so the class
  // decides which set is sent.
  const bool combo = lstrcmpiA(cls, "ComboBox") == 0;
  const LRESULT n = SendMessageA(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  std::vector<std::string> items;
  for (LRESULT i = 0; i < n; ++i) {
    char text[1024] = {};
    SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

void DialogDriver::Shot(HWND dlg, const char* name) {
  // Only marks the areas as invalid; the painting happens when the dialog's thread gets to it,
  // hence the pause.
  RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  Sleep(400);  // let the dialog's thread paint
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring file = path;
  // For a program C:\t\a.exe and the name "x" this leads to C:\t\dlg-x.png.
  file = file.substr(0, file.find_last_of(L"\\/") + 1) + L"dlg-";
  for (const char* p = name; *p != '\0'; ++p) file.push_back(static_cast<wchar_t>(*p));
  file += L".png";
  // The client area with the controls (without a window manager there is no caption to show).
  if (!SaveWindowAsPng(dlg, file.c_str(), true)) Fail(std::string("no screenshot of ") + name);
}

std::string DialogDriver::Help(HWND dlg) {
  // The recorder lives on this thread, which handles WinHelp's message while it waits for the
  // click to return.
  HelpRecorder recorder;
  Click(dlg, 998);
  if (recorder.files.size() != 1) Fail("WinHelp was asked " + std::to_string(recorder.files.size()) + " times");
  return recorder.files[0] + "|" + recorder.keywords[0];
}

HelpRecorder::HelpRecorder() {
  turn_ = CreateMutexA(nullptr, FALSE, "LatticeTestWinHelp");
  // The mutex belongs to the thread that waited for it, and a window can be destroyed only by its
  // creator, so the recorder must be destroyed on the thread that made it.
  if (turn_ != nullptr) WaitForSingleObject(turn_, 60000);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &HelpRecorder::Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "MS_WINHELP";
  wc.cbWndExtra = sizeof(void*);
  // Fails harmlessly for a later recorder in the same program, as the class is still registered.
  RegisterClassA(&wc);
  hwnd_ = CreateWindowExA(0, "MS_WINHELP", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  // Messages that arrive during creation find this slot zero, which is why Proc checks self for
  // null.
  SetWindowLongPtrA(hwnd_, 0, reinterpret_cast<LONG_PTR>(this));
}

HelpRecorder::~HelpRecorder() {
  DestroyWindow(hwnd_);
  if (turn_ != nullptr) {
    ReleaseMutex(turn_);
    CloseHandle(turn_);
  }
}

LRESULT CALLBACK HelpRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    auto* self = reinterpret_cast<HelpRecorder*>(GetWindowLongPtrA(hwnd, 0));
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // The help request: size, command, data, reserved, then the offsets of the file name and
    // of the keyword inside the block.
    struct Request {
      WORD size, command;
      LONG data, reserved;
      WORD ofsFilename, ofsData;
    };
    if (self != nullptr && cds != nullptr && cds->cbData >= sizeof(Request)) {
      const auto* r = static_cast<const Request*>(cds->lpData);
      const char* base = static_cast<const char*>(cds->lpData);
      // An offset of 0 stands for an absent string and is stored as "". Both lists grow together,
      // so equal indexes belong to one request. The strings are copied because the block is valid
      // only during the message.
      self->files.push_back(r->ofsFilename ? base + r->ofsFilename : "");
      self->keywords.push_back(r->ofsData ? base + r->ofsData : "");
    }
    return TRUE;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace lattice_test
