/*
 * Stores the columns as an array of fixed-size records whose strings and item lists lie packed in
 * two byte pools and are named by offset. Changing a string shifts the pool bytes and the offsets
 * behind it; changing a length relays the row records and recomputes the offsets that follow.
 * Insert, delete and move combine these steps and keep the three sort key slots in line, which
 * hold a column number plus one, or 0 when free. Growing a buffer may move it, so addresses into
 * it must be taken anew afterwards.
 */
#include "model/column_store.h"

#include <cstdio>
#include <cstring>

#include "model/record_table.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "values/types.h"

namespace lattice {

namespace {

constexpr uint16_t kSortBits = LCCS_SORTDES | LCCS_SORTKEY1 | LCCS_SORTKEY2 | LCCS_SORTCASEI;
// In virtual memory mode SetColumnStyle silently drops the style bits outside this mask instead of
// refusing them.
constexpr uint16_t kVirtualKeepBits =
    0x00FF | LCCS_LOCKED | LCCS_BOUNDCOL | LCCS_HEADRIGHT | LCCS_HEADCENTER;

// Bytes of the NUL-terminated string at `offset`, terminator included, never past `used`.
uint32_t PoolStringSize(const ByteBlock& pool, uint32_t used, uint32_t offset) noexcept {
  // An offset past the used bytes names no string and has size 0, while a stored string takes at
  // least 1 byte for its terminator.
  if (offset >= used) return 0;
  const void* end = std::memchr(pool.data() + offset, 0, used - offset);
  if (end == nullptr) return used - offset;
  return static_cast<uint32_t>(static_cast<const uint8_t*>(end) - (pool.data() + offset)) + 1;
}

// The result points into the pool, so it holds only until the pool next grows or shifts.
const char* PoolString(const ByteBlock& pool, uint32_t used, uint32_t offset) noexcept {
  if (offset >= used) return "";
  return reinterpret_cast<const char*>(pool.data() + offset);
}

// Adds `diff` to the string offsets (or list offsets) at or after `from`.
void ShiftOffsetsFrom(ColumnStorage& cs, bool lists, uint32_t from, int64_t diff) noexcept {
  for (uint32_t c = 0; c < cs.count; ++c) {
    ColumnRecord* col = ColumnAt(cs, c);
    uint32_t* fields[3] = {&col->picture, &col->heading, &col->name};
    if (lists) {
      // The sum is formed in 64 bits with a signed diff, so shrinking works too: offset 20 with
      // diff -3 becomes 17.
      if (col->list >= from) col->list = static_cast<uint32_t>(col->list + diff);
      continue;
    }
    for (uint32_t* f : fields)
      if (*f >= from) *f = static_cast<uint32_t>(*f + diff);
  }
}

// Replaces the string at `offset` in a pool by text[0..length) and a terminator, and shifts
// the offsets behind it. Every string takes at least its terminator, so the offsets behind a
// string are exactly the larger ones.
int32_t ReplacePoolString(ColumnStorage& cs, bool lists, uint32_t offset, const char* text,
                          size_t length) noexcept {
  ByteBlock& pool = lists ? cs.listPool : cs.stringPool;
  uint32_t& used = lists ? cs.listPoolUsed : cs.stringPoolUsed;
  // Pool offsets are 32 bits wide, so the used bytes, the text and its terminator together must
  // fit in that range.
  if (length > UINT32_MAX - 1 - uint64_t{used}) return LCERR_NOMEMORY;
  const uint32_t oldSize = PoolStringSize(pool, used, offset);
  const uint32_t tailStart = offset + oldSize;
  // A text that lies in the pool (another column's string) is followed by its offset across
  // the reallocation and the move; one inside the replaced string is copied out first.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  const bool inPool = bytes >= pool.data() && bytes < pool.data() + pool.size();
  uint32_t sourceOffset = inPool ? static_cast<uint32_t>(bytes - pool.data()) : 0;
  ByteBlock own;
  // Two half-open ranges overlap when each starts before the other ends. Such a text would be
  // overwritten while it is still needed.
  if (inPool && length > 0 && sourceOffset + length > offset && sourceOffset < tailStart) {
    if (!own.Allocate(length)) return LCERR_NOMEMORY;
    std::memcpy(own.data(), bytes, length);
    bytes = own.data();
  }
  // `own` holds memory only if the text was copied out, so this is true for a pool text that lies
  // wholly before or behind the replaced string.
  const bool follow = inPool && !own;
  const uint32_t newSize = static_cast<uint32_t>(length) + 1;
  // With "ab" at 0 and "cd" at 3, 6 bytes are used. Replacing "ab" by "wxyz" gives sizes 3 and 5
  // and a diff of 2: "cd" moves from 3 to 5, its offset follows, and 8 bytes are used.
  const int64_t diff = int64_t{newSize} - oldSize;
  // Growing comes before the first change, so running out of memory leaves pool and offsets as
  // they were. The base address is read only after it, since the pool may have moved.
  if (diff > 0 && !GrowInSteps(pool, used, static_cast<uint64_t>(diff))) return LCERR_NOMEMORY;
  uint8_t* base = pool.data();
  // The tail moves before the text is written; a longer text would otherwise run over bytes not
  // yet moved.
  if (diff != 0 && tailStart < used)
    std::memmove(base + offset + newSize, base + tailStart, used - tailStart);
  // Clears the bytes given up at the end: with 10 used and a diff of -3, bytes 7 to 9.
  if (diff < 0) std::memset(base + used + diff, 0, static_cast<size_t>(-diff));
  // A source behind the replaced string has just moved with the tail, so its offset moves by the
  // same amount.
  if (follow && sourceOffset >= tailStart) sourceOffset = static_cast<uint32_t>(sourceOffset + diff);
  if (length > 0) std::memmove(base + offset, follow ? base + sourceOffset : bytes, length);
  base[offset + length] = 0;
  used = static_cast<uint32_t>(used + diff);
  // Starting at offset + 1 leaves the replaced string's own offset alone, as its start has not
  // moved.
  if (diff != 0) ShiftOffsetsFrom(cs, lists, offset + 1, diff);
  return 0;
}

// Removes `size` bytes at `offset` from a pool and shifts the offsets behind them.
void RemovePoolBytes(ColumnStorage& cs, bool lists, uint32_t offset, uint32_t size) noexcept {
  // Offsets that point into the removed range are not repaired here, so their owner must be gone
  // first; DeleteColumn takes the record out before it calls this.
  ByteBlock& pool = lists ? cs.listPool : cs.stringPool;
  uint32_t& used = lists ? cs.listPoolUsed : cs.stringPoolUsed;
  if (size == 0 || offset + size > used) return;
  std::memmove(pool.data() + offset, pool.data() + offset + size, used - offset - size);
  std::memset(pool.data() + used - size, 0, size);
  used -= size;
  ShiftOffsetsFrom(cs, lists, offset + size, -int64_t{size});
}

// Opens `size` zero bytes at `offset` (the capacity is there) and shifts the offsets from
// `offset` on, which name the strings that now follow the gap.
void OpenPoolGap(ColumnStorage& cs, bool lists, uint32_t offset, uint32_t size) noexcept {
  ByteBlock& pool = lists ? cs.listPool : cs.stringPool;
  uint32_t& used = lists ? cs.listPoolUsed : cs.stringPoolUsed;
  // At the end of the used bytes nothing follows, so there is nothing to move or shift. Otherwise
  // the string at `offset` itself moves, which is why the shift includes it.
  if (offset < used) {
    std::memmove(pool.data() + offset + size, pool.data() + offset, used - offset);
    ShiftOffsetsFrom(cs, lists, offset, size);
  }
  std::memset(pool.data() + offset, 0, size);
  used += size;
}

// Key numbers start at 1 and 0 means no key, so slot n - 1 belongs to key n.
int KeyNumberOf(uint16_t style) noexcept {
  switch (style & LCCSMASK_SORTKEY) {
    case LCCS_SORTKEY1: return 1;
    case LCCS_SORTKEY2: return 2;
    case LCCS_SORTKEY3: return 3;
    default: return 0;
  }
}

}  // namespace

ColumnRecord* ColumnAt(ColumnStorage& cs, uint32_t c) noexcept {
  // Numbers out of range give null, including 0 - 1 wrapped to the largest value. Callers here use
  // that for an empty sort key slot and for the column before the first.
  if (c >= cs.count) return nullptr;
  return reinterpret_cast<ColumnRecord*>(cs.array.data() + kColumnRecordSize * c);
}

const ColumnRecord* ColumnAt(const ColumnStorage& cs, uint32_t c) noexcept {
  if (c >= cs.count) return nullptr;
  return reinterpret_cast<const ColumnRecord*>(cs.array.data() + kColumnRecordSize * c);
}

int Justification(uint16_t style) noexcept {
  switch (style & LCCSMASK_JUSTIFY) {
    case LCCS_CENTER: return 1;
    case LCCS_RIGHT: return 2;
    default: return 0;
  }
}

bool IsColumnEditable(const ColumnStorage& cs, uint32_t c, uint32_t windowStyle) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  // Hidden and protected win over both ways of allowing edits, the column's own style and the
  // window's.
  if (col == nullptr || (col->style & (LCCS_HIDDEN | LCCS_PROTECT)) != 0) return false;
  return (col->style & LCCS_EDIT) != 0 || (windowStyle & LCS_EDIT) != 0;
}

