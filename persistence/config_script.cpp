/*
 * Converts column configurations to and from resource-script text. The writers each return one
 * fragment of a statement in the current version's layout, and the caller joins them. The reader
 * also takes older versions: it finds the named statement, limits the body at its END line and
 * lets a cursor consume numbers, fields and strings strictly in order, the version deciding which
 * are expected. Both directions share the two symbol tables, and the reader undoes the writers'
 * escapes. An image is handed over only when complete.
 */
#include "persistence/config_script.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "lattice_defs.h"

namespace lattice {

// Order matters to ColumnStyleText, which takes names greedily from the top: a value combining the
// bits of others must stand before them to be chosen. StyleFieldValue searches for substrings, so
// no name may be contained in another.
const ScriptSymbol kColumnStyleSymbols[18] = {
    {"LCCS_RESIZE", LCCS_RESIZE},       {"LCCS_FIXED", LCCS_FIXED},
    {"LCCS_EDIT", LCCS_EDIT},           {"LCCS_PROTECT", LCCS_PROTECT},
    {"LCCS_HIDDEN", LCCS_HIDDEN},       {"LCCS_LEFT", LCCS_LEFT},
    {"LCCS_CENTER", LCCS_CENTER},       {"LCCS_RIGHT", LCCS_RIGHT},
    {"LCCS_HEADLEFT", LCCS_HEADLEFT},   {"LCCS_HEADCENTER", LCCS_HEADCENTER},
    {"LCCS_HEADRIGHT", LCCS_HEADRIGHT}, {"LCCS_LOCKED", LCCS_LOCKED},
    {"LCCS_SORTDES", LCCS_SORTDES},     {"LCCS_SORTKEY3", LCCS_SORTKEY3},
    {"LCCS_SORTKEY1", LCCS_SORTKEY1},   {"LCCS_SORTKEY2", LCCS_SORTKEY2},
    {"LCCS_SORTCASEI", LCCS_SORTCASEI}, {"LCCS_BOUNDCOL", LCCS_BOUNDCOL},
};

// The first hit wins in both directions. Of two names with the same value the earlier would be
// written, and a name that begins a later one would hide it when read.
const ScriptSymbol kTypeSymbols[24] = {
    {"LCT_SQLVARCHAR", LCT_SQLVARCHAR}, {"LCT_SQLCHAR", LCT_SQLCHAR},
    {"LCT_SQLINT1", LCT_SQLINT1},       {"LCT_SQLBIT", LCT_SQLBIT},
    {"LCT_SQLINT2", LCT_SQLINT2},       {"LCT_SQLINT4", LCT_SQLINT4},
    {"LCT_SQLMONEY", LCT_SQLMONEY},     {"LCT_SQLDATETIME", LCT_SQLDATETIME},
    {"LCT_SQLFLT8", LCT_SQLFLT8},       {"LCT_INT1", LCT_INT1},
    {"LCT_INT2", LCT_INT2},             {"LCT_INT4", LCT_INT4},
    {"LCT_REAL4", LCT_REAL4},           {"LCT_REAL8", LCT_REAL8},
    {"LCT_CHAR", LCT_CHAR},             {"LCT_ZSTRING", LCT_ZSTRING},
    {"LCT_FILEDATE", LCT_FILEDATE},     {"LCT_FILETIME", LCT_FILETIME},
    {"LCT_CDATETIME", LCT_CDATETIME},   {"LCT_UINT1", LCT_UINT1},
    {"LCT_UINT2", LCT_UINT2},           {"LCT_UINT4", LCT_UINT4},
    {"LCT_CHECKBOX", LCT_CHECKBOX},     {"LCT_BITMAP", LCT_BITMAP},
};

namespace {

std::string Hex4(unsigned value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", value & 0xFFFFu);
  return buf;
}

unsigned Low(uint32_t v) { return v & 0xFFFFu; }
unsigned High(uint32_t v) { return v >> 16; }

}  // namespace

// The single space before LATTICECFG matters, because FindStatement matches the name, one space
// and the keyword exactly.
std::string ScriptResourceLine(const char* name) {
  return std::string(name != nullptr ? name : "") + " LATTICECFG LOADONCALL MOVEABLE DISCARDABLE\r\n";
}

// Without privateStyle the style is written as 0, which an image takes as keeping the control's
// own. The extended style goes out as two 16-bit words, low first, the order in which ReadScript
// joins them.
std::string ScriptHeaderLine(const ScriptHeader& h, bool privateStyle) {
  char buf[160];
  if (privateStyle) {
    std::snprintf(buf, sizeof buf, "%u, %d, %d, 0x%04X, %d, 0x%04X, 0x%04X, 0x%04X, 0x%04X,\r\n",
                  8u, LATTICE_CFG_VERSION, h.columns, h.style, h.labelWidth, Low(h.extStyle),
                  High(h.extStyle), h.labelColStyle, h.headingResize);
  } else {
    std::snprintf(buf, sizeof buf, "%u, %d, %d, 0, %d, 0x%04X, 0x%04X, 0x%04X, 0x%04X,\r\n", 8u,
                  LATTICE_CFG_VERSION, h.columns, h.labelWidth, Low(h.extStyle), High(h.extStyle),
                  h.labelColStyle, h.headingResize);
  }
  return buf;
}

std::string ColumnStyleText(uint16_t style, bool symbolic) {
  if (style == 0) return "0";
  if (!symbolic) return Hex4(style);
  std::string out;
  unsigned remaining = style;
  for (const ScriptSymbol& s : kColumnStyleSymbols) {
    if (remaining == 0) break;
    // A name needs all its bits still unclaimed. Clearing them afterwards keeps a later name from
    // describing the same bits again.
    if ((s.value & remaining) != s.value) continue;
    if (!out.empty()) out += " | ";
    out += s.name;
    remaining &= ~unsigned{s.value};
  }
  // Bits without a name follow as one hexadecimal part, so the parts OR back to the original
  // style.
  if (remaining != 0) {
    if (!out.empty()) out += " | ";
    out += Hex4(remaining);
  }
  return out;
}

std::string TypeText(uint16_t type) {
  for (const ScriptSymbol& s : kTypeSymbols)
    if (s.value == type) return s.name;
  return Hex4(type);
}

// Doubles quotes and backslashes and spells out tab, LF and CR, so the text stays on one line and
// ScriptCursor::String restores it. A null pointer gives an empty string.
std::string EscapeScriptString(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    switch (*p) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\"\""; break;
      case '\\': out += "\\\\"; break;
      default: out += *p; break;
    }
  }
  return out;
}

