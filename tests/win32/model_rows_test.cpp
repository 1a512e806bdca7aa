// Row and cell messages through a real control: selectors and cursors, insertion and deletion
// with their notifications and vetoes, moving and copying rows, cells and cell flags, re-sorting
// a row, the selection word of LCS_MULTIROW, and deleting all rows.
#include "model_fixture.h"

namespace {

using lattice_test::Notification;
using model_test::Bytes;
using model_test::ModelTest;
using model_test::Ptr;
using model_test::Send;

// Drives one grid through its row and cell messages and checks the answers, the rows read back and
// the notifications the host recorded. The set-up gives a test a one-byte and a four-byte column,
// so a row holds 5 data bytes and its first byte serves as its identity. The cursor is shared
// state: the helpers that append rows or read them by index move it, so tests set it again before
// a message that uses LCSEL_CURSOR. Fill ends by clearing the recorded notifications, so that
// later checks see what the messages under test raised.
class RowMessages : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    Columns({{LCT_UINT1, 1}, {LCT_INT4, 4}});
  }
  // Rows whose first byte is each of `firsts`, appended in order.
  void Fill(std::initializer_list<uint8_t> firsts) {
    // A failed ASSERT leaves Fill but not the calling test, which then goes on with fewer rows.
    for (uint8_t f : firsts) ASSERT_GE(AppendFilled(f), 0);
    host.Clear();
  }
  // Reads through Row(), which puts the cursor on the row it fetches; a cursor set before this
  // call is lost.
  Bytes Firsts() {
    Bytes out;
    for (int r = 0; r < Rows(); ++r) out.push_back(FirstByte(r));
    return out;
  }
  // Selects by LCSEL_CURRENT and leaves the cursor alone, so it can be called between setting the
  // cursor and using it.
  uint8_t CurrentFirst() {
    uint8_t data[8] = {};
    EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_CURRENT, Ptr(data)), 0);
    return data[0];
  }
  // Answers `answer` to notifications with this code.
  void Refuse(int code, LPARAM answer = 1) {
    // The handler outlives this call, hence the captures by value. The veto travels through
    // LCM_SETNOTIFYRESULT, sent while the notification is being handled; the handler itself
    // returns 0 even when it refuses.
    host.onNotify = [code, answer](const Notification& n) -> LRESULT {
      if (n.code == code) Send(n.control, LCM_SETNOTIFYRESULT, 0, answer);
      return 0;
    };
  }
};

TEST_F(RowMessages, InsertPositions) {
  uint8_t data[8] = {0x5A};
  struct Case {
    const char* what;
    int rowsBefore;
    int32_t cursor;
    WPARAM selector;
    LRESULT expected;
  } cases[] = {
      {"empty control, cursor 0 appends", 0, 0, LCSEL_CURSOR, 0},
      {"empty control, current row", 0, 0, LCSEL_CURRENT, 0},
      {"empty control, cursor -2", 0, LC_APPENDROW, LCSEL_CURSOR, 0},
      {"cursor -2 appends", 3, LC_APPENDROW, LCSEL_CURSOR, 3},
      {"cursor at the count appends", 3, 3, LCSEL_CURSOR, 3},
      {"cursor past the count", 3, 5, LCSEL_CURSOR, LCERR_BADROW},
      {"heading row", 3, LC_HEADINGROW, LCSEL_CURSOR, LCERR_BADROW},
      {"before row 1", 3, 1, LCSEL_CURSOR, 1},
      {"selection modes need LCS_MULTIROW", 3, 0, LCSEL_FIRSTSEL, LCERR_FAIL},
  };
  // The expected value doubles as the outcome: 0 or more is the new row's index, a negative one is
  // an error that must leave the row count and the notifications untouched.
  for (const Case& k : cases) {
    Send(grid, LCM_DELETEALLROWS);
    for (int r = 0; r < k.rowsBefore; ++r) AppendFilled(static_cast<uint8_t>(r));
    host.Clear();
    // Has to follow the filling loop, because AppendFilled leaves its own cursor behind.
    Send(grid, LCM_SETCURSOR, 0, k.cursor);
    EXPECT_EQ(Send(grid, LCM_INSERTROW, k.selector, Ptr(data)), k.expected) << k.what;
    const bool inserted = k.expected >= 0;
    EXPECT_EQ(Rows(), k.rowsBefore + (inserted ? 1 : 0)) << k.what;
    if (inserted) {
      EXPECT_EQ(FirstByte(static_cast<int>(k.expected)), 0x5A) << k.what;
      // ASSERT, since the next two lines index the notifications. Both carry the index the row
      // ends up at, even the first one, which is sent before the row exists.
      ASSERT_EQ(host.Codes(), (std::vector<int>{LCN_ROWINSERTING, LCN_ROWINSERTED})) << k.what;
      EXPECT_EQ(host.notifications[0].row, k.expected);
      EXPECT_EQ(host.notifications[1].row, k.expected);
    } else {
      EXPECT_TRUE(host.notifications.empty()) << k.what;
    }
  }
  // Without data the row is zero; without columns nothing can be inserted.
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, 0), 0);
  // Byte 4 is the last byte of the four-byte column. Row() fills its buffer with 0xEE beforehand,
  // so a 0 here was written by the control.
  EXPECT_EQ(Row(0)[4], 0);
  Send(grid, LCM_RESET);
  EXPECT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(data)), LCERR_FAIL);
}

