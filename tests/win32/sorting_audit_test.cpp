// Sort keys through every route, as an application sees them: the answers of the sort messages
// for each key number and slot state, how the messages and the column styles move a column
// between slots, which changes sort again and which don't, where inserted rows land, and what a
// virtual control keeps of the sort styles.
#include <cstring>
#include <string>
#include <vector>

#include "model_fixture.h"
#include "shared_host_fixture.h"

namespace {

using model_test::Ptr;
using model_test::Send;

#pragma pack(push, 1)
struct Rec {
  int32_t a;     // column 0, LCT_INT4
  int32_t b;     // column 1, LCT_INT4
  char name[8];  // column 2, LCT_ZSTRING
  uint32_t seq;  // column 3, LCT_UINT4: the record's identity
  char spare[8];  // room for a column appended by a test
};
#pragma pack(pop)

class SortAudit : public lattice_test::SharedHostTest {
 protected:
  void SetUp() override { Make(LCS_NUMBERS | LCS_EDIT); }
  void Make(DWORD style) {
    NewGrid(style);
    ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 4), 0);
    const int types[4] = {LCT_INT4, LCT_INT4, LCT_ZSTRING, LCT_UINT4};
    for (int c = 0; c < 4; ++c) ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, types[c]), 0);
    ASSERT_EQ(Send(grid, LCM_SETCOLLENGTH, 2, 8), 0);
  }
  void Append(int32_t a, int32_t b = 0, const char* name = "") {
    Rec r{a, b, {}, static_cast<uint32_t>(Rows())};
    std::strncpy(r.name, name, sizeof r.name - 1);
    AppendRecord(r);
  }
  std::vector<uint32_t> Seqs() {
    std::vector<uint32_t> out;
    for (int r = 0; r < Rows(); ++r) out.push_back(RecordAt<Rec>(r).seq);
    return out;
  }
  std::vector<int> Slots() {
    return {static_cast<int>(Send(grid, LCM_GETSORTKEY, 0, 1)),
            static_cast<int>(Send(grid, LCM_GETSORTKEY, 0, 2)),
            static_cast<int>(Send(grid, LCM_GETSORTKEY, 0, 3))};
  }
  int Style(int c) { return static_cast<int>(Send(grid, LCM_GETCOLSTYLE, c)); }
  // Puts a value into column 0 of row 0 without a sort: a paste never sorts.
  void PasteA(const char* text) {
    Send(grid, LCM_SETCURCELL, 0, 0);
    ASSERT_TRUE(OpenClipboard(shared->hwnd()));
    EmptyClipboard();
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
    CloseClipboard();
    Send(grid, WM_PASTE);
  }
};

