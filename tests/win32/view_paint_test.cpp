// Painting, checked on pixels: the control renders through WM_PRINTCLIENT into a 32-bit DIB
// section, and a visible window is read back after a real WM_PAINT. Each test looks at the few
// pixels that show one rule.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/sample_grid.h"
#include "host/test_host.h"
#include "lattice.h"
#include "virtual_parent.h"

namespace {

using lattice_test::Diagnostics;
using lattice_test::TestHost;

// GetSysColor is masked to 24 bits so it compares equal to what Image::At returns, whose top byte
// is zero.
COLORREF Sys(int index) { return GetSysColor(index) & 0xFFFFFF; }
const COLORREF kBlack = RGB(0, 0, 0);

// A top-down 32-bit image of the control's client area, drawn by WM_PRINTCLIENT.
class Image {
 public:
  // Takes one snapshot: whatever the control changes later shows up only in a new Image. The
  // bitmap is first filled with magenta, so a pixel the control leaves unpainted stands out
  // instead of passing for black or background.
  Image(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width_;
    // A negative height makes the DIB top-down, so row y starts at y * width_ and image
    // coordinates match client coordinates.
    bi.bmiHeader.biHeight = -height_;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The bitmap that came with the DC is kept, because the destructor has to select it back
    // before it can delete ours.
    old_ = SelectObject(dc_, bitmap_);
    pixels_ = static_cast<uint32_t*>(bits);
    RECT all{0, 0, width_, height_};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc_, &all, magenta);
    DeleteObject(magenta);
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    // GDI may batch drawing calls. At reads the bitmap memory directly, so the batch must be
    // flushed before the first read.
    GdiFlush();
  }
  // The order matters: a bitmap that is still selected into a DC cannot be deleted, so the old one
  // goes back in first and the DC goes last.
  ~Image() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // Converts a DIB pixel, stored as 0x00RRGGBB, to a COLORREF, which is 0x00BBGGRR. For example
  // 0x00FF8000 gives RGB(255, 128, 0), which is 0x000080FF.
  COLORREF At(int x, int y) const {
    // CLR_INVALID has its top byte set, so a probe outside the image equals no 24-bit colour and
    // fails the comparison instead of reading stray memory.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    // Rows of 32-bit pixels need no padding, so the stride is exactly width_ pixels.
    const uint32_t p = pixels_[y * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // The bitmap stays selected in this DC, so tests can draw over the snapshot through it. They
  // must call GdiFlush before they read the result with At.
  HDC dc() const { return dc_; }
  const uint32_t* pixels() const { return pixels_; }

 private:
  int width_ = 0, height_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* pixels_ = nullptr;
};

struct Metrics {
  int rowHeight, headingHeight, labelWidth;
};
// The braces fill Metrics by position: metric 1 goes to rowHeight, 3 to headingHeight and 4 to
// labelWidth. Reordering the fields would silently swap the values.
Metrics MetricsOf(HWND grid) {
  return {static_cast<int>(SendMessageA(grid, LCM_GETMETRIC, 1, 0)),
          static_cast<int>(SendMessageA(grid, LCM_GETMETRIC, 3, 0)),
          static_cast<int>(SendMessageA(grid, LCM_GETMETRIC, 4, 0))};
}

// The glyph table: 'X' glyph pixel (bit 0), '.' background (bit 1).
struct GlyphCase {
  // The resource name that is passed to LoadBitmapA.
  const char* name;
  // Eleven strings of eleven characters, indexed as rows[y][x] from the top left.
  const char* rows[11];
};
const GlyphCase kGlyphs[] = {
    {"ArrowButton", {"...........", ".....X.....", ".....XX....", ".....XXX...", ".XXXXXXXX..", ".XXXXXXXXX.",
                     ".XXXXXXXX..", ".....XXX...", ".....XX....", ".....X.....", "..........."}},
    {"ComboBoxButton", {"...........", "....XXX....", "....XXX....", "....XXX....", "..XXXXXXX..", "...XXXXX...",
                        "....XXX....", ".....X.....", "...........", "..XXXXXXX..", "..........."}},
    {"EqualButton", {"...........", "...........", "...........", "...........", "...XXXXX...", "...........",
                     "...XXXXX...", "...........", "...........", "...........", "..........."}},
    {"DialogButton", {"...........", "...........", "...........", "...........", "...........", "..X..X..X..",
                      "...........", "...........", "...........", "...........", "..........."}},
    {"CheckButton", {"...........", "...........", "..XX...XX..", "..XXX.XXX..", "...XXXXX...", "....XXX....",
                     "...XXXXX...", "..XXX.XXX..", "..XX...XX..", "...........", "..........."}},
    {"Check0Button", {"...........", "...........", "..XX...XX..", "..XXX.XXXX.", "...XXXXXXX.", "....XXXXX..",
                      "...XXXXX...", "..XXXXXXX..", "..XXXX.XXX.", "...XX...XX.", "..........."}},
    {"Check1Button", {"...........", "...........", "...........", ".........X.", "........XX.", ".......XX..",
                      "...........", ".....X.....", "....XX...X.", "...XX...XX.", "..........."}},
};

// Reads each bitmap back as 1-bit rows, turns them into strings of 'X' and '.', and compares them
// line by line with kGlyphs, so a failure prints the wrong row as a picture.
TEST(GlyphBitmaps, AreMonochromeElevenByElevenAndMatchTheTable) {
  HMODULE dll = LoadLibraryA("lattice.dll");
  ASSERT_NE(dll, nullptr);
  for (const GlyphCase& g : kGlyphs) {
    SCOPED_TRACE(g.name);
    HBITMAP bmp = LoadBitmapA(dll, g.name);
    ASSERT_NE(bmp, nullptr);
    BITMAP info = {};
    GetObjectA(bmp, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 11);
    EXPECT_EQ(info.bmHeight, 11);
    EXPECT_EQ(info.bmBitsPixel * info.bmPlanes, 1);
    // For a 1-bit format GetDIBits also writes a two-entry colour table behind the header, so the
    // buffer needs room for both.
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[2];
    } bi = {};
    bi.h.biSize = sizeof bi.h;
    bi.h.biWidth = 11;
    bi.h.biHeight = -11;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = 1;
    // Eleven 1-bit pixels take two bytes, and DIB rows are padded to a multiple of four, hence 4
    // bytes a row.
    uint8_t bits[11 * 4] = {};
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDIBits(screen, bmp, 0, 11, bits, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS), 11);
    ReleaseDC(nullptr, screen);
    DeleteObject(bmp);
    // The returned colour table decides which bit value is black, so the comparison goes by colour
    // and not by raw bit.
    const bool zeroIsBlack = bi.colors[0].rgbRed == 0;
    for (int y = 0; y < 11; ++y) {
      std::string row;
      for (int x = 0; x < 11; ++x) {
        // The leftmost pixel is the highest bit. For x = 9 this reads the row's second byte (9 / 8
        // = 1) and shifts it by 7 - 1 = 6.
        const bool one = (bits[y * 4 + x / 8] >> (7 - x % 8)) & 1;
        // With colour 0 black, a 0 bit gives 'X' and a 1 bit gives '.'; with the table reversed
        // the bits swap as well, so 'X' is the dark pixel in both cases.
        row += (one == zeroIsBlack) ? '.' : 'X';
      }
      EXPECT_EQ(row, g.rows[y]) << "row " << y;
    }
  }
}

