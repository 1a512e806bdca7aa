// Drives the library's modal dialogs from a second thread, as a user would: it waits for a
// dialog of the test's thread to appear, types into its fields, picks list entries, presses
// buttons and reads what the dialog shows. Every wait is bounded; when the script fails, every
// dialog of the test's thread is cancelled so that the test goes on.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace lattice_test {

class DialogDriver {
 public:
  using Script = std::function<void(DialogDriver&)>;
  // Starts the script on its own thread; it acts on the dialogs of the calling thread.
  explicit DialogDriver(Script script);
  ~DialogDriver();  // waits for the script (bounded)
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // Waits for the script to end; false (with error()) when it failed.
  bool Finish();
  const std::string& error() const { return error_; }

  // --- For the script (driver thread) ---
  // A visible dialog of the test's thread whose title starts with `title`, other than `not`.
  HWND Wait(const char* title, HWND not_ = nullptr);
  // A message box over the dialogs (any dialog other than `over` with a message text); its text.
  HWND WaitMessage(HWND over, std::string* text);
  void WaitGone(HWND dialog);
  // Presses a button that brings up a message box; answers its text (and title) and closes it.
  std::string PressForMessage(HWND dlg, int id, std::string* title = nullptr);
  void SetText(HWND dlg, int id, const char* text);
  std::string Text(HWND dlg, int id);
  std::string Title(HWND dlg);
  unsigned Number(HWND dlg, int id);
  void Click(HWND dlg, int id);  // a button that neither opens nor closes a dialog
  void Press(HWND dlg, int id);  // a button that opens a modal window or ends the dialog
  void Focus(HWND dlg, int id);  // moves the focus there (the field that had it loses it)
  void FocusPosted(HWND dlg, int id);
  void Pick(HWND dlg, int id, int index);  // a combo box entry, as the user picks it
  bool IsChecked(HWND dlg, int id);
  bool IsEnabled(HWND dlg, int id);
  int Selected(HWND dlg, int id);  // combo box selection
  std::vector<std::string> ListItems(HWND dlg, int id);  // list box or combo box entries
  // Presses the Help button (id 998) and answers "FILE|KEYWORD" as WinHelp was asked.
  std::string Help(HWND dlg);
  // A PNG of the dialog next to the test program (dlg-NAME.png).
  void Shot(HWND dlg, const char* name);
  [[noreturn]] void Fail(const std::string& why);

 private:
  void Run(Script script);
  void CancelAll();
  DWORD target_;
  std::thread thread_;
  std::string error_;
  std::atomic<bool> done_{false};
};

// Records what WinHelp is asked: a hidden "MS_WINHELP" window, which WinHelp finds and tells the
// help file and keyword. WinHelp looks for the window among all top-level windows, so test
// programs running side by side take turns (a named mutex) while one exists.
class HelpRecorder {
 public:
  HelpRecorder();
  ~HelpRecorder();
  std::vector<std::string> files, keywords;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
  HANDLE turn_ = nullptr;
};

}  // namespace lattice_test
