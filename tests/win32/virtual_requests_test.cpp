// The virtual memory model through real messages: a test parent that supplies rows from a
// generated table and records every row request. The page rows come from the layout, so each
// test learns them from the first fill (LCM_VGETFIRST + page rows - 1 x LCM_VGETNEXT).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"
#include "virtual_parent.h"

namespace {
using lattice_test::Send;

using lattice_test::Diagnostics;
using lattice_test::Notification;
using lattice_test::TestHost;
using lattice_test::VirtualParent;
using lattice_test::VirtualRequest;

int MaxOf(HWND grid, int bar) {
  int low = 0, high = 0;
  GetScrollRange(grid, bar, &low, &high);
  return high;
}

constexpr int kId = 77;
constexpr DWORD kStyle = LCS_VIRTUALMEM | WS_VSCROLL;

std::string Sequence(const std::string& first, uint32_t from, uint32_t count, const char* then, int step) {
  std::string s = first;
  for (uint32_t i = 0; i < count; ++i) {
    s += std::string(s.empty() ? "" : ",") + then + " " + std::to_string(from + i * step);
  }
  return s;
}

// A host whose parent answers the requests; the grid is created in virtual mode.
struct VirtualFixture {
  TestHost host;
  VirtualParent parent;
  HWND grid = nullptr;
  uint32_t page = 0;

  explicit VirtualFixture(DWORD style = kStyle, int height = 200) {
    parent.expectedId = kId;
    host.onMessage = [this](UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
      if (!VirtualParent::IsRequest(msg)) return false;
      parent.Answer(msg, w, l);
      *result = 0;
      return true;
    };
    grid = host.CreateGrid(style, kId, 0, 0, 300, height);
    Send(grid, LCM_SETCOLCOUNT, 2);
    Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
    Send(grid, LCM_SETCOLTYPE, 1, LCT_INT4);
    parent.dataLength = static_cast<uint32_t>(Send(grid, LCM_GETCOLLENGTH, 0) + Send(grid, LCM_GETCOLLENGTH, 1));
  }
  ~VirtualFixture() {
    if (IsWindow(grid)) DestroyWindow(grid);
  }
  // LCM_SETVIRTUAL; learns the page rows from the first fill of a table of enough rows.
  LRESULT Start(bool keyed, int32_t count) {
    parent.keyed = keyed;
    parent.log.clear();
    host.Clear();
    const LRESULT rc = Send(grid, LCM_SETVIRTUAL, keyed ? 1 : 0, count);
    if (page == 0) page = static_cast<uint32_t>(parent.log.size());
    return rc;
  }
  std::string VScroll(int code, int position = 0) {
    parent.log.clear();
    Send(grid, WM_VSCROLL, MAKEWPARAM(code, position), 0);
    return parent.Take();
  }
};

// The row's index from the data part (LCERR_ codes pass through).
long RowAt(HWND grid, int32_t row) {
  Send(grid, LCM_SETCURSOR, 0, row);
  uint8_t buffer[256] = {};
  const LRESULT rc = Send(grid, LCM_GETROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(buffer));
  if (rc != 0) return rc;
  uint32_t index = 0;
  std::memcpy(&index, buffer, 4);
  return static_cast<long>(index);
}

TEST(VirtualRequests, FirstFillAsksForThePageRows) {
  VirtualFixture f;
  ASSERT_EQ(f.Start(false, 1000), 0);
  ASSERT_GE(f.page, 3u) << "the layout gives the grid rows";
  // LCN_VFETCH before the requests, LCN_VSCROLL after the rows came.
  EXPECT_EQ(f.host.Codes(), (std::vector<int>{LCN_VFETCH, LCN_VSCROLL}));
  EXPECT_EQ(f.parent.Take(), Sequence("First 0", 0, f.page - 1, "Next", 1));

  // Count 0 asks nothing; a new start at 1000 fills again from the first row.
  EXPECT_EQ(f.Start(false, 0), 0);
  EXPECT_EQ(f.parent.Take(), "");
  EXPECT_EQ(f.Start(false, 1000), 0);
  EXPECT_EQ(f.parent.Take(), Sequence("First 0", 0, f.page - 1, "Next", 1));
}

TEST(VirtualRequests, SetVirtualNeedsTheStyleAndAParent) {
  TestHost host;
  HWND plain = host.CreateGrid(WS_VSCROLL, kId);
  EXPECT_EQ(Send(plain, LCM_SETVIRTUAL, 0, 100), LCERR_FAIL);
  DestroyWindow(plain);

  HWND top = CreateWindowExA(0, "MKLattice", "", WS_OVERLAPPEDWINDOW | LCS_VIRTUALMEM, 0, 0, 200,
                             200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Send(top, LCM_SETVIRTUAL, 0, 100), LCERR_FAIL);
  DestroyWindow(top);
}

// --- The scroll bar drives the window operations ---------------------------------------------

struct ScrollCase {
  const char* name;
  bool keyed;
  int32_t count;
  std::vector<std::pair<int, int>> before;  // (code, position) run first
  int code;
  int position;
  // Expected requests from the page rows p and the top row t before the step.
  std::function<std::string(uint32_t p)> requests;
};

const ScrollCase kScrolls[] = {
    {"line down asks for one row", false, 1000, {}, SB_LINEDOWN, 0,
     [](uint32_t p) { return "Next " + std::to_string(p - 1); }},
    {"page down asks for the page rows", false, 1000, {}, SB_PAGEDOWN, 0,
     [](uint32_t p) { return Sequence("", p - 1, p, "Next", 1); }},
    {"line up asks for the row before the top", false, 1000, {{SB_PAGEDOWN, 0}}, SB_LINEUP, 0,
     [](uint32_t p) { return "Prev " + std::to_string(p); }},
    {"page up", false, 1000, {{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}}, SB_PAGEUP, 0,
     [](uint32_t p) { return Sequence("", 2 * p, p, "Prev", -1); }},
    {"line up at the first row asks nothing", false, 1000, {}, SB_LINEUP, 0,
     [](uint32_t) { return std::string(); }},
    {"thumb far away refills at the row", false, 1000, {}, SB_THUMBTRACK, 500,
     [](uint32_t p) { return Sequence("Row 500", 500, p - 1, "Next", 1); }},
    {"thumb near moves by the difference", false, 1000, {}, SB_THUMBTRACK, 2,
     [](uint32_t p) { return Sequence("", p - 1, 2, "Next", 1); }},
    {"bottom asks for the last rows", false, 1000, {}, SB_BOTTOM, 0,
     [](uint32_t p) { return Sequence("Last 0", 999, p - 1, "Prev", -1); }},
    {"top after the bottom asks for the first rows", false, 1000, {{SB_BOTTOM, 0}}, SB_TOP, 0,
     [](uint32_t p) { return Sequence("First 0", 0, p - 1, "Next", 1); }},
    {"line down at the last page asks nothing", false, 1000, {{SB_BOTTOM, 0}}, SB_LINEDOWN, 0,
     [](uint32_t) { return std::string(); }},
    {"open-ended thumb asks for the position", false, -1, {}, SB_THUMBTRACK, 30,
     [](uint32_t p) { return Sequence("Pos 30", 300, p - 1, "Next", 1); }},
    {"open-ended line down passes the count it knows", false, -1, {}, SB_LINEDOWN, 0,
     [](uint32_t p) { return "Next " + std::to_string(p - 1); }},
    {"keyed line down asks after the last key", true, 1000, {}, SB_LINEDOWN, 0,
     [](uint32_t p) { return "Next " + std::to_string((p - 1) * 7 + 3); }},
    {"keyed line up at the first row asks and gets nothing", true, 1000, {}, SB_LINEUP, 0,
     [](uint32_t) { return std::string("Prev 3"); }},
    {"keyed thumb asks for the position", true, 1000, {}, SB_THUMBTRACK, 50,
     [](uint32_t p) { return Sequence("Pos 50", 500 * 7 + 3, p - 1, "Next", 7); }},
};

class Scrolls : public testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolls, Requests) {
  const ScrollCase& c = GetParam();
  VirtualFixture f;
  ASSERT_EQ(f.Start(c.keyed, c.count), 0);
  ASSERT_GE(f.page, 3u);
  for (const auto& step : c.before) f.VScroll(step.first, step.second);
  EXPECT_EQ(f.VScroll(c.code, c.position), c.requests(f.page));
}