// Type 0 is written as LCT_INT1 with length 1, whatever length the column holds. The text ends
// without a line break, so the output of ScriptColumnValues can continue the line.
std::string ScriptColumnNumbers(const ScriptColumn& c, bool symbolic) {
  const uint16_t type = c.type == 0 ? LCT_INT1 : c.type;
  const unsigned length = c.type == 0 ? 1u : c.length;
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, "%u, %d, ", length, c.width);
  return "   " + ColumnStyleText(c.style, symbolic) + ", " + TypeText(type) + ", " + numbers;
}

// Splits each 32-bit value into low and high words, in the order ReadScript fills w[0] to w[5]. A
// data1 of 0x00020005 is written as 5, 2.
std::string ScriptColumnValues(const ScriptColumn& c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%u, %u, %u, %u, 0x%04X, 0x%04X,\r\n", Low(c.data1), High(c.data1),
                Low(c.data2), High(c.data2), Low(c.editStyle), High(c.editStyle));
  return buf;
}

std::string ScriptColumnStrings(const char* picture, const char* heading, const char* name,
                                const char* list) {
  std::string out;
  for (const char* s : {picture, heading, name, list}) {
    out += "   \"";
    out += EscapeScriptString(s);
    // The written \0 ends the text for the reader, which drops anything between it and the closing
    // quote.
    out += "\\0\",\r\n";
  }
  return out;
}

