// Life of an instance record: creation at WM_CREATE, release at WM_NCDESTROY, LCM_RESET, and
// the snapshots that save and swap a whole configuration (LCM_SNAPSHOT, LCM_RESTORE,
// LCM_FREESNAPSHOT). Also the "CUSTCNTL_NOTIFY" detach and attach of a configuration.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "designtime/design_host.h"
#include "frame/control.h"
#include "frame/current.h"
#include "interaction/selection.h"
#include "model/model_messages.h"
#include "model/row_store.h"
#include "lattice.h"
#include "persistence/setup.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

const char kDefaultNullText[] = "[NULL]";

void SetSystemColors(InstanceRecord* rec) noexcept {
  const ColorRecord system{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                           GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
  ResetDefColors(rec->styles, system);
}

// Copies the first n bytes of a block; an empty source gives an empty copy.
bool CopyBlock(ByteBlock& to, const ByteBlock& from, size_t n) noexcept {
  if (n == 0 || !from) return true;
  if (n > from.size()) n = from.size();
  return to.CopyFrom(from, n);
}

}  // namespace

LRESULT OnCreate(HWND window, const CREATESTRUCTA* create) noexcept {
  if (TakeOverConfiguration(window)) return 0;

  std::unique_ptr<InstanceRecord> fresh(new (std::nothrow) InstanceRecord);
  const ConfigHandle handle = NewConfig(std::move(fresh));
  if (handle == 0) {
    DestroyWindow(window);
    return 0;
  }
  AttachConfig(window, handle);
  {
    FrameLock lock;
    if (!lock.locked()) {
      DestroyWindow(window);
      return 0;
    }
    InstanceRecord* rec = Cur();
    rec->DesignMode = DetectDesignHost(window) != 0 ? 1 : 0;
    rec->view.FullHeight = create != nullptr ? create->cy : 0;
    SetSystemColors(rec);
  }
  SendMessageA(window, LCM_SETSTYLE, 0, GetWindowLongA(window, GWL_STYLE));
  SendMessageA(window, LCM_RESET, 0, 0);
  Notify(LCN_CREATE);

  // The design mode flag is read again: the parent may have changed it during LCN_CREATE.
  ConfigHandle now = WindowConfig(window);
  InstanceRecord* rec = LockConfig(now);
  const bool design = rec != nullptr && rec->DesignMode != 0;
  UnlockConfig(now);
  if (!design) {
    char text[80] = {};
    GetWindowTextA(window, text, sizeof text);
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    if (SetupFromResource(module, text, window) != 0) {
      char name[80 + 32];
      std::snprintf(name, sizeof name, "%sLattice%d", text,
                    static_cast<int>(LOWORD(GetWindowLongA(window, GWL_ID))));
      SetupFromResource(module, name, window);
    }
  } else {
    RememberDesignedDialog(GetParent(window));
  }
  return 0;
}

LRESULT OnNcDestroy(HWND window) noexcept {
  HWND focus = GetFocus();
  SendMessageA(window, LCM_EDIT, LCEDIT_CANCEL, 0);
  if (focus != window && focus != nullptr && IsWindow(focus) && GetFocus() != focus) {
    SetFocus(focus);
  }
  if (HandOverConfiguration(window)) return 0;
  SendMessageA(window, LCM_NOTIFY, LCN_DESTROY, 0);
  const ConfigHandle handle = WindowConfig(window);
  if (handle != 0) {
    if (ConfigHolder(handle) == window) FreeConfig(handle);
    SetWindowLongA(window, 0, 0);
  }
  return 0;
}

