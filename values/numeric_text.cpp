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

namespace {

// A 128-bit unsigned integer in two halves; only what the fixed-point digits need.
struct U128 {
  uint64_t hi, lo;
};

U128 Mul64(uint64_t a, uint64_t b) noexcept {
  const uint64_t a0 = static_cast<uint32_t>(a), a1 = a >> 32;
  const uint64_t b0 = static_cast<uint32_t>(b), b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t mid = (p00 >> 32) + static_cast<uint32_t>(p01) + static_cast<uint32_t>(p10);
  return U128{p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | static_cast<uint32_t>(p00)};
}

// x >> s for s < 128.
U128 Shr(U128 x, unsigned s) noexcept {
  if (s == 0) return x;
  if (s >= 64) return U128{0, x.hi >> (s - 64)};
  return U128{x.hi >> s, (x.lo >> s) | (x.hi << (64 - s))};
}

// The low s bits of x, 0 < s < 128.
U128 LowBits(U128 x, unsigned s) noexcept {
  if (s >= 64) return U128{s == 64 ? 0 : x.hi & ((uint64_t{1} << (s - 64)) - 1), x.lo};
  return U128{0, x.lo & ((uint64_t{1} << s) - 1)};
}

constexpr uint64_t kPow10[] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull,
                               100000000000000000ull,
                               1000000000000000000ull,
                               10000000000000000000ull};

// floor(log2(2 * 10^(20 - p))) for p = 1 .. 19.
constexpr unsigned kNinesBits[] = {0,  64, 60, 57, 54, 50, 47, 44, 40, 37,
                                   34, 30, 27, 24, 20, 17, 14, 10, 7,  4};

// Writes the decimal digits of k, at least `minDigits` of them (leading zeros), ending just
// before `end`; answers the first digit.
char* DigitsBackward(uint64_t k, size_t minDigits, char* end) noexcept {
  char* p = end;
  while (k > 0xFFFFFFFFu) {
    const uint64_t q = k / 1000000000u;
    uint32_t r = static_cast<uint32_t>(k - q * 1000000000u);
    for (int i = 0; i < 9; ++i) {
      *--p = static_cast<char>('0' + r % 10);
      r /= 10;
    }
    k = q;
  }
  uint32_t r = static_cast<uint32_t>(k);
  do {
    *--p = static_cast<char>('0' + r % 10);
    r /= 10;
  } while (r);
  while (static_cast<size_t>(end - p) < minDigits) *--p = '0';
  return p;
}

// The rounded text of RealTextByDigits for 0 <= decimals <= 18, computed from the bits of the
// double with integer arithmetic. The general path takes the exact digits at 20 places and
// rounds them half up on the first dropped digit; here T = floor(|v| * 10^(decimals + 1)) holds
// those kept digits and the first dropped one, exactly, unless the rounding at the 20th place
// carries into them (the digits after T's are all nines up to the 20th place and the rest rounds
// up). Answers 0 for that rare case and for values this path does not take (below 1e-19, from
// 2^63 on, infinities and NaN), which the general path answers.
size_t FastRealText(double v, int decimals, char* t) noexcept {
  const double a = std::fabs(v);
  if (!(a < 9.2e18) || (a != 0.0 && a < 1e-19) || decimals < 0 || decimals > 18) return 0;
  const unsigned p = static_cast<unsigned>(decimals) + 1;
  uint64_t T = 0;
  if (a != 0.0) {
    uint64_t bits;
    std::memcpy(&bits, &a, 8);
    const int biased = static_cast<int>(bits >> 52);
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = biased - 1075;  // a = m * 2^e
    if (e >= 0) {
      const uint64_t whole = m << e;  // a < 2^63
      if (whole > UINT64_MAX / kPow10[p]) return 0;
      T = whole * kPow10[p];
    } else {
      const unsigned s = static_cast<unsigned>(-e);  // at most 116 for a >= 1e-19
      const U128 prod = Mul64(m, kPow10[p]);
      const U128 q = Shr(prod, s);
      if (q.hi) return 0;
      T = q.lo;
      // Carry from the 20th place: possible only when the top kNinesBits[p] bits of the s
      // fraction bits are all ones.
      const unsigned k = kNinesBits[p];
      if (s >= k) {
        const U128 top = Shr(LowBits(prod, s), s - k);
        const U128 ones = k >= 64 ? U128{k == 64 ? 0 : (uint64_t{1} << (k - 64)) - 1, UINT64_MAX}
                                  : U128{0, (uint64_t{1} << k) - 1};
        if (top.hi == ones.hi && top.lo == ones.lo) return 0;
      }
    }
  }
  const uint64_t K = T / 10 + (T % 10 >= 5 ? 1 : 0);
  char digits[32];
  char* end = digits + sizeof digits;
  const char* first = DigitsBackward(K, static_cast<size_t>(decimals) + 1, end);
  size_t n = 0;
  if (v != 0.0 && std::signbit(v)) t[n++] = '-';
  const size_t intLen = static_cast<size_t>(end - first) - static_cast<size_t>(decimals);
  std::memcpy(t + n, first, intLen);
  n += intLen;
  if (decimals > 0) {
    t[n++] = '.';
    std::memcpy(t + n, first + intLen, static_cast<size_t>(decimals));
    n += static_cast<size_t>(decimals);
  }
  return n;
}

}  // namespace

size_t RealText(double v, int decimals, char* out, size_t cap) noexcept {
  if (cap == 0) return 0;
  char t[48];
  const size_t n = FastRealText(v, decimals, t);
  if (n == 0) return RealTextByDigits(v, decimals, out, cap);
  const size_t w = n < cap - 1 ? n : cap - 1;
  std::memcpy(out, t, w);
  out[w] = '\0';
  return w;
}

size_t RealTextByDigits(double v, int decimals, char* out, size_t cap) noexcept {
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

// The digits below 2^32 in 32-bit arithmetic (64-bit division is a library call on 32-bit x86).
size_t UInt64Text(uint64_t v, char* out) noexcept {
  char t[24];
  size_t n = 0;
  while (v > 0xFFFFFFFFu) {
    t[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  uint32_t w = static_cast<uint32_t>(v);
  do {
    t[n++] = static_cast<char>('0' + w % 10);
    w /= 10;
  } while (w);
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