uint16_t EditableColumnCount(const ColumnStorage& cs, uint32_t windowStyle) noexcept {
  uint16_t n = 0;
  for (uint32_t c = 0; c < cs.count; ++c) {
    if (IsColumnEditable(cs, c, windowStyle)) ++n;
  }
  return n;
}

const char* ColumnTextOf(const ColumnStorage& cs, uint32_t c, ColumnText which) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  // A bad column gives an empty string, so the result is not null and can go straight to strlen or
  // strcmp.
  if (col == nullptr) return "";
  const uint32_t offset = which == ColumnText::Picture   ? col->picture
                          : which == ColumnText::Heading ? col->heading
                                                         : col->name;
  return PoolString(cs.stringPool, cs.stringPoolUsed, offset);
}

const char* ColumnListOf(const ColumnStorage& cs, uint32_t c) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  return col == nullptr ? "" : PoolString(cs.listPool, cs.listPoolUsed, col->list);
}

int32_t ColumnListSize(const ColumnStorage& cs, uint32_t c) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  return static_cast<int32_t>(PoolStringSize(cs.listPool, cs.listPoolUsed, col->list));
}

uint32_t ColumnTextLimit(ColumnText which) noexcept {
  return which == ColumnText::Picture   ? LC_MAXPICTURE
         : which == ColumnText::Heading ? LC_MAXHEADING
                                        : LC_MAXNAME;
}

