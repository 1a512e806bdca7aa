/*
 * Checks how colours and fonts are stored for cells, rows, columns, headings and the current cell,
 * and how a lookup picks among them. StyleStorage holds column, heading, current cell and default
 * styles; the row tables hold row and cell styles, reached through the attribute number at the
 * start of each row record. Setters find their place through a target, while lookups work on a
 * query filled with the numbers valid at that moment. Number 0 means no record, and many tests
 * check that removing the last style brings a row back to it.
 */
#include "view/styles.h"

#include "model/row_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lattice {
namespace {

// Marks a colour slot as not set, which sends a lookup on to the next layer for that slot alone.
constexpr uint32_t N = LCCOLOR_NOTSET;
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kGrey = 0x808080;
// The slots are background, text, selected background and selected text. All four values differ,
// so a lookup that reads the wrong slot cannot pass by accident.
constexpr ColorRecord kSystem{0xFFFFFF, 0x000000, 0x800000, 0xFFFFFE};

// The record starts zeroed and the copy stops one character short of the field, so the face name
// always ends in a zero.
FontRecord Font(const char* face) {
  FontRecord f{};
  f.lfHeight = -11;
  std::strncpy(f.lfFaceName, face, sizeof f.lfFaceName - 1);
  return f;
}

// A control's rows (a real row store: records of the 4-byte attribute prefix, with the row-level
// style tables) and columns (60-byte column records), as the window layer hands them in.
class Grid : public ColumnStyleSource, public RowSlotSource {
 public:
  // The column bytes start as zeros, so no column has a style. The parameter hides the member of
  // the same name, hence this->rows.
  Grid(uint32_t rows, uint16_t cols) : columns_(cols * 60) {
    for (uint32_t r = 0; r < rows; ++r) EXPECT_EQ(InsertEmptyRow(this->rows, 1, r), 0);
  }
  uint16_t ColumnCount() const noexcept override { return static_cast<uint16_t>(columns_.size() / 60); }
  // The slots point into the column bytes. The vector is not resized after construction, so they
  // stay usable as long as the grid does.
  ColumnStyleSlots SlotsOf(uint16_t col) noexcept override {
    return ColumnStyleSlots::OfRecord(columns_.data() + col * 60);
  }
  uint32_t RowCount() const noexcept override { return rows.count; }
  RecordSlot AttrSlotOf(uint32_t row) noexcept override { return RecordSlot(RowRecord(rows, row)); }

  uint32_t Attr(uint32_t row) { return AttrSlotOf(row).Get(); }
  RowTarget Row(uint32_t row) { return RowTarget::Row(AttrSlotOf(row)); }
  CellTarget Cell(uint32_t row, uint16_t col) { return CellTarget::Cell(AttrSlotOf(row), col); }
  ColumnTarget Col(uint16_t col) { return ColumnTarget::Column(SlotsOf(col)); }
  // Copies the style numbers as they are now. A setter may create or free records, so a query has
  // to be built again after a change.
  CellStyleQuery Query(uint32_t row, uint16_t col, bool current = false) {
    CellStyleQuery q;
    q.col = col;
    q.rowAttr = Attr(row);
    q.current = current;
    q.columnColors = SlotsOf(col).colors.Get();
    q.columnFont = SlotsOf(col).font.Get();
    return q;
  }
  // What deleting column `col` does to the styles: its own records (DeleteColumnStyles), then
  // the column store's part (its cell styles go, later columns' move one to the left).
  void DeleteColumn(StyleStorage& s, uint16_t col) {
    DeleteColumnStyles(s, SlotsOf(col));
    RemoveColumnCellStyles(rows, col);
    ShiftCellColumns(rows.tables, col + 1u, -1);
  }

  RowStorage rows;

 private:
  std::vector<uint8_t> columns_;
};

uint32_t Live(const RecordTable& t) { return LiveRecords(t); }

class StylesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDefColors(s, kSystem); }
  // Runs even when an assertion ends a test early, so an armed allocation failure cannot reach the
  // next test.
  void TearDown() override { AllocationFailureInjector::Disarm(); }
  StyleStorage s;
  Grid g{4, 5};
  // Declared after g because it refers into it, and members are initialised in order of
  // declaration.
  RowTables& t = g.rows.tables;
};

