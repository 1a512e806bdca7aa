// The design-time column set-up mode's double click: on a heading it opens the column set-up
// dialog at that column, owned by the grid's parent; on the label column, which is no column,
// the dialog refuses to open; under a "Loupebox" parent the parent is told instead. Set-up mode
// comes back after each.
#include <windows.h>

#include <string>
#include <vector>

#include "designtime/design_fixture.h"
#include "designtime/dialog_ids.h"
#include "host/test_host.h"
#include "loupebox_parent.h"

namespace {

using namespace lattice_test;

// Notes the title of every dialog the test's thread activates and cancels it at once: for the
// double clicks that must open none (a wrongly opened one is closed instead of blocking).
class DialogSpy {
 public:
  DialogSpy() {
    titles_ = &titles;
    hook_ = SetWindowsHookExA(WH_CBT, Proc, nullptr, GetCurrentThreadId());
  }
  ~DialogSpy() {
    UnhookWindowsHookEx(hook_);
    titles_ = nullptr;
  }
  std::vector<std::string> titles;

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE && titles_ != nullptr) {
      HWND w = reinterpret_cast<HWND>(wp);
      char cls[16] = {}, title[80] = {};
      GetClassNameA(w, cls, sizeof cls);
      if (lstrcmpA(cls, "#32770") == 0) {
        GetWindowTextA(w, title, sizeof title);
        titles_->push_back(title);
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  HHOOK hook_ = nullptr;
  static inline std::vector<std::string>* titles_ = nullptr;
};

LPARAM CentreOf(HWND grid, long row, long col) {
  RECT r = {};
  SendMessageA(grid, LCM_SETCURSOR, static_cast<WPARAM>(col), row);
  EXPECT_EQ(SendMessageA(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&r)), 0);
  return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A design-mode grid of columns with custom headings, one row (with columns) and row labels.
HWND DesignGrid(HWND parent, int cols) {
  HWND grid = CreateWindowA("MKLattice", "", WS_CHILD | WS_VISIBLE | LCS_OWNERDEF | LCS_ROWNUMBERS, 0,
                            0, 480, 200, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  MakeColumns(grid, cols);
  for (int c = 0; c < cols; ++c) {
    SendMessageA(grid, LCM_SETCOLLENGTH, static_cast<WPARAM>(c), 4);
    SendMessageA(grid, LCM_SETCOLWIDTH, static_cast<WPARAM>(c), 60);
  }
  std::vector<char> row(64, 0);
  SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(row.data()));
  SendMessageA(grid, LCM_SETDESIGNMODE, 0, 0);
  return grid;
}

void ToggleSetupMode(HWND grid) {
  const LPARAM at = MAKELPARAM(5, 5);
  SendMessageA(grid, WM_RBUTTONDOWN, MK_RBUTTON, at);
  SendMessageA(grid, WM_RBUTTONUP, 0, at);
}

using SetupMode = DesignDialogTest;

TEST_F(SetupMode, DoubleClickOpensTheColumnSetUpAtThatColumn) {
  DestroyWindow(grid_);
  grid_ = DesignGrid(host_->hwnd(), 3);
  const LPARAM headingB = CentreOf(grid_, LC_HEADINGROW, 1);
  ToggleSetupMode(grid_);
  ASSERT_EQ(GetCapture(), grid_) << "set-up mode";
  {
    DialogSpy spy;
    SendMessageA(grid_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));  // the corner
    SendMessageA(grid_, WM_LBUTTONDBLCLK, MK_LBUTTON, CentreOf(grid_, 0, LC_LABELCOL));
    TestHost::Pump();
    EXPECT_TRUE(spy.titles.empty()) << "the label column is no column: " << spy.titles.front();
  }
  EXPECT_EQ(GetCapture(), grid_) << "set-up mode after the refused double clicks";

  std::string title, heading;
  HWND owner = nullptr;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Configure Column");
    title = d.Title(dlg);
    heading = d.Text(dlg, IDC_CS_HEADING);
    owner = GetWindow(dlg, GW_OWNER);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  SendMessageA(grid_, WM_LBUTTONDBLCLK, MK_LBUTTON, headingB);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(title, "Configure Column 2 of 3");
  EXPECT_EQ(heading, "B");
  EXPECT_EQ(owner, host_->hwnd()) << "owned by the grid's parent";
  EXPECT_EQ(GetCapture(), grid_) << "set-up mode comes back after the dialog";
  EXPECT_EQ(Headings(grid_), "A B C") << "Cancel changed nothing";
  ToggleSetupMode(grid_);
  EXPECT_EQ(GetCapture(), nullptr);

  // Without columns the double click counts as one in column 0.
  DestroyWindow(grid_);
  grid_ = DesignGrid(host_->hwnd(), 0);
  ToggleSetupMode(grid_);
  {
    DialogSpy spy;
    SendMessageA(grid_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 60));
    EXPECT_EQ(spy.titles, (std::vector<std::string>{"Configure Column 0 of 0"}));
  }
  EXPECT_EQ(GetCapture(), grid_);
  ToggleSetupMode(grid_);
}

// A parent of class "Loupebox" receives WM_USER + 221 with the column (the label column as
// LC_LABELCOL); no dialog opens.
TEST_F(SetupMode, LoupeboxParentIsToldTheColumn) {
  LoupeboxParent box(host_->hwnd(), 490, 210);
  HWND grid = DesignGrid(box.hwnd, 4);
  ToggleSetupMode(grid);
  {
    DialogSpy spy;
    SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, CentreOf(grid, LC_HEADINGROW, 3));
    SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, CentreOf(grid, 0, 0));
    SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, CentreOf(grid, 0, LC_LABELCOL));
    EXPECT_TRUE(spy.titles.empty());
  }
  EXPECT_EQ(box.columns, (std::vector<WPARAM>{3, 0, LC_LABELCOL})) << "the column as the grid names it";
  EXPECT_EQ(GetCapture(), grid);
  ToggleSetupMode(grid);
}

}  // namespace