class PaintTest : public ::testing::Test {
 protected:
  // Creates the visible child grid and pumps the queue once, so messages posted during creation
  // are handled before the test measures or paints.
  HWND Grid(DWORD style, int w = 400, int h = 300) {
    grid_ = host_.CreateGrid(WS_CHILD | WS_VISIBLE | style, 100, 0, 0, w, h);
    TestHost::Pump();
    return grid_;
  }
  TestHost host_;
  // Set when CreateGrid has returned; the virtual-row test's message handler reads it to reach the
  // control.
  HWND grid_ = nullptr;
};

// The raised edge of a face whose last pixel column is `right` and last pixel row `bottom`.
void ExpectFace(const Image& img, int left, int top, int right, int bottom) {
  // The edges are probed at their midpoints, away from the corners where highlight, shadow and
  // black meet. The face must be more than 3 pixels wide and high, or the inner probe at left + 1,
  // top + 1 would land on the shadow.
  const int midY = (top + bottom) / 2, midX = (left + right) / 2;
  EXPECT_EQ(img.At(right, midY), kBlack) << "black right edge";
  EXPECT_EQ(img.At(midX, bottom), kBlack) << "black bottom edge";
  EXPECT_EQ(img.At(left, midY), Sys(COLOR_BTNHIGHLIGHT)) << "highlight left";
  EXPECT_EQ(img.At(midX, top), Sys(COLOR_BTNHIGHLIGHT)) << "highlight top";
  EXPECT_EQ(img.At(right - 1, midY), Sys(COLOR_BTNSHADOW)) << "shadow right";
  EXPECT_EQ(img.At(midX, bottom - 1), Sys(COLOR_BTNSHADOW)) << "shadow bottom";
  EXPECT_EQ(img.At(left + 1, top + 1), Sys(COLOR_BTNFACE)) << "face";
}

