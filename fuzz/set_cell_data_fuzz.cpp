// SetCellData on arbitrary text x picture x type x length: it writes only inside the field
// (guard bytes on both sides abort the run when they change).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "values/cell_text.h"
#include "values/dates.h"

namespace {

const uint16_t kTypes[] = {LCT_INT1,     LCT_INT2,        LCT_INT4,     LCT_UINT1,    LCT_UINT2,
                           LCT_UINT4,    LCT_REAL4,       LCT_REAL8,    LCT_ZSTRING,  LCT_CHAR,
                           LCT_FILEDATE, LCT_FILETIME,    LCT_CDATETIME, LCT_CHECKBOX, LCT_SQLINT1,
                           LCT_SQLINT2,  LCT_SQLINT4,     LCT_SQLBIT,   LCT_SQLFLT8,  LCT_SQLMONEY,
                           LCT_SQLDATETIME, LCT_SQLCHAR,  LCT_SQLVARCHAR, LCT_BITMAP, 0};

// A fixed time makes each input repeatable: a two-digit year stored in an empty date field is
// resolved against the current year.
class FixedClock final : public lattice::Clock {
 public:
  lattice::LocalTime Now() noexcept override { return {2024, 2, 29, 23, 59, 59}; }
};
FixedClock g_clock;

}  // namespace

// Five bytes choose type, length, picture size and fill; then come the picture and, in all that
// remains, the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  lattice::SetClock(&g_clock);
  const uint16_t type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
  const uint32_t length = static_cast<uint32_t>(data[1]) | (data[2] & 0x07u) << 8;
  const size_t pictureLen = data[3] % 130;
  const uint8_t fill = data[4];
  data += 5;
  size -= 5;
  const size_t take = pictureLen < size ? pictureLen : size;
  std::vector<char> picture(data, data + take);
  picture.push_back('\0');
  std::vector<char> text(data + take, data + size);
  text.push_back('\0');

  const uint32_t fieldSize = lattice::FieldSize(type, length);
  constexpr size_t kGuard = 32;
  // The guards touch the field directly, so even a one-byte overrun lands in them. With a field
  // size of 0 the two guards simply adjoin.
  std::vector<uint8_t> block(kGuard + fieldSize + kGuard, 0xA5);
  // The field starts with an arbitrary old value because storing can depend on it, as when a typed
  // two-digit year is matched to the stored date.
  std::memset(block.data() + kGuard, fill, fieldSize);
  lattice::StoreCellText(block.data() + kGuard, text.data(), picture.data(), length, type);
  for (size_t i = 0; i < kGuard; ++i)
    if (block[i] != 0xA5 || block[kGuard + fieldSize + i] != 0xA5) std::abort();

  // What was stored formats without trouble.
  char out[LC_TEXTBUFFER];
  // The result is ignored, so only a crash or sanitizer report fails this step. No measurer, width
  // or overflow character is given, which leaves fill and overflow out.
  lattice::FormatCellText(nullptr, out, sizeof out, picture.data(), block.data() + kGuard, type,
                          length, 0, 0);
  return 0;
}
