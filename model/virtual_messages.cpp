// The virtual memory model bound to the control (model/virtual_messages.h).
#include "model/virtual_messages.h"

#include <algorithm>

#include "frame/control.h"
#include "frame/current.h"
#include "lattice.h"
#include "model/model_messages.h"
#include "model/row_attributes.h"
#include "model/virtual_cells.h"
#include "interaction/current_cell.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// The instance record's copies of the window state, read by painting, the layout and the
// messages.
void SyncFields(InstanceRecord& rec, const VirtualWindow& w) noexcept {
  rec.view.TopRow = w.TopRow();
  rec.view.BottomRow = w.BottomRow();
  rec.OpenEnded = w.OpenEnded() ? 1 : 0;
  rec.Keyed = w.Keyed() ? 1 : 0;
  rec.FetchSlot = w.FetchSlot();
}

// The requests: SendMessage to the notification target with the control id. A control whose
// window is gone (the parent destroyed it during an earlier request) asks nobody, so the
// request stays unanswered and the operation ends with the rows it has.
class ControlRows final : public RowProvider {
 public:
  void GetRow(RowRequest& q) override { Send(LCM_VGETROW, q); }
  void GetFirst(RowRequest& q) override { Send(LCM_VGETFIRST, q); }
  void GetLast(RowRequest& q) override { Send(LCM_VGETLAST, q); }
  void GetPrev(RowRequest& q) override { Send(LCM_VGETPREV, q); }
  void GetNext(RowRequest& q) override { Send(LCM_VGETNEXT, q); }
  void GetPos(RowRequest& q) override { Send(LCM_VGETPOS, q); }

 private:
  static void Send(UINT msg, RowRequest& q) noexcept {
    HWND window = g_current.window;
    if (window == nullptr || !IsWindow(window)) return;
    HWND target = NotifyTarget(window);
    if (target == nullptr) return;
    const WPARAM id = LOWORD(GetWindowLongA(window, GWL_ID));
    // The parent may ask the control while it answers: the record shows the rows placed so far.
    if (const VirtualState* st = CurVirtual()) SyncFields(*Cur(), st->window);
    SendMessageA(target, msg, id, reinterpret_cast<LPARAM>(&q));
  }
};

class ControlView final : public VirtualHost {
 public:
  void ReleaseAttributes(uint32_t number) noexcept override {
    if (InstanceRecord* rec = Cur()) ReleaseRowAttributes(rec->rows.tables, number);
  }

  int32_t SetCellFlags(uint32_t& number, uint16_t column, uint16_t flags) noexcept override {
    InstanceRecord* rec = Cur();
    if (rec == nullptr) return LCERR_LOCKFAILED;
    return SetCellFlagsOf(rec->rows.tables, number, column, flags);
  }

  void OperationStarting() noexcept override {
    VirtualState* st = CurVirtual();
    if (st == nullptr) return;
    ++st->starting;
    Notify(LCN_VFETCH);
    --st->starting;
    InstanceRecord* rec = Cur();
    st->focusWasShown = rec->view.FocusShown;
    if (rec->view.FocusShown) {
      DrawFocusMark(false);
      rec->view.FocusShown = 0;
    }
  }

  void OperationFinished(const VirtualFinish& f) noexcept override {
    VirtualState* st = CurVirtual();
    if (st == nullptr) return;
    InstanceRecord* rec = Cur();
    SyncFields(*rec, st->window);
    if (!f.busy) {
      if (f.repaintAll) {
        InvalidateControl();
      } else if (f.scrollRows != 0) {
        // The data rows and their labels move; the rows that come into view are repainted.
        const int32_t rows = f.scrollRows > 0 ? f.scrollRows : -f.scrollRows;
        ScrollRowBand(rec->view.HeadingHeight, rec->view.ClientHeight,
                      rows * rec->view.RowHeight, true, f.scrollRows > 0);
      }
    }
    if (st->focusWasShown) {
      st->focusWasShown = 0;
      DrawFocusMark(true);
      rec->view.FocusShown = 1;
    }
    SetVScrollPos(rec->view.TopRow, false);
    UpdateVScrollRange(false);
    UpdateHScrollRange(false);
    if (rec->view.DropDown && rec->view.Collapsed) SetCurrentCell(rec->view.TopRow, rec->CurCol);
    if (f.placed > 0) Notify(LCN_VSCROLL);
    // A layout pass that ran while the parent answered: the window follows PageRows now.
    st = CurVirtual();
    if (st != nullptr && st->pageRowsPending && !st->window.InRequest() && !st->starting) {
      st->pageRowsPending = 0;
      VirtualLayoutStep();
    }
  }
};