int32_t SetColumnText(ColumnStorage& cs, uint32_t c, ColumnText which, const char* text) noexcept {
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  if (text == nullptr) text = "";
  const size_t length = std::strlen(text);
  // The limits count the terminator, so a text may have one character less than its limit.
  // MoveOrCopyColumn relies on this when it copies texts into buffers of exactly the limit.
  if (length + 1 > ColumnTextLimit(which)) return LCERR_TOOLARGE;
  const uint32_t offset = which == ColumnText::Picture   ? col->picture
                          : which == ColumnText::Heading ? col->heading
                                                         : col->name;
  return ReplacePoolString(cs, false, offset, text, length);
}

// Lists have no limit of their own; only memory and the 32-bit pool offsets bound them. Null
// stands for an empty list.
int32_t SetColumnList(ColumnStorage& cs, uint32_t c, const char* items) noexcept {
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  if (items == nullptr) items = "";
  return ReplacePoolString(cs, true, col->list, items, std::strlen(items));
}

int32_t FindColumn(const ColumnStorage& cs, const char* name) noexcept {
  if (name == nullptr) return LCERR_BADCOLUMN;
  // The comparison is exact, case included, and with duplicate names the lowest column wins.
  for (uint32_t c = 0; c < cs.count; ++c)
    if (std::strcmp(ColumnTextOf(cs, c, ColumnText::Name), name) == 0)
      return static_cast<int32_t>(c);
  return LCERR_BADCOLUMN;
}

void ColumnHeadingAsShown(const ColumnStorage& cs, uint32_t c, uint32_t windowStyle,
                          char* out) noexcept {
  // `out` must hold LC_MAXHEADING bytes. It is emptied first, so a bad column or a style without
  // headings still leaves a valid string.
  out[0] = 0;
  if (!IsColumn(cs, c)) return;
  switch (windowStyle & LCSMASK_HEADING) {
    case LCS_NUMBERS:
      std::snprintf(out, LC_MAXHEADING, "%u", static_cast<unsigned>(c + 1));
      break;
    case LCS_LETTERS:
      if (c < 26) {
        out[0] = static_cast<char>('A' + c);
        out[1] = 0;
      } else {
        out[0] = static_cast<char>('A' + c / 26);
        out[1] = static_cast<char>('A' + c % 26);
        out[2] = 0;
      }
      break;
    case LCS_OWNERDEF: {
      const char* heading = ColumnTextOf(cs, c, ColumnText::Heading);
      const size_t n = std::strlen(heading);
      // A heading that fits is copied with its terminator. A longer one fills the buffer without
      // one, and the next line then ends it.
      std::memcpy(out, heading, n < LC_MAXHEADING ? n + 1 : LC_MAXHEADING);
      out[LC_MAXHEADING - 1] = 0;
      break;
    }
    default:
      break;
  }
}

uint32_t HeadingLineCount(const char* heading) noexcept {
  uint32_t lines = 1;
  for (const char* p = heading; *p != 0; ++p) {
    if (*p == '\r') {
      ++lines;
      // Skips the line feed of a CR LF pair so that it counts once: "a\r\nb\nc" has 3 lines.
      if (p[1] == '\n') ++p;
    } else if (*p == '\n') {
      ++lines;
    }
  }
  return lines;
}

uint32_t MaxHeadingLines(const ColumnStorage& cs) noexcept {
  // Starts at 1, so the heading row keeps one line even without columns or headings.
  uint32_t most = 1;
  for (uint32_t c = 0; c < cs.count; ++c) {
    const uint32_t n = HeadingLineCount(ColumnTextOf(cs, c, ColumnText::Heading));
    if (n > most) most = n;
  }
  return most;
}

int64_t UnitsToPixels(int64_t units, int32_t dialogBaseX) noexcept {
  // A dialog unit is a quarter of the base width. At base 6, 7 units are 42 / 4 = 10 pixels, the
  // half being cut off.
  return units * dialogBaseX / 4;
}