// Walks the regions of a grid that has no columns or rows: corner, heading filler, label buttons
// and the empty data area.
TEST_F(PaintTest, EmptyGridShowsCornerHeadingFillerBlankLabelsAndFillerLines) {
  HWND grid = Grid(LCS_NUMBERS | LCS_ROWBUTTONS | LCS_HGRID);
  const Metrics m = MetricsOf(grid);
  // Keeps the probes of ExpectFace on separate pixels: with a width of 5 they fall on columns 0,
  // 1, 2, 3 and 4.
  ASSERT_GT(m.labelWidth, 4);
  ASSERT_GT(m.headingHeight, 4);
  Image img(grid);
  // Corner: the label column's heading rectangle.
  ExpectFace(img, 0, 0, m.labelWidth - 1, m.headingHeight - 1);
  // Heading filler from the label column to 4 pixels past the right edge: its right edges are
  // outside the window.
  const int mid = m.headingHeight / 2;
  // The filler has a highlight edge of its own on the left, starting right where the corner's
  // black edge ends.
  EXPECT_EQ(img.At(m.labelWidth, mid), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(img.At(img.width() - 1, 0), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(img.At(img.width() - 1, m.headingHeight - 1), kBlack);
  EXPECT_EQ(img.At(img.width() - 1, m.headingHeight - 2), Sys(COLOR_BTNSHADOW));
  // Button face at the last visible column, where a face that ended inside the window would show
  // its black right edge.
  EXPECT_EQ(img.At(img.width() - 1, mid), Sys(COLOR_BTNFACE));
  // Blank label buttons down to the bottom, one per default row height.
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    // With a heading of 20 and rows of 18, the button for r = 1 covers pixel rows 38 to 55.
    const int top = m.headingHeight + r * m.rowHeight;
    ExpectFace(img, 0, top, m.labelWidth - 1, top + m.rowHeight - 1);
  }
  // Filler lines in the button-face colour (grid colour 0) at each row's last pixel row.
  const int x = m.labelWidth + 20;
  // Lines sit on the last pixel row of each row: heading 20 and row height 18 put the first at 37.
  // The probes one pixel above and below show that the line is a single pixel thick.
  EXPECT_EQ(img.At(x, m.headingHeight + m.rowHeight - 1), Sys(COLOR_BTNFACE));
  EXPECT_EQ(img.At(x, m.headingHeight + 2 * m.rowHeight - 1), Sys(COLOR_BTNFACE));
  EXPECT_EQ(img.At(x, m.headingHeight + m.rowHeight - 2), Sys(COLOR_WINDOW));
  EXPECT_EQ(img.At(x, m.headingHeight + m.rowHeight), Sys(COLOR_WINDOW));
}

// The same pixel that carries the first filler line under LCS_HGRID must show the window colour
// when that style is absent.
TEST_F(PaintTest, WithoutGridLinesTheFillerIsBackgroundOnly) {
  HWND grid = Grid(LCS_NUMBERS | LCS_ROWBUTTONS);
  const Metrics m = MetricsOf(grid);
  Image img(grid);
  EXPECT_EQ(img.At(m.labelWidth + 20, m.headingHeight + m.rowHeight - 1), Sys(COLOR_WINDOW));
}

TEST_F(PaintTest, GridColourRule) {
  HWND grid = Grid(LCS_NUMBERS | LCS_ROWBUTTONS | LCS_HGRID);
  const Metrics m = MetricsOf(grid);
  const int x = m.labelWidth + 20, y = m.headingHeight + m.rowHeight - 1;
  // Pairs the colour set with the colour drawn. An ordinary colour is drawn as given, one equal to
  // the window background is drawn black so the lines stay visible, and 0 is drawn in the
  // button-face colour.
  struct Case {
    COLORREF set;
    COLORREF drawn;
  } cases[] = {{RGB(255, 0, 0), RGB(255, 0, 0)}, {Sys(COLOR_WINDOW), kBlack}, {0, Sys(COLOR_BTNFACE)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(SendMessageA(grid, LCM_SETGRIDCOLOR, 0, c.set), 0);
    // The getter returns the value that was set, not the substitute used for drawing.
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(grid, LCM_GETGRIDCOLOR, 0, 0)), c.set);
    Image img(grid);
    EXPECT_EQ(img.At(x, y), c.drawn);
  }
}

TEST_F(PaintTest, VerticalAlignmentIsStoredMaskedWithTwelve) {
  HWND grid = Grid(LCS_NUMBERS);
  struct {
    WPARAM set;
    LRESULT stored;
  } cases[] = {{4, 4}, {8, 8}, {5, 4}, {0xFF, 12}, {0, 0}};
  for (auto c : cases) {
    EXPECT_EQ(SendMessageA(grid, LCM_SETCELLVALIGN, c.set, 0), 0);
    EXPECT_EQ(SendMessageA(grid, LCM_GETCELLVALIGN, 0, 0), c.stored);
  }
}

TEST_F(PaintTest, EraseBackgroundFillsWithTheBackgroundUnlessRedrawIsOff) {
  HWND grid = Grid(LCS_NUMBERS);
  { Image first(grid); }  // a paint takes the system colours
  Image img(grid);
  RECT all{0, 0, img.width(), img.height()};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  // Magenta covers what the first print drew, so a window-coloured pixel afterwards can come only
  // from the erase.
  FillRect(img.dc(), &all, magenta);
  EXPECT_EQ(SendMessageA(grid, WM_ERASEBKGND, reinterpret_cast<WPARAM>(img.dc()), 0), 1);
  GdiFlush();
  EXPECT_EQ(img.At(50, 50), Sys(COLOR_WINDOW));
  // With redraw off the message must return 0 and leave the magenta in place.
  SendMessageA(grid, WM_SETREDRAW, FALSE, 0);
  FillRect(img.dc(), &all, magenta);
  EXPECT_EQ(SendMessageA(grid, WM_ERASEBKGND, reinterpret_cast<WPARAM>(img.dc()), 0), 0);
  GdiFlush();
  EXPECT_EQ(img.At(50, 50), RGB(255, 0, 255));
  SendMessageA(grid, WM_SETREDRAW, TRUE, 0);
  DeleteObject(magenta);
}

TEST_F(PaintTest, SystemColourAndSettingChangesRepaintEverything) {
  HWND grid = Grid(LCS_NUMBERS);
  for (UINT msg : {WM_SYSCOLORCHANGE, WM_SETTINGCHANGE}) {
    // Empties the update region first, so the one found after the message must come from that
    // message.
    ValidateRect(grid, nullptr);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(grid, &update, FALSE));
    // Sent, not posted, so the handler has run by the time the update region is read.
    SendMessageA(grid, msg, 0, 0);
    ASSERT_TRUE(GetUpdateRect(grid, &update, FALSE)) << msg;
    RECT client;
    GetClientRect(grid, &client);
    EXPECT_TRUE(EqualRect(&update, &client)) << msg;
  }
}

