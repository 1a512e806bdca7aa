// Pictures: the rules all picture kinds share. The kind of a picture, literal units, the fill
// mark, and the fill and overflow step that widens or replaces a finished text to suit a cell.
//
// Text is measured only through TextMeasurer, so the step runs natively with a fake measurer
// and in the window layer with a device context.
#pragma once
#include <cstddef>
#include <cstdint>

#include "values/types.h"

namespace lattice {

enum class PictureKindType : uint8_t { None, Text, Number, Date, Boolean };

// Kind of a picture by its first significant character of the kind table; null or empty
// pictures are of kind None (callers treat them as "@").
PictureKindType PictureKind(const char* picture) noexcept;

// Width in pixels of text in the current font of some device.
class TextMeasurer {
 public:
  virtual int TextWidth(const char* text, size_t n) noexcept = 0;

 protected:
  ~TextMeasurer() = default;
};

// Fill and overflow step on a finished text of sink.len characters. Nothing happens without a
// measurer, with width <= 0, or with neither an overflow nor a fill character. An overflowing
// text becomes copies of the overflow character; a narrow one gets copies of the fill character
// at fillPos, only as many as fit the sink.
void FillAndOverflow(TextMeasurer* m, TextSink& sink, int width, char overflowChar, char fillChar,
                     size_t fillPos) noexcept;

// Reads one literal unit at p (which is not at the end): a backslash gives the next character
// (nothing at the end), a double quote the quoted text with its escapes resolved, anything else
// that character. Writes it to sink and answers the position after it.
const char* PutLiteralUnit(const char* p, TextSink& sink) noexcept;

// Walks the significant characters of a picture: calls f(pointer) for each character that is
// neither escaped, quoted nor part of a fill mark. f answers false to stop.
template <typename F>
void ForEachSignificant(const char* p, F f) noexcept {
  if (!p) return;
  while (*p) {
    if (*p == '\\') {
      p += p[1] ? 2 : 1;
    } else if (*p == '"') {
      ++p;
      while (*p && *p != '"') p += (*p == '\\' && p[1]) ? 2 : 1;
      if (*p) ++p;
    } else if (*p == '*') {
      p += p[1] ? 2 : 1;
    } else {
      if (!f(p)) return;
      ++p;
    }
  }
}

// Number pictures: writes the value laid out by the picture.
size_t FormatNumberPicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                           const void* value, uint16_t type, uint32_t length, int width,
                           char overflowChar) noexcept;

}  // namespace lattice