// Cell (1,2) is covered by every layer, each with different gaps. Not selected and current, text
// stops at the current cell's red, while the background finds that slot unset and goes on to the
// cell's green. Selected, both cell layers are unset: the background stops at the row's blue and
// the text passes the row to reach the column's grey.
TEST_F(StylesTest, ColorLookupGoesCurrentCellCellRowColumnDefaultSlotBySlot) {
  // Each layer sets only some slots; unset slots are the sentinel and the lookup goes on.
  const ColorRecord cur{N, kRed, N, N};
  const ColorRecord cell{kGreen, N, N, N};
  const ColorRecord row{kBlue, kBlue, kBlue, N};
  const ColorRecord col{kGrey, kGrey, kGrey, kGrey};
  ASSERT_EQ(SetCurCellColors(s, &cur), 0);
  ASSERT_EQ(SetCellColors(s, t, g.Cell(1, 2), &cell), 0);
  ASSERT_EQ(SetRowColors(s, t, g.Row(1), &row), 0);
  ASSERT_EQ(SetColColors(s, g.Col(2), &col), 0);

  struct Case {
    uint32_t row;
    uint16_t col;
    bool current, selected;
    uint32_t text, back;
  } cases[] = {
      {1, 2, true, false, kRed, kGreen},     // current text, cell background
      {1, 2, false, false, kBlue, kGreen},   // row text, cell background
      {1, 2, false, true, kGrey, kBlue},     // selected: column text, row background
      {1, 3, false, false, kBlue, kBlue},    // other cell of the row: row
      {1, 3, true, true, kSystem.crSelText, kBlue},  // selected text: nobody sets it, column 3 has none
      {2, 2, false, true, kGrey, kGrey},     // other row: column
      {2, 3, false, false, kSystem.crText, kSystem.crBack},  // default
  };
  for (const Case& c : cases) {
    const CellStyleQuery q = g.Query(c.row, c.col, c.current);
    EXPECT_EQ(TextColorOf(s, t, q, c.selected), c.text) << c.row << "," << c.col;
    EXPECT_EQ(BackColorOf(s, t, q, c.selected), c.back) << c.row << "," << c.col;
  }
  // A row record that cannot be had: straight to the defaults.
  CellStyleQuery q = g.Query(2, 2);
  // Without the row record the column is skipped as well: column 2 has grey set, but the default
  // background is expected.
  q.rowAvailable = false;
  EXPECT_EQ(BackColorOf(s, t, q, false), kSystem.crBack);

  ASSERT_EQ(SetCurCellColors(s, nullptr), 0);
  EXPECT_EQ(TextColorOf(s, t, g.Query(1, 2, true), false), kBlue) << "current cell colours removed";
  ColorRecord out{};
  // Reading a place that has no colours succeeds and fills in sentinels; it is not an error.
  EXPECT_EQ(GetCurCellColors(s, &out), 0);
  EXPECT_EQ(out.crText, N);
}

TEST_F(StylesTest, RedBackgroundOnARowWithSentinelTextKeepsColumnText) {
  const ColorRecord row{kRed, N, N, N};
  const ColorRecord col{N, kGreen, N, N};
  // The row sets nothing but its background, so text goes on to column 1's green, and in column 0,
  // which has no colours, to the system colour.
  ASSERT_EQ(SetRowColors(s, t, g.Row(0), &row), 0);
  ASSERT_EQ(SetColColors(s, g.Col(1), &col), 0);
  EXPECT_EQ(BackColorOf(s, t, g.Query(0, 1), false), kRed);
  EXPECT_EQ(TextColorOf(s, t, g.Query(0, 1), false), kGreen);
  EXPECT_EQ(TextColorOf(s, t, g.Query(0, 0), false), kSystem.crText);
}