TEST_F(PaintTest, RealPaintOfAVisibleWindowMatchesThePrintedImage) {
  HWND grid = Grid(LCS_NUMBERS | LCS_ROWBUTTONS | LCS_HGRID);
  // Brings the host above other windows, since pixels are read back from the screen and a covering
  // window would be read instead. Position and size stay as they were.
  SetWindowPos(host_.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  InvalidateRect(grid, nullptr, TRUE);
  UpdateWindow(grid);
  TestHost::Pump();
  GdiFlush();
  // Printed after the real paint, so both show the control in the same state.
  Image printed(grid);
  const Metrics m = MetricsOf(grid);
  HDC screen = GetDC(grid);
  // One probe for each region: the corner's right edge, a label button, a filler line, plain
  // background and the heading filler.
  const POINT probes[] = {{m.labelWidth - 1, 3},
                          {1, m.headingHeight + 3},
                          {m.labelWidth + 20, m.headingHeight + m.rowHeight - 1},
                          {m.labelWidth + 20, m.headingHeight + m.rowHeight + 2},
                          {m.labelWidth + 5, m.headingHeight / 2}};
  for (const POINT& p : probes) {
    EXPECT_EQ(GetPixel(screen, p.x, p.y) & 0xFFFFFF, printed.At(p.x, p.y)) << p.x << "," << p.y;
  }
  ReleaseDC(grid, screen);
}

// Each of the 5000 rounds paints twice, once through WM_PRINTCLIENT and once through a real
// WM_PAINT, which makes the ten thousand. A single object kept per paint would show as a
// difference in the end.
TEST_F(PaintTest, TenThousandPaintsKeepNoGdiObjects) {
  HWND grid = Grid(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  SendMessageA(grid, LCM_SETGRIDCOLOR, 0, RGB(10, 20, 30));
  Image img(grid);
  // Taken after the first Image exists, so its own DC and bitmap, and anything the control creates
  // once on its first paint, are already part of the baseline.
  const auto before = Diagnostics();
  for (int i = 0; i < 5000; ++i) {
    SendMessageA(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(img.dc()), PRF_CLIENT);
    InvalidateRect(grid, nullptr, TRUE);
    UpdateWindow(grid);
  }
  EXPECT_EQ(Diagnostics(), before);
}

// ---- Grids with data

RECT CellRectOf(HWND grid, int row, int col) {
  // Moves the control's cursor to the cell, because LCSEL_CURSOR makes the next message act on it.
  // The cursor stays there, so later LCSEL_CURSOR messages in a test must set it again if they
  // mean another cell.
  SendMessageA(grid, LCM_SETCURSOR, col, row);
  RECT r{};
  EXPECT_EQ(SendMessageA(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&r)), 0);
  return r;
}

class DataPaintTest : public PaintTest {
 protected:
  HWND DataGrid(DWORD style) {
    HWND grid = Grid(style, 900, 300);
    // EXPECT and not ASSERT, because gtest's fatal assertions can be used only in functions that
    // return void.
    EXPECT_TRUE(lattice_test::FillSampleGrid(grid, 20, 40));
    return grid;
  }
};

// Compares the label of row 0, the current row after filling, pixel by pixel with the arrow in
// kGlyphs.
TEST_F(DataPaintTest, CurrentRowLabelShowsTheArrowGlyph) {
  HWND grid = DataGrid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  const Metrics m = MetricsOf(grid);
  Image img(grid);
  // Face {0, top, LabelWidth - 1, bottom}, shrunk by 1: w = LabelWidth - 3, h = RowHeight - 3.
  const int w = m.labelWidth - 3, h = m.rowHeight - 3;
  // The 9-pixel glyph must fit, or the centring below would not describe where it lands.
  ASSERT_GT(w, 9);
  ASSERT_GT(h, 8);
  // With a label width of 40, w is 37 and the side margin (37 - 9) / 2 = 14. Glyph column 1 then
  // lies at 1 + 14 = 15, so x0 is 14.
  const int x0 = 1 + (w - 9) / 2 - 1;  // glyph column c at x0 + c (source x 1)
  // With a row height of 18, h is 15 and the offset 3, so glyph row 1 lies 4 pixels below the
  // heading. At a height of 9 or less the glyph starts at the top of the face.
  const int y0 = m.headingHeight + 1 + (h > 9 ? (h - 9) / 2 : 0) - 1;
  // The outer ring of the table is background and is left out, so the loop covers the inner 9 by 9
  // pixels.
  for (int g = 1; g <= 9; ++g) {
    for (int c = 1; c <= 9; ++c) {
      const bool ink = kGlyphs[0].rows[g][c] == 'X';
      EXPECT_EQ(img.At(x0 + c, y0 + g), ink ? Sys(COLOR_BTNTEXT) : Sys(COLOR_BTNFACE)) << c << "," << g;
    }
  }
}

// The colours of the style tables on screen: current cell, cell, row, column, default for data
// cells, slot by slot and with the selected pair on a selected row; the heading, corner and label
// faces from their own set, then the heading row's or label column's.
TEST_F(PaintTest, StyleColoursPaintInTheirOrderOfPrecedence) {
  HWND grid = Grid(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_MULTIROW, 500, 300);
  ASSERT_EQ(SendMessageA(grid, LCM_SETCOLCOUNT, 4, 0), 0);
  for (int c = 0; c < 4; ++c) SendMessageA(grid, LCM_SETCOLTYPE, c, LCT_INT4);
  for (int r = 0; r < 5; ++r) {
    SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    // Each insert at LC_APPENDROW returns the index of the new row, 0 to 4 in turn.
    ASSERT_EQ(SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, 0), r);
  }
  // Each source has a colour of its own, so a wrong pixel tells which table it came from.
  const COLORREF kCol = RGB(0, 160, 0), kRow = RGB(200, 0, 0), kCell = RGB(0, 0, 200), kCur = RGB(220, 220, 0),
                 kSel = RGB(90, 0, 90), kHead = RGB(0, 120, 120), kHeadRow = RGB(120, 120, 0),
                 kCorner = RGB(40, 40, 40), kLabel = RGB(250, 128, 0), kLabelCol = RGB(128, 0, 250);
  const COLORREF N = LCCOLOR_NOTSET;
  // Puts the cursor on the target and sends the message for it, filling only the background slot
  // and, if given, the selected background. The other slots stay unset and fall through to the
  // next source.
  auto set = [&](UINT msg, int col, int row, COLORREF back, COLORREF selBack = LCCOLOR_NOTSET) {
    const LATTICECOLORS c{back, N, selBack, N};
    SendMessageA(grid, LCM_SETCURSOR, col, row);
    ASSERT_EQ(SendMessageA(grid, msg, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&c)), 0);
  };
  set(LCM_SETCOLCOLORS, 1, 0, kCol);
  set(LCM_SETROWCOLORS, 0, 2, kRow);
  set(LCM_SETROWCOLORS, 0, 3, kRow, kSel);
  set(LCM_SETCELLCOLORS, 1, 2, kCell);
  set(LCM_SETCELLCOLORS, 3, 2, N);  // a record whose every slot is unset
  set(LCM_SETCELLCOLORS, 0, LC_HEADINGROW, kHead);
  set(LCM_SETROWCOLORS, 0, LC_HEADINGROW, kHeadRow);
  set(LCM_SETCELLCOLORS, LC_LABELCOL, LC_HEADINGROW, kCorner);
  set(LCM_SETCELLCOLORS, LC_LABELCOL, 1, kLabel);
  set(LCM_SETCOLCOLORS, LC_LABELCOL, 0, kLabelCol);
  const LATTICECOLORS cur{kCur, N, N, N};
  ASSERT_EQ(SendMessageA(grid, LCM_SETCURCELLCOLORS, 0, reinterpret_cast<LPARAM>(&cur)), 0);
  // Makes column 1 of row 2 current, the one cell that also has cell, row and column colours.
  ASSERT_EQ(SendMessageA(grid, LCM_SETCURCELL, 1, 2), 0);
  ASSERT_EQ(SendMessageA(grid, LCM_SELECTROW, 1, 3), 0);
  const COLORREF window = Sys(COLOR_WINDOW), highlight = Sys(COLOR_HIGHLIGHT);
  // Cell (2, 1) has four sources and shows the current-cell colour. Cell (2, 3) has a record with
  // nothing set, so the row's colour shows through. Cell (3, 1) lies in a selected row, so that
  // row's selected colour beats both its normal one and the column's. Heading column 1 takes the
  // heading row's colour, not column 1's.
  struct Case {
    int row, col;
    COLORREF back;
  } cases[] = {
      {0, 0, window},      {0, 1, kCol},      {2, 0, kRow},     {2, 1, kCur},
      {2, 2, kRow},        {2, 3, kRow},      {1, 1, kCol},     {3, 0, kSel},
      {3, 1, kSel},        {4, 1, kCol},      {LC_HEADINGROW, 0, kHead},
      {LC_HEADINGROW, 1, kHeadRow},           {LC_HEADINGROW, LC_LABELCOL, kCorner},
      {1, LC_LABELCOL, kLabel},               {0, LC_LABELCOL, kLabelCol},
  };
  // Prints a fresh image for each case. Faces are probed one pixel inside their top left corner,
  // past the highlight edge; data cells near their bottom left corner, one pixel above the last
  // row.
  auto check = [&](const Case& k) {
    Image img(grid);
    const RECT r = CellRectOf(grid, k.row, k.col);
    const bool face = k.row == LC_HEADINGROW || k.col == LC_LABELCOL;
    const int x = r.left + 1, y = face ? r.top + 1 : r.bottom - 2;
    EXPECT_EQ(img.At(x, y), k.back) << "row " << k.row << " col " << k.col;
  };
  for (const Case& k : cases) check(k);
  // The current cell's own colours removed: the cell's own show again; the row's without them.
  ASSERT_EQ(SendMessageA(grid, LCM_SETCURCELLCOLORS, 0, 0), 0);
  check({2, 1, kCell});
  // The reset works on the cursor's cell, so the target is set here and not left to what check
  // happened to leave behind.
  SendMessageA(grid, LCM_SETCURSOR, 1, 2);
  ASSERT_EQ(SendMessageA(grid, LCM_RESETCELLCOLORS, LCSEL_CURSOR, 0), 0);
  check({2, 1, kRow});
  // A selected row without a selected pair of its own takes the default selected colours.
  ASSERT_EQ(SendMessageA(grid, LCM_SELECTROW, 1, 0), 0);
  check({0, 0, highlight});
}

