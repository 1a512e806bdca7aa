// Numeric text conversions with the same results on every build: 32-bit strtol/strtoul with the
// saturation of a 32-bit C library, a decimal reader for reals, the fixed-point real text and
// the money text. Nothing here depends on the locale or allocates.
#pragma once
#include <cstddef>
#include <cstdint>

namespace lattice {

// Texts longer than this take part only with their first kNumberTextMax characters (the
// numeric working text of the stores).
constexpr size_t kNumberTextMax = 1023;

// Base-10 strtol with a 32-bit long: leading white space (" \t\n\v\f\r"), one sign, digits;
// reading stops at the first other character; no digits give 0; out of range saturates to
// INT32_MAX / INT32_MIN.
int32_t StrToL32(const char* s) noexcept;
// Base-10 strtoul with a 32-bit long: as StrToL32, but a "-" negates the result modulo 2^32
// ("-1" gives 4294967295) and a magnitude beyond UINT32_MAX gives UINT32_MAX.
uint32_t StrToUL32(const char* s) noexcept;
// atof: white space, sign, digits with one ".", an optional exponent; correctly rounded; a
// magnitude beyond the double range gives +-infinity, below it +-0. No hex, inf or nan forms.
double AtoF(const char* s) noexcept;

// Working text of RealText: 127 characters. Magnitudes from kRealTextLimit on (and infinities
// and NaN) do not fit it.
constexpr double kRealTextLimit = 1e100;
bool RealFitsText(double v) noexcept;

// Fixed-point text of a real: the value's exact digits at 20 places, trailing zeros dropped;
// decimals >= 0 rounds (half away from zero, on the decimal digits) or pads to that many places,
// decimals -1 keeps what the value needs. A value outside RealFitsText is written in the
// shortest scientific form ("1e+100", "-inf", "nan"). Answers the length written (cap >= 1).
size_t RealText(double v, int decimals, char* out, size_t cap) noexcept;
// The same text by way of the value's exact decimal digits at 20 places. RealText takes a
// shorter integer path whenever it gives the same text; this one answers every other case.
size_t RealTextByDigits(double v, int decimals, char* out, size_t cap) noexcept;

// Money amount (ten-thousandths) as text with four places: 123 -> "0.0123", -5 -> "-0.0005".
size_t MoneyText(int64_t amount, char* out, size_t cap) noexcept;
// Money amount from text: white space, one sign, integer digits, "." and up to four fraction
// digits (more are read and ignored); anything else ends the scan. A null or empty text gives 0.
// Amounts beyond the 64-bit range saturate to INT64_MAX / INT64_MIN.
int64_t MoneyFromText(const char* text) noexcept;

// Decimal text of an integer; answers the length (at most 20 characters plus the terminator).
size_t Int64Text(int64_t v, char* out) noexcept;
size_t UInt64Text(uint64_t v, char* out) noexcept;

}  // namespace lattice
