// Operations on RecordTable: numbered fixed-size records with a free list. Records are reached
// by number for the duration of one operation; a pointer from RecordAt is valid only until the
// next allocation in the same table.
#pragma once
#include <cstdint>

#include "model/storage.h"

namespace lattice {

// Growth of pools, the column array and the record tables: to hold `more` bytes beyond
// `content`, a block needs (content + more + 1024) rounded down to a multiple of 1024 bytes.
// Grows `block` (zero-filled) only when it is smaller; false when memory runs out, with the
// block unchanged.
bool GrowInSteps(ByteBlock& block, uint64_t content, uint64_t more) noexcept;

// A zeroed record: the last number of the free list, else a new record at the end. 0 when
// memory runs out (the table is unchanged).
uint32_t AllocateRecord(RecordTable& table) noexcept;
// Zeroes the record and puts its number on the free list. Numbers outside the table are
// ignored.
void ReleaseRecord(RecordTable& table, uint32_t number) noexcept;
// The record, or nullptr for 0 and numbers outside the table.
uint8_t* RecordAt(RecordTable& table, uint32_t number) noexcept;
const uint8_t* RecordAt(const RecordTable& table, uint32_t number) noexcept;
// Room for n more records, so that the next n allocations cannot fail (numbers on the free
// list count). False when memory runs out, with the table unchanged.
bool ReserveRecords(RecordTable& table, uint32_t n) noexcept;
// Records in use (allocated and not on the free list).
uint32_t LiveRecords(const RecordTable& table) noexcept;
// Frees both blocks; the table is empty again.
void FreeRecordTable(RecordTable& table) noexcept;
// Makes `to` a copy of `from` (record size, records and free list), for configuration
// snapshots. False when memory runs out, with `to` unchanged.
bool CopyRecordTable(RecordTable& to, const RecordTable& from) noexcept;

}  // namespace lattice