LRESULT Reset() noexcept {
  DeleteAllRows();
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;

  // The current-cell colours and every other special style live in the column style tables,
  // which go as a whole.
  FreeColumnStyles(rec->styles);

  rec->columns.array.Free();
  rec->columns.stringPool.Free();
  rec->columns.listPool.Free();
  rec->columns.count = 0;
  rec->columns.stringPoolUsed = 0;
  rec->columns.listPoolUsed = 0;

  rec->view.HeadingLines = 1;
  rec->SetupMode = 0;
  rec->view.RedrawOn = 1;
  rec->NotificationsOn = 1;
  rec->StartKey = VK_F2;
  rec->AcceptKey = VK_RETURN;
  rec->CancelKey = VK_ESCAPE;
  rec->view.RowHeightSet = 0;
  rec->view.VAlign = 0;
  for (uint16_t& slot : rec->columns.sortKeySlots) slot = 0;
  rec->view.LeftCol = 0;   // the first scrolling column and the last shown one of no columns
  rec->view.RightCol = 0;
  rec->CurCol = 0;
  rec->EditableCount = 0;
  std::memcpy(rec->NullText, kDefaultNullText, sizeof kDefaultNullText);
  rec->rows.prefixSize = (g_current.style & LCS_MULTIROW) ? LC_ROWPREFIX_MULTIROW : LC_ROWPREFIX;
  rec->rows.recordLength = rec->rows.prefixSize;
  rec->view.LabelWidth = 0;
  rec->view.LabelWidthSet = 0;

  RecomputeLayout();
  InvalidateControl();
  return 0;
}

LRESULT Snapshot() noexcept {
  DeleteAllRows();
  const InstanceRecord* rec = Cur();
  if (rec == nullptr) return 0;

  std::unique_ptr<InstanceRecord> copy(new (std::nothrow) InstanceRecord);
  if (!copy) return 0;
  static_cast<InstanceFields&>(*copy) = static_cast<const InstanceFields&>(*rec);
  copy->view = rec->view;
  // The column offsets count from the record start, so the prefix goes with them.
  copy->rows.recordLength = rec->rows.recordLength;
  copy->rows.prefixSize = rec->rows.prefixSize;
  copy->styles.ColorsSet = rec->styles.ColorsSet;
  copy->styles.defaults = rec->styles.defaults;

  // Without columns the snapshot holds no column blocks, and no special styles either.
  const ColumnStorage& cols = rec->columns;
  if (cols.count > 0) {
    ColumnStorage& to = copy->columns;
    if (!CopyBlock(to.array, cols.array, size_t{cols.count} * kColumnRecordSize) ||
        !CopyBlock(to.stringPool, cols.stringPool, cols.stringPoolUsed) ||
        !CopyBlock(to.listPool, cols.listPool, cols.listPoolUsed) ||
        !CopyRecordTable(copy->styles.colColors, rec->styles.colColors) ||
        !CopyRecordTable(copy->styles.colFonts, rec->styles.colFonts)) {
      return 0;  // the copies go with `copy`
    }
    to.count = cols.count;
    to.stringPoolUsed = cols.stringPoolUsed;
    to.listPoolUsed = cols.listPoolUsed;
    std::memcpy(to.sortKeySlots, cols.sortKeySlots, sizeof to.sortKeySlots);
    const StyleStorage& from = rec->styles;
    StyleStorage& into = copy->styles;
    into.headingRowColors = from.headingRowColors;
    into.headingRowFont = from.headingRowFont;
    into.labelColColors = from.labelColColors;
    into.labelColFont = from.labelColFont;
    into.curCellColors = from.curCellColors;
    into.curCellFont = from.curCellFont;
    into.cornerColors = from.cornerColors;
    into.cornerFont = from.cornerFont;
  }

  // A font the control owns is deleted with the control, so the snapshot keeps the font's
  // description and makes its own font when it is restored. A borrowed font is the
  // application's and is kept as a handle, as the live control keeps it.
  if (rec->view.FontOwned && rec->view.Font != nullptr) {
    copy->view.Font = nullptr;
    copy->view.FontOwned = 0;
    copy->HasSavedFont = GetObjectA(rec->view.Font, sizeof copy->SavedFont, &copy->SavedFont) != 0;
  }
  // The editor belongs to the live window; a snapshot never carries it.
  copy->Editing = 0;
  copy->EditorWindow = nullptr;
  copy->EditorProcValid = 0;
  copy->EditorProc = nullptr;
  copy->HeldSelection = 0;
  copy->NotifyDepth = 0;
  copy->SizeStepActive = 0;
  // Taken while a paint runs (from a parent's notification): the paint's own design mode is not
  // the control's.
  if (rec->PaintDepth > 0) copy->DesignMode = rec->PaintSavedDesignMode;
  copy->PaintDepth = 0;
  copy->PaintSavedDesignMode = 0;

  return static_cast<LRESULT>(NewConfig(std::move(copy)));
}

