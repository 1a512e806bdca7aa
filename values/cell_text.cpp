/*
 * Turns cell values into display text and typed text back into values, with a picture's kind
 * choosing the path in both directions. Formatting dispatches on the display picture: text and
 * boolean pictures are walked here character by character into a TextSink, then closed and passed
 * to FillAndOverflow, while number and date pictures go to their own formatters. Storing first
 * reduces the display picture to a simpler input picture and dispatches on the kind of that one.
 * TextHoldsNoNumber uses the same reduction, so its answer matches the way StoreCellText would
 * read the text.
 */
#include "values/cell_text.h"

#include "values/dates.h"

namespace lattice {
namespace {

// Only ASCII letters change case, so the result does not depend on the locale and other bytes pass
// through unchanged.
char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char Upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// This set must match the placeholder cases in FormatTextPicture's switch. A character handled
// there but not counted here would make the surplus too large, and the first @ would take text
// meant for later placeholders.
bool IsTextPlaceholder(char c) noexcept {
  return c == '@' || c == '_' || c == 'a' || c == 'n' || c == 'l' || c == 'u';
}

}  // namespace

// Each @ reserves one character of the plain text; the first @ takes its own and the whole
// surplus, every later @ takes the one it reserved, so no character is left out.
size_t FormatTextPicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                         const void* value, uint16_t type, uint32_t length, int width) noexcept {
  if (cap == 0) return 0;
  char plain[LC_TEXTBUFFER];
  const size_t vlen = ValueText(value, type, length, plain, sizeof plain);
  long placeholders = 0;
  ForEachSignificant(picture, [&](const char* p) {
    if (IsTextPlaceholder(*p)) ++placeholders;
    return true;
  });
  // Signed, because a short text makes it negative. With "@-@@", "12345" gives surplus 2, so the
  // first @ takes three characters: "123-45". "12" gives -1, so the first @ takes none and the
  // result is "-12".
  long surplus = static_cast<long>(vlen) - placeholders;
  bool firstAt = true;
  size_t v = 0;
  TextSink s(out, cap);
  char fillChar = 0;
  size_t fillPos = 0;
  for (const char* p = picture; *p;) {
    switch (*p) {
      case '*':
        // The character after * is the fill, and the output length so far marks where it belongs.
        // A later * replaces both, and a * at the end of the picture is dropped.
        if (p[1]) {
          fillChar = p[1];
          fillPos = s.len;
          p += 2;
        } else {
          ++p;
        }
        break;
      case '@': {
        long take = firstAt ? surplus + 1 : 1;
        firstAt = false;
        for (; take > 0 && v < vlen; --take) s.Put(plain[v++]);
        ++p;
        break;
      }
      case '_': case 'a': case 'n':
        // Once the text runs out, a placeholder prints nothing. Without any @ in the picture,
        // characters beyond the placeholders are not shown.
        if (v < vlen) s.Put(plain[v++]);
        ++p;
        break;
      case 'l': case 'u':
        if (v < vlen) s.Put(*p == 'l' ? Lower(plain[v++]) : Upper(plain[v++]));
        ++p;
        break;
      default:
        p = PutLiteralUnit(p, s);
    }
  }
  s.End();
  FillAndOverflow(m, s, width, 0, fillChar, fillPos);
  return s.len;
}

size_t FormatBooleanPicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                            const void* value, uint16_t type, int width) noexcept {
  if (cap == 0) return 0;
  const bool t = ValueIsTrue(value, type);
  TextSink s(out, cap);
  char fillChar = 0;
  size_t fillPos = 0;
  for (const char* p = picture; *p;) {
    if (*p == 't' || *p == 'y') {
      // Reading p[1] is in bounds because *p is not the terminator. Pairs are taken from the left,
      // so "ttt" prints "TrueT" for a true value.
      const bool doubled = p[1] == p[0];
      if (*p == 't') s.Put(doubled ? (t ? "True" : "False") : (t ? "T" : "F"));
      else s.Put(doubled ? (t ? "Yes" : "No") : (t ? "Y" : "N"));
      p += doubled ? 2 : 1;
    } else if (*p == '*') {
      if (p[1]) {
        fillChar = p[1];
        fillPos = s.len;
        p += 2;
      } else {
        ++p;
      }
    } else {
      p = PutLiteralUnit(p, s);
    }
  }
  s.End();
  FillAndOverflow(m, s, width, 0, fillChar, fillPos);
  return s.len;
}

