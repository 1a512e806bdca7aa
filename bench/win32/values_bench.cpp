// FormatData of lattice.dll under Wine against the two C runtimes an application may format
// with instead, measured in the same process: msvcrt's _snprintf (taken from msvcrt.dll by
// GetProcAddress, so it is the system's and not mingw's) and mingw's own __mingw_snprintf. Four
// cases, each against the nearest equivalent format:
//   real     "#,##0.00" on LCT_REAL8 1234.5678        vs "%.2f"
//   date     "MM/DD/YY hh:mm:ss" on LCT_SQLDATETIME   vs "%02d/%02d/%02d %02d:%02d:%02d"
//   string   no picture on a 24-byte LCT_ZSTRING      vs "%s"
//   integer  no picture on LCT_INT4 -1234567          vs "%d"
// Each figure is the best of several rounds, in ns per call. Reports, per case, FormatData /
// the faster runtime (goal <= 1.0) and FormatData / each runtime. A few more real values
// (negative, large, small, rounding up) are measured the same way.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "lattice.h"
#include "bench_clock.h"

namespace {

using SnprintfFn = int(__cdecl*)(char*, size_t, const char*, ...);


volatile int g_sink;

// Best of `rounds` rounds of `reps` calls, in nanoseconds per call.
template <typename F>
double Measure(F f, int reps = 200000, int rounds = 7) {
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    int acc = 0;
    const double t0 = Now();
    for (int i = 0; i < reps; ++i) acc += f();
    const double t = (Now() - t0) / reps * 1e9;
    g_sink = acc;
    if (t < best) best = t;
  }
  return best;
}

struct Field {
  uint8_t bytes[24] = {};
};

void Put32(uint8_t* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}

Field Real8(double v) {
  Field f;
  std::memcpy(f.bytes, &v, 8);
  return f;
}

struct Row {
  const char* name;
  double lattice, msvcrt, mingw;
};

void Report(const Row& r) {
  const double faster = r.msvcrt < r.mingw ? r.msvcrt : r.mingw;
  std::printf("%-28s FormatData %7.1f ns  msvcrt %7.1f ns  mingw %7.1f ns   "
              "vs faster %.2fx  (vs msvcrt %.2fx, vs mingw %.2fx)\n",
              r.name, r.lattice, r.msvcrt, r.mingw, r.lattice / faster, r.lattice / r.msvcrt,
              r.lattice / r.mingw);
}

// FormatData of a real under "#,##0.00" against "%.2f" of the same value.
Row RealRow(const char* name, double v, SnprintfFn msvcrt) {
  static char out[LC_TEXTBUFFER];
  const Field f = Real8(v);
  Row r{name, 0, 0, 0};
  r.lattice = Measure([&] { return FormatData(nullptr, out, "#,##0.00", f.bytes, LCT_REAL8, 8, 0, 0); });
  r.msvcrt = Measure([&] { return msvcrt(out, sizeof out, "%.2f", v); });
  r.mingw = Measure([&] { return __mingw_snprintf(out, sizeof out, "%.2f", v); });
  return r;
}

}  // namespace

int main() {
  HMODULE crt = LoadLibraryA("msvcrt.dll");
  const auto msvcrt = crt ? reinterpret_cast<SnprintfFn>(GetProcAddress(crt, "_snprintf")) : nullptr;
  if (!msvcrt) {
    std::printf("msvcrt.dll _snprintf not found\n");
    return 1;
  }
  static char out[LC_TEXTBUFFER];

  Field date;
  Put32(date.bytes, 38709);                          // 25 December 2005
  Put32(date.bytes + 4, (77415u * 1000u) * 3 / 10);  // 21:30:15
  Field text;
  std::memcpy(text.bytes, "Grid cell text value", 20);
  Field integer;
  Put32(integer.bytes, static_cast<uint32_t>(-1234567));
  const char* s = reinterpret_cast<const char*>(text.bytes);
  volatile int fields[6] = {12, 25, 5, 9, 30, 15};
  volatile int iv = -1234567;

  std::printf("FormatData against the C runtimes, same process (best of 7 rounds of 200000 calls)\n");
  Report(RealRow("real #,##0.00 1234.5678", 1234.5678, msvcrt));

  Row d{"date MM/DD/YY hh:mm:ss", 0, 0, 0};
  d.lattice = Measure([&] {
    return FormatData(nullptr, out, "MM/DD/YY hh:mm:ss", date.bytes, LCT_SQLDATETIME, 8, 0, 0);
  });
  const char* dateFormat = "%02d/%02d/%02d %02d:%02d:%02d";
  d.msvcrt = Measure([&] {
    return msvcrt(out, sizeof out, dateFormat, fields[0], fields[1], fields[2], fields[3],
                  fields[4], fields[5]);
  });
  d.mingw = Measure([&] {
    return __mingw_snprintf(out, sizeof out, dateFormat, fields[0], fields[1], fields[2],
                            fields[3], fields[4], fields[5]);
  });
  Report(d);

  Row t{"string (no picture)", 0, 0, 0};
  t.lattice = Measure([&] { return FormatData(nullptr, out, nullptr, text.bytes, LCT_ZSTRING, 24, 0, 0); });
  t.msvcrt = Measure([&] { return msvcrt(out, sizeof out, "%s", s); });
  t.mingw = Measure([&] { return __mingw_snprintf(out, sizeof out, "%s", s); });
  Report(t);

  Row n{"integer (no picture)", 0, 0, 0};
  n.lattice = Measure([&] { return FormatData(nullptr, out, nullptr, integer.bytes, LCT_INT4, 4, 0, 0); });
  n.msvcrt = Measure([&] { return msvcrt(out, sizeof out, "%d", static_cast<int>(iv)); });
  n.mingw = Measure([&] { return __mingw_snprintf(out, sizeof out, "%d", static_cast<int>(iv)); });
  Report(n);

  std::printf("more reals under #,##0.00 against %%.2f\n");
  Report(RealRow("real -98765.4321", -98765.4321, msvcrt));
  Report(RealRow("real 1234567890123.45", 1234567890123.45, msvcrt));
  Report(RealRow("real 0.004999", 0.004999, msvcrt));
  Report(RealRow("real 999.995", 999.995, msvcrt));
  return 0;
}
