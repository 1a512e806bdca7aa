// Painting of the current control: WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND, the focus mark, and
// the repaints after a system colour or setting change. Builds the PaintScene of view/paint.h
// from the instance record and runs the layout pass the painters read.
//
// Call flow (WM_PAINT): PaintControl -> BeginPaint -> PaintInto: default colours -> layout pass
// -> DesignMode on -> GridPainter::PaintGrid -> DesignMode back -> focus rectangle -> EndPaint.
#include <windows.h>

#include <cstring>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/hooks.h"
#include "frame/library.h"
#include "frame/win_raii.h"
#include "lattice.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "view/layout.h"
#include "view/paint.h"

namespace lattice {

namespace {

// Fields of the 60-byte column record read here: flags word, width, selection mark.
constexpr size_t kStyleAt = 0, kWidthAt = 8, kSelectedAt = 12;

template <typename T>
bool ColumnField(const ColumnStorage& cs, uint16_t col, size_t at, T& out) noexcept {
  const size_t base = size_t{col} * kColumnRecordSize;
  if (col >= cs.count || base + kColumnRecordSize > cs.array.size()) return false;
  std::memcpy(&out, cs.array.data() + base + at, sizeof out);
  return true;
}

class ColumnsOf final : public ColumnSource {
 public:
  explicit ColumnsOf(ColumnStorage& cs) noexcept : cs_(cs) {}
  uint16_t Count() const noexcept override { return cs_.count; }
  uint16_t Flags(uint16_t col) const noexcept override {
    uint16_t flags = 0;
    return ColumnField(cs_, col, kStyleAt, flags) ? flags : 0;
  }
  int32_t Width(uint16_t col) const noexcept override {
    int32_t width = 0;
    return ColumnField(cs_, col, kWidthAt, width) ? width : 0;
  }
  void SetWidth(uint16_t col, int32_t pixels) noexcept override {
    if (col < cs_.count && (size_t{col} + 1) * kColumnRecordSize <= cs_.array.size()) {
      std::memcpy(cs_.array.data() + size_t{col} * kColumnRecordSize + kWidthAt, &pixels, sizeof pixels);
    }
  }

 private:
  ColumnStorage& cs_;
};

class RowsOf final : public RowSource {
 public:
  explicit RowsOf(const RowStorage& rows) noexcept : rows_(rows) {}
  int32_t Count() const noexcept override { return static_cast<int32_t>(rows_.count); }
  int32_t OwnHeight(int32_t row) const noexcept override {
    const RowAttributeRecord* a = Attributes(row);
    return a != nullptr ? static_cast<int32_t>(a->height) : 0;
  }
  uint16_t ResizeMode(int32_t row) const noexcept override {
    const RowAttributeRecord* a = Attributes(row);
    return a != nullptr ? a->resizeMode : 0;
  }
  bool Available(int32_t row) const noexcept override {
    return row >= 0 && static_cast<uint32_t>(row) < rows_.count;
  }

 private:
  const RowAttributeRecord* Attributes(int32_t row) const noexcept {
    if (!Available(row)) return nullptr;
    return AttributeRecord(rows_.tables, RowAttributeNumber(rows_, static_cast<uint32_t>(row)));
  }
  const RowStorage& rows_;
};

class WindowFontMeasurer final : public FontMeasurer {
 public:
  explicit WindowFontMeasurer(HWND window) noexcept : window_(window) {}
  FontMetrics Measure(void* font) noexcept override {
    WindowDc dc(window_);
    FontMetrics m;
    if (dc.get() == nullptr) return m;
    SelectGuard select(dc.get(), static_cast<HFONT>(font));
    TEXTMETRICA tm;
    if (GetTextMetricsA(dc.get(), &tm)) {
      m.height = tm.tmHeight;
      m.externalLeading = tm.tmExternalLeading;
      m.aveCharWidth = tm.tmAveCharWidth;
    }
    return m;
  }