ControlRows g_rows;
ControlView g_view;

VirtualState* StateOf(InstanceRecord* rec) noexcept {
  return rec != nullptr ? &rec->virt : nullptr;
}

// The current control's window, its busy flag taken from the record; null when not active.
VirtualWindow* ActiveWindow() noexcept {
  VirtualState* st = CurVirtual();
  if (st == nullptr || !st->window.Active()) return nullptr;
  st->window.SetBusy(Cur()->Busy != 0);
  return &st->window;
}

bool RequestUnderWay(const VirtualState& st) noexcept {
  return st.window.InRequest() || st.starting != 0 || st.changingRows != 0;
}

}  // namespace

RowProvider& ControlRowSource() noexcept { return g_rows; }
VirtualHost& ControlVirtualHost() noexcept { return g_view; }

VirtualState* CurVirtual() noexcept {
  if ((g_current.style & LCS_VIRTUALMEM) == 0) return nullptr;
  return StateOf(CurForWindow());
}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT SetVirtual(bool keyed, int32_t count) noexcept {
  InstanceRecord* rec = Cur();
  if ((g_current.style & LCS_VIRTUALMEM) == 0 || GetParent(g_current.window) == nullptr) {
    return LCERR_FAIL;
  }
  VirtualState* st = CurVirtual();
  if (st == nullptr) return LCERR_NOMEMORY;
  if (RequestUnderWay(*st)) return LCERR_FAIL;
  const uint32_t pageRows = static_cast<uint32_t>(std::max(0, rec->view.PageRows));
  if (VirtualWindow::CheckWindowSize(pageRows, rec->rows.recordLength) != 0) {
    return LCERR_TOOLARGE;
  }
  DeleteAllRows();
  FreeRowTables(rec->rows.tables);
  st->window.SetBusy(rec->Busy != 0);
  const int32_t rc = st->window.Start(keyed, count, pageRows);
  SyncFields(*rec, st->window);
  if (rc != 0) return rc;
  {
    const uint16_t first = CurrentLayout()->FirstScrollCol();
    if (first < rec->columns.count) SetLeftCol(first, true);
  }
  SetVScrollPos(rec->view.TopRow, true);
  UpdateVScrollRange(true);
  UpdateHScrollRange(true);
  InvalidateControl();
  return 0;
}

LRESULT SetFetchCellFlags(uint16_t column, uint16_t flags) noexcept {
  VirtualState* st = CurVirtual();
  if (st == nullptr || !st->window.InRequest()) return LCERR_LOCKFAILED;
  return st->window.SetFetchCellFlags(column, flags);
}

bool VirtualRefuses(UINT msg) noexcept {
  if ((g_current.style & LCS_VIRTUALMEM) == 0) return false;
  switch (msg) {
    case LCM_RESET:
    case LCM_DELETEALLROWS:
    case LCM_SETCONFIG:
    case LCM_SETCOLCOUNT:
    case LCM_SETCOLTYPE:
    case LCM_SETCOLLENGTH:
    case LCM_DELETECOLUMN:
    case LCM_MOVECOLUMN:
    case LCM_COPYCOLUMN:
    case LCM_SETCOLDESC:
    case LCM_INSERTCOLUMN:
    case LCM_SETTABLEDESC:
    case LCM_SETCOLDESC25:
    case LCM_INSERTCOLUMN25:
    case LCM_INSERTBLANKCOL:
    case LCM_SETVIRTUAL:
    case LCM_SNAPSHOT:
    case LCM_RESTORE:
      break;
    default:
      return false;
  }
  const VirtualState* st = CurVirtual();
  return st != nullptr && RequestUnderWay(*st);
}

// ---------------------------------------------------------------------------------------------
// Frame and layout

void EndVirtualTable() noexcept {
  VirtualState* st = StateOf(CurForWindow());
  if (st == nullptr) return;
  st->window.Reset();
  st->pageRowsPending = 0;
  if (InstanceRecord* rec = CurForWindow()) SyncFields(*rec, st->window);
}

void VirtualLayoutStep() noexcept {
  VirtualState* st = CurVirtual();
  if (st == nullptr || !st->window.Active()) return;
  if (RequestUnderWay(*st)) {
    st->pageRowsPending = 1;
    return;
  }
  InstanceRecord* rec = Cur();
  st->window.SetBusy(rec->Busy != 0);
  st->window.SetPageRows(static_cast<uint32_t>(std::max(0, rec->view.PageRows)), st->refillHeld == 0);
  if ((rec = Cur()) != nullptr) SyncFields(*rec, st->window);
}

