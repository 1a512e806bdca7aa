// The table data a control owns: its column records with their string and list pools, and its
// rows. Plain data; the operations on it live beside it in model/ (column_store.h, row_store.h,
// row_attributes.h, selectors.h).
#pragma once
#include <cstdint>

#include "lattice_defs.h"
#include "model/byte_block.h"

namespace lattice {

struct ColumnStorage {
  uint16_t count = 0;          // number of columns
  ByteBlock array;             // 60-byte column records in column order
  ByteBlock stringPool;        // pictures, headings and names (offsets from the column records)
  uint32_t stringPoolUsed = 0;
  ByteBlock listPool;          // TAB-separated list items
  uint32_t listPoolUsed = 0;
  // Sort key slots 1 to 3: the 1-based column number of each key, 0 = no key. They name
  // columns, so they live and die with them (a reset clears both).
  uint16_t sortKeySlots[3] = {0, 0, 0};
};

// Numbered records of one size with a free list (record number 0 = none). The block holds
// count records; the free list holds freeCount 32-bit numbers of released records.
struct RecordTable {
  explicit RecordTable(uint32_t size) noexcept : recordSize(size) {}
  uint32_t recordSize;         // bytes per record
  ByteBlock records;
  uint32_t count = 0;
  ByteBlock freeList;
  uint32_t freeCount = 0;
};

// The per-row tables: row attribute records reached from the row records, the cell style
// records (cell flags, colours, fonts) chained from them, the colour and font records of rows
// and cells, and the pool of custom row label texts. Freed with all rows.
struct RowTables {
  RecordTable attributes{28};  // RowAttributeRecord
  RecordTable cells{16};       // CellStyleRecord
  RecordTable colors{16};      // colour records (LATTICECOLORS)
  RecordTable fonts{60};       // font records (LOGFONT)
  ByteBlock labelPool;         // label texts, each with its terminator; only grows
  uint32_t labelPoolUsed = 0;
};

// Cursors and iteration state of the row, column and cell selectors.
struct SelectorState {
  int32_t rowCursor = 0;       // row addressed by selector mode 0 (-4 heading, -2 append, -3 past)
  uint16_t colCursor = 0;      // column addressed by selector mode 0
  uint32_t rowIteration = 0;   // an iteration over rows is under way (mode 3 allowed)
  uint32_t colIteration = 0;
  int32_t lastRow = 0;         // row of the last row-selector operation (-16 before the first)
  uint16_t lastCol = 0;        // column of the last column-selector operation (0xFFF0 before)
};

struct RowStorage {
  uint32_t count = 0;          // number of rows (row-window slots in virtual mode)
  uint32_t recordLength = 4;   // bytes per row record including its prefix
  ByteBlock block;             // the row records; capacity grows geometrically
  uint32_t bytesInUse = 0;
  // Bytes before the data part: the attribute number, after a selection word with
  // LCS_MULTIROW. Changed only through ChangeRowPrefix (or with the columns reset).
  uint32_t prefixSize = LC_ROWPREFIX;
  RowTables tables;
  SelectorState selectors;
};

}  // namespace lattice