// Every message that takes a key number, for each number and slot state: key 1 on column 0
// (ascending, case rule off), slot 2 empty, key 3 on column 2 (descending, case rule on).
TEST_F(SortAudit, AnswersByKeyNumberAndSlot) {
  Append(1);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 2, 3), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTASCENDING, 0, 3), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTCASEI, 1, 3), 0);
  struct Case {
    UINT msg;
    const char* name;
    WPARAM w;
    LPARAM n;
    LRESULT expected;
  };
  const Case cases[] = {
      {LCM_GETSORTKEY, "GETSORTKEY", 0, 0, LCERR_FAIL},
      {LCM_GETSORTKEY, "GETSORTKEY", 0, 1, 0},
      {LCM_GETSORTKEY, "GETSORTKEY", 0, 2, LCERR_NONE},
      {LCM_GETSORTKEY, "GETSORTKEY", 0, 3, 2},
      {LCM_GETSORTKEY, "GETSORTKEY", 0, 4, LCERR_FAIL},
      {LCM_GETSORTKEY, "GETSORTKEY", 0, -1, LCERR_FAIL},
      {LCM_ISSORTASCENDING, "ISSORTASCENDING", 0, 0, 1},
      {LCM_ISSORTASCENDING, "ISSORTASCENDING", 0, 1, 1},
      {LCM_ISSORTASCENDING, "ISSORTASCENDING", 0, 2, LCERR_FAIL},
      {LCM_ISSORTASCENDING, "ISSORTASCENDING", 0, 3, 0},
      {LCM_ISSORTASCENDING, "ISSORTASCENDING", 0, 4, LCERR_FAIL},
      {LCM_ISSORTCASEI, "ISSORTCASEI", 0, 0, LCERR_FAIL},
      {LCM_ISSORTCASEI, "ISSORTCASEI", 0, 1, 0},
      {LCM_ISSORTCASEI, "ISSORTCASEI", 0, 2, LCERR_FAIL},
      {LCM_ISSORTCASEI, "ISSORTCASEI", 0, 3, 1},
      {LCM_ISSORTCASEI, "ISSORTCASEI", 0, 4, LCERR_FAIL},
      {LCM_SETSORTASCENDING, "SETSORTASCENDING", 1, 0, LCERR_FAIL},
      {LCM_SETSORTASCENDING, "SETSORTASCENDING", 1, 2, LCERR_FAIL},
      {LCM_SETSORTASCENDING, "SETSORTASCENDING", 1, 4, LCERR_FAIL},
      {LCM_SETSORTCASEI, "SETSORTCASEI", 1, 0, LCERR_FAIL},
      {LCM_SETSORTCASEI, "SETSORTCASEI", 1, 2, LCERR_FAIL},
      {LCM_SETSORTCASEI, "SETSORTCASEI", 1, -3, LCERR_FAIL},
      {LCM_SETSORTKEY, "SETSORTKEY", 1, 0, LCERR_FAIL},
      {LCM_SETSORTKEY, "SETSORTKEY", 1, 4, LCERR_FAIL},
      {LCM_SETSORTKEY, "SETSORTKEY", 1, -1, LCERR_FAIL},
      {LCM_GETSORTCOLUMN, "GETSORTCOLUMN", 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Send(grid, c.msg, c.w, c.n), c.expected) << "LCM_" << c.name << " n=" << c.n;
  EXPECT_EQ(Slots(), (std::vector<int>{0, LCERR_NONE, 2})) << "the refusals changed nothing";
  EXPECT_EQ(Style(0), LCCS_SORTKEY1);
  EXPECT_EQ(Style(2), LCCS_SORTKEY3 | LCCS_SORTDES | LCCS_SORTCASEI);
  // After a reset the slots are empty again.
  ASSERT_EQ(Send(grid, LCM_RESET), 0);
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), LCERR_NONE);
  EXPECT_EQ(Send(grid, LCM_ISSORTASCENDING, 0, 0), LCERR_FAIL);
}

// A column stands in one slot at most and carries the key bits of that slot only, whichever
// route put it there; a column in no slot carries no key bits.
TEST_F(SortAudit, RoutesMoveColumnsBetweenSlots) {
  struct Step {
    const char* what;
    UINT msg;
    WPARAM w;
    LPARAM l;
    std::vector<int> slots;
    std::vector<int> keyBits;  // LCCSMASK_SORTKEY | LCCS_SORTDES of columns 0..3
  };
  const int K1 = LCCS_SORTKEY1, K2 = LCCS_SORTKEY2, K3 = LCCS_SORTKEY3, D = LCCS_SORTDES;
  const int E = LCERR_NONE;
  const Step steps[] = {
      {"key 1 = col 0", LCM_SETSORTKEY, 0, 1, {0, E, E}, {K1, 0, 0, 0}},
      {"key 2 = col 1", LCM_SETSORTKEY, 1, 2, {0, 1, E}, {K1, K2, 0, 0}},
      {"key 3 = col 2 by style", LCM_SETCOLSTYLE, 2, K3, {0, 1, 2}, {K1, K2, K3, 0}},
      {"col 1 (key 2) becomes key 1", LCM_SETSORTKEY, 1, 1, {1, E, 2}, {0, K1, K3, 0}},
      {"col 3 takes slot 3 by style", LCM_SETCOLSTYLE, 3, K3 | D, {1, E, 3}, {0, K1, 0, K3 | D}},
      {"SORTDES alone on col 0: key 1", LCM_SETCOLSTYLE, 0, D, {0, E, 3}, {K1 | D, 0, 0, K3 | D}},
      {"SETSORTCOLUMN col 3 (key 3) ascending", LCM_SETSORTCOLUMN, 3, 1, {3, E, E}, {0, 0, 0, K1}},
      {"key 2 = col 0 by style, descending", LCM_SETCOLSTYLE, 0, K2 | D, {3, 0, E}, {K2 | D, 0, 0, K1}},
      {"no key bits: col 0 leaves slot 2", LCM_SETCOLSTYLE, 0, D & 0, {3, E, E}, {0, 0, 0, K1}},
      {"key 2 = col 2", LCM_SETSORTKEY, 2, 2, {3, 2, E}, {0, 0, K2, K1}},
      {"key 2 = a column past the last", LCM_SETSORTKEY, 9, 2, {3, E, E}, {0, 0, 0, K1}},
      {"SETSORTCOLUMN past the last", LCM_SETSORTCOLUMN, 9, 0, {E, E, E}, {0, 0, 0, 0}},
  };
  Append(1);
  for (const Step& s : steps) {
    EXPECT_EQ(Send(grid, s.msg, s.w, s.l), 0) << s.what;
    EXPECT_EQ(Slots(), s.slots) << s.what;
    std::vector<int> bits;
    for (int c = 0; c < 4; ++c) bits.push_back(Style(c) & (LCCSMASK_SORTKEY | LCCS_SORTDES));
    EXPECT_EQ(bits, s.keyBits) << s.what;
  }
}

