// A table for the storage tests: columns of given types and lengths, rows filled with a byte
// pattern that names row and position, and a snapshot of everything the storage holds, to
// check that a refused operation changed nothing.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/column_store.h"
#include "model/row_store.h"

namespace lattice::testing {

struct Table {
  ColumnStorage cols;
  RowStorage rows;
  ColumnEnv env;

  explicit Table(uint32_t windowStyle = LCS_OWNERDEF) { env.windowStyle = windowStyle; }

  // Columns of type 0 with the given lengths.
  void Columns(std::initializer_list<uint32_t> lengths) {
    rows.prefixSize = RowPrefixFor(env.windowStyle);
    ASSERT_EQ(CreateBlankColumns(cols, rows, static_cast<uint32_t>(lengths.size()), env), 0);
    uint32_t c = 0;
    for (uint32_t n : lengths) ASSERT_EQ(SetColumnLength(cols, rows, c++, n, false, env), 0);
  }
  void Typed(uint32_t c, uint16_t type, uint32_t length = 0) {
    ASSERT_EQ(SetColumnType(cols, rows, c, type, env), 0);
    if (length != 0) ASSERT_EQ(SetColumnLength(cols, rows, c, length, false, env), 0);
  }
  // Appends n rows whose data byte i of row r is Pattern(r, i).
  void Rows(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t r = rows.count;
      ASSERT_EQ(InsertEmptyRow(rows, cols.count, r), 0);
      uint8_t* data = RowData(rows, r);
      for (uint32_t b = 0; b < RowDataLength(rows); ++b) data[b] = Pattern(r, b);
    }
  }
  static uint8_t Pattern(uint32_t row, uint32_t byte) {
    return static_cast<uint8_t>(0x11 * (row + 1) + byte * 7 + 1);
  }
  std::vector<uint8_t> Field(uint32_t r, uint32_t c) const {
    const ColumnRecord* col = ColumnAt(cols, c);
    const uint8_t* rec = RowRecord(rows, r);
    return std::vector<uint8_t>(rec + col->offset, rec + col->offset + col->length);
  }
  std::string Text(uint32_t c, ColumnText which) const { return ColumnTextOf(cols, c, which); }
};

// Everything observable of a table, for "nothing changed" checks.
struct Snapshot {
  std::vector<uint8_t> columns, strings, lists, rowBytes, attributes, cells;
  uint32_t count, rowCount, recordLength, prefix, bytesInUse, stringsUsed, listsUsed;
  uint16_t slots[3];

  explicit Snapshot(const Table& t)
      : columns(t.cols.array.data(), t.cols.array.data() + t.cols.count * kColumnRecordSize),
        strings(t.cols.stringPool.data(), t.cols.stringPool.data() + t.cols.stringPoolUsed),
        lists(t.cols.listPool.data(), t.cols.listPool.data() + t.cols.listPoolUsed),
        rowBytes(t.rows.block.data(), t.rows.block.data() + t.rows.bytesInUse),
        attributes(t.rows.tables.attributes.records.data(),
                   t.rows.tables.attributes.records.data() +
                       t.rows.tables.attributes.count * t.rows.tables.attributes.recordSize),
        cells(t.rows.tables.cells.records.data(),
              t.rows.tables.cells.records.data() +
                  t.rows.tables.cells.count * t.rows.tables.cells.recordSize),
        count(t.cols.count), rowCount(t.rows.count), recordLength(t.rows.recordLength),
        prefix(t.rows.prefixSize), bytesInUse(t.rows.bytesInUse),
        stringsUsed(t.cols.stringPoolUsed), listsUsed(t.cols.listPoolUsed) {
    std::memcpy(slots, t.cols.sortKeySlots, sizeof slots);
  }
  bool operator==(const Snapshot& o) const {
    return columns == o.columns && strings == o.strings && lists == o.lists &&
           rowBytes == o.rowBytes && attributes == o.attributes && cells == o.cells &&
           count == o.count && rowCount == o.rowCount && recordLength == o.recordLength &&
           prefix == o.prefix && bytesInUse == o.bytesInUse && stringsUsed == o.stringsUsed &&
           listsUsed == o.listsUsed && std::memcmp(slots, o.slots, sizeof slots) == 0;
  }
};

// Runs `op` with the k-th and every later allocation failing, k = 1, 2, ... until it needs
// fewer than k: every failed run must answer LCERR_NOMEMORY and leave the table as it was.
// `make` builds a fresh table.
template <typename Make, typename Op>
void ExpectEveryAllocationFailureChangesNothing(Make make, Op op) {
  int refused = 0;
  for (long k = 1; k < 64; ++k) {
    Table t;
    make(t);
    const Snapshot before(t);
    AllocationFailureInjector::FailFrom(k);
    const int32_t result = op(t);
    const long remaining = AllocationFailureInjector::Remaining();
    AllocationFailureInjector::Disarm();
    if (remaining > 0) {  // the operation needs fewer than k allocations
      EXPECT_GE(result, 0) << "without failures";
      EXPECT_GT(refused, 0) << "no allocation failure was seen";
      return;
    }
    if (result >= 0) continue;  // a failure was absorbed (a smaller block did)
    ++refused;
    EXPECT_EQ(result, LCERR_NOMEMORY) << "allocation " << k;
    EXPECT_TRUE(Snapshot(t) == before) << "allocation " << k << " changed the table";
  }
  ADD_FAILURE() << "operation never succeeded";
}

}  // namespace lattice::testing
