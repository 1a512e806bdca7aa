#include "values/numeric_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace lattice {
namespace {

bool IsSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Reads white space, a sign and base-10 digits (within kNumberTextMax characters). Answers the
// magnitude saturated at `limit`; *overflow when it went beyond.
uint64_t ReadMagnitude(const char* s, bool* negative, bool* overflow, uint64_t limit) noexcept {
  size_t i = 0;
  *negative = false;
  *overflow = false;
  while (i < kNumberTextMax && IsSpace(s[i])) ++i;
  if (i < kNumberTextMax && (s[i] == '+' || s[i] == '-')) {
    *negative = s[i] == '-';
    ++i;
  }
  uint64_t m = 0;
  for (; i < kNumberTextMax && IsDigit(s[i]); ++i) {
    if (!*overflow) {
      m = m * 10 + static_cast<uint64_t>(s[i] - '0');
      if (m > limit) *overflow = true;
    }
  }
  return *overflow ? limit : m;
}

}  // namespace

int32_t StrToL32(const char* s) noexcept {
  if (!s) return 0;
  bool neg, over;
  // INT32_MIN has one more magnitude than INT32_MAX.
  const uint64_t m = ReadMagnitude(s, &neg, &over, 0x80000000u);
  if (neg) return m >= 0x80000000u ? INT32_MIN : -static_cast<int32_t>(m);
  return m > 0x7FFFFFFFu ? INT32_MAX : static_cast<int32_t>(m);
}

uint32_t StrToUL32(const char* s) noexcept {
  if (!s) return 0;
  bool neg, over;
  const uint64_t m = ReadMagnitude(s, &neg, &over, 0xFFFFFFFFu);
  if (over) return 0xFFFFFFFFu;
  const uint32_t u = static_cast<uint32_t>(m);
  return neg ? 0u - u : u;
}

