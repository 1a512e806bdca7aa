// The keyboard and the mouse of the grid window: the handlers the router calls, and the small
// rules both of them share (the current row as the layout numbers it, appending a row past a
// filled last row, the check-box press, starting an edit after a move).
//
// Index
//   keyboard (interaction/keyboard.cpp) .... DialogCode, OnKey, NextCell, PrevCell
//   mouse (interaction/mouse_*.cpp) ........ MouseButtonAfterHit, OnMouseMove, OnLButtonUp,
//                                            OnRButtonUp, OnSetCursor, OnMouseTimer,
//                                            OnCaptureChanged, EndMouseDrag, EndColumnSetupMode
//   shared (interaction/input_common.cpp) .. DisplayRowOfCurrent, RowOfDisplay, LastDataRow,
//                                            AppendRowAfterLast, LastRowIsBlank, check-box press,
//                                            CancelPressStates, EditAfterMove
//
// All of them work on the current control (frame/current.h) and fetch Cur() again after
// anything that notifies the parent.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// ---- Keyboard
// WM_GETDLGCODE: arrows and characters, and the Tab exactly when the grid will use it.
LRESULT DialogCode() noexcept;
// WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN: true when handled.
bool OnKey(UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
// Tab and Shift+Tab between cells (LCM_NEXTCELL, LCM_PREVCELL): 0.
LRESULT NextCell() noexcept;
LRESULT PrevCell() noexcept;

// ---- Mouse
// What a button press or double click does after its first step (hit test and the notification
// the parent did not veto; view/mouse_first_step.cpp). True when handled.
bool MouseButtonAfterHit(UINT msg, WPARAM keys, int x, int y) noexcept;
bool OnMouseMove(WPARAM keys, int x, int y) noexcept;
bool OnLButtonUp(WPARAM keys, int x, int y) noexcept;
bool OnRButtonUp() noexcept;
// WM_SETCURSOR over the client area: the shape for what is under the pointer. False: default.
bool OnSetCursor(HWND target, UINT hitCode) noexcept;
// WM_TIMER of the automatic scrolling of a selection drag.
bool OnMouseTimer(WPARAM id) noexcept;
// WM_CAPTURECHANGED: another window took the capture.
void OnCaptureChanged(HWND gaining) noexcept;
// Ends a drag in progress (interaction/mouse_drag.cpp).
void EndMouseDrag() noexcept;
// Ends the design-time column set-up mode (interaction/mouse_setup.cpp).
void EndColumnSetupMode() noexcept;

// ---- Shared
// The layout's number of the current row (the record key's window row in keyed virtual mode).
int32_t DisplayRowOfCurrent() noexcept;
// The row a message names for a layout row (its record key in keyed virtual mode).
int32_t RowOfDisplay(int32_t row) noexcept;
// The last row (-1 without rows); in virtual mode the last row of a known count.
int32_t LastDataRow() noexcept;
// Appends a row when there are none or the last row holds data (the parent may refuse it):
// true when a row was appended.
bool AppendRowAfterLast() noexcept;
// The last row exists, can be read, and every data byte of it is 0.
bool LastRowIsBlank() noexcept;

// The pressed look of the check box being pressed (one for the library).
bool CheckLookPressed() noexcept;
// Flips the pressed look and redraws the current cell with it.
void FlipCheckLook() noexcept;
// Releases the look and toggles the current cell's box (the toggle's notifications), then
// LCN_CELLSET with the cell.
void ToggleCurrentCheckBox(bool cellSet) noexcept;
// The current column is a check-box column.
bool CurrentIsCheckBox() noexcept;
// Before the current cell moves, a press on its check box or editor button (first or second
// button, or a key) is cancelled: a check box drawn pressed is redrawn released and the capture
// released.
void CancelPressStates() noexcept;

// After a move by key or by the cell keys: start editing when the current column opens an
// editor, and bring the window up to date.
void EditAfterMove() noexcept;

}  // namespace lattice
