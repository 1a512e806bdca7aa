// Sorting the row block natively: 60-byte records (attribute number, an INT4 key, 52 bytes of
// other data) by the INT4 key, shuffled, at 100,000 and 1,000,000 rows, to study where the time
// goes (perf, callgrind). The figures that count come from bench/win32/sort_bench.cpp under
// Wine; here compare SortRowBlock/1000000 with 10 x SortRowBlock/100000 in the same run
// (goal: 1,000,000 rows <= 12 x the 100,000-row time). Each iteration sorts a fresh shuffle and
// reserves its work, as LCM_SETSORTKEY does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "model/column_store.h"
#include "model/row_store.h"
#include "sorting/row_sort.h"
#include "values/types.h"

namespace {

using namespace lattice;

void SortRowBlockBench(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  ColumnStorage cols;
  RowStorage rows;
  ColumnEnv env;
  if (CreateBlankColumns(cols, rows, 2, env) != 0 || SetColumnLength(cols, rows, 1, 52, false, env) != 0 ||
      SetColumnType(cols, rows, 0, LCT_INT4, env) != 0 ||
      SetColumnStyle(cols, 0, LCCS_SORTKEY1, env, nullptr) != 0) {
    state.SkipWithError("columns");
    return;
  }
  for (uint32_t r = 0; r < n; ++r) {
    if (InsertEmptyRow(rows, cols.count, r) != 0) {
      state.SkipWithError("out of memory");
      return;
    }
    WriteUInt32(RowData(rows, r) + 4, r);
  }
  const uint32_t keyOffset = ColumnAt(cols, 0)->offset;
  std::mt19937 random(1);
  for (auto _ : state) {
    state.PauseTiming();
    for (uint32_t r = 0; r < n; ++r) WriteUInt32(RowRecord(rows, r) + keyOffset, random());
    state.ResumeTiming();
    ByteBlock work;
    if (ReserveSortWork(rows, work) != 0) {
      state.SkipWithError("out of memory");
      return;
    }
    SortRowBlock(cols, rows, work, nullptr);
    benchmark::DoNotOptimize(rows.block.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}
BENCHMARK(SortRowBlockBench)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