INSTANTIATE_TEST_SUITE_P(VirtualRequests, Scrolls, testing::ValuesIn(kScrolls),
                         [](const testing::TestParamInfo<ScrollCase>& info) {
                           std::string s;
                           for (const char* p = info.param.name; *p; ++p) {
                             s += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return s;
                         });

TEST(VirtualRequests, MovingKeepsTheRowsItHolds) {
  VirtualFixture f;
  ASSERT_EQ(f.Start(false, 1000), 0);
  // Down 3 lines, then up 3 lines: one request each, nothing asked twice.
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f.VScroll(SB_LINEDOWN), "Next " + std::to_string(f.page - 1 + i));
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f.VScroll(SB_LINEUP), "Prev " + std::to_string(3 - i));
  // A page down after a line down: the page rows, after the new bottom row.
  f.VScroll(SB_LINEDOWN);
  EXPECT_EQ(f.VScroll(SB_PAGEDOWN), Sequence("", f.page, f.page, "Next", 1));
}

TEST(VirtualRequests, ParentRunningOutKeepsTheWindow) {
  VirtualFixture f;
  f.parent.rows = 3;  // the parent has 3 rows but the count says 1000
  ASSERT_EQ(f.Start(false, 1000), 0);
  EXPECT_EQ(f.parent.Take(), "First 0,Next 0,Next 1,Next 2");
  // The window is not full: it does not move down, and up is at the first row.
  EXPECT_EQ(f.VScroll(SB_LINEDOWN), "");
  EXPECT_EQ(f.VScroll(SB_LINEUP), "");
}

