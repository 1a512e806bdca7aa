/*
 * Turns the bytes of a grid field into numbers or text and back, steered by the LCT_ code passed
 * with each call. Reading goes from the raw readers through ValueAsInt64 or a type's own case to
 * text in the caller's buffer; storing runs the parsers of numeric_text.h and then the raw
 * writers. The constant table answers questions of size, name and label, while the conversions
 * switch on the code themselves, so a new type needs both a row and its cases. Apart from that
 * table nothing is shared, and no call depends on an earlier one. The field length matters only to
 * the three string types.
 */
#include "values/types.h"

#include <cstring>

#include "values/dates.h"
#include "values/numeric_text.h"

namespace lattice {
namespace {

// Chooser order first (23 rows), then the reserved code.
constexpr TypeInfo kTypes[] = {
    {LCT_INT1, "LCT_INT1", "1 Byte Integer", 1, 1, 4},
    {LCT_INT2, "LCT_INT2", "2 Byte Integer", 2, 2, 6},
    {LCT_INT4, "LCT_INT4", "4 Byte Integer", 4, 4, 12},
    {LCT_UINT1, "LCT_UINT1", "1 Byte Unsigned", 1, 1, 3},
    {LCT_UINT2, "LCT_UINT2", "2 Byte Unsigned", 2, 2, 5},
    {LCT_UINT4, "LCT_UINT4", "4 Byte Unsigned", 4, 4, 11},
    {LCT_REAL4, "LCT_REAL4", "4 Byte Real", 4, 4, 12},
    {LCT_REAL8, "LCT_REAL8", "8 Byte Real", 8, 8, 20},
    {LCT_ZSTRING, "LCT_ZSTRING", "ZString", 0, 0, 0},
    {LCT_CHAR, "LCT_CHAR", "Character", 1, 1, 4},
    {LCT_FILEDATE, "LCT_FILEDATE", "DOS File Date", 2, 2, 30},
    {LCT_FILETIME, "LCT_FILETIME", "DOS File Time", 2, 2, 30},
    {LCT_CDATETIME, "LCT_CDATETIME", "C DateTime", 36, 36, 50},
    {LCT_CHECKBOX, "LCT_CHECKBOX", "CheckBox", 4, 4, 0},
    {LCT_SQLINT1, "LCT_SQLINT1", "SQL Int1", 1, 1, 4},
    {LCT_SQLINT2, "LCT_SQLINT2", "SQL Int2", 2, 2, 6},
    {LCT_SQLINT4, "LCT_SQLINT4", "SQL Int4", 4, 4, 12},
    {LCT_SQLBIT, "LCT_SQLBIT", "SQL Bit", 1, 1, 4},
    {LCT_SQLFLT8, "LCT_SQLFLT8", "SQL Float", 8, 8, 20},
    {LCT_SQLMONEY, "LCT_SQLMONEY", "SQL Money", 8, 8, 20},
    {LCT_SQLDATETIME, "LCT_SQLDATETIME", "SQL DateTime", 8, 8, 50},
    {LCT_SQLCHAR, "LCT_SQLCHAR", "SQL Char", 0, 0, 0},
    {LCT_SQLVARCHAR, "LCT_SQLVARCHAR", "SQL VarChar", 0, 0, 0},
    {LCT_BITMAP, "LCT_BITMAP", nullptr, 0, 0, 0},
};
// The extra row is LCT_BITMAP. It must stay last, because TypeChooserIndex scans just the first
// kTypeChooserCount rows.
static_assert(sizeof kTypes / sizeof kTypes[0] == kTypeChooserCount + 1, "type table");

// Characters up to the first NUL, at most maxChars of them, as many as the sink takes.
void PutText(TextSink& s, const char* p, size_t maxChars) noexcept {
  // Clamping first keeps both the search and the copy within the sink's room, and a field without
  // a NUL is never read past maxChars.
  if (maxChars > s.Room()) maxChars = s.Room();
  const void* nul = std::memchr(p, '\0', maxChars);
  const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - p) : maxChars;
  std::memcpy(s.buf + s.len, p, n);
  s.len += n;
}

void PutInt(TextSink& s, int64_t v) noexcept {
  char t[24];
  s.Put(t, Int64Text(v, t));
}

// Writes the first `count` bytes of the text into the field and NUL-fills the rest.
void CopyPadded(uint8_t* field, uint32_t length, const char* text, size_t count) noexcept {
  // Needs count <= length, or the unsigned subtraction below wraps. StoreText ensures it by
  // measuring with BoundedLength against the same limit.
  std::memcpy(field, text, count);
  std::memset(field + count, 0, length - count);
}

size_t BoundedLength(const char* text, size_t max) noexcept {
  size_t n = 0;
  while (n < max && text[n]) ++n;
  return n;
}

}  // namespace

