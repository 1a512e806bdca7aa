// Column definitions in and out of the column store through the descriptors and the
// configuration block: what LCM_GETCOLDESCSIZE, LCM_GETCOLDESC, LCM_SETCOLDESC,
// LCM_GETCOLDESC25, LCM_SETCOLDESC25, LCM_INSERTCOLUMN(25), LCM_GETCONFIGSIZE, LCM_GETCONFIG
// and LCM_SETCONFIG do to the storage. The window layer converts the pointer records
// (LATTICECOLDESC25, LATTICETABLEDESC) into ColumnDescriptorView and back, resets, sets the
// style and the label settings, repaints and notifies.
//
// Every operation validates its descriptor (string limits, data length, row record size) and
// reserves the memory it needs before the first change: an error means nothing changed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/column_store.h"
#include "persistence/config_format.h"

namespace lattice {

enum class DescriptorForm {
  Inline,   // LATTICECOLDESC: picture, heading and name (empty when absent); list emptied;
            // edit style kept
  Pointer,  // LATTICECOLDESC25: each string whose pointer is not null; edit style set
};

// LCM_GETCOLDESCSIZE: 23 + the lengths of picture, heading and name; LCERR_BADCOLUMN.
int32_t ColumnDescriptorSize(const ColumnStorage& cs, uint32_t c) noexcept;
// LCM_GETCOLDESC into `desc`, whose size word holds the caller's buffer size: 0,
// LCERR_BADCOLUMN, LCERR_TOOLARGE (size word below 20), LCERR_BUFFERSMALL (the fixed part is
// filled). Writes at most the size word's bytes.
int32_t WriteColumnDescriptor(const ColumnStorage& cs, uint32_t c, int32_t dialogBaseX,
                              uint8_t* desc) noexcept;
// LCM_GETCOLDESC25: the numbers, and string pointers into the pools (valid until the pools
// change), for the caller to copy where the record's pointers say. 0 or LCERR_BADCOLUMN.
int32_t ReadColumnDescriptor(const ColumnStorage& cs, uint32_t c, int32_t dialogBaseX,
                             ColumnDescriptorView* out) noexcept;

// LCM_SETCOLDESC / LCM_SETCOLDESC25: 0, LCERR_BADCOLUMN, LCERR_FAIL (rows exist; pointer form
// with a version other than 25), LCERR_TOOLARGE (a string over its limit, a length over 1000,
// a row record past its maximum), LCERR_NOMEMORY. A type with a fixed size keeps that size
// whatever the descriptor's length says. `change` tells whether the sort styles changed.
int32_t SetColumnFromDescriptor(ColumnStorage& cs, RowStorage& rows, uint32_t c,
                                const ColumnDescriptorView& desc, DescriptorForm form,
                                const ColumnEnv& env, StyleChange* change) noexcept;

// LCM_INSERTCOLUMN / LCM_INSERTCOLUMN25 storage at `index` (beyond the count appends), after
// the caller resolved the selector; desc = nullptr inserts a blank column. Answers the new
// column's index or an error (LCERR_FAIL, LCERR_TOOLARGE, LCERR_NOMEMORY).
int32_t InsertColumnFromDescriptor(ColumnStorage& cs, RowStorage& rows, uint32_t index,
                                   const ColumnDescriptorView* desc, DescriptorForm form,
                                   const ColumnEnv& env, StyleChange* change) noexcept;

// LCM_GETCONFIGSIZE: 8 + 20 * columns + the string pool's used size.
uint32_t ConfigBlockSize(const ColumnStorage& cs) noexcept;
// LCM_GETCONFIG: writes ConfigBlockSize bytes (version 25).
void WriteConfigBlock(const ColumnStorage& cs, uint16_t styleLow, int32_t dialogBaseX,
                      uint8_t* out) noexcept;
// LCM_SETCONFIG after the caller's reset, the check of ParseConfigBlock and the style: creates
// the columns and applies every descriptor (pixel widths of versions 11 and 12 converted).
// 0 or the column creation's error.
int32_t ApplyConfigBlock(ColumnStorage& cs, RowStorage& rows, const uint8_t* block,
                         size_t available, const ConfigBlockInfo& info,
                         const ColumnEnv& env) noexcept;

}  // namespace lattice