TEST(VirtualRequests, OpenEndedBarStaysInTheMiddle) {
  VirtualFixture f;
  ASSERT_EQ(f.Start(false, -1), 0);
  EXPECT_EQ(GetScrollPos(f.grid, SB_VERT), 50);
  f.VScroll(SB_LINEDOWN);
  EXPECT_EQ(GetScrollPos(f.grid, SB_VERT), 50);
  EXPECT_EQ(f.VScroll(SB_THUMBTRACK, 30).substr(0, 6), "Pos 30");
  EXPECT_EQ(GetScrollPos(f.grid, SB_VERT), 50);
  int low = -1, high = -1;
  GetScrollRange(f.grid, SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
}

TEST(VirtualRequests, SilentParentAnswersNothing) {
  VirtualFixture f;
  ASSERT_EQ(f.Start(false, 1000), 0);  // learns the page rows
  f.parent.silent = true;
  ASSERT_EQ(f.Start(false, 1000), 0);
  EXPECT_EQ(f.parent.Take(), "First 0");
  EXPECT_EQ(f.host.Codes(), std::vector<int>{LCN_VFETCH});  // nothing placed: no LCN_VSCROLL
  EXPECT_EQ(f.VScroll(SB_LINEDOWN), "");
  EXPECT_EQ(f.VScroll(SB_THUMBTRACK, 600), "Row 600");
  EXPECT_EQ(f.VScroll(SB_BOTTOM), "Last 0");
  // The parent recovers: the empty window fills from the first row.
  f.parent.silent = false;
  EXPECT_EQ(f.VScroll(SB_TOP), Sequence("First 0", 0, f.page - 1, "Next", 1));
}

// The rows LCN_OWNERDRAW names when the whole grid is painted (-1, -1 when none).
std::pair<long, long> PaintedRows(VirtualFixture& f) {
  f.host.Clear();
  InvalidateRect(f.grid, nullptr, TRUE);
  UpdateWindow(f.grid);
  long low = 1L << 30, high = -1;
  for (const Notification& n : f.host.notifications) {
    if (n.code != LCN_OWNERDRAW || n.row < 0) continue;
    low = std::min(low, n.row);
    high = std::max(high, n.row);
  }
  return high < 0 ? std::make_pair(-1L, -1L) : std::make_pair(low, high);
}

TEST(VirtualRequests, TallerWindowRefillsOnceAtTheTopRow) {
  VirtualFixture f;
  Send(f.grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
  ASSERT_EQ(f.Start(false, 1000), 0);
  f.VScroll(SB_THUMBTRACK, 400);
  f.parent.log.clear();
  SetWindowPos(f.grid, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
  const uint32_t taller = static_cast<uint32_t>(f.parent.log.size());
  ASSERT_GT(taller, f.page);
  EXPECT_EQ(f.parent.Take(), Sequence("Row 400", 400, taller - 1, "Next", 1));
  // The rows that came into view are held and shown.
  EXPECT_EQ(Send(f.grid, LCM_GETVISROWCOUNT), static_cast<LRESULT>(taller));
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 400);
  const long last = 400 + static_cast<long>(taller) - 1;
  EXPECT_EQ(RowAt(f.grid, last), last);
  EXPECT_EQ(RowAt(f.grid, last + 1), LCERR_NOTCACHED);
  EXPECT_EQ(PaintedRows(f), std::make_pair(400L, last));
  // Shorter asks nothing.
  SetWindowPos(f.grid, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(f.parent.Take(), "");

  // A parent that cannot fill the taller window: the window keeps the rows that came (the
  // parent runs out after a few), or the rows it had (the top row is gone), and the view stays.
  struct Case {
    const char* name;
    uint32_t extra;  // rows the parent has past the old window; 0: not even the top row
  } cases[] = {{"runs out", 2}, {"top row gone", 0}};
  for (const Case& c : cases) {
    f.parent.rows = 1000;
    ASSERT_EQ(f.Start(false, 1000), 0);
    f.VScroll(SB_THUMBTRACK, 400);
    f.parent.rows = c.extra > 0 ? 400 + f.page + c.extra : 100;
    f.parent.log.clear();
    SetWindowPos(f.grid, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
    const uint32_t held = f.page + c.extra;
    EXPECT_EQ(f.parent.Take(),
              c.extra > 0 ? Sequence("Row 400", 400, held, "Next", 1) : std::string("Row 400"))
        << c.name;
    EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 400) << c.name;
    const long end = 400 + static_cast<long>(held) - 1;
    EXPECT_EQ(RowAt(f.grid, end), end) << c.name;
    EXPECT_EQ(RowAt(f.grid, end + 1), LCERR_NOTCACHED) << c.name;
    EXPECT_EQ(PaintedRows(f), std::make_pair(400L, end)) << c.name;
    SetWindowPos(f.grid, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  }
}

// A virtual drop-down grid that drops down asks once for the rows of its full height.
TEST(VirtualRequests, DroppingDownFillsTheTallerWindowOnce) {
  VirtualFixture f(kStyle | LCS_DROPDOWN | LCS_ROWSELECT);
  ASSERT_EQ(f.Start(false, 1000), 0);
  ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 0), 0);
  ASSERT_EQ(Send(f.grid, LCM_ISDROPPEDDOWN), 0);
  // The first fill; closing up asks nothing.
  EXPECT_EQ(f.parent.Take(), Sequence("First 0", 0, f.page - 1, "Next", 1));
  ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 1), 0);
  ASSERT_EQ(Send(f.grid, LCM_ISDROPPEDDOWN), 1);
  EXPECT_EQ(f.parent.Take(), Sequence("Row 0", 0, f.page - 1, "Next", 1));
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 0);
  EXPECT_EQ(RowAt(f.grid, static_cast<int32_t>(f.page) - 1), static_cast<long>(f.page) - 1);
}

// A scrolled drop-down grid closes on its current row and opens where it was: the row window
// moves each time, so the top row, the rows held, the bar and what is painted agree, and each
// row is asked for once.
TEST(VirtualRequests, DropDownGridMovesTheRowWindowToItsTopRow) {
  VirtualFixture f(kStyle | LCS_DROPDOWN | LCS_ROWSELECT);
  Send(f.grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
  struct Case {
    const char* name;
    bool keyed;
    uint32_t current;                      // index of the current row
    std::function<uint32_t(uint32_t p)> reopened;  // index of the top row after opening
  } cases[] = {
      {"current row in view from the top row", false, 403, [](uint32_t) { return 400u; }},
      {"current row above the top row", false, 0, [](uint32_t) { return 0u; }},
      {"current row below the page", false, 900, [](uint32_t p) { return 900 - p + 2; }},
      {"record keys", true, 403, [](uint32_t) { return 400u; }},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(f.Start(c.keyed, 1000), 0);
    const auto key = [&](uint32_t i) { return static_cast<long>(f.parent.KeyOf(i)); };
    const auto position = [&](uint32_t i) { return c.keyed ? 50 : static_cast<int>(i); };
    f.VScroll(SB_THUMBTRACK, c.keyed ? 40 : 400);
    ASSERT_EQ(Send(f.grid, LCM_GETTOPROW), static_cast<LRESULT>(key(400))) << c.name;
    ASSERT_EQ(Send(f.grid, LCM_SETCURCELL, 0, key(c.current)), 0) << c.name;
    f.parent.log.clear();

    ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 0), 0) << c.name;
    EXPECT_EQ(f.parent.Take(), "Row " + std::to_string(key(c.current))) << c.name;
    EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), static_cast<LRESULT>(key(c.current))) << c.name;
    EXPECT_EQ(Send(f.grid, LCM_GETCURROW), static_cast<LRESULT>(key(c.current))) << c.name;
    EXPECT_EQ(RowAt(f.grid, key(c.current)), static_cast<long>(c.current)) << c.name;
    EXPECT_EQ(GetScrollPos(f.grid, SB_VERT), position(c.current)) << c.name;
    EXPECT_EQ(PaintedRows(f), std::make_pair(key(c.current), key(c.current))) << c.name;

    f.parent.log.clear();
    ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 1), 0) << c.name;
    const uint32_t top = c.reopened(f.page);
    const uint32_t bottom = top + f.page - 1;
    EXPECT_EQ(f.parent.Take(), Sequence("Row " + std::to_string(key(top)), static_cast<uint32_t>(key(top)), f.page - 1, "Next",
                                        c.keyed ? 7 : 1))
        << c.name;
    EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), static_cast<LRESULT>(key(top))) << c.name;
    EXPECT_EQ(RowAt(f.grid, key(top)), static_cast<long>(top)) << c.name;
    EXPECT_EQ(RowAt(f.grid, key(bottom)), static_cast<long>(bottom)) << c.name;
    EXPECT_EQ(RowAt(f.grid, key(c.current)), static_cast<long>(c.current)) << c.name;
    EXPECT_EQ(GetScrollPos(f.grid, SB_VERT), position(top)) << c.name;
    EXPECT_EQ(PaintedRows(f), std::make_pair(key(top), key(bottom))) << c.name;
  }
}