// The window's style may have changed since the snapshot was taken (LCM_SETSTYLE): the record
// is made to follow the style the window has now, before it replaces anything. A snapshot holds
// no rows, so changing its prefix only moves the column offsets and the record length; it fails
// only when the wider record would pass the record limit.
int32_t FitSnapshotToStyle(InstanceRecord& rec, uint32_t style) noexcept {
  const uint32_t wanted = (style & LCS_MULTIROW) ? LC_ROWPREFIX_MULTIROW : LC_ROWPREFIX;
  if (rec.rows.prefixSize != wanted) {
    const int32_t error = ChangeRowPrefix(rec.rows, rec.columns, wanted);
    if (error != 0) return error;
  }
  rec.ColSelectMode = ColSelectModeFor(style);
  return 0;
}

LRESULT Restore(uint32_t snapshot) noexcept {
  if (snapshot == 0) return LCERR_FAIL;
  // Only a detached configuration can be restored: a handle already consumed belongs to a window.
  if (!IsLiveConfig(snapshot) || ConfigHolder(snapshot) != nullptr) return LCERR_LOCKFAILED;
  InstanceRecord* next = LockConfig(snapshot);
  if (next == nullptr) return LCERR_LOCKFAILED;
  const int32_t misfit = FitSnapshotToStyle(*next, g_current.style);
  if (misfit != 0) {
    UnlockConfig(snapshot);
    return misfit;
  }

  HWND window = g_current.window;
  const InstancePair old = g_current.pair;
  const InstancePair now{snapshot, next, &next->columns, window};

  // Every frame that holds the old record (this one and the outer messages of the same control)
  // now holds the restored one, with as many locks.
  const uint32_t outerLocks = ConfigLockCount(old.handle);
  if (outerLocks > 1) AddConfigLocks(snapshot, outerLocks - 1);
  FrameLock::ReplaceSaved(old, now);
  AttachConfig(window, snapshot);
  g_current.pair = now;
  // A notification under way continues on the restored record.
  next->NotifyResult = old.instance->NotifyResult;
  next->NotifyDepth = old.instance->NotifyDepth;
  RetireConfig(old.handle);

  if (next->HasSavedFont) {
    next->SetOwnedFont(CreateOwnedFont(next->SavedFont));
    next->HasSavedFont = 0;
  }
  RecomputeLayout();
  return 0;
}

LRESULT FreeSnapshot(uint32_t snapshot) noexcept {
  if (snapshot == 0) return 0;
  if (!IsLiveConfig(snapshot) || ConfigHolder(snapshot) != nullptr) return LCERR_LOCKFAILED;
  FreeConfig(snapshot);
  return 0;
}

LRESULT CustCntlNotify(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  const ConfigHandle incoming = static_cast<ConfigHandle>(lParam);
  switch (wParam) {
    case LCCUSTCNTL_DETACH:
      return static_cast<LRESULT>(DetachConfig(window));
    case LCCUSTCNTL_ATTACH: {
      if (incoming == 0) return 0;
      if (!IsLiveConfig(incoming) || ConfigHolder(incoming) != nullptr) return LCERR_LOCKFAILED;
      const ConfigHandle held = WindowConfig(window);
      if (held != 0 && ConfigHolder(held) == window) FreeConfig(held);
      AttachConfig(window, incoming);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace lattice
