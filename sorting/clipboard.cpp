#include "sorting/clipboard.h"

#include <windows.h>

#include <cstring>

#include "frame/control.h"
#include "model/model_messages.h"
#include "model/row_store.h"
#include "model/virtual_messages.h"
#include "sorting/clip_text.h"
#include "values/cell_text.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// What a copy takes, by the selection style (tested in this order: single row, multiple rows,
// single column, multiple columns).
enum class CopyShape {
  kUntouched,       // the style's selection is empty: the clipboard stays as it is
  kEmptyText,       // no selection style: an empty text
  kCurrentRow,      // every column of the current row
  kMarkedRows,      // every column of each marked row
  kCurrentColumn,   // the current column of every row
  kMarkedColumns,   // the marked columns of every row
};

CopyShape ShapeOf(const InstanceRecord& rec, DWORD style) noexcept {
  if (style & LCS_ROWSELECT) return rec.SelRowCount != 0 ? CopyShape::kCurrentRow : CopyShape::kUntouched;
  if (style & LCS_MULTIROW) return rec.SelRowCount != 0 ? CopyShape::kMarkedRows : CopyShape::kUntouched;
  if (style & LCS_COLSELECT) return rec.SelColCount != 0 ? CopyShape::kCurrentColumn : CopyShape::kUntouched;
  if (style & LCS_MULTICOL) return rec.SelColCount != 0 ? CopyShape::kMarkedColumns : CopyShape::kUntouched;
  return CopyShape::kEmptyText;
}

// The record of row r, through the row window in the virtual memory model; null when the
// control does not hold it.
uint8_t* HeldRecord(InstanceRecord& rec, int32_t r) noexcept {
  if (r < 0) return nullptr;
  if (NormalMemory()) return RowRecord(rec.rows, static_cast<uint32_t>(r));
  const int32_t slot = VirtualRowIndex(static_cast<uint32_t>(r));
  return slot < 0 ? nullptr : RowRecord(rec.rows, static_cast<uint32_t>(slot));
}

// The rows a copy visits, in ascending order: all rows the control holds (the row window in
// the virtual memory model), the marked ones, or the current row alone.
struct RowRange {
  int32_t first = 0, last = -1;
};
RowRange RowsOf(const InstanceRecord& rec, CopyShape shape) noexcept {
  if (shape == CopyShape::kCurrentRow) return {rec.CurRow, rec.CurRow};
  if (!NormalMemory()) return rec.rows.count == 0 ? RowRange{} : RowRange{rec.view.TopRow, rec.view.BottomRow};
  return {0, static_cast<int32_t>(rec.rows.count) - 1};
}

bool TakesRow(const InstanceRecord& rec, CopyShape shape, int32_t r) noexcept {
  return shape != CopyShape::kMarkedRows || IsRowMarked(rec.rows, static_cast<uint32_t>(r));
}

bool TakesColumn(const InstanceRecord& rec, CopyShape shape, uint32_t c) noexcept {
  switch (shape) {
    case CopyShape::kCurrentColumn: return c == rec.CurCol;
    case CopyShape::kMarkedColumns: return ColumnAt(rec.columns, c)->selected != 0;
    default: return true;
  }
}

bool WholeRows(CopyShape shape) noexcept {
  return shape == CopyShape::kCurrentRow || shape == CopyShape::kMarkedRows;
}

// Builds both texts of the copy. false when memory ran out.
bool BuildCopyText(InstanceRecord& rec, CopyShape shape, ClipTextWriter& out) noexcept {
  if (shape == CopyShape::kEmptyText) return true;
  // Room for the longest cell text: a field's own text, or a number's digits.
  uint32_t longest = 0;
  for (uint32_t c = 0; c < rec.columns.count; ++c)
    if (ColumnAt(rec.columns, c)->length > longest) longest = ColumnAt(rec.columns, c)->length;
  ByteBlock cell;
  const size_t cap = longest + 1 > 1024 ? longest + 1 : 1024;
  if (!cell.Allocate(cap)) return false;
  char* text = reinterpret_cast<char*>(cell.data());
  const RowRange rows = RowsOf(rec, shape);
  for (int32_t r = rows.first; r <= rows.last; ++r) {
    if (!TakesRow(rec, shape, r)) continue;
    const uint8_t* record = HeldRecord(rec, r);
    if (record == nullptr) continue;
    for (uint32_t c = 0; c < rec.columns.count; ++c) {
      if (!TakesColumn(rec, shape, c)) continue;
      const ColumnRecord* col = ColumnAt(rec.columns, c);
      const size_t n = FormatCellText(nullptr, text, cap, nullptr, record + col->offset, col->type,
                                      col->length, 0, 0);
      if (!out.AppendCell(text, n)) return false;
    }
    if (!out.EndRow()) return false;
  }
  return true;
}