// A parent that cannot supply the rows a drop-down grid moves to: the grid keeps the rows it
// held and shows them; opening falls back to the current row.
TEST(VirtualRequests, DropDownGridKeepsItsRowsWhenTheParentFails) {
  VirtualFixture f(kStyle | LCS_DROPDOWN | LCS_ROWSELECT);
  Send(f.grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
  ASSERT_EQ(f.Start(false, 1000), 0);
  f.VScroll(SB_THUMBTRACK, 400);
  f.parent.log.clear();

  // Closing: row 0, the current row, does not come. The one row left, 400, is shown and becomes
  // the current row, as on a closed grid.
  f.parent.silent = true;
  ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 0), 0);
  EXPECT_EQ(f.parent.Take(), "Row 0");
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 400);
  EXPECT_EQ(Send(f.grid, LCM_GETCURROW), 400);
  EXPECT_EQ(RowAt(f.grid, 400), 400);
  EXPECT_EQ(RowAt(f.grid, 0), LCERR_NOTCACHED);
  EXPECT_EQ(PaintedRows(f), std::make_pair(400L, 400L));

  // Opening: nothing comes; the open grid shows the one row it holds.
  ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 1), 0);
  EXPECT_EQ(f.parent.Take(), "Row 400");
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 400);
  EXPECT_EQ(RowAt(f.grid, 400), 400);
  EXPECT_EQ(RowAt(f.grid, 401), LCERR_NOTCACHED);
  EXPECT_EQ(PaintedRows(f), std::make_pair(400L, 400L));

  // The old top row is gone, the current row is not: the window opens at the current row.
  f.parent.silent = false;
  f.VScroll(SB_THUMBTRACK, 500);
  ASSERT_EQ(Send(f.grid, LCM_SETCURCELL, 0, 503), 0);
  ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 0), 0);
  f.parent.during = [&](UINT msg, VirtualRequest& q) { f.parent.silent = msg == LCM_VGETROW && q.key == 500; };
  f.parent.log.clear();
  ASSERT_EQ(Send(f.grid, LCM_DROPDOWN, 0, 1), 0);
  EXPECT_EQ(f.parent.Take(), Sequence("Row 500,Row 503", 503, f.page - 1, "Next", 1));
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 503);
  const long bottom = 503 + static_cast<long>(f.page) - 1;
  EXPECT_EQ(RowAt(f.grid, bottom), bottom);
  EXPECT_EQ(PaintedRows(f), std::make_pair(503L, bottom));
}

TEST(VirtualRequests, EnsureVisibleAsksOnlyForRowsTheWindowDoesNotHold) {
  VirtualFixture f;
  struct Case {
    bool keyed;
    int32_t count;
    int32_t row;  // a key in keyed mode
    LRESULT rc;
    const char* first;  // the first request, "" for none
  } cases[] = {
      {false, 1000, 2, 0, ""},
      {false, 1000, 100, 0, "Row 100"},
      {false, 1000, 5000, LCERR_BADROW, ""},
      {true, 0, 10, LCERR_BADROW, ""},              // no rows: keys are not looked for
      {true, 1000, 10, 0, ""},                      // the second key of the first page
      {true, 1000, 703, 0, "Row 703"},              // row 100
      {true, 1000, 704, LCERR_FETCHFAILED, "Row 704"},  // between two held keys, but no key
  };
  const Case* started = nullptr;
  for (const Case& c : cases) {
    if (started == nullptr || c.keyed != started->keyed || c.count != started->count) {
      ASSERT_EQ(f.Start(c.keyed, c.count), 0);
      started = &c;
    }
    f.parent.log.clear();
    const LRESULT top = Send(f.grid, LCM_GETTOPROW);
    EXPECT_EQ(Send(f.grid, LCM_ENSUREVISIBLE, 0, c.row), c.rc) << c.row;
    const std::string asked = f.parent.Take();
    EXPECT_EQ(asked.substr(0, asked.find(',')), c.first) << c.row;
    if (c.rc != 0) {
      EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), top) << c.row;
    }
  }
}

