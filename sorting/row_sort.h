// Sorting all rows of a row block by the sort key slots: a stable merge sort of row indices
// in the order of CompareRows, then one pass that puts every record in its place (records,
// prefixes and with them the selection marks and attribute records travel together). Each
// index carries an order-preserving 64-bit image of its key 1 where the key's type has one
// (numbers, money, dates), so most comparisons need not reach into the records; keys 2 and 3
// and text keys compare the records.
//
// Cost: O(n log n) comparisons in the worst case, O(n) comparisons when the rows are already
// in order (each merge first checks whether its halves are already ordered), at most one copy
// of each record plus one per cycle of the permutation (two for a block larger than the cache,
// which moves by buckets). Temporary memory: 24 bytes per row plus two records (and one bucket
// of records for a large block), all of it allocated before anything moves, so running out of
// memory changes nothing; keys that sort by radix touch 16 bytes of it per row. A block larger
// than the cache whose key 1 has images close enough together (32-bit keys, and wider ones
// within 2^32 of each other) goes straight to buckets by its images' high bits, each bucket
// then sorted in the cache: 4 bytes of work touched per row, two copies of each record.
#pragma once
#include <cstdint>

#include "model/byte_block.h"
#include "model/storage.h"

namespace lattice {

// Allocates what sorting the rows as they are now needs. 0 or LCERR_NOMEMORY.
int32_t ReserveSortWork(const RowStorage& rows, ByteBlock& work) noexcept;
// Sorts the rows by keys 1 to 3 (nothing when slot 1 is empty or there are fewer than two
// rows), with work from ReserveSortWork for the same rows; nothing allocates, nothing fails.
// Rows equal in all keys keep their relative order. *trackedRow, when given and a row, becomes
// the new index of the record it named.
void SortRowBlock(const ColumnStorage& cs, RowStorage& rows, ByteBlock& work,
                  int32_t* trackedRow) noexcept;

// The key assignment of LCM_SETSORTKEY (column c, key n): n outside 1..3 answers LCERR_FAIL;
// the column already in slot n changes nothing; otherwise slot n's former column loses its key
// bits, and a column c that exists (and may be a key: allowKey) leaves every other slot and
// takes slot n with its key bits; any other c empties slot n. *sortNeeded tells whether a key
// was set. 0 or LCERR_FAIL.
int32_t AssignSortKey(ColumnStorage& cs, uint32_t c, int32_t n, bool allowKey,
                      bool* sortNeeded) noexcept;
// Sets or clears a style bit (LCCS_SORTDES, LCCS_SORTCASEI) of key n's column: *changed tells
// whether it changed. LCERR_FAIL when n is outside 1..3 or slot n is empty.
int32_t SetSortKeyStyle(ColumnStorage& cs, int32_t n, uint16_t bit, bool on,
                        bool* changed) noexcept;

// The permutation alone: order[k] = the old index of the row that sorts k-th, for n rows;
// scratch holds n / 2 + 1 entries. For tests and benchmarks of the sort itself.
void SortRowIndices(const ColumnStorage& cs, const RowStorage& rows, uint32_t* order,
                    uint32_t n, uint32_t* scratch) noexcept;

}  // namespace lattice
