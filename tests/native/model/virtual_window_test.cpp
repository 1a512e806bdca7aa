// The row window of the virtual memory model, driven by a test parent that supplies rows from a
// table of row identities and records every request.
#include "model/virtual_window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lattice {
namespace {

constexpr uint32_t kRecordLength = 12;  // prefix + two u32 columns

// The names become the words of TestParent's log, which the expected request strings are compared
// with literally.
const char* KindName(RowRequestKind kind) {
  switch (kind) {
    case RowRequestKind::Row: return "Row";
    case RowRequestKind::First: return "First";
    case RowRequestKind::Last: return "Last";
    case RowRequestKind::Prev: return "Prev";
    case RowRequestKind::Next: return "Next";
    case RowRequestKind::Pos: return "Pos";
  }
  return "?";
}

// The parent's table: row i has identity ids[i]; its key is ids[i] in keyed mode, i in index
// mode; its data is {id, ~id}. Answers the six requests the way a parent does.
class TestParent : public RowProvider {
 public:
  std::vector<uint32_t> ids;
  // Has to be set before Fill, which chooses the identities by it.
  bool keyed = false;
  bool silent = false;                 // answers nothing
  std::string log;                     // "Kind reference" per request, comma separated
  std::function<void(RowRequest&)> during;  // runs inside every request

  // Keyed identities are 3, 10, 17 and so on, which leaves gaps for keys that do not exist. Index
  // identities start at 100000, so an index cannot be mistaken for an identity.
  void Fill(uint32_t n) {
    ids.resize(n);
    for (uint32_t i = 0; i < n; ++i) ids[i] = keyed ? i * 7 + 3 : i + 100000;
  }
  // In index mode the key is the index and just gets a range check; in keyed mode the identities
  // are searched in order. A key that is not there gives -1, which Answer turns into a refusal.
  int64_t Find(uint32_t key) const {
    if (!keyed) return key < ids.size() ? int64_t{key} : -1;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == key) return static_cast<int64_t>(i);
    }
    return -1;
  }
  // The inverse of Find, for an index that exists.
  uint32_t KeyOf(size_t i) const { return keyed ? ids[i] : static_cast<uint32_t>(i); }

  void GetRow(RowRequest& q) override { Answer(RowRequestKind::Row, q, Find(q.key)); }
  void GetFirst(RowRequest& q) override { Answer(RowRequestKind::First, q, 0); }
  // With an empty table the index is -1 and the request is refused.
  void GetLast(RowRequest& q) override {
    Answer(RowRequestKind::Last, q, static_cast<int64_t>(ids.size()) - 1);
  }
  // An index parent counts from the reference whether or not that row still exists.
  void GetPrev(RowRequest& q) override {
    // Skipping the existence check lets the window go on from a row that has just been deleted:
    // with 999 rows left, Prev 999 still gives row 998. A keyed parent cannot do that, because a
    // vanished key has no position.
    const int64_t i = keyed ? Find(q.key) : int64_t{q.key};
    Answer(RowRequestKind::Prev, q, i < 0 ? -1 : i - 1);
  }
  void GetNext(RowRequest& q) override {
    const int64_t i = keyed ? Find(q.key) : int64_t{q.key};
    Answer(RowRequestKind::Next, q, i < 0 ? -1 : i + 1);
  }
  void GetPos(RowRequest& q) override {
    // The key carries a percentage here: 30 with 1000 rows gives 30 * 1000 / 100 = row 300. A
    // value of 100 would give an index past the end and be refused.
    Answer(RowRequestKind::Pos, q, static_cast<int64_t>(q.key * ids.size() / 100));
  }

 private:
  // Logs the request, runs the test's callback and then either fills in the row or leaves the
  // request alone. The log is written first, so it shows the reference as the window passed it,
  // before the key is replaced by that of the row found. The callback runs even when the row is
  // refused, which lets tests write into the buffer or set cell flags for a row that does not
  // come.
  void Answer(RowRequestKind kind, RowRequest& q, int64_t i) {
    // The window has to preset the status to -1; a refusal consists in leaving it there.
    EXPECT_EQ(q.status, -1);
    if (!log.empty()) log += ",";
    log += std::string(KindName(kind)) + " " + std::to_string(q.key);
    if (during) during(q);
    if (silent || i < 0 || i >= static_cast<int64_t>(ids.size())) return;
    const uint32_t data[2] = {ids[i], ~ids[i]};
    std::memcpy(q.data, data, sizeof data);
    q.key = KeyOf(static_cast<size_t>(i));
    q.status = 0;
  }
};

// The window layer's side: attribute records with cell flags, and the operation brackets.
class TestHost : public VirtualHost {
 public:
  std::map<uint32_t, std::map<uint16_t, uint16_t>> records;  // live attribute records
  uint32_t nextNumber = 1;
  int starting = 0;
  int finished = 0;
  VirtualFinish last;
  std::function<void()> onFinished;

  // Erasing has to remove exactly one entry, so a second release of the same number fails the test
  // as well.
  void ReleaseAttributes(uint32_t number) noexcept override {
    EXPECT_EQ(records.erase(number), 1u) << "release of an unknown record " << number;
  }
  int32_t SetCellFlags(uint32_t& number, uint16_t column, uint16_t flags) noexcept override {
    // 0 stands for no record, which is why nextNumber starts at 1. The new number goes back
    // through the reference, so the caller can keep it with the row.
    if (number == 0) number = nextNumber++;
    records[number][column] = flags;
    return 0;
  }
  void OperationStarting() noexcept override { ++starting; }
  void OperationFinished(const VirtualFinish& f) noexcept override {
    ++finished;
    // Stored before the callback runs, because the callback may start another operation whose own
    // finish then replaces it.
    last = f;
    if (onFinished) onFinished();
  }
};

