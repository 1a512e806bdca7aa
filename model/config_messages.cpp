// The configuration block, the column descriptors and the table descriptor: a control's column
// configuration out and back in, and inserting columns from descriptors.
//
// Every pointer in lParam is the caller's. Null pointers answer LCERR_NULLPOINTER before
// anything changes. A configuration block or a column descriptor is read only as far as its
// own size words describe, and never beyond the largest block the column store can give
// (kMaxConfigBlockSize, kMaxColumnDescriptorSize); a block whose size words run backwards,
// past those bounds or below the fixed parts is refused (LCERR_FAIL for the header,
// LCERR_TOOLARGE for a descriptor) before any column is created.
#include <windows.h>

#include <cstring>

#include "frame/control.h"
#include "model/model_messages.h"
#include "persistence/column_config.h"
#include "persistence/config_format.h"
#include "sorting/sort_messages.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// After a configuration was loaded: the column-derived fields, layout, bars and repaint.
void AfterLoad() noexcept {
  InstanceRecord* rec = Cur();
  rec->view.LeftCol = FirstScrollingColumn(rec->columns);
  ColumnsChanged();
  RecomputeLayout();
  InvalidateControl();
}

// A loaded style word replaces the low word of the window style, quietly.
void ApplyLoadedStyle(uint16_t styleLow) noexcept {
  if (styleLow == 0) return;
  SetStyle((g_current.style & 0xFFFF0000u) | styleLow, true);
}

ColumnDescriptorView ViewOf(const LATTICECOLDESC25& d) noexcept {
  ColumnDescriptorView view;
  view.version = d.wVersion;
  view.style = d.wStyle;
  view.type = d.wType;
  view.length = d.wLength;
  view.width = d.nWidth;
  view.data1 = d.dwData1;
  view.data2 = d.dwData2;
  view.editStyle = d.dwEditStyle;
  view.hasEditStyle = true;
  view.picture = d.lpszPicture;
  view.heading = d.lpszHeading;
  view.name = d.lpszName;
  view.list = d.lpszList;
  return view;
}

// A caller's LATTICECOLDESC: its size word bounds the read.
int32_t ParseCallerDescriptor(const uint8_t* desc, ColumnDescriptorView* view) noexcept {
  uint16_t declared = 0;
  std::memcpy(&declared, desc, sizeof declared);
  if (declared < kColumnDescriptorFixed) return LCERR_TOOLARGE;
  uint16_t size = 0;
  return ParseColumnDescriptor(desc, declared, view, &size);
}

void CopyOut(char* to, const char* text) noexcept {
  if (to != nullptr) std::memcpy(to, text, std::strlen(text) + 1);
}

// Resolves the column selector of an insertion (append allowed).
int32_t InsertionColumn(uint32_t selector, uint16_t* column) noexcept {
  InstanceRecord* rec = Cur();
  return ResolveColumnSelector(rec->columns, rec->rows.selectors, ColumnContextOf(*rec), selector,
                               kAllowAppend, column);
}

// The common end of both insertions: window bookkeeping, and with a descriptor the record of
// the column used and LCN_COLINSERTED.
void AfterInsert(uint16_t column, bool leftWasValid, bool notify) noexcept {
  InstanceRecord* rec = Cur();
  if (!leftWasValid) rec->view.LeftCol = column;
  ColumnsChanged();
  RecomputeLayout();
  InvalidateControl();
  if (!notify) return;
  RecordColumnUsed(rec->rows.selectors, column);
  rec->NotifyCol = column;
  Notify(LCN_COLINSERTED);
}

}  // namespace

LRESULT GetConfigSize() noexcept { return static_cast<LRESULT>(ConfigBlockSize(Cur()->columns)); }

LRESULT GetConfig(uint8_t* buffer) noexcept {
  if (buffer == nullptr) return LCERR_NULLPOINTER;
  WriteConfigBlock(Cur()->columns, static_cast<uint16_t>(g_current.style & 0xFFFF), DialogBaseX(),
                   buffer);
  return 0;
}