int64_t PixelsToUnits(int64_t pixels, int32_t dialogBaseX) noexcept {
  if (dialogBaseX <= 0) return 0;
  // Negative widths are mirrored, so they round the same way as positive ones.
  if (pixels < 0) return -PixelsToUnits(-pixels, dialogBaseX);
  // To the nearest unit, halves up, counted in quarter pixels. Units to pixels truncates away up
  // to 3 quarter pixels, so the rounding adds at least 3 (more than half a unit only at base 5):
  // then every width in units comes back as itself at any base of 4 and more. Below 4 a pixel
  // holds more than one unit, so no rounding gives them all back; 0 pixels stay 0 units.
  int64_t half = dialogBaseX / 2 > 3 ? dialogBaseX / 2 : 3;
  // Keeps the rounding below one whole unit: at base 3 it is 2, so 0 pixels give 2 / 3 = 0 units.
  if (half > dialogBaseX - 1) half = dialogBaseX - 1;
  // At base 6, 10 pixels give (40 + 3) / 6 = 7, the units that UnitsToPixels turned into 10
  // pixels.
  return (pixels * 4 + half) / dialogBaseX;
}

int32_t ColumnWidthUnits(const ColumnStorage& cs, uint32_t c, int32_t dialogBaseX) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  return static_cast<int32_t>(PixelsToUnits(col->width, dialogBaseX));
}

// `pixels` is written only on success. The limit is checked on the 64-bit value, before narrowing
// could hide a width that is too large.
int32_t WidthUnitsToPixels(int64_t units, int32_t dialogBaseX, int32_t* pixels) noexcept {
  if (units < 0) return LCERR_BADWIDTH;
  const int64_t px = UnitsToPixels(units, dialogBaseX);
  if (px > kMaxColumnWidthPixels) return LCERR_BADWIDTH;
  *pixels = static_cast<int32_t>(px);
  return 0;
}

int32_t TotalColumnWidth(const ColumnStorage& cs, int32_t labelWidth) noexcept {
  // Summed in 64 bits and capped at INT32_MAX, so many wide columns cannot turn the total
  // negative.
  int64_t total = labelWidth;
  for (uint32_t c = 0; c < cs.count; ++c) {
    const ColumnRecord* col = ColumnAt(cs, c);
    if ((col->style & LCCS_HIDDEN) == 0) total += col->width;
  }
  return total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
}

uint32_t ColumnDataEnd(const ColumnStorage& cs, const RowStorage& rows) noexcept {
  // The columns lie in order without gaps, so the end of the last one is the end of the data,
  // before any padding. Without columns only the row prefix remains.
  if (cs.count == 0) return rows.prefixSize;
  const ColumnRecord* last = ColumnAt(cs, cs.count - 1u);
  return uint32_t{last->offset} + last->length;
}

uint32_t RecomputeOffsets(ColumnStorage& cs, RowStorage& rows, uint32_t from) noexcept {
  uint32_t start = rows.prefixSize;
  // The columns before `from` must already have correct offsets, since counting resumes at the end
  // of the last of them. If that column starts at 4 with 3 bytes, column `from` starts at 7.
  if (from > 0 && from <= cs.count) {
    const ColumnRecord* before = ColumnAt(cs, from - 1);
    start = uint32_t{before->offset} + before->length;
  }
  for (uint32_t c = from; c < cs.count; ++c) {
    ColumnRecord* col = ColumnAt(cs, c);
    col->offset = static_cast<uint16_t>(start);
    start += col->length;
  }
  rows.recordLength = RoundUp4(start);
  return rows.recordLength;
}

namespace {

// Moves every row's fields for column c going from oldLength to newLength bytes, clearing the
// column and the padding, in the direction that never overwrites unread bytes. The block
// already holds max(old, new) bytes per row for every row.
void RelayoutRows(RowStorage& rows, uint32_t offset, uint32_t oldLength, uint32_t newLength,
                  uint32_t oldEnd, uint32_t newEnd, uint32_t oldRecord,
                  uint32_t newRecord) noexcept {
  uint8_t* base = rows.block.data();
  // Computed from the old layout, so this must run before the column's length and the later
  // offsets are updated.
  const uint32_t tail = oldEnd - offset - oldLength;   // bytes of the later columns
  auto relayOne = [&](uint64_t i, bool growing) {
    uint8_t* src = base + i * oldRecord;
    uint8_t* dst = base + i * newRecord;
    if (growing) {
      // The destination starts at or after the source: the later columns first, then the part
      // before the column, then the clearing.
      if (tail > 0) std::memmove(dst + offset + newLength, src + offset + oldLength, tail);
      if (dst != src) std::memmove(dst, src, offset);
    } else {
      if (dst != src) std::memmove(dst, src, offset);
      if (tail > 0) std::memmove(dst + offset + newLength, src + offset + oldLength, tail);
    }
    // The old value is dropped, not converted: the field reads as zeros after any relayout, even
    // when the length stays the same.
    std::memset(dst + offset, 0, newLength);
    std::memset(dst + newEnd, 0, newRecord - newEnd);
  };
  // Growing goes from the last row up. With records going from 12 to 16 bytes, row 1 lands on
  // bytes 16 to 31 and would overwrite row 2, still at 24, if it moved first. Shrinking goes from
  // row 0 for the mirrored reason.
  if (newRecord >= oldRecord) {
    // With the same record length a shorter column moves the later columns down inside the
    // record: fine from the last row down too, since rows do not overlap then.
    for (uint64_t i = rows.count; i-- > 0;) relayOne(i, newLength >= oldLength);
  } else {
    for (uint64_t i = 0; i < rows.count; ++i) relayOne(i, false);
  }
}

}  // namespace

