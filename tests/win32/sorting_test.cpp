// Sorting through a real control: the sort messages and the column styles set the keys, every
// change of a key, direction or case rule sorts again, new and changed rows go to their place,
// and the current row, selection marks and row styles travel with their records.
#include <algorithm>
#include <string>

#include "model_fixture.h"
#include "shared_host_fixture.h"

namespace {

using model_test::Ptr;
using model_test::Send;

#pragma pack(push, 1)
struct Rec {
  int32_t key;     // column 0, LCT_INT4
  uint32_t seq;    // column 1, LCT_UINT4: the record's identity, never a key
  char name[8];    // column 2, LCT_ZSTRING
};
#pragma pack(pop)

class Sorting : public lattice_test::SharedHostTest {
 protected:
  void SetUp() override { Make(LCS_NUMBERS | LCS_ROWNUMBERS); }
  void Make(DWORD style) {
    NewGrid(style);
    ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 3), 0);
    const int types[3] = {LCT_INT4, LCT_UINT4, LCT_ZSTRING};
    for (int c = 0; c < 3; ++c) ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, types[c]), 0);
    ASSERT_EQ(Send(grid, LCM_SETCOLLENGTH, 2, 8), 0);
    host.Clear();
  }
  void Append(int32_t key, const char* name = "") {
    Rec r{key, static_cast<uint32_t>(Rows()), {}};
    std::strncpy(r.name, name, sizeof r.name - 1);
    AppendRecord(r);
  }
  Rec At(int row) { return RecordAt<Rec>(row); }
  std::vector<uint32_t> Seqs() {
    std::vector<uint32_t> out;
    for (int r = 0; r < Rows(); ++r) out.push_back(At(r).seq);
    return out;
  }
  std::vector<int32_t> Keys() {
    std::vector<int32_t> out;
    for (int r = 0; r < Rows(); ++r) out.push_back(At(r).key);
    return out;
  }
  std::string Names() {
    std::string out;
    for (int r = 0; r < Rows(); ++r) out += std::string(At(r).name) + " ";
    return out;
  }
  uint32_t CurrentSeq() {
    Rec r{};
    EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_CURRENT, Ptr(&r)), 0);
    return r.seq;
  }
};

TEST_F(Sorting, MessagesSetKeysAndSortAtOnce) {
  for (int32_t k : {30, 10, 20, 10}) Append(k);
  EXPECT_EQ(Send(grid, LCM_SORT), 0) << "no key: nothing to do";
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Send(grid, LCM_SETSORTKEY, 0, 0), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_SETSORTKEY, 0, 4), LCERR_FAIL);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{1, 3, 2, 0})) << "ascending, equal keys in their order";
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 0), LCCS_SORTKEY1);
  ASSERT_EQ(Send(grid, LCM_SETSORTASCENDING, 0, 1), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{0, 2, 1, 3}));
  EXPECT_EQ(Send(grid, LCM_ISSORTASCENDING, 0, 0), 0);
  EXPECT_EQ(Send(grid, LCM_SETSORTASCENDING, 1, 2), LCERR_FAIL) << "slot 2 empty";
  ASSERT_EQ(Send(grid, LCM_SETSORTCOLUMN, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_ISSORTASCENDING, 0, 1), 1);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{1, 3, 2, 0}));
  // Key 2 descending on the sequence number breaks the tie of the two 10s the other way.
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, LCCS_SORTKEY2 | LCCS_SORTDES), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{3, 1, 2, 0}));
  EXPECT_EQ(Send(grid, LCM_GETSORTKEY, 0, 2), 1);
  // A column past the last clears key 1: nothing sorts until it is set again.
  ASSERT_EQ(Send(grid, LCM_SETSORTCOLUMN, 7, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), LCERR_NONE);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 0), 0);
  EXPECT_EQ(Send(grid, LCM_SETSORTASCENDING, 1, 2), 0) << "key 2 is still in its slot";
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{3, 1, 2, 0})) << "no sort without key 1";
  // LCCS_SORTDES alone makes the column key 1, descending.
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, LCCS_SORTDES), 0);
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), 0);
  EXPECT_EQ(Keys(), (std::vector<int32_t>{30, 20, 10, 10}));
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{0, 2, 1, 3})) << "key 2 ascending now";
}

TEST_F(Sorting, CaseRuleOfAKey) {
  const char* names[] = {"b", "B", "a", "A"};
  for (const char* n : names) Append(0, n);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 2, 1), 0);
  EXPECT_EQ(Names(), "A B a b ");
  EXPECT_EQ(Send(grid, LCM_SETSORTCASEI, 1, 2), LCERR_FAIL);
  ASSERT_EQ(Send(grid, LCM_SETSORTCASEI, 1, 1), 0);
  EXPECT_EQ(Send(grid, LCM_ISSORTCASEI, 0, 1), 1);
  EXPECT_EQ(Names(), "A a B b ") << "equal letters keep their order";
  ASSERT_EQ(Send(grid, LCM_SETSORTASCENDING, 0, 1), 0);
  EXPECT_EQ(Names(), "B b A a ");
}

