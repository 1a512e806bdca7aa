// FormatData against snprintf doing the nearest equivalent work, measured in the same run.
// Report: the ratio FormatData / snprintf of each pair (goal <= 1.0). The Wine counterpart,
// bench/win32/values_bench.cpp, measures the DLL against msvcrt's and mingw's runtimes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "values/cell_text.h"

namespace {

// Times lattice::FormatCellText against snprintf in four pairs: real, date and time, string,
// integer. Cell bytes are prepared before the loops, in the shared g_values or a local copy, so an
// iteration covers just the formatting call and the optimizer barriers. Both sides of a pair write
// to a stack buffer of LC_TEXTBUFFER bytes. Each benchmark reports its own time; the ratio has to
// be taken from a pair's two results.
struct Values {
  uint8_t sqlDate[8];
  uint8_t zstring[24];
  uint8_t int4[4];
  Values() {
    lattice::WriteUInt32(sqlDate, 38709);                      // 25 December 2005
    // The time is a count of 1/300 seconds: 77415 s * 1000 * 3 / 10 = 23,224,500. Multiplying
    // first keeps the division exact, and the largest intermediate, 232,245,000, still fits in 32
    // bits.
    lattice::WriteUInt32(sqlDate + 4, (77415u * 1000u) * 3 / 10);  // 21:30:15
    std::memset(zstring, 0, sizeof zstring);
    // Copies the 20 characters without their terminator; the zeros set above end the string, which
    // the %s benchmark relies on.
    std::memcpy(zstring, "Grid cell text value", 20);
    lattice::WriteUInt32(int4, static_cast<uint32_t>(-1234567));
  }
};
const Values g_values;

// Reals under "#,##0.00" against "%.2f": the common case, then a negative, a large, a small
// and a rounding-up value (argument = index).
const double kReals[] = {1234.5678, -98765.4321, 1234567890123.45, 0.004999, 999.995};

void BM_FormatData_Real8Grouped(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  uint8_t real8[8];
  // FormatCellText takes the cell as raw bytes, so the double is copied in its native
  // representation.
  std::memcpy(real8, &kReals[state.range(0)], 8);
  for (auto _ : state) {
    // Makes the compiler treat the input as used and possibly changed, so the formatting can't be
    // precomputed for a known value.
    benchmark::DoNotOptimize(real8);
    benchmark::DoNotOptimize(lattice::FormatCellText(nullptr, out, sizeof out, "#,##0.00",
                                                     real8, LCT_REAL8, 8, 0, 0));
    benchmark::ClobberMemory();
  }
}
void BM_Snprintf_Real2f(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  double v = kReals[state.range(0)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.2f", v));
    benchmark::ClobberMemory();
  }
}

void BM_FormatData_SqlDateTime(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  for (auto _ : state) {
    benchmark::DoNotOptimize(lattice::FormatCellText(nullptr, out, sizeof out,
                                                     "MM/DD/YY hh:mm:ss", g_values.sqlDate,
                                                     LCT_SQLDATETIME, 8, 0, 0));
    benchmark::ClobberMemory();
  }
}
void BM_Snprintf_DateTime(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  // Already split into month, day, two-digit year and time, whereas the FormatCellText side starts
  // from the stored day and tick counts.
  int f[6] = {12, 25, 5, 9, 30, 15};
  for (auto _ : state) {
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%02d/%02d/%02d %02d:%02d:%02d", f[0],
                                           f[1], f[2], f[3], f[4], f[5]));
    benchmark::ClobberMemory();
  }
}

void BM_FormatData_ZString(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  for (auto _ : state) {
    benchmark::DoNotOptimize(lattice::FormatCellText(nullptr, out, sizeof out, nullptr,
                                                     g_values.zstring, LCT_ZSTRING, 24, 0, 0));
    benchmark::ClobberMemory();
  }
}
void BM_Snprintf_String(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  const char* s = reinterpret_cast<const char*>(g_values.zstring);
  for (auto _ : state) {
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%s", s));
    benchmark::ClobberMemory();
  }
}

void BM_FormatData_Int4(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  for (auto _ : state) {
    benchmark::DoNotOptimize(lattice::FormatCellText(nullptr, out, sizeof out, nullptr,
                                                     g_values.int4, LCT_INT4, 4, 0, 0));
    benchmark::ClobberMemory();
  }
}
void BM_Snprintf_Int(benchmark::State& state) {
  char out[LC_TEXTBUFFER];
  int v = -1234567;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%d", v));
    benchmark::ClobberMemory();
  }
}

// DenseRange includes both ends, so 0 to 4 covers the five entries of kReals. The index is used
// unchecked: change both ranges together with the array.
BENCHMARK(BM_FormatData_Real8Grouped)->DenseRange(0, 4);
BENCHMARK(BM_Snprintf_Real2f)->DenseRange(0, 4);
BENCHMARK(BM_FormatData_SqlDateTime);
BENCHMARK(BM_Snprintf_DateTime);
BENCHMARK(BM_FormatData_ZString);
BENCHMARK(BM_Snprintf_String);
BENCHMARK(BM_FormatData_Int4);
BENCHMARK(BM_Snprintf_Int);

}  // namespace

BENCHMARK_MAIN();
