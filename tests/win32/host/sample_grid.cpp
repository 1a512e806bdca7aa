/*
 * Fills a grid with reproducible rows: a row's values depend on its number alone. One column table
 * drives the set-up messages and the list view's headings. Field positions come from the control,
 * through SampleLayoutOf, so the columns must be set up before a layout is taken. FillSampleGrid
 * passes that layout to SampleRowData for each row it appends; SampleRowTexts goes the other way,
 * from a record read back to one text per column.
 */
#include "host/sample_grid.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "lattice.h"

namespace lattice_test {

const std::vector<SampleColumn>& SampleColumns() {
  // SampleRowData writes each field by its index here, in the width its type needs, so a change to
  // this list needs the matching change there.
  static const std::vector<SampleColumn> columns = {
      {LCT_INT4, 0, "#,##0", "Number", LCCS_RIGHT | LCCS_HEADRIGHT},
      {LCT_ZSTRING, 24, "", "Name", 0},
      {LCT_REAL8, 0, "#,##0.00", "Amount", LCCS_RIGHT},
      {LCT_FILEDATE, 0, "MM/DD/YY", "Date", LCCS_CENTER | LCCS_HEADCENTER},
      {LCT_CHECKBOX, 0, "", "Done", 0},
      {LCT_UINT2, 0, "0000", "Code", LCCS_RIGHT},
      {LCT_SQLMONEY, 0, "#,##0.00", "Price", LCCS_RIGHT},
      {LCT_CHAR, 0, "", "Grade", LCCS_CENTER},
      {LCT_FILETIME, 0, "hh:mm:ss", "Time", 0},
      {LCT_REAL4, 0, "0.0", "Ratio", LCCS_RIGHT},
  };
  return columns;
}

namespace {
void Put(uint8_t* data, int at, const void* value, size_t n) { std::memcpy(data + at, value, n); }
}  // namespace

SampleLayout SampleLayoutOf(HWND grid) {
  SampleLayout l;
  const int prefix = LC_ROWPREFIX;
  const auto& cols = SampleColumns();
  for (size_t c = 0; c < cols.size(); ++c) {
    // The control counts offsets from the start of the record; taking the prefix off makes them
    // index the data part.
    l.offsets.push_back(static_cast<int>(SendMessageA(grid, LCM_GETCOLOFFSET, c, 0)) - prefix);
    l.lengths.push_back(static_cast<unsigned>(SendMessageA(grid, LCM_GETCOLLENGTH, c, 0)));
  }
  l.length = l.offsets.back() + static_cast<int>(l.lengths.back());
  return l;
}

void SampleRowData(const SampleLayout& l, uint32_t row, uint8_t* data) {
  static const char* const names[] = {"Ash", "Birch", "Cedar", "Elm & Oak", "Fir", "Hazel", "Larch"};
  const int r = static_cast<int>(row);
  const std::vector<int>& offsets = l.offsets;
  // Clears gaps between fields and the bytes after the name's terminator, so a row always has the
  // same bytes.
  std::memset(data, 0, static_cast<size_t>(l.length));
  const int32_t number = r * 1237;
  Put(data, offsets[0], &number, 4);
  char name[24];
  std::snprintf(name, sizeof name, "%s %d", names[r % 7], r);
  Put(data, offsets[1], name, std::strlen(name) + 1);
  // Rows 0 to 12 come out negative: row 12 gives -1, row 13 gives 2.25.
  const double amount = r * 3.25 - 40;
  Put(data, offsets[2], &amount, 8);
  // DOS date: years since 1980, month, day. Row 13 is February 14, 2024; days stop at 28, so they
  // exist in every month.
  const uint16_t date = static_cast<uint16_t>(((2024 - 1980) << 9) | ((r % 12 + 1) << 5) | (r % 28 + 1));
  Put(data, offsets[3], &date, 2);
  const int32_t done = r % 3 == 0;
  Put(data, offsets[4], &done, 4);
  // Wraps at 16 bits: row 9363 gives 65541, stored as 5.
  const uint16_t code = static_cast<uint16_t>(r * 7);
  Put(data, offsets[5], &code, 2);
  const uint32_t money[2] = {0, static_cast<uint32_t>(r * 12345 + 9990)};  // high word first
  Put(data, offsets[6], money, 8);
  const char grade = static_cast<char>('A' + r % 5);
  Put(data, offsets[7], &grade, 1);
  // DOS time, with seconds in steps of two: row 25 is 01:25:50.
  const uint16_t time = static_cast<uint16_t>(((r % 24) << 11) | ((r % 60) << 5) | (r % 30));
  Put(data, offsets[8], &time, 2);
  const float ratio = static_cast<float>(r) / 7.0f;
  Put(data, offsets[9], &ratio, 4);
}

void SizeClientArea(HWND top, int width, int height) {
  RECT frame{0, 0, width, height};
  // The client rectangle grows outwards by the frame, so left and top can turn negative and the
  // differences below give the outer size. No menu bar is counted.
  AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongA(top, GWL_STYLE)), FALSE);
  SetWindowPos(top, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
}

