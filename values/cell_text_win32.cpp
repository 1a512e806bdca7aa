// Window layer of the cell text conversions: the exported FormatData and SetCellData, the text
// measurer of a device context and the system clock of the stores.
#include <windows.h>

#include "lattice.h"
#include "values/cell_text.h"
#include "values/dates.h"

namespace lattice {
namespace {

class DcMeasurer final : public TextMeasurer {
 public:
  explicit DcMeasurer(HDC dc) noexcept : dc_(dc) {}
  int TextWidth(const char* text, size_t n) noexcept override {
    SIZE size{0, 0};
    if (!GetTextExtentPoint32A(dc_, text, static_cast<int>(n), &size)) return 0;
    return size.cx;
  }

 private:
  HDC dc_;
};

class SystemClock final : public Clock {
 public:
  LocalTime Now() noexcept override {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return LocalTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
  }
};

SystemClock g_systemClock;
// The stores read the local time of the machine from library load on.
const bool g_clockInstalled = (SetClock(&g_systemClock), true);

// Type codes are 16-bit; wider codes are unknown.
uint16_t TypeCode(UINT type) noexcept { return type <= 0xFFFF ? static_cast<uint16_t>(type) : 0; }

}  // namespace
}  // namespace lattice

int WINAPI FormatData(HDC hdc, LPSTR lpszOut, LPCSTR lpszPicture,
                      const void* lpValue, UINT uType, UINT uLength,
                      int nWidth, char chOverflow) {
  lattice::DcMeasurer measurer(hdc);
  return static_cast<int>(lattice::FormatCellText(hdc ? &measurer : nullptr, lpszOut,
                                                  LC_TEXTBUFFER, lpszPicture, lpValue,
                                                  lattice::TypeCode(uType), uLength, nWidth,
                                                  chOverflow));
}

void WINAPI SetCellData(void* lpValue, LPCSTR lpszText, LPCSTR lpszPicture,
                      UINT uLength, UINT uType) {
  lattice::StoreCellText(lpValue, lpszText, lpszPicture, uLength, lattice::TypeCode(uType));
}