// A horizontal bar that comes and goes leaves the data area whole rows high and the window at
// the heights it had, also with a row lower than the bar and a heading height that is set.
TEST(VirtualRequests, HorizontalBarComingAndGoingKeepsWholeRows) {
  VirtualFixture f(kStyle | WS_HSCROLL | LCS_NUMBERS);
  const int rowHeight = GetSystemMetrics(SM_CYHSCROLL) * 3 / 4;
  ASSERT_EQ(Send(f.grid, LCM_SETDEFROWHEIGHT, rowHeight), 0);
  ASSERT_EQ(f.Start(false, 1000), 0);
  const auto height = [&] {
    RECT r;
    GetWindowRect(f.grid, &r);
    return r.bottom - r.top;
  };
  const auto wholeRows = [&] {
    RECT client;
    GetClientRect(f.grid, &client);
    return (client.bottom - Send(f.grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT)) % rowHeight == 0;
  };
  for (const char* heading : {"automatic", "set"}) {
    if (heading[0] == 's') {
      Send(f.grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
      ASSERT_EQ(Send(f.grid, LCM_SETROWHEIGHT, LCSEL_CURSOR, 20), 0);
    }
    const int narrow = height();
    int wide = 0;
    for (int i = 0; i < 3; ++i) {
      Send(f.grid, LCM_SETCOLWIDTH, 0, 400);
      ASSERT_GT(MaxOf(f.grid, SB_HORZ), 0);
      EXPECT_TRUE(wholeRows()) << heading << " heading, bar shown " << i;
      if (i == 0) wide = height();
      EXPECT_EQ(height(), wide) << heading << " heading, bar shown " << i;
      Send(f.grid, LCM_SETCOLWIDTH, 0, 20);
      Send(f.grid, LCM_SETLEFTCOL, 0);  // the forced update hides the bar
      ASSERT_EQ(MaxOf(f.grid, SB_HORZ), 0);
      EXPECT_TRUE(wholeRows()) << heading << " heading, bar hidden " << i;
      EXPECT_EQ(height(), narrow) << heading << " heading, bar hidden " << i;
    }
  }
}

// --- Requests and the parent's answers ----------------------------------------------------------

TEST(VirtualRequests, FetchCellFlagsOnlyWhileARequestRuns) {
  VirtualFixture f;
  std::vector<LRESULT> answers;
  f.parent.during = [&](UINT, VirtualRequest&) {
    answers.push_back(Send(f.grid, LCM_SETFETCHCELLFLAGS, 0, LCCF_NULL));
  };
  // LCN_VFETCH comes before the requests: no row is being fetched yet.
  f.host.onNotify = [&](const Notification& n) -> LRESULT {
    if (n.code == LCN_VFETCH) answers.push_back(Send(f.grid, LCM_SETFETCHCELLFLAGS, 0, LCCF_NULL));
    return 0;
  };
  ASSERT_EQ(f.Start(false, 1000), 0);
  ASSERT_EQ(answers.size(), 1 + f.page);
  EXPECT_EQ(answers[0], LCERR_LOCKFAILED);
  for (size_t i = 1; i < answers.size(); ++i) EXPECT_EQ(answers[i], 0) << i;
  f.parent.during = nullptr;
  f.host.onNotify = nullptr;
  EXPECT_EQ(Send(f.grid, LCM_SETFETCHCELLFLAGS, 0, LCCF_NULL), LCERR_LOCKFAILED);
  // Flags on rows that then leave the window go with them: scrolling on is fine.
  for (int i = 0; i < 3; ++i) f.VScroll(SB_PAGEDOWN);
  EXPECT_EQ(Diagnostics().depth, 0);
}

TEST(VirtualRequests, ParentMayQueryButNotRebuildDuringARequest) {
  VirtualFixture f;
  ASSERT_EQ(f.Start(false, 1000), 0);
  std::vector<LRESULT> refused;
  std::string nested;
  LRESULT top = -1, held = -1;
  f.parent.during = [&](UINT, VirtualRequest&) {
    if (!refused.empty()) return;
    top = Send(f.grid, LCM_GETTOPROW);  // the window before the move
    held = RowAt(f.grid, 1);
    refused.push_back(Send(f.grid, LCM_RESET));
    refused.push_back(Send(f.grid, LCM_DELETEALLROWS));
    refused.push_back(Send(f.grid, LCM_SETVIRTUAL, 0, 10));
    refused.push_back(Send(f.grid, LCM_SETCOLCOUNT, 3));
    refused.push_back(Send(f.grid, LCM_SNAPSHOT));
    const size_t before = f.parent.log.size();
    Send(f.grid, WM_VSCROLL, SB_LINEDOWN, 0);  // a nested move asks nothing
    nested = f.parent.log.size() == before ? "" : f.parent.log.back();
  };
  EXPECT_EQ(f.VScroll(SB_LINEDOWN), "Next " + std::to_string(f.page - 1));
  EXPECT_EQ(refused, std::vector<LRESULT>(5, LCERR_FAIL));
  EXPECT_EQ(top, 0);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(nested, "");
  f.parent.during = nullptr;
  // Outside a request the same messages work again: the reset ends the table.
  EXPECT_EQ(Send(f.grid, LCM_RESET), 0);
  EXPECT_EQ(f.VScroll(SB_LINEDOWN), "");
}

TEST(VirtualRequests, ParentMayMoveTheWindowFromTheScrollNotification) {
  VirtualFixture f;
  ASSERT_EQ(f.Start(false, 1000), 0);
  int again = 1;
  f.host.onNotify = [&](const Notification& n) -> LRESULT {
    if (n.code == LCN_VSCROLL && again-- > 0) Send(f.grid, WM_VSCROLL, SB_LINEDOWN, 0);
    return 0;
  };
  EXPECT_EQ(f.VScroll(SB_LINEDOWN), "Next " + std::to_string(f.page - 1) + ",Next " +
                                        std::to_string(f.page));
  f.host.onNotify = nullptr;
}

TEST(VirtualRequests, ParentDestroyingTheControlDuringARequest) {
  const auto base = Diagnostics();
  {
    VirtualFixture f;
    ASSERT_EQ(f.Start(false, 1000), 0);
    f.parent.during = [&](UINT, VirtualRequest&) {
      if (IsWindow(f.grid)) DestroyWindow(f.grid);
    };
    // The first request destroys the window; the operation ends without asking anybody again.
    EXPECT_EQ(f.VScroll(SB_PAGEDOWN), "Next " + std::to_string(f.page - 1));
    EXPECT_FALSE(IsWindow(f.grid));
  }
  EXPECT_EQ(Diagnostics(), base);
}

// --- Row access, cell flags, insertion and deletion ------------------------------------------

TEST(VirtualRequests, RowsOutsideTheWindowAreNotCached) {
  VirtualFixture f;
  ASSERT_GE(f.parent.dataLength, 4u);
  ASSERT_EQ(f.Start(false, 1000), 0);
  EXPECT_EQ(Send(f.grid, LCM_GETROWCOUNT), 1000);
  EXPECT_EQ(RowAt(f.grid, 2), 2);
  EXPECT_EQ(RowAt(f.grid, static_cast<int32_t>(f.page) - 1), static_cast<long>(f.page) - 1);
  EXPECT_EQ(RowAt(f.grid, static_cast<int32_t>(f.page) + 5), LCERR_NOTCACHED);
  f.VScroll(SB_THUMBTRACK, 600);
  EXPECT_EQ(RowAt(f.grid, 2), LCERR_NOTCACHED);
  EXPECT_EQ(RowAt(f.grid, 601), 601);
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 600);

  // Keyed: the cursor holds keys; a key that is not in the window answers -27.
  ASSERT_EQ(f.Start(true, 1000), 0);
  EXPECT_EQ(RowAt(f.grid, 2 * 7 + 3), 2);
  EXPECT_EQ(RowAt(f.grid, 2 * 7 + 4), LCERR_NOTCACHED);
  EXPECT_EQ(RowAt(f.grid, 900 * 7 + 3), LCERR_NOTCACHED);
}