// Finds the 13 by 13 box centred in the cell, then checks its two edges and a few glyph pixels.
TEST_F(DataPaintTest, DisabledCheckBoxesAreEmbossedOrPlainButtonFaceSquares) {
  HWND grid = DataGrid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  Image img(grid);
  for (int row : {0, 1}) {  // row 0 checked, row 1 not (every third row is checked)
    SCOPED_TRACE(row);
    const RECT cell = CellRectOf(grid, row, 4);
    // In a cell 60 wide the box starts (60 - 13) / 2 = 23 pixels from the left; integer division
    // leaves the odd pixel on the right.
    const int bl = cell.left + (cell.right - cell.left - 13) / 2;
    const int bt = cell.top + (cell.bottom - cell.top - 13) / 2;
    EXPECT_EQ(img.At(bl, bt + 5), Sys(COLOR_BTNSHADOW)) << "outer edge";
    EXPECT_EQ(img.At(bl + 12, bt + 5), Sys(COLOR_BTNHIGHLIGHT)) << "outer edge";
    EXPECT_EQ(img.At(bl + 1, bt + 5), kBlack) << "inner edge";
    EXPECT_EQ(img.At(cell.left + 1, cell.top + 1), Sys(COLOR_BTNFACE)) << "cell";
    // Inner square {bl + 2, bt + 2} 9 x 9: glyph column c, row g at (bl + 1 + c, bt + 1 + g).
    auto at = [&](int c, int g) { return img.At(bl + 1 + c, bt + 1 + g); };
    if (row == 0) {
      // In the glyph table (8, 5) is set in Check1Button but not in CheckButton, so it shows the
      // highlight layer by itself.
      EXPECT_EQ(at(8, 5), Sys(COLOR_BTNHIGHLIGHT));  // highlight layer
      // The reverse case: (4, 6) is set in CheckButton and not in Check1Button.
      EXPECT_EQ(at(4, 6), Sys(COLOR_BTNSHADOW));     // shadow layer over the black one
      // Background in the three check glyphs, so the face must show between the strokes.
      EXPECT_EQ(at(5, 3), Sys(COLOR_BTNFACE));
    } else {
      // Column 5 runs through the middle of the check glyph, so any ink left in an unchecked box
      // would show here.
      for (int g = 1; g <= 9; ++g) EXPECT_EQ(at(5, g), Sys(COLOR_BTNFACE)) << g;
    }
  }
}