// A column that loses its slot to another loses its direction with it: a direction left behind
// would read back as a key of its own when the configuration is loaded again (the direction
// alone makes a column key 1).
TEST_F(SortAudit, AColumnThatLosesItsSlotKeepsNoDirection) {
  for (int32_t a : {2, 1, 3}) Append(a, 10 - a);
  ASSERT_EQ(Send(grid, LCM_SETSORTCOLUMN, 3, 0), 0);  // key 1 on column 3, descending
  ASSERT_EQ(Send(grid, LCM_SETSORTCOLUMN, 0, 1), 0);  // then on column 0, ascending
  EXPECT_EQ(Style(3), 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, LCCS_SORTKEY2 | LCCS_SORTDES), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 2, 2), 0);
  EXPECT_EQ(Style(1), 0) << "displaced from slot 2 by a key message";
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, LCCS_SORTKEY3 | LCCS_SORTDES), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 9, 3), 0);
  EXPECT_EQ(Style(1), 0) << "slot 3 emptied by a column past the last";
  std::vector<uint8_t> config(static_cast<size_t>(Send(grid, LCM_GETCONFIGSIZE)));
  ASSERT_EQ(Send(grid, LCM_GETCONFIG, 0, Ptr(config.data())), 0);
  NewGrid(LCS_NUMBERS | LCS_EDIT);
  ASSERT_EQ(Send(grid, LCM_SETCONFIG, 0, Ptr(config.data())), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 2, LCERR_NONE}));
  EXPECT_EQ(Send(grid, LCM_ISSORTASCENDING, 0, 1), 1);
}

// A key 3 behind an empty slot 2 takes no part; deleting or inserting columns keeps the slots
// on their columns.
TEST_F(SortAudit, EmptySlotTwoStopsTheComparison) {
  for (int32_t b : {3, 1, 2}) Append(5, b);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 1, 2), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{1, 2, 0})) << "key 2 decides between equal key 1";
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 1, 3), 0) << "column 1 moves from slot 2 to slot 3";
  EXPECT_EQ(Slots(), (std::vector<int>{0, LCERR_NONE, 1}));
  ASSERT_EQ(Send(grid, LCM_SETSORTASCENDING, 0, 3), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{1, 2, 0})) << "key 3 takes no part behind an empty slot 2";
  ASSERT_EQ(Send(grid, LCM_SORT), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{1, 2, 0}));
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_INSERTCOLUMN, LCSEL_CURSOR, 0), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{1, LCERR_NONE, 2})) << "the keys shift with their columns";
  Send(grid, LCM_SETCURSOR, 1, 0);
  ASSERT_EQ(Send(grid, LCM_DELETECOLUMN, LCSEL_CURSOR), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{LCERR_NONE, LCERR_NONE, 1})) << "a deleted key leaves its slot";
  EXPECT_EQ(Send(grid, LCM_SORT), 0) << "slot 1 empty: nothing to do";
}

