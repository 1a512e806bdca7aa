/*
 * Checks the two clipboard text forms from both ends. The writer builds both at once from
 * AppendCell and EndRow: the grid form ends each cell with BEL and each row with FF, the table
 * form puts tabs between cells and CR LF after rows. The reader decides which form it was given
 * and hands out cells with their row and column until Next returns false. A round trip through
 * each form ties the two together.
 */
#include "sorting/clip_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lattice {
namespace {

struct Cell {
  uint32_t row, col;
  std::string text;
  bool operator==(const Cell& o) const { return row == o.row && col == o.col && text == o.text; }
};
std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "(" << c.row << "," << c.col << ",\"" << c.text << "\")";
}

// The text is taken by value because the reader gets a writable pointer into it. The added
// terminator is not counted in the length passed on.
std::vector<Cell> Read(std::string text, bool* grid = nullptr) {
  text.push_back('\0');
  ClipTextReader reader(&text[0], text.size() - 1);
  if (grid != nullptr) *grid = reader.GridForm();
  std::vector<Cell> cells;
  ClipCell cell;
  while (reader.Next(&cell)) cells.push_back({cell.row, cell.col, cell.text});
  return cells;
}

TEST(ClipText, WriterBuildsBothForms) {
  ClipTextWriter w;
  EXPECT_STREQ(w.GridText(), "");
  EXPECT_STREQ(w.TableText(), "");
  ASSERT_TRUE(w.AppendCell("a1", 2));
  ASSERT_TRUE(w.AppendCell("b1", 2));
  ASSERT_TRUE(w.AppendCell("", 0));
  ASSERT_TRUE(w.EndRow());
  ASSERT_TRUE(w.AppendCell("a2", 2));
  ASSERT_TRUE(w.EndRow());
  EXPECT_EQ(std::string(w.GridText()), "a1\ab1\a\a\fa2\a\f");
  EXPECT_EQ(w.GridLength(), 12u);
  EXPECT_EQ(std::string(w.TableText()), "a1\tb1\t\r\na2\r\n");
  EXPECT_EQ(w.TableLength(), 12u);
}

TEST(ClipText, WriterGrowsPastItsFirstBlock) {
  ClipTextWriter w;
  const std::string cell(700, 'x');
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(w.AppendCell(cell.data(), cell.size()));
  ASSERT_TRUE(w.EndRow());
  // Each cell takes 700 characters and a BEL, and the row one FF: 50 * 701 + 1 = 35051.
  EXPECT_EQ(w.GridLength(), 50 * 701u + 1);
  EXPECT_EQ(std::string(w.GridText()).size(), w.GridLength());
  AllocationFailureInjector::FailAt(1);
  ClipTextWriter failing;
  // EXPECT, not ASSERT, so that the test always reaches Disarm; an injector left armed would make
  // allocations fail in later tests.
  EXPECT_FALSE(failing.AppendCell("a", 1));
  AllocationFailureInjector::Disarm();
}

TEST(ClipText, ReadsBothForms) {
  // The forms treat emptiness differently. In the grid form a second FF in a row yields no cell
  // but still counts, so b lands in row 2; in the table form an empty line is a row with one empty
  // cell.
  struct Case {
    const char* what;
    std::string text;
    bool grid;
    std::vector<Cell> cells;
  } cases[] = {
      {"two rows of three", "a1\ab1\ac1\a\fa2\ab2\ac2\a\f", true,
       {{0, 0, "a1"}, {0, 1, "b1"}, {0, 2, "c1"}, {1, 0, "a2"}, {1, 1, "b2"}, {1, 2, "c2"}}},
      {"empty cells between BELs are cells", "\a\ax\a\f", true, {{0, 0, ""}, {0, 1, ""}, {0, 2, "x"}}},
      {"a last piece without BEL is a cell", "a\ab", true, {{0, 0, "a"}, {0, 1, "b"}}},
      {"a piece ending at FF", "a\fb\f", true, {{0, 0, "a"}, {1, 0, "b"}}},
      {"an empty row", "a\a\f\fb\a\f", true, {{0, 0, "a"}, {2, 0, "b"}}},
      {"grid form keeps tabs and line breaks", "x\ty\a1\r\n2\a\f", true, {{0, 0, "x\ty"}, {0, 1, "1\r\n2"}}},
      {"tabs and CR LF", "a\tb\r\nc\td\r\n", false, {{0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}, {1, 1, "d"}}},
      {"LF alone", "a\nb", false, {{0, 0, "a"}, {1, 0, "b"}}},
      {"a trailing tab ends with an empty cell", "x\t\r\ny", false, {{0, 0, "x"}, {0, 1, ""}, {1, 0, "y"}}},
      {"the final line break starts no row", "x\n", false, {{0, 0, "x"}}},
      {"an empty line is an empty cell", "a\n\nb\n", false, {{0, 0, "a"}, {1, 0, ""}, {2, 0, "b"}}},
      {"one word", "hello", false, {{0, 0, "hello"}}},
      {"nothing", "", false, {}},
      {"a lone line break", "\r\n", false, {{0, 0, ""}}},
  };
  for (const Case& k : cases) {
    // Starts as the opposite of the expected answer, so the check passes only if Read really sets
    // it.
    bool grid = !k.grid;
    EXPECT_EQ(Read(k.text, &grid), k.cells) << k.what;
    EXPECT_EQ(grid, k.grid) << k.what;
  }
}

TEST(ClipText, WhatTheWriterWritesReadsBack) {
  // Empty cells stand at the start, middle and end of rows, where a lost separator would shift or
  // drop a cell.
  const std::vector<std::vector<std::string>> table = {{"1", "", "three"}, {"", "x y", ""}, {"-7", "", ""}};
  ClipTextWriter w;
  for (const auto& row : table) {
    for (const auto& cell : row) ASSERT_TRUE(w.AppendCell(cell.data(), cell.size()));
    ASSERT_TRUE(w.EndRow());
  }
  std::vector<Cell> expected;
  for (uint32_t r = 0; r < table.size(); ++r)
    for (uint32_t c = 0; c < table[r].size(); ++c) expected.push_back({r, c, table[r][c]});
  EXPECT_EQ(Read(w.GridText()), expected);
  EXPECT_EQ(Read(w.TableText()), expected);
}

}  // namespace
}  // namespace lattice