LRESULT SetConfig(const uint8_t* block) noexcept {
  if (block == nullptr) return LCERR_NULLPOINTER;
  if (const LRESULT reset = Reset()) return reset;
  ConfigBlockInfo info;
  if (const int32_t parsed = ParseConfigBlock(block, kMaxConfigBlockSize, &info)) return parsed;
  if (info.version >= 12) ApplyLoadedStyle(info.style);
  InstanceRecord* rec = Cur();
  rec->view.LabelWidthSet = 0;
  rec->view.LabelColFlags = LCCS_CENTER;
  rec->view.HeadingRowFlags = 0;
  const int32_t applied =
      ApplyConfigBlock(rec->columns, rec->rows, block, kMaxConfigBlockSize, info, CurrentColumnEnv());
  AfterLoad();
  return applied;
}

LRESULT GetColDescSize(uint16_t column) noexcept {
  return ColumnDescriptorSize(Cur()->columns, column);
}

LRESULT GetColDesc(uint16_t column, uint8_t* desc) noexcept {
  const ColumnStorage& cs = Cur()->columns;
  if (!IsColumn(cs, column)) return LCERR_BADCOLUMN;
  if (desc == nullptr) return LCERR_NULLPOINTER;
  return WriteColumnDescriptor(cs, column, DialogBaseX(), desc);
}

LRESULT SetColDesc(uint16_t column, const uint8_t* desc) noexcept {
  InstanceRecord* rec = Cur();
  if (!IsColumn(rec->columns, column)) return LCERR_BADCOLUMN;
  if (rec->rows.count > 0) return LCERR_FAIL;
  if (desc == nullptr) return LCERR_NULLPOINTER;
  ColumnDescriptorView view;
  if (const int32_t parsed = ParseCallerDescriptor(desc, &view)) return parsed;
  const int32_t result = SetColumnFromDescriptor(rec->columns, rec->rows, column, view,
                                                 DescriptorForm::Inline, CurrentColumnEnv(), nullptr);
  if (result != 0) return result;
  ColumnsChanged();
  RecomputeLayout();
  InvalidateControl();
  return 0;
}

LRESULT GetColDesc25(uint16_t column, LATTICECOLDESC25* desc) noexcept {
  const ColumnStorage& cs = Cur()->columns;
  if (!IsColumn(cs, column)) return LCERR_BADCOLUMN;
  if (desc == nullptr) return LCERR_NULLPOINTER;
  if (desc->wVersion != LATTICE_CFG_VERSION) return LCERR_FAIL;
  ColumnDescriptorView view;
  ReadColumnDescriptor(cs, column, DialogBaseX(), &view);
  desc->wStyle = view.style;
  desc->wType = view.type;
  desc->wLength = view.length;
  desc->nWidth = view.width;
  desc->dwData1 = view.data1;
  desc->dwData2 = view.data2;
  desc->dwEditStyle = view.editStyle;
  CopyOut(desc->lpszPicture, view.picture);
  CopyOut(desc->lpszHeading, view.heading);
  CopyOut(desc->lpszName, view.name);
  CopyOut(desc->lpszList, view.list);
  return 0;
}

LRESULT SetColDesc25(uint16_t column, const LATTICECOLDESC25* desc) noexcept {
  InstanceRecord* rec = Cur();
  if (!IsColumn(rec->columns, column)) return LCERR_BADCOLUMN;
  if (rec->rows.count > 0) return LCERR_FAIL;
  if (desc == nullptr) return LCERR_NULLPOINTER;
  const int32_t result = SetColumnFromDescriptor(rec->columns, rec->rows, column, ViewOf(*desc),
                                                 DescriptorForm::Pointer, CurrentColumnEnv(), nullptr);
  if (result != 0) return result;
  ColumnsChanged();
  RecomputeLayout();
  InvalidateControl();
  return 0;
}