TEST_F(RowMessages, ParentRefusesInsertionAndDeletion) {
  Fill({1, 2, 3});
  Refuse(LCN_ROWINSERTING);
  Send(grid, LCM_SETCURSOR, 0, 1);
  EXPECT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, 0), LCERR_FAIL);
  // A refused insertion stops at the question: LCN_ROWINSERTED must not follow.
  EXPECT_EQ(host.Codes(), std::vector<int>{LCN_ROWINSERTING});
  EXPECT_EQ(Firsts(), (Bytes{1, 2, 3}));

  host.Clear();
  Refuse(LCN_ROWDELETING);
  Send(grid, LCM_SETCURSOR, 0, 1);
  EXPECT_EQ(Send(grid, LCM_DELETEROW, LCSEL_CURSOR), LCERR_FAIL);
  EXPECT_EQ(host.Codes(), std::vector<int>{LCN_ROWDELETING});
  EXPECT_EQ(host.notifications[0].row, 1);
  EXPECT_EQ(Firsts(), (Bytes{1, 2, 3}));

  host.onNotify = nullptr;
  host.Clear();
  Send(grid, LCM_SETCURSOR, 0, 1);
  EXPECT_EQ(Send(grid, LCM_DELETEROW, LCSEL_CURSOR), 0);
  EXPECT_EQ(host.Codes(), (std::vector<int>{LCN_ROWDELETING, LCN_ROWDELETED}));
  EXPECT_EQ(host.notifications[1].row, 1);
  EXPECT_EQ(Firsts(), (Bytes{1, 3}));
  // Two rows are left, so 2 equals the count. Insertion takes that as an append, but deletion
  // needs an existing row.
  Send(grid, LCM_SETCURSOR, 0, 2);
  EXPECT_EQ(Send(grid, LCM_DELETEROW, LCSEL_CURSOR), LCERR_BADROW);
  Send(grid, LCM_DELETEALLROWS);
  // Without rows there is no current row, which is LCERR_FAIL and not the LCERR_BADROW of a bad
  // cursor.
  EXPECT_EQ(Send(grid, LCM_DELETEROW, LCSEL_CURRENT), LCERR_FAIL);
}

