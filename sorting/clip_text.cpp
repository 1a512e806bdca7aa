/*
 * Converts cells to and from clipboard text. The writer builds two texts side by side, one with
 * kCellEnd and kRowEnd marks and one with tabs and line breaks; AppendCell is called for each cell
 * of a row, then EndRow. The reader settles on one of the two forms when constructed, then Next
 * splits the caller's buffer in place and hands out cells with their row and column.
 */
#include "sorting/clip_text.h"

#include <cstring>

namespace lattice {

bool ClipTextWriter::Put(Buffer& b, const char* text, size_t length) noexcept {
  // Room for the text and the terminator; capacity doubles (1000 bytes to begin with).
  const size_t needed = b.used + length + 1;
  // The sum wrapped around. Otherwise, with 990 bytes used, 20 more need 1011, so a 1000-byte
  // block grows to 2000.
  if (needed < b.used) return false;
  if (needed > b.block.size()) {
    size_t size = b.block.size() < 1000 ? 1000 : b.block.size();
    while (size < needed) {
      if (size > SIZE_MAX / 2) return false;
      size *= 2;
    }
    if (!b.block.Resize(size)) return false;
  }
  if (length > 0) std::memcpy(b.block.data() + b.used, text, length);
  b.used += length;
  b.block.data()[b.used] = 0;
  return true;
}

bool ClipTextWriter::AppendCell(const char* text, size_t length) noexcept {
  if (text == nullptr) length = 0;
  const char bel = kCellEnd, tab = '\t';
  // The table form puts a tab before each cell but the first, so "a" and "b" give "a\tb"; the grid
  // form closes each cell, the last one too.
  const bool ok = Put(grid_, text, length) && Put(grid_, &bel, 1) &&
                  (!rowHasCells_ || Put(table_, &tab, 1)) && Put(table_, text, length);
  rowHasCells_ = true;
  return ok;
}

bool ClipTextWriter::EndRow() noexcept {
  const char ff = kRowEnd;
  rowHasCells_ = false;
  return Put(grid_, &ff, 1) && Put(table_, "\r\n", 2);
}

ClipTextReader::ClipTextReader(char* text, size_t length) noexcept
    : text_(text), length_(text != nullptr ? length : 0) {
  // Writes one byte past the text, so the caller's buffer must be writable and hold length + 1
  // bytes.
  if (text_ != nullptr) text_[length_] = 0;
  grid_ = length_ > 0 && (std::memchr(text_, kCellEnd, length_) != nullptr ||
                          std::memchr(text_, kRowEnd, length_) != nullptr);
  done_ = length_ == 0;
}

bool ClipTextReader::Next(ClipCell* cell) noexcept {
  while (!done_) {
    const size_t start = pos_;
    size_t end = start;
    if (grid_) {
      while (end < length_ && text_[end] != kCellEnd && text_[end] != kRowEnd) ++end;
    } else {
      while (end < length_ && text_[end] != '\t' && text_[end] != '\n') ++end;
    }
    const char stop = end < length_ ? text_[end] : 0;
    const uint32_t row = row_, col = col_;
    size_t textEnd = end;
    bool isCell = true;
    if (grid_) {
      // The empty piece after a row's last BEL (or at the very end) is no cell.
      if (stop != kCellEnd && end == start) isCell = false;
      if (stop == kCellEnd) ++col_;
      if (stop == kRowEnd) ++row_, col_ = 0;
    } else {
      if (stop == '\n' && textEnd > start && text_[textEnd - 1] == '\r') --textEnd;
      if (stop == '\t') ++col_;
      if (stop == '\n') ++row_, col_ = 0;
      // A final line break ends the last row and starts no new one.
      if (stop == 0 && end == start && afterLineBreak_) isCell = false;
      afterLineBreak_ = stop == '\n';
    }
    // Overwrites the separator, which is why it was saved in stop beforehand. The cell's text
    // points into the buffer and lives only as long as it does.
    text_[textEnd] = 0;
    if (end >= length_) done_ = true;
    else pos_ = end + 1;
    if (!isCell) continue;
    cell->row = row;
    cell->col = col;
    cell->text = text_ + start;
    return true;
  }
  return false;
}

}  // namespace lattice
