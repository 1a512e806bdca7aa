/*
 * Exercises the contiguous row block: growth on append, insertion, deletion, relocation, copying,
 * prefix changes and per-cell flags. A test builds a Table, which creates columns and then fills
 * rows with a byte pattern, runs an operation and reads back record bytes, return codes and counts
 * of live attribute and cell records. Where order matters, Tag writes the original index into the
 * rows and Order reads it back. Columns must come before Rows, because inserting with no columns
 * is refused. Several operations also run with failing allocations and must then leave the table
 * as it was.
 */
#include "model/row_store.h"

#include <gtest/gtest.h>

#include "model/record_table.h"
#include "model/row_attributes.h"
#include "model/table_fixture.h"

namespace lattice {
namespace {

using testing::ExpectEveryAllocationFailureChangesNothing;
using testing::Snapshot;
using testing::Table;

// Tags each row's first data byte with its original index.
void Tag(Table& t) {
  // The tag replaces the first pattern byte and is cut to 8 bits, so it tells rows apart while a
  // table has at most 256 of them. It needs a data length of at least one byte.
  for (uint32_t r = 0; r < t.rows.count; ++r) RowData(t.rows, r)[0] = static_cast<uint8_t>(r);
}
// Reads the first data byte of the rows in their present order. A blank row reads as 0, the same
// as a row tagged 0.
std::vector<int> Order(const Table& t) {
  std::vector<int> order;
  for (uint32_t r = 0; r < t.rows.count; ++r) order.push_back(RowData(t.rows, r)[0]);
  return order;
}

// With a 4-byte prefix the 60-byte column makes 64-byte records, so 20000 rows use 1,280,000
// bytes. Growing by a quarter from 4096 bytes takes about 26 steps to get there, well under the
// limit of 40.
TEST(RowBlock, AppendingGrowsCapacityGeometricallyWithExactBytesInUse) {
  Table t;
  t.Columns({60});
  size_t growths = 0;
  size_t capacity = 0;
  for (uint32_t r = 0; r < 20000; ++r) {
    ASSERT_EQ(InsertEmptyRow(t.rows, t.cols.count, r), 0);
    ASSERT_EQ(t.rows.bytesInUse, (r + 1) * 64u);
    ASSERT_EQ(t.rows.block.size(), t.rows.bytesInUse);
    if (RowBlockCapacity(t.rows) != capacity) ++growths;
    capacity = RowBlockCapacity(t.rows);
  }
  EXPECT_LT(growths, 40u) << "a quarter more each time, not one record";
  EXPECT_LE(RowBlockCapacity(t.rows), t.rows.bytesInUse * 5 / 4 + 64);
}

TEST(RowBlock, InsertingAtAPositionMovesTheFollowingRecords) {
  Table t;
  t.Columns({4});
  t.Rows(4);
  Tag(t);
  SetRowAttributeNumber(t.rows, 1, 0);
  ASSERT_EQ(InsertEmptyRow(t.rows, t.cols.count, 1), 0);
  // The leading 0 is row 0's tag; the second 0 is the blank record's own first byte.
  EXPECT_EQ(Order(t), (std::vector<int>{0, 0, 1, 2, 3}));
  EXPECT_EQ(RowAttributeNumber(t.rows, 1), 0u);
  for (uint32_t b = 0; b < t.rows.recordLength; ++b) EXPECT_EQ(RowRecord(t.rows, 1)[b], 0);
  // Five rows are held by now, so 5 would still append, while 7 would leave a gap.
  EXPECT_EQ(InsertEmptyRow(t.rows, t.cols.count, 7), LCERR_BADROW);
  EXPECT_EQ(InsertEmptyRow(t.rows, 0, 0), LCERR_FAIL) << "no columns";
  // One 4096-byte record fills the first block exactly.
  auto full = [](Table& x) {
    // 4 prefix bytes plus 4 * 1000 + 92 data bytes make 4096. With no spare capacity the insertion
    // has to allocate, which gives the injected failure something to hit.
    x.Columns({1000, 1000, 1000, 1000, 92});
    x.Rows(1);
    ASSERT_EQ(RowBlockCapacity(x.rows), x.rows.bytesInUse);
  };
  ExpectEveryAllocationFailureChangesNothing(
      full, [](Table& x) { return InsertEmptyRow(x.rows, x.cols.count, 0); });
}

TEST(RowBlock, DeletingReleasesAttributesAndTheLastRowFreesTheBlock) {
  Table t;
  t.Columns({2, 2});
  t.Rows(3);
  Tag(t);
  ASSERT_EQ(SetCellFlags(t.rows, 1, 0, LCCF_NULL), 0);
  ASSERT_EQ(SetCellFlags(t.rows, 1, 1, 2), 0);
  EXPECT_EQ(LiveRecords(t.rows.tables.cells), 2u);
  ASSERT_EQ(DeleteRow(t.rows, 1), 0);
  EXPECT_EQ(Order(t), (std::vector<int>{0, 2}));
  EXPECT_EQ(LiveRecords(t.rows.tables.cells), 0u);
  EXPECT_EQ(LiveRecords(t.rows.tables.attributes), 0u);
  // Two rows are left, so index 2 is now past the end.
  EXPECT_EQ(DeleteRow(t.rows, 2), LCERR_BADROW);
  ASSERT_EQ(DeleteRow(t.rows, 1), 0);
  ASSERT_EQ(DeleteRow(t.rows, 0), 0);
  EXPECT_FALSE(t.rows.block);
  EXPECT_EQ(t.rows.bytesInUse, 0u);
}

// The target is the index the row has afterwards, not an insertion point: moving 0 to 3 turns 0 1
// 2 3 4 into 1 2 3 0 4.
TEST(RowBlock, RelocateKeepsEveryOtherRowInOrder) {
  struct Case { uint32_t from, to; std::vector<int> order; } cases[] = {
      {0, 3, {1, 2, 3, 0, 4}}, {4, 0, {4, 0, 1, 2, 3}}, {2, 2, {0, 1, 2, 3, 4}},
      {1, 2, {0, 2, 1, 3, 4}},
  };
  for (const Case& k : cases) {
    Table t;
    t.Columns({1});
    t.Rows(5);
    Tag(t);
    // 77 is a bare marker in the row prefix; the test makes no attribute record for it.
    SetRowAttributeNumber(t.rows, k.from, 77);
    ASSERT_EQ(RelocateRow(t.rows, k.from, k.to), 0);
    EXPECT_EQ(Order(t), k.order) << k.from << "->" << k.to;
    EXPECT_EQ(RowAttributeNumber(t.rows, k.to), 77u) << "the prefix travels";
  }
  // LCM_MOVEROW: inserting before t lands the row at t - 1 or t.
  EXPECT_EQ(RowMoveFinalIndex(0, 3), 2u);
  EXPECT_EQ(RowMoveFinalIndex(3, 0), 0u);
  // Inserting row 2 before row 3 puts it back at index 2, so the order stays the same.
  EXPECT_FALSE(RowMoveChangesOrder(2, 3));
  Table t;
  t.Columns({1});
  EXPECT_EQ(ResolveRowTarget(t.rows, LC_LASTROW), 0) << "0 without rows";
  t.Rows(3);
  EXPECT_EQ(ResolveRowTarget(t.rows, LC_APPENDROW), 3);
  EXPECT_EQ(ResolveRowTarget(t.rows, LC_LASTROW), 2);
  EXPECT_EQ(ResolveRowTarget(t.rows, 3), LCERR_BADROW);
}

TEST(RowBlock, CopiedRowsOwnCopiesOfTheirAttributes) {
  Table t(LCS_MULTIROW);
  t.Columns({4, 4});
  t.Rows(3);
  Tag(t);
  SetRowMark(t.rows, 2, true);
  ASSERT_EQ(SetCellFlags(t.rows, 2, 1, LCCF_NULL), 0);
  AttributeRecord(t.rows.tables, RowAttributeNumber(t.rows, 2))->height = 30;
  // The copy goes in before row 0, which moves the source from index 2 to index 3.
  EXPECT_EQ(CopyRow(t.rows, t.cols.count, 2, 0), 0);
  EXPECT_EQ(Order(t), (std::vector<int>{2, 0, 1, 2}));
  EXPECT_TRUE(IsRowMarked(t.rows, 0));
  // Separate numbers matter because deleting a row releases its records: with a shared number,
  // deleting row 3 would take the height and the cell flags away from row 0.
  EXPECT_NE(RowAttributeNumber(t.rows, 0), RowAttributeNumber(t.rows, 3));
  EXPECT_EQ(GetCellFlags(t.rows, 0, 1), LCCF_NULL);
  EXPECT_EQ(AttributeRecord(t.rows.tables, RowAttributeNumber(t.rows, 0))->height, 30u);
  ASSERT_EQ(DeleteRow(t.rows, 3), 0);
  EXPECT_EQ(GetCellFlags(t.rows, 0, 1), LCCF_NULL) << "the copy keeps its own records";
  EXPECT_EQ(LiveRecords(t.rows.tables.attributes), 1u);
  EXPECT_EQ(LiveRecords(t.rows.tables.cells), 1u);
  EXPECT_EQ(CopyRow(t.rows, t.cols.count, 5, 0), LCERR_BADROW);
  // The row block is full, or the attribute table is (36 records of 28 bytes).
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        x.Columns({1000, 1000, 1000, 1000, 92});
        x.Rows(1);
        for (uint16_t c = 0; c < 2; ++c) ASSERT_EQ(SetCellFlags(x.rows, 0, c, 1), 0);
      },
      [](Table& x) { return CopyRow(x.rows, x.cols.count, 0, 1); });
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        x.Columns({4, 4});
        x.Rows(36);
        for (uint32_t r = 0; r < 36; ++r) ASSERT_EQ(SetCellFlags(x.rows, r, 1, 1), 0);
        // 36 * 28 = 1008 of the 1024 bytes are taken; the 16 left cannot hold another record, so
        // the copy has to grow the table.
        ASSERT_EQ(x.rows.tables.attributes.records.size(), 1024u);
      },
      [](Table& x) { return CopyRow(x.rows, x.cols.count, 5, 0); });
}