// A paint puts back what it set in the device context: text and background colour, background
// mode and font.
TEST_F(DataPaintTest, PrintingLeavesTheDeviceContextAsItWas) {
  HWND grid = DataGrid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID | LCS_MULTIROW);
  ASSERT_EQ(SendMessageA(grid, LCM_SELECTROW, 1, 1), 0);  // a selected row sets cell colours
  Image img(grid);
  HDC dc = img.dc();
  // Arbitrary marker values that the control would hardly set by itself; finding them again shows
  // they were restored.
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  SetBkMode(dc, OPAQUE);
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  SendMessageA(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
}

// The rectangle is half-open and must lie inside the image: outside it At returns CLR_INVALID,
// which would count as ink.
bool HasInk(const Image& img, const RECT& r, COLORREF back) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (img.At(x, y) != back) return true;
  return false;
}

TEST_F(DataPaintTest, OwnerDrawnCellIsLeftAlone) {
  HWND grid = DataGrid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  SendMessageA(grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
  int asked = 0;
  // Claims exactly one cell by setting the notify result to 1; for the others the result is left
  // alone and the control draws them. The handler must be in place before the Image is made, since
  // printing is what raises the notification.
  host_.onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    if (n.code == LCN_OWNERDRAW && n.row == 2 && n.col == 1) {
      ++asked;
      SendMessageA(n.control, LCM_SETNOTIFYRESULT, 0, 1);
    }
    return 0;
  };
  Image img(grid);
  EXPECT_EQ(asked, 1);
  const RECT mine = CellRectOf(grid, 2, 1), other = CellRectOf(grid, 3, 1);
  // Still the window colour and not the magenta prefill: the control paints the background even
  // though it draws no text in the claimed cell.
  EXPECT_FALSE(HasInk(img, mine, Sys(COLOR_WINDOW)));
  EXPECT_TRUE(HasInk(img, other, Sys(COLOR_WINDOW)));
}

