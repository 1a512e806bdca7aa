// Byte layouts of the column configuration formats: the column descriptor (LATTICECOLDESC, a
// size word and inline strings), the configuration block of LCM_GETCONFIG / LCM_SETCONFIG (a
// header and descriptors, each found at the previous one plus its size word) and the
// LATTICECFG resource (a header and entries with four strings, or three before version 25).
//
// The parsers never read past `available` bytes, nor past what the block's own size words
// describe. Malformed input is refused before anything is applied:
//   - a configuration block whose header word or version is wrong: LCERR_FAIL;
//   - a descriptor whose size word is below the 20-byte fixed part, above the largest
//     descriptor the column store can give (kMaxColumnDescriptorSize), or whose strings are
//     not terminated inside it or exceed their limits: LCERR_TOOLARGE;
//   - more columns than LC_MAXCOLUMNS: LCERR_TOOLARGE.
#pragma once
#include <cstddef>
#include <cstdint>

#include "lattice_defs.h"
#include "values/types.h"

namespace lattice {

constexpr uint32_t kColumnDescriptorFixed = 20;
// 23 + the longest picture, heading and name (119, 199 and 99 characters).
constexpr uint32_t kMaxColumnDescriptorSize =
    kColumnDescriptorFixed + LC_MAXPICTURE + LC_MAXHEADING + LC_MAXNAME;
// Where the first descriptor of a block (versions 14 to 25) may start at most.
constexpr uint32_t kMaxConfigHeaderWord = 1024;
// The largest configuration block a loader will look at.
constexpr size_t kMaxConfigBlockSize =
    kMaxConfigHeaderWord + size_t{LC_MAXCOLUMNS} * kMaxColumnDescriptorSize;

// The numbers of a column in every form.
struct ColumnNumbers {
  uint16_t style = 0;
  uint16_t type = 0;
  uint16_t length = 0;
  int16_t width = 0;  // width units
  uint32_t data1 = 0;
  uint32_t data2 = 0;
  uint32_t editStyle = 0;
};

// A column definition as the descriptors carry it. A null string pointer means the form does
// not carry that string (the inline descriptor has no list; the pointer form may leave any).
struct ColumnDescriptorView : ColumnNumbers {
  uint16_t version = LATTICE_CFG_VERSION;  // pointer form: must be 25
  bool hasEditStyle = false;    // the pointer form and the resource carry one
  const char* picture = nullptr;
  const char* heading = nullptr;
  const char* name = nullptr;
  const char* list = nullptr;
};

// Parses one LATTICECOLDESC at p: 0 or LCERR_TOOLARGE. *size = its size word. Strings point
// into the descriptor; all three are null for a 20-byte descriptor.
int32_t ParseColumnDescriptor(const uint8_t* p, size_t available, ColumnDescriptorView* out,
                              uint16_t* size) noexcept;

struct ConfigBlockInfo {
  uint16_t headerWord = 0;      // offset of the first descriptor
  int16_t version = 0;
  uint16_t columns = 0;
  uint16_t style = 0;           // window style low word (0 for version 11: none)
  bool widthsInPixels = false;  // versions 11 and 12
};
// Checks a whole configuration block: 0, LCERR_FAIL, LCERR_TOOLARGE.
int32_t ParseConfigBlock(const uint8_t* block, size_t available, ConfigBlockInfo* info) noexcept;
// The descriptors of a block that ParseConfigBlock accepted, one after the other.
class ConfigBlockReader {
 public:
  ConfigBlockReader(const uint8_t* block, size_t available, const ConfigBlockInfo& info) noexcept
      : block_(block), available_(available), offset_(info.headerWord), left_(info.columns) {}
  // The next descriptor; false after the last (or on a block that was not checked).
  bool Next(ColumnDescriptorView* out) noexcept;

 private:
  const uint8_t* block_;
  size_t available_;
  size_t offset_;
  uint32_t left_;
};

// The LATTICECFG resource. Results are the loader's: LCLOAD_OK, LCLOAD_PARSE (no columns, or
// something runs past the resource), LCLOAD_VERSION.
struct ConfigResourceInfo {
  int16_t version = 0;
  uint16_t columns = 0;
  uint16_t style = 0;           // 0: keep the control's
  // Version 25 only (hasTableSettings):
  bool hasTableSettings = false;
  int16_t labelWidth = 0;       // width units
  uint32_t extStyle = 0;
  uint16_t labelColStyle = 0;
  uint16_t headingResize = 0;
  size_t firstEntry = 0;
};
// Reads the header: LCLOAD_OK, LCLOAD_VERSION, or LCLOAD_PARSE when the header itself runs
// past the resource. A resource with no columns answers LCLOAD_OK with columns 0 (the caller
// applies the header, then answers LCLOAD_PARSE).
int32_t ParseConfigResource(const uint8_t* data, size_t size, ConfigResourceInfo* info) noexcept;
class ConfigResourceReader {
 public:
  // dialogBaseX converts the pixel widths of versions 11 and 12.
  ConfigResourceReader(const uint8_t* data, size_t size, const ConfigResourceInfo& info,
                       int32_t dialogBaseX) noexcept
      : data_(data), size_(size), offset_(info.firstEntry), left_(info.columns),
        version_(info.version), baseX_(dialogBaseX) {}
  // The next entry as a pointer descriptor (strings point into the resource): LCLOAD_OK, or
  // LCLOAD_PARSE when the entry or a string runs past the resource or no entry is left.
  int32_t Next(ColumnDescriptorView* out) noexcept;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_;
  uint32_t left_;
  int16_t version_;
  int32_t baseX_;
};

}  // namespace lattice