// The current row stays on its record, and the move raises the current-cell notifications.
TEST_F(Sorting, CurrentRowFollowsItsRecord) {
  for (int32_t k : {5, 4, 3, 2, 1}) Append(k);
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 2, 1), 0);
  ASSERT_EQ(CurrentSeq(), 1u);
  host.Clear();
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 3);
  EXPECT_EQ(Send(grid, LCM_GETCURCOL), 2);
  EXPECT_EQ(CurrentSeq(), 1u);
  EXPECT_EQ(host.Codes(), (std::vector<int>{LCN_ROWCHANGE, LCN_CELLCHANGE, LCN_CELLSET}));
  ASSERT_FALSE(host.notifications.empty());
  EXPECT_EQ(host.notifications[0].row, 1) << "the old current row";
  // A changed key moves its row; the current row stays on its record there too.
  const int32_t zero = 0;
  Send(grid, LCM_SETCURSOR, 0, 4);  // seq 0, key 5
  EXPECT_EQ(Send(grid, LCM_SETCELL, LCSEL_CURSOR, Ptr(&zero)), 0);
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{0, 4, 3, 2, 1}));
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 4);
  EXPECT_EQ(CurrentSeq(), 1u);
  Rec last{-1, 99, "new"};
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  EXPECT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(&last)), 0) << "inserted at its sorted place";
  EXPECT_EQ(CurrentSeq(), 1u);
  Rec changed = At(0);
  changed.key = 100;
  Send(grid, LCM_SETCURSOR, 0, 0);
  EXPECT_EQ(Send(grid, LCM_SETROW, LCSEL_CURSOR, Ptr(&changed)), 5);
  EXPECT_EQ(Keys(), (std::vector<int32_t>{0, 1, 2, 3, 4, 100}));
  EXPECT_EQ(CurrentSeq(), 1u);
  // A whole key column set at once sorts again.
  const int32_t values[6] = {6, 5, 4, 3, 2, 1};
  ASSERT_EQ(Send(grid, LCM_SETCOLVALUES, 0, Ptr(values)), 0);
  EXPECT_EQ(Keys(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Seqs(), (std::vector<uint32_t>{99, 1, 2, 3, 4, 0}));
  EXPECT_EQ(CurrentSeq(), 1u);
}

// Selection marks, row labels, row colours and cell flags travel with their rows.
TEST_F(Sorting, MarksAndRowStylesTravel) {
  Make(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_MULTIROW);
  for (int32_t k = 0; k < 12; ++k) Append((k * 7) % 12);
  for (int r : {1, 4, 9}) ASSERT_EQ(Send(grid, LCM_SELECTROW, 1, r), 0);
  LATTICECOLORS colors = {0x0000FF, 0xFFFFFF, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  Send(grid, LCM_SETCURSOR, 0, 4);
  ASSERT_EQ(Send(grid, LCM_SETROWCOLORS, LCSEL_CURSOR, Ptr(&colors)), 0);
  Send(grid, LCM_SETCURSOR, 0, 9);
  ASSERT_EQ(Send(grid, LCM_SETROWLABEL, LCSEL_CURSOR, Ptr("nine")), 0);
  Send(grid, LCM_SETCURSOR, 2, 1);
  ASSERT_EQ(Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, LCCF_NULL), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  std::vector<uint32_t> marked;
  for (int r = 0; r < Rows(); ++r) {
    const uint32_t seq = At(r).seq;
    EXPECT_EQ(At(r).key, r);
    if (Send(grid, LCM_ISROWSELECTED, 0, r) == 1) marked.push_back(seq);
    LATTICECOLORS got{};
    Send(grid, LCM_SETCURSOR, 0, r);
    Send(grid, LCM_GETROWCOLORS, LCSEL_CURSOR, Ptr(&got));
    EXPECT_EQ(got.crBack == 0x0000FF, seq == 4) << "row " << r;
    char label[32] = {};
    Send(grid, LCM_SETCURSOR, 0, r);
    Send(grid, LCM_GETROWLABEL, LCSEL_CURSOR, Ptr(label));
    EXPECT_EQ(std::string(label) == "nine", seq == 9) << "row " << r;
    Send(grid, LCM_SETCURSOR, 2, r);
    EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR) == LCCF_NULL, seq == 1) << "row " << r;
  }
  std::sort(marked.begin(), marked.end());
  EXPECT_EQ(marked, (std::vector<uint32_t>{1, 4, 9}));
  EXPECT_EQ(Send(grid, LCM_GETSELROWCOUNT), 3);
}