// Clears what a copy took: whole rows' data, or single fields; each redrawn.
void ClearCopied(InstanceRecord& rec, CopyShape shape) noexcept {
  const RowRange rows = RowsOf(rec, shape);
  for (int32_t r = rows.first; r <= rows.last; ++r) {
    if (!TakesRow(rec, shape, r)) continue;
    uint8_t* record = HeldRecord(rec, r);
    if (record == nullptr) continue;
    if (WholeRows(shape)) {
      std::memset(record + rec.rows.prefixSize, 0, RowDataLength(rec.rows));
      RedrawRow(r, false, true);
      continue;
    }
    for (uint32_t c = 0; c < rec.columns.count; ++c) {
      if (!TakesColumn(rec, shape, c)) continue;
      const ColumnRecord* col = ColumnAt(rec.columns, c);
      std::memset(record + col->offset, 0, col->length);
      RedrawCell(r, static_cast<uint16_t>(c), true);
    }
  }
}

HGLOBAL GlobalText(const void* bytes, size_t size) noexcept {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (block == nullptr) return nullptr;
  void* p = GlobalLock(block);
  if (p == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes, size);
  GlobalUnlock(block);
  return block;
}

// The table form as UTF-16 (from the ANSI code page), terminator included.
HGLOBAL GlobalWideText(const char* text, size_t length) noexcept {
  if (length > 0x3FFFFFFF) return nullptr;
  const int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
  if (n < 0 || (n == 0 && length > 0)) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (static_cast<size_t>(n) + 1) * sizeof(WCHAR));
  if (block == nullptr) return nullptr;
  auto* p = static_cast<WCHAR*>(GlobalLock(block));
  if (p == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), p, n);
  p[n] = 0;
  GlobalUnlock(block);
  return block;
}

// Hands both texts to the clipboard; true when it holds the grid form.
bool PutOnClipboard(HWND owner, const ClipTextWriter& text) noexcept {
  HGLOBAL grid = GlobalText(text.GridText(), text.GridLength() + 1);
  if (grid == nullptr) return false;
  HGLOBAL table = GlobalWideText(text.TableText(), text.TableLength());
  if (!OpenClipboard(owner)) {
    GlobalFree(grid);
    if (table != nullptr) GlobalFree(table);
    return false;
  }
  EmptyClipboard();
  // From here the clipboard owns what it took.
  const bool held = SetClipboardData(CF_TEXT, grid) != nullptr;
  if (!held) GlobalFree(grid);
  if (table != nullptr && SetClipboardData(CF_UNICODETEXT, table) == nullptr) GlobalFree(table);
  CloseClipboard();
  return held;
}

// A private copy of the clipboard's CF_TEXT, never read past its block. false when the
// clipboard could not be opened or memory ran out; an empty copy when there is no text.
int32_t ReadClipboardText(HWND owner, ByteBlock& copy, size_t* length) noexcept {
  *length = 0;
  if (!IsClipboardFormatAvailable(CF_TEXT)) return 0;
  if (!OpenClipboard(owner)) return LCERR_FAIL;
  int32_t result = 0;
  HANDLE data = GetClipboardData(CF_TEXT);
  const char* text = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (text != nullptr) {
    const size_t size = GlobalSize(data);
    const void* nul = std::memchr(text, 0, size);
    const size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
    if (copy.Allocate(n + 1)) {
      std::memcpy(copy.data(), text, n);
      *length = n;
    } else {
      result = LCERR_NOMEMORY;
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return result;
}

bool ColumnTakesPaste(const ColumnRecord* col) noexcept {
  if (col == nullptr || (col->style & (LCCS_HIDDEN | LCCS_PROTECT))) return false;
  return (col->style & LCCS_EDIT) || (g_current.style & LCS_EDIT);
}

}  // namespace

int32_t CopyToClipboard(bool cut) noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  if (rec->Editing) return LCERR_FAIL;
  const CopyShape shape = ShapeOf(*rec, g_current.style);
  if (shape == CopyShape::kUntouched) return 0;
  ClipTextWriter text;
  if (!BuildCopyText(*rec, shape, text)) return LCERR_NOMEMORY;
  // A cut clears the values only once the clipboard holds them.
  if (!PutOnClipboard(g_current.window, text)) return LCERR_FAIL;
  if (cut && shape != CopyShape::kEmptyText) ClearCopied(*rec, shape);
  return 0;
}

int32_t PasteFromClipboard() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  if (rec->Editing) return LCERR_FAIL;
  ByteBlock copy;
  size_t length = 0;
  if (const int32_t read = ReadClipboardText(g_current.window, copy, &length)) return read;
  if (length == 0) return 0;
  const int64_t rowCount = SelectorRowCount(*rec);
  const int64_t startRow = rec->CurRow, startCol = rec->CurCol;
  ClipTextReader reader(reinterpret_cast<char*>(copy.data()), length);
  ClipCell cell;
  while (reader.Next(&cell)) {
    const int64_t r = startRow + cell.row, c = startCol + cell.col;
    if (r >= rowCount || c >= rec->columns.count) continue;
    const ColumnRecord* col = ColumnAt(rec->columns, static_cast<uint32_t>(c));
    if (!ColumnTakesPaste(col)) continue;
    uint8_t* record = HeldRecord(*rec, static_cast<int32_t>(r));
    if (record == nullptr) continue;
    StoreCellText(record + col->offset, cell.text, nullptr, col->length, col->type);
    RedrawCell(static_cast<int32_t>(r), static_cast<uint16_t>(c), true);
  }
  return 0;
}

}  // namespace lattice