// ---- type table ---------------------------------------------------------------------------

const TypeInfo* TypeChooserTable() noexcept { return kTypes; }

// A result of 0 is ambiguous: it stands for LCT_INT1 and also for a type that was not found. Check
// TypeIsKnown first where the difference matters.
size_t TypeChooserIndex(uint16_t type) noexcept {
  for (size_t i = 0; i < kTypeChooserCount; ++i)
    if (kTypes[i].type == type) return i;
  return 0;
}

const TypeInfo* TypeInfoOf(uint16_t type) noexcept {
  for (const TypeInfo& t : kTypes)
    if (t.type == type) return &t;
  return nullptr;
}

bool TypeIsKnown(uint16_t type) noexcept {
  const TypeInfo* t = TypeInfoOf(type);
  // A null label marks a row that has a name but is not offered, so LCT_BITMAP is found by
  // TypeInfoOf and still counts as unknown here.
  return t && t->label;
}

uint16_t TypeDataSize(uint16_t type) noexcept {
  const TypeInfo* t = TypeInfoOf(type);
  return t ? t->fixedSize : 0;
}

uint16_t TypeProposedLength(uint16_t type) noexcept {
  const TypeInfo* t = TypeInfoOf(type);
  return t && t->label ? t->proposedLength : 0;
}

uint32_t TypeTextLimit(uint16_t type, uint32_t length) noexcept {
  // One byte is held back, for the terminator or for the count byte of LCT_SQLVARCHAR. Length 0 is
  // tested apart because 0 - 1 would wrap to a huge limit.
  if (TypeIsString(type)) return length ? length - 1 : 0;
  const TypeInfo* t = TypeInfoOf(type);
  return t ? t->textLimit : 0;
}

const char* TypeName(uint16_t type) noexcept {
  const TypeInfo* t = TypeInfoOf(type);
  return t ? t->name : nullptr;
}

// On failure *type keeps its old value.
bool TypeFromName(const char* name, uint16_t* type) noexcept {
  if (!name) return false;
  for (const TypeInfo& t : kTypes) {
    if (std::strcmp(t.name, name) == 0) {
      *type = t.type;
      return true;
    }
  }
  return false;
}

bool TypeIsString(uint16_t type) noexcept {
  return type == LCT_ZSTRING || type == LCT_SQLCHAR || type == LCT_SQLVARCHAR;
}

bool TypeIsDate(uint16_t type) noexcept {
  return type == LCT_FILEDATE || type == LCT_FILETIME || type == LCT_CDATETIME ||
         type == LCT_SQLDATETIME;
}

bool TypeIsReal(uint16_t type) noexcept {
  return type == LCT_REAL4 || type == LCT_REAL8 || type == LCT_SQLFLT8;
}

// Lists the same types as ValueAsInt64; change the two together.
bool TypeIsInteger(uint16_t type) noexcept {
  switch (type) {
    case LCT_INT1: case LCT_INT2: case LCT_INT4:
    case LCT_UINT1: case LCT_UINT2: case LCT_UINT4:
    case LCT_SQLINT1: case LCT_SQLINT2: case LCT_SQLINT4:
    case LCT_SQLBIT: case LCT_CHAR: case LCT_CHECKBOX:
      return true;
    default:
      return false;
  }
}

// ---- raw access -----------------------------------------------------------------------------

