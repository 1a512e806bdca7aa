// A column configuration read from outside the control (a LATTICECFG resource or its script
// text) and checked whole before anything of it is applied: the table settings of the header
// and every column with its own copy of the four strings. The window layer applies an image
// through the control's messages (persistence/setup.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/config_format.h"

namespace lattice {

struct ConfigImageColumn : ColumnNumbers {
  std::string picture, heading, name, list;
  bool hasList = false;  // version 25 carries list items; older forms leave the column's
};

struct ConfigImage {
  int16_t version = 0;
  uint16_t style = 0;              // window style low word; 0 keeps the control's
  bool hasTableSettings = false;   // version 25: the four settings below
  int16_t labelWidth = 0;          // width units
  uint32_t extStyle = 0;
  uint16_t labelColStyle = 0;
  uint16_t headingResize = 0;
  // The script of a resource without columns applies nothing beyond the reset; a binary
  // resource without columns applies its header. Either then answers LCLOAD_PARSE.
  bool resetOnly = false;
  std::vector<ConfigImageColumn> columns;
};

// Reads a whole LATTICECFG resource of `size` bytes: LCLOAD_OK, LCLOAD_VERSION (version outside
// 11..25 or a header word that does not fit it), LCLOAD_PARSE (the header, an entry or a string
// runs past the resource), LCLOAD_NOMEMORY. Check-box columns get the length 4; the pixel
// widths of versions 11 and 12 are converted with dialogBaseX. Never reads past `size`.
int32_t ReadConfigResource(const uint8_t* data, size_t size, int32_t dialogBaseX,
                           ConfigImage* image) noexcept;

// The width units of a pixel width stored by versions 11 and 12 (PixelsToUnits, kept in 16 bits).
int16_t UnitsFromStoredPixels(int32_t pixels, int32_t dialogBaseX) noexcept;

}  // namespace lattice