size_t FormatCellText(TextMeasurer* m, char* out, size_t cap, const char* picture,
                      const void* value, uint16_t type, uint32_t length, int width,
                      char overflowChar) noexcept {
  if (!out || cap == 0) return 0;
  // Emptied before the value is checked, so a null value leaves an empty string and not the
  // buffer's old content.
  out[0] = '\0';
  if (!value) return 0;
  // No picture, or "@" alone: the plain text as it is.
  if (!picture || !*picture || (picture[0] == '@' && picture[1] == '\0'))
    return ValueText(value, type, length, out, cap);
  switch (PictureKind(picture)) {
    case PictureKindType::Text:
      return FormatTextPicture(m, out, cap, picture, value, type, length, width);
    case PictureKindType::Number:
      return FormatNumberPicture(m, out, cap, picture, value, type, length, width, overflowChar);
    case PictureKindType::Date:
      return FormatDatePicture(m, out, cap, picture, value, type, width);
    case PictureKindType::Boolean:
      return FormatBooleanPicture(m, out, cap, picture, value, type, width);
    case PictureKindType::None:
      break;
  }
  // A picture without a kind prints its own literals; the value and the width play no part.
  TextSink s(out, cap);
  for (const char* p = picture; *p;) p = PutLiteralUnit(p, s);
  return s.End();
}

// The result points to a string literal, so callers must not free or modify it.
const char* InputPictureFor(const char* displayPicture, uint16_t type) noexcept {
  const char* picture = displayPicture ? displayPicture : "";
  switch (PictureKind(picture)) {
    case PictureKindType::Number:
      if (type == LCT_SQLMONEY) return "0.00";
      // Reals are edited as plain text, so StoreCellText sends them to StoreText and not to
      // StoreNumberText.
      if (TypeIsReal(type)) return "@";
      return "0";
    case PictureKindType::Date: {
      // Keeps the day and month order of the display, so that 03/04 is read back the way the user
      // sees it.
      const bool dayFirst = PictureIsDayFirst(picture);
      if (type == LCT_FILEDATE) return dayFirst ? "DD/MM/YY" : "MM/DD/YY";
      if (type == LCT_FILETIME) return "hh:mm:ssp\\m";
      return dayFirst ? "DD/MM/YY hh:mm:ssp\\m" : "MM/DD/YY hh:mm:ssp\\m";
    }
    case PictureKindType::Boolean:
      return "t";
    default:
      return "@";
  }
}

void StoreCellText(void* value, const char* text, const char* picture, uint32_t length,
                   uint16_t type) noexcept {
  if (!value) return;
  if (!text) text = "";
  const char* input = InputPictureFor(picture, type);
  // The kind can differ from the display picture's: a number picture on a real column becomes "@"
  // and takes the default branch.
  switch (PictureKind(input)) {
    case PictureKindType::Number:
      StoreNumberText(value, text, input, type, length);
      break;
    case PictureKindType::Boolean:
      StoreBooleanText(value, text, type);
      break;
    case PictureKindType::Date:
      StoreDateText(value, text, input, type);
      break;
    default:
      StoreText(value, text, input, type, length);
  }
}

bool TextHoldsNoNumber(const char* text, const char* displayPicture, uint16_t type) noexcept {
  bool fraction = false;
  switch (type) {
    case LCT_INT1: case LCT_INT2: case LCT_INT4: case LCT_UINT1: case LCT_UINT2: case LCT_UINT4:
    case LCT_SQLINT1: case LCT_SQLINT2: case LCT_SQLINT4:
      break;
    case LCT_REAL4: case LCT_REAL8: case LCT_SQLFLT8: case LCT_SQLMONEY:
      fraction = true;
      break;
    default:
      return false;
  }
  // Boolean and date input pictures are left out, since letters can be a valid entry there.
  const PictureKindType kind = PictureKind(InputPictureFor(displayPicture, type));
  if (kind != PictureKindType::Number && kind != PictureKindType::Text &&
      kind != PictureKindType::None)
    return false;
  if (!text) return false;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (blank(*text)) ++text;
  if (*text == 0) return false;
  // Just one sign is skipped, so "-" and "--5" hold no number, while "-5x" does because a digit
  // follows the sign.
  if (*text == '+' || *text == '-') ++text;
  if (digit(*text)) return false;
  // For a real, ".5" counts as a number but "." does not; for an integer type, ".5" holds no
  // number either.
  return !(fraction && text[0] == '.' && digit(text[1]));
}

}  // namespace lattice
