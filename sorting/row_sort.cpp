#include "sorting/row_sort.h"

#include <cstring>

#include "lattice_defs.h"
#include "model/byte_block.h"
#include "model/column_store.h"
#include "model/row_store.h"
#include "sorting/row_compare.h"

namespace lattice {

namespace {

// Runs shorter than this are sorted by insertion, which is stable and cheap on short runs.
constexpr uint32_t kInsertionRun = 16;

struct RowOrder {
  const ColumnStorage& cs;
  const RowStorage& rows;
  const uint8_t* base;
  uint32_t length;

  // Row x sorts strictly before row y.
  bool Before(uint32_t x, uint32_t y) const noexcept {
    return CompareRows(cs, rows, base + uint64_t{x} * length, base + uint64_t{y} * length) < 0;
  }
};

void InsertionSort(const RowOrder& order, uint32_t* a, uint32_t n) noexcept {
  for (uint32_t i = 1; i < n; ++i) {
    const uint32_t v = a[i];
    uint32_t j = i;
    while (j > 0 && order.Before(v, a[j - 1])) {
      a[j] = a[j - 1];
      --j;
    }
    a[j] = v;
  }
}

// Top-down merge sort of a[0..n) with scratch room for n / 2 + 1 entries. Depth log2(n).
void MergeSort(const RowOrder& order, uint32_t* a, uint32_t n, uint32_t* scratch) noexcept {
  if (n <= kInsertionRun) {
    InsertionSort(order, a, n);
    return;
  }
  const uint32_t half = n / 2;
  MergeSort(order, a, half, scratch);
  MergeSort(order, a + half, n - half, scratch);
  // Halves already in order (sorted input, equal keys): nothing to merge.
  if (!order.Before(a[half], a[half - 1])) return;
  std::memcpy(scratch, a, half * sizeof *a);
  uint32_t i = 0, j = half, k = 0;
  // The left run wins ties, which keeps equal rows in their order.
  while (i < half && j < n) a[k++] = order.Before(a[j], scratch[i]) ? a[j++] : scratch[i++];
  while (i < half) a[k++] = scratch[i++];
}

uint64_t WorkEntries(uint32_t n) noexcept { return uint64_t{n} + n / 2 + 1; }

}  // namespace

void SortRowIndices(const ColumnStorage& cs, const RowStorage& rows, uint32_t* order,
                    uint32_t n, uint32_t* scratch) noexcept {
  for (uint32_t i = 0; i < n; ++i) order[i] = i;
  const RowOrder by{cs, rows, rows.block.data(), rows.recordLength};
  MergeSort(by, order, n, scratch);
}

int32_t ReserveSortWork(const RowStorage& rows, ByteBlock& work) noexcept {
  if (rows.count < 2) return 0;
  // The order, the merge scratch and one record to hold while a cycle of records rotates.
  const uint64_t bytes = WorkEntries(rows.count) * sizeof(uint32_t) + rows.recordLength;
  if (bytes > SIZE_MAX || !work.Allocate(static_cast<size_t>(bytes))) return LCERR_NOMEMORY;
  return 0;
}

void SortRowBlock(const ColumnStorage& cs, RowStorage& rows, ByteBlock& work,
                  int32_t* trackedRow) noexcept {
  const uint32_t n = rows.count;
  if (n < 2 || cs.sortKeySlots[0] == 0 || rows.recordLength == 0) return;
  const uint64_t entries = WorkEntries(n);
  if (work.size() < entries * sizeof(uint32_t) + rows.recordLength) return;
  uint32_t* order = reinterpret_cast<uint32_t*>(work.data());
  uint32_t* scratch = order + n;
  uint8_t* held = work.data() + entries * sizeof(uint32_t);
  SortRowIndices(cs, rows, order, n, scratch);

  bool moved = false;
  for (uint32_t k = 0; k < n; ++k) {
    if (order[k] == k) continue;
    moved = true;
    if (trackedRow != nullptr && *trackedRow >= 0 && order[k] == static_cast<uint32_t>(*trackedRow)) {
      *trackedRow = static_cast<int32_t>(k);
      trackedRow = nullptr;
    }
  }
  if (!moved) return;

  // Follow each cycle of the permutation: position k receives the record from order[k]; a
  // position done is marked order[k] = k. Every record is copied once, plus one per cycle.
  const uint64_t length = rows.recordLength;
  uint8_t* base = rows.block.data();
  for (uint32_t start = 0; start < n; ++start) {
    if (order[start] == start) continue;
    std::memcpy(held, base + start * length, length);
    uint32_t k = start;
    for (;;) {
      const uint32_t from = order[k];
      order[k] = k;
      if (from == start) {
        std::memcpy(base + k * length, held, length);
        break;
      }
      std::memcpy(base + k * length, base + from * length, length);
      k = from;
    }
  }
}

int32_t AssignSortKey(ColumnStorage& cs, uint32_t c, int32_t n, bool allowKey,
                      bool* sortNeeded) noexcept {
  *sortNeeded = false;
  if (n < 1 || n > 3) return LCERR_FAIL;
  uint16_t& slot = cs.sortKeySlots[n - 1];
  if (c < cs.count && slot == c + 1) return 0;
  if (ColumnRecord* holder = ColumnAt(cs, slot - 1u))
    holder->style &= static_cast<uint16_t>(~LCCSMASK_SORTKEY);
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr || !allowKey) {
    slot = 0;
    return 0;
  }
  for (uint16_t& other : cs.sortKeySlots)
    if (other == c + 1) other = 0;
  static constexpr uint16_t kKeyBits[3] = {LCCS_SORTKEY1, LCCS_SORTKEY2, LCCS_SORTKEY3};
  col->style = static_cast<uint16_t>((col->style & ~LCCSMASK_SORTKEY) | kKeyBits[n - 1]);
  slot = static_cast<uint16_t>(c + 1);
  *sortNeeded = true;
  return 0;
}

int32_t SetSortKeyStyle(ColumnStorage& cs, int32_t n, uint16_t bit, bool on,
                        bool* changed) noexcept {
  *changed = false;
  if (n < 1 || n > 3) return LCERR_FAIL;
  ColumnRecord* col = ColumnAt(cs, cs.sortKeySlots[n - 1] - 1u);
  if (cs.sortKeySlots[n - 1] == 0 || col == nullptr) return LCERR_FAIL;
  const uint16_t style = on ? (col->style | bit) : (col->style & static_cast<uint16_t>(~bit));
  *changed = style != col->style;
  col->style = style;
  return 0;
}

}  // namespace lattice