int32_t SetColumnLength(ColumnStorage& cs, RowStorage& rows, uint32_t c, uint32_t length,
                        bool forced, const ColumnEnv& env) noexcept {
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  if (rows.count > 0 && (env.windowStyle & LCS_LARGEDATA)) return LCERR_FAIL;
  // `forced` skips both checks. SetColumnType needs that, since it must clear the field even at an
  // equal length and may replace one fixed size by another.
  if (!forced) {
    if (length == col->length) return 0;
    if (TypeDataSize(col->type) != 0 && col->length != 0) return LCERR_FIXEDLENGTH;
  }
  if (length > LC_MAXDATALEN) return LCERR_TOOLARGE;
  const uint32_t oldEnd = ColumnDataEnd(cs, rows);
  // Subtracting first keeps the unsigned value from wrapping: an end of 20 with a length going
  // from 4 to 10 gives 26.
  const uint32_t newEnd = oldEnd - col->length + length;
  const uint32_t oldRecord = rows.recordLength;
  const uint32_t newRecord = RoundUp4(newEnd);
  if (newRecord > kMaxRowRecordLength) return LCERR_TOOLARGE;
  if (rows.count > 0) {
    const uint64_t newBytes = uint64_t{rows.count} * newRecord;
    // bytesInUse is a 32-bit count, so a larger total is refused before anything is moved.
    if (newBytes > UINT32_MAX) return LCERR_NOMEMORY;
    // The block grows before the rows spread out and shrinks only after they have closed up, so
    // that RelayoutRows finds both the old and the new positions inside it.
    if (newRecord > oldRecord) {
      const int32_t grown = ReserveRowBytes(rows, newBytes);
      if (grown != 0) return grown;
      rows.block.Resize(newBytes);
    }
    RelayoutRows(rows, col->offset, col->length, length, oldEnd, newEnd, oldRecord, newRecord);
    if (newRecord < oldRecord) rows.block.Resize(newBytes);
    rows.bytesInUse = static_cast<uint32_t>(newBytes);
  }
  col->length = static_cast<uint16_t>(length);
  // The column keeps its own offset; the columns behind it and the record length change. The rows
  // already have the new layout at this point.
  RecomputeOffsets(cs, rows, c);
  return 0;
}

int32_t SetColumnType(ColumnStorage& cs, RowStorage& rows, uint32_t c, uint16_t type,
                      const ColumnEnv& env) noexcept {
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  if (col->type == type) return 0;
  // A type without a fixed size gives 0 here, so the column ends up with length 0 and needs
  // SetColumnLength afterwards.
  const uint16_t fixed = TypeDataSize(type);
  if (fixed != 0 && rows.count > 0 && (env.windowStyle & LCS_LARGEDATA)) return LCERR_FAIL;
  const int32_t result = SetColumnLength(cs, rows, c, fixed, true, env);
  // A frozen layout keeps the length of a column that gets a type without a fixed size; any
  // other failure keeps the old type, so a type never meets a field shorter than its size.
  if (result != 0 && !(result == LCERR_FAIL && fixed == 0)) return result;
  ColumnAt(cs, c)->type = type;
  return 0;
}

int32_t SetColumnStyle(ColumnStorage& cs, uint32_t c, uint16_t style, const ColumnEnv& env,
                       StyleChange* change) noexcept {
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  if (env.windowStyle & LCS_VIRTUALMEM) style &= kVirtualKeepBits;
  // A direction without a key number makes the column sort key 1, which may take that key from
  // another column below.
  if ((style & LCCS_SORTDES) && (style & LCCSMASK_SORTKEY) == 0) style |= LCCS_SORTKEY1;
  const uint16_t self = static_cast<uint16_t>(c + 1);
  const int key = KeyNumberOf(style);
  if (key != 0 && cs.sortKeySlots[key - 1] != self) {
    // The displaced column loses its direction too: a direction alone would make it key 1
    // again when its styles are set anew (a configuration loaded back).
    ColumnRecord* holder = ColumnAt(cs, cs.sortKeySlots[key - 1] - 1u);
    // For a free slot, 0 - 1 wraps and ColumnAt gives null. Otherwise the old holder loses its
    // key: if column 2 takes key 1 from column 0, slot 0 goes from 1 to 3 and column 0 has no key
    // bits left.
    if (holder != nullptr) holder->style &= static_cast<uint16_t>(~(LCCSMASK_SORTKEY | LCCS_SORTDES));
  }
  // A column holds one key at most, so it gives up any other slot; with no key it gives up all of
  // them.
  for (int n = 0; n < 3; ++n)
    if (cs.sortKeySlots[n] == self && n != key - 1) cs.sortKeySlots[n] = 0;
  if (key != 0) cs.sortKeySlots[key - 1] = self;
  StyleChange local;
  StyleChange& out = change != nullptr ? *change : local;
  // The differences are taken before the record's style is overwritten, as the old value is lost
  // after that.
  out.oldStyle = col->style;
  out.newStyle = style;
  out.shownChanged = ((col->style ^ style) & LCCS_HIDDEN) != 0;
  out.lockedChanged = ((col->style ^ style) & LCCS_LOCKED) != 0;
  out.sortChanged = ((col->style ^ style) & kSortBits) != 0;
  col->style = style;
  return 0;
}