// The answer of a notification raised while the parent handles LCN_ROWINSERTING does not become
// the insertion's answer, in either direction.
TEST_F(RowMessages, NestedNotificationDoesNotLeakIntoTheVeto) {
  Fill({1});
  for (LPARAM outer : {0, 1}) {
    host.onNotify = [outer](const Notification& n) -> LRESULT {
      if (n.code == LCN_ROWINSERTING) {
        // The outer answer is set before the nested notification is raised. If both shared one
        // slot, the nested answer, 1 - outer, would overwrite it and turn the result round.
        Send(n.control, LCM_SETNOTIFYRESULT, 0, outer);
        Send(n.control, LCM_NOTIFY, LCN_SELCHANGE);
      } else if (n.code == LCN_SELCHANGE) {
        Send(n.control, LCM_SETNOTIFYRESULT, 0, 1 - outer);
      }
      return 0;
    };
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    const LRESULT result = Send(grid, LCM_INSERTROW, LCSEL_CURSOR, 0);
    // The accepted append finds one row, so its index is 1; the refused one adds nothing.
    EXPECT_EQ(result, outer ? LCERR_FAIL : 1) << "outer answer " << outer;
  }
}

// A parent that deletes rows while it is asked about a deletion leaves a row number that may be
// gone: the deletion answers LCERR_BADROW instead of working on a row that does not exist.
TEST_F(RowMessages, ParentChangesRowsDuringTheQuestion) {
  Fill({1, 2, 3});
  host.onNotify = [](const Notification& n) -> LRESULT {
    // No answer is set, so the deletion is not vetoed. Row 2 was valid when the question was asked
    // and is gone when the handler returns, so the index has to be checked again after the
    // notification.
    if (n.code == LCN_ROWDELETING) Send(n.control, LCM_DELETEALLROWS);
    return 0;
  };
  Send(grid, LCM_SETCURSOR, 0, 2);
  EXPECT_EQ(Send(grid, LCM_DELETEROW, LCSEL_CURSOR), LCERR_BADROW);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(RowMessages, CursorStepping) {
  Fill({1, 2, 3});
  Send(grid, LCM_SETCURSOR, 0, 0);
  uint8_t data[8];
  Bytes visited;
  LRESULT result;
  // LCSEL_ADVANCE reads the row at the cursor first and steps afterwards. After row 2 the cursor
  // becomes LC_NOROW, and the next read fails and ends the loop.
  while ((result = Send(grid, LCM_GETROW, LCSEL_CURSOR | LCSEL_ADVANCE, Ptr(data))) == 0)
    visited.push_back(data[0]);
  EXPECT_EQ(result, LCERR_BADROW);
  EXPECT_EQ(visited, (Bytes{1, 2, 3}));
  EXPECT_EQ(Send(grid, LCM_GETROWCURSOR), LC_NOROW);
  Send(grid, LCM_SETCURSOR, 0, LC_LASTROW);
  // LC_LASTROW is turned into a real index: with three rows it reads back as 2.
  EXPECT_EQ(Send(grid, LCM_GETROWCURSOR), 2);
  visited.clear();
  while (Send(grid, LCM_GETROW, LCSEL_CURSOR | LCSEL_STEPBACK, Ptr(data)) == 0) visited.push_back(data[0]);
  EXPECT_EQ(visited, (Bytes{3, 2, 1}));
  // Setting the cursor does not check the column: 7 is kept although there are two columns, and
  // the error appears when a selector resolves it.
  Send(grid, LCM_SETCURSOR, 7, 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLCURSOR), 7);
  EXPECT_EQ(Send(grid, LCM_SELECTORCOLUMN, LCSEL_CURSOR), LCERR_BADCOLUMN);
  Send(grid, LCM_SETCURSOR, 1, 0);
  EXPECT_EQ(Send(grid, LCM_SELECTORCOLUMN, LCSEL_CURSOR | LCSEL_ADVANCE), 1);
  EXPECT_EQ(Send(grid, LCM_GETCOLCURSOR), 1) << "LCM_SELECTORCOLUMN does not step";
  EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_CURRENT, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_NEXTSEL, Ptr(data)), LCERR_FAIL);
}

