// Shared by the configuration resource and script tests: one host window for the whole test
// program, and everything a configuration carries read back from a grid so that two grids can
// be compared whole.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace persistence_test {
using lattice_test::Send;
using lattice_test::Ptr;

inline lattice_test::TestHost& Host() { return lattice_test::ProgramHost(); }

// LCM_GETCONFIG bytes and what the block leaves out: list items, edit styles, the extended
// style and the row-label and heading settings.
struct GridConfig {
  std::vector<uint8_t> block;
  std::vector<std::string> lists;
  std::vector<long> editStyles;
  long style = 0, extStyle = 0, labelWidth = 0, labelColStyle = 0, headingResize = 0;
  bool operator==(const GridConfig& o) const {
    return block == o.block && lists == o.lists && editStyles == o.editStyles &&
           style == o.style && extStyle == o.extStyle && labelWidth == o.labelWidth &&
           labelColStyle == o.labelColStyle && headingResize == o.headingResize;
  }
};

inline std::ostream& operator<<(std::ostream& os, const GridConfig& c) {
  os << "{style " << std::hex << c.style << " ext " << c.extStyle << std::dec << " label "
     << c.labelWidth << "/" << c.labelColStyle << " heading " << c.headingResize << " block "
     << c.block.size() << " bytes:";
  for (uint8_t b : c.block) os << ' ' << static_cast<int>(b);
  os << " lists";
  for (const std::string& l : c.lists) os << " [" << l << "]";
  return os << "}";
}

inline GridConfig ReadGridConfig(HWND grid) {
  GridConfig c;
  c.block.assign(static_cast<size_t>(Send(grid, LCM_GETCONFIGSIZE)), 0);
  Send(grid, LCM_GETCONFIG, 0, Ptr(c.block.data()));
  const long count = static_cast<long>(Send(grid, LCM_GETCOLCOUNT));
  for (long i = 0; i < count; ++i) {
    std::string list(static_cast<size_t>(Send(grid, LCM_GETCOLLISTSIZE, i)) + 1, '\0');
    Send(grid, LCM_GETCOLLIST, i, Ptr(&list[0]));
    list.resize(std::strlen(list.c_str()));
    c.lists.push_back(list);
    c.editStyles.push_back(static_cast<long>(Send(grid, LCM_GETCOLEDITSTYLE, i)));
  }
  c.style = static_cast<long>(Send(grid, LCM_GETSTYLE)) & 0xFFFF;
  c.extStyle = static_cast<long>(Send(grid, LCM_GETEXTSTYLE));
  c.labelWidth = static_cast<long>(Send(grid, LCM_GETCOLWIDTH, LC_LABELCOL));
  c.labelColStyle = static_cast<long>(Send(grid, LCM_GETCOLSTYLE, LC_LABELCOL));
  Send(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  c.headingResize = static_cast<long>(Send(grid, LCM_GETROWRESIZE, 0));
  return c;
}

inline std::string Heading(HWND grid, int col) {
  char buf[LC_MAXHEADING] = {};
  Send(grid, LCM_GETCOLHEADING, col, Ptr(buf));
  return buf;
}
inline std::string ColName(HWND grid, int col) {
  char buf[LC_MAXNAME] = {};
  Send(grid, LCM_GETCOLNAME, col, Ptr(buf));
  return buf;
}

// A global block holding the text and its terminator.
inline HGLOBAL TextBlock(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
  char* p = static_cast<char*>(GlobalLock(block));
  std::memcpy(p, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}
inline std::string BlockText(HGLOBAL block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  std::string text = p != nullptr ? p : "";
  GlobalUnlock(block);
  return text;
}

// DlgBuffSaveLattice into a fresh block; the text, or "" with *result set.
inline std::string SaveText(HWND grid, const char* name, int* result = nullptr) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  const int r = DlgBuffSaveLattice(block, name, grid);
  if (result != nullptr) *result = r;
  std::string text = r == 0 ? BlockText(block) : "";
  GlobalFree(block);
  return text;
}
inline int LoadText(HWND grid, const char* name, const std::string& text) {
  HGLOBAL block = TextBlock(text);
  const int r = DlgBuffLoadLattice(block, name, grid);
  GlobalFree(block);
  return r;
}

// The switches the library read from WIN.INI at load.
inline LATTICEDIAG LibraryDiag() {
  LATTICEDIAG diag = {};
  diag.cbSize = sizeof diag;
  LatticeDiagnostics(&diag);
  return diag;
}

}  // namespace persistence_test
