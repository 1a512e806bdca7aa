// The row window of the virtual memory model: the control holds only the rows on screen, one
// row record per slot, and asks the parent for rows through six requests (LCM_VGETROW ...
// LCM_VGETPOS) with a 12-byte request record.
//
// Index:
//   RowRequest, RowProvider      the request record and the six requests (the window layer sends
//                                them to the parent, or to the control under the "LatticeVBX" rule)
//   VirtualHost                  what the window layer does around the operations: attribute
//                                records, LCN_VFETCH, the finishing step's repaint and scroll bars
//   VirtualWindow                the window: Start (LCM_SETVIRTUAL), SetPageRows (layout), the
//                                operations VPositionAt ... VMoveTowardEnd, VInsertRow/VDeleteRow,
//                                the key/row conversions and the row access rules
//
// Call flow of an operation: OperationStarting (not while busy) -> requests, each through Fetch
// -> the window is normalised (slot i holds row TopRow + i) -> the row count follows the bottom
// row -> OperationFinished.
//
// Layout of the window. Between operations slot i of the row block holds row TopRow + i for
// i < Held(); the slots after them have attribute number 0. While an operation runs, the rows
// form a ring in the slots (window index i lives in slot (base + i) mod slots) so that moving by
// n rows copies n records instead of shifting the whole window n times; readers go through
// RecordOf/IndexOfRow, which know the ring. A repositioning asks for its first row into a spare
// record, so the old window stays whole until the first row has arrived, and a row that pushes
// another out is fetched into the spare before that row is released: running out of rows never
// costs rows already held.
//
// Re-entrance. A request may run messages of the control (the parent answers through
// SendMessage). Before every request the window is consistent: TopRow, BottomRow, Held, the row
// count, the keys and every held row's record describe exactly the rows already placed, so the
// read-only calls (TopRow, BottomRow, RowCount, Held, IndexOfRow, IndexOfKey, VKeyToRow,
// VSlotToKey, RecordOf, DataOf) answer correctly, and SetFetchCellFlags addresses the row being
// fetched. Everything that changes the window (the operations, VInsertRow, VDeleteRow, Start,
// SetPageRows, Reset) is refused while a request or an operation is under way: the operations
// answer 0 rows, the others LCERR_FAIL. The hooks of VirtualHost run outside the guard except
// OperationStarting (LCN_VFETCH), so the parent may move the window again from LCN_VSCROLL.
//
// Numbering. In index mode a key is the row's index. In keyed mode keys are the parent's 32-bit
// values; messages take and answer keys, and the rows of the window are numbered internally
// TopRow + i, TopRow being the key of window row 0. The parent answers every request in its
// current numbering: it changes its own data (insertion, deletion) before the control asks for
// rows again, i.e. before sending LCM_INSERTROW / LCM_DELETEROW or at LCN_ROWINSERTING /
// LCN_ROWDELETING.
#pragma once
#include <cstddef>
#include <cstdint>

#include "lattice_defs.h"
#include "model/byte_block.h"
#include "model/storage.h"

namespace lattice {

// lParam of every request. 12 bytes in the 32-bit DLL, so the window layer passes its address
// as it is.
struct RowRequest {
  int32_t status;   // in: -1; out: 0 when the parent supplied the row
  uint32_t key;     // in: the reference; out: the row's key (keyed mode) or index
  uint8_t* data;    // the data part of the record being filled (row record length - 4 bytes)
};
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(RowRequest) == 12, "the request record is 12 bytes");
#endif

enum class RowRequestKind : uint8_t { Row, First, Last, Prev, Next, Pos };

// LCM_VGETROW ... LCM_VGETPOS for a kind.
constexpr uint32_t RequestMessage(RowRequestKind kind) noexcept {
  return LCM_VGETROW + static_cast<uint32_t>(kind);
}

// The six requests. An answer leaves status -1 (or any value but 0) when there is no such row.
// The window layer implements them with SendMessage(target, LCM_VGET..., control id, &request);
// without a target it leaves the request unanswered.
class RowProvider {
 public:
  virtual ~RowProvider() = default;
  virtual void GetRow(RowRequest& request) = 0;     // LCM_VGETROW: the row with this key/index
  virtual void GetFirst(RowRequest& request) = 0;   // LCM_VGETFIRST: the first row
  virtual void GetLast(RowRequest& request) = 0;    // LCM_VGETLAST: the last row
  virtual void GetPrev(RowRequest& request) = 0;    // LCM_VGETPREV: the row before key/index
  virtual void GetNext(RowRequest& request) = 0;    // LCM_VGETNEXT: the row after key/index
  virtual void GetPos(RowRequest& request) = 0;     // LCM_VGETPOS: the row at 1..99 percent
  void Send(RowRequestKind kind, RowRequest& request);
};

// What an operation asks the view to do when it ends (the finishing step).
struct VirtualFinish {
  int32_t scrollRows = 0;   // move the data area by this many rows (+ toward the end)
  bool repaintAll = false;  // invalidate the data area instead
  uint32_t placed = 0;      // rows placed or moved; non-zero: LCN_VSCROLL
  bool busy = false;        // the busy flag: no repaint
};

