/*
 * Exercises ByteBlock's contents and size through growth, shrinking and copying, and uses the
 * shared failure injector and live-block counter to check that a refused allocation changes
 * nothing.
 */
#include "model/byte_block.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lattice {
namespace {

TEST(ByteBlock, GrowsZeroFilledAndKeepsContent) {
  ByteBlock b;
  ASSERT_TRUE(b.Allocate(8));
  std::memcpy(b.data(), "abcdefgh", 8);
  ASSERT_TRUE(b.Resize(4000));
  EXPECT_EQ(std::memcmp(b.data(), "abcdefgh", 8), 0);
  for (size_t i = 8; i < 4000; ++i) ASSERT_EQ(b.data()[i], 0) << i;
  ASSERT_TRUE(b.Resize(2));
  ASSERT_TRUE(b.Resize(8));
  EXPECT_EQ(std::memcmp(b.data(), "ab\0\0\0\0\0\0", 8), 0) << "shrunk bytes come back as zero";
}

TEST(ByteBlock, FailedAllocationLeavesTheBlockUnchanged) {
  ByteBlock b;
  ASSERT_TRUE(b.Allocate(16));
  b.data()[0] = 42;
  // Taken while b holds its block, so a failed resize or copy must leave this number as it is, and
  // freeing both c and b must end one below it.
  const long live = ByteBlock::LiveCount();
  AllocationFailureInjector::FailAt(1);
  EXPECT_FALSE(b.Resize(1 << 20));
  EXPECT_EQ(b.size(), 16u);
  EXPECT_EQ(b.data()[0], 42);
  ByteBlock c;
  AllocationFailureInjector::FailAt(1);
  EXPECT_FALSE(c.CopyFrom(b));
  EXPECT_FALSE(c);
  EXPECT_EQ(ByteBlock::LiveCount(), live);
  AllocationFailureInjector::Disarm();
  ASSERT_TRUE(c.CopyFrom(b));
  EXPECT_EQ(c.data()[0], 42);
  c.Free();
  b.Free();
  EXPECT_EQ(ByteBlock::LiveCount(), live - 1);
}

}  // namespace
}  // namespace lattice
