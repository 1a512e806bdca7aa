// The current cell and the selection on the current control: the moves with their
// notifications, and the handlers of the selection messages. The data rules are
// interaction/selection.h; these add the repaint requests (view/view_win32.h) and the
// notifications.
//
// Notification context: every current-cell notification carries the old cell; a selection
// notification the row or column that changed. The record is fetched again after each
// notification, since the parent's handler may send messages back (LCM_RESTORE replaces it).
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// Moves the current cell (LCM_SETCURCELL, the keyboard): 0, LCERR_BADCOLUMN, LCERR_BADROW.
// Raises LCN_ROWCHANGE, LCN_COLCHANGE as they apply, LCN_CELLCHANGE, LCN_CELLSET, then
// LCN_SELCHANGE when single selection moved with it. Does not scroll.
int32_t SetCurrentCell(int32_t row, uint32_t col) noexcept;
// The same for a mouse click: LCN_SELCHANGE first, then the vetoable LCN_ROWCHANGE,
// LCN_COLCHANGE, LCN_CELLCHANGE; the first nonzero answer gives LCERR_FAIL (the move stays
// done; the caller abandons the rest of the click, LCN_CELLSET included).
int32_t ClickCurrentCell(int32_t row, uint32_t col) noexcept;
// Keeps single selection on the current cell and repaints what moved; answers whether it
// changed the selection.
bool FollowSelection(int32_t newRow, uint16_t newCol, int32_t oldRow, uint16_t oldCol) noexcept;

// Row selection (row -1 = the last row where allowed).
int32_t IsRowSelected(int32_t row) noexcept;
int32_t SetRowSelected(int32_t row, bool state) noexcept;
int32_t ExtendRowSelection(int32_t row) noexcept;
int32_t SelectAllRows(bool state) noexcept;
int32_t FirstSelectedRow() noexcept;
int32_t NextSelectedRow(int32_t row) noexcept;

// Column selection.
int32_t IsColSelected(uint32_t col) noexcept;
int32_t SetColSelected(uint32_t col, bool state) noexcept;
int32_t ExtendColSelection(uint32_t col, bool state) noexcept;
int32_t SelectAllCols(bool state) noexcept;
int32_t FirstSelectedCol() noexcept;
int32_t NextSelectedCol(uint32_t col) noexcept;

// Messages without an operation of their own.
LRESULT GetCurRow() noexcept;
LRESULT GetCurCol() noexcept;
LRESULT GetSelRowCount() noexcept;
LRESULT GetSelRows(int32_t* rows) noexcept;
LRESULT GetSelRow() noexcept;
LRESULT GetSelColCount() noexcept;
LRESULT GetSelCols(uint16_t* cols) noexcept;
LRESULT GetSelCol() noexcept;

}  // namespace lattice