// Under LCS_ROWSELECT the selected row is the current row: it stays on its record.
TEST_F(Sorting, SingleRowSelectionFollows) {
  Make(LCS_NUMBERS | LCS_ROWSELECT);
  for (int32_t k : {3, 1, 2}) Append(k);
  ASSERT_EQ(Send(grid, LCM_SELECTROW, 1, 0), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETSELROW), 2);
  EXPECT_EQ(At(2).seq, 0u);
}

// A virtual control holds a window of the parent's rows: no key can be set.
TEST_F(Sorting, VirtualModeHasNoKeys) {
  Make(LCS_NUMBERS | LCS_VIRTUALMEM);
  EXPECT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), LCERR_NONE);
  EXPECT_EQ(Send(grid, LCM_SETSORTCOLUMN, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), LCERR_NONE);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 0), 0);
  EXPECT_EQ(Send(grid, LCM_SORT), 0);
}

TEST_F(Sorting, ManyRowsThroughMessages) {
  SendMessageA(grid, WM_SETREDRAW, FALSE, 0);
  for (int32_t i = 0; i < 20000; ++i) Append((i * 7919) % 1000);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  SendMessageA(grid, WM_SETREDRAW, TRUE, 0);
  Rec prev = At(0);
  for (int r = 1; r < Rows(); ++r) {
    const Rec cur = At(r);
    ASSERT_TRUE(prev.key < cur.key || (prev.key == cur.key && prev.seq < cur.seq)) << "row " << r;
    prev = cur;
  }
}

// ---- Sorting while a cell is edited

class SortingEdit : public Sorting {
 protected:
  // Five rows keyed 1..5 by column 0 (seq 4..0), the key and the name columns editable.
  void SetUp() override {
    Make(LCS_NUMBERS | LCS_ROWNUMBERS | WS_VSCROLL);
    for (int32_t k : {5, 4, 3, 2, 1}) Append(k, "n");
    ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, LCCS_EDIT), 0);
    ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 2, LCCS_EDIT), 0);
    ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
    ASSERT_EQ(Keys(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    host.Clear();
  }
  HWND Editor() { return reinterpret_cast<HWND>(Send(grid, LCM_GETEDITWND)); }
  bool Editing() { return Send(grid, LCM_EDIT, LCEDIT_QUERY) == 1; }
  std::string EditorText() {
    char text[64] = {};
    GetWindowTextA(Editor(), text, sizeof text);
    return text;
  }
  // Opens the editor on (row, col) with a text and a selection in it.
  void OpenEdit(int row, int col, const char* text) {
    ASSERT_EQ(Send(grid, LCM_SETCURCELL, col, row), 0);
    ASSERT_EQ(Send(grid, LCM_EDIT, LCEDIT_BEGIN), 0);
    ASSERT_NE(Editor(), nullptr);
    SetWindowTextA(Editor(), text);
    SendMessageA(Editor(), EM_SETSEL, 1, 2);
  }
};

// A sort, whatever starts it, holds the open editor's text and brings the editor back on the
// same record with the same text and selection; nothing typed reaches the cell.
TEST_F(SortingEdit, AnOpenEditSurvivesTheSortOnItsRecord) {
  struct Case {
    const char* what;
    int col;
    void (*sort)(HWND grid);
    int rowAfter;  // where the record of seq 3 (key 2) is afterwards
  } cases[] = {
      {"key column, LCM_SORT", 0, [](HWND g) { Send(g, LCM_SORT); }, 1},
      {"key column, direction", 0, [](HWND g) { Send(g, LCM_SETSORTASCENDING, 0, 1); }, 3},
      {"name column, direction", 2, [](HWND g) { Send(g, LCM_SETSORTASCENDING, 0, 1); }, 3},
      {"name column, key 1 moved to seq", 2, [](HWND g) { Send(g, LCM_SETSORTKEY, 1, 1); }, 3},
      {"key column, key style by column style", 0,
       [](HWND g) { Send(g, LCM_SETCOLSTYLE, 0, LCCS_EDIT | LCCS_SORTKEY1 | LCCS_SORTDES); }, 3},
  };
  for (const Case& k : cases) {
    SetUp();
    OpenEdit(1, k.col, "77");
    host.Clear();
    k.sort(grid);
    ASSERT_TRUE(Editing()) << k.what;
    EXPECT_EQ(Send(grid, LCM_GETCURROW), k.rowAfter) << k.what;
    EXPECT_EQ(Send(grid, LCM_GETCURCOL), k.col) << k.what;
    EXPECT_EQ(CurrentSeq(), 3u) << k.what << ": the edit stays on its record";
    EXPECT_EQ(EditorText(), "77") << k.what;
    EXPECT_EQ(SendMessageA(Editor(), EM_GETSEL, 0, 0), MAKELONG(1, 2)) << k.what;
    EXPECT_EQ(At(k.rowAfter).key, 2) << k.what << ": the sort stores nothing";
    EXPECT_STREQ(At(k.rowAfter).name, "n") << k.what;
    for (int code : host.Codes()) {
      EXPECT_NE(code, LCN_SAVEEDIT) << k.what;
      EXPECT_NE(code, LCN_CANCELEDIT) << k.what;
    }
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  }
}