// Fonts are set from the outermost layer inwards, and each new one must win without the earlier
// ones being removed. The current cell's font counts only when the query says the cell is current.
TEST_F(StylesTest, FontLookupAndOwnColours) {
  const FontRecord cur = Font("Cur"), cell = Font("Cell"), row = Font("Row"), col = Font("Col");
  ASSERT_EQ(SetColFont(s, g.Col(0), &col), 0);
  EXPECT_STREQ(FontOf(s, t, g.Query(0, 0))->lfFaceName, "Col");
  ASSERT_EQ(SetRowFont(s, t, g.Row(0), &row), 0);
  EXPECT_STREQ(FontOf(s, t, g.Query(0, 0))->lfFaceName, "Row");
  ASSERT_EQ(SetCellFont(s, t, g.Cell(0, 0), &cell), 0);
  EXPECT_STREQ(FontOf(s, t, g.Query(0, 0))->lfFaceName, "Cell");
  ASSERT_EQ(SetCurCellFont(s, &cur), 0);
  EXPECT_STREQ(FontOf(s, t, g.Query(0, 0, true))->lfFaceName, "Cur");
  EXPECT_STREQ(FontOf(s, t, g.Query(0, 1))->lfFaceName, "Row");
  // With no font in any layer the answer is null, so callers need a fallback of their own.
  EXPECT_EQ(FontOf(s, t, g.Query(1, 1)), nullptr);

  EXPECT_FALSE(HasOwnColors(s, t, g.Query(0, 0))) << "fonts are not colours";
  const ColorRecord c{kRed, N, N, N};
  ASSERT_EQ(SetCellColors(s, t, g.Cell(2, 3), &c), 0);
  ASSERT_EQ(SetRowColors(s, t, g.Row(3), &c), 0);
  // Colours of the cell, the row or the column count as own colours; the defaults do not, as cell
  // (2,2) shows.
  ASSERT_EQ(SetColColors(s, g.Col(4), &c), 0);
  EXPECT_TRUE(HasOwnColors(s, t, g.Query(2, 3)));
  EXPECT_FALSE(HasOwnColors(s, t, g.Query(2, 2)));
  EXPECT_TRUE(HasOwnColors(s, t, g.Query(3, 0)));
  EXPECT_TRUE(HasOwnColors(s, t, g.Query(0, 4)));
}

TEST_F(StylesTest, ARowWhoseStylesAreAllRemovedEndsWithNoAttributeRecord) {
  const ColorRecord c{kRed, N, N, N};
  const FontRecord f = Font("F");
  // One call creates three linked records: the row's attribute record, a cell record and a colour
  // record. Removing the colours has to free all three and clear the row prefix.
  ASSERT_EQ(SetCellColors(s, t, g.Cell(0, 1), &c), 0);
  EXPECT_NE(g.Attr(0), 0u);
  ASSERT_EQ(SetCellColors(s, t, g.Cell(0, 1), nullptr), 0);
  EXPECT_EQ(g.Attr(0), 0u) << "row prefix back to 0";
  EXPECT_EQ(Live(t.attributes) + Live(t.cells) + Live(t.colors), 0u);

  // Colours removed from a row that also has a font: the record stays.
  ASSERT_EQ(SetRowColors(s, t, g.Row(1), &c), 0);
  ASSERT_EQ(SetRowFont(s, t, g.Row(1), &f), 0);
  ASSERT_EQ(SetRowColors(s, t, g.Row(1), nullptr), 0);
  EXPECT_NE(g.Attr(1), 0u);
  ASSERT_EQ(SetRowFont(s, t, g.Row(1), nullptr), 0);
  EXPECT_EQ(g.Attr(1), 0u);

  // Each scalar field of the row keeps the record alive on its own.
  ASSERT_EQ(SetRowHeight(t, g.AttrSlotOf(2), 30), 0);
  ASSERT_EQ(SetRowResize(t, g.AttrSlotOf(2), LCROWRESIZE_FIXED), 0);
  ASSERT_EQ(SetRowKey(t, g.AttrSlotOf(2), 77), 0);
  EXPECT_EQ(RowOwnHeight(t, g.Attr(2)), 30u);
  EXPECT_EQ(RowResizeOf(t, g.Attr(2)), LCROWRESIZE_FIXED);
  EXPECT_EQ(RowKeyOf(t, g.Attr(2)), 77u);
  ASSERT_EQ(SetRowHeight(t, g.AttrSlotOf(2), 0), 0);
  ASSERT_EQ(SetRowKey(t, g.AttrSlotOf(2), 0), 0);
  EXPECT_NE(g.Attr(2), 0u);
  ASSERT_EQ(SetRowResize(t, g.AttrSlotOf(2), 0), 0);
  EXPECT_EQ(g.Attr(2), 0u);

  // A cell with only flags: its colours read as sentinels; clearing the flags frees everything.
  ASSERT_EQ(SetCellFlags(g.rows, 3, 2, LCCF_NULL), 0);
  EXPECT_EQ(GetCellFlags(g.rows, 3, 2), LCCF_NULL);
  ColorRecord out{};
  ASSERT_EQ(GetCellColors(s, t, g.Cell(3, 2), &out), 0);
  EXPECT_EQ(out.crBack, N);
  ASSERT_EQ(SetCellFlags(g.rows, 3, 2, 0), 0);
  EXPECT_EQ(g.Attr(3), 0u);
  EXPECT_EQ(Live(t.attributes) + Live(t.cells) + Live(t.colors) + Live(t.fonts), 0u);
}

