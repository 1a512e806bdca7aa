// The virtual memory model bound to the control: the six row requests sent to the parent (or to
// a "LatticeVBX" wrapper itself), the view's part of every window operation, LCM_SETVIRTUAL and
// LCM_SETFETCHCELLFLAGS, and the entry points through which the layout, scrolling, keys, the
// row messages and the frame reach the row window. All of them work on the current control.
//
// Call flow of a scroll: WM_VSCROLL -> MoveRowWindow -> VMoveTowardEnd(1) -> OperationStarting
// (LCN_VFETCH, focus mark off) -> LCM_VGETNEXT to the parent -> OperationFinished (scroll the
// data area, focus mark back, scroll bars, LCN_VSCROLL).
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/instance.h"
#include "model/virtual_state.h"

namespace lattice {

// The current control's virtual state; null outside virtual mode or without a record.
VirtualState* CurVirtual() noexcept;

// --- Messages ---
// LCM_SETVIRTUAL: 0; LCERR_FAIL without LCS_VIRTUALMEM, without a parent or while a request
// runs; LCERR_TOOLARGE for a window over 65535 bytes; LCERR_NOMEMORY.
LRESULT SetVirtual(bool keyed, int32_t count) noexcept;
// LCM_SETFETCHCELLFLAGS: 0; LCERR_LOCKFAILED when no request runs; LCERR_NOMEMORY.
LRESULT SetFetchCellFlags(uint16_t column, uint16_t flags) noexcept;
// Messages refused (LCERR_FAIL) while the parent answers a request or LCN_VFETCH: they would
// change the row layout or free the row window under the running operation.
bool VirtualRefuses(UINT msg) noexcept;

// --- Frame and layout ---
// Delete-all and reset: the table ends (the caller frees the row block and tables).
void EndVirtualTable() noexcept;
// Once per layout pass, after PageRows: the window follows PageRows (a taller window is refilled
// here once; the size handler does not refill again).
void VirtualLayoutStep() noexcept;
// While one lives, the layout passes let a taller window keep the rows it holds instead of
// refilling it at TopRow: for a caller that moves the window right after (a drop-down grid
// opening at the top row it had), so that no row is asked for twice.
class RowWindowRefillHold {
 public:
  RowWindowRefillHold() noexcept;
  ~RowWindowRefillHold();
  RowWindowRefillHold(const RowWindowRefillHold&) = delete;
  RowWindowRefillHold& operator=(const RowWindowRefillHold&) = delete;
};

// --- Row access (row messages, painting, editing) ---
// The row count of the virtual table.
int32_t VirtualRowCount() noexcept;
// Window index of a message's row (a key in keyed mode); LCERR_NOTCACHED outside the window.
int32_t VirtualRowIndex(uint32_t row) noexcept;
// The row record (prefix included) of a message's row; null outside the window.
uint8_t* VirtualRowRecord(uint32_t row) noexcept;
// Painting and the layout number the rows of the window TopRow + i (also in keyed mode): the
// record of such a row (null outside the window), and the key a notification names for it
// (keyed mode; else the row itself).
uint8_t* VirtualRecordAt(int32_t row) noexcept;
int32_t VirtualKeyAt(int32_t row) noexcept;
// The storage part of LCM_INSERTROW / LCM_DELETEROW, between the -ING and -ED notifications:
// row (a key in keyed mode, LC_APPENDROW) and data as the message has them; the row or key
// inserted, 0, or an error (LCERR_NULLPOINTER for a keyed insertion without data). Repaints.
int32_t VirtualInsertRow(int32_t row, const void* data) noexcept;
int32_t VirtualDeleteRow(int32_t row) noexcept;

// --- Moving the window (scrolling, keys, positioning) ---
// Answers 1 when it moved, 0 when not, LCERR_FETCHFAILED when it could not be filled at a row
// (kStartAt). It updates TopRow, BottomRow, the display and the scroll position.
enum class RowWindowMove { kStartAt, kUp, kDown, kFirst, kLast, kPercent };
int32_t MoveRowWindow(RowWindowMove move, int32_t amount) noexcept;

}  // namespace lattice
