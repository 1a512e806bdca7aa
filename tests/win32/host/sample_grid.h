// A grid filled with sample data for the painting tests, the screenshot and the benchmark: ten
// columns of mixed types (integers, reals, strings, dates, money, check boxes) and formatted
// pictures, set up through the control's messages.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lattice_test {

struct SampleColumn {
  unsigned type;
  unsigned length;  // for types without a fixed size
  const char* picture;
  const char* heading;
  unsigned style;   // LCCS_
};

// The ten columns of the sample grid.
const std::vector<SampleColumn>& SampleColumns();

// Sets up the columns (widths in width units) and appends `rows` rows; answers false when a
// message failed.
bool FillSampleGrid(HWND grid, int rows, int widthUnits = 60);

// Sizes a top-level window so that its client area is width x height.
void SizeClientArea(HWND top, int width, int height);

// A comctl32 ListView in report view at (0, 0), width x height, with the sample columns'
// headings, each columnWidth pixels wide, for the benchmarks' comparisons.
HWND CreateSampleListView(HWND parent, int id, int width, int height, DWORD extraStyle, int columnWidth);
// Where the columns' fields lie in a row's data part (the record without its prefix).
struct SampleLayout {
  std::vector<int> offsets;
  std::vector<unsigned> lengths;
  int length = 0;  // bytes of the data part up to the end of the last field
};
SampleLayout SampleLayoutOf(HWND grid);

// The data part of sample row `row` (SampleLayout::length bytes), as FillSampleGrid appends it.
void SampleRowData(const SampleLayout& layout, uint32_t row, uint8_t* data);

// The text of cell `col` of a data part as the control shows it, into out[LC_TEXTBUFFER].
void SampleCellText(const SampleLayout& layout, const uint8_t* data, size_t col, char* out);

// The text of each cell of a row as the control shows it (FormatData with the column picture).
std::vector<std::string> SampleRowTexts(HWND grid, int row);

}  // namespace lattice_test
