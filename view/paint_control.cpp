// Painting of the current control: WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND, the focus mark, and
// the repaints after a system colour or setting change. Builds the PaintScene of view/paint.h
// from the instance record and runs the layout pass the painters read.
//
// Call flow (WM_PAINT): PaintControl -> BeginPaint -> PaintInto: default colours -> layout pass
// -> DesignMode on -> GridPainter::PaintGrid -> DesignMode back -> focus rectangle -> EndPaint.
#include <windows.h>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/hooks.h"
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

class ControlPaintHost final : public PaintHost {
 public:
  explicit ControlPaintHost(InstanceRecord* rec) noexcept : rec_(rec) {}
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
  const uint32_t designMode = rec->DesignMode;
  rec->DesignMode = 1;
  {
    CurrentLayout design;
    // 6. The columns and rows on screen.
    rec->view.RightCol = design->RightColFrom(rec->view.LeftCol);
    if (!design->Virtual()) rec->view.BottomRow = design->BottomRowFrom(rec->view.TopRow);
    const PaintScene scene = SceneOf(*rec, design.get());
    ControlPaintHost host(rec);
    GridPainter painter(scene, host);
    painter.PaintGrid(dc, invalid);
    if (painter.gone()) return;
  }
  rec = CurForWindow();
  if (rec == nullptr) return;
  rec->DesignMode = designMode;
  if (rec->view.FocusShown) DrawFocusInto(rec, dc);
}

}  // namespace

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
