// Feeds arbitrary bytes to the configuration-block loader, the column descriptor parser and the
// LATTICECFG resource reader. The input buffer is exactly the bytes given, so any read past
// them is caught by AddressSanitizer; a block that loads must also write back into a block that
// loads again with the same layout and strings. (The sort keys may differ: a column that lost
// its key to another keeps LCCS_SORTDES, which makes it key 1 when the block is loaded again.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/column_store.h"
#include "model/row_store.h"
#include "persistence/column_config.h"
#include "persistence/config_format.h"

using namespace lattice;

namespace {

void LoadBlock(const uint8_t* data, size_t size) {
  ConfigBlockInfo info;
  if (ParseConfigBlock(data, size, &info) != 0) return;
  ColumnStorage cols;
  RowStorage rows;
  ColumnEnv env;
  env.windowStyle = LCS_OWNERDEF;
  if (ApplyConfigBlock(cols, rows, data, size, info, env) != 0) return;
  std::vector<uint8_t> out(ConfigBlockSize(cols));
  WriteConfigBlock(cols, info.style, env.dialogBaseX, out.data());
  ConfigBlockInfo again;
  if (ParseConfigBlock(out.data(), out.size(), &again) != 0 || again.columns != cols.count) abort();
  ColumnStorage copy;
  RowStorage copyRows;
  if (ApplyConfigBlock(copy, copyRows, out.data(), out.size(), again, env) != 0) abort();
  if (copyRows.recordLength != rows.recordLength) abort();
  for (uint32_t c = 0; c < cols.count; ++c)
    for (ColumnText w : {ColumnText::Picture, ColumnText::Heading, ColumnText::Name})
      if (std::strcmp(ColumnTextOf(cols, c, w), ColumnTextOf(copy, c, w)) != 0) abort();
}

void LoadDescriptor(const uint8_t* data, size_t size) {
  ColumnDescriptorView view;
  uint16_t used = 0;
  if (ParseColumnDescriptor(data, size, &view, &used) != 0) return;
  if (used > size) abort();
  ColumnStorage cols;
  RowStorage rows;
  ColumnEnv env;
  if (CreateBlankColumns(cols, rows, 1, env) != 0) return;
  SetColumnFromDescriptor(cols, rows, 0, view, DescriptorForm::Inline, env, nullptr);
  if (InsertEmptyRow(rows, cols.count, 0) == 0)
    InsertColumnFromDescriptor(cols, rows, 0, &view, DescriptorForm::Inline, env, nullptr);
}

void LoadResource(const uint8_t* data, size_t size) {
  ConfigResourceInfo info;
  if (ParseConfigResource(data, size, &info) != LCLOAD_OK || info.columns == 0) return;
  ColumnStorage cols;
  RowStorage rows;
  ColumnEnv env;
  if (CreateBlankColumns(cols, rows, info.columns > LC_MAXCOLUMNS ? LC_MAXCOLUMNS : info.columns,
                         env) != 0)
    return;
  ConfigResourceReader reader(data, size, info, env.dialogBaseX);
  ColumnDescriptorView view;
  for (uint32_t c = 0; c < cols.count && reader.Next(&view) == LCLOAD_OK; ++c)
    SetColumnFromDescriptor(cols, rows, c, view, DescriptorForm::Pointer, env, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadBlock(data, size);
  LoadDescriptor(data, size);
  LoadResource(data, size);
  return 0;
}
