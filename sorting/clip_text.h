// Clipboard text of copied cells, in both forms the control writes and reads:
//
//   the grid form   every cell's text followed by BEL (0x07), every row followed by FF (0x0C);
//   the table form  cells separated by TAB, every row ended by CR LF (spreadsheets, editors).
//
// Cells are raw text without quoting; a cell text holding a separator can't be told from one.
// ClipTextWriter builds both forms of a copy at once; ClipTextReader takes a text apart into
// cells with their row and column relative to where the paste starts.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/byte_block.h"

namespace lattice {

constexpr char kCellEnd = '\x07';  // BEL
constexpr char kRowEnd = '\x0C';   // FF

class ClipTextWriter {
 public:
  // Appends a cell of the current row: false when memory ran out (the texts are then unusable).
  bool AppendCell(const char* text, size_t length) noexcept;
  // Ends the current row.
  bool EndRow() noexcept;

  // The texts so far, NUL-terminated (an empty text before anything was appended), and their
  // lengths without the terminator.
  const char* GridText() const noexcept { return Text(grid_); }
  size_t GridLength() const noexcept { return grid_.used; }
  const char* TableText() const noexcept { return Text(table_); }
  size_t TableLength() const noexcept { return table_.used; }

 private:
  struct Buffer {
    ByteBlock block;
    size_t used = 0;
  };
  static bool Put(Buffer& b, const char* text, size_t length) noexcept;
  static const char* Text(const Buffer& b) noexcept {
    return b.block ? reinterpret_cast<const char*>(b.block.data()) : "";
  }
  Buffer grid_, table_;
  bool rowHasCells_ = false;
};

// One cell of a pasted text: where it goes relative to the starting cell, and its text
// (NUL-terminated inside the reader's buffer).
struct ClipCell {
  uint32_t row = 0;
  uint32_t col = 0;
  const char* text = nullptr;
};

// Reads a text in place: each cell's end is overwritten with a NUL. A text holding BEL or FF is
// read in the grid form: a piece ends at BEL, FF or the end; the empty piece that ends at FF or
// at the end (after a row's last BEL) is no cell. Any other text is read in the table form: a
// TAB always separates two cells (so "x<TAB>" ends with an empty cell); rows end at CR LF or
// LF; a final line break ends the last row without starting a new one.
class ClipTextReader {
 public:
  // text[0..length) is read; text[length] must be writable and is made a NUL.
  ClipTextReader(char* text, size_t length) noexcept;
  // The next cell; false at the end.
  bool Next(ClipCell* cell) noexcept;
  bool GridForm() const noexcept { return grid_; }

 private:
  char* text_;
  size_t length_;
  size_t pos_ = 0;
  bool grid_;
  bool done_ = false;
  bool afterLineBreak_ = false;
  uint32_t row_ = 0, col_ = 0;
};

}  // namespace lattice
