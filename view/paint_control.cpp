// Painting of the current control: WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND, the focus mark, and
// the repaints after a system colour or setting change. Builds the PaintScene of view/paint.h
// from the instance record and runs the layout pass the painters read.
//
// Call flow (WM_PAINT): PaintControl -> BeginPaint -> PaintInto: default colours -> layout pass
// -> DesignMode on -> GridPainter::PaintGrid -> DesignMode back -> focus rectangle -> EndPaint.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/library.h"
#include "frame/win_raii.h"
#include "interaction/input.h"
#include "lattice.h"
#include "model/column_store.h"
#include "model/row_store.h"
#include "view/paint.h"
#include "view/view_win32.h"
#include "model/virtual_messages.h"

namespace lattice {

namespace {

bool RowSelectedIn(const InstanceRecord& r, int32_t row) noexcept {
  if (row < 0) return false;
  if (g_current.style & LCS_MULTIROW) return IsRowMarked(r.rows, static_cast<uint32_t>(row));
  if (g_current.style & LCS_ROWSELECT) return row == r.CurRow && r.SelRowCount == 1;
  return false;
}

bool ColSelectedIn(const InstanceRecord& r, uint16_t col) noexcept {
  if (g_current.style & LCS_MULTICOL) {
    const ColumnRecord* c = ColumnAt(r.columns, col);
    return c != nullptr && c->selected != 0;
  }
  if (g_current.style & LCS_COLSELECT) return col == r.CurCol && r.SelColCount == 1;
  return false;
}

// What a paint has read of its record and computed its bounds from: the blocks its scene points
// into, the numbers of rows and columns, the column records themselves and the view fields of
// the layout pass. A notification whose handler changes any of it (or replaces the record) ends
// the paint; the rest of it is left invalid for the next paint, which starts from the new state.
class PaintStamp {
 public:
  PaintStamp() noexcept = default;
  explicit PaintStamp(const InstanceRecord& r) noexcept {
    const RowStorage& rows = r.rows;
    const RowTables& t = rows.tables;
    const ColumnStorage& c = r.columns;
    const ViewFields& v = r.view;
    const void* blocks[] = {rows.block.data(), t.attributes.records.data(), t.cells.records.data(),
                            t.colors.records.data(), t.fonts.records.data(), t.labelPool.data(),
                            c.array.data(), c.stringPool.data(), c.listPool.data(),
                            r.styles.colColors.records.data(), r.styles.colFonts.records.data(),
                            v.Font};
    for (const void* b : blocks) Add(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b)));
    const uint32_t numbers[] = {
        rows.count, rows.recordLength, rows.prefixSize, rows.bytesInUse, t.labelPoolUsed,
        c.count, c.stringPoolUsed, c.listPoolUsed, r.styles.colColors.count,
        r.styles.colFonts.count, t.attributes.count, t.cells.count, t.colors.count, t.fonts.count,
        static_cast<uint32_t>(v.TopRow), static_cast<uint32_t>(v.BottomRow), v.LeftCol, v.RightCol,
        static_cast<uint32_t>(v.ClientWidth), static_cast<uint32_t>(v.ClientHeight),
        static_cast<uint32_t>(v.HeadingHeight), static_cast<uint32_t>(v.RowHeight),
        static_cast<uint32_t>(v.LabelWidth), static_cast<uint32_t>(v.TotalWidth),
        static_cast<uint32_t>(v.PageRows), v.Collapsed, v.LabelColFlags,
        static_cast<uint32_t>(r.CurRow), r.CurCol, r.Editing};
    for (uint32_t n : numbers) Add(n);
    // The column records: flags, widths and offsets decide the walk and the cells' fields.
    const uint8_t* bytes = c.array.data();
    const size_t n = bytes != nullptr ? std::min<size_t>(c.array.size(), size_t{c.count} * kColumnRecordSize) : 0;
    for (size_t i = 0; i < n; ++i) Add(bytes[i]);
  }
  bool operator==(const PaintStamp& o) const noexcept { return hash_ == o.hash_ && mix_ == o.mix_; }
  bool operator!=(const PaintStamp& o) const noexcept { return !(*this == o); }