// The two columns hold 8 data bytes, so records are 4 + 8 = 12 bytes with the plain prefix and 8 +
// 8 = 16 with the wider one. Data and attribute numbers must survive both conversions.
TEST(RowBlock, SelectionPrefixWidensAndNarrowsEveryRecord) {
  Table t;
  t.Columns({3, 5});
  t.Rows(6);
  for (uint32_t r = 0; r < 6; ++r) SetRowAttributeNumber(t.rows, r, 50 + r);
  std::vector<std::vector<uint8_t>> data;
  for (uint32_t r = 0; r < 6; ++r)
    data.emplace_back(RowData(t.rows, r), RowData(t.rows, r) + RowDataLength(t.rows));
  ASSERT_EQ(ChangeRowPrefix(t.rows, t.cols, LC_ROWPREFIX_MULTIROW), 0);
  EXPECT_EQ(t.rows.recordLength, 16u);
  EXPECT_EQ(ColumnAt(t.cols, 0)->offset, 8);
  for (uint32_t r = 0; r < 6; ++r) {
    EXPECT_EQ(std::vector<uint8_t>(RowData(t.rows, r), RowData(t.rows, r) + RowDataLength(t.rows)),
              data[r]);
    EXPECT_FALSE(IsRowMarked(t.rows, r));
    EXPECT_EQ(RowAttributeNumber(t.rows, r), 50 + r);
  }
  SetRowMark(t.rows, 4, true);
  ASSERT_EQ(ChangeRowPrefix(t.rows, t.cols, LC_ROWPREFIX), 0);
  EXPECT_EQ(t.rows.recordLength, 12u);
  for (uint32_t r = 0; r < 6; ++r) {
    EXPECT_EQ(std::vector<uint8_t>(RowData(t.rows, r), RowData(t.rows, r) + RowDataLength(t.rows)),
              data[r]);
    EXPECT_EQ(RowAttributeNumber(t.rows, r), 50 + r);
  }
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        // The record grows from 4096 to 4100 bytes, so the exactly full block has to be
        // reallocated.
        x.Columns({1000, 1000, 1000, 1000, 92});
        x.Rows(1);
      },
      [](Table& x) { return ChangeRowPrefix(x.rows, x.cols, LC_ROWPREFIX_MULTIROW); });
}