 private:
  HWND window_;
};

// The view fields of the instance record, copied into the layout's record and back.
void LoadView(const InstanceRecord& r, ViewFields& v) noexcept {
  v.HeadingRowFlags = r.HeadingRowFlags;
  v.LabelColFlags = r.LabelColFlags;
  v.GridColor = r.GridColor;
  v.Font = r.Font;
  v.FontOwned = r.FontOwned;
  v.RedrawOn = r.RedrawOn;
  v.RepaintPending = r.RepaintPending;
  v.FocusShown = r.FocusShown;
  v.ClientWidth = r.ClientWidth;
  v.ClientHeight = r.ClientHeight;
  v.FullHeight = r.FullHeight;
  v.HeadingHeight = r.HeadingHeight;
  v.HeadingHeightSet = r.HeadingHeightSet;
  v.HeadingLines = r.HeadingLines;
  v.RowHeight = r.RowHeight;
  v.RowHeightSet = r.RowHeightSet;
  v.VAlign = r.VAlign;
  v.PageRows = r.PageRows;
  v.LabelWidth = r.LabelWidth;
  v.LabelWidthSet = r.LabelWidth;
  v.TotalWidth = r.TotalWidth;
  v.TopRow = r.TopRow;
  v.BottomRow = r.BottomRow;
  v.LeftCol = r.LeftCol;
  v.RightCol = r.RightCol;
  v.HasHScroll = r.HasHScroll;
  v.HasVScroll = r.HasVScroll;
  v.DropDown = r.DropDown;
  v.AutoDropDown = r.AutoDropDown;
  v.Collapsed = r.Collapsed;
}

void StoreLayout(const ViewFields& v, InstanceRecord& r) noexcept {
  r.ClientWidth = v.ClientWidth;
  r.ClientHeight = v.ClientHeight;
  r.HeadingHeight = v.HeadingHeight;
  r.RowHeight = v.RowHeight;
  r.PageRows = v.PageRows;
  r.TotalWidth = v.TotalWidth;
  r.BottomRow = v.BottomRow;
  r.RightCol = v.RightCol;
}

LayoutContext ContextOf(const InstanceRecord& r, bool designMode) noexcept {
  LayoutContext ctx;
  ctx.style = g_current.style;
  ctx.extStyle = r.ExtStyle;
  ctx.dialogBaseX = g_library.dialogBaseX;
  ctx.designMode = designMode;
  return ctx;
}

// The layout numbers of the current control, fresh from a layout pass.
struct CurrentLayout {
  ViewFields view;
  ColumnsOf cols;
  RowsOf rows;
  Layout layout;
  CurrentLayout(InstanceRecord& r, bool designMode) noexcept
      : cols(r.columns), rows(r.rows), layout(view, cols, rows, ContextOf(r, designMode)) {
    LoadView(r, view);
  }
  void Recalc(InstanceRecord& r, HWND window) noexcept {
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    WindowFontMeasurer measurer(window);
    layout.Recalc(measurer, client.right, client.bottom);
    StoreLayout(view, r);
  }
  // The same numbers with DesignMode set: rows below the data have extents.
  Layout Design(const InstanceRecord& r) noexcept { return Layout(view, cols, rows, ContextOf(r, true)); }
};

bool RowSelectedIn(const InstanceRecord& r, int32_t row) noexcept {
  if (row < 0) return false;
  if (g_current.style & LCS_MULTIROW) return IsRowMarked(r.rows, static_cast<uint32_t>(row));
  if (g_current.style & LCS_ROWSELECT) return row == r.CurRow && r.SelRowCount == 1;
  return false;
}

bool ColSelectedIn(const InstanceRecord& r, uint16_t col) noexcept {
  if (g_current.style & LCS_MULTICOL) {
    uint32_t selected = 0;
    return ColumnField(r.columns, col, kSelectedAt, selected) && selected != 0;
  }
  if (g_current.style & LCS_COLSELECT) return col == r.CurCol && r.SelColCount == 1;
  return false;
}

class ControlPaintHost final : public PaintHost {
 public:
  explicit ControlPaintHost(InstanceRecord* rec) noexcept : rec_(rec) {}
  const uint8_t* RowRecordOf(int32_t row) noexcept override {
    return row < 0 ? nullptr : RowRecord(rec_->rows, static_cast<uint32_t>(row));
  }
  bool RowSelected(int32_t row) noexcept override { return RowSelectedIn(*rec_, row); }
  bool ColSelected(uint16_t col) noexcept override { return ColSelectedIn(*rec_, col); }
  int32_t NotifyRowOf(int32_t row) noexcept override { return row; }
  OwnerDrawAnswer OwnerDraw(int32_t notifyRow, uint16_t col) noexcept override {
    rec_->NotifyRow = notifyRow;
    rec_->NotifyCol = col;
    const int32_t answer = Notify(LCN_OWNERDRAW);
    if (CurForWindow() != rec_) return OwnerDrawAnswer::kGone;
    return answer != 0 ? OwnerDrawAnswer::kDrawn : OwnerDrawAnswer::kNotDrawn;
  }

