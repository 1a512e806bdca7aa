// Cell flags reached through an attribute record number (the row being fetched in virtual mode).
#include "model/virtual_cells.h"

#include <gtest/gtest.h>

#include "model/record_table.h"
#include "model/row_attributes.h"

namespace lattice {
namespace {

TEST(VirtualCells, FlagsCreateTheRecordsAndClearingReleasesThem) {
  RowTables tables;
  uint32_t number = 0;
  ASSERT_EQ(SetCellFlagsOf(tables, number, 2, LCCF_NULL), 0);
  ASSERT_NE(number, 0u);
  const uint32_t first = number;
  EXPECT_EQ(SetCellFlagsOf(tables, number, 5, 0x40), 0);
  EXPECT_EQ(number, first);  // the same record gains a second cell
  EXPECT_EQ(CellFlagsOf(tables, number, 2), LCCF_NULL);
  EXPECT_EQ(CellFlagsOf(tables, number, 5), 0x40);
  EXPECT_EQ(CellFlagsOf(tables, number, 3), 0);
  EXPECT_EQ(LiveRecords(tables.cells), 2u);

  // Clearing a cell that has none changes nothing.
  EXPECT_EQ(SetCellFlagsOf(tables, number, 3, 0), 0);
  EXPECT_EQ(LiveRecords(tables.cells), 2u);
  EXPECT_EQ(SetCellFlagsOf(tables, number, 2, 0), 0);
  EXPECT_EQ(LiveRecords(tables.cells), 1u);
  EXPECT_EQ(number, first);
  EXPECT_EQ(SetCellFlagsOf(tables, number, 5, 0), 0);
  EXPECT_EQ(number, 0u);
  EXPECT_EQ(LiveRecords(tables.attributes), 0u);
  EXPECT_EQ(LiveRecords(tables.cells), 0u);
}

TEST(VirtualCells, ARecordWithOtherStylesStays) {
  RowTables tables;
  uint32_t number = 0;
  ASSERT_EQ(SetCellFlagsOf(tables, number, 1, LCCF_NULL), 0);
  AttributeRecord(tables, number)->height = 30;
  EXPECT_EQ(SetCellFlagsOf(tables, number, 1, 0), 0);
  EXPECT_NE(number, 0u);
  EXPECT_EQ(AttributeRecord(tables, number)->height, 30u);
  EXPECT_EQ(LiveRecords(tables.cells), 0u);
}

TEST(VirtualCells, OutOfMemoryCreatesNothing) {
  RowTables tables;
  uint32_t number = 0;
  AllocationFailureInjector::FailAt(2);  // the attribute record comes, the cell record not
  EXPECT_EQ(SetCellFlagsOf(tables, number, 1, LCCF_NULL), LCERR_NOMEMORY);
  AllocationFailureInjector::Disarm();
  EXPECT_EQ(number, 0u);
  EXPECT_EQ(LiveRecords(tables.attributes), 0u);
  // A stale number is not trusted.
  number = 77;
  EXPECT_EQ(SetCellFlagsOf(tables, number, 1, LCCF_NULL), 0);
  EXPECT_EQ(number, 1u);
}

}  // namespace
}  // namespace lattice