TEST(RowBlock, CellFlagsLiveInCellRecordsThatGoWhenEmpty) {
  Table t;
  t.Columns({4, 4, 4});
  t.Rows(2);
  EXPECT_EQ(GetCellFlags(t.rows, 0, 1), 0);
  ASSERT_EQ(SetCellFlags(t.rows, 0, 1, LCCF_NULL | 0x8000), 0);
  EXPECT_EQ(GetCellFlags(t.rows, 0, 1), LCCF_NULL | 0x8000);
  EXPECT_EQ(GetCellFlags(t.rows, 0, 2), 0);
  EXPECT_NE(RowAttributeNumber(t.rows, 0), 0u);
  ASSERT_EQ(SetCellFlags(t.rows, 0, 1, 0), 0);
  EXPECT_EQ(RowAttributeNumber(t.rows, 0), 0u) << "no styles left: no attribute record";
  const uint16_t flags[3] = {1, 0, 3};
  ASSERT_EQ(SetRowCellFlags(t.rows, 1, 3, flags), 0);
  uint16_t out[3];
  ASSERT_EQ(GetRowCellFlags(t.rows, 1, 3, out), 0);
  EXPECT_EQ(std::vector<uint16_t>(out, out + 3), std::vector<uint16_t>(flags, flags + 3));
  EXPECT_EQ(SetCellFlags(t.rows, 2, 0, 1), LCERR_BADROW);
  // The flags need an attribute record as well as cell records, so a failure part way must undo
  // what was already made.
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        x.Columns({1, 1, 1});
        x.Rows(1);
      },
      [&](Table& x) { return SetRowCellFlags(x.rows, 0, 3, flags); });
}