// New cell records go to the front of the list. Each removal has to join different neighbours: 2
// lies between 3 and 1, 3 is the start that the row refers to, and 0 is the end. Column 1 is found
// afterwards only if all the links were repaired.
TEST_F(StylesTest, CellListUnlinksFromHeadMiddleAndTail) {
  const ColorRecord c{kRed, N, N, N};
  for (uint16_t col = 0; col < 4; ++col) ASSERT_EQ(SetCellColors(s, t, g.Cell(0, col), &c), 0);
  for (uint16_t col : {2, 3, 0}) {  // list is 3,2,1,0: middle, head, tail
    ASSERT_EQ(SetCellColors(s, t, g.Cell(0, col), nullptr), 0);
    EXPECT_EQ(FindCellStyle(t, g.Attr(0), col), 0u);
  }
  EXPECT_NE(FindCellStyle(t, g.Attr(0), 1), 0u);
  EXPECT_EQ(Live(t.cells), 1u);
}

TEST_F(StylesTest, ShiftCellColumnsOnInsertAndDelete) {
  const ColorRecord c{kRed, N, N, N};
  for (uint16_t col : {1, 2, 3}) {
    // The background is the cell's original column number, so reading a colour after a shift tells
    // which record has arrived there.
    const ColorRecord own{col, N, N, N};
    ASSERT_EQ(SetCellColors(s, t, g.Cell(0, col), &own), 0);
  }
  ASSERT_EQ(SetCellColors(s, t, g.Cell(0, LC_LABELCOL), &c), 0);
  ASSERT_EQ(SetCellFlags(g.rows, 1, 2, LCCF_NULL), 0);
  ASSERT_EQ(SetCellFlags(g.rows, 1, 3, LCCF_NULL), 0);
  ASSERT_EQ(SetColColors(s, g.Col(2), &c), 0);
  // Builds a new query each time, since the shifts and deletions below change what a column's
  // cells refer to.
  auto back = [&](uint16_t col) { return BackColorOf(s, t, g.Query(0, col), false); };

  // Moves cell styles from column 2 onwards in every row: 2 and 3 become 3 and 4, and column 2 is
  // left without any. The column colours set above stay with column 2.
  ShiftCellColumns(t, 2, +1);  // a column inserted before column 2
  EXPECT_EQ(back(1), 1u);
  EXPECT_EQ(back(3), 2u);
  EXPECT_EQ(back(4), 3u);
  EXPECT_EQ(FindCellStyle(t, g.Attr(0), 2), 0u);
  EXPECT_NE(FindCellStyle(t, g.Attr(0), LC_LABELCOL), 0u) << "the label style does not move";

  // Delete the inserted column 2 (it has column colours of its own, and only column 2's record).
  g.DeleteColumn(s, 2);
  EXPECT_EQ(g.SlotsOf(2).colors.Get(), 0u);
  EXPECT_EQ(back(2), 2u);
  EXPECT_EQ(back(3), 3u);
  // Deleting column 2 of row 1 takes its NULL flag with it; column 3's flag moves to 2.
  g.DeleteColumn(s, 2);
  EXPECT_EQ(GetCellFlags(g.rows, 1, 2), LCCF_NULL);
  EXPECT_EQ(GetCellFlags(g.rows, 1, 3), 0);
  EXPECT_EQ(back(2), 3u);
  // Row 1's last flag goes with this column, which frees its attribute record. Row 0 keeps its
  // record for column 1 and the label.
  g.DeleteColumn(s, 2);
  EXPECT_EQ(g.Attr(1), 0u) << "a row left without styles loses its record";
  EXPECT_NE(FindCellStyle(t, g.Attr(0), LC_LABELCOL), 0u);
}