std::string ScriptEnd() { return "END\r\n\r\n"; }

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Commas count like blanks, so a run of them is one gap: "1,,2" holds two numbers, not an empty
// field between them.
bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An integer with automatic base as the C library reads it into a 32-bit long (0x: hexadecimal,
// a leading 0: octal, else decimal; out of range saturates), from [p, e). Not a number: 0.
int32_t ParseInteger(const char* p, const char* e) {
  bool negative = false;
  if (p < e && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  int base = 10;
  if (p < e && *p == '0') {
    // The prefix counts only with a hexadecimal digit after it. Otherwise "0x" is read as octal
    // and stops at the x, giving 0.
    if (e - p > 2 && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) >= 0) {
      base = 16;
      p += 2;
    } else {
      base = 8;
    }
  }
  uint64_t value = 0;
  for (; p < e; ++p) {
    const int d = DigitValue(*p);
    if (d < 0 || d >= base) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    // Pinning at 2^31 keeps the next multiplication far from 64-bit overflow. That value is one
    // above INT32_MAX and equals the magnitude of INT32_MIN, so the sign handling below can still
    // tell where to saturate.
    if (value > 0x80000000ull) value = 0x80000000ull;
  }
  if (negative) return value >= 0x80000000ull ? INT32_MIN : -static_cast<int32_t>(value);
  return value > 0x7FFFFFFFull ? INT32_MAX : static_cast<int32_t>(value);
}

// Plain substring search without word boundaries. The length test comes before each comparison, so
// nothing past e is read.
bool Contains(const char* p, const char* e, const char* what) {
  const size_t n = std::strlen(what);
  for (; static_cast<size_t>(e - p) >= n; ++p)
    if (std::memcmp(p, what, n) == 0) return true;
  return false;
}

// The first word of [p, e) as a number (a field whose names gave nothing).
uint16_t FirstWordNumber(const char* p, const char* e) {
  const char* w = p;
  while (w < e && *w != ' ' && *w != '\t' && *w != '|') ++w;
  return static_cast<uint16_t>(ParseInteger(p, w));
}

// A column-style expression: parts joined by '|'; a part is the OR of the style names in it,
// or, naming none, a number.
uint16_t StyleFieldValue(const char* p, const char* e) {
  // Parts accumulate by OR: "0x0003 | 0x0010" gives 0x0013. Once a part contains a style name, a
  // number in the same part is ignored.
  unsigned value = 0;
  while (p < e) {
    const char* bar = p;
    while (bar < e && *bar != '|') ++bar;
    const char* a = p;
    const char* b = bar;
    while (a < b && (*a == ' ' || *a == '\t')) ++a;
    while (b > a && (b[-1] == ' ' || b[-1] == '\t')) --b;
    bool named = false;
    for (const ScriptSymbol& s : kColumnStyleSymbols) {
      if (Contains(a, b, s.name)) {
        value |= s.value;
        named = true;
      }
    }
    if (!named && a < b) value |= FirstWordNumber(a, b);
    p = bar < e ? bar + 1 : e;
  }
  return static_cast<uint16_t>(value);
}

// A field with neither a known name nor a leading number yields 0.
uint16_t TypeFieldValue(const char* p, const char* e) {
  for (const ScriptSymbol& s : kTypeSymbols)
    if (Contains(p, e, s.name)) return s.value;
  return FirstWordNumber(p, e);
}

// Skips a quoted string starting at the quote p; answers the position after its closing quote,
// or e when it has none.
const char* SkipQuoted(const char* p, const char* e) {
  // Must agree with ScriptCursor::String on escapes and doubled quotes; otherwise BodyEnd could
  // take an END inside a string for the end of the statement.
  ++p;
  while (p < e) {
    if (*p == '\\') {
      p += (e - p >= 2) ? 2 : 1;
    } else if (*p == '"') {
      if (e - p >= 2 && p[1] == '"') {
        p += 2;
      } else {
        return p + 1;
      }
    } else {
      ++p;
    }
  }
  return e;
}

// Where the statement body that starts at p ends: the first line whose first word is END,
// outside any string; e when there is none.
const char* BodyEnd(const char* p, const char* e) {
  // Stays true through indentation and falls at the first other character, so an indented END
  // matches while an END later in a line does not.
  bool lineStart = true;
  while (p < e) {
    const char c = *p;
    if (c == '\r' || c == '\n') {
      lineStart = true;
      ++p;
      continue;
    }
    if (lineStart && (c == ' ' || c == '\t')) {
      ++p;
      continue;
    }
    // The test for exactly three characters left comes first, so p[3] is not read past the end. A
    // longer word such as ENDING is rejected.
    if (lineStart && e - p >= 3 && std::memcmp(p, "END", 3) == 0 && (e - p == 3 || !IsWordChar(p[3])))
      return p;
    lineStart = false;
    if (c == '"') {
      p = SkipQuoted(p, e);
    } else {
      ++p;
    }
  }
  return e;
}

// Moves forward through the body without going back, so calls must follow the statement's layout.
// Number and Field skip separators before reading and stop on the one that ends them; String
// instead searches for the next quote.
class ScriptCursor {
 public:
  ScriptCursor(const char* p, const char* e) : p_(p), e_(e) {}

  // False means the body is used up. A word that is not a number still succeeds with 0. Values are
  // cut to 16 bits: "-5" is stored as 65531, which a cast to int16_t turns back into -5.
  bool Number(uint16_t* out) {
    Skip();
    if (p_ == e_) return false;
    const char* start = p_;
    while (p_ < e_ && !IsSeparator(*p_)) ++p_;
    *out = static_cast<uint16_t>(ParseInteger(start, p_));
    return true;
  }
  // A style or type field: up to the next comma, CR or LF.
  bool Field(const char** start, const char** end) {
    // Blanks do not end a field, so "LCCS_LEFT | LCCS_EDIT" comes back whole for StyleFieldValue
    // to split.
    Skip();
    if (p_ == e_) return false;
    *start = p_;
    while (p_ < e_ && *p_ != ',' && *p_ != '\r' && *p_ != '\n') ++p_;
    *end = p_;
    return true;
  }
  // LCLOAD_OK, or LCLOAD_PARSE for no string left or one without its closing quote.
  int32_t String(std::string* out) {
    while (p_ < e_ && *p_ != '"') ++p_;
    // Whatever stood before the quote has been passed over, so surplus numbers in a column are
    // ignored.
    if (p_ == e_) return LCLOAD_PARSE;
    ++p_;
    // Set by \0. Scanning must go on to the closing quote so that the next call starts after this
    // string, but nothing more is stored: "ab\0cd" gives ab.
    bool ended = false;
    while (true) {
      if (p_ == e_) return LCLOAD_PARSE;
      const char c = *p_;
      if (c == '"') {
        if (e_ - p_ >= 2 && p_[1] == '"') {
          if (!ended) *out += '"';
          p_ += 2;
          continue;
        }
        ++p_;
        return LCLOAD_OK;
      }
      if (c == '\\') {
        if (e_ - p_ < 2) return LCLOAD_PARSE;
        const char n = p_[1];
        p_ += 2;
        if (ended) continue;
        switch (n) {
          case 't': *out += '\t'; break;
          case 'n': *out += '\n'; break;
          case 'r': *out += '\r'; break;
          case '0': ended = true; break;
          // Covers the doubled backslash; other unknown escapes lose their backslash.
          default: *out += n; break;
        }
        continue;
      }
      if (!ended) *out += c;
      ++p_;
    }
  }

 private:
  void Skip() {
    while (p_ < e_ && IsSeparator(*p_)) ++p_;
  }
  const char* p_;
  const char* e_;
};

// The statement "NAME LATTICECFG", the name standing as a word of its own; null when absent.
const char* FindStatement(const char* text, const char* end, const char* name) {
  std::string key(name);
  key += " LATTICECFG";
  const size_t n = key.size();
  for (const char* p = text; static_cast<size_t>(end - p) >= n; ++p) {
    if (std::memcmp(p, key.data(), n) != 0) continue;
    // Looking for GRID must not stop at MYGRID LATTICECFG; the search goes on to a later match.
    if (p == text || !IsWordChar(p[-1])) return p;
  }
  return nullptr;
}

int32_t ReadScript(const char* text, size_t length, const char* name, int32_t baseX,
                   ConfigImage* image) {
  if (text == nullptr || name == nullptr) return LCLOAD_NOTFOUND;
  const size_t nameLength = std::strlen(name);
  if (nameLength == 0 || nameLength > kMaxScriptResourceName) return LCLOAD_NOTFOUND;
  // The text ends at the first NUL or at length, whichever comes first.
  const void* nul = std::memchr(text, 0, length);
  const char* end = nul != nullptr ? static_cast<const char*>(nul) : text + length;
  const char* statement = FindStatement(text, end, name);
  if (statement == nullptr) return LCLOAD_NOTFOUND;
  const char* begin = nullptr;
  for (const char* p = statement; end - p >= 5; ++p) {
    if (std::memcmp(p, "BEGIN", 5) == 0) {
      begin = p;
      break;
    }
  }
  if (begin == nullptr) return LCLOAD_PARSE;
  // The rest of the BEGIN line is ignored; the body starts on the next line that is not empty.
  const char* body = begin + 5;
  while (body < end && *body != '\r' && *body != '\n') ++body;
  while (body < end && (*body == '\r' || *body == '\n')) ++body;
  ScriptCursor in(body, BodyEnd(body, end));

  uint16_t headerWord = 0, version = 0, columns = 0;
  if (!in.Number(&headerWord) || !in.Number(&version)) return LCLOAD_PARSE;
  // Made signed before the range test, so 65535 becomes -1 and is refused as too low.
  const int16_t v = static_cast<int16_t>(version);
  if (v < LATTICE_CFG_MINVERSION || v > LATTICE_CFG_VERSION ||
      (v == 11 && headerWord != LATTICE_CFG_HEADER11) ||
      ((v == 12 || v == 13) && headerWord != LATTICE_CFG_HEADER))
    return LCLOAD_VERSION;
  ConfigImage out;
  out.version = v;
  if (!in.Number(&columns)) return LCLOAD_PARSE;
  // Returns before the style and table settings are read, so the image holds just the version and
  // the reset flag.
  if (columns == 0) {
    out.resetOnly = true;
    *image = std::move(out);
    return LCLOAD_OK;
  }
  if (v >= 12 && !in.Number(&out.style)) return LCLOAD_PARSE;
  if (v == LATTICE_CFG_VERSION) {
    uint16_t width = 0, extLow = 0, extHigh = 0;
    if (!in.Number(&width) || !in.Number(&extLow) || !in.Number(&extHigh) ||
        !in.Number(&out.labelColStyle) || !in.Number(&out.headingResize))
      return LCLOAD_PARSE;
    out.hasTableSettings = true;
    out.labelWidth = static_cast<int16_t>(width);
    out.extStyle = extLow | (uint32_t{extHigh} << 16);
  }
  for (uint32_t c = 0; c < columns; ++c) {
    ConfigImageColumn col;
    uint16_t spare = 0, width = 0, w[6] = {};
    // Entries before version 25 lead with a spare word, as in the binary resource; it must be
    // consumed to keep the following fields aligned.
    if (v < LATTICE_CFG_VERSION && !in.Number(&spare)) return LCLOAD_PARSE;
    const char *a = nullptr, *b = nullptr;
    if (!in.Field(&a, &b)) return LCLOAD_PARSE;
    col.style = StyleFieldValue(a, b);
    if (!in.Field(&a, &b)) return LCLOAD_PARSE;
    col.type = TypeFieldValue(a, b);
    if (!in.Number(&col.length) || !in.Number(&width)) return LCLOAD_PARSE;
    // Older entries have no edit style. Their w[4] and w[5] stay 0, and so does col.editStyle.
    const int words = v == LATTICE_CFG_VERSION ? 6 : 4;
    for (int i = 0; i < words; ++i)
      if (!in.Number(&w[i])) return LCLOAD_PARSE;
    // The cast to int16_t restores the sign before any conversion from pixels, so a negative width
    // is not taken for a large positive one.
    col.width = v <= 12 ? UnitsFromStoredPixels(static_cast<int16_t>(width), baseX)
                        : static_cast<int16_t>(width);
    // Low word first: 5 and 2 give 0x00020005, which is 131077.
    col.data1 = w[0] | (uint32_t{w[1]} << 16);
    col.data2 = w[2] | (uint32_t{w[3]} << 16);
    col.editStyle = w[4] | (uint32_t{w[5]} << 16);
    std::string* strings[4] = {&col.picture, &col.heading, &col.name, &col.list};
    const int count = v == LATTICE_CFG_VERSION ? 4 : 3;
    for (int i = 0; i < count; ++i)
      if (const int32_t r = in.String(strings[i])) return r;
    col.hasList = count == 4;
    out.columns.push_back(std::move(col));
  }
  *image = std::move(out);
  return LCLOAD_OK;
}

}  // namespace

int32_t ReadConfigScript(const char* text, size_t length, const char* name, int32_t dialogBaseX,
                         ConfigImage* image) noexcept {
  // Strings and the column vector allocate while reading. Since this function is noexcept, an
  // exception leaving it would end the program, so running out of memory is turned into a result
  // here.
  try {
    return ReadScript(text, length, name, dialogBaseX, image);
  } catch (const std::bad_alloc&) {
    return LCLOAD_NOMEMORY;
  }
}

}  // namespace lattice