// The window layer's side of the operations. The defaults do nothing, so a host overrides only
// what it binds.
class VirtualHost {
 public:
  virtual ~VirtualHost() = default;
  // Releases row attribute record `number` with everything chained from it (Part of the style
  // tables); called for every row that leaves the window.
  virtual void ReleaseAttributes(uint32_t number) noexcept;
  // LCM_SETFETCHCELLFLAGS: the flags of `column` of the row being fetched, whose attribute
  // number is `number` (0 = none yet; the host creates the record and stores its number).
  // Answers 0 or an error (LCERR_BADCOLUMN, LCERR_NOMEMORY, LCERR_LOCKFAILED).
  virtual int32_t SetCellFlags(uint32_t& number, uint16_t column, uint16_t flags) noexcept;
  // Beginning of an operation, not while busy: LCN_VFETCH and the focus mark taken off (its
  // state remembered).
  virtual void OperationStarting() noexcept;
  // The finishing step's view part: scroll or invalidate unless busy, the focus mark back, the
  // vertical position (50 in open-ended or keyed mode, else TopRow), both scroll bars, a closed
  // drop-down grid's current row, LCN_VSCROLL when rows were placed.
  virtual void OperationFinished(const VirtualFinish& finish) noexcept;
};

class VirtualWindow {
 public:
  // Slot of the spare record in FetchSlot() while a repositioning asks for its first row.
  static constexpr uint32_t kSpareSlot = 0xFFFFFFFFu;
  static constexpr uint32_t kMaxWindowBytes = 65535;

  // `rows` is the control's row block (recordLength set by the columns); the window uses its
  // block, count (= slots) and bytesInUse. Attribute numbers are at offset 0 of every record
  // (a virtual control has no selection word).
  VirtualWindow(RowStorage& rows, RowProvider& source, VirtualHost& host) noexcept;
  ~VirtualWindow();
  VirtualWindow(const VirtualWindow&) = delete;
  VirtualWindow& operator=(const VirtualWindow&) = delete;

  // --- LCM_SETVIRTUAL, after the caller's checks (LCS_VIRTUALMEM, a parent: else -1) ---
  // 0, or LCERR_TOOLARGE when slots x record length passes 65535 bytes; nothing changes then.
  static int32_t CheckWindowSize(uint32_t slots, uint32_t recordLength) noexcept;
  // Starts a table on rows already deleted (the row store's delete-all ran, the block is free):
  // keyed = wParam != 0; count < 0 = open-ended (row count 1). Creates the window block and
  // fills it from the first row. 0, LCERR_TOOLARGE, LCERR_NOMEMORY, LCERR_FAIL (re-entered).
  int32_t Start(bool keyed, int32_t count, uint32_t pageRows) noexcept;
  // LCM_DELETEALLROWS / LCM_RESET: forgets the window without releasing attribute records (the
  // caller frees the tables and the block).
  void Reset() noexcept;
  bool Active() const noexcept { return active_; }

  // --- Layout: the number of slots follows PageRows ---
  // More page rows grow the block and, with rows present, refill the window at the top row
  // once (the size handler must not refill again); fewer page rows drop the rows below. Slots
  // are capped at what fits 65535 bytes (answer LCERR_TOOLARGE); LCERR_NOMEMORY keeps the old
  // slots. 0 otherwise. Without `refill` a taller window keeps the rows it holds (it is not
  // full then) for a caller that fills it itself at once.
  int32_t SetPageRows(uint32_t pageRows, bool refill = true) noexcept;

  // --- Window operations: each answers the rows it placed or moved ---
  uint32_t VPositionAt(uint32_t r) noexcept;
  uint32_t VRefillFirst() noexcept;
  uint32_t VRefillLast() noexcept;
  uint32_t VPositionPercent(int32_t p) noexcept;
  uint32_t VMoveTowardStart(uint32_t n) noexcept;
  uint32_t VMoveTowardEnd(uint32_t n) noexcept;

  // --- Insertion and deletion (storage part of LCM_INSERTROW / LCM_DELETEROW) ---
  // Index mode: r = 0 .. row count (LC_APPENDROW = the row count); answers r. Keyed mode: r is
  // the key of the row the new one goes before, or LC_APPENDROW; data begins with the new row's
  // key; answers that key. LCERR_NULLPOINTER (keyed without data), LCERR_BADROW, LCERR_FAIL.
  int32_t VInsertRow(int32_t r, const void* data) noexcept;
  // r = index or key of the deleted row. 0, LCERR_BADROW (index beyond a known count),
  // LCERR_FAIL (re-entered).
  int32_t VDeleteRow(uint32_t r) noexcept;