// Colours set for the heading row act as defaults for column headings and the corner, and colours
// of the label column do the same for row labels. Each face's own colours come first, slot by
// slot.
TEST_F(StylesTest, HeadingLabelAndCornerPlacesAndFaceLookups) {
  const ColorRecord headingRow{kGrey, kBlue, kRed, kGreen};
  const ColorRecord own{kRed, N, N, N};
  ASSERT_EQ(SetRowColors(s, t, RowTarget::Heading(), &headingRow), 0);
  ASSERT_EQ(SetCellColors(s, t, CellTarget::Heading(1, g.SlotsOf(1)), &own), 0);
  // The corner has no column record, so it gets empty slots and its record number is kept in the
  // StyleStorage.
  ASSERT_EQ(SetCellColors(s, t, CellTarget::Heading(LC_LABELCOL, {}), &own), 0);
  EXPECT_NE(s.cornerColors, 0u);
  EXPECT_NE(g.SlotsOf(1).headingColors.Get(), 0u);

  // What the number means depends on the kind of face: for a column heading it is the colour
  // record number from the column's slot, for a row label the row's attribute number.
  const uint32_t heading1 = g.SlotsOf(1).headingColors.Get();
  struct Case {
    FaceKind kind;
    uint32_t number;
    bool pressed;
    uint32_t text, back;
  } cases[] = {
      {FaceKind::kColumnHeading, heading1, false, kBlue, kRed},  // own back, heading default text
      {FaceKind::kColumnHeading, heading1, true, kGreen, kRed},  // pressed text from the default
      {FaceKind::kColumnHeading, 0, false, kBlue, kGrey},        // filler: default set only
      {FaceKind::kCorner, 0, false, kBlue, kRed},
      {FaceKind::kRowLabel, 0, false, N, N},                     // no label default set yet
  };
  for (const Case& c : cases) {
    const FaceColors f = FaceColorsOf(s, t, c.kind, c.number, c.pressed);
    EXPECT_EQ(f.text, c.text);
    EXPECT_EQ(f.back, c.back);
  }
  const ColorRecord label{kGreen, kGreen, N, N};
  ASSERT_EQ(SetColColors(s, ColumnTarget::Label(), &label), 0);
  ASSERT_EQ(SetCellColors(s, t, g.Cell(2, LC_LABELCOL), &own), 0);
  // Row 2's own label colours set only the background, so its text comes from the label default.
  // Row 1 has no attribute record and takes both from there.
  EXPECT_EQ(FaceColorsOf(s, t, FaceKind::kRowLabel, g.Attr(2), false).back, kRed);
  EXPECT_EQ(FaceColorsOf(s, t, FaceKind::kRowLabel, g.Attr(2), false).text, kGreen);
  EXPECT_EQ(FaceColorsOf(s, t, FaceKind::kRowLabel, g.Attr(1), false).back, kGreen);

  const FontRecord hf = Font("Heading"), lf = Font("Label"), cf = Font("Corner");
  ASSERT_EQ(SetRowFont(s, t, RowTarget::Heading(), &hf), 0);
  ASSERT_EQ(SetColFont(s, ColumnTarget::Label(), &lf), 0);
  EXPECT_STREQ(FaceFontOf(s, t, FaceKind::kColumnHeading, 0)->lfFaceName, "Heading");
  // The corner uses the heading font until it gets its own further down.
  EXPECT_STREQ(FaceFontOf(s, t, FaceKind::kCorner, 0)->lfFaceName, "Heading");
  EXPECT_STREQ(FaceFontOf(s, t, FaceKind::kRowLabel, 0)->lfFaceName, "Label");
  ASSERT_EQ(SetCellFont(s, t, CellTarget::Heading(LC_LABELCOL, {}), &cf), 0);
  EXPECT_STREQ(FaceFontOf(s, t, FaceKind::kCorner, 0)->lfFaceName, "Corner");

  ColorRecord out{};
  ASSERT_EQ(GetRowColors(s, t, RowTarget::Heading(), &out), 0);
  EXPECT_EQ(out.crSelText, kGreen);
  ASSERT_EQ(GetColColors(s, ColumnTarget::Label(), &out), 0);
  EXPECT_EQ(out.crBack, kGreen);
  ASSERT_EQ(GetCellColors(s, t, CellTarget::Heading(1, g.SlotsOf(1)), &out), 0);
  EXPECT_EQ(out.crBack, kRed);
}

