// Number pictures: digit places # 0 ?, the point, grouping, parentheses, plus and minus signs,
// the fill mark and literal units laid out around the digit text of NumberText.
#include <cstring>

#include "values/picture.h"

namespace lattice {
namespace {

bool IsDigitPlace(char c) noexcept { return c == '#' || c == '0' || c == '?'; }

struct NumberPlan {
  bool grouping = false, parentheses = false, plus = false, minus = false, autoMinus = false;
  int intPlaces = 0, fracPlaces = 0;
  char lastIntPlace = 0;  // the last digit place before the point (0: none)
};

NumberPlan ReadPlan(const char* picture) noexcept {
  NumberPlan p;
  bool afterPoint = false;
  ForEachSignificant(picture, [&](const char* c) {
    switch (*c) {
      case ',': p.grouping = true; break;
      case '(': p.parentheses = true; break;
      case '+': p.plus = p.minus = true; break;
      case '-': p.minus = true; break;
      case '.': afterPoint = true; break;
      default:
        if (IsDigitPlace(*c)) {
          if (afterPoint) {
            ++p.fracPlaces;
          } else {
            ++p.intPlaces;
            p.lastIntPlace = *c;
          }
        }
    }
    return true;
  });
  if (p.parentheses) p.plus = p.minus = false;
  p.autoMinus = !p.parentheses && !p.plus && !p.minus;
  return p;
}

// Number of # among the first `count` integer digit places.
int HashesAmongFirstPlaces(const char* picture, int count) noexcept {
  int hashes = 0;
  ForEachSignificant(picture, [&](const char* c) {
    if (*c == '.' || count == 0) return false;
    if (IsDigitPlace(*c)) {
      if (*c == '#') ++hashes;
      --count;
    }
    return true;
  });
  return hashes;
}

}  // namespace

// Where the digit text is used up (fraction places beyond the digits of an integer or money
// value), each place shows what its character stands for with no digit: nothing for #, a blank
// for ?, 0 for 0.
size_t FormatNumberPicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                           const void* value, uint16_t type, uint32_t /*length*/, int width,
                           char overflowChar) noexcept {
  if (cap == 0) return 0;
  TextSink sink(out, cap);
  if (!picture) picture = "";
  const NumberPlan plan = ReadPlan(picture);
  if (ValueIsZero(value, type) && (plan.lastIntPlace == '#' || plan.lastIntPlace == '?'))
    return sink.End();

  char digits[1024];
  bool negative = false;
  size_t n = 0;
  const size_t len = NumberText(value, type, plan.fracPlaces, digits, sizeof digits, &negative, &n);
  const int N = static_cast<int>(n);
  const int I = plan.intPlaces;
  int E = 0, S = 0, G = 0;
  if (N < I) {
    E = I - N;
    G = I - HashesAmongFirstPlaces(picture, E);
  } else {
    S = N - I;
    G = N;
  }
  size_t d = 0;  // next character of the digit text
  auto groupMark = [&]() {
    if (plan.grouping && G > 0 && G % 3 == 0) sink.Put(',');
  };
  bool started = false;
  char fillChar = 0;
  size_t fillPos = 0;
  const char* p = picture;
  while (*p) {
    const char c = *p;
    if (!started && (IsDigitPlace(c) || c == '.')) {
      started = true;
      if (plan.autoMinus && negative) sink.Put('-');
      for (; S > 0; --S) {
        sink.Put(d < len ? digits[d++] : '0');
        --G;
        groupMark();
      }
    }
    switch (c) {
      case '#': case '0': case '?': {
        char produced = 0;
        if (E == 0) {
          if (d < len && digits[d] != '.') produced = digits[d++];
          else if (c == '0') produced = '0';
          else if (c == '?') produced = ' ';
        } else {
          produced = c == '?' ? ' ' : c == '0' ? '0' : 0;
          --E;
        }
        if (produced) {
          sink.Put(produced);
          if (G > 0) --G;
          groupMark();
        }
        ++p;
        break;
      }
      case '(': case ')':
        sink.Put(!plan.parentheses || negative ? c : ' ');
        ++p;
        break;
      case '+':
        sink.Put(plan.plus && negative ? '-' : '+');
        ++p;
        break;
      case '-':
        sink.Put(plan.minus && !negative ? ' ' : '-');
        ++p;
        break;
      case ',':
        ++p;
        break;
      case '.':
        sink.Put('.');
        if (d < len && digits[d] == '.') ++d;
        ++p;
        break;
      case '*':
        if (p[1]) {
          fillChar = p[1];
          fillPos = sink.len;
          p += 2;
        } else {
          ++p;
        }
        break;
      default:
        p = PutLiteralUnit(p, sink);
    }
  }
  sink.End();
  FillAndOverflow(m, sink, width, overflowChar, fillChar, fillPos);
  return sink.len;
}

}  // namespace lattice
