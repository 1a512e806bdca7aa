// A parent window of class "Loupebox": the set-up mode's double click tells such a parent the
// column (WM_USER + 221) in place of opening the column set-up dialog. It records the columns.
#pragma once
#include <windows.h>

#include <vector>

namespace lattice_test {

class LoupeboxParent {
 public:
  LoupeboxParent(HWND owner, int w, int h) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Loupebox";
    RegisterClassA(&wc);
    hwnd = CreateWindowA("Loupebox", "", WS_CHILD | WS_VISIBLE, 0, 0, w, h, owner, nullptr, nullptr,
                         nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~LoupeboxParent() { DestroyWindow(hwnd); }
  LoupeboxParent(const LoupeboxParent&) = delete;
  LoupeboxParent& operator=(const LoupeboxParent&) = delete;

  HWND hwnd = nullptr;
  std::vector<WPARAM> columns;  // wParam of every WM_USER + 221

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<LoupeboxParent*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (msg == WM_USER + 221 && self != nullptr) self->columns.push_back(wp);
    return DefWindowProcA(w, msg, wp, lp);
  }
};

}  // namespace lattice_test
