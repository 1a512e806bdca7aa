// The layout over the window: text metrics of the control's font, the column and row records as
// the layout's sources, the layout pass with its scroll-bar step, and the metric, font and row
// height messages.
#include <windows.h>

#include <algorithm>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/library.h"
#include "lattice.h"
#include "model/column_store.h"
#include "model/model_messages.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "model/selectors.h"
#include "view/view_win32.h"

#include "model/virtual_messages.h"

namespace lattice {

// ---- Sources

uint16_t RecordColumns::Count() const noexcept { return cs_.count; }

uint16_t RecordColumns::Flags(uint16_t col) const noexcept {
  const ColumnRecord* c = ColumnAt(cs_, col);
  return c != nullptr ? c->style : 0;
}

int32_t RecordColumns::Width(uint16_t col) const noexcept {
  const ColumnRecord* c = ColumnAt(cs_, col);
  return c != nullptr ? c->width : 0;
}

void RecordColumns::SetWidth(uint16_t col, int32_t pixels) noexcept {
  if (ColumnRecord* c = ColumnAt(cs_, col)) c->width = pixels;
}

// Virtual mode: the table's row count; rows have the default height, and a row can be had when
// the row window holds it.
int32_t RecordRows::Count() const noexcept {
  return virtual_ ? VirtualRowCount() : static_cast<int32_t>(rows_.count);
}

namespace {
const RowAttributeRecord* AttributesOf(const RowStorage& rows, int32_t row) noexcept {
  if (row < 0 || static_cast<uint32_t>(row) >= rows.count) return nullptr;
  return AttributeRecord(rows.tables, RowAttributeNumber(rows, static_cast<uint32_t>(row)));
}
}  // namespace

int32_t RecordRows::OwnHeight(int32_t row) const noexcept {
  if (virtual_) return 0;
  const RowAttributeRecord* a = AttributesOf(rows_, row);
  return a != nullptr ? static_cast<int32_t>(std::min<uint32_t>(a->height, INT32_MAX)) : 0;
}

uint16_t RecordRows::ResizeMode(int32_t row) const noexcept {
  if (virtual_) return 0;
  const RowAttributeRecord* a = AttributesOf(rows_, row);
  return a != nullptr ? a->resizeMode : 0;
}

bool RecordRows::Available(int32_t row) const noexcept {
  if (virtual_) return VirtualRecordAt(row) != nullptr;
  return row >= 0 && static_cast<uint32_t>(row) < rows_.count && RowRecord(rows_, static_cast<uint32_t>(row)) != nullptr;
}

FontMetrics DcMeasurer::Measure(void* font) noexcept {
  FontMetrics m;
  WindowDc dc(window_);
  if (dc.get() == nullptr) return m;
  SelectGuard select(dc.get(), static_cast<HFONT>(font));
  TEXTMETRICA tm = {};
  if (GetTextMetricsA(dc.get(), &tm)) {
    m.height = tm.tmHeight;
    m.externalLeading = tm.tmExternalLeading;
    m.aveCharWidth = tm.tmAveCharWidth;
  }
  return m;
}

// ---- The current control's layout

namespace {

LayoutContext ContextOf(const InstanceRecord& rec) noexcept {
  LayoutContext ctx;
  ctx.style = g_current.style;
  ctx.extStyle = rec.ExtStyle;
  ctx.dialogBaseX = g_library.dialogBaseX;
  ctx.designMode = rec.DesignMode != 0;
  return ctx;
}

}  // namespace

CurrentLayout::CurrentLayout() noexcept
    : rec_(*Cur()),
      cols_(rec_.columns),
      rows_(rec_.rows, IsVirtualMode()),
      layout_(rec_.view, cols_, rows_, ContextOf(rec_)) {}

bool IsVirtualMode() noexcept { return (g_current.style & LCS_VIRTUALMEM) != 0; }

bool IsOpenEndedVirtual() noexcept {
  const InstanceRecord* rec = Cur();
  return IsVirtualMode() && rec != nullptr && (rec->OpenEnded || rec->Keyed);
}

uint16_t ColumnCount() noexcept { return Cur()->columns.count; }
int32_t RowCount() noexcept {
  return IsVirtualMode() ? VirtualRowCount() : static_cast<int32_t>(Cur()->rows.count);
}

// ---- The layout pass

void RecomputeLayout() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  HWND window = g_current.window;
  RECT client = {};
  GetClientRect(window, &client);
  LayoutPassResult pass;
  {
    CurrentLayout layout;
    DcMeasurer measurer(window);
    pass = layout->Recalc(measurer, client.right, client.bottom);
  }
  if (pass.needsWholeRows) {
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    return;
  }
  rec = Cur();
  if (rec == nullptr) return;
  // The row window follows PageRows; a taller window is refilled there, once.
  VirtualLayoutStep();
  rec = Cur();
  if (rec == nullptr) return;
  // The bars follow the pass: positions first, then both ranges, forced so that a bar whose
  // range became empty shows it.
  SetVScrollPos(rec->view.TopRow, true);
  SetHScrollPos(rec->view.LeftCol, true);
  UpdateVScrollRange(true);
  UpdateHScrollRange(true);
}

