// The row window over a generated table of 100,000,000 rows: requests per line and page scroll
// (must be 1 and the page rows), time per line scroll, page scroll and thumb jump, the parent's
// work included. Baseline: the same parent answering the same requests with no window around.
#include <benchmark/benchmark.h>

#include <cstring>

#include "model/virtual_window.h"

namespace {

using namespace lattice;

constexpr uint32_t kRows = 100000000;
constexpr uint32_t kPage = 40;
constexpr uint32_t kRecordLength = 4 + 16;  // prefix + four u32 columns

// Rows computed from their index; counts every request.
class GeneratedParent : public RowProvider {
 public:
  uint64_t requests = 0;
  void GetRow(RowRequest& q) override { Answer(q, q.key); }
  void GetFirst(RowRequest& q) override { Answer(q, 0); }
  void GetLast(RowRequest& q) override { Answer(q, kRows - 1); }
  void GetPrev(RowRequest& q) override { Answer(q, q.key == 0 ? kRows : q.key - 1); }
  void GetNext(RowRequest& q) override { Answer(q, q.key + 1); }
  void GetPos(RowRequest& q) override { Answer(q, static_cast<uint32_t>(uint64_t{q.key} * kRows / 100)); }

 private:
  void Answer(RowRequest& q, uint32_t i) {
    ++requests;
    if (i >= kRows) return;
    const uint32_t data[4] = {i, i * 3u, i ^ 0x5A5A5A5Au, i / 7u};
    std::memcpy(q.data, data, sizeof data);
    q.key = i;
    q.status = 0;
  }
};

struct Bench {
  RowStorage rows;
  GeneratedParent parent;
  VirtualHost host;
  VirtualWindow window{rows, parent, host};
  Bench() {
    rows.recordLength = kRecordLength;
    window.Start(false, static_cast<int32_t>(kRows), kPage);
  }
};

void ReportRequests(benchmark::State& state, const GeneratedParent& p, uint64_t before,
                    uint64_t operations, uint64_t expectedEach) {
  const double each = static_cast<double>(p.requests - before) / static_cast<double>(operations);
  state.counters["requests_per_op"] = each;
  if (p.requests - before != operations * expectedEach) {
    state.SkipWithError("unexpected number of requests per operation");
  }
}

void BM_LineScrollDown(benchmark::State& state) {
  Bench b;
  const uint64_t before = b.parent.requests;
  uint64_t ops = 0;
  for (auto _ : state) {
    if (b.window.VMoveTowardEnd(1) != 1) state.SkipWithError("window did not move");
    ++ops;
  }
  ReportRequests(state, b.parent, before, ops, 1);
}
BENCHMARK(BM_LineScrollDown);

void BM_LineScrollUp(benchmark::State& state) {
  Bench b;
  b.window.VPositionAt(kRows / 2);
  const uint64_t before = b.parent.requests;
  uint64_t ops = 0;
  for (auto _ : state) {
    if (b.window.VMoveTowardStart(1) != 1) state.SkipWithError("window did not move");
    ++ops;
  }
  ReportRequests(state, b.parent, before, ops, 1);
}
BENCHMARK(BM_LineScrollUp);

void BM_PageScrollDown(benchmark::State& state) {
  Bench b;
  const uint64_t before = b.parent.requests;
  uint64_t ops = 0;
  for (auto _ : state) {
    if (b.window.VMoveTowardEnd(kPage) != kPage) state.SkipWithError("window did not move");
    ++ops;
  }
  ReportRequests(state, b.parent, before, ops, kPage);
}
BENCHMARK(BM_PageScrollDown);

// Thumb jumps to scattered rows (a known count: the window is refilled at the target).
void BM_ThumbJump(benchmark::State& state) {
  Bench b;
  uint32_t seed = 1;
  const uint64_t before = b.parent.requests;
  uint64_t ops = 0;
  for (auto _ : state) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t target = seed % (kRows - kPage);
    if (b.window.VPositionAt(target) != kPage) state.SkipWithError("window not filled");
    ++ops;
  }
  ReportRequests(state, b.parent, before, ops, kPage);
}
BENCHMARK(BM_ThumbJump);

// Open-ended / keyed thumb: positioned by percentage.
void BM_ThumbPercent(benchmark::State& state) {
  Bench b;
  int32_t p = 1;
  for (auto _ : state) {
    b.window.VPositionPercent(p);
    p = p % 99 + 1;
  }
}
BENCHMARK(BM_ThumbPercent);

// Baseline: the parent's own work for one row and for a page of rows, no window.
void BM_ParentOnlyRow(benchmark::State& state) {
  GeneratedParent parent;
  uint8_t record[kRecordLength] = {};
  uint32_t key = 0;
  for (auto _ : state) {
    RowRequest q{-1, key, record + 4};
    parent.GetNext(q);
    key = q.key;
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_ParentOnlyRow);

void BM_ParentOnlyPage(benchmark::State& state) {
  GeneratedParent parent;
  static uint8_t block[kPage * kRecordLength];
  uint32_t seed = 1;
  for (auto _ : state) {
    seed = seed * 1664525u + 1013904223u;
    uint32_t key = seed % (kRows - kPage);
    for (uint32_t i = 0; i < kPage; ++i) {
      RowRequest q{-1, key, block + i * kRecordLength + 4};
      if (i == 0) {
        parent.GetRow(q);
      } else {
        parent.GetNext(q);
      }
      key = q.key;
    }
    benchmark::DoNotOptimize(block);
  }
}
BENCHMARK(BM_ParentOnlyPage);

}  // namespace

BENCHMARK_MAIN();