int32_t CreateBlankColumns(ColumnStorage& cs, RowStorage& rows, uint32_t n,
                           const ColumnEnv& env) noexcept {
  // Works only on an empty storage; FreeColumns has to come first to replace existing columns.
  if (cs.count > 0) return LCERR_FAIL;
  if (n == 0) return LCERR_BADCOUNT;
  if (n > LC_MAXCOLUMNS) return LCERR_TOOLARGE;
  // All three buffers are grown before the count changes, so a failure still leaves no columns.
  // Each column needs 3 string terminators and 1 list terminator.
  if (!GrowInSteps(cs.stringPool, cs.stringPoolUsed, 3 * n) ||
      !GrowInSteps(cs.listPool, cs.listPoolUsed, n) ||
      !GrowInSteps(cs.array, 0, uint64_t{n} * kColumnRecordSize))
    return LCERR_NOMEMORY;
  std::memset(cs.stringPool.data(), 0, 3 * n);
  std::memset(cs.listPool.data(), 0, n);
  std::memset(cs.array.data(), 0, n * kColumnRecordSize);
  cs.count = static_cast<uint16_t>(n);
  cs.stringPoolUsed = 3 * n;
  cs.listPoolUsed = n;
  for (uint16_t& slot : cs.sortKeySlots) slot = 0;
  for (uint32_t i = 0; i < n; ++i) {
    ColumnRecord* col = ColumnAt(cs, i);
    // Ten base widths are 40 dialog units, as a unit is a quarter of the base width.
    col->width = 10 * env.dialogBaseX;
    col->offset = static_cast<uint16_t>(rows.prefixSize);
    // Each empty string is a lone zero byte, so column 2 has its picture at 6, heading at 7 and
    // name at 8. The pools stay in column order, which insertion and deletion rely on.
    col->picture = 3 * i;
    col->heading = 3 * i + 1;
    col->name = 3 * i + 2;
    col->list = i;
  }
  // New columns have length 0, so a row record consists of its prefix alone until types or lengths
  // are set.
  rows.recordLength = rows.prefixSize;
  return 0;
}

int32_t InsertBlankColumn(ColumnStorage& cs, RowStorage& rows, uint32_t index,
                          const ColumnEnv& env) noexcept {
  if (rows.count > 0 && (env.windowStyle & LCS_LARGEDATA)) return LCERR_FAIL;
  // An index past the end appends, so callers must use the returned index rather than the one they
  // passed.
  if (index > cs.count) index = cs.count;
  if (cs.count >= LC_MAXCOLUMNS) return LCERR_TOOLARGE;
  if (!GrowInSteps(cs.stringPool, cs.stringPoolUsed, 3) ||
      !GrowInSteps(cs.listPool, cs.listPoolUsed, 1) ||
      !GrowInSteps(cs.array, uint64_t{cs.count} * kColumnRecordSize, kColumnRecordSize))
    return LCERR_NOMEMORY;
  const ColumnRecord* at = ColumnAt(cs, index);
  // A column's strings start with its picture, so the new ones go right before those of the column
  // it pushes back, or at the end of the pool when appending.
  const uint32_t stringOffset = at != nullptr ? at->picture : cs.stringPoolUsed;
  const uint32_t listOffset = at != nullptr ? at->list : cs.listPoolUsed;
  OpenPoolGap(cs, false, stringOffset, 3);
  OpenPoolGap(cs, true, listOffset, 1);
  uint8_t* records = cs.array.data();
  std::memmove(records + kColumnRecordSize * (index + 1), records + kColumnRecordSize * index,
               kColumnRecordSize * (cs.count - index));
  ++cs.count;
  ColumnRecord* col = ColumnAt(cs, index);
  std::memset(col, 0, kColumnRecordSize);
  // For index 0 the subtraction wraps and gives null; the choice below then uses the prefix and
  // does not read it.
  const ColumnRecord* before = ColumnAt(cs, index - 1);
  // The new column has no bytes yet, so the offsets behind it, the record length and the row data
  // stay as they are.
  col->offset = static_cast<uint16_t>(
      index == 0 ? rows.prefixSize : uint32_t{before->offset} + before->length);
  col->picture = stringOffset;
  col->heading = stringOffset + 1;
  col->name = stringOffset + 2;
  col->list = listOffset;
  ShiftCellColumns(rows.tables, index, 1);
  // Slots hold the column number plus one, so `slot > index` picks the columns at or behind the
  // insertion. Inserting at 1 turns slot 2 (column 1) into 3 and leaves slot 1 (column 0) alone.
  for (uint16_t& slot : cs.sortKeySlots)
    if (slot > index) ++slot;
  return static_cast<int32_t>(index);
}