LRESULT GetTableDesc(LATTICETABLEDESC* desc) noexcept {
  if (desc == nullptr) return LCERR_NULLPOINTER;
  if (desc->wVersion != LATTICE_CFG_VERSION) return LCERR_FAIL;
  const InstanceRecord* rec = Cur();
  desc->wColumns = rec->columns.count;
  desc->wStyle = static_cast<WORD>(g_current.style & 0xFFFF);
  desc->dwExtStyle = rec->ExtStyle;
  if (desc->lpColumns == nullptr) return 0;
  for (uint16_t c = 0; c < rec->columns.count; ++c) {
    desc->lpColumns[c].wVersion = LATTICE_CFG_VERSION;
    GetColDesc25(c, &desc->lpColumns[c]);
  }
  return 0;
}

LRESULT SetTableDesc(const LATTICETABLEDESC* desc) noexcept {
  if (desc == nullptr) return LCERR_NULLPOINTER;
  if (const LRESULT reset = Reset()) return reset;
  if (desc->wVersion != LATTICE_CFG_VERSION) return LCERR_FAIL;
  ApplyLoadedStyle(desc->wStyle);
  InstanceRecord* rec = Cur();
  rec->view.LabelWidthSet = desc->nLabelWidth;
  rec->view.LabelWidth = desc->nLabelWidth;
  rec->ExtStyle = desc->dwExtStyle;
  rec->view.LabelColFlags = desc->wLabelColStyle;
  rec->view.HeadingRowFlags = desc->wHeadingResize;
  if (desc->wColumns != 0) {
    const int32_t created =
        CreateBlankColumns(rec->columns, rec->rows, desc->wColumns, CurrentColumnEnv());
    if (created != 0) {
      AfterLoad();
      return created;
    }
    if (desc->lpColumns != nullptr) {
      for (uint16_t c = 0; c < desc->wColumns; ++c) SetColDesc25(c, &desc->lpColumns[c]);
    }
  }
  AfterLoad();
  return 0;
}

LRESULT InsertColumnMsg(uint32_t selector, const uint8_t* desc) noexcept {
  uint16_t at = 0;
  if (const int32_t resolved = InsertionColumn(selector, &at)) return resolved;
  ColumnDescriptorView view;
  if (desc != nullptr) {
    if (const int32_t parsed = ParseCallerDescriptor(desc, &view)) return parsed;
  }
  InstanceRecord* rec = Cur();
  const bool leftWasValid = rec->view.LeftCol < rec->columns.count;
  StyleChange change;
  const int32_t index = InsertColumnFromDescriptor(rec->columns, rec->rows, at,
                                                   desc != nullptr ? &view : nullptr,
                                                   DescriptorForm::Inline, CurrentColumnEnv(), &change);
  if (index < 0) return index;
  if (desc != nullptr && change.sortChanged) SortAllRows();
  AfterInsert(static_cast<uint16_t>(index), leftWasValid, desc != nullptr);
  return 0;
}

// Sends LCN_COLINSERTED also for a blank column (lParam 0), and sorts the rows when the new
// column is a sort key.
LRESULT InsertColumn25Msg(uint32_t selector, const LATTICECOLDESC25* desc) noexcept {
  uint16_t at = 0;
  if (const int32_t resolved = InsertionColumn(selector, &at)) return resolved;
  ColumnDescriptorView view;
  if (desc != nullptr) view = ViewOf(*desc);
  InstanceRecord* rec = Cur();
  const bool leftWasValid = rec->view.LeftCol < rec->columns.count;
  StyleChange change;
  const int32_t index = InsertColumnFromDescriptor(rec->columns, rec->rows, at,
                                                   desc != nullptr ? &view : nullptr,
                                                   DescriptorForm::Pointer, CurrentColumnEnv(), &change);
  if (index < 0) return index;
  // A key bit or a direction the new column takes changes the order the keys give.
  if (desc != nullptr && (change.newStyle & (LCCSMASK_SORTKEY | LCCS_SORTDES)) != 0) SortAllRows();
  AfterInsert(static_cast<uint16_t>(index), leftWasValid, true);
  return 0;
}

}  // namespace lattice