// A sentinel given to SetDefColors is replaced by the system colour at once, so later reads return
// real colours. As long as colours are set, system changes are ignored; setting null gives them up
// and lets the next refresh through. The 1 and 2 passed to the refresh are just values that are
// easy to recognise.
TEST_F(StylesTest, DefaultColours) {
  ColorRecord out{};
  ASSERT_EQ(GetDefColors(s, &out), 0);
  EXPECT_EQ(out.crBack, N) << "not set: four sentinels";
  const ColorRecord mine{kRed, N, kGreen, N};
  ASSERT_EQ(SetDefColors(s, &mine, kSystem), 0);
  ASSERT_EQ(GetDefColors(s, &out), 0);
  EXPECT_EQ(out.crBack, kRed);
  EXPECT_EQ(out.crText, kSystem.crText) << "sentinel: the system colour";
  EXPECT_EQ(out.crSelBack, kGreen);
  RefreshSystemDefaults(s, 1, 2);
  EXPECT_EQ(s.defaults.crBack, kRed) << "set colours do not follow the system";
  ASSERT_EQ(SetDefColors(s, nullptr, kSystem), 0);
  EXPECT_EQ(s.ColorsSet, 0u);
  RefreshSystemDefaults(s, 1, 2);
  EXPECT_EQ(s.defaults.crBack, 1u);
  EXPECT_EQ(s.defaults.crText, 2u);
  EXPECT_EQ(GetDefColors(s, nullptr), LCERR_NULLPOINTER);
}

TEST_F(StylesTest, ResetAllColoursAndFontsEmptyEveryPlace) {
  const ColorRecord c{kRed, N, N, N};
  const FontRecord f = Font("F");
  ASSERT_EQ(SetDefColors(s, &c, kSystem), 0);
  ASSERT_EQ(SetCurCellColors(s, &c), 0);
  ASSERT_EQ(SetColColors(s, ColumnTarget::Label(), &c), 0);
  ASSERT_EQ(SetRowColors(s, t, RowTarget::Heading(), &c), 0);
  ASSERT_EQ(SetCellColors(s, t, CellTarget::Heading(LC_LABELCOL, {}), &c), 0);
  ASSERT_EQ(SetCellColors(s, t, CellTarget::Heading(3, g.SlotsOf(3)), &c), 0);
  ASSERT_EQ(SetColColors(s, g.Col(0), &c), 0);
  ASSERT_EQ(SetRowColors(s, t, g.Row(0), &c), 0);
  // Cell (1,1) has colours only and cell (2,1) has a font as well, so the colour reset must free
  // the first row's records and keep the second's.
  ASSERT_EQ(SetCellColors(s, t, g.Cell(1, 1), &c), 0);
  ASSERT_EQ(SetCellColors(s, t, g.Cell(2, 1), &c), 0);
  ASSERT_EQ(SetCellFont(s, t, g.Cell(2, 1), &f), 0);
  ASSERT_EQ(SetRowFont(s, t, g.Row(3), &f), 0);
  ASSERT_EQ(SetColFont(s, g.Col(4), &f), 0);
  ASSERT_EQ(SetCurCellFont(s, &f), 0);

  // The grid is passed twice because it plays two parts: the source of column slots and the source
  // of row prefixes. Both are needed, since a reset must clear the numbers stored there along with
  // the records.
  ASSERT_EQ(ResetAllColors(s, t, kSystem, g, g), 0);
  EXPECT_EQ(s.ColorsSet, 0u);
  EXPECT_EQ(Live(s.colColors), 0u);
  EXPECT_EQ(Live(t.colors), 0u);
  EXPECT_EQ(g.Attr(0), 0u);
  EXPECT_EQ(g.Attr(1), 0u);
  EXPECT_NE(g.Attr(2), 0u) << "the cell keeps its font";
  EXPECT_STREQ(FontOf(s, t, g.Query(2, 1))->lfFaceName, "F");
  EXPECT_FALSE(AnyColorTables(s, t));

  ASSERT_EQ(ResetAllFonts(s, t, g, g), 0);
  EXPECT_EQ(Live(s.colFonts) + Live(t.fonts) + Live(t.attributes) + Live(t.cells), 0u);
  for (uint32_t r = 0; r < 4; ++r) EXPECT_EQ(g.Attr(r), 0u);
}

