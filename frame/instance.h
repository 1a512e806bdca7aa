// The instance record: every per-control setting and state value, and the blocks the control
// owns. One record per control window; window long 0 holds its configuration handle
// (frame/config_handles.h), never a pointer.
//
// The frame's scalar fields live in InstanceFields, a plain copyable struct (a snapshot copies it
// whole); InstanceRecord adds the storage the other parts keep their data in (columns, rows with
// their style tables, column styles, view fields) and the owned blocks, which are released with
// the record and copied one by one where a snapshot needs them. Fields keep the names used across the control's code; the comment
// numbers are the field order of the record's documentation.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/win_raii.h"
#include "model/byte_block.h"
#include "model/column_store.h"
#include "model/storage.h"
#include "model/virtual_state.h"
#include "view/layout.h"
#include "view/styles.h"

namespace lattice {

constexpr uint32_t kNullTextSize = 1000;  // null text buffer, terminator included

struct InstanceFields {
  uint32_t FetchSlot = 0;                 // 1 row-window slot being filled (virtual mode)
  // 2: the sort key slots are InstanceRecord::columns.sortKeySlots.
  int32_t NotifyResult = 0;               // 3 the parent's answer to the current notification
  uint32_t ExtStyle = 0;                  // 4 LCXS_ bits
  // 5-28: the view fields are InstanceRecord::view (ViewFields, view/layout.h).
  uint32_t OpenEnded = 0;                 // 29 virtual: row count unknown
  uint32_t Keyed = 0;                     //    virtual: rows identified by 32-bit keys
  uint32_t DesignMode = 0;                // 30
  uint32_t SetupMode = 0;                 // 31 design-time column set-up mode
  WNDPROC SavedWndProc = nullptr;
  uint32_t NotificationsOn = 0;           // 32
  int32_t NotifyRow = 0;                  // 33
  uint16_t NotifyCol = 0;                 // 34
  int32_t NotifyHit = 0;                  // 35
  char NullText[kNullTextSize] = {};      // 36 at most 999 characters
  // 37-40, 43: the row-level style tables and the row label pool are rows.tables (RowTables);
  // 41-42: the column-level style tables are InstanceRecord::styles.
  // 44, 46-48: column count, column array and pools are InstanceRecord::columns.
  uint16_t CurCol = 0;                    // 45
  // 49, 51, 79-81: row count, record length, bytes in use and the row block are
  // InstanceRecord::rows (one block; the record length is rows.recordLength).
  float VScrollScale = 0;                 // 50
  int32_t CurRow = 0;                     // 52
  uint32_t ColSelectMode = 0;             // 53
  uint32_t DragSelecting = 0;             // 54
  uint32_t SelRowCount = 0;               // 55
  uint16_t SelColCount = 0;               // 56
  int32_t RowAnchor = 0;                  // 57
  int32_t RowSweepEnd = 0;
  uint16_t ColSweepEnd = 0;               // 58
  uint32_t ColSizing = 0;                 // 59
  uint16_t SizingCol = 0;
  int32_t SizingFrom = 0;
  int32_t SizingTo = 0;
  uint32_t RowSizing = 0;                 // 60
  int32_t SizingRow = 0;
  int32_t RowSizingFrom = 0;
  int32_t RowSizingTo = 0;
  uint32_t PressingCell = 0;              // 61
  uint32_t PressingButton2 = 0;
  uint32_t KeyPressing = 0;
  uint32_t KeyPressingButton2 = 0;
  uint16_t EditableCount = 0;             // 62
  uint32_t Editing = 0;                   // 63 an in-cell edit is active
  HWND EditorWindow = nullptr;            // 64 the editor's brush and font are owned blocks
  uint32_t HeldSelection = 0;             // 65 (the held text is InstanceRecord::heldText)
  uint32_t Busy = 0;                      // 66
  uint32_t EditorTextColor = 0;           // 67
  uint32_t EditorBackColor = 0;
  uint32_t EditorProcValid = 0;           // 68
  WNDPROC EditorProc = nullptr;
  uint32_t StartKey = 0;                  // 69
  uint32_t AcceptKey = 0;
  uint32_t CancelKey = 0;
  uint32_t KeyCode = 0;                   // 70
  int32_t RowCursor = 0;                  // 71
  uint16_t ColCursor = 0;                 // 72
  uint32_t RowIteration = 0;              // 73
  uint32_t ColIteration = 0;
  int32_t LastRowUsed = 0;                // 74
  uint16_t LastColUsed = 0;               // 75
  // 76-78: the special style records, ColorsSet and the default colours are
  // InstanceRecord::styles (StyleStorage, view/styles.h).

  // Not part of the documented record: bookkeeping of this implementation.
  uint32_t NotifyDepth = 0;               // notifications of this record now being delivered
  uint32_t SizeStepActive = 0;            // inside the virtual-mode whole-rows size correction
  uint32_t PaintDepth = 0;                // paints of this record now under way
  uint32_t PaintSavedDesignMode = 0;      // DesignMode outside the paint (a paint sets it to 1)
  uint32_t HasSavedFont = 0;              // snapshot of a control that owned its font:
  LOGFONTA SavedFont = {};                //   the font, re-created when the snapshot is restored
};

struct InstanceRecord : InstanceFields {
  InstanceRecord() noexcept { ++g_diag.liveInstanceRecords; }
  ~InstanceRecord() { --g_diag.liveInstanceRecords; }
  InstanceRecord(const InstanceRecord&) = delete;
  InstanceRecord& operator=(const InstanceRecord&) = delete;

  UniqueFont ownedFont;         // 8/9: the font while view.FontOwned
  ColumnStorage columns;        // 2, 44, 46, 47, 48
  RowStorage rows;              // 37-40, 43, 49, 51, 79, 80, 81
  StyleStorage styles;          // 41, 42, 76-78
  ViewFields view;              // 5-28
  UniqueBrush editorBrush;      // 64
  UniqueFont editorFont;
  ByteBlock heldText;           // 65
  VirtualState virt{rows};      // 1, 29: the row window of the virtual memory model

  // Sets a font the control created; it is deleted with the record or when replaced.
  void SetOwnedFont(UniqueFont font) noexcept {
    ownedFont = std::move(font);
    view.Font = ownedFont.get();
    view.FontOwned = ownedFont ? 1 : 0;
  }
  // Sets a font the control does not own (WM_SETFONT); an owned font is deleted.
  void SetBorrowedFont(HFONT font) noexcept {
    ownedFont.reset();
    view.Font = font;
    view.FontOwned = 0;
  }
};

}  // namespace lattice
