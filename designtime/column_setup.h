// The column set-up dialog (template COLUMNSETUPDLG) and the state it shares with the column
// editing dialogs it opens.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// The state record: lParam of ColStyleDlgFn and of the column editing dialog procedures.
struct ColumnSetupState {
  uint16_t count = 0;    // the control's number of columns
  uint16_t current = 0;  // 1-based number of the column shown; 0 without columns
  HWND control = nullptr;
};

// Runs the dialog for the control starting at the 0-based column: 1 after OK, 0 after Cancel or
// when it is not shown (no control, a start column that is not one of the control's columns, or
// a set-up dialog already open in the process).
int OpenColumnSetup(HWND owner, HWND control, int startCol) noexcept;

}  // namespace lattice