TEST_F(RowMessages, SelectionIterationWithoutSelectedRows) {
  // Create destroys the grid made by SetUp together with its columns, so they have to be defined
  // again.
  Create(LCS_NUMBERS | LCS_MULTIROW);
  Columns({{LCT_UINT1, 1}});
  Fill({1, 2});
  uint8_t data[8];
  EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_FIRSTSEL, Ptr(data)), LCERR_BADROW) << "nothing selected";
  // Every row message starts an iteration (the insertions did); its end is -3, also for a
  // deletion loop, and afterwards mode 3 is refused until a row message starts another.
  EXPECT_EQ(Send(grid, LCM_DELETEROW, LCSEL_NEXTSEL), LCERR_NONE);
  EXPECT_EQ(Send(grid, LCM_DELETEROW, LCSEL_NEXTSEL), LCERR_FAIL) << "the iteration ended";
  EXPECT_EQ(Rows(), 2);
}

TEST_F(RowMessages, CurrentRowFollowsInsertionsAndDeletions) {
  Fill({1});
  Send(grid, LCM_SETCURSOR, 0, 0);
  Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr("\x02"));
  EXPECT_EQ(CurrentFirst(), 1) << "inserting before the current row moves it down";
  // The cursor and the current row are independent: the cursor goes to row 0 while the current row
  // stays on the row holding 1, now at index 1.
  Send(grid, LCM_SETCURSOR, 0, 0);
  Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr("\x03"));
  EXPECT_EQ(Firsts(), (Bytes{3, 2, 1}));
  EXPECT_EQ(CurrentFirst(), 1);  // row 2, the last
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr("\x04"));
  EXPECT_EQ(CurrentFirst(), 1) << "appending after it does not";
  // Takes the appended row away again, leaving 3, 2, 1 with the current row last. Deleting it then
  // leaves no row after it to become current, so the choice falls on index 1, which holds 2.
  Send(grid, LCM_SETCURSOR, 0, 3);
  Send(grid, LCM_DELETEROW, LCSEL_CURSOR);
  Send(grid, LCM_DELETEROW, LCSEL_CURRENT);
  EXPECT_EQ(CurrentFirst(), 2) << "deleting the current last row makes the one before current";
  Send(grid, LCM_SETCURSOR, 0, 0);
  Send(grid, LCM_DELETEROW, LCSEL_CURSOR);
  EXPECT_EQ(CurrentFirst(), 2) << "deleting a row before it moves it up";
}

TEST_F(RowMessages, MoveRows) {
  // The target is counted before the source is taken out. Moving row 0 to 3 places it before the
  // row holding 4, so it ends at index 2. Targets 1 and 2 for row 1 both mean its present place.
  // The count, 4, is not accepted as an append here, unlike in LCM_INSERTROW; LC_APPENDROW is
  // needed.
  struct Case {
    int32_t source, target;
    LRESULT result;
    Bytes order;
  } cases[] = {
      {0, 3, 0, {2, 3, 1, 4}},          {0, LC_APPENDROW, 0, {2, 3, 4, 1}},
      {0, LC_LASTROW, 0, {2, 3, 1, 4}}, {3, 0, 0, {4, 1, 2, 3}},
      {1, 1, 0, {1, 2, 3, 4}},          {1, 2, 0, {1, 2, 3, 4}},
      {2, 0, 0, {3, 1, 2, 4}},          {0, 4, LCERR_BADROW, {1, 2, 3, 4}},
      {5, 1, LCERR_BADROW, {1, 2, 3, 4}},
  };
  for (const Case& k : cases) {
    Send(grid, LCM_DELETEALLROWS);
    Fill({1, 2, 3, 4});
    Send(grid, LCM_SETCURSOR, 0, k.source);
    EXPECT_EQ(Send(grid, LCM_MOVEROW, LCSEL_CURSOR, k.target), k.result) << k.source << "->" << k.target;
    EXPECT_EQ(Firsts(), k.order) << k.source << "->" << k.target;
    // Derived from the expected order, so it is false both for moves to the same place and for
    // errors; neither may notify the parent.
    const bool moved = k.order != Bytes{1, 2, 3, 4};
    if (moved) {
      // A move is announced as a deletion of the source alone; no insertion codes are sent.
      EXPECT_EQ(host.Codes(), (std::vector<int>{LCN_ROWDELETING, LCN_ROWDELETED}));
    } else {
      EXPECT_TRUE(host.notifications.empty());
    }
  }
  Send(grid, LCM_DELETEALLROWS);
  EXPECT_EQ(Send(grid, LCM_MOVEROW, LCSEL_CURRENT, 0), LCERR_FAIL) << "no rows";
}