// Only a change of a key, a direction or a case rule sorts: rows made out of order by a paste
// (which never sorts) stay so through every request that changes nothing.
TEST_F(SortAudit, RequestsThatChangeNothingDoNotSort) {
  for (int32_t a : {1, 2, 3}) Append(a);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  PasteA("9\a\f");
  const std::vector<uint32_t> unsorted{0, 1, 2};
  ASSERT_EQ(RecordAt<Rec>(0).a, 9);
  struct Case {
    const char* what;
    UINT msg;
    WPARAM w;
    LPARAM l;
  };
  const Case idle[] = {
      {"SETSORTKEY to the same slot", LCM_SETSORTKEY, 0, 1},
      {"SETSORTASCENDING unchanged", LCM_SETSORTASCENDING, 1, 1},
      {"SETSORTCASEI unchanged", LCM_SETSORTCASEI, 0, 1},
      {"SETSORTCOLUMN unchanged", LCM_SETSORTCOLUMN, 0, 1},
      {"SETCOLSTYLE without a sort bit changed", LCM_SETCOLSTYLE, 0, LCCS_SORTKEY1 | LCCS_RIGHT},
      {"a key on the empty slot 3 of a column past the last", LCM_SETSORTKEY, 9, 3},
  };
  for (const Case& c : idle) {
    EXPECT_EQ(Send(grid, c.msg, c.w, c.l), 0) << c.what;
    EXPECT_EQ(Seqs(), unsorted) << c.what;
  }
  EXPECT_EQ(Send(grid, LCM_SORT), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{1, 2, 0}));
  PasteA("9\a\f");  // seq 1, at row 0, now holds 9 as seq 0 does
  ASSERT_EQ(Seqs(), (std::vector<uint32_t>{1, 2, 0}));
  EXPECT_EQ(Send(grid, LCM_SETSORTCASEI, 1, 1), 0) << "the case rule changed: sorts";
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{2, 1, 0}));
}

// New rows go where the binary search puts them: before an equal row it meets, and a changed
// key cell answers the row's new index.
TEST_F(SortAudit, InsertedAndChangedRowsFindTheirPlace) {
  for (int32_t a : {1, 2, 2, 2, 2, 3}) Append(a);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  struct Case {
    int32_t key;
    int row;  // expected index of the new row
  };
  const Case inserts[] = {{2, 2}, {0, 0}, {9, 8}, {3, 7}};
  uint32_t seq = 100;
  for (const Case& c : inserts) {
    Rec r{c.key, 0, "n", seq};
    Send(grid, LCM_SETCURSOR, 0, 1);  // the selector is ignored when sorted with data
    EXPECT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(&r)), c.row) << "key " << c.key;
    EXPECT_EQ(RecordAt<Rec>(c.row).seq, seq) << "key " << c.key;
    ++seq;
  }
  // Keys now 0 1 2 2 2 2 2 3 3 9; the row of seq 100 (index 3) gets 5: it goes to the end.
  ASSERT_EQ(RecordAt<Rec>(3).seq, 100u);
  const int32_t five = 5;
  Send(grid, LCM_SETCURSOR, 0, 3);
  EXPECT_EQ(Send(grid, LCM_SETCELL, LCSEL_CURSOR, Ptr(&five)), 8);
  EXPECT_EQ(RecordAt<Rec>(8).seq, 100u);
  // Sorted rows can't be moved by hand; a copy goes right after its source.
  Send(grid, LCM_SETCURSOR, 0, 0);
  EXPECT_EQ(Send(grid, LCM_MOVEROW, LCSEL_CURSOR, LC_APPENDROW), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_COPYROW, LCSEL_CURSOR, LC_APPENDROW), 0);
  EXPECT_EQ(RecordAt<Rec>(1).seq, RecordAt<Rec>(0).seq);
  // A cell of a column that isn't a key moves nothing and answers 0.
  Send(grid, LCM_SETCURSOR, 1, 0);
  EXPECT_EQ(Send(grid, LCM_SETCELL, LCSEL_CURSOR, Ptr(&five)), 0);
  EXPECT_EQ(RecordAt<Rec>(0).b, 5);
}