 private:
  void Add(uint32_t value) noexcept {
    hash_ = (hash_ ^ value) * 0x01000193u;                  // FNV-1a, word-wise
    mix_ = (mix_ + value) * 0x9E3779B1u + (mix_ >> 15);     // a second, independent mix
  }
  uint32_t hash_ = 0x811C9DC5u;
  uint32_t mix_ = 0;
};

class ControlPaintHost final : public PaintHost {
 public:
  explicit ControlPaintHost(InstanceRecord* rec) noexcept
      : rec_(rec), handle_(g_current.pair.handle), window_(g_current.window), stamp_(*rec) {}
  const uint8_t* RowRecordOf(int32_t row) noexcept override {
    if (row < 0) return nullptr;
    if (g_current.style & LCS_VIRTUALMEM) return VirtualRecordAt(row);
    return RowRecord(rec_->rows, static_cast<uint32_t>(row));
  }
  bool RowSelected(int32_t row) noexcept override { return RowSelectedIn(*rec_, row); }
  bool ColSelected(uint16_t col) noexcept override { return ColSelectedIn(*rec_, col); }
  int32_t NotifyRowOf(int32_t row) noexcept override {
    return (g_current.style & LCS_VIRTUALMEM) ? VirtualKeyAt(row) : row;
  }
  OwnerDrawAnswer OwnerDraw(int32_t notifyRow, uint16_t col) noexcept override {
    rec_->NotifyRow = notifyRow;
    rec_->NotifyCol = col;
    const int32_t answer = Notify(LCN_OWNERDRAW);
    if (Stale()) return OwnerDrawAnswer::kGone;
    return answer != 0 ? OwnerDrawAnswer::kDrawn : OwnerDrawAnswer::kNotDrawn;
  }
  bool Stale() noexcept override {
    if (stale_) return true;
    stale_ = !Holds() || PaintStamp(*rec_) != stamp_ || g_current.style != style_;
    return stale_;
  }
  // The record this paint began with is still the window's own (not replaced, not released).
  bool Holds() const noexcept {
    return CurForWindow() == rec_ && g_current.pair.handle == handle_ && IsLiveConfig(handle_) &&
           IsWindow(window_) && WindowConfig(window_) == handle_;
  }

 private:
  InstanceRecord* rec_;
  ConfigHandle handle_;
  HWND window_;
  PaintStamp stamp_;
  DWORD style_ = g_current.style;
  bool stale_ = false;
};

PaintScene SceneOf(InstanceRecord& r, const Layout& layout) noexcept {
  PaintScene s;
  s.window = g_current.window;
  s.style = g_current.style;
  s.extStyle = r.ExtStyle;
  s.layout = &layout;
  s.columns = &r.columns;
  s.rows = &r.rows;
  s.styles = &r.styles;
  s.curRow = r.CurRow;
  s.curCol = r.CurCol;
  s.colSelectMode = r.ColSelectMode;
  s.nullText = r.NullText;
  s.checkPressed = (r.PressingCell != 0 || r.KeyPressing != 0) && CheckLookPressed();
  s.openEditor = r.Editing ? r.EditorWindow : nullptr;
  s.resources = g_library.instance;
  s.blackPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  return s;
}

// The text colour of the focus rectangle: while the program has set no colours the parent may
// give one through WM_CTLCOLORLISTBOX.
uint32_t FocusTextColor(InstanceRecord* rec, HDC dc) noexcept {
  HWND parent = GetParent(g_current.window);
  if (!rec->styles.ColorsSet && parent != nullptr) {
    SendMessageA(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(g_current.window));
    rec = CurForWindow();
    if (rec == nullptr) return 0;
    rec->styles.defaults.crText = GetTextColor(dc);
  }
  return rec->styles.defaults.crText;
}

