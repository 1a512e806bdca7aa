/*
 * Checks a table of fixed-size records addressed by numbers from 1, with 0 meaning that none could
 * be allocated. Released numbers go on a free list that is used before the table grows.
 * Allocation, reservation and copying are each run with memory refused, and must then leave the
 * table usable as it was.
 */
#include "model/record_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lattice {
namespace {

class RecordTableTest : public ::testing::Test {
 protected:
  // The injector is shared by all tests, so a test that stops early at an ASSERT must not leave it
  // armed for the next one.
  void TearDown() override { AllocationFailureInjector::Disarm(); }
};

TEST_F(RecordTableTest, ReusesTheLastFreedNumberAndZeroesIt) {
  RecordTable t(16);
  for (uint32_t expected = 1; expected <= 3; ++expected) EXPECT_EQ(AllocateRecord(t), expected);
  // Non-zero bytes make the later check meaningful: the reused record must be cleared.
  std::memset(RecordAt(t, 2), 0xAB, 16);
  ReleaseRecord(t, 2);
  ReleaseRecord(t, 1);
  EXPECT_EQ(t.freeCount, 2u);
  EXPECT_EQ(AllocateRecord(t), 1u) << "the last number put on the free list comes back first";
  EXPECT_EQ(AllocateRecord(t), 2u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(RecordAt(t, 2)[i], 0);
  EXPECT_EQ(t.freeCount, 0u);
  EXPECT_FALSE(t.freeList) << "an emptied free list gives its block back";
  EXPECT_EQ(AllocateRecord(t), 4u);
  EXPECT_EQ(RecordAt(t, 0), nullptr);
  EXPECT_EQ(RecordAt(t, 5), nullptr);
  ReleaseRecord(t, 9);  // out of range: ignored
  EXPECT_EQ(t.freeCount, 0u);
}

TEST_F(RecordTableTest, GrowsInStepsOf1024BytesAndFailsWithNothingChanged) {
  RecordTable t(28);
  ASSERT_EQ(AllocateRecord(t), 1u);
  EXPECT_EQ(t.records.size(), 1024u);
  // 36 records take 1008 bytes; the 37th needs (1008 + 28 + 1024) rounded down = 2048.
  for (uint32_t n = 2; n <= 36; ++n) ASSERT_EQ(AllocateRecord(t), n);
  EXPECT_EQ(t.records.size(), 1024u);
  AllocationFailureInjector::FailAt(1);
  EXPECT_EQ(AllocateRecord(t), 0u);
  EXPECT_EQ(t.count, 36u);
  EXPECT_EQ(t.records.size(), 1024u);
  // FailAt refuses a single allocation, so the same call now succeeds without a Disarm.
  EXPECT_EQ(AllocateRecord(t), 37u);
  EXPECT_EQ(t.records.size(), 2048u);
}

TEST_F(RecordTableTest, ReservingCountsTheFreeListAndFailsWithNothingChanged) {
  RecordTable t(28);
  for (uint32_t n = 1; n <= 36; ++n) ASSERT_EQ(AllocateRecord(t), n);  // the 37th needs 2048 bytes
  ReleaseRecord(t, 1);
  AllocationFailureInjector::FailFrom(1);
  EXPECT_TRUE(ReserveRecords(t, 1)) << "a free number needs no memory";
  EXPECT_FALSE(ReserveRecords(t, 2));
  EXPECT_EQ(t.records.size(), 1024u);
  AllocationFailureInjector::Disarm();
  // Three records are the free number 1 plus new numbers 37 and 38, so the block must grow now for
  // the later allocations to need none.
  ASSERT_TRUE(ReserveRecords(t, 3));
  AllocationFailureInjector::FailFrom(1);
  for (uint32_t n : {1u, 37u, 38u}) EXPECT_EQ(AllocateRecord(t), n) << "reserved: cannot fail";
}

TEST_F(RecordTableTest, CopiesForASnapshotOrFailsWithNothingChanged) {
  RecordTable t(16), copy(16);
  for (int i = 0; i < 3; ++i) AllocateRecord(t);
  RecordAt(t, 3)[0] = 7;
  ReleaseRecord(t, 2);
  ASSERT_EQ(AllocateRecord(copy), 1u);
  // The copy's first allocation succeeds and its second fails, so a half-made copy must not
  // replace the old contents.
  AllocationFailureInjector::FailAt(2);
  EXPECT_FALSE(CopyRecordTable(copy, t));
  AllocationFailureInjector::Disarm();
  EXPECT_EQ(copy.count, 1u);
  ASSERT_TRUE(CopyRecordTable(copy, t));
  EXPECT_EQ(copy.count, 3u);
  EXPECT_EQ(RecordAt(copy, 3)[0], 7);
  EXPECT_EQ(AllocateRecord(copy), 2u) << "the free list came along";
  EXPECT_EQ(t.freeCount, 1u) << "the original is untouched";

  RecordTable empty(16);
  ASSERT_TRUE(CopyRecordTable(copy, empty));
  EXPECT_EQ(copy.count, 0u);
  EXPECT_EQ(RecordAt(copy, 1), nullptr);
}

}  // namespace
}  // namespace lattice