// A column inserted with key styles takes its slot, and the rows are sorted by the keys as
// they stand then: the new key's zero values tie every row, so the next key decides.
TEST_F(SortAudit, AnInsertedKeyColumnSortsAgain) {
  const int32_t bs[] = {1, 2, 3, 4};
  const char* names[] = {"d", "c", "b", "a"};
  struct Case {
    const char* what;
    bool pointerForm;
  };
  for (const Case& c : {Case{"LCM_INSERTCOLUMN", false}, Case{"LCM_INSERTCOLUMN25", true}}) {
    SCOPED_TRACE(c.what);
    Make(LCS_NUMBERS | LCS_EDIT);
    for (int i = 0; i < 4; ++i) Append(7, bs[i], names[i]);
    ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
    ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 1, 2), 0);
    ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 2, 3), 0);
    ASSERT_EQ(Seqs(), (std::vector<uint32_t>{0, 1, 2, 3}));
    Send(grid, LCM_SETCURSOR, 4, 0);
    if (c.pointerForm) {
      LATTICECOLDESC25 d = {};
      d.wVersion = LATTICE_CFG_VERSION;
      d.wStyle = LCCS_SORTKEY2;
      d.wType = LCT_INT4;
      d.wLength = 4;
      ASSERT_EQ(Send(grid, LCM_INSERTCOLUMN25, LCSEL_CURSOR, Ptr(&d)), 0);
    } else {
      LATTICECOLDESC d = {};
      d.wSize = sizeof d;
      d.wStyle = LCCS_SORTKEY2;
      d.wType = LCT_INT4;
      d.wLength = 4;
      ASSERT_EQ(Send(grid, LCM_INSERTCOLUMN, LCSEL_CURSOR, Ptr(&d)), 0);
    }
    EXPECT_EQ(Slots(), (std::vector<int>{0, 4, 2}));
    EXPECT_EQ(Style(1), 0);
    EXPECT_EQ(Seqs(), (std::vector<uint32_t>{3, 2, 1, 0})) << "key 3 (the names) decides now";
  }
}

// A moved key column keeps its slot and direction; a copy of one takes the slot over, and the
// source keeps neither key bits nor direction.
TEST_F(SortAudit, MovedAndCopiedKeyColumns) {
  for (int32_t a : {1, 3, 2}) Append(a);
  ASSERT_EQ(Send(grid, LCM_SETSORTCOLUMN, 0, 0), 0);
  ASSERT_EQ(Seqs(), (std::vector<uint32_t>{1, 2, 0}));
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_MOVECOLUMN, LCSEL_CURSOR, LC_APPENDCOL), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{3, LCERR_NONE, LCERR_NONE}));
  EXPECT_EQ(Style(3), LCCS_SORTKEY1 | LCCS_SORTDES);
  EXPECT_EQ(Send(grid, LCM_ISSORTASCENDING, 0, 1), 0);
  Send(grid, LCM_SETCURSOR, 3, 0);
  ASSERT_EQ(Send(grid, LCM_COPYCOLUMN, LCSEL_CURSOR, 0), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{0, LCERR_NONE, LCERR_NONE})) << "the copy at column 0";
  EXPECT_EQ(Style(0), LCCS_SORTKEY1 | LCCS_SORTDES);
  EXPECT_EQ(Style(4), 0);
}

// A virtual control drops the sort bits from column styles and has no keys to set.
TEST_F(SortAudit, VirtualControlKeepsNoSortStyles) {
  Make(LCS_NUMBERS | LCS_VIRTUALMEM);
  const WORD all = LCCS_SORTDES | LCCS_SORTKEY1 | LCCS_SORTCASEI | LCCS_EDIT | LCCS_LOCKED |
                   LCCS_HEADRIGHT | LCCS_BOUNDCOL;
  EXPECT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, all), 0);
  EXPECT_EQ(Style(0), LCCS_EDIT | LCCS_LOCKED | LCCS_HEADRIGHT | LCCS_BOUNDCOL);
  EXPECT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, LCCS_SORTKEY3), 0);
  EXPECT_EQ(Style(1), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{LCERR_NONE, LCERR_NONE, LCERR_NONE}));
  EXPECT_EQ(Send(grid, LCM_SETSORTASCENDING, 0, 1), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_ISSORTCASEI, 0, 1), LCERR_FAIL);
}

}  // namespace