int32_t DeleteColumn(ColumnStorage& cs, RowStorage& rows, uint32_t c,
                     const ColumnEnv& env) noexcept {
  if (!IsColumn(cs, c)) return LCERR_BADCOLUMN;
  if (rows.count > 0 && (env.windowStyle & LCS_LARGEDATA)) return LCERR_FAIL;
  // Shrinking never needs memory, so this cannot fail now.
  SetColumnLength(cs, rows, c, 0, true, env);
  // The cell styles of the column go while it still has its number; the later columns take over
  // the numbers from c on further down.
  RemoveColumnCellStyles(rows, c);
  const ColumnRecord* col = ColumnAt(cs, c);
  const uint32_t stringOffset = col->picture;
  // Picture, heading and name lie next to each other, so one range from the picture to the end of
  // the name covers all three.
  const uint32_t stringEnd = col->name + PoolStringSize(cs.stringPool, cs.stringPoolUsed, col->name);
  const uint32_t listOffset = col->list;
  const uint32_t listSize = PoolStringSize(cs.listPool, cs.listPoolUsed, col->list);
  // The record goes first, so the shifts below see only the columns that stay.
  uint8_t* records = cs.array.data();
  std::memmove(records + kColumnRecordSize * c, records + kColumnRecordSize * (c + 1),
               kColumnRecordSize * (cs.count - c - 1u));
  std::memset(records + kColumnRecordSize * (cs.count - 1u), 0, kColumnRecordSize);
  --cs.count;
  RemovePoolBytes(cs, false, stringOffset, stringEnd - stringOffset);
  RemovePoolBytes(cs, true, listOffset, listSize);
  ShiftCellColumns(rows.tables, c + 1, -1);
  for (uint16_t& slot : cs.sortKeySlots) {
    // The deleted column's key becomes free, and columns behind it move down by one: deleting
    // column 1 clears slot value 2 and turns 3 into 2.
    if (slot == c + 1) slot = 0;
    else if (slot > c + 1) --slot;
  }
  RecomputeOffsets(cs, rows, c);
  return 0;
}