// ---- Fonts

LRESULT OnSetFont(HFONT font, bool redraw) noexcept {
  Cur()->SetBorrowedFont(font);
  RecomputeLayout();
  if (redraw) {
    RepaintAll(true);
    if (Cur() != nullptr && Cur()->view.RedrawOn) UpdateWindow(g_current.window);
  }
  return 0;
}

LRESULT OnGetFont() noexcept { return reinterpret_cast<LRESULT>(Cur()->view.Font); }

// ---- Selectors

int32_t ResolveRow(uint32_t selector, bool headingAllowed, int32_t* row) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t result = ResolveRowSelector(rec->rows, RowContextOf(*rec), selector,
                                            headingAllowed ? kAllowHeading : kAllowNone, row);
  if (result == 0) RecordRowUsed(rec->rows.selectors, *row);
  return result;
}

int32_t ResolveCell(uint32_t selector, bool headingAllowed, int32_t* row, uint16_t* col) noexcept {
  InstanceRecord* rec = Cur();
  const unsigned allow = (headingAllowed ? kAllowHeading : kAllowNone) | kAllowLabel;
  const int32_t result = ResolveCellSelector(rec->rows.selectors, CellContextOf(*rec), selector, allow, row, col);
  if (result == 0) {
    RecordRowUsed(rec->rows.selectors, *row);
    RecordColumnUsed(rec->rows.selectors, *col);
  }
  return result;
}

// ---- Metric messages

LRESULT GetColWidth(uint16_t col) noexcept { return CurrentLayout()->GetColWidthUnits(col); }

LRESULT SetColWidth(uint16_t col, int32_t units) noexcept {
  InstanceRecord* rec = Cur();
  // Widths the column store refuses (negative, or beyond its pixel limit) change nothing.
  int32_t pixels = 0;
  if (const int32_t checked = WidthUnitsToPixels(units, g_library.dialogBaseX, &pixels)) return checked;
  ColWidthPlan plan = CurrentLayout()->PlanColWidth(col, units);
  if (plan.result != 0) return plan.result;
  if (plan.label) {
    // 0 returns the label column to its automatic width, which follows the font.
    rec->view.LabelWidthSet = plan.newPixels;
    RecomputeLayout();
    RepaintAll(true);
    return 0;
  }
  if (!plan.changed) return 0;
  const bool focus = rec->view.FocusShown != 0;
  if (focus) DrawFocusMark(false);
  ResizeRepaint repaint;
  {
    CurrentLayout layout;
    layout->ApplyColWidth(col, plan.newPixels);
    repaint = layout->ColWidthRepaint(col, plan.oldPixels, plan.newPixels);
  }
  RunResizeRepaint(repaint, false);
  if (focus) DrawFocusMark(true);
  rec->NotifyCol = col;
  Notify(LCN_COLWIDTH);
  RecomputeLayout();
  return 0;
}

LRESULT GetCellRect(uint32_t selector, RECT* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  int32_t row = 0;
  uint16_t col = 0;
  const int32_t resolved = ResolveCell(selector, true, &row, &col);
  if (resolved != 0) return resolved;
  GridRect r;
  const int32_t result = CurrentLayout()->CellRect(row, col, false, r);
  if (result == 0) *out = RECT{r.left, r.top, r.right, r.bottom};
  return result;
}

