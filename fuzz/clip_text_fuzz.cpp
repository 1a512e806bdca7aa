// Reads the input as pasted clipboard text, checking that the cells are consistent, and writes
// cells made from the input in both copy forms, checking that they read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sorting/clip_text.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Cell {
  uint32_t row, col;
  std::string text;
};

std::vector<Cell> ReadAll(const char* text, size_t size, bool* grid) {
  std::vector<char> copy(text, text + size);
  copy.push_back('\0');
  lattice::ClipTextReader reader(copy.data(), size);
  *grid = reader.GridForm();
  std::vector<Cell> cells;
  lattice::ClipCell cell;
  size_t total = 0;
  while (reader.Next(&cell)) {
    // Pieces lie inside the buffer, in order, one row or column step apart.
    Check(cell.text >= copy.data() && cell.text <= copy.data() + size);
    const size_t n = std::strlen(cell.text);
    total += n;
    Check(total <= size);
    if (!cells.empty()) {
      const Cell& last = cells.back();
      Check(cell.row > last.row || (cell.row == last.row && cell.col == last.col + 1));
    }
    for (size_t i = 0; i < n; ++i) {
      const char c = cell.text[i];
      if (*grid) Check(c != lattice::kCellEnd && c != lattice::kRowEnd);
      else Check(c != '\t' && c != '\n');
    }
    cells.push_back({cell.row, cell.col, cell.text});
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool grid = false;
  ReadAll(reinterpret_cast<const char*>(data), size, &grid);

  // Cells from the input: the first byte gives the columns per row, then cells of up to 7 bytes
  // without separators or NULs.
  if (size < 2) return 0;
  const uint32_t columns = data[0] % 5 + 1;
  std::vector<Cell> cells;
  lattice::ClipTextWriter writer;
  uint32_t row = 0, col = 0;
  for (size_t i = 1; i < size;) {
    const size_t n = data[i] % 8;
    std::string text;
    for (size_t k = i + 1; k < size && k <= i + n; ++k) {
      const char c = static_cast<char>(data[k]);
      if (c != 0 && c != '\a' && c != '\f' && c != '\t' && c != '\r' && c != '\n') text.push_back(c);
    }
    i += n + 1;
    Check(writer.AppendCell(text.data(), text.size()));
    cells.push_back({row, col, text});
    if (++col == columns) {
      Check(writer.EndRow());
      ++row;
      col = 0;
    }
  }
  if (col != 0) Check(writer.EndRow());
  for (int form = 0; form < 2; ++form) {
    const char* text = form == 0 ? writer.GridText() : writer.TableText();
    const size_t length = form == 0 ? writer.GridLength() : writer.TableLength();
    Check(std::strlen(text) == length);
    const std::vector<Cell> back = ReadAll(text, length, &grid);
    // A table-form text with one empty cell and nothing else reads as that cell too; a grid
    // text always holds BEL, so it is read in the grid form.
    if (form == 0) Check(grid);
    Check(back.size() == cells.size());
    for (size_t k = 0; k < cells.size(); ++k)
      Check(back[k].row == cells[k].row && back[k].col == cells[k].col && back[k].text == cells[k].text);
  }
  return 0;
}