  // --- Conversions and row access ---
  // Keyed mode: the internal row number (TopRow + index) of a key in the window; index mode:
  // the key itself. LCERR_NOTCACHED when the key is not in the window.
  int64_t VKeyToRow(uint32_t key) const noexcept;
  // The key of window row `index`; LCERR_NOTCACHED past the rows held.
  int32_t VSlotToKey(uint32_t index, uint32_t* key) const noexcept;
  // Window index of an internal row number / of a message's row (a key in keyed mode);
  // LCERR_NOTCACHED outside the window.
  int32_t IndexOfRow(uint32_t row) const noexcept;
  int32_t IndexOfKey(uint32_t key) const noexcept;
  // Record / data part of window row `index`, nullptr past the rows held.
  uint8_t* RecordOf(uint32_t index) noexcept;
  const uint8_t* RecordOf(uint32_t index) const noexcept;
  uint8_t* DataOf(uint32_t index) noexcept;
  const uint8_t* DataOf(uint32_t index) const noexcept;
  uint32_t DataLength() const noexcept;

  // LCM_SETFETCHCELLFLAGS: 0 or the host's error; LCERR_LOCKFAILED when no request runs.
  int32_t SetFetchCellFlags(uint16_t column, uint16_t flags) noexcept;

  // --- State (instance record fields) ---
  int32_t TopRow() const noexcept { return static_cast<int32_t>(top_); }
  int32_t BottomRow() const noexcept { return static_cast<int32_t>(top_ + held_ - 1); }
  uint32_t Held() const noexcept { return held_; }
  uint32_t Slots() const noexcept { return slots_; }
  uint32_t RowCount() const noexcept { return count_; }
  bool OpenEnded() const noexcept { return openEnded_; }
  bool Keyed() const noexcept { return keyed_; }
  bool Full() const noexcept { return slots_ != 0 && held_ == slots_; }
  uint32_t FetchSlot() const noexcept { return fetchSlot_; }
  bool InRequest() const noexcept { return inRequest_ != 0; }
  bool Busy() const noexcept { return busy_; }
  void SetBusy(bool busy) noexcept { busy_ = busy; }

 private:
  class OperationGuard;
  uint8_t* SlotRecord(uint32_t slot) noexcept;
  const uint8_t* SlotRecord(uint32_t slot) const noexcept;
  // base_ and index are below slots_, so one subtraction replaces the modulo.
  uint32_t SlotOf(uint32_t index) const noexcept {
    const uint32_t s = base_ + index;
    return s >= slots_ ? s - slots_ : s;
  }
  uint32_t SlotBeforeBase() const noexcept { return base_ == 0 ? slots_ - 1 : base_ - 1; }
  uint32_t KeyAtSlot(uint32_t slot) const noexcept;
  void SetKeyAtSlot(uint32_t slot, uint32_t key) noexcept;
  uint32_t KeyOf(uint32_t index) const noexcept { return KeyAtSlot(SlotOf(index)); }
  bool Busyish() const noexcept { return inRequest_ != 0 || inOperation_; }

  bool Fetch(RowRequestKind kind, uint32_t& reference, uint8_t* record, uint32_t slot) noexcept;
  void ReleaseSlot(uint32_t slot) noexcept;
  void ReleaseAll() noexcept;
  void MoveSpareTo(uint32_t slot, uint32_t key) noexcept;
  void Normalize() noexcept;
  void ArrivedIndexRow(uint32_t key) noexcept;
  uint32_t FillLimit() const noexcept;
  uint32_t Reposition(RowRequestKind first, uint32_t reference, uint32_t limit,
                      bool emptyWhenNone) noexcept;
  uint32_t PositionAtLocked(uint32_t r) noexcept;
  uint32_t RefillLastLocked() noexcept;
  void Finish(const VirtualFinish& finish) noexcept;
  int32_t GrowSlots(uint32_t slots) noexcept;
  void PlaceAt(uint32_t index, const uint8_t* data, uint32_t key, bool shift) noexcept;
  void PlaceAfterBottom(const uint8_t* data, uint32_t key) noexcept;
  int32_t InsertKeyed(int32_t r, const uint8_t* data) noexcept;
  int32_t InsertIndexed(uint32_t r, const uint8_t* data) noexcept;
  void WriteData(uint32_t index, const uint8_t* data) noexcept;

  RowStorage& rows_;
  RowProvider& source_;
  VirtualHost& host_;
  ByteBlock keys_;            // one u32 key per slot, in slot order
  ByteBlock spare_;           // one record: the first row of a repositioning, or a row that
                              // pushes another out of a full window
  uint32_t spareKey_ = 0;
  bool active_ = false;
  bool keyed_ = false;
  bool openEnded_ = false;
  bool busy_ = false;
  bool inOperation_ = false;
  uint32_t inRequest_ = 0;
  uint32_t slots_ = 0;        // row records of the window (PageRows, capped at 65535 bytes)
  uint32_t base_ = 0;         // slot of window row 0 (0 between operations)
  uint32_t held_ = 0;         // rows placed
  uint32_t top_ = 0;          // TopRow: key of window row 0
  uint32_t count_ = 0;        // row count
  uint32_t fetchSlot_ = 0;    // slot being filled (kSpareSlot for the spare record)
  uint8_t* fetchRecord_ = nullptr;
  uint32_t firstReference_ = 0;  // what earlier LCM_VGETFIRST requests left in the reference
  uint32_t lastReference_ = 0;   // the same for LCM_VGETLAST
};

}  // namespace lattice
