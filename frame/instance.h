// The instance record: every per-control setting and state value, and the blocks the control
// owns. One record per control window; window long 0 holds its configuration handle
// (frame/config_handles.h), never a pointer.
//
// The scalar fields live in InstanceFields, a plain copyable struct (a snapshot copies it whole);
// InstanceRecord adds the owned blocks, which are released with the record and copied one by one
// where a snapshot needs them. Fields keep the names used across the control's code; the comment
// numbers are the field order of the record's documentation.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/win_raii.h"
#include "model/byte_block.h"
#include "model/storage.h"

namespace lattice {

// A table of records numbered from 1 with its free list of record numbers (4 bytes each).
struct StyleTable {
  ByteBlock records;
  uint32_t count = 0;
  ByteBlock freeList;
  uint32_t freeCount = 0;

  void Free() noexcept {
    records.Free();
    count = 0;
    freeList.Free();
    freeCount = 0;
  }
};

constexpr uint32_t kNullTextSize = 1000;  // null text buffer, terminator included
constexpr uint32_t kColorRecordSize = 16;
constexpr uint32_t kFontRecordSize = 60;  // a LOGFONT
constexpr uint32_t kColumnRecordSize = 60;

struct InstanceFields {
  uint32_t FetchSlot = 0;                 // 1 row-window slot being filled (virtual mode)
  uint16_t SortKey[3] = {};               // 2 1-based column of sort keys 1..3, 0 = none
  int32_t NotifyResult = 0;               // 3 the parent's answer to the current notification
  uint32_t ExtStyle = 0;                  // 4 LCXS_ bits
  uint16_t HeadingRowFlags = 0;           // 5 heading row resize mode
  uint16_t LabelColFlags = 0;             // 6 column style of the row-label column
  uint32_t GridColor = 0;                 // 7 0 = system colour
  HFONT Font = nullptr;                   // 8 control font, 0 = system font
  uint32_t FontOwned = 0;                 // 9 Font belongs to ownedFont (InstanceRecord)
  uint32_t RedrawOn = 0;                  // 10
  uint32_t RepaintPending = 0;            // 11
  uint32_t FocusShown = 0;                // 12
  int32_t ClientWidth = 0;                // 13
  int32_t ClientHeight = 0;
  int32_t FullHeight = 0;                 // 14 window height when dropped down
  int32_t HeadingHeight = 0;              // 15
  int32_t HeadingHeightSet = 0;           // 16 0 = automatic
  uint32_t HeadingLines = 0;              // 17
  int32_t RowHeight = 0;                  // 18
  int32_t RowHeightSet = 0;               // 19 0 = from the font
  uint32_t VAlign = 0;                    // 20 0 top, 4 centre, 8 bottom
  int32_t PageRows = 0;                   // 21
  int32_t LabelWidth = 0;                 // 22 pixels, 0 = automatic
  int32_t TotalWidth = 0;                 // 23
  int32_t TopRow = 0;                     // 24
  int32_t BottomRow = 0;
  uint16_t LeftCol = 0;                   // 25
  uint16_t RightCol = 0;
  uint32_t HasHScroll = 0;                // 26 bars requested by the last LCM_SETSTYLE
  uint32_t HasVScroll = 0;
  uint32_t DropDown = 0;                  // 27 drop-down grid state
  uint32_t AutoDropDown = 0;
  uint32_t Collapsed = 0;
  int32_t SavedTopRow = 0;                // 28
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
  // 37-43: the style tables and the row label pool are owned blocks (InstanceRecord).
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
  // 76: special style records, 1-based numbers in the column colour and font tables.
  uint32_t HeadingColors = 0;
  uint32_t HeadingFont = 0;
  uint32_t LabelColors = 0;
  uint32_t LabelFont = 0;
  uint32_t CurCellColors = 0;
  uint32_t CurCellFont = 0;
  uint32_t CornerColors = 0;
  uint32_t CornerFont = 0;
  uint32_t ColorsSet = 0;                 // 77
  uint32_t BackColor = 0;                 // 78 default colours
  uint32_t TextColor = 0;
  uint32_t SelBackColor = 0;
  uint32_t SelTextColor = 0;

  // Not part of the documented record: bookkeeping of this implementation.
  uint32_t NotifyDepth = 0;               // notifications of this record now being delivered
  uint32_t SizeStepActive = 0;            // inside the virtual-mode whole-rows size correction
  uint32_t HasSavedFont = 0;              // snapshot of a control that owned its font:
  LOGFONTA SavedFont = {};                //   the font, re-created when the snapshot is restored
};

struct InstanceRecord : InstanceFields {
  InstanceRecord() noexcept { ++g_diag.liveInstanceRecords; }
  ~InstanceRecord() { --g_diag.liveInstanceRecords; }
  InstanceRecord(const InstanceRecord&) = delete;
  InstanceRecord& operator=(const InstanceRecord&) = delete;

  UniqueFont ownedFont;         // 8/9: the font while FontOwned
  StyleTable rowAttributes;     // 37 28-byte per-row records
  StyleTable cellStyles;        // 38 16-byte per-cell records
  StyleTable rowCellColors;     // 39 colour records of rows and cells
  StyleTable rowCellFonts;      // 40 font records of rows and cells
  StyleTable columnColors;      // 41 colour records of columns, headings, special cells
  StyleTable columnFonts;       // 42 font records of columns, headings, special cells
  ByteBlock rowLabelPool;       // 43
  uint32_t rowLabelPoolSize = 0;
  ColumnStorage columns;        // 44, 46, 47, 48
  RowStorage rows;              // 49, 51, 79, 80, 81
  UniqueBrush editorBrush;      // 64
  UniqueFont editorFont;
  ByteBlock heldText;           // 65

  // Sets a font the control created; it is deleted with the record or when replaced.
  void SetOwnedFont(UniqueFont font) noexcept {
    ownedFont = std::move(font);
    Font = ownedFont.get();
    FontOwned = ownedFont ? 1 : 0;
  }
  // Sets a font the control does not own (WM_SETFONT); an owned font is deleted.
  void SetBorrowedFont(HFONT font) noexcept {
    ownedFont.reset();
    Font = font;
    FontOwned = 0;
  }
};

}  // namespace lattice