// Joins the window to a parent and a host. The window is declared last because it is built from
// references to the three members above it; that order also destroys it first.
struct Fixture {
  RowStorage rows;
  TestParent parent;
  TestHost host;
  VirtualWindow window{rows, parent, host};

  explicit Fixture(bool keyed = false, uint32_t available = 1000) {
    // No columns are created here, so the record length has to be set by hand before Start.
    rows.recordLength = kRecordLength;
    parent.keyed = keyed;
    parent.Fill(available);
  }
  // Returns the requests logged since the last call and clears them, which separates preparation
  // from the operation under test.
  std::string Take() {
    std::string s = parent.log;
    parent.log.clear();
    return s;
  }
  // Every held row is the parent's row for its key, and index keys are TopRow + i.
  void ExpectConsistent() const {
    // A failed ASSERT leaves this function but not the test that called it. In keyed mode the
    // comparison stops at the identity, since neighbouring keys need not differ by one.
    for (uint32_t i = 0; i < window.Held(); ++i) {
      uint32_t key = 0;
      ASSERT_EQ(window.VSlotToKey(i, &key), 0);
      const int64_t at = parent.Find(key);
      ASSERT_GE(at, 0) << "window row " << i << " key " << key;
      uint32_t id;
      std::memcpy(&id, window.DataOf(i), 4);
      EXPECT_EQ(id, parent.ids[at]) << "window row " << i;
      if (!parent.keyed) {
        EXPECT_EQ(key, static_cast<uint32_t>(window.TopRow()) + i);
      }
    }
  }
};

// --- Request sequences of every operation, as data ---------------------------------------------

struct SequenceCase {
  // Also becomes part of the test's name, with characters other than letters and digits replaced.
  const char* name;
  bool keyed;
  int32_t count;        // LCM_SETVIRTUAL's lParam
  uint32_t available;   // rows the parent has
  // Brings the window to its starting position; the requests this causes are discarded.
  std::function<void(VirtualWindow&)> prepare;
  // Null when the fill done by Start is itself the subject; prepare is then not called either.
  std::function<uint32_t(VirtualWindow&)> op;
  const char* requests;
  // What the operation returned, or the number of rows held after the fill when there is no op.
  uint32_t answer;
  int32_t top;
  uint32_t held;
  // A stated count can exceed what the parent has: with 3 rows available, a count of 1000 stays
  // 1000, while -1 ends at 3.
  uint32_t rowCount;
};

// A move of this size replaces the whole content of a window of five rows.
const uint32_t kPage = 5;
const auto kNone = [](VirtualWindow&) {};