HWND CreateSampleListView(HWND parent, int id, int width, int height, DWORD extraStyle, int columnWidth) {
  HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | extraStyle, 0, 0, width,
                            height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleA(nullptr), nullptr);
  const auto& cols = SampleColumns();
  for (size_t c = 0; c < cols.size(); ++c) {
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = columnWidth;
    col.pszText = const_cast<char*>(cols[c].heading);
    SendMessageA(lv, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
  }
  return lv;
}

bool FillSampleGrid(HWND grid, int rows, int widthUnits) {
  const auto& cols = SampleColumns();
  if (SendMessageA(grid, LCM_SETCOLCOUNT, cols.size(), 0) != 0) return false;
  for (size_t c = 0; c < cols.size(); ++c) {
    const SampleColumn& col = cols[c];
    if (SendMessageA(grid, LCM_SETCOLTYPE, c, col.type) != 0) return false;
    // Length 0 marks a type of fixed size, so no length is sent.
    if (col.length && SendMessageA(grid, LCM_SETCOLLENGTH, c, col.length) != 0) return false;
    SendMessageA(grid, LCM_SETCOLPICTURE, c, reinterpret_cast<LPARAM>(col.picture));
    SendMessageA(grid, LCM_SETCOLHEADING, c, reinterpret_cast<LPARAM>(col.heading));
    SendMessageA(grid, LCM_SETCOLSTYLE, c, col.style);
    SendMessageA(grid, LCM_SETCOLWIDTH, c, widthUnits);
  }
  const SampleLayout l = SampleLayoutOf(grid);
  std::vector<uint8_t> data(static_cast<size_t>(l.length + 8));
  for (int r = 0; r < rows; ++r) {
    SampleRowData(l, static_cast<uint32_t>(r), data.data());
    // The insert below acts at the cursor, so the append position is set again for each row.
    SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    if (SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(data.data())) < 0) return false;
  }
  return true;
}

void SampleCellText(const SampleLayout& l, const uint8_t* data, size_t col, char* out) {
  const SampleColumn& column = SampleColumns()[col];
  out[0] = 0;
  if (column.type != LCT_CHECKBOX) {
    FormatData(nullptr, out, column.picture, data + l.offsets[col], column.type, l.lengths[col], 0, 0);
  } else {
    // The sample stores 0 or 1 with the low byte first, so one byte decides.
    std::strcpy(out, data[l.offsets[col]] ? "yes" : "no");
  }
}

std::vector<std::string> SampleRowTexts(HWND grid, int row) {
  const SampleLayout l = SampleLayoutOf(grid);
  std::vector<uint8_t> data(static_cast<size_t>(l.length + 8));
  // The grid's cursor is left on this row afterwards.
  SendMessageA(grid, LCM_SETCURSOR, 0, row);
  SendMessageA(grid, LCM_GETROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(data.data()));
  std::vector<std::string> texts;
  for (size_t c = 0; c < l.offsets.size(); ++c) {
    char out[LC_TEXTBUFFER];
    SampleCellText(l, data.data(), c, out);
    texts.push_back(out);
  }
  return texts;
}

}  // namespace lattice_test