TEST(RowBlock, DeleteAllRowsResetsTheStoreAndItsCursors) {
  Table t;
  t.Columns({4});
  t.Rows(3);
  ASSERT_EQ(SetCellFlags(t.rows, 0, 0, 1), 0);
  t.rows.selectors.rowCursor = 2;
  t.rows.selectors.rowIteration = 1;
  DeleteAllRows(t.rows);
  EXPECT_EQ(t.rows.count, 0u);
  EXPECT_FALSE(t.rows.block);
  EXPECT_EQ(t.rows.tables.cells.count, 0u);
  EXPECT_EQ(t.rows.selectors.rowCursor, 0);
  EXPECT_EQ(t.rows.selectors.rowIteration, 0u);
  EXPECT_EQ(t.rows.recordLength, 8u) << "the layout stays";
  EXPECT_FALSE(LastRowHoldsData(t.rows));
  t.Rows(1);
  EXPECT_TRUE(LastRowHoldsData(t.rows));
}

// An insertion at 0 turns current row 2 and top row 1 into 3 and 2. Deleting current row 4 when it
// is the last moves it to 3 and answers true, while an edit that leaves current row 1 in place
// answers false. Emptying the table keeps the top row at 0 instead of letting it go negative.
TEST(RowPositions, CurrentAndTopRowsFollowInsertionsAndDeletions) {
  RowPositions p{2, 1, 4};
  AdjustAfterInsert(p, 6, 0, true);
  EXPECT_EQ(p.currentRow, 3);
  EXPECT_EQ(p.topRow, 2);
  RowPositions single{0, 0, 0};
  AdjustAfterInsert(single, 1, 0, true);
  EXPECT_EQ(single.currentRow, 0) << "the first row";
  RowPositions last{4, 0, 4};
  EXPECT_TRUE(AdjustAfterDelete(last, 4, 4, true));
  EXPECT_EQ(last.currentRow, 3) << "deleting the current last row";
  RowPositions before{1, 3, 3};
  EXPECT_FALSE(AdjustAfterDelete(before, 4, 3, true));
  EXPECT_EQ(before.topRow, 2);
  RowPositions gone{0, 0, 0};
  AdjustAfterDelete(gone, 0, 0, true);
  EXPECT_EQ(gone.topRow, 0);
}

}  // namespace
}  // namespace lattice