int32_t MoveOrCopyColumn(ColumnStorage& cs, RowStorage& rows, uint32_t source, uint32_t target,
                         bool copy, const ColumnEnv& env, ColumnMove* result) noexcept {
  ColumnMove local;
  ColumnMove& out = result != nullptr ? *result : local;
  out = ColumnMove{};
  if (cs.count == 0) return LCERR_FAIL;
  if (!IsColumn(cs, source)) return LCERR_BADCOLUMN;
  uint32_t t = target;
  if (target == LC_APPENDCOL) t = cs.count;
  else if (target == LC_LASTCOL) t = cs.count - 1u;
  else if (target >= cs.count) return LCERR_BADCOLUMN;
  out.source = static_cast<uint16_t>(source);
  // t is the place to insert before, so column 2 put before 2 or before 3 stays where it is.
  // `moved` remains false, which tells the caller that nothing changed.
  if (!copy && (t == source || t == source + 1)) {
    out.finalColumn = static_cast<uint16_t>(source);
    return 0;
  }
  // Everything that can fail is checked and allocated before the first change.
  if (rows.count > 0 && (env.windowStyle & (LCS_LARGEDATA | LCS_VIRTUALMEM))) return LCERR_FAIL;
  // A move needs a free place too, because the new column exists beside the source until the
  // source is deleted.
  if (cs.count >= LC_MAXCOLUMNS) return LCERR_TOOLARGE;
  const ColumnRecord* src = ColumnAt(cs, source);
  char heading[LC_MAXHEADING];
  // Taken as shown at the old place, before the insertion changes the column numbers that a
  // numbers or letters style displays.
  ColumnHeadingAsShown(cs, source, env.windowStyle, heading);
  const size_t pictureLength = std::strlen(ColumnTextOf(cs, source, ColumnText::Picture));
  const size_t nameLength = std::strlen(ColumnTextOf(cs, source, ColumnText::Name));
  const size_t listLength = std::strlen(ColumnListOf(cs, source));
  const uint32_t length = src->length;
  const uint32_t newRecord = RoundUp4(uint64_t{ColumnDataEnd(cs, rows)} + length);
  if (newRecord > kMaxRowRecordLength) return LCERR_TOOLARGE;
  const uint64_t rowBytes = uint64_t{rows.count} * newRecord;
  if (rowBytes > UINT32_MAX) return LCERR_NOMEMORY;
  // Room for three terminators and the three texts, one list, one record and the wider rows is
  // reserved here. The steps below then work within this room, and their results are not checked.
  if (!GrowInSteps(cs.stringPool, cs.stringPoolUsed,
                   3 + pictureLength + std::strlen(heading) + nameLength) ||
      !GrowInSteps(cs.listPool, cs.listPoolUsed, 1 + listLength) ||
      !GrowInSteps(cs.array, uint64_t{cs.count} * kColumnRecordSize, kColumnRecordSize) ||
      (rows.count > 0 && ReserveRowBytes(rows, rowBytes) != 0))
    return LCERR_NOMEMORY;

  const uint32_t fresh = static_cast<uint32_t>(InsertBlankColumn(cs, rows, t, env));
  // Inserting at or before the source pushes it back by one: moving 3 to 1 makes the new column 1
  // and the source 4.
  const uint32_t from = source >= fresh ? source + 1 : source;
  char picture[LC_MAXPICTURE];
  char name[LC_MAXNAME];
  std::memcpy(picture, ColumnTextOf(cs, from, ColumnText::Picture), pictureLength + 1);
  std::memcpy(name, ColumnTextOf(cs, from, ColumnText::Name), nameLength + 1);
  // A copy, because SetColumnStyle below hands the source's sort key to the new column and clears
  // those bits in the source's record.
  const ColumnRecord attributes = *ColumnAt(cs, from);
  out.sourceWasSelected = attributes.selected != 0;
  StyleChange change;
  SetColumnStyle(cs, fresh, attributes.style, env, &change);
  out.sortNeeded = (attributes.style & (LCCS_SORTDES | LCCSMASK_SORTKEY)) != 0;
  // The type comes before the length, since setting a type resets the length to the fixed size or
  // to 0.
  SetColumnType(cs, rows, fresh, attributes.type, env);
  SetColumnLength(cs, rows, fresh, attributes.length, false, env);
  ColumnRecord* col = ColumnAt(cs, fresh);
  col->width = attributes.width;
  col->selected = 0;
  col->data1 = attributes.data1;
  col->data2 = attributes.data2;
  col->editStyle = attributes.editStyle;
  SetColumnText(cs, fresh, ColumnText::Picture, picture);
  // The list text lies in the pool that this call shifts. ReplacePoolString follows it by its
  // offset, so it needs no buffer of its own.
  SetColumnList(cs, fresh, ColumnListOf(cs, from));
  SetColumnText(cs, fresh, ColumnText::Heading, heading);
  SetColumnText(cs, fresh, ColumnText::Name, name);
  const ColumnRecord* a = ColumnAt(cs, from);
  const ColumnRecord* b = ColumnAt(cs, fresh);
  // Both records are looked up now because the type and length calls have moved offsets. Unequal
  // lengths leave the new field zeroed instead of reading past a value.
  if (a->length == b->length && b->length > 0) {
    for (uint32_t r = 0; r < rows.count; ++r) {
      uint8_t* record = RowRecord(rows, r);
      std::memcpy(record + b->offset, record + a->offset, b->length);
    }
  }
  out.moved = true;
  out.newColumn = static_cast<uint16_t>(fresh);
  if (copy) {
    out.finalColumn = static_cast<uint16_t>(fresh);
    return 0;
  }
  out.source = static_cast<uint16_t>(from);
  // The moved column keeps its cell colours, fonts and flags (a NULL mark belongs to the value
  // it describes); deleting the source then shifts them with the columns after it.
  RetagCellColumn(rows.tables, static_cast<uint16_t>(from), static_cast<uint16_t>(fresh));
  // Also frees the source's strings, list and row bytes, which closes the extra room each row had
  // during the move.
  DeleteColumn(cs, rows, from, env);
  // Removing a source in front pulls the new column down by one: moving 1 to 4 inserts at 4 and
  // ends at 3.
  out.finalColumn = static_cast<uint16_t>(from < fresh ? fresh - 1 : fresh);
  return 0;
}

void FreeColumns(ColumnStorage& cs, RowStorage& rows) noexcept {
  cs.array.Free();
  cs.stringPool.Free();
  cs.listPool.Free();
  cs.count = 0;
  cs.stringPoolUsed = 0;
  cs.listPoolUsed = 0;
  for (uint16_t& slot : cs.sortKeySlots) slot = 0;
  // Only the record length is reset; the row block and the row count are not touched here.
  rows.recordLength = rows.prefixSize;
}

// The buffer must hold the row count times the column length, with row r at r * length. The
// product is formed in 64 bits so that it cannot wrap.
int32_t GetColumnValues(const ColumnStorage& cs, const RowStorage& rows, uint32_t c,
                        uint8_t* buffer) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  for (uint32_t r = 0; r < rows.count; ++r)
    std::memcpy(buffer + uint64_t{r} * col->length, RowRecord(rows, r) + col->offset, col->length);
  return 0;
}

// Reads the layout that GetColumnValues writes. Values are copied as raw bytes and rows keep their
// order, so the caller sorts again if the column is a key.
int32_t SetColumnValues(const ColumnStorage& cs, RowStorage& rows, uint32_t c,
                        const uint8_t* buffer) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  for (uint32_t r = 0; r < rows.count; ++r)
    std::memcpy(RowRecord(rows, r) + col->offset, buffer + uint64_t{r} * col->length, col->length);
  return 0;
}

}  // namespace lattice