// The parent is asked for the colour only when there is a rectangle to draw.
void DrawFocusInto(InstanceRecord* rec, HDC dc) noexcept {
  {
    CurrentLayout current;
    RECT unused;
    if (!FocusRectOf(SceneOf(*rec, current.get()), unused)) return;
  }
  const uint32_t color = FocusTextColor(rec, dc);
  rec = CurForWindow();
  if (rec == nullptr) return;
  CurrentLayout current;
  const PaintScene scene = SceneOf(*rec, current.get());
  ToggleFocusRect(dc, scene, color);
}

// Steps 2 to 17 of the paint into `dc` for the rectangle `invalid`.
void PaintInto(HDC dc, const RECT& invalid) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr || dc == nullptr) return;
  HWND window = g_current.window;
  if (!rec->styles.ColorsSet && GetParent(window) != nullptr) {
    rec->styles.defaults.crText = GetSysColor(COLOR_WINDOWTEXT);
    rec->styles.defaults.crBack = GetSysColor(COLOR_WINDOW);
  }
  if (rec->PaintDepth++ == 0) rec->PaintSavedDesignMode = rec->DesignMode;
  rec->DesignMode = 1;
  bool stopped = false;
  {
    CurrentLayout design;
    // 6. The columns and rows on screen.
    rec->view.RightCol = design->RightColFrom(rec->view.LeftCol);
    if (!design->Virtual()) rec->view.BottomRow = design->BottomRowFrom(rec->view.TopRow);
    const PaintScene scene = SceneOf(*rec, design.get());
    ControlPaintHost host(rec);
    GridPainter painter(scene, host);
    painter.PaintGrid(dc, invalid);
    stopped = painter.gone();
    if (stopped && !host.Holds()) {
      // The record was replaced or released during the paint: it is not touched again. A
      // replacement starts with its own design mode and paints afresh.
      if (IsWindow(window)) InvalidateRect(window, &invalid, FALSE);
      return;
    }
  }
  if (--rec->PaintDepth == 0) rec->DesignMode = rec->PaintSavedDesignMode;
  if (stopped) {
    // Changed under the paint: what is left is painted by the next one.
    InvalidateRect(window, &invalid, FALSE);
    return;
  }
  if (rec->view.FocusShown) DrawFocusInto(rec, dc);
}

}  // namespace

void PaintControl() noexcept {
  // A paint of this control is under way (the parent asked for an update from inside one of its
  // notifications): the region stays invalid and is painted after it, so that paints never nest.
  const InstanceRecord* rec = CurForWindow();
  if (rec != nullptr && rec->PaintDepth > 0) return;
  PaintDc paint(g_current.window);
  PaintInto(paint.get(), paint.paint().rcPaint);
}

LRESULT PrintClient(HWND window, HDC dc) noexcept {
  if (Cur() == nullptr || dc == nullptr) return 0;
  RECT client{0, 0, 0, 0};
  GetClientRect(window, &client);
  PaintInto(dc, client);
  return 0;
}

void RepaintForSystemChange() noexcept { RepaintAll(true); }

LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  if (!rec->view.RedrawOn) return 0;
  const uint32_t back = rec->styles.defaults.crBack;
  if (back != 0 && back != LCCOLOR_NOTSET) {
    RECT client;
    GetClientRect(window, &client);
    FillSolid(reinterpret_cast<HDC>(wParam), client, back);
    return 1;
  }
  return DefWindowProcA(window, WM_ERASEBKGND, wParam, lParam);
}

LRESULT SetGridColor(uint32_t color) noexcept {
  Cur()->view.GridColor = color;
  RepaintAll(true);
  return 0;
}

LRESULT GetGridColor() noexcept { return static_cast<LRESULT>(Cur()->view.GridColor); }

LRESULT SetCellVAlign(uint32_t align) noexcept {
  Cur()->view.VAlign = align & 12;
  RepaintAll(true);
  return 0;
}

LRESULT GetCellVAlign() noexcept { return static_cast<LRESULT>(Cur()->view.VAlign); }

void DrawFocusMark(bool) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return;
  WindowDc dc(g_current.window);
  if (dc.get() == nullptr) return;
  SelectGuard font(dc.get(), static_cast<HFONT>(rec->view.Font));
  DrawFocusInto(rec, dc.get());
}

}  // namespace lattice
