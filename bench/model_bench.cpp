// The row store's append path against a plain std::vector append of the same records, at
// 100,000 and 1,000,000 rows of a 64-byte data part (68-byte records with the prefix).
//
// Reports, from the same run:
//   linear growth  = per-row time at 1,000,000 / per-row time at 100,000   (goal <= 1.3)
//   vs the floor   = store per-row time / vector per-row time, at each size
//   memory         = store capacity at 1,000,000 / (rows * record length)  (goal <= 1.25)
//
// glibc's malloc moves its mmap threshold after large blocks are freed, so that from the second
// iteration on a block below 32 MiB comes back warm from the heap while a larger one is mapped
// afresh (and page-faulted) every time: that alone would make 1,000,000 rows look four times
// dearer per row than 100,000. main() pins the threshold, so both sizes get fresh pages, as a
// control that loads its rows once does.
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "model/column_store.h"
#include "model/row_store.h"

namespace {

using namespace lattice;

constexpr uint32_t kDataBytes = 64;
using Record = std::array<uint8_t, kDataBytes>;

Record SampleRecord() {
  Record r;
  for (uint32_t i = 0; i < kDataBytes; ++i) r[i] = static_cast<uint8_t>(i * 7 + 1);
  return r;
}

void StoreAppend(benchmark::State& state) {
  const auto rows = static_cast<uint32_t>(state.range(0));
  const Record record = SampleRecord();
  double capacityRatio = 0;
  for (auto _ : state) {
    ColumnStorage cols;
    RowStorage store;
    ColumnEnv env;
    CreateBlankColumns(cols, store, 1, env);
    SetColumnLength(cols, store, 0, kDataBytes, false, env);
    for (uint32_t r = 0; r < rows; ++r) {
      if (InsertEmptyRow(store, cols.count, store.count) != 0) {
        state.SkipWithError("out of memory");
        return;
      }
      WriteRowData(store, r, record.data());
    }
    benchmark::DoNotOptimize(store.block.data());
    capacityRatio = static_cast<double>(RowBlockCapacity(store)) /
                    (static_cast<double>(rows) * store.recordLength);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["capacity_ratio"] = capacityRatio;
}

void VectorAppend(benchmark::State& state) {
  const auto rows = static_cast<uint32_t>(state.range(0));
  const Record record = SampleRecord();
  for (auto _ : state) {
    std::vector<Record> v;
    for (uint32_t r = 0; r < rows; ++r) v.push_back(record);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(StoreAppend)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorAppend)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Keeps the per-row times and the capacity ratio for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const std::string name = run.benchmark_name();
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0)
        perRowNs[name] = 1e9 / items->second.value;
      const auto capacity = run.counters.find("capacity_ratio");
      if (capacity != run.counters.end()) capacityRatio[name] = capacity->second.value;
    }
  }
  std::map<std::string, double> perRowNs, capacityRatio;
};

double Ratio(const std::map<std::string, double>& m, const std::string& a, const std::string& b) {
  const auto x = m.find(a), y = m.find(b);
  return x == m.end() || y == m.end() || y->second == 0 ? 0 : x->second / y->second;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.perRowNs;
  const std::string s1 = "StoreAppend/100000", s2 = "StoreAppend/1000000";
  const std::string v1 = "VectorAppend/100000", v2 = "VectorAppend/1000000";
  std::printf("\nrow store, %u-byte data part:\n", kDataBytes);
  std::printf("  per row: %.2f ns at 100,000, %.2f ns at 1,000,000\n",
              t.count(s1) ? t.at(s1) : 0.0, t.count(s2) ? t.at(s2) : 0.0);
  std::printf("  linear growth (1,000,000 / 100,000 per row): %.3f (goal <= 1.3)\n", Ratio(t, s2, s1));
  std::printf("  std::vector linear growth:                    %.3f\n", Ratio(t, v2, v1));
  std::printf("  store / std::vector per row: %.3f at 100,000, %.3f at 1,000,000\n",
              Ratio(t, s1, v1), Ratio(t, s2, v2));
  const auto cap = reporter.capacityRatio.find(s2);
  std::printf("  capacity / (rows * record length) at 1,000,000: %.3f (goal <= 1.25)\n",
              cap == reporter.capacityRatio.end() ? 0.0 : cap->second);
  benchmark::Shutdown();
  return 0;
}