TEST(VirtualRequests, FetchCellFlagsMarkACellOfTheArrivingRow) {
  VirtualFixture f;
  f.parent.during = [&](UINT msg, VirtualRequest& q) {
    if (msg == LCM_VGETNEXT && q.key == 3) Send(f.grid, LCM_SETFETCHCELLFLAGS, 1, LCCF_NULL);
  };
  ASSERT_EQ(f.Start(false, 1000), 0);
  f.parent.during = nullptr;
  auto flags = [&](int32_t row, uint16_t col) {
    Send(f.grid, LCM_SETCURSOR, col, row);
    return Send(f.grid, LCM_GETCELLFLAGS, LCSEL_CURSOR);
  };
  EXPECT_EQ(flags(4, 1), LCCF_NULL);
  EXPECT_EQ(flags(4, 0), 0);
  EXPECT_EQ(flags(3, 1), 0);
  // The row keeps its flags while it moves in the window, and they go when it leaves.
  f.VScroll(SB_LINEDOWN);
  EXPECT_EQ(flags(4, 1), LCCF_NULL);
  f.VScroll(SB_PAGEDOWN);
  f.VScroll(SB_THUMBTRACK, 0);
  EXPECT_EQ(flags(4, 1), 0);  // fetched again without flags
}

// Row and cell styles of a scrolled window land on the rows the messages name, read back from
// them, and paint there; a row outside the window has no record to hold them.
// The client area as a top-down array of 0x00RRGGBB pixels: what the window shows (read from its
// device context) or what a full paint draws (WM_PRINTCLIENT).
std::vector<uint32_t> ClientPixels(HWND grid, bool printed) {
  RECT client;
  GetClientRect(grid, &client);
  BITMAPINFO bi = {};
  bi.bmiHeader = {sizeof bi.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (printed) {
    Send(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  } else {
    HDC screen = GetDC(grid);
    BitBlt(dc, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(grid, screen);
  }
  GdiFlush();
  const auto* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> out(p, p + static_cast<size_t>(client.right) * client.bottom);
  for (uint32_t& px : out) px &= 0xFFFFFF;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return out;
}

TEST(VirtualRequests, StylesAddressTheRowsOfTheWindow) {
  const LATTICECOLORS red{RGB(255, 0, 0), LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  const LATTICECOLORS blue{RGB(0, 0, 255), LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  const LATTICECOLORS unset{LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  auto same = [](const LATTICECOLORS& a, const LATTICECOLORS& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (bool keyed : {false, true}) {
    VirtualFixture f(kStyle | LCS_ROWNUMBERS | WS_VISIBLE);
    ASSERT_EQ(f.Start(keyed, 1000), 0);
    f.VScroll(SB_THUMBTRACK, keyed ? 60 : 600);
    auto row = [&](int32_t i) { return keyed ? i * 7 + 3 : i; };
    ASSERT_EQ(Send(f.grid, LCM_GETTOPROW), row(600));
    auto at = [&](uint16_t col, int32_t i) { Send(f.grid, LCM_SETCURSOR, col, row(i)); };
    LATTICECOLORS out{};
    char label[32] = "x";
    const int heading = Send(f.grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT);
    const int height = Send(f.grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT);
    at(0, 601);
    ValidateRect(f.grid, nullptr);
    EXPECT_EQ(Send(f.grid, LCM_SETROWCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&red)), 0) << keyed;
    RECT update{};
    GetUpdateRect(f.grid, &update, FALSE);
    // The window's second row is redrawn, in either numbering.
    EXPECT_EQ(update.top, heading + height) << keyed;
    EXPECT_EQ(update.bottom, heading + 2 * height) << keyed;
    EXPECT_EQ(Send(f.grid, LCM_SETROWLABEL, LCSEL_CURSOR, reinterpret_cast<LPARAM>("six")), 0) << keyed;
    at(1, 603);
    EXPECT_EQ(Send(f.grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&blue)), 0) << keyed;
    at(LC_LABELCOL, 604);
    EXPECT_EQ(Send(f.grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&blue)), 0) << keyed;
    at(0, 601);
    EXPECT_EQ(Send(f.grid, LCM_GETROWCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&out)), 0) << keyed;
    EXPECT_TRUE(same(out, red)) << keyed;
    EXPECT_EQ(Send(f.grid, LCM_GETROWLABEL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(label)), 0) << keyed;
    EXPECT_STREQ(label, "six") << keyed;
    at(1, 603);
    EXPECT_EQ(Send(f.grid, LCM_GETCELLCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&out)), 0) << keyed;
    EXPECT_TRUE(same(out, blue)) << keyed;
    for (int32_t i : {600, 602}) {
      at(0, i);
      EXPECT_EQ(Send(f.grid, LCM_GETROWCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&out)), 0) << keyed;
      EXPECT_TRUE(same(out, unset)) << keyed << " row " << i;
    }
    // Rows 2 and 900 are not in the window.
    for (int32_t i : {2, 900}) {
      at(0, i);
      EXPECT_EQ(Send(f.grid, LCM_SETROWCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&red)), LCERR_LOCKFAILED);
      EXPECT_EQ(Send(f.grid, LCM_GETROWCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&out)), LCERR_LOCKFAILED);
      EXPECT_EQ(Send(f.grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&red)), LCERR_LOCKFAILED);
      EXPECT_EQ(Send(f.grid, LCM_GETROWLABEL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(label)), LCERR_LOCKFAILED);
    }
    // Painted: the window's second row is red, its fourth row's column 1 blue, the rest not; a
    // NULL flag on the third row's column 0 shows the null text there.
    RECT client;
    GetClientRect(f.grid, &client);
    const std::vector<uint32_t> plain = ClientPixels(f.grid, true);
    at(0, 602);
    ASSERT_EQ(Send(f.grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, LCCF_NULL), 0);
    const std::vector<uint32_t> printed = ClientPixels(f.grid, true);
    const uint32_t* bits = printed.data();
    const size_t pixels = printed.size();
    const int label0 = Send(f.grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH);
    const int width0 = static_cast<int>(Send(f.grid, LCM_GETCOLWIDTH, 0)) * LOWORD(GetDialogBaseUnits()) / 4;
    auto pixel = [&](int x, int slot) {
      const uint32_t p = bits[(heading + slot * height + height / 2) * client.right + x];
      return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    const int x0 = label0 + 3, x1 = label0 + width0 + 3;
    EXPECT_EQ(pixel(x0, 1), RGB(255, 0, 0)) << keyed;
    EXPECT_EQ(pixel(x1, 3), RGB(0, 0, 255)) << keyed;
    EXPECT_EQ(pixel(x1, 1), RGB(255, 0, 0)) << keyed;
    EXPECT_NE(pixel(x0, 0), RGB(255, 0, 0)) << keyed;
    EXPECT_NE(pixel(x0, 2), RGB(255, 0, 0)) << keyed;
    EXPECT_NE(pixel(x0, 3), RGB(0, 0, 255)) << keyed;
    int changedRows[8] = {};
    for (size_t i = 0; i < pixels; ++i) {
      const int y = static_cast<int>(i / client.right);
      const int slot = y < heading ? -1 : (y - heading) / height;
      if (plain[i] != bits[i] && slot >= 0 && slot < 8) ++changedRows[slot];
    }
    EXPECT_GT(changedRows[2], 0) << keyed;
    EXPECT_EQ(changedRows[1] + changedRows[3], 0) << keyed;
    // Labels: the window's rows have theirs (the second its own text), the fifth its own colours.
    auto ink = [&](int slot) {  // black text pixels inside the label face
      int n = 0;
      for (int y = heading + slot * height + 2; y < heading + (slot + 1) * height - 3; ++y)
        for (int x = 2; x < label0 - 3; ++x) n += (bits[y * client.right + x] & 0xFFFFFF) == 0;
      return n;
    };
    EXPECT_GT(ink(1), 0) << keyed;
    EXPECT_GT(ink(2), 0) << keyed;
    const uint32_t labelBack = bits[(heading + 4 * height + 1) * client.right + 1];
    EXPECT_EQ(labelBack & 0xFFFFFF, 0x0000FFu) << keyed;  // blue in the DIB's BGR order
  }
}