// The record may be replaced while the hold lives (the parent answers notifications): the flag
// is set and cleared on the current one, never counted.
RowWindowRefillHold::RowWindowRefillHold() noexcept {
  if (VirtualState* st = CurVirtual()) st->refillHeld = 1;
}

RowWindowRefillHold::~RowWindowRefillHold() {
  if (VirtualState* st = CurVirtual()) st->refillHeld = 0;
}

// ---------------------------------------------------------------------------------------------
// Row access

// The count as messages answer it: rows are numbered by signed 32-bit values, so a table that
// grew past the last of them (an insertion into a table of INT32_MAX rows) answers INT32_MAX,
// never a negative count.
int32_t VirtualRowCount() noexcept {
  VirtualState* st = CurVirtual();
  if (st == nullptr || !st->window.Active()) return 0;
  const uint32_t count = st->window.RowCount();
  return count > uint32_t{INT32_MAX} ? INT32_MAX : static_cast<int32_t>(count);
}

int32_t VirtualRowIndex(uint32_t row) noexcept {
  VirtualState* st = CurVirtual();
  if (st == nullptr || !st->window.Active()) return LCERR_NOTCACHED;
  return st->window.IndexOfKey(row);
}

uint8_t* VirtualRecordAt(int32_t row) noexcept {
  VirtualState* st = CurVirtual();
  if (st == nullptr || !st->window.Active()) return nullptr;
  const int32_t index = st->window.IndexOfRow(static_cast<uint32_t>(row));
  return index < 0 ? nullptr : st->window.RecordOf(static_cast<uint32_t>(index));
}

int32_t VirtualKeyAt(int32_t row) noexcept {
  VirtualState* st = CurVirtual();
  if (st == nullptr || !st->window.Keyed()) return row;
  const int32_t index = st->window.IndexOfRow(static_cast<uint32_t>(row));
  uint32_t key = 0;
  if (index < 0 || st->window.VSlotToKey(static_cast<uint32_t>(index), &key) != 0) return row;
  return static_cast<int32_t>(key);
}

uint8_t* VirtualRowRecord(uint32_t row) noexcept {
  const int32_t index = VirtualRowIndex(row);
  if (index < 0) return nullptr;
  return CurVirtual()->window.RecordOf(static_cast<uint32_t>(index));
}

namespace {

// After an insertion or deletion: the record's copies, the rows shown and the bars.
void AfterRowChange() noexcept {
  VirtualState* st = CurVirtual();
  InstanceRecord* rec = Cur();
  if (st == nullptr || rec == nullptr) return;
  SyncFields(*rec, st->window);
  if (!rec->Busy) InvalidateControl();
  SetVScrollPos(rec->view.TopRow, false);
  UpdateVScrollRange(false);
}

}  // namespace

int32_t VirtualInsertRow(int32_t row, const void* data) noexcept {
  VirtualWindow* w = ActiveWindow();
  if (w == nullptr) return LCERR_FAIL;
  VirtualState* st = CurVirtual();
  ++st->changingRows;
  const int32_t rc = w->VInsertRow(row, data);
  --st->changingRows;  // the record may be a replaced one by now; it is intact until the message ends
  AfterRowChange();
  return rc;
}

int32_t VirtualDeleteRow(int32_t row) noexcept {
  VirtualWindow* w = ActiveWindow();
  if (w == nullptr) return LCERR_FAIL;
  VirtualState* st = CurVirtual();
  ++st->changingRows;
  const int32_t rc = w->VDeleteRow(static_cast<uint32_t>(row));
  --st->changingRows;
  AfterRowChange();
  return rc;
}

// ---------------------------------------------------------------------------------------------
// Moving the window (scrolling, keys, positioning)

int32_t MoveRowWindow(RowWindowMove move, int32_t amount) noexcept {
  VirtualWindow* w = ActiveWindow();
  if (w == nullptr) return 0;
  uint32_t placed = 0;
  switch (move) {
    case RowWindowMove::kStartAt:
      placed = w->VPositionAt(static_cast<uint32_t>(amount));
      return placed > 0 ? 1 : LCERR_FETCHFAILED;
    case RowWindowMove::kUp:
      placed = amount > 0 ? w->VMoveTowardStart(static_cast<uint32_t>(amount)) : 0;
      break;
    case RowWindowMove::kDown:
      placed = amount > 0 ? w->VMoveTowardEnd(static_cast<uint32_t>(amount)) : 0;
      break;
    case RowWindowMove::kFirst:
      placed = w->VRefillFirst();
      break;
    case RowWindowMove::kLast:
      placed = w->VRefillLast();
      break;
    case RowWindowMove::kPercent:
      placed = w->VPositionPercent(amount);
      break;
  }
  return placed > 0 ? 1 : 0;
}

}  // namespace lattice