// Uses the top-aligned text as a baseline and checks that the other settings shift its first ink
// row by the expected amount. The blank space above the letters is the same each time, so it
// cancels out.
TEST_F(DataPaintTest, VerticalAlignmentPlacesTheText) {
  HWND grid = DataGrid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  SendMessageA(grid, LCM_SETDEFROWHEIGHT, 30, 0);
  HDC dc = GetDC(grid);
  // If the grid has no font set, WM_GETFONT returns 0, the selection fails and the DC keeps its
  // default font.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(grid, WM_GETFONT, 0, 0)));
  RECT calc{0, 0, 100, 0};
  // DT_CALCRECT draws nothing; it sets the rectangle's bottom to the height of the text.
  DrawTextA(dc, "Ash 0", -1, &calc, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(grid, dc);
  const int textHeight = calc.bottom;
  // Returns how far below the cell's top the first non-background pixel lies, or -1 if the cell is
  // blank.
  auto firstInk = [&](const Image& img, const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (img.At(x, y) != Sys(COLOR_WINDOW)) return static_cast<int>(y - r.top);
    return -1;
  };
  SendMessageA(grid, LCM_SETCELLVALIGN, 0, 0);
  const RECT cell = CellRectOf(grid, 0, 1);
  // One less than the row height of 30, as the grid line takes the last pixel row.
  ASSERT_EQ(cell.bottom - cell.top, 29);
  const int top = firstInk(Image(grid), cell);
  ASSERT_GE(top, 0);
  SendMessageA(grid, LCM_SETCELLVALIGN, 4, 0);
  // With a text height of 13 the shift is (29 - 13) / 2 = 8.
  EXPECT_EQ(firstInk(Image(grid), cell), top + (29 - textHeight) / 2);
  for (WPARAM bottom : {8, 12}) {  // 12: centred, then put at the bottom
    SendMessageA(grid, LCM_SETCELLVALIGN, bottom, 0);
    // With the same height of 13 the text moves down by the full 29 - 13 = 16.
    EXPECT_EQ(firstInk(Image(grid), cell), top + 29 - textHeight) << bottom;
  }
}

// Cell texts may go out together in one text call; each still shows exactly as DrawText alone
// draws it in its cell, whatever its justification, font or vertical placement.
TEST_F(DataPaintTest, CellTextsLookAsDrawTextDrawsThemAlone) {
  HWND grid = DataGrid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  LOGFONTA italic = {};
  italic.lfHeight = -13;
  italic.lfItalic = TRUE;
  std::strcpy(italic.lfFaceName, "Tahoma");
  // LCM_SETCOLFONT finds its column through the cursor, here column 1.
  SendMessageA(grid, LCM_SETCURSOR, 1, 0);
  SendMessageA(grid, LCM_SETCOLFONT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&italic));
  // A second font from the same description, used for the reference drawing; it is deleted at the
  // end, once no DC has it selected.
  HFONT columnFont = CreateFontIndirectA(&italic);
  const auto& columns = lattice_test::SampleColumns();
  for (WPARAM align : {0, 4}) {
    SendMessageA(grid, LCM_SETCELLVALIGN, align, 0);
    const Image img(grid);
    for (int row = 0; row < 6; ++row) {
      const std::vector<std::string> texts = lattice_test::SampleRowTexts(grid, row);
      for (size_t col = 0; col < columns.size(); ++col) {
        // Check box columns draw a box and no text, so there is nothing to compare.
        if (columns[col].type == LCT_CHECKBOX) continue;
        const RECT cell = CellRectOf(grid, row, static_cast<int>(col));
        // A cell cut off by the window's right edge has pixels that are in neither image.
        if (cell.right > img.width()) continue;
        // The cell alone: background, then DrawText as the grid draws one text.
        Image expected(grid);
        RECT all{0, 0, expected.width(), expected.height()};
        // Wipes the printed grid. The Image serves here only as a canvas of the same size and
        // format, so both texts are rendered under the same conditions.
        FillRect(expected.dc(), &all, GetSysColorBrush(COLOR_WINDOW));
        HGDIOBJ oldFont = nullptr;
        if (col == 1) {
          oldFont = SelectObject(expected.dc(), columnFont);
        } else if (HFONT font = reinterpret_cast<HFONT>(SendMessageA(grid, WM_GETFONT, 0, 0))) {
          oldFont = SelectObject(expected.dc(), font);
        }
        SetBkMode(expected.dc(), TRANSPARENT);
        SetTextColor(expected.dc(), GetSysColor(COLOR_WINDOWTEXT));
        // Keeps just the justification bits; a column with neither bit is drawn to the left.
        const unsigned just = columns[col].style & (LCCS_CENTER | LCCS_RIGHT);
        const UINT flags = DT_NOPREFIX | (just == LCCS_CENTER ? DT_CENTER : just == LCCS_RIGHT ? DT_RIGHT : DT_LEFT);
        RECT box = cell;
        if (align == 4) {
          RECT calc = box;
          DrawTextA(expected.dc(), texts[col].c_str(), -1, &calc, flags | DT_CALCRECT);
          const int height = calc.bottom - calc.top;
          // Text as tall as the cell or taller stays at the top. A 13-pixel text in a 17-pixel
          // cell moves down by 2.
          if (box.bottom - box.top - height > 0) box.top += (box.bottom - box.top - height) / 2;
        }
        DrawTextA(expected.dc(), texts[col].c_str(), -1, &box, flags);
        // Deselects the font before the Image goes away and before columnFont is deleted.
        if (oldFont != nullptr) SelectObject(expected.dc(), oldFont);
        GdiFlush();
        // Mismatches are counted, so a bad cell gives one failure naming its text and not one for
        // each pixel.
        int wrong = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
          for (int x = cell.left; x < cell.right; ++x) wrong += img.At(x, y) != expected.At(x, y);
        EXPECT_EQ(wrong, 0) << "row " << row << " column " << col << " \"" << texts[col] << "\" align " << align;
      }
    }
  }
  DeleteObject(columnFont);
}

