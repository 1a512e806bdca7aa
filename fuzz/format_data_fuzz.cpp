// FormatData on arbitrary picture bytes x value bytes x type x length x width: the text stays
// inside the 1024-byte buffer (guard bytes around it), matches the answered length, and the
// value is read only inside its field (exactly sized, so the sanitizer sees any over-read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "values/cell_text.h"

namespace {

// The first input byte picks an entry modulo the 25 here, so inserting or reordering entries
// changes what saved inputs test. LCT_BITMAP and 0 stand for types the library doesn't know.
const uint16_t kTypes[] = {LCT_INT1,     LCT_INT2,        LCT_INT4,     LCT_UINT1,    LCT_UINT2,
                           LCT_UINT4,    LCT_REAL4,       LCT_REAL8,    LCT_ZSTRING,  LCT_CHAR,
                           LCT_FILEDATE, LCT_FILETIME,    LCT_CDATETIME, LCT_CHECKBOX, LCT_SQLINT1,
                           LCT_SQLINT2,  LCT_SQLINT4,     LCT_SQLBIT,   LCT_SQLFLT8,  LCT_SQLMONEY,
                           LCT_SQLDATETIME, LCT_SQLCHAR,  LCT_SQLVARCHAR, LCT_BITMAP, 0};

// Measures by byte count alone, so fill and overflow depend on the input and not on a real font.
class ByteFont final : public lattice::TextMeasurer {
 public:
  int width = 0;
  int TextWidth(const char*, size_t n) noexcept override { return width * static_cast<int>(n); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const uint16_t type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
  const uint32_t length = (static_cast<uint32_t>(data[1]) | (data[2] & 0x07u) << 8);
  // Byte 2 is shared: its low three bits extend the length to at most 2047, and its top bit scales
  // the width by 4096. The extreme, -32768 * 4096 = -134217728, still fits an int.
  const int width = static_cast<int16_t>(data[3] | data[4] << 8) * (data[2] & 0x80 ? 4096 : 1);
  const char overflow = static_cast<char>(data[5]);
  ByteFont font;
  font.width = data[6] % 16;
  const size_t pictureLen = data[7] % 160;
  const bool nullPicture = data[8] == 0xFF;
  data += 9;
  size -= 9;
  // The picture bytes are consumed even when a null picture is passed, so the value starts at the
  // same place either way.
  const size_t take = pictureLen < size ? pictureLen : size;
  std::vector<char> picture(data, data + take);
  picture.push_back('\0');
  data += take;
  size -= take;

  const uint32_t fieldSize = lattice::FieldSize(type, length);
  // Zero-filled, so a short input leaves the rest of the value zero.
  std::vector<uint8_t> field(fieldSize ? fieldSize : 1);
  std::memcpy(field.data(), data, size < fieldSize ? size : fieldSize);

  constexpr size_t kGuard = 64;
  static uint8_t block[kGuard + LC_TEXTBUFFER + kGuard];
  // The block is static and must be refilled on each run, or damage from an earlier input would
  // show up here.
  std::memset(block, 0xA5, sizeof block);
  char* out = reinterpret_cast<char*>(block + kGuard);
  const size_t n = lattice::FormatCellText(font.width ? &font : nullptr, out, LC_TEXTBUFFER,
                                           nullPicture ? nullptr : picture.data(), field.data(),
                                           type, length, width, overflow);
  for (size_t i = 0; i < kGuard; ++i)
    if (block[i] != 0xA5 || block[kGuard + LC_TEXTBUFFER + i] != 0xA5) std::abort();
  // The bound on n comes first because out[n] is read next. A text with a NUL inside passes, since
  // strlen may be less than n.
  if (n >= LC_TEXTBUFFER || out[n] != '\0' || std::strlen(out) > n) std::abort();
  return 0;
}