// Keyed mode: a style change on a row of the window redraws that row where the window shows it
// (slot 2 here): afterwards the screen is what a full paint draws, and the row did change.
TEST(VirtualRequests, KeyedStyleChangesRedrawTheirRow) {
  VirtualFixture f(kStyle | LCS_ROWNUMBERS | WS_VISIBLE);
  SetWindowPos(f.host.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ASSERT_EQ(f.Start(true, 1000), 0);
  f.VScroll(SB_THUMBTRACK, 60);
  const int32_t key = (600 + 2) * 7 + 3;  // slot 2 of the window
  ASSERT_EQ(Send(f.grid, LCM_GETTOPROW), 600 * 7 + 3);
  RECT client;
  GetClientRect(f.grid, &client);
  const int heading = static_cast<int>(Send(f.grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT));
  const int height = static_cast<int>(Send(f.grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT));
  const LATTICECOLORS red{RGB(255, 0, 0), RGB(255, 255, 0), LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  const LATTICECOLORS blue{RGB(0, 0, 255), RGB(255, 255, 255), LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  LOGFONTA bold = {};
  bold.lfHeight = -15;
  bold.lfWeight = FW_BOLD;
  std::strcpy(bold.lfFaceName, "Tahoma");
  LOGFONTA italic = bold;  // a cell font differing from the row's
  italic.lfHeight = -17;
  italic.lfItalic = TRUE;
  struct Change {
    const char* name;
    UINT msg;
    uint16_t col;
    LPARAM value;
  };
  const Change changes[] = {
      {"row colours", LCM_SETROWCOLORS, 0, reinterpret_cast<LPARAM>(&red)},
      {"cell colours", LCM_SETCELLCOLORS, 1, reinterpret_cast<LPARAM>(&blue)},
      {"label colours", LCM_SETCELLCOLORS, LC_LABELCOL, reinterpret_cast<LPARAM>(&red)},
      {"row font", LCM_SETROWFONT, 0, reinterpret_cast<LPARAM>(&bold)},
      {"cell font", LCM_SETCELLFONT, 1, reinterpret_cast<LPARAM>(&italic)},
      {"row label", LCM_SETROWLABEL, 0, reinterpret_cast<LPARAM>("six")},
  };
  for (const Change& c : changes) {
    InvalidateRect(f.grid, nullptr, TRUE);
    UpdateWindow(f.grid);
    const std::vector<uint32_t> before = ClientPixels(f.grid, false);
    Send(f.grid, LCM_SETCURSOR, c.col, key);
    ASSERT_EQ(Send(f.grid, c.msg, LCSEL_CURSOR, c.value), 0) << c.name;
    UpdateWindow(f.grid);
    const std::vector<uint32_t> shown = ClientPixels(f.grid, false);
    const std::vector<uint32_t> painted = ClientPixels(f.grid, true);
    ASSERT_EQ(shown.size(), painted.size());
    int changed = 0, wrong = 0, outside = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      const int y = static_cast<int>(i / client.right);
      const bool inRow = y >= heading + 2 * height && y < heading + 3 * height;
      if (shown[i] != painted[i]) ++wrong;
      if (before[i] != painted[i]) ++(inRow ? changed : outside);
    }
    EXPECT_GT(changed, 0) << c.name << ": the style shows in its row";
    EXPECT_EQ(outside, 0) << c.name << ": no other row changes";
    EXPECT_EQ(wrong, 0) << c.name << ": the screen shows what a full paint draws";
  }
}

TEST(VirtualRequests, InsertAndDeleteInsideAndOutsideTheWindow) {
  VirtualFixture f;
  ASSERT_EQ(f.Start(false, 1000), 0);
  const int32_t p = static_cast<int32_t>(f.page);
  uint32_t data[64] = {};
  auto insert = [&](int32_t row) {
    ++f.parent.rows;  // the parent changes its data first
    f.parent.log.clear();
    f.host.Clear();
    data[0] = 5000 + row;
    Send(f.grid, LCM_SETCURSOR, 0, row);
    return Send(f.grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(data));
  };
  auto remove = [&](int32_t row) {
    --f.parent.rows;
    f.parent.log.clear();
    f.host.Clear();
    Send(f.grid, LCM_SETCURSOR, 0, row);
    return Send(f.grid, LCM_DELETEROW, LCSEL_CURSOR);
  };

  // Inside: the data given is shown at once, nothing is asked.
  EXPECT_EQ(insert(2), 2);
  EXPECT_EQ(f.parent.Take(), "");
  EXPECT_EQ(f.host.Codes(), (std::vector<int>{LCN_ROWINSERTING, LCN_ROWINSERTED}));
  EXPECT_EQ(RowAt(f.grid, 2), 5002);
  EXPECT_EQ(Send(f.grid, LCM_GETROWCOUNT), 1001);

  // Far below: the window moves so that the row is the lowest fully visible one.
  EXPECT_EQ(insert(500), 500);
  EXPECT_EQ(f.parent.Take(), Sequence("Row " + std::to_string(500 - p + 1), 500 - p + 1, p - 1, "Next", 1)
                                 .c_str());
  EXPECT_EQ(RowAt(f.grid, 500), 5500);
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 500 - p + 1);

  // Delete inside: the row after the last one held, in the parent's new numbering.
  EXPECT_EQ(remove(500), 0);
  EXPECT_EQ(f.parent.Take(), "Next " + std::to_string(500 - 1));
  EXPECT_EQ(f.host.Codes(), (std::vector<int>{LCN_ROWDELETING, LCN_ROWDELETED}));
  EXPECT_EQ(Send(f.grid, LCM_GETROWCOUNT), 1001);
  // Delete before the window: nothing is asked, the window's rows stand one lower.
  EXPECT_EQ(remove(10), 0);
  EXPECT_EQ(f.parent.Take(), "");
  EXPECT_EQ(Send(f.grid, LCM_GETTOPROW), 500 - p);
  EXPECT_EQ(Send(f.grid, LCM_GETROWCOUNT), 1000);

  // Keyed: the data begins with the key; without data the insertion is refused up front.
  ASSERT_EQ(f.Start(true, 1000), 0);
  f.host.Clear();
  Send(f.grid, LCM_SETCURSOR, 0, 10);
  EXPECT_EQ(Send(f.grid, LCM_INSERTROW, LCSEL_CURSOR, 0), LCERR_NULLPOINTER);
  EXPECT_TRUE(f.host.Codes().empty());
}

// A table of INT32_MAX rows that gains one more still answers a count, INT32_MAX, and never a
// negative one; in either mode.
TEST(VirtualRequests, CountStaysPositivePastTheLastRowNumber) {
  VirtualFixture f;
  for (const bool keyed : {false, true}) {
    f.parent.rows = 1000;
    ASSERT_EQ(f.Start(keyed, INT32_MAX), 0) << keyed;
    EXPECT_EQ(Send(f.grid, LCM_GETROWCOUNT), INT32_MAX) << keyed;
    uint32_t data[64] = {};
    data[0] = keyed ? 12 * 7 + 3 : 7;
    Send(f.grid, LCM_SETCURSOR, 0, keyed ? 3 : 2);
    EXPECT_GE(Send(f.grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(data)), 0) << keyed;
    EXPECT_EQ(Send(f.grid, LCM_GETROWCOUNT), INT32_MAX) << keyed;
  }
}

// Painting shows the rows of the window: owner-draw notifications name them (keys in keyed mode).
TEST(VirtualRequests, PaintingAndClicksNameTheRowsOfTheWindow) {
  for (bool keyed : {false, true}) {
    VirtualFixture f;
    Send(f.grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
    ASSERT_EQ(f.Start(keyed, 1000), 0);
    f.VScroll(SB_THUMBTRACK, keyed ? 60 : 600);
    const long top = keyed ? 600 : 600;  // row 600: 60 % of 1000 rows, or the thumb at 600
    const long last = top + static_cast<long>(f.page) - 1;
    const auto shown = keyed ? std::make_pair(top * 7 + 3, last * 7 + 3) : std::make_pair(top, last);
    EXPECT_EQ(PaintedRows(f), shown) << keyed;
    // A click on the second row shown names it the same way.
    const int heading = static_cast<int>(Send(f.grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT));
    const int height = static_cast<int>(Send(f.grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT));
    const int label = static_cast<int>(Send(f.grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH));
    f.host.Clear();
    Send(f.grid, WM_LBUTTONDOWN, 0, MAKELPARAM(label + 3, heading + height + 2));
    ASSERT_FALSE(f.host.notifications.empty());
    EXPECT_EQ(f.host.notifications[0].code, LCN_LBUTTONDOWN);
    EXPECT_EQ(f.host.notifications[0].row, keyed ? (top + 1) * 7 + 3 : top + 1) << keyed;
  }
}

// A wrapper class whose name contains "LatticeVBX" answers its own requests.
VirtualParent g_wrapperParent;
LRESULT CALLBACK WrapperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (VirtualParent::IsRequest(msg)) {
    g_wrapperParent.Answer(msg, wParam, lParam);
    return 0;
  }
  return CallWindowProcA(reinterpret_cast<WNDPROC>(&LatticeWndFn), hwnd, msg, wParam, lParam);
}

TEST(VirtualRequests, LatticeVbxWrapperAnswersItsOwnRequests) {
  WNDCLASSA wc = {};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA("lattice.dll"), "MKLattice", &wc));
  wc.lpfnWndProc = &WrapperProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VirtualLatticeVBXWrap";
  wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  ASSERT_NE(RegisterClassA(&wc), 0);
  {
    TestHost host;
    long parentRequests = 0;
    host.onMessage = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
      if (VirtualParent::IsRequest(msg)) ++parentRequests;
      return false;
    };
    HWND grid = host.CreateGrid(kStyle, 9, 0, 0, 300, 200, "", "VirtualLatticeVBXWrap");
    ASSERT_NE(grid, nullptr);
    Send(grid, LCM_SETCOLCOUNT, 2);
    g_wrapperParent = VirtualParent{};
    g_wrapperParent.expectedId = 9;
    ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, 0, 1000), 0);
    const uint32_t page = static_cast<uint32_t>(g_wrapperParent.log.size());
    ASSERT_GE(page, 3u);
    EXPECT_EQ(g_wrapperParent.Take(), Sequence("First 0", 0, page - 1, "Next", 1));
    Send(grid, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(g_wrapperParent.Take(), "Next " + std::to_string(page - 1));
    EXPECT_EQ(parentRequests, 0);
    DestroyWindow(grid);
  }
  UnregisterClassA("VirtualLatticeVBXWrap", GetModuleHandleA(nullptr));
}

}  // namespace