// Uses a real column array of two 60-byte records in place of the grid. Column 1's record starts
// at byte 60; its colour number is at offset 44 and its heading font number at 56.
TEST_F(StylesTest, ColumnArrayStylesReachTheStyleFieldsOfColumnRecords) {
  ColumnStorage columns;
  columns.count = 2;
  ASSERT_TRUE(columns.array.Allocate(120));
  ColumnArrayStyles source(columns);
  const ColorRecord c{kRed, N, N, N};
  const FontRecord f = Font("F");
  ASSERT_EQ(SetColColors(s, ColumnTarget::Column(source.SlotsOf(1)), &c), 0);
  ASSERT_EQ(SetCellFont(s, t, CellTarget::Heading(1, source.SlotsOf(1)), &f), 0);
  uint32_t colors = 0, headingFont = 0;
  std::memcpy(&colors, columns.array.data() + 60 + 44, 4);
  std::memcpy(&headingFont, columns.array.data() + 60 + 56, 4);
  // 1 is the first record number handed out in each table, as 0 is kept for no record.
  EXPECT_EQ(colors, 1u);
  EXPECT_EQ(headingFont, 1u);
  // A slot past the column count is empty, and a setter given one must refuse it instead of
  // writing behind the array.
  EXPECT_FALSE(source.SlotsOf(2).colors) << "past the last column";
  EXPECT_EQ(SetColColors(s, ColumnTarget::Column(source.SlotsOf(2)), &c), LCERR_LOCKFAILED);
  ASSERT_EQ(ResetAllColors(s, t, kSystem, source, g), 0);
  std::memcpy(&colors, columns.array.data() + 60 + 44, 4);
  EXPECT_EQ(colors, 0u);
}

