// A grid to lay out: columns, rows and a font with fixed metrics, and the layout over them.
#pragma once
#include <map>
#include <vector>

#include "view/layout.h"

namespace lattice {

struct FakeColumns : ColumnSource {
  struct Col {
    uint16_t flags;
    int32_t width;
  };
  std::vector<Col> cols;
  uint16_t Count() const noexcept override { return static_cast<uint16_t>(cols.size()); }
  uint16_t Flags(uint16_t c) const noexcept override { return cols[c].flags; }
  int32_t Width(uint16_t c) const noexcept override { return cols[c].width; }
  void SetWidth(uint16_t c, int32_t w) noexcept override { cols[c].width = w; }
};

struct FakeRows : RowSource {
  int32_t count = 0;
  std::map<int32_t, int32_t> heights;
  std::map<int32_t, uint16_t> resize;
  int32_t availableFrom = 0, availableTo = INT32_MAX;  // the virtual row window
  int32_t Count() const noexcept override { return count; }
  int32_t OwnHeight(int32_t r) const noexcept override {
    auto it = heights.find(r);
    return it == heights.end() ? 0 : it->second;
  }
  uint16_t ResizeMode(int32_t r) const noexcept override {
    auto it = resize.find(r);
    return it == resize.end() ? 0 : it->second;
  }
  bool Available(int32_t r) const noexcept override { return r >= availableFrom && r <= availableTo; }
};

struct FakeFont : FontMeasurer {
  FontMetrics metrics{13, 0, 6};
  FontMetrics Measure(void*) noexcept override { return metrics; }
};

// Default scene: client 300 x 200, numbered headings and rows, DialogBaseX 6 (label 60 pixels),
// line height 13 (row height 15, heading 20, 12 page rows), five columns of 50 pixels.
struct Scene {
  ViewFields view;
  FakeColumns cols;
  FakeRows rows;
  FakeFont font;
  LayoutContext ctx{LCS_NUMBERS | LCS_ROWNUMBERS, 0, 6, false};
  int32_t clientRight = 300, clientBottom = 200;

  Scene() {
    for (int i = 0; i < 5; ++i) cols.cols.push_back({0, 50});
    rows.count = 100;
  }
  Layout layout() { return Layout(view, cols, rows, ctx); }
  Layout Recalc() {
    Layout l = layout();
    l.Recalc(font, clientRight, clientBottom);
    return l;
  }
};

}  // namespace lattice
