// A test parent for virtual-mode controls: answers the six row requests from a generated table
// (index mode: rows 0 .. count-1; keyed mode: row i has key i * 7 + 3; the data part starts with
// the row's index) and records every request
// as "Kind reference" with the control id and the request record it saw.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lattice.h"

namespace lattice_test {

struct VirtualRequest {
  int32_t status;
  uint32_t key;
  uint8_t* data;
};
static_assert(sizeof(VirtualRequest) == 12, "the request record is 12 bytes");

class VirtualParent {
 public:
  uint32_t rows = 1000;  // rows the parent has
  bool keyed = false;
  bool silent = false;   // answers nothing
  uint32_t dataLength = 0;  // bytes of the data part: the row's index goes in its first 4
  int expectedId = -1;   // control id every request must carry (-1: not checked)
  std::vector<std::string> log;
  long requests = 0;
  uint64_t work = 0;     // what generating the rows computed
  std::function<void(UINT msg, VirtualRequest&)> during;  // runs in every request

  static bool IsRequest(UINT msg) { return msg >= LCM_VGETROW && msg <= LCM_VGETPOS; }

  uint32_t KeyOf(uint32_t i) const { return keyed ? i * 7 + 3 : i; }
  // Row index of a key, or -1.
  int64_t Find(uint32_t key) const {
    if (!keyed) return key < rows ? int64_t{key} : -1;
    if (key < 3 || (key - 3) % 7 != 0 || (key - 3) / 7 >= rows) return -1;
    return (key - 3) / 7;
  }

  // Answers a request; `record` is the window that received it (the parent or a wrapper).
  void Answer(UINT msg, WPARAM wParam, LPARAM lParam, bool record = true) {
    VirtualRequest& q = *reinterpret_cast<VirtualRequest*>(lParam);
    ++requests;
    if (record) {
      static const char* const kNames[] = {"Row", "First", "Last", "Prev", "Next", "Pos"};
      std::string entry = std::string(kNames[msg - LCM_VGETROW]) + " " + std::to_string(q.key);
      if (q.status != -1) entry += " (status " + std::to_string(q.status) + ")";
      if (q.data == nullptr) entry += " (no data)";
      if (expectedId >= 0 && LOWORD(wParam) != expectedId) entry += " (id)";
      log.push_back(entry);
    }
    if (during) during(msg, q);
    if (silent) return;
    int64_t i = -1;
    switch (msg) {
      case LCM_VGETROW: i = Find(q.key); break;
      case LCM_VGETFIRST: i = 0; break;
      case LCM_VGETLAST: i = int64_t{rows} - 1; break;
      case LCM_VGETPREV: i = Find(q.key); if (i >= 0) --i; break;
      case LCM_VGETNEXT: i = Find(q.key); if (i >= 0) ++i; break;
      case LCM_VGETPOS: i = int64_t{q.key} * rows / 100; break;
    }
    if (i < 0 || i >= int64_t{rows}) return;
    // The parent's work for a row: compute its values (the grid here has no columns, so the
    // data part is empty and nothing is written).
    uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull;
    work += h ^ (h >> 29);
    if (dataLength >= 4 && q.data != nullptr) {
      const uint32_t index = static_cast<uint32_t>(i);
      std::memcpy(q.data, &index, 4);
    }
    q.key = KeyOf(static_cast<uint32_t>(i));
    q.status = 0;
  }

  std::string Take() {
    std::string s;
    for (const std::string& e : log) s += (s.empty() ? "" : ",") + e;
    log.clear();
    return s;
  }
};

}  // namespace lattice_test