TEST_F(StylesTest, RowLabelsAppendToThePool) {
  ASSERT_EQ(SetRowLabel(t, g.AttrSlotOf(0), "first"), 0);
  ASSERT_EQ(SetRowLabel(t, g.AttrSlotOf(0), "second"), 0);
  // Texts are stored with their closing zero: 6 bytes for the first and 7 for the second.
  // Replacing a label adds text and does not reuse the old space.
  EXPECT_EQ(t.labelPoolUsed, 13u) << "both texts stay in the pool";
  // Filled beforehand, so the later check on a row without a label shows that the call really
  // writes an empty string.
  char buf[32] = "junk";
  ASSERT_EQ(GetRowLabel(t, g.AttrSlotOf(0), buf), 0);
  EXPECT_STREQ(buf, "second");
  ASSERT_EQ(GetRowLabel(t, g.AttrSlotOf(1), buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(RowLabelOf(t, g.Attr(1)), nullptr);
  EXPECT_EQ(GetRowLabel(t, g.AttrSlotOf(1), nullptr), LCERR_NULLPOINTER);
  ASSERT_EQ(SetRowLabel(t, g.AttrSlotOf(0), nullptr), 0);
  EXPECT_EQ(g.Attr(0), 0u);
}

TEST_F(StylesTest, ARowRecordThatCannotBeHadAnswersLockFailed) {
  const ColorRecord c{kRed, N, N, N};
  // A default slot points to no record. Setters and getters alike must notice this before touching
  // any table, even when the call would only remove a style.
  const RecordSlot none;
  ColorRecord out{};
  EXPECT_EQ(SetRowColors(s, t, RowTarget::Row(none), &c), LCERR_LOCKFAILED);
  EXPECT_EQ(GetRowColors(s, t, RowTarget::Row(none), &out), LCERR_LOCKFAILED);
  EXPECT_EQ(SetCellFont(s, t, CellTarget::Cell(none, 1), nullptr), LCERR_LOCKFAILED);
  EXPECT_EQ(GetCellColors(s, t, CellTarget::Cell(none, 1), &out), LCERR_LOCKFAILED);
  EXPECT_EQ(SetRowLabel(t, none, "x"), LCERR_LOCKFAILED);
  EXPECT_EQ(SetRowHeight(t, none, 3), LCERR_LOCKFAILED);
  EXPECT_EQ(GetCellColors(s, t, g.Cell(0, 0), nullptr), LCERR_NULLPOINTER);
  EXPECT_EQ(GetCurCellColors(s, nullptr), LCERR_NULLPOINTER);
}

// A setter that makes three allocations fails for k = 1, 2 and 3 and succeeds at k = 4. Each
// failed run has to leave the row prefix, the column slot and all record counts at 0, including
// records made before the failing step.
TEST_F(StylesTest, EveryAllocationFailureAnswersNoMemoryWithNothingChanged) {
  // Each setter, run with its k-th allocation failing for k = 1, 2, ... until it succeeds.
  const ColorRecord c{kRed, N, N, N};
  const FontRecord f = Font("F");
  using Op = int32_t (*)(StyleStorage&, Grid&, const ColorRecord&, const FontRecord&);
  // The lambdas capture nothing, so they convert to plain function pointers, and they take the
  // storage as arguments because each run uses a new one.
  const Op ops[] = {
      [](StyleStorage& st, Grid& gr, const ColorRecord& col, const FontRecord&) {
        return SetCellColors(st, gr.rows.tables, gr.Cell(0, 1), &col);
      },
      [](StyleStorage& st, Grid& gr, const ColorRecord&, const FontRecord& font) {
        return SetCellFont(st, gr.rows.tables, gr.Cell(0, 1), &font);
      },
      [](StyleStorage& st, Grid& gr, const ColorRecord& col, const FontRecord&) {
        return SetRowColors(st, gr.rows.tables, gr.Row(0), &col);
      },
      [](StyleStorage&, Grid& gr, const ColorRecord&, const FontRecord&) {
        return SetCellFlags(gr.rows, 0, 1, LCCF_NULL);
      },
      [](StyleStorage&, Grid& gr, const ColorRecord&, const FontRecord&) {
        return SetRowLabel(gr.rows.tables, gr.AttrSlotOf(0), "label");
      },
      [](StyleStorage&, Grid& gr, const ColorRecord&, const FontRecord&) {
        return SetRowHeight(gr.rows.tables, gr.AttrSlotOf(0), 20);
      },
      [](StyleStorage& st, Grid& gr, const ColorRecord& col, const FontRecord&) {
        return SetColColors(st, gr.Col(1), &col);
      },
      [](StyleStorage& st, Grid&, const ColorRecord&, const FontRecord& font) {
        return SetCurCellFont(st, &font);
      },
  };
  for (size_t i = 0; i < sizeof ops / sizeof ops[0]; ++i) {
    for (long k = 1;; ++k) {
      StyleStorage st;
      Grid gr(2, 2);
      // Armed only after the grid is built, because filling the grid allocates too and would use
      // up the count.
      AllocationFailureInjector::FailAt(k);
      const int32_t result = ops[i](st, gr, c, f);
      const bool failed = result == LCERR_NOMEMORY;
      // Disarmed before the checks and before the next round builds its grid.
      AllocationFailureInjector::Disarm();
      // Any answer other than LCERR_NOMEMORY ends the loop, so an unexpected error is reported by
      // the check for 0 and does not loop forever.
      if (!failed) {
        EXPECT_EQ(result, 0) << "op " << i;
        EXPECT_GT(k, 1) << "op " << i << " allocates, so its first allocation failing must show";
        break;
      }
      EXPECT_EQ(gr.Attr(0), 0u) << "op " << i << " k " << k;
      EXPECT_EQ(gr.SlotsOf(1).colors.Get(), 0u);
      const RowTables& rt = gr.rows.tables;
      // All of these are unsigned counts or numbers, so the sum is 0 only if each one is.
      EXPECT_EQ(rt.attributes.count + rt.cells.count + rt.colors.count + rt.fonts.count + st.colColors.count +
                    st.colFonts.count + rt.labelPoolUsed + st.curCellFont,
                0u)
          << "op " << i << " k " << k;
    }
  }
}

TEST_F(StylesTest, FreeingRowStylesKeepsColumnStylesAndReleasingARowFreesItsRecords) {
  const ColorRecord c{kRed, N, N, N};
  const FontRecord f = Font("F");
  ASSERT_EQ(SetColColors(s, g.Col(0), &c), 0);
  ASSERT_EQ(SetRowColors(s, t, g.Row(0), &c), 0);
  ASSERT_EQ(SetCellColors(s, t, g.Cell(0, 1), &c), 0);
  ASSERT_EQ(SetCellFont(s, t, g.Cell(0, 2), &f), 0);
  // Row 0 has row colours, a coloured cell and a cell font, so deleting it must free records in
  // all four row tables. The column colours are not in this sum, since they are kept in the
  // StyleStorage.
  ASSERT_EQ(DeleteRow(g.rows, 0), 0);  // the row store releases the row's records
  EXPECT_EQ(Live(t.attributes) + Live(t.cells) + Live(t.colors) + Live(t.fonts), 0u);
  EXPECT_EQ(g.Attr(0), 0u) << "the row that moved up had no styles";

  ASSERT_EQ(SetRowLabel(t, g.AttrSlotOf(1), "x"), 0);
  FreeRowTables(t);
  EXPECT_EQ(t.attributes.count + t.cells.count + t.labelPoolUsed, 0u);
  // Row 2 has attribute number 0, so the lookup passes over the emptied row tables and finds
  // column 0's colours.
  EXPECT_EQ(BackColorOf(s, t, g.Query(2, 0), false), kRed) << "column styles stay";
  FreeColumnStyles(s);
  EXPECT_EQ(s.colColors.count, 0u);
}

}  // namespace
}  // namespace lattice