// A request string gives the kind and its reference, so Next 4 asks for row 5. Line down: rows 0
// to 4 are held, row 5 arrives, row 0 goes and the top becomes 1. Down by 7 from 990: with 1000
// rows known and 994 the lowest held, five rows remain, so five requests bring 995 to 999.
// Open-ended with 7 rows: no end is known, so Next 6 is sent and refused; rows 5 and 6 stay and
// the answer is 2.
const SequenceCase kSequences[] = {
    {"first fill", false, 1000, 1000, kNone, nullptr,
     "First 0,Next 0,Next 1,Next 2,Next 3", 5, 0, 5, 1000},
    {"count 0 asks nothing", false, 0, 1000, kNone, nullptr, "", 0, 0, 0, 0},
    {"parent runs out after 3", false, 1000, 3, kNone, nullptr,
     "First 0,Next 0,Next 1,Next 2", 3, 0, 3, 1000},
    {"open-ended fill counts what came", false, -1, 3, kNone, nullptr,
     "First 0,Next 0,Next 1,Next 2", 3, 0, 3, 3},
    {"keyed fill", true, 1000, 1000, kNone, nullptr,
     "First 0,Next 3,Next 10,Next 17,Next 24", 5, 3, 5, 1000},
    {"line down", false, 1000, 1000, kNone, [](VirtualWindow& w) { return w.VMoveTowardEnd(1); },
     "Next 4", 1, 1, 5, 1000},
    {"down by 3", false, 1000, 1000, kNone, [](VirtualWindow& w) { return w.VMoveTowardEnd(3); },
     "Next 4,Next 5,Next 6", 3, 3, 5, 1000},
    {"page down", false, 1000, 1000, kNone,
     [](VirtualWindow& w) { return w.VMoveTowardEnd(kPage); },
     "Next 4,Next 5,Next 6,Next 7,Next 8", 5, 5, 5, 1000},
    {"down by 7 at the known end stops at the last row", false, 1000, 1000,
     [](VirtualWindow& w) { w.VPositionAt(990); },
     [](VirtualWindow& w) { return w.VMoveTowardEnd(7); },
     "Next 994,Next 995,Next 996,Next 997,Next 998", 5, 995, 5, 1000},
    {"down at the known end asks nothing", false, 1000, 1000,
     [](VirtualWindow& w) { w.VPositionAt(995); },
     [](VirtualWindow& w) { return w.VMoveTowardEnd(1); }, "", 0, 995, 5, 1000},
    {"open-ended runs out at the end and keeps its rows", false, -1, 7, kNone,
     [](VirtualWindow& w) { return w.VMoveTowardEnd(3); }, "Next 4,Next 5,Next 6", 2, 2, 5, 7},
    {"a window that is not full does not move down", false, 1000, 3, kNone,
     [](VirtualWindow& w) { return w.VMoveTowardEnd(1); }, "", 0, 0, 3, 1000},
    {"line up", false, 1000, 1000, [](VirtualWindow& w) { w.VPositionAt(10); },
     [](VirtualWindow& w) { return w.VMoveTowardStart(1); }, "Prev 10", 1, 9, 5, 1000},
    {"page up", false, 1000, 1000, [](VirtualWindow& w) { w.VPositionAt(10); },
     [](VirtualWindow& w) { return w.VMoveTowardStart(kPage); },
     "Prev 10,Prev 9,Prev 8,Prev 7,Prev 6", 5, 5, 5, 1000},
    {"up by 3 from row 2 is limited to the top row", false, 1000, 1000,
     [](VirtualWindow& w) { w.VPositionAt(2); },
     [](VirtualWindow& w) { return w.VMoveTowardStart(3); }, "Prev 2,Prev 1", 2, 0, 5, 1000},
    {"keyed up runs out at the start and keeps its rows", true, 1000, 1000,
     [](VirtualWindow& w) { w.VPositionAt(17); },
     [](VirtualWindow& w) { return w.VMoveTowardStart(4); }, "Prev 17,Prev 10,Prev 3", 2, 3, 5,
     1000},
    {"up into a window that is not full", false, 1000, 1000,
     [](VirtualWindow& w) { w.VPositionAt(998); },
     [](VirtualWindow& w) { return w.VMoveTowardStart(2); }, "Prev 998,Prev 997", 2, 996, 4,
     1000},
    {"position at", false, 1000, 1000, kNone, [](VirtualWindow& w) { return w.VPositionAt(500); },
     "Row 500,Next 500,Next 501,Next 502,Next 503", 5, 500, 5, 1000},
    {"position near the end", false, 1000, 1000, kNone,
     [](VirtualWindow& w) { return w.VPositionAt(998); }, "Row 998,Next 998,Next 999", 2, 998, 2,
     1000},
    {"position at a missing row keeps the window", false, 1000, 1000, kNone,
     [](VirtualWindow& w) { return w.VPositionAt(5000); }, "Row 5000", 0, 0, 5, 1000},
    {"keyed position at", true, 1000, 1000, kNone,
     [](VirtualWindow& w) { return w.VPositionAt(703); },
     "Row 703,Next 703,Next 710,Next 717,Next 724", 5, 703, 5, 1000},
    {"last rows", false, 1000, 1000, kNone, [](VirtualWindow& w) { return w.VRefillLast(); },
     "Last 0,Prev 999,Prev 998,Prev 997,Prev 996", 5, 995, 5, 1000},
    {"last rows of a short table", false, 3, 3, kNone,
     [](VirtualWindow& w) { return w.VRefillLast(); }, "Last 0,Prev 2,Prev 1", 3, 0, 3, 3},
    {"last rows run out at the start", false, 1000, 3, kNone,
     [](VirtualWindow& w) { return w.VRefillLast(); }, "Last 0,Prev 2,Prev 1,Prev 0", 3, 0, 3,
     1000},
    {"percent", false, 1000, 1000, kNone, [](VirtualWindow& w) { return w.VPositionPercent(30); },
     "Pos 30,Next 300,Next 301,Next 302,Next 303", 5, 300, 5, 1000},
    {"percent 0 is the first rows", false, 1000, 1000,
     [](VirtualWindow& w) { w.VPositionAt(300); },
     [](VirtualWindow& w) { return w.VPositionPercent(0); },
     "First 0,Next 0,Next 1,Next 2,Next 3", 5, 0, 5, 1000},
    {"percent 100 is the last rows", true, -1, 1000, kNone,
     [](VirtualWindow& w) { return w.VPositionPercent(100); },
     "Last 0,Prev 6996,Prev 6989,Prev 6982,Prev 6975", 5, 6968, 5, 1},
    {"first rows again: the index window at row 0 stays", false, 1000, 1000, kNone,
     [](VirtualWindow& w) { return w.VRefillFirst(); }, "", 0, 0, 5, 1000},
    {"keyed first rows pass the reference the last one left", true, 1000, 1000,
     [](VirtualWindow& w) { w.VPositionAt(703); },
     [](VirtualWindow& w) { return w.VRefillFirst(); }, "First 3,Next 3,Next 10,Next 17,Next 24",
     5, 3, 5, 1000},
};

class Sequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, RequestsAndWindow) {
  const SequenceCase& c = GetParam();
  Fixture f(c.keyed, c.available);
  ASSERT_EQ(f.window.Start(c.keyed, c.count, kPage), 0);
  // Without an op the requests of Start are the ones to compare, so they must stay in the log.
  if (c.op) {
    c.prepare(f.window);
    f.Take();
  }
  const uint32_t answer = c.op ? c.op(f.window) : f.window.Held();
  EXPECT_EQ(f.Take(), c.requests);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(f.window.TopRow(), c.top);
  EXPECT_EQ(f.window.Held(), c.held);
  // Holds for an empty window too: top 0 and no rows give -1.
  EXPECT_EQ(f.window.BottomRow(), c.top + static_cast<int32_t>(c.held) - 1);
  EXPECT_EQ(f.window.RowCount(), c.rowCount);
  f.ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(VirtualWindow, Sequences, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<SequenceCase>& info) {
                           std::string s;
                           // GoogleTest accepts just letters, digits and underscores in these
                           // names and needs them to be unique, so two case names may not differ
                           // in punctuation alone.
                           for (const char* p = info.param.name; *p; ++p) {
                             s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return s;
                         });

// --- The finishing step and the operation brackets ----------------------------------------------

TEST(VirtualWindow, FinishingStepTellsTheViewHowToRepaint) {
  Fixture f;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  EXPECT_EQ(f.host.starting, 1);
  EXPECT_TRUE(f.host.last.repaintAll);
  EXPECT_EQ(f.host.last.placed, 5u);

  // Five rows are held, so a move by two leaves three that can be shifted. Positive counts go
  // toward the end.
  f.window.VMoveTowardEnd(2);
  EXPECT_EQ(f.host.last.scrollRows, 2);
  EXPECT_FALSE(f.host.last.repaintAll);
  f.window.VMoveTowardStart(1);
  EXPECT_EQ(f.host.last.scrollRows, -1);
  // A move by the full page leaves no row to shift, so a repaint of everything is reported
  // instead.
  f.window.VMoveTowardEnd(kPage);
  EXPECT_TRUE(f.host.last.repaintAll);

  // A failed positioning still finishes (focus mark, scroll bars) but places nothing.
  const int before = f.host.finished;
  EXPECT_EQ(f.window.VPositionAt(99999), 0u);
  EXPECT_EQ(f.host.finished, before + 1);
  EXPECT_EQ(f.host.last.placed, 0u);

  // While busy no LCN_VFETCH and no repaint.
  f.window.SetBusy(true);
  const int starting = f.host.starting;
  f.window.VMoveTowardEnd(1);
  // OperationStarting is left out while busy, yet OperationFinished still comes, with the busy
  // flag set for the view to act on.
  EXPECT_EQ(f.host.starting, starting);
  EXPECT_TRUE(f.host.last.busy);
}

TEST(VirtualWindow, RowsBeyondAKnownCountRaiseIt) {
  Fixture f(false, 1000);
  ASSERT_EQ(f.window.Start(false, 10, kPage), 0);
  // The stated count was 10, but rows 500 to 504 arrive, so the count becomes 504 + 1 = 505.
  EXPECT_EQ(f.window.VPositionAt(500), 5u);
  EXPECT_EQ(f.window.RowCount(), 505u);
}

TEST(VirtualWindow, SilentParentLeavesAnEmptyWindow) {
  Fixture f;
  f.parent.silent = true;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  // The first refusal ends the fill; the other four slots are not asked for.
  EXPECT_EQ(f.Take(), "First 0");
  EXPECT_EQ(f.window.Held(), 0u);
  EXPECT_EQ(f.window.BottomRow(), -1);
  // The count is the one the caller stated, and a refusing parent does not lower it.
  EXPECT_EQ(f.window.RowCount(), 1000u);
  EXPECT_EQ(f.window.IndexOfRow(0), LCERR_NOTCACHED);
  EXPECT_EQ(f.window.VMoveTowardEnd(1), 0u);
  EXPECT_EQ(f.window.VMoveTowardStart(1), 0u);
  EXPECT_EQ(f.window.VRefillLast(), 0u);
  // Neither of the two moves logged a request: an empty window has no row to use as a reference.
  EXPECT_EQ(f.Take(), "Last 0");
  // The parent recovers: the empty window starting at 0 is filled again.
  f.parent.silent = false;
  EXPECT_EQ(f.window.VRefillFirst(), 5u);
}

// A parent that fills the buffer and then says there is no row destroys nothing.
TEST(VirtualWindow, ARowThatDoesNotComeLeavesTheWindowWhole) {
  Fixture f;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  // Overwrites the 8 data bytes of the buffer before the refusal. If the window had passed the
  // memory of a held row, ExpectConsistent below would find the damage.
  f.parent.during = [](RowRequest& q) { std::memset(q.data, 0xEE, kRecordLength - 4); };
  f.parent.silent = true;
  EXPECT_EQ(f.window.VPositionAt(400), 0u);
  EXPECT_EQ(f.window.VRefillLast(), 0u);
  EXPECT_EQ(f.window.VMoveTowardEnd(1), 0u);
  f.parent.during = nullptr;
  f.parent.silent = false;
  EXPECT_EQ(f.window.TopRow(), 0);
  EXPECT_EQ(f.window.Held(), 5u);
  f.ExpectConsistent();
}

// --- Keys and row access -------------------------------------------------------------------------

TEST(VirtualWindow, KeyedRowsAreFoundBySearchingTheWindow) {
  Fixture f(true);
  ASSERT_EQ(f.window.Start(true, -1, kPage), 0);
  f.window.VPositionAt(703);  // keys 703 710 717 724 731
  EXPECT_EQ(f.window.TopRow(), 703);
  EXPECT_EQ(f.window.VKeyToRow(717), 705);  // internal number: key of slot 0 + slot
  EXPECT_EQ(f.window.IndexOfKey(731), 4);
  EXPECT_EQ(f.window.VKeyToRow(704), LCERR_NOTCACHED);
  // Key 3 is the parent's first row but lies outside the window, so existing in the parent is not
  // enough.
  EXPECT_EQ(f.window.IndexOfKey(3), LCERR_NOTCACHED);
  uint32_t key = 0;
  EXPECT_EQ(f.window.VSlotToKey(2, &key), 0);
  EXPECT_EQ(key, 717u);
  // The held slots run from 0 to 4, so 5 is the first one without a row.
  EXPECT_EQ(f.window.VSlotToKey(5, &key), LCERR_NOTCACHED);
  EXPECT_EQ(f.window.RecordOf(5), nullptr);
}

TEST(VirtualWindow, IndexRowsOutsideTheWindowAreNotCached) {
  Fixture f;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  f.window.VPositionAt(20);
  EXPECT_EQ(f.window.IndexOfRow(19), LCERR_NOTCACHED);
  EXPECT_EQ(f.window.IndexOfRow(20), 0);
  EXPECT_EQ(f.window.IndexOfRow(24), 4);
  EXPECT_EQ(f.window.IndexOfRow(25), LCERR_NOTCACHED);
  // In index mode the key and the row number are the same.
  EXPECT_EQ(f.window.VKeyToRow(22), 22);
}

// A long walk of moves, pages and jumps keeps every held row the parent's row for its key.
TEST(VirtualWindow, WalkKeepsTheWindowTheParentsRows) {
  for (bool keyed : {false, true}) {
    Fixture f(keyed, 300);
    ASSERT_EQ(f.window.Start(keyed, keyed ? -1 : 300, 7), 0);
    uint32_t seed = 12345;
    for (int step = 0; step < 400; ++step) {
      // The fixed seed and unsigned wrap-around give the same steps on each run, so a reported
      // step number can be reproduced.
      seed = seed * 1103515245u + 12345u;
      // Uses higher bits, because the low bits of such a generator repeat after short periods.
      const uint32_t pick = (seed >> 16) % 7;
      // Gives 1 to 9, so a move can be longer than the window of 7 rows.
      const uint32_t n = 1 + (seed >> 8) % 9;
      switch (pick) {
        case 0: f.window.VMoveTowardEnd(n); break;
        case 1: f.window.VMoveTowardStart(n); break;
        // Gives 11 to 99 percent, so the ends 0 and 100 are left to the table cases above.
        case 2: f.window.VPositionPercent(static_cast<int32_t>(n * 11)); break;
        case 3: f.window.VRefillLast(); break;
        case 4: f.window.VMoveTowardEnd(7); break;
        case 5: f.window.VMoveTowardStart(7); break;
        // The row asked for exists, but one of the last six cannot fill the window, so later steps
        // may also start from a partly filled one.
        default: f.window.VPositionAt(f.parent.KeyOf((seed >> 4) % 300)); break;
      }
      f.ExpectConsistent();
      // A failure inside ExpectConsistent does not end the test by itself, so the walk is stopped
      // here, at the first bad step.
      ASSERT_FALSE(testing::Test::HasFailure()) << "step " << step;
    }
  }
}

// --- LCM_SETFETCHCELLFLAGS and attribute records ---------------------------------------------

TEST(VirtualWindow, FetchCellFlagsMarkTheArrivingRow) {
  Fixture f;
  f.parent.during = nullptr;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  EXPECT_EQ(f.window.SetFetchCellFlags(1, LCCF_NULL), LCERR_LOCKFAILED);  // no request runs

  // Row 6 arrives with column 1 NULL.
  f.parent.during = [&](RowRequest& q) {
    // Next 5 asks for the row after 5, so the flags belong to row 6.
    if (q.key == 5) EXPECT_EQ(f.window.SetFetchCellFlags(1, LCCF_NULL), 0);
  };
  f.window.VMoveTowardEnd(2);
  f.parent.during = nullptr;
  const int32_t at = f.window.IndexOfRow(6);
  ASSERT_GE(at, 0);
  uint32_t number;
  // The record begins with its 4-byte attribute record number, ahead of the column data.
  std::memcpy(&number, f.window.RecordOf(static_cast<uint32_t>(at)), 4);
  ASSERT_NE(number, 0u);
  EXPECT_EQ(f.host.records[number][1], LCCF_NULL);
  EXPECT_EQ(f.host.records.size(), 1u);

  // A record the parent made for a row that did not come is not kept.
  f.parent.during = [&](RowRequest&) { f.window.SetFetchCellFlags(0, LCCF_NULL); };
  f.parent.silent = true;
  // The host makes a record during this request, so a count of 1 afterwards means that it was
  // released again after the refusal.
  f.window.VPositionAt(700);
  f.parent.silent = false;
  f.parent.during = nullptr;
  EXPECT_EQ(f.host.records.size(), 1u);

  // The row leaves the window: its record goes with it.
  f.window.VMoveTowardEnd(kPage);
  EXPECT_TRUE(f.host.records.empty());
}

TEST(VirtualWindow, FetchSlotNamesTheSlotBeingFilled) {
  Fixture f;
  std::vector<uint32_t> slots;
  f.parent.during = [&](RowRequest&) { slots.push_back(f.window.FetchSlot()); };
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  // The first row of a fill goes through the spare slot, so a refusal costs no held row; once it
  // has arrived, the following rows are placed directly into slots 1 to 4.
  const std::vector<uint32_t> fill = {VirtualWindow::kSpareSlot, 1, 2, 3, 4};
  EXPECT_EQ(slots, fill);
}

// --- Re-entrance ----------------------------------------------------------------------------

TEST(VirtualWindow, ParentMayQueryButNotMoveTheWindowDuringARequest) {
  Fixture f;
  // Shows that the callback ran at all; otherwise the checks inside it could go unexecuted without
  // a failure.
  bool nested = false;
  f.parent.during = [&](RowRequest&) {
    nested = true;
    EXPECT_TRUE(f.window.InRequest());
    f.ExpectConsistent();  // every row placed so far is readable and right
    EXPECT_EQ(f.window.BottomRow(), f.window.TopRow() + static_cast<int32_t>(f.window.Held()) - 1);
    // Nested operations that count rows answer 0 and the others LCERR_FAIL, and the request under
    // way carries on undisturbed.
    EXPECT_EQ(f.window.VPositionAt(50), 0u);
    EXPECT_EQ(f.window.VMoveTowardEnd(1), 0u);
    EXPECT_EQ(f.window.VInsertRow(0, nullptr), LCERR_FAIL);
    EXPECT_EQ(f.window.VDeleteRow(0), LCERR_FAIL);
    EXPECT_EQ(f.window.SetPageRows(9), LCERR_FAIL);
    EXPECT_EQ(f.window.Start(false, 5, 5), LCERR_FAIL);
  };
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  f.window.VMoveTowardEnd(3);
  f.window.VMoveTowardStart(2);
  f.window.VRefillLast();
  f.window.VPositionPercent(40);
  EXPECT_TRUE(nested);
  EXPECT_FALSE(f.window.InRequest());
  f.parent.during = nullptr;
  // None of the outer operations sends Row 50, so finding it would point to the nested call.
  EXPECT_EQ(f.Take().find("Row 50"), std::string::npos);  // the nested positioning asked nothing
  f.ExpectConsistent();
}

TEST(VirtualWindow, ParentMayMoveTheWindowAgainFromTheScrollNotification) {
  Fixture f;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  // Lets one nested move through. That move finishes as well and calls back again, so without the
  // count the calls would keep nesting. The callback is set after Start, so the first fill does
  // not use it up.
  int again = 1;
  f.host.onFinished = [&] {
    if (again-- > 0) f.window.VMoveTowardEnd(1);
  };
  f.window.VMoveTowardEnd(1);
  // One row comes from the outer move and one from the nested move.
  EXPECT_EQ(f.window.TopRow(), 2);
  f.ExpectConsistent();
}

// --- Page rows ------------------------------------------------------------------------------

TEST(VirtualWindow, TallerWindowRefillsOnceAtTheTopRow) {
  Fixture f;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  f.window.VPositionAt(40);
  f.Take();
  EXPECT_EQ(f.window.SetPageRows(7), 0);
  // The refill starts over at row 40 and asks for the five held rows again, not just for the two
  // new ones.
  EXPECT_EQ(f.Take(), "Row 40,Next 40,Next 41,Next 42,Next 43,Next 44,Next 45");
  EXPECT_EQ(f.window.SetPageRows(7), 0);  // the size handler's second call asks nothing
  EXPECT_EQ(f.Take(), "");
  // 7 * 12 = 84 bytes: the used size of the block and the row count follow the rows held.
  EXPECT_EQ(f.rows.bytesInUse, 7 * kRecordLength);
  EXPECT_EQ(f.rows.count, 7u);

  // Shorter: the rows below go, with their attribute records.
  f.parent.during = [&](RowRequest& q) {
    if (q.key == 46) f.window.SetFetchCellFlags(0, 2);  // row 47
  };
  // The window moves from rows 40 to 46 to rows 41 to 47, and the arriving row 47 gets a record in
  // the last slot.
  f.window.VMoveTowardEnd(1);
  f.parent.during = nullptr;
  EXPECT_EQ(f.host.records.size(), 1u);
  f.Take();
  // Rows 41 to 43 stay; 44 to 47 go, including the one with the record.
  EXPECT_EQ(f.window.SetPageRows(3), 0);
  EXPECT_EQ(f.Take(), "");
  EXPECT_EQ(f.window.Held(), 3u);
  EXPECT_EQ(f.window.BottomRow(), 43);
  EXPECT_TRUE(f.host.records.empty());
}

// Growing without the refill keeps the rows held; the caller's own fill then asks once.
TEST(VirtualWindow, TallerWindowWithoutRefillKeepsItsRows) {
  Fixture f;
  ASSERT_EQ(f.window.Start(false, 1000, 1), 0);
  f.window.VPositionAt(40);
  f.Take();
  EXPECT_EQ(f.window.SetPageRows(4, false), 0);
  EXPECT_EQ(f.Take(), "");
  // Slots is the room and Held the rows present; after growing without a refill the two differ
  // until the next fill.
  EXPECT_EQ(f.window.Slots(), 4u);
  EXPECT_EQ(f.window.Held(), 1u);
  EXPECT_EQ(f.window.TopRow(), 40);
  EXPECT_EQ(f.window.BottomRow(), 40);
  EXPECT_FALSE(f.window.Full());
  f.ExpectConsistent();
  EXPECT_EQ(f.window.VPositionAt(400), 4u);
  EXPECT_EQ(f.Take(), "Row 400,Next 400,Next 401,Next 402");
  f.ExpectConsistent();
}

TEST(VirtualWindow, EmptyWindowGrowingFillsFromTheFirstRow) {
  Fixture f;
  // A page of 0 rows is accepted: the window starts without a slot and asks nothing until it has a
  // size.
  ASSERT_EQ(f.window.Start(false, 1000, 0), 0);  // no layout yet
  EXPECT_EQ(f.Take(), "");
  EXPECT_EQ(f.window.SetPageRows(3), 0);
  EXPECT_EQ(f.Take(), "First 0,Next 0,Next 1");
}

TEST(VirtualWindow, WindowOver65535BytesIsRefused) {
  Fixture f;
  f.rows.recordLength = 1000;
  // 65 * 1000 = 65000 is within 65535; 66 * 1000 = 66000 is not.
  EXPECT_EQ(VirtualWindow::CheckWindowSize(65, 1000), 0);
  EXPECT_EQ(VirtualWindow::CheckWindowSize(66, 1000), LCERR_TOOLARGE);
  // The refusal comes before the parent is asked, and the window stays inactive, so that a later
  // Start with a smaller page can succeed.
  EXPECT_EQ(f.window.Start(false, 1000, 66), LCERR_TOOLARGE);
  EXPECT_FALSE(f.window.Active());
  EXPECT_EQ(f.Take(), "");
  ASSERT_EQ(f.window.Start(false, 1000, 60), 0);
  // Unlike Start, which does nothing when refused, this reports the error and still grows from 60
  // to the 65 rows that fit.
  EXPECT_EQ(f.window.SetPageRows(80), LCERR_TOOLARGE);  // capped at what fits
  EXPECT_EQ(f.window.Slots(), 65u);
  EXPECT_LE(f.rows.block.capacity(), 65535u);
}

TEST(VirtualWindow, OutOfMemoryStartsNothing) {
  Fixture f;
  // The first allocation fails, so the window has to stay inactive and the parent must not have
  // been asked.
  AllocationFailureInjector::FailAt(1);
  EXPECT_EQ(f.window.Start(false, 1000, kPage), LCERR_NOMEMORY);
  AllocationFailureInjector::Disarm();
  EXPECT_FALSE(f.window.Active());
  EXPECT_EQ(f.Take(), "");
}

// --- Insertion and deletion ------------------------------------------------------------------

struct EditCase {
  const char* name;
  bool keyed;
  std::function<void(Fixture&)> prepare;
  std::function<int32_t(Fixture&)> edit;  // changes the parent's data, then tells the window
  // The row index or key of an insertion, 0 for a deletion, or an error code.
  int32_t answer;
  const char* requests;
  int32_t top;
  uint32_t held;
  uint32_t rowCount;
};

// Inserts id at index p in the parent, then the row into the window with the same data.
int32_t InsertBoth(Fixture& f, int32_t p, uint32_t id) {
  // Appending resolves to the parent's row count before the insertion. Another position must not
  // lie past that count.
  const uint32_t at = p == LC_APPENDROW ? static_cast<uint32_t>(f.parent.ids.size())
                                        : static_cast<uint32_t>(p);
  // The parent changes first, because the window may ask for rows during the edit and its
  // references already use the new numbering.
  f.parent.ids.insert(f.parent.ids.begin() + at, id);
  const uint32_t data[2] = {id, ~id};
  return f.window.VInsertRow(p, data);
}
int32_t InsertKeyedBoth(Fixture& f, int32_t beforeKey, uint32_t id) {
  // The key to insert before has to exist in the parent: Find's -1 would give an iterator before
  // the first row.
  const int64_t at = beforeKey == LC_APPENDROW ? static_cast<int64_t>(f.parent.ids.size())
                                               : f.parent.Find(static_cast<uint32_t>(beforeKey));
  f.parent.ids.insert(f.parent.ids.begin() + at, id);
  // Keyed data starts with the new row's key, followed by the two columns; index data holds the
  // columns alone.
  const uint32_t data[3] = {id, id, ~id};
  return f.window.VInsertRow(beforeKey, data);
}
// The argument is an index or a key depending on the mode, and the row has to exist in the parent,
// or the erase would be invalid.
int32_t DeleteBoth(Fixture& f, uint32_t r) {
  const int64_t at = f.parent.Find(r);
  f.parent.ids.erase(f.parent.ids.begin() + at);
  return f.window.VDeleteRow(r);
}

// Holds rows 10 to 14, which leaves room for edits before, inside and after the window.
const auto kAt10 = [](Fixture& f) { f.window.VPositionAt(10); };
const auto kNothing = [](Fixture&) {};

// With rows 10 to 14 held, inserting at 15 needs no request, since the data comes with the call:
// row 10 is dropped and the top becomes 11. Inserting at 500 makes that row the lowest of five,
// 500 - 4 = 496; at 3 the same sum is limited to 0. Deleting 11 leaves four rows, renumbered 10 to
// 13, so Next 13 fills the free slot. Deleting 2 sends no request and just lowers the top to 9.
const EditCase kEdits[] = {
    {"insert inside the window asks nothing", false, kAt10,
     [](Fixture& f) { return InsertBoth(f, 12, 1); }, 12, "", 10, 5, 1001},
    {"insert before the window moves it to the row", false, kAt10,
     [](Fixture& f) { return InsertBoth(f, 3, 1); }, 3, "Row 0,Next 0,Next 1,Next 2,Next 3", 0, 5,
     1001},
    {"insert far below: the row becomes the lowest", false, kAt10,
     [](Fixture& f) { return InsertBoth(f, 500, 1); }, 500,
     "Row 496,Next 496,Next 497,Next 498,Next 499", 496, 5, 1001},
    {"insert right after a full window scrolls by one without asking", false, kAt10,
     [](Fixture& f) { return InsertBoth(f, 15, 1); }, 15, "", 11, 5, 1001},
    {"append at the end", false, [](Fixture& f) { f.window.VRefillLast(); },
     [](Fixture& f) { return InsertBoth(f, LC_APPENDROW, 1); }, 1000, "", 996, 5, 1001},
    {"append far from the end", false, kNothing,
     [](Fixture& f) { return InsertBoth(f, LC_APPENDROW, 1); }, 1000,
     "Row 996,Next 996,Next 997,Next 998,Next 999", 996, 5, 1001},
    {"insert into a short table", false, kNothing,
     [](Fixture& f) { return InsertBoth(f, 1, 1); }, 1, "", 0, 4, 4},
    {"keyed insert before a row in the window", true, kNothing,
     [](Fixture& f) { return InsertKeyedBoth(f, 10, 5000); }, 5000, "", 3, 5, 1001},
    {"keyed insert before a row outside the window", true, kNothing,
     [](Fixture& f) { return InsertKeyedBoth(f, 703, 5000); }, 5000,
     "Row 703,Next 703,Next 710,Next 717,Next 724", 5000, 5, 1001},
    {"keyed append goes to the end", true, kNothing,
     [](Fixture& f) { return InsertKeyedBoth(f, LC_APPENDROW, 5000); }, 5000,
     "Last 0,Prev 5000,Prev 6996,Prev 6989,Prev 6982", 6975, 5, 1001},
    {"keyed insert needs the key", true, kNothing,
     [](Fixture& f) { return f.window.VInsertRow(10, nullptr); }, LCERR_NULLPOINTER, "", 3, 5,
     1000},
    {"delete inside asks for the row after the last, new numbering", false, kAt10,
     [](Fixture& f) { return DeleteBoth(f, 11); }, 0, "Next 13", 10, 5, 999},
    {"delete the top row", false, kAt10, [](Fixture& f) { return DeleteBoth(f, 10); }, 0,
     "Next 13", 10, 5, 999},
    {"delete the bottom row of the last rows", false, [](Fixture& f) { f.window.VRefillLast(); },
     [](Fixture& f) { return DeleteBoth(f, 999); }, 0, "Next 998", 995, 4, 999},
    {"delete before the window renumbers it", false, kAt10,
     [](Fixture& f) { return DeleteBoth(f, 2); }, 0, "", 9, 5, 999},
    {"delete after the window", false, kAt10, [](Fixture& f) { return DeleteBoth(f, 600); }, 0,
     "", 10, 5, 999},
    {"keyed delete inside", true, kNothing, [](Fixture& f) { return DeleteBoth(f, 10); }, 0,
     "Next 31", 3, 5, 999},
    {"delete beyond a known count", false, kNothing,
     [](Fixture& f) { return f.window.VDeleteRow(1000); }, LCERR_BADROW, "", 0, 5, 1000},
    {"insert beyond a known count", false, kNothing,
     [](Fixture& f) { return f.window.VInsertRow(1001, nullptr); }, LCERR_BADROW, "", 0, 5, 1000},
};

class Edits : public testing::TestWithParam<EditCase> {};

TEST_P(Edits, RequestsAndWindow) {
  const EditCase& c = GetParam();
  // Picked by the case name, so a change to that text in the table has to be made here too;
  // otherwise the case would run with 1000 rows.
  const bool shortTable = std::string(c.name) == "insert into a short table";
  Fixture f(c.keyed, shortTable ? 3 : 1000);
  ASSERT_EQ(f.window.Start(c.keyed, shortTable ? 3 : 1000, kPage), 0);
  c.prepare(f);
  // Drops the requests of Start and prepare, so the comparison covers the edit alone.
  f.Take();
  EXPECT_EQ(c.edit(f), c.answer);
  EXPECT_EQ(f.Take(), c.requests);
  EXPECT_EQ(f.window.TopRow(), c.top);
  EXPECT_EQ(f.window.Held(), c.held);
  EXPECT_EQ(f.window.RowCount(), c.rowCount);
  f.ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(VirtualWindow, Edits, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<EditCase>& info) {
                           std::string s;
                           // Same conversion as for Sequences, so the edit names have to stay
                           // distinct after it as well.
                           for (const char* p = info.param.name; *p; ++p) {
                             s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return s;
                         });

TEST(VirtualWindow, DeletingTheOnlyRow) {
  Fixture f(false, 1000);
  // With one slot, deleting the held row empties the window, and no neighbour is left to serve as
  // a reference.
  ASSERT_EQ(f.window.Start(false, 1000, 1), 0);
  f.window.VPositionAt(999);
  f.Take();
  // The last row goes: nothing is now at 999, the row before comes.
  EXPECT_EQ(DeleteBoth(f, 999), 0);
  // Rows 0 to 998 remain. Row 999 is refused, and Prev 999 gives 998 because the index parent
  // counts from the reference.
  EXPECT_EQ(f.Take(), "Row 999,Prev 999");
  EXPECT_EQ(f.window.TopRow(), 998);
  EXPECT_EQ(f.window.Held(), 1u);
  // A middle row goes: the row now at its index comes.
  f.window.VPositionAt(5);
  f.Take();
  EXPECT_EQ(DeleteBoth(f, 5), 0);
  // The former row 6 is now row 5, so the first request succeeds and no Prev follows.
  EXPECT_EQ(f.Take(), "Row 5");
  f.ExpectConsistent();
  // The table's last row: the window is empty and so is the table.
  Fixture g(false, 1);
  ASSERT_EQ(g.window.Start(false, 1, 3), 0);
  g.Take();
  EXPECT_EQ(DeleteBoth(g, 0), 0);
  // Both requests fail on the empty parent, which leaves no row held and a count of 0.
  EXPECT_EQ(g.Take(), "Row 0,Prev 0");
  EXPECT_EQ(g.window.Held(), 0u);
  EXPECT_EQ(g.window.RowCount(), 0u);
  EXPECT_EQ(g.window.TopRow(), 0);
  // Inserting into the empty table.
  g.parent.ids.push_back(77);
  const uint32_t data[2] = {77, ~77u};
  // 0 is the index the appended row received; the same append to 1000 rows answers 1000.
  EXPECT_EQ(g.window.VInsertRow(LC_APPENDROW, data), 0);
  EXPECT_EQ(g.window.RowCount(), 1u);
  EXPECT_EQ(g.window.Held(), 1u);
  g.ExpectConsistent();
}

TEST(VirtualWindow, InsertIntoAFullWindowReleasesTheRowPushedOut) {
  Fixture f;
  ASSERT_EQ(f.window.Start(false, 1000, kPage), 0);
  f.parent.during = [&](RowRequest& q) {
    if (q.key == 3) f.window.SetFetchCellFlags(0, 4);  // row 4 carries a record
  };
  f.window.VPositionAt(0);
  f.parent.during = nullptr;
  ASSERT_EQ(f.host.records.size(), 1u);
  // The new row takes slot 1, old rows 1 to 3 move down one slot, and old row 4 leaves with its
  // record.
  EXPECT_EQ(InsertBoth(f, 1, 9), 1);
  EXPECT_TRUE(f.host.records.empty());
  f.ExpectConsistent();
}

TEST(VirtualWindow, OpenEndedInsertAndDeleteKeepTheCount) {
  Fixture f(false, 1000);
  ASSERT_EQ(f.window.Start(false, -1, kPage), 0);
  // With -1 no total was stated, so the count is that of the five rows seen so far.
  EXPECT_EQ(f.window.RowCount(), 5u);
  EXPECT_EQ(InsertBoth(f, 2, 9), 2);
  // With a stated count this insertion would add one; an open-ended count stays at 5, and so it
  // does after the deletion below.
  EXPECT_EQ(f.window.RowCount(), 5u);
  EXPECT_EQ(DeleteBoth(f, 2), 0);
  EXPECT_EQ(f.window.RowCount(), 5u);
  f.ExpectConsistent();
}

}  // namespace
}  // namespace lattice
