// Data types of the grid's columns: the per-type facts (layout size, proposed length, editor
// limit, script name, chooser label) and the raw value access every other part uses.
//
// A value is the column's field inside a row record: `length` bytes at the column's data offset,
// multi-byte integers little-endian. Nothing here checks that the field lies inside its record;
// the column record guarantees it. Nothing here allocates.
//
// Index:
//   type table ......... TypeInfoOf, TypeDataSize, TypeHasFixedSize, TypeTextLimit, names
//   raw access ......... ReadInt8 ... WriteMoney (unaligned, little-endian)
//   numbers ............ ValueAsInt64, ValueAsDouble (sorting, comparisons)
//   text ............... ValueText, NumberText, ValueIsZero, ValueIsTrue, TextIsTrue
//   stores ............. StoreText, StoreNumberText, StoreBooleanText
#pragma once
#include <cstddef>
#include <cstdint>

#include "lattice_defs.h"

namespace lattice {

// ---------------------------------------------------------------------------------------------
// Type table
// ---------------------------------------------------------------------------------------------

struct TypeInfo {
  uint16_t type;            // LCT_ code
  const char* name;         // script name, e.g. "LCT_INT4"
  const char* label;        // type chooser label (at most 15 characters); nullptr: not offered
  uint16_t proposedLength;  // length the chooser proposes (0 for the string types)
  uint16_t fixedSize;       // TypeDataSize: 0 = the column chooses its length
  uint16_t textLimit;       // editor limit for fixed-size types; string types use length - 1
};

// The 23 types of the type chooser, in chooser order (index 0 is LCT_INT1).
constexpr size_t kTypeChooserCount = 23;
const TypeInfo* TypeChooserTable() noexcept;  // kTypeChooserCount entries
// Chooser index of a type; a type the chooser does not offer gives 0 (the first entry).
size_t TypeChooserIndex(uint16_t type) noexcept;

// Table entry of a known type (the 23 offered ones and LCT_BITMAP); nullptr for others.
const TypeInfo* TypeInfoOf(uint16_t type) noexcept;
// True for the 23 offered types (LCT_BITMAP and 0 are unknown to every conversion).
bool TypeIsKnown(uint16_t type) noexcept;

// Fixed size of a type's field; 0 for the types whose length the column chooses
// (LCT_ZSTRING, LCT_SQLCHAR, LCT_SQLVARCHAR, LCT_BITMAP, 0 and unknown codes).
uint16_t TypeDataSize(uint16_t type) noexcept;
inline bool TypeHasFixedSize(uint16_t type) noexcept { return TypeDataSize(type) != 0; }
// Length the type chooser proposes (0 for string types and types it does not offer).
uint16_t TypeProposedLength(uint16_t type) noexcept;
// Most characters the in-cell editor accepts for a column of this type and data length;
// 0 = no limit. String types: length - 1 (0 when length is 0).
uint32_t TypeTextLimit(uint16_t type, uint32_t length) noexcept;

// Script name ("LCT_INT4") of a known type, nullptr otherwise; and the reverse lookup
// (exact, case-sensitive). LCT_BITMAP has a name; type 0 has none.
const char* TypeName(uint16_t type) noexcept;
bool TypeFromName(const char* name, uint16_t* type) noexcept;

// Classes of types.
bool TypeIsString(uint16_t type) noexcept;   // LCT_ZSTRING, LCT_SQLCHAR, LCT_SQLVARCHAR
bool TypeIsDate(uint16_t type) noexcept;     // LCT_FILEDATE, LCT_FILETIME, LCT_CDATETIME, LCT_SQLDATETIME
bool TypeIsReal(uint16_t type) noexcept;     // LCT_REAL4, LCT_REAL8, LCT_SQLFLT8
bool TypeIsInteger(uint16_t type) noexcept;  // integer-valued: ints, uints, SQL ints, bit, char, checkbox

// ---------------------------------------------------------------------------------------------
// Raw access (unaligned, little-endian)
// ---------------------------------------------------------------------------------------------

inline uint8_t ReadUInt8(const void* p) noexcept { return *static_cast<const uint8_t*>(p); }
inline int8_t ReadInt8(const void* p) noexcept { return static_cast<int8_t>(ReadUInt8(p)); }
inline uint16_t ReadUInt16(const void* p) noexcept {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
inline int16_t ReadInt16(const void* p) noexcept { return static_cast<int16_t>(ReadUInt16(p)); }
inline uint32_t ReadUInt32(const void* p) noexcept {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
inline int32_t ReadInt32(const void* p) noexcept { return static_cast<int32_t>(ReadUInt32(p)); }
float ReadReal4(const void* p) noexcept;
double ReadReal8(const void* p) noexcept;

inline void WriteUInt8(void* p, uint8_t v) noexcept { *static_cast<uint8_t*>(p) = v; }
inline void WriteUInt16(void* p, uint16_t v) noexcept {
  uint8_t* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteUInt32(void* p, uint32_t v) noexcept {
  uint8_t* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
  b[2] = static_cast<uint8_t>(v >> 16);
  b[3] = static_cast<uint8_t>(v >> 24);
}
void WriteReal4(void* p, float v) noexcept;
void WriteReal8(void* p, double v) noexcept;

// LCT_SQLMONEY: signed 32-bit high part, then unsigned 32-bit low part; the amount in
// ten-thousandths is high * 2^32 + low.
int64_t ReadMoney(const void* p) noexcept;
void WriteMoney(void* p, int64_t amount) noexcept;

// ---------------------------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------------------------

// Integer value of an integer-valued type (TypeIsInteger); false for other types.
bool ValueAsInt64(const void* value, uint16_t type, int64_t* out) noexcept;
// Numeric value of integer-valued, real and money types (money in currency units);
// false for strings, dates and unknown types.
bool ValueAsDouble(const void* value, uint16_t type, double* out) noexcept;

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------

// Output of the conversions: writes at most cap - 1 characters and always terminates (cap >= 1).
// Characters that do not fit are dropped, never written past the end.
struct TextSink {
  char* buf;
  size_t cap;
  size_t len = 0;

  TextSink(char* b, size_t c) noexcept : buf(b), cap(c) {
    if (cap) buf[0] = '\0';
  }
  void Put(char c) noexcept {
    if (len + 1 < cap) buf[len++] = c;
  }
  void Put(const char* s, size_t n) noexcept {
    for (size_t i = 0; i < n; ++i) Put(s[i]);
  }
  void Put(const char* s) noexcept {
    while (*s) Put(*s++);
  }
  size_t Room() const noexcept { return cap ? cap - 1 - len : 0; }
  // Terminates and answers the length.
  size_t End() noexcept {
    if (cap) buf[len] = '\0';
    return len;
  }
};

// Plain text of a value (no picture; text pictures use it). Unknown types give "N/A"; the date
// types give their text under "MM/DD/YY hh:mm:ss P\M". Answers the length written.
size_t ValueText(const void* value, uint16_t type, uint32_t length, char* out,
                 size_t cap) noexcept;

// Digit text of a value for number pictures: decimal digits (and "." for reals and money) with a
// leading "-" removed into *negative; *intDigits is the count before the "." (whole length
// without one). Reals are rounded to `places` decimals; money always has four. Types without
// number text give "?". Answers the length written.
size_t NumberText(const void* value, uint16_t type, int places, char* out, size_t cap,
                  bool* negative, size_t* intDigits) noexcept;

bool ValueIsZero(const void* value, uint16_t type) noexcept;
bool ValueIsTrue(const void* value, uint16_t type) noexcept;

// The first of the letters T t Y y F f N n in the text decides: T/Y true, F/N false. Text with
// none of them (also empty or null text) reads as false.
bool TextIsTrue(const char* text) noexcept;

// ---------------------------------------------------------------------------------------------
// Stores: text into a value. `picture` matters only to the date types.
// ---------------------------------------------------------------------------------------------

void StoreText(void* value, const char* text, const char* picture, uint16_t type,
               uint32_t length) noexcept;
void StoreNumberText(void* value, const char* text, const char* picture, uint16_t type,
                     uint32_t length) noexcept;
void StoreBooleanText(void* value, const char* text, uint16_t type) noexcept;

}  // namespace lattice