float ReadReal4(const void* p) noexcept {
  // The bits are assembled from bytes and then copied into the float, so the field needs no
  // alignment and no pointer is cast to another type.
  const uint32_t u = ReadUInt32(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

double ReadReal8(const void* p) noexcept {
  // The low half comes first here, the reverse of the order ReadMoney uses.
  const uint64_t u = static_cast<uint64_t>(ReadUInt32(p)) |
                     (static_cast<uint64_t>(ReadUInt32(static_cast<const uint8_t*>(p) + 4)) << 32);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

void WriteReal4(void* p, float v) noexcept {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  WriteUInt32(p, u);
}

void WriteReal8(void* p, double v) noexcept {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  WriteUInt32(p, static_cast<uint32_t>(u));
  WriteUInt32(static_cast<uint8_t*>(p) + 4, static_cast<uint32_t>(u >> 32));
}

// Each half is little-endian, but the high half comes first: bytes 00 00 00 00 7B 00 00 00 are
// high 0 and low 123, the amount 0.0123. The halves are joined unsigned so that a negative high
// part is not shifted as a signed number.
int64_t ReadMoney(const void* p) noexcept {
  const int32_t high = ReadInt32(p);
  const uint32_t low = ReadUInt32(static_cast<const uint8_t*>(p) + 4);
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
}

void WriteMoney(void* p, int64_t amount) noexcept {
  const uint64_t u = static_cast<uint64_t>(amount);
  WriteUInt32(p, static_cast<uint32_t>(u >> 32));
  WriteUInt32(static_cast<uint8_t*>(p) + 4, static_cast<uint32_t>(u));
}

// ---- numbers --------------------------------------------------------------------------------

bool ValueAsInt64(const void* v, uint16_t type, int64_t* out) noexcept {
  // The case chosen settles the sign: byte FF is -1 as LCT_INT1 but 255 as LCT_SQLINT1, which is
  // unsigned although LCT_SQLINT2 and LCT_SQLINT4 are signed.
  switch (type) {
    case LCT_INT1: *out = ReadInt8(v); return true;
    case LCT_INT2: case LCT_SQLINT2: *out = ReadInt16(v); return true;
    case LCT_INT4: case LCT_SQLINT4: case LCT_CHECKBOX: *out = ReadInt32(v); return true;
    case LCT_UINT1: case LCT_SQLINT1: case LCT_SQLBIT: case LCT_CHAR: *out = ReadUInt8(v); return true;
    case LCT_UINT2: *out = ReadUInt16(v); return true;
    case LCT_UINT4: *out = ReadUInt32(v); return true;
    default: return false;
  }
}

bool ValueAsDouble(const void* v, uint16_t type, double* out) noexcept {
  int64_t i;
  // Integer types hold at most 32 bits, so their conversion to double is exact.
  if (ValueAsInt64(v, type, &i)) {
    *out = static_cast<double>(i);
    return true;
  }
  switch (type) {
    case LCT_REAL4: *out = ReadReal4(v); return true;
    case LCT_REAL8: case LCT_SQLFLT8: *out = ReadReal8(v); return true;
    // 12345 becomes 1.2345. Amounts beyond 2^53 ten-thousandths may be rounded, so use ReadMoney
    // where every digit counts.
    case LCT_SQLMONEY: *out = static_cast<double>(ReadMoney(v)) / 10000.0; return true;
    default: return false;
  }
}

// ---- text -----------------------------------------------------------------------------------

size_t ValueText(const void* v, uint16_t type, uint32_t length, char* out, size_t cap) noexcept {
  // With no room even for a terminator, out is left untouched.
  if (cap == 0) return 0;
  TextSink s(out, cap);
  const uint8_t* b = static_cast<const uint8_t*>(v);
  switch (type) {
    case LCT_SQLBIT:
      s.Put(b[0] ? "True" : "False");
      break;
    case LCT_REAL4:
      return RealText(static_cast<double>(ReadReal4(v)), -1, out, cap);
    case LCT_REAL8: case LCT_SQLFLT8:
      return RealText(ReadReal8(v), -1, out, cap);
    case LCT_SQLMONEY:
      return MoneyText(ReadMoney(v), out, cap);
    case LCT_CHAR:
      // A zero byte gives empty text rather than an embedded NUL.
      if (b[0]) s.Put(static_cast<char>(b[0]));
      break;
    case LCT_ZSTRING: case LCT_SQLCHAR:
      // The field may be full and hold no NUL, so its length bounds the read.
      PutText(s, reinterpret_cast<const char*>(b), length);
      break;
    case LCT_SQLVARCHAR:
      // A field of length 1 holds just the count byte, and one of length 0 not even that, so b[0]
      // must not be read before this test.
      if (length > 1) {
        // The stored count is capped by the field: with length 10, a count byte of 200 reads 9
        // characters. PutText may still stop earlier at a NUL.
        const uint32_t n = b[0] < length - 1 ? b[0] : length - 1;
        PutText(s, reinterpret_cast<const char*>(b + 1), n);
      }
      break;
    case LCT_FILEDATE: case LCT_FILETIME: case LCT_CDATETIME: case LCT_SQLDATETIME:
      return FormatDatePicture(nullptr, out, cap, "MM/DD/YY hh:mm:ss P\\M", v, type, 0);
    default: {
      int64_t i;
      if (ValueAsInt64(v, type, &i)) PutInt(s, i);
      else s.Put("N/A");
    }
  }
  return s.End();
}

// Each branch first writes signed text into out, then one shared step strips the sign and counts
// the integer digits. Both results are set before the cap test, so they are defined even when
// nothing is written.
size_t NumberText(const void* v, uint16_t type, int places, char* out, size_t cap, bool* negative,
                  size_t* intDigits) noexcept {
  *negative = false;
  *intDigits = 0;
  if (cap == 0) return 0;
  size_t n;
  int64_t i;
  if (ValueAsInt64(v, type, &i)) {
    char t[24];
    // Goes through a local buffer because Int64Text takes no capacity; the sink then cuts the text
    // to cap, and End gives the length that really fitted.
    n = Int64Text(i, t);
    TextSink s(out, cap);
    s.Put(t, n);
    n = s.End();
  } else if (TypeIsReal(type)) {
    const double d = type == LCT_REAL4 ? static_cast<double>(ReadReal4(v)) : ReadReal8(v);
    // Beyond the working text a real has no digit text; it is laid out from "?" instead.
    if (RealFitsText(d)) {
      // A negative count becomes 0, since RealText would take -1 as "all the places the value
      // needs".
      n = RealText(d, places < 0 ? 0 : places, out, cap);
    } else {
      TextSink s(out, cap);
      s.Put('?');
      n = s.End();
    }
  } else if (type == LCT_SQLMONEY) {
    // `places` has no effect on money.
    n = MoneyText(ReadMoney(v), out, cap);
  } else {
    TextSink s(out, cap);
    s.Put('?');
    n = s.End();
  }
  // For "-12.50" n is 6: six bytes move down, five characters and the terminator, leaving n = 5
  // and *intDigits = 2.
  if (n && out[0] == '-') {
    *negative = true;
    std::memmove(out, out + 1, n);  // the terminator moves too
    --n;
  }
  const char* dot = static_cast<const char*>(std::memchr(out, '.', n));
  *intDigits = dot ? static_cast<size_t>(dot - out) : n;
  return n;
}

bool ValueIsZero(const void* v, uint16_t type) noexcept {
  switch (type) {
    case LCT_INT1: case LCT_UINT1: case LCT_SQLINT1: case LCT_CHAR:
      return ReadUInt8(v) == 0;
    case LCT_SQLBIT:
      return (ReadUInt8(v) & 1) == 0;
    case LCT_INT2: case LCT_UINT2: case LCT_SQLINT2:
      return ReadUInt16(v) == 0;
    case LCT_INT4: case LCT_UINT4: case LCT_SQLINT4: case LCT_CHECKBOX:
      return ReadUInt32(v) == 0;
    case LCT_REAL4:
      // Compared as a number, not as bits, so negative zero also counts as zero.
      return ReadReal4(v) == 0.0f;
    case LCT_REAL8: case LCT_SQLFLT8:
      return ReadReal8(v) == 0.0;
    case LCT_SQLMONEY:
      return ReadMoney(v) == 0;
    // Strings, dates and unknown types are never zero, whatever their bytes.
    default:
      return false;
  }
}

bool ValueIsTrue(const void* v, uint16_t type) noexcept {
  switch (type) {
    case LCT_INT2: case LCT_UINT2: case LCT_SQLINT2:
      // Wider integers are read whole: 256 has a zero low byte and is still true.
      return ReadUInt16(v) != 0;
    case LCT_INT4: case LCT_UINT4: case LCT_SQLINT4: case LCT_CHECKBOX:
      return ReadUInt32(v) != 0;
    default:
      return ReadUInt8(v) != 0;
  }
}

bool TextIsTrue(const char* text) noexcept {
  if (!text) return false;
  // Other characters are skipped, so "= yes" is true by its 'y', while "1" runs to the end and is
  // false.
  for (; *text; ++text) {
    switch (*text) {
      case 'T': case 't': case 'Y': case 'y': return true;
      case 'F': case 'f': case 'N': case 'n': return false;
      default: break;
    }
  }
  return false;
}

// ---- stores ---------------------------------------------------------------------------------

void StoreText(void* value, const char* text, const char* picture, uint16_t type,
               uint32_t length) noexcept {
  // Null acts as empty text, which the cases below can read without a test; it stores zero, false
  // or an empty string.
  if (!text) text = "";
  uint8_t* b = static_cast<uint8_t*>(value);
  switch (type) {
    case LCT_INT1: case LCT_SQLINT1:
      // Saturation happens at 32 bits, and the narrowing then keeps the low byte: "300" stores 44,
      // not 127.
      WriteUInt8(b, static_cast<uint8_t>(StrToL32(text)));
      break;
    case LCT_INT2: case LCT_SQLINT2:
      WriteUInt16(b, static_cast<uint16_t>(StrToL32(text)));
      break;
    case LCT_INT4: case LCT_SQLINT4: case LCT_CHECKBOX:
      WriteUInt32(b, static_cast<uint32_t>(StrToL32(text)));
      break;
    case LCT_UINT1:
      // Negative text wraps: "-1" parses as 4294967295 and stores 255.
      WriteUInt8(b, static_cast<uint8_t>(StrToUL32(text)));
      break;
    case LCT_UINT2:
      WriteUInt16(b, static_cast<uint16_t>(StrToUL32(text)));
      break;
    case LCT_UINT4:
      WriteUInt32(b, StrToUL32(text));
      break;
    case LCT_REAL4:
      WriteReal4(b, static_cast<float>(AtoF(text)));
      break;
    case LCT_REAL8: case LCT_SQLFLT8:
      WriteReal8(b, AtoF(text));
      break;
    case LCT_SQLBIT:
      WriteUInt8(b, TextIsTrue(text) ? 1 : 0);
      break;
    case LCT_CHAR:
      // Stores the character code itself, so "7" gives 55; empty text stores 0.
      WriteUInt8(b, static_cast<uint8_t>(text[0]));
      break;
    case LCT_ZSTRING: case LCT_SQLCHAR:
      // Text of `length` characters or more fills the field and leaves no terminator. ValueText
      // copes because it reads by length.
      CopyPadded(b, length, text, BoundedLength(text, length));
      break;
    case LCT_SQLVARCHAR:
      if (length > 0) {
        // One byte goes to the count. With length 10, "hello" stores 5, the five characters and
        // four NULs.
        const size_t n = BoundedLength(text, length - 1);
        b[0] = static_cast<uint8_t>(n);
        CopyPadded(b + 1, length - 1, text, n);
      }
      break;
    case LCT_SQLMONEY:
      WriteMoney(b, MoneyFromText(text));
      break;
    case LCT_FILEDATE: case LCT_FILETIME: case LCT_CDATETIME: case LCT_SQLDATETIME:
      // Here alone the picture is used, to read the text as a date.
      StoreDateText(value, text, picture, type);
      break;
    // Unknown types leave the field as it was.
    default:
      break;
  }
}

void StoreNumberText(void* value, const char* text, const char* picture, uint16_t type,
                     uint32_t length) noexcept {
  if (!text) text = "";
  switch (type) {
    case LCT_SQLVARCHAR: case LCT_SQLCHAR: case LCT_ZSTRING:
    case LCT_FILEDATE: case LCT_FILETIME: case LCT_CDATETIME: case LCT_SQLDATETIME:
      // String and date fields are left unchanged: number text is not stored in them.
      break;
    case LCT_SQLBIT: case LCT_CHAR: {
      // The first character alone, read as an unsigned digit string.
      const char c = text[0];
      // Stores the digit's value, unlike StoreText, which puts the character code into LCT_CHAR
      // and looks for letters for LCT_SQLBIT. "42" stores 4, and "-4" stores 0 because its first
      // character is no digit.
      WriteUInt8(value, static_cast<uint8_t>(c >= '0' && c <= '9' ? c - '0' : 0));
      break;
    }
    default:
      StoreText(value, text, picture, type, length);
  }
}

void StoreBooleanText(void* value, const char* text, uint16_t type) noexcept {
  const bool t = TextIsTrue(text);
  // Writes 1 or 0 over the full width of the field, so no old high bytes remain for ValueIsTrue to
  // find.
  switch (type) {
    case LCT_INT1: case LCT_UINT1: case LCT_SQLINT1: case LCT_SQLBIT: case LCT_CHAR:
      WriteUInt8(value, t ? 1 : 0);
      break;
    case LCT_INT2: case LCT_UINT2: case LCT_SQLINT2:
      WriteUInt16(value, t ? 1 : 0);
      break;
    case LCT_INT4: case LCT_UINT4: case LCT_SQLINT4: case LCT_CHECKBOX:
      WriteUInt32(value, t ? 1 : 0);
      break;
    // Real, money, string and date fields keep their contents.
    default:
      break;
  }
}

}  // namespace lattice