// The record edited leaves the view in the sort: its text stays held, and storing it later
// writes it into that record, whose new key sorts it again with the current cell along.
TEST_F(SortingEdit, HeldTextOfARecordSortedOutOfView) {
  Make(LCS_NUMBERS | LCS_ROWNUMBERS | WS_VSCROLL);
  MoveWindow(grid, 0, 0, 300, 120, TRUE);
  for (int32_t k = 40; k > 0; --k) Append(k, "n");
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, LCCS_EDIT), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  OpenEdit(1, 0, "77");  // key 2, seq 38
  ASSERT_EQ(Send(grid, LCM_SETSORTASCENDING, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 38);
  EXPECT_FALSE(Editing()) << "out of view: no editor";
  EXPECT_EQ(At(38).key, 2);
  host.Clear();
  ASSERT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  lattice_test::TestHost::Pump();  // the sort the commit asked for
  ASSERT_FALSE(host.Codes().empty());
  EXPECT_EQ(host.Codes().front(), LCN_SAVEEDIT);
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 0) << "77 is the largest key, first in descending order";
  EXPECT_EQ(Send(grid, LCM_GETCURCOL), 0);
  EXPECT_EQ(CurrentSeq(), 38u);
  EXPECT_EQ(At(0).key, 77);
}

// Committing into a key column moves the row to its sorted place, the current cell with it;
// a commit into another column moves nothing.
TEST_F(SortingEdit, CommitIntoAKeyColumnMovesTheRowWithTheCurrentCell) {
  struct Case {
    const char* what;
    int col;
    const char* text;
    std::vector<int32_t> keys;
    int rowAfter;
  } cases[] = {
      {"key 2 becomes 10: last", 0, "10", {1, 3, 4, 5, 10}, 4},
      {"key 2 becomes -1: first", 0, "-1", {-1, 1, 3, 4, 5}, 0},
      {"key 2 becomes 4: equal keys keep their order", 0, "4", {1, 3, 4, 4, 5}, 2},
      {"the name column", 2, "zz", {1, 2, 3, 4, 5}, 1},
  };
  for (const Case& k : cases) {
    SetUp();
    OpenEdit(1, k.col, k.text);
    SendMessageA(Editor(), WM_KEYDOWN, VK_RETURN, 1);  // the accept key
    lattice_test::TestHost::Pump();
    EXPECT_FALSE(Editing()) << k.what;
    EXPECT_EQ(Keys(), k.keys) << k.what;
    EXPECT_EQ(Send(grid, LCM_GETCURROW), k.rowAfter) << k.what;
    EXPECT_EQ(Send(grid, LCM_GETCURCOL), k.col) << k.what;
    EXPECT_EQ(CurrentSeq(), 3u) << k.what;
  }
}

// A key that ends the edit and moves on (Down with LCXS_ENDUPDOWN, Tab with LCXS_ENDTAB) moves
// in the rows as they stood while typing; the sort follows, and the current cell stays on the
// record the key moved to.
TEST_F(SortingEdit, AKeyThatEndsTheEditMovesBeforeTheRowsSort) {
  struct Case {
    const char* what;
    uint32_t ext;
    UINT key;
    uint32_t seqAfter;  // the record current afterwards
    int rowAfter, colAfter;
  } cases[] = {
      {"Down: the record below", LCXS_ENDUPDOWN, VK_DOWN, 2, 1, 0},
      {"Tab: the next column of the edited record", LCXS_TABNEXTCELL | LCXS_ENDTAB, VK_TAB, 3, 4, 1},
  };
  for (const Case& k : cases) {
    SetUp();
    ASSERT_EQ(Send(grid, LCM_SETEXTSTYLE, 0, k.ext), 0);
    OpenEdit(1, 0, "10");  // key 2 (seq 3) becomes the largest
    SendMessageA(Editor(), WM_KEYDOWN, k.key, 1);
    lattice_test::TestHost::Pump();
    EXPECT_EQ(Keys(), (std::vector<int32_t>{1, 3, 4, 5, 10})) << k.what;
    EXPECT_EQ(CurrentSeq(), k.seqAfter) << k.what;
    EXPECT_EQ(Send(grid, LCM_GETCURROW), k.rowAfter) << k.what;
    EXPECT_EQ(Send(grid, LCM_GETCURCOL), k.colAfter) << k.what;
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  }
}

}  // namespace
