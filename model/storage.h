// The table data a control owns: its column records with their string and list pools, and its
// rows. Plain data; the operations on it live beside it in model/.
#pragma once
#include <cstdint>

#include "model/byte_block.h"

namespace lattice {

struct ColumnStorage {
  uint16_t count = 0;          // number of columns
  ByteBlock array;             // 60-byte column records in column order
  ByteBlock stringPool;        // pictures, headings and names (offsets from the column records)
  uint32_t stringPoolUsed = 0;
  ByteBlock listPool;          // TAB-separated list items
  uint32_t listPoolUsed = 0;
};

struct RowStorage {
  uint32_t count = 0;          // number of rows (row-window slots in virtual mode)
  uint32_t recordLength = 4;   // bytes per row record including its prefix
  ByteBlock block;             // the row records; capacity grows geometrically
  uint32_t bytesInUse = 0;
};

}  // namespace lattice
