// Cell text: FormatData (value to display text through a picture) and SetCellData (typed text to
// value through the input picture of the display picture), plus the text and boolean pictures.
// The exported WINAPI functions of the library are thin wrappers of these.
#pragma once
#include <cstddef>
#include <cstdint>

#include "values/picture.h"

namespace lattice {

// Size of the field a conversion of this type reads or writes: the type's fixed size, else the
// column's data length.
inline uint32_t FieldSize(uint16_t type, uint32_t length) noexcept {
  const uint16_t fixed = TypeDataSize(type);
  return fixed ? fixed : length;
}

// Text of a value through a picture (null or empty: "@") into out[cap]; answers the length
// written. m, width and overflowChar serve only the fill and overflow step (overflow: number
// pictures only). A null value or buffer writes nothing.
size_t FormatCellText(TextMeasurer* m, char* out, size_t cap, const char* picture,
                      const void* value, uint16_t type, uint32_t length, int width,
                      char overflowChar) noexcept;

// Stores text into a value through InputPictureFor(picture, type). Null text counts as empty;
// a null value stores nothing.
void StoreCellText(void* value, const char* text, const char* picture, uint32_t length,
                   uint16_t type) noexcept;

// True when an edited text holds no number at all for a numeric column ("abc" for an integer):
// after white space and one sign there is no digit (for reals and money also no "." digit)
// while the input picture reads the text as a number. A blank text counts as a number (zero).
// The editor's commit then keeps the stored value instead of storing the conversion's 0.
bool TextHoldsNoNumber(const char* text, const char* displayPicture, uint16_t type) noexcept;

// The input picture used to edit a column with this display picture (null counts as empty).
const char* InputPictureFor(const char* displayPicture, uint16_t type) noexcept;

size_t FormatTextPicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                         const void* value, uint16_t type, uint32_t length, int width) noexcept;
size_t FormatBooleanPicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                            const void* value, uint16_t type, int width) noexcept;

}  // namespace lattice
