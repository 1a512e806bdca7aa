/*
 * Keeps fixed-size records in one growing byte block and hands them out by number, counting from 1
 * so that 0 can mean none. Allocation takes a released number first and extends the block only
 * when the free list is empty. Growth may move the block, so callers keep numbers and look the
 * pointer up again.
 */
#include "model/record_table.h"

#include <cstring>

namespace lattice {

bool GrowInSteps(ByteBlock& block, uint64_t content, uint64_t more) noexcept {
  // The result is always larger than the content: 1000 + 24 bytes ask for 2048, not 1024.
  const uint64_t required = (content + more + 1024) / 1024 * 1024;
  if (required > SIZE_MAX) return false;
  if (block.size() >= required) return true;
  return block.Resize(static_cast<size_t>(required));
}

uint32_t AllocateRecord(RecordTable& table) noexcept {
  if (table.freeCount > 0) {
    uint32_t number = 0;
    std::memcpy(&number, table.freeList.data() + 4 * (table.freeCount - 1), 4);
    // The number was copied out above, because the list's block is freed with its last entry.
    if (--table.freeCount == 0) table.freeList.Free();
    std::memset(table.records.data() + uint64_t{table.recordSize} * (number - 1), 0,
                table.recordSize);
    return number;
  }
  // One more record would wrap the count to 0.
  if (table.count == UINT32_MAX) return 0;
  const uint64_t content = uint64_t{table.count} * table.recordSize;
  if (!GrowInSteps(table.records, content, table.recordSize)) return 0;
  std::memset(table.records.data() + content, 0, table.recordSize);
  return ++table.count;
}

// Each number may be released once per allocation; listed twice, it would be handed to two owners.
void ReleaseRecord(RecordTable& table, uint32_t number) noexcept {
  uint8_t* record = RecordAt(table, number);
  if (record == nullptr) return;
  std::memset(record, 0, table.recordSize);
  // A record whose number cannot be listed stays zeroed and unused.
  if (!GrowInSteps(table.freeList, uint64_t{table.freeCount} * 4, 4)) return;
  std::memcpy(table.freeList.data() + 4 * table.freeCount, &number, 4);
  ++table.freeCount;
}

uint8_t* RecordAt(RecordTable& table, uint32_t number) noexcept {
  if (number == 0 || number > table.count) return nullptr;
  return table.records.data() + uint64_t{table.recordSize} * (number - 1);
}

const uint8_t* RecordAt(const RecordTable& table, uint32_t number) noexcept {
  if (number == 0 || number > table.count) return nullptr;
  return table.records.data() + uint64_t{table.recordSize} * (number - 1);
}

bool ReserveRecords(RecordTable& table, uint32_t n) noexcept {
  if (n <= table.freeCount) return true;
  // Free numbers are used first: with 1 free, a request for 3 makes room for 2.
  return GrowInSteps(table.records, uint64_t{table.count} * table.recordSize,
                     uint64_t{n - table.freeCount} * table.recordSize);
}

uint32_t LiveRecords(const RecordTable& table) noexcept { return table.count - table.freeCount; }

void FreeRecordTable(RecordTable& table) noexcept {
  table.records.Free();
  table.freeList.Free();
  table.count = 0;
  table.freeCount = 0;
}

bool CopyRecordTable(RecordTable& to, const RecordTable& from) noexcept {
  if (&to == &from) return true;
  // Both copies are built in locals first, so a failure on the second leaves `to` intact.
  ByteBlock records, freeList;
  const size_t recordBytes = size_t{from.count} * from.recordSize;
  const size_t freeBytes = size_t{from.freeCount} * 4;
  if ((recordBytes > 0 && !records.CopyFrom(from.records, recordBytes)) ||
      (freeBytes > 0 && !freeList.CopyFrom(from.freeList, freeBytes)))
    return false;
  to.records = static_cast<ByteBlock&&>(records);
  to.freeList = static_cast<ByteBlock&&>(freeList);
  to.recordSize = from.recordSize;
  to.count = from.count;
  to.freeCount = from.freeCount;
  return true;
}

}  // namespace lattice