LRESULT GetMetric(uint32_t which) noexcept { return CurrentLayout()->GetMetric(which); }
LRESULT GetDefRowHeight() noexcept { return Cur()->view.RowHeightSet; }

LRESULT SetDefRowHeight(int32_t pixels) noexcept {
  Cur()->view.RowHeightSet = pixels;
  RepaintAll(true);
  return 0;
}

// The heading row is not a row of this message: its cursor answers LCERR_BADROW.
LRESULT GetRowHeight(uint32_t selector) noexcept {
  int32_t row = 0;
  const int32_t result = ResolveRow(selector, false, &row);
  if (result != 0) return result;
  return CurrentLayout()->RowHeightOf(row);
}

RecordSlot AttrSlot(int32_t row) noexcept {
  RowStorage& rows = Cur()->rows;
  if (row < 0) return {};
  // Virtual mode: the row window holds the record of a message's row (a key when keyed).
  uint8_t* record = (g_current.style & LCS_VIRTUALMEM) ? VirtualRowRecord(static_cast<uint32_t>(row))
                                                       : RowRecord(rows, static_cast<uint32_t>(row));
  return AttrSlotIn(rows, record);
}

RecordSlot AttrSlotIn(const RowStorage& rows, uint8_t* record) noexcept {
  if (record == nullptr) return {};
  const uint32_t offset = rows.prefixSize >= LC_ROWPREFIX ? rows.prefixSize - LC_ROWPREFIX : 0;
  return RecordSlot(record + offset);
}

LRESULT SetRowHeight(uint32_t selector, int32_t pixels) noexcept {
  int32_t row = 0;
  const int32_t result = ResolveRow(selector, true, &row);
  if (result != 0) return result;
  return SetRowHeightOf(row, pixels);
}

int32_t SetRowHeightOf(int32_t row, int32_t pixels) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t before = CurrentLayout()->RowHeightOf(row);
  if (row == LC_HEADINGROW) {
    rec->view.HeadingHeightSet = pixels;
  } else {
    const RecordSlot slot = AttrSlot(row);
    if (!slot) return LCERR_LOCKFAILED;
    // A failed allocation leaves the row at its height; the message still answers 0.
    SetRowHeight(rec->rows.tables, slot, pixels > 0 ? static_cast<uint32_t>(pixels) : 0);
  }
  if (row == LC_HEADINGROW) {
    // The heading's new height is what the layout pass makes of the setting (automatic for 0,
    // none with headings off), so the pass runs before the content is moved.
    RecomputeLayout();
    if (Cur() == nullptr) return 0;
  }
  ResizeRepaint repaint;
  {
    CurrentLayout layout;
    repaint = layout->RowHeightRepaint(row, before, layout->RowHeightOf(row));
  }
  RunResizeRepaint(repaint, true);
  RecomputeLayout();
  return 0;
}

LRESULT GetRowResize(uint32_t selector) noexcept {
  int32_t row = 0;
  const int32_t result = ResolveRow(selector, true, &row);
  if (result != 0) return result;
  if (row == LC_HEADINGROW) return Cur()->view.HeadingRowFlags;
  return RecordRows(Cur()->rows, false).ResizeMode(row);
}

LRESULT SetRowResize(uint32_t selector, uint16_t mode) noexcept {
  int32_t row = 0;
  const int32_t result = ResolveRow(selector, true, &row);
  if (result != 0) return result;
  InstanceRecord* rec = Cur();
  if (row == LC_HEADINGROW) {
    rec->view.HeadingRowFlags = mode;
    return 0;
  }
  const RecordSlot slot = AttrSlot(row);
  if (!slot) return LCERR_LOCKFAILED;
  SetRowResize(rec->rows.tables, slot, mode);
  RedrawRow(row, false, true);
  return 0;
}

LRESULT GetVisRowCount() noexcept { return CurrentLayout()->VisRowCount(); }
LRESULT GetVisColCount() noexcept { return CurrentLayout()->VisColCount(); }

}  // namespace lattice
