// The column editing dialogs opened by the column set-up dialog: insert, copy, move and delete
// columns, a column's list-box items and editing style, and the sort keys.
#pragma once
#include <windows.h>

#include "designtime/column_setup.h"

namespace lattice {

enum class ColumnDialog { kInsert, kCopy, kMove, kDelete, kListItems, kEditStyle, kSortKeys };

// Runs one of them modally on the set-up dialog's state; 1 when its OK work succeeded.
int RunColumnDialog(ColumnDialog which, HWND owner, ColumnSetupState* state) noexcept;

}  // namespace lattice