// A refused move answers LCERR_FAIL with every row as it was: nothing is duplicated.
TEST_F(RowMessages, RefusedMoveChangesNothing) {
  Fill({1, 2, 3});
  // LCM_SETCURSOR takes the column in wParam and the row in lParam, so this is column 1 of row 0.
  Send(grid, LCM_SETCURSOR, 1, 0);
  Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, 0x10);
  host.Clear();
  Refuse(LCN_ROWDELETING);
  Send(grid, LCM_SETCURSOR, 0, 0);
  EXPECT_EQ(Send(grid, LCM_MOVEROW, LCSEL_CURSOR, LC_APPENDROW), LCERR_FAIL);
  // The question comes before anything is moved. A control that inserted the copy first would show
  // a fourth row here.
  EXPECT_EQ(host.Codes(), std::vector<int>{LCN_ROWDELETING});
  EXPECT_EQ(host.notifications[0].row, 0);
  EXPECT_EQ(Firsts(), (Bytes{1, 2, 3}));
  Send(grid, LCM_SETCURSOR, 1, 0);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), 0x10);
  host.onNotify = nullptr;
  // The moved row takes its cell flags along.
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_MOVEROW, LCSEL_CURSOR, LC_APPENDROW), 0);
  Send(grid, LCM_SETCURSOR, 1, 2);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), 0x10);
  // Row 0 is now the former row 1, which had no flags. Flags kept by index instead of by row would
  // still show 0x10 here.
  Send(grid, LCM_SETCURSOR, 1, 0);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), 0);
}

// A copy gets its own copy of the source's cell flags and sends no notification.
TEST_F(RowMessages, CopyRows) {
  Fill({1, 2, 3});
  Send(grid, LCM_SETCURSOR, 1, 1);
  Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, LCCF_NULL);
  host.Clear();
  Send(grid, LCM_SETCURSOR, 0, 1);
  // Row 1 is copied to the front, which pushes the source itself to index 2; the flag checks below
  // rely on that.
  ASSERT_EQ(Send(grid, LCM_COPYROW, LCSEL_CURSOR, 0), 0);
  EXPECT_EQ(Firsts(), (Bytes{2, 1, 2, 3}));
  EXPECT_TRUE(host.notifications.empty());
  Send(grid, LCM_SETCURSOR, 1, 0);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), LCCF_NULL);
  // Clearing the flags on the copy shows whether the two rows share a table: if they did, the
  // source at index 2 would lose LCCF_NULL too.
  Send(grid, LCM_SETCURSOR, 1, 0);
  Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, 0);
  Send(grid, LCM_SETCURSOR, 1, 2);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), LCCF_NULL) << "the source keeps its own";
  Send(grid, LCM_SETCURSOR, 0, 3);
  EXPECT_EQ(Send(grid, LCM_COPYROW, LCSEL_CURSOR, LC_APPENDROW), 0);
  EXPECT_EQ(Firsts(), (Bytes{2, 1, 2, 3, 3}));
  EXPECT_EQ(Send(grid, LCM_COPYROW, LCSEL_CURRENT, 9), LCERR_BADROW);
}