 private:
  InstanceRecord* rec_;
};

PaintScene SceneOf(InstanceRecord& r, const Layout& layout) noexcept {
  PaintScene s;
  s.window = g_current.window;
  s.style = g_current.style;
  s.extStyle = r.ExtStyle;
  s.layout = &layout;
  s.columns = &r.columns;
  s.rows = &r.rows;
  s.colorsSet = r.ColorsSet;
  s.backColor = r.BackColor;
  s.textColor = r.TextColor;
  s.selBackColor = r.SelBackColor;
  s.selTextColor = r.SelTextColor;
  s.curRow = r.CurRow;
  s.curCol = r.CurCol;
  s.colSelectMode = r.ColSelectMode;
  s.nullText = r.NullText;
  s.checkPressed = r.PressingCell != 0 || r.KeyPressing != 0;
  s.openEditor = r.Editing ? r.EditorWindow : nullptr;
  s.resources = g_library.instance;
  s.blackPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  return s;
}

// The text colour of the focus rectangle: while the program has set no colours the parent may
// give one through WM_CTLCOLORLISTBOX.
uint32_t FocusTextColor(InstanceRecord* rec, HDC dc) noexcept {
  HWND parent = GetParent(g_current.window);
  if (!rec->ColorsSet && parent != nullptr) {
    SendMessageA(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(g_current.window));
    rec = CurForWindow();
    if (rec == nullptr) return 0;
    rec->TextColor = GetTextColor(dc);
  }
  return rec->TextColor;
}

void DrawFocusInto(InstanceRecord* rec, HDC dc) noexcept {
  const uint32_t color = FocusTextColor(rec, dc);
  rec = CurForWindow();
  if (rec == nullptr) return;
  CurrentLayout current(*rec, rec->DesignMode != 0);
  current.Recalc(*rec, g_current.window);
  const PaintScene scene = SceneOf(*rec, current.layout);
  ToggleFocusRect(dc, scene, color);
}

// Steps 2 to 17 of the paint into `dc` for the rectangle `invalid`.
void PaintInto(HDC dc, const RECT& invalid) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr || dc == nullptr) return;
  HWND window = g_current.window;
  if (!rec->ColorsSet && GetParent(window) != nullptr) {
    rec->TextColor = GetSysColor(COLOR_WINDOWTEXT);
    rec->BackColor = GetSysColor(COLOR_WINDOW);
  }
  const uint32_t designMode = rec->DesignMode;
  {
    CurrentLayout current(*rec, designMode != 0);
    current.Recalc(*rec, window);
    rec->DesignMode = 1;
    const Layout design = current.Design(*rec);
    const PaintScene scene = SceneOf(*rec, design);
    ControlPaintHost host(rec);
    GridPainter painter(scene, host);
    painter.PaintGrid(dc, invalid);
    if (painter.gone()) return;
  }
  rec = CurForWindow();
  if (rec == nullptr) return;
  rec->DesignMode = designMode;
  if (rec->FocusShown) DrawFocusInto(rec, dc);
}

}  // namespace

void RecomputeLayout() noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return;
  CurrentLayout current(*rec, rec->DesignMode != 0);
  current.Recalc(*rec, g_current.window);
}

void PaintControl() noexcept {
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

void RepaintForSystemChange() noexcept { InvalidateControl(); }

LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  if (!rec->RedrawOn) return 0;
  if (rec->BackColor != 0) {
    RECT client;
    GetClientRect(window, &client);
    FillSolid(reinterpret_cast<HDC>(wParam), client, rec->BackColor);
    return 1;
  }
  return DefWindowProcA(window, WM_ERASEBKGND, wParam, lParam);
}

LRESULT SetGridColor(uint32_t color) noexcept {
  Cur()->GridColor = color;
  InvalidateControl();
  return 0;
}

LRESULT GetGridColor() noexcept { return static_cast<LRESULT>(Cur()->GridColor); }

LRESULT SetCellVAlign(uint32_t align) noexcept {
  Cur()->VAlign = align & 12;
  InvalidateControl();
  return 0;
}

LRESULT GetCellVAlign() noexcept { return static_cast<LRESULT>(Cur()->VAlign); }

void DrawFocusMark(bool) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return;
  WindowDc dc(g_current.window);
  if (dc.get() == nullptr) return;
  SelectGuard font(dc.get(), rec->Font);
  DrawFocusInto(rec, dc.get());
}

}  // namespace lattice
