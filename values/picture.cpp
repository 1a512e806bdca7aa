/*
 * Sorts pictures by kind, copies their literal units and adjusts finished text to a measured
 * width. PictureKind passes over escapes, quotes and fill marks through ForEachSignificant, so
 * literal text cannot decide the kind. FillAndOverflow needs a sink that already holds its whole
 * text, since it edits that buffer in place.
 */
#include "values/picture.h"

#include <cstring>

namespace lattice {
namespace {

// Case matters: 'Y' marks a date but 'y' a boolean.
PictureKindType KindOfChar(char c) noexcept {
  switch (c) {
    case '#': case '(': case ')': case '+': case ',': case '-': case '.': case '0': case '?':
      return PictureKindType::Number;
    case '/': case ':': case 'D': case 'H': case 'M': case 'P': case 'Y':
    case 'f': case 'h': case 'm': case 'p': case 's':
      return PictureKindType::Date;
    case '@': case '_': case 'a': case 'l': case 'n': case 'u':
      return PictureKindType::Text;
    case 't': case 'y':
      return PictureKindType::Boolean;
    default:
      return PictureKindType::None;
  }
}

}  // namespace

// Parentheses wrap what they enclose: they make a picture a number picture only when no other
// kind character follows, so "(@)" is a text picture and "(#,##0)" a number picture.
PictureKindType PictureKind(const char* picture) noexcept {
  PictureKindType kind = PictureKindType::None;
  bool parenthesis = false;
  ForEachSignificant(picture, [&](const char* p) {
    if (*p == '(' || *p == ')') {
      parenthesis = true;
      return true;
    }
    kind = KindOfChar(*p);
    // Unlisted characters keep the walk going: in "$#" the '$' is passed over and '#' decides.
    return kind == PictureKindType::None;
  });
  if (kind == PictureKindType::None && parenthesis) kind = PictureKindType::Number;
  return kind;
}

const char* PutLiteralUnit(const char* p, TextSink& sink) noexcept {
  if (*p == '\\') {
    ++p;
    if (*p) sink.Put(*p++);
    return p;
  }
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') {
      // A backslash right before the terminator has nothing to escape and is written itself.
      if (*p == '\\' && p[1]) ++p;
      sink.Put(*p++);
    }
    // An unclosed quote stops on the terminator, which must not be stepped over.
    if (*p) ++p;
    return p;
  }
  sink.Put(*p);
  return p + 1;
}

// The overflow replacement fills the cell: as many copies as fit the width, within the sink.
void FillAndOverflow(TextMeasurer* m, TextSink& sink, int width, char overflowChar, char fillChar,
                     size_t fillPos) noexcept {
  if (!m || width <= 0 || (!overflowChar && !fillChar)) return;
  const int textWidth = m->TextWidth(sink.buf, sink.len);
  if (overflowChar && textWidth > width) {
    const int cw = m->TextWidth(&overflowChar, 1);
    if (cw <= 0) return;
    // Rounds down: width 50 with 7-pixel characters gives 7 copies.
    size_t n = static_cast<size_t>(width / cw);
    if (n > sink.cap - 1) n = sink.cap - 1;
    std::memset(sink.buf, overflowChar, n);
    sink.len = n;
    sink.End();
    return;
  }
  if (fillChar && textWidth < width) {
    const int cw = m->TextWidth(&fillChar, 1);
    if (cw <= 0) return;
    size_t n = static_cast<size_t>((width - textWidth) / cw);
    if (n > sink.Room()) n = sink.Room();
    if (n == 0) return;
    if (fillPos > sink.len) fillPos = sink.len;
    // Opens a gap of n characters; the ranges may overlap, hence memmove. The terminator is not
    // moved, so End writes it anew.
    std::memmove(sink.buf + fillPos + n, sink.buf + fillPos, sink.len - fillPos);
    std::memset(sink.buf + fillPos, fillChar, n);
    sink.len += n;
    sink.End();
  }
}

}  // namespace lattice