TEST_F(RowMessages, CellsAndCellFlags) {
  Fill({1, 2});
  int32_t value = 0x01020304;
  Send(grid, LCM_SETCURSOR, 1, 1);
  ASSERT_EQ(Send(grid, LCM_SETCELL, LCSEL_CURSOR, Ptr(&value)), 0);
  // Column 1 starts at byte 1, after the one-byte column, and the value is stored low byte first,
  // so 0x04 comes first.
  EXPECT_EQ(Row(1)[1], 0x04);
  EXPECT_EQ(Row(1)[0], 2) << "other cells keep their bytes";
  // 0 | 4 | 16 walks down each column, then to the next column.
  Send(grid, LCM_SETCURSOR, 0, 0);
  std::vector<std::pair<long, long>> walk;
  for (;;) {
    // The position is read before LCM_GETCELL, because that message moves the cursor on. Past the
    // last cell it fails, and that round is not recorded.
    const long r = static_cast<long>(Send(grid, LCM_GETROWCURSOR));
    const long c = static_cast<long>(Send(grid, LCM_GETCOLCURSOR));
    uint8_t cell[8];
    if (Send(grid, LCM_GETCELL, LCSEL_CURSOR | LCSEL_ADVANCE | LCSEL_DOWNCOLUMN, Ptr(cell)) != 0) break;
    walk.push_back({r, c});
  }
  EXPECT_EQ(walk, (std::vector<std::pair<long, long>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(Send(grid, LCM_GETROWCURSOR), LC_NOROW);
  EXPECT_EQ(Send(grid, LCM_GETCOLCURSOR), LC_NOCOL);

  struct Case {
    const char* what;
    int32_t row;
    uint16_t column;
    WPARAM selector;
    LRESULT expected;
  } cases[] = {
      {"row past the end", 2, 0, LCSEL_CURSOR, LCERR_BADROW},
      {"column past the end", 0, 2, LCSEL_CURSOR, LCERR_BADCOLUMN},
      {"heading row", LC_HEADINGROW, 0, LCSEL_CURSOR, LCERR_BADROW},
      {"label column", 0, LC_LABELCOL, LCSEL_CURSOR, LCERR_BADCOLUMN},
      {"selection modes", 0, 0, LCSEL_FIRSTSEL, LCERR_FAIL},
      {"a cell", 1, 1, LCSEL_CURSOR, 0},
  };
  // The answer is either the flags or an error code in the same result, so 0 for the valid cell
  // means that no flag is set.
  for (const Case& k : cases) {
    Send(grid, LCM_SETCURSOR, k.column, k.row);
    EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, k.selector), k.expected) << k.what;
  }
  Send(grid, LCM_SETCURSOR, 1, 1);
  EXPECT_EQ(Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, LCCF_NULL | 0x8000), 0);
  // One word per column. The 0xFFFF filler makes the 0 expected for column 0 a value the control
  // must have written.
  uint16_t flags[2] = {0xFFFF, 0xFFFF};
  Send(grid, LCM_SETCURSOR, 0, 1);
  ASSERT_EQ(Send(grid, LCM_GETROWCELLFLAGS, LCSEL_CURSOR, Ptr(flags)), 0);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], LCCF_NULL | 0x8000);
  const uint16_t set[2] = {7, 0};
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_SETROWCELLFLAGS, LCSEL_CURSOR, Ptr(set)), 0);
  Send(grid, LCM_SETCURSOR, 0, 0);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), 7);
  EXPECT_EQ(Send(grid, LCM_GETROWCELLFLAGS, LCSEL_CURRENT, 0), LCERR_NULLPOINTER);
  Send(grid, LCM_DELETEALLROWS);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURRENT), LCERR_FAIL) << "no rows";
}