double AtoF(const char* s) noexcept {
  if (!s) return 0.0;
  size_t i = 0;
  while (i < kNumberTextMax && IsSpace(s[i])) ++i;
  bool neg = false;
  if (i < kNumberTextMax && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  const size_t start = i;
  size_t intDigits = 0, fracDigits = 0;
  size_t firstNonZero = SIZE_MAX;  // position among the mantissa digits
  size_t digitIndex = 0;
  while (i < kNumberTextMax && IsDigit(s[i])) {
    if (s[i] != '0' && firstNonZero == SIZE_MAX) firstNonZero = digitIndex;
    ++digitIndex, ++intDigits, ++i;
  }
  if (i < kNumberTextMax && s[i] == '.') {
    ++i;
    while (i < kNumberTextMax && IsDigit(s[i])) {
      if (s[i] != '0' && firstNonZero == SIZE_MAX) firstNonZero = digitIndex;
      ++digitIndex, ++fracDigits, ++i;
    }
  }
  if (intDigits + fracDigits == 0) return 0.0;
  const size_t mantissaEnd = i;
  size_t end = mantissaEnd;
  long exponent = 0;
  if (i < kNumberTextMax && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool eneg = false;
    if (j < kNumberTextMax && (s[j] == '+' || s[j] == '-')) {
      eneg = s[j] == '-';
      ++j;
    }
    if (j < kNumberTextMax && IsDigit(s[j])) {
      while (j < kNumberTextMax && IsDigit(s[j])) {
        if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
        ++j;
      }
      if (eneg) exponent = -exponent;
      end = j;
    }
  }
  if (firstNonZero == SIZE_MAX) return neg ? -0.0 : 0.0;
  double v = 0.0;
  const auto r = std::from_chars(s + start, s + end, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Decimal exponent of the leading digit decides between overflow and underflow.
    const long lead = static_cast<long>(intDigits) - static_cast<long>(firstNonZero) - 1 + exponent;
    v = lead > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (r.ec != std::errc()) {
    v = 0.0;
  }
  return neg ? -v : v;
}

bool RealFitsText(double v) noexcept { return std::isfinite(v) && std::fabs(v) < kRealTextLimit; }

size_t RealText(double v, int decimals, char* out, size_t cap) noexcept {
  if (cap == 0) return 0;
  char t[160];  // the working text (at most 127 characters are used)
  size_t n = 0;
  if (!RealFitsText(v)) {
    const auto r = std::to_chars(t, t + sizeof t - 1, v);
    n = r.ec == std::errc() ? static_cast<size_t>(r.ptr - t) : 0;
  } else {
    // Exact digits at 20 places: "[-]III.FFFFFFFFFFFFFFFFFFFF".
    char f[160];
    const auto r = std::to_chars(f, f + sizeof f, std::fabs(v), std::chars_format::fixed, 20);
    const size_t fl = static_cast<size_t>(r.ptr - f);
    const char* dot = static_cast<const char*>(std::memchr(f, '.', fl));
    const size_t intLen = static_cast<size_t>(dot - f);
    const char* frac = dot + 1;
    size_t fracLen = fl - intLen - 1;
    while (fracLen > 0 && frac[fracLen - 1] == '0') --fracLen;  // trailing zeros dropped
    const bool zeroInt = intLen == 1 && f[0] == '0';
    if (v != 0.0 && std::signbit(v)) t[n++] = '-';
    if (zeroInt && fracLen == 0 && n) n = 0;  // rounds to nothing at 20 places: no sign
    if (zeroInt) {
      t[n++] = '0';
    } else {
      std::memcpy(t + n, f, intLen);
      n += intLen;
    }
    if (fracLen) {
      t[n++] = '.';
      std::memcpy(t + n, frac, fracLen);
      n += fracLen;
    }
    if (decimals >= 0) {
      const char* d = static_cast<const char*>(std::memchr(t, '.', n));
      const size_t q = d ? static_cast<size_t>(d - t) : n;
      const size_t places = d ? n - q - 1 : 0;
      const size_t want = static_cast<size_t>(decimals);
      if (places < want) {
        if (!d) t[n++] = '.';
        for (size_t k = places; k < want && n < 127; ++k) t[n++] = '0';
      } else if (places > want) {
        bool carry = false;
        const char firstDropped = t[q + want + 1];
        if (firstDropped >= '5') {
          size_t k = q + want + 1;
          carry = true;
          while (k-- > 0) {
            const char c = t[k];
            if (c == '.') continue;
            if (c == '-') break;
            if (c == '9') {
              t[k] = '0';
              continue;
            }
            t[k] = static_cast<char>(c + 1);
            carry = false;
            break;
          }
        }
        n = want == 0 ? q : q + want + 1;
        if (carry) {
          const size_t s = t[0] == '-' ? 1 : 0;
          std::memmove(t + s + 1, t + s, n - s);
          t[s] = '1';
          ++n;
        }
      }
    }
  }
  const size_t w = n < cap - 1 ? n : cap - 1;
  std::memcpy(out, t, w);
  out[w] = '\0';
  return w;
}

size_t UInt64Text(uint64_t v, char* out) noexcept {
  char t[24];
  size_t n = 0;
  do {
    t[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  for (size_t i = 0; i < n; ++i) out[i] = t[n - 1 - i];
  out[n] = '\0';
  return n;
}

size_t Int64Text(int64_t v, char* out) noexcept {
  if (v < 0) {
    out[0] = '-';
    return 1 + UInt64Text(0 - static_cast<uint64_t>(v), out + 1);
  }
  return UInt64Text(static_cast<uint64_t>(v), out);
}

size_t MoneyText(int64_t amount, char* out, size_t cap) noexcept {
  if (cap == 0) return 0;
  char t[32];
  size_t n = 0;
  uint64_t m = static_cast<uint64_t>(amount);
  if (amount < 0) {
    t[n++] = '-';
    m = 0 - m;
  }
  char digits[24];
  const size_t dn = UInt64Text(m, digits);
  if (dn >= 5) {
    std::memcpy(t + n, digits, dn - 4);
    n += dn - 4;
    t[n++] = '.';
    std::memcpy(t + n, digits + dn - 4, 4);
    n += 4;
  } else {
    t[n++] = '0';
    t[n++] = '.';
    for (size_t k = dn; k < 4; ++k) t[n++] = '0';
    std::memcpy(t + n, digits, dn);
    n += dn;
  }
  const size_t w = n < cap - 1 ? n : cap - 1;
  std::memcpy(out, t, w);
  out[w] = '\0';
  return w;
}

int64_t MoneyFromText(const char* text) noexcept {
  if (!text || !*text) return 0;
  size_t i = 0;
  while (IsSpace(text[i])) ++i;
  bool neg = false;
  if (text[i] == '+' || text[i] == '-') {
    neg = text[i] == '-';
    ++i;
  }
  // Magnitude in ten-thousandths, saturated just above INT64_MAX.
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + 1;
  uint64_t m = 0;
  bool over = false;
  auto add = [&](int d) {
    if (over) return;
    if (m > (limit - static_cast<uint64_t>(d)) / 10) {
      over = true;
      return;
    }
    m = m * 10 + static_cast<uint64_t>(d);
  };
  for (; IsDigit(text[i]); ++i) add(text[i] - '0');
  int frac = 0;
  if (text[i] == '.') {
    for (++i; IsDigit(text[i]); ++i) {
      if (frac < 4) {
        add(text[i] - '0');
        ++frac;
      }
    }
  }
  for (; frac < 4; ++frac) add(0);
  if (over || m > limit) m = limit;
  if (neg) return m >= limit ? INT64_MIN : -static_cast<int64_t>(m);
  return m >= limit ? INT64_MAX : static_cast<int64_t>(m);
}

}  // namespace lattice