// The focus rectangle asks the parent for its colour (WM_CTLCOLORLISTBOX) only when there is a
// rectangle to draw: not without columns, not for a current cell scrolled out of view.
TEST_F(PaintTest, FocusRectangleAsksTheParentForItsColourOnlyWhenItIsDrawn) {
  HWND grid = Grid(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  int asked = 0;
  // For the WM_CTLCOLOR messages lParam is the control's handle, so other controls are not
  // counted. Returning false leaves the message to its usual handling.
  host_.onMessage = [&](UINT msg, WPARAM, LPARAM l, LRESULT*) {
    if (msg == WM_CTLCOLORLISTBOX && reinterpret_cast<HWND>(l) == grid) ++asked;
    return false;
  };
  // Sends the focus messages directly and returns how often the parent was asked during one gain
  // and loss of focus.
  auto focusCycle = [&] {
    asked = 0;
    SendMessageA(grid, WM_SETFOCUS, 0, 0);
    SendMessageA(grid, WM_KILLFOCUS, 0, 0);
    return asked;
  };
  EXPECT_EQ(focusCycle(), 0) << "no columns";
  ASSERT_TRUE(lattice_test::FillSampleGrid(grid, 40, 40));
  EXPECT_EQ(focusCycle(), 2) << "drawn and erased";
  // Scrolls without moving the current cell, which stays in row 0 and so leaves the view.
  ASSERT_EQ(SendMessageA(grid, LCM_SETTOPROW, 0, 30), 0);
  EXPECT_EQ(focusCycle(), 0) << "current row 0 out of view";
}

// Compares two images over a half-open rectangle. Points outside both images count as equal, since
// At returns CLR_INVALID for each.
bool SameArea(const Image& a, const Image& b, const RECT& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// Virtual rows are numbered from the top of the table while the row window holds only the rows
// on screen: a row scrolled into view shows its number and its cells' null text.
TEST_F(PaintTest, VirtualRowsScrolledIntoViewShowTheirNumbersAndNullText) {
  lattice_test::VirtualParent parent;
  // Answers the control's row requests through VirtualParent and returns true with *result set;
  // other messages are passed over with false.
  host_.onMessage = [&](UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
    if (!lattice_test::VirtualParent::IsRequest(msg)) return false;
    parent.Answer(msg, w, l);
    const auto& q = *reinterpret_cast<lattice_test::VirtualRequest*>(l);
    // Runs after Answer, when status and key are filled in, and flags column 1 as null in row 602
    // only.
    if (q.status == 0 && q.key == 602) SendMessageA(grid_, LCM_SETFETCHCELLFLAGS, 1, LCCF_NULL);
    *result = 0;
    return true;
  };
  HWND grid = Grid(LCS_VIRTUALMEM | WS_VSCROLL | LCS_NUMBERS | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID);
  SendMessageA(grid, LCM_SETCOLCOUNT, 2, 0);
  SendMessageA(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
  SendMessageA(grid, LCM_SETCOLTYPE, 1, LCT_INT4);
  parent.dataLength = 8;
  ASSERT_EQ(SendMessageA(grid, LCM_SETVIRTUAL, 0, 1000), 0);
  // The thumb position travels in the high word of wParam, so this scrolls to row 600.
  SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 600), 0);
  ASSERT_EQ(SendMessageA(grid, LCM_GETTOPROW, 0, 0), 600);
  const Metrics m = MetricsOf(grid);
  const Image withNull(grid);
  for (int i = 0; i < 3; ++i) {
    const int top = m.headingHeight + i * m.rowHeight;
    // Inset past the face's highlight, shadow and black edges, so any ink found inside belongs to
    // the number.
    const RECT label{2, top + 2, m.labelWidth - 3, top + m.rowHeight - 3};
    EXPECT_TRUE(HasInk(withNull, label, Sys(COLOR_BTNFACE))) << "number of row " << 600 + i;
  }
  // The two images differ only in the null text, so a row's cells can change only if it holds a
  // null.
  ASSERT_EQ(SendMessageA(grid, LCM_SETNULLTEXT, 0, reinterpret_cast<LPARAM>("")), 0);
  const Image plain(grid);
  // Index 2 is row 602, the one with the null flag; 1 and 3 are its neighbours and must look alike
  // in both images.
  auto cells = [&](int i) {  // the cells of the i-th row on screen
    const int top = m.headingHeight + i * m.rowHeight;
    return RECT{m.labelWidth, top, withNull.width(), top + m.rowHeight};
  };
  EXPECT_FALSE(SameArea(withNull, plain, cells(2))) << "null text of row 602";
  EXPECT_TRUE(SameArea(withNull, plain, cells(1)));
  EXPECT_TRUE(SameArea(withNull, plain, cells(3)));
}

// A representative grid, saved as an image for a person to look at (not compared).
void WritePng(const char* path, const Image& img);

TEST_F(PaintTest, ScreenshotOfARepresentativeGrid) {
  HWND grid = Grid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID, 900, 300);
  ASSERT_TRUE(lattice_test::FillSampleGrid(grid, 30, 40));
  SendMessageA(grid, LCM_SETCOLLIST, 7, reinterpret_cast<LPARAM>("A\tB\tC"));
  Image img(grid);
  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, sizeof module);
  std::string path(module);
  // Puts the file next to the test program. With no separator in the path, npos + 1 wraps to 0 and
  // the prefix is empty.
  path = path.substr(0, path.find_last_of("\\/") + 1) + "view_paint_screenshot.png";
  WritePng(path.c_str(), img);
  // WritePng returns nothing, so opening the file is how the test sees a result.
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << path;
  std::fclose(f);
}

// ---- PNG writer: 8-bit RGB, zlib stored blocks (no compression needed for an artefact).
uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
  // Bitwise CRC-32 as PNG uses it. It returns the raw register: the caller does the final
  // inversion, and the register can be passed back in as c to continue.
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return c;
}
// Writes the highest byte first, the order PNG uses for its numbers and zlib for its checksum.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}
// A chunk is length, type, data and CRC. The length counts the data alone, while the CRC covers
// type and data, so those two are joined first. The type must have four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}
void WritePng(const char* path, const Image& img) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < img.height(); ++y) {
    // Each scanline starts with a filter byte; 0 means the pixels follow unfiltered.
    raw.push_back(0);
    for (int x = 0; x < img.width(); ++x) {
      const COLORREF c = img.At(x, y);
      raw.push_back(GetRValue(c));
      raw.push_back(GetGValue(c));
      raw.push_back(GetBValue(c));
    }
  }
  std::vector<uint8_t> z{0x78, 0x01};
  // Adler-32 over the uncompressed bytes: a starts at 1 and sums the bytes, b sums the values of
  // a, both modulo 65521.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  // The at == 0 test lets empty data through once, because the stream needs a final block even
  // then. An image of 900 by 300 has 300 * (1 + 2700) = 810300 bytes and takes 13 blocks, the last
  // holding 23880.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block gives its length in 16 bits, hence the limit of 65535.
    const size_t n = raw.size() - at > 65535 ? 65535 : raw.size() - at;
    // The low bit marks the last block; the zero bits above it select the stored type.
    z.push_back(at + n == raw.size() ? 1 : 0);
    // The length goes low byte first, followed by its complement, which decoders use as a check.
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
    // With empty data, at stays 0 and the loop condition would hold forever.
    if (n == 0) break;
  }
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(img.width()));
  Put32(ihdr, static_cast<uint32_t>(img.height()));
  // Eight bits per sample, colour type 2 (RGB), then the standard compression and filter methods
  // and no interlacing.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return;
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

}  // namespace