TEST_F(RowMessages, SortedRowsKeepTheirPlace) {
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, LCCS_SORTKEY1), 0);
  for (uint8_t f : {5, 1, 3}) {
    uint8_t data[8] = {f};
    // With the cursor on row 0 an unsorted grid would end as 3, 1, 5; the key decides instead and
    // gives 1, 3, 5.
    Send(grid, LCM_SETCURSOR, 0, 0);  // ignored with data while sorted
    Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(data));
  }
  EXPECT_EQ(Firsts(), (Bytes{1, 3, 5}));
  uint8_t four[8] = {4};
  Send(grid, LCM_SETCURSOR, 0, 0);
  // Row 0 changes from 1 to 4. Between 3 and 5 its place is index 1, and that index is the answer,
  // so a positive result is not an error.
  EXPECT_EQ(Send(grid, LCM_SETROW, LCSEL_CURSOR, Ptr(four)), 1) << "the row's new index";
  EXPECT_EQ(Firsts(), (Bytes{3, 4, 5}));
  const uint8_t nine = 9;
  Send(grid, LCM_SETCURSOR, 0, 0);
  // Writing one key cell re-sorts as well: 3 becomes 9 and the row goes from index 0 to 2.
  EXPECT_EQ(Send(grid, LCM_SETCELL, LCSEL_CURSOR, Ptr(&nine)), 2);
  EXPECT_EQ(Firsts(), (Bytes{4, 5, 9}));
  const int32_t other = 77;
  Send(grid, LCM_SETCURSOR, 1, 0);
  EXPECT_EQ(Send(grid, LCM_SETCELL, LCSEL_CURSOR, Ptr(&other)), 0) << "not a key column";
  // Rows exist, so this failure comes from the sort order: an explicit move would break it.
  EXPECT_EQ(Send(grid, LCM_MOVEROW, LCSEL_CURRENT, 0), LCERR_FAIL);
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_COPYROW, LCSEL_CURSOR, LC_APPENDROW), 0) << "the copy goes after its source";
  EXPECT_EQ(Firsts(), (Bytes{4, 4, 5, 9}));
}

// Switching LCS_MULTIROW with rows widens and narrows every record; the data stays.
TEST_F(RowMessages, SelectionWordFollowsTheStyle) {
  for (uint8_t r = 0; r < 5; ++r) {
    Bytes data(5);
    // Row 3 holds 30 to 34. With a different value in each byte, data shifted by the added word
    // would show.
    for (int i = 0; i < 5; ++i) data[i] = static_cast<uint8_t>(r * 10 + i);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(data.data()));
  }
  Send(grid, LCM_SETCURSOR, 1, 3);
  Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, 0x22);
  for (DWORD style : {DWORD{LCS_MULTIROW}, DWORD{0}, DWORD{LCS_MULTIROW}}) {
    Send(grid, LCM_SETSTYLE, 0, LCS_NUMBERS | style);
    // The first column starts 4 bytes later with LCS_MULTIROW, which is the width of the selection
    // word in front of the data.
    EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 0), style ? 8 : 4);
    for (int r = 0; r < 5; ++r) {
      const Bytes row = Row(r);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(row[i], r * 10 + i) << "style " << style << " row " << r;
      // The data is 5 bytes long. A whole record, 9 or 13 bytes with its leading part, would
      // overwrite index 8.
      EXPECT_EQ(row[8], 0xEE) << "only the data part";
    }
    Send(grid, LCM_SETCURSOR, 1, 3);
    EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), 0x22);
  }
}

TEST_F(RowMessages, DeleteAllRows) {
  Fill({1, 2, 3});
  // A cursor away from 0, 0 is needed for the checks after the deletion to show that it was reset.
  Send(grid, LCM_SETCURSOR, 1, 2);
  Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, 1);
  EXPECT_EQ(Send(grid, LCM_DELETEALLROWS), 0);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Send(grid, LCM_GETROWCURSOR), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLCURSOR), 0);
  EXPECT_EQ(ColCount(), 2) << "the columns stay";
  // The same number of rows brings cell 1 of row 2 back, so a flag left over from the old rows
  // would be found.
  Fill({4, 5, 6});
  Send(grid, LCM_SETCURSOR, 1, 2);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), 0) << "the cell tables went with the rows";
  EXPECT_EQ(CurrentFirst(), 4);
}

}  // namespace
