/*
 * Decodes column layouts from raw bytes in two framings: a configuration block of descriptors that
 * each begin with their own size, and a resource of packed entries without sizes. Each has a
 * header parser that fills an info struct and a reader that starts from it, walking the columns
 * with an offset and a countdown. The block parser walks all descriptors before accepting, while
 * the resource parser checks the header alone, so its reader can still fail at an entry. Strings
 * in the views point into the input, which must outlive them. Results are stored once a parse has
 * succeeded; a failure leaves the output untouched.
 */
#include "persistence/config_format.h"

#include <cstring>

#include "model/column_store.h"

namespace lattice {

namespace {

// The NUL-terminated string at data[offset..end): its length, or -1 when it is not terminated
// before end.
int64_t BoundedLength(const uint8_t* data, size_t offset, size_t end) noexcept {
  // Catches a string that would start right at the end, such as the heading of a 21-byte
  // descriptor whose picture is empty, and keeps end - offset from wrapping.
  if (offset >= end) return -1;
  const void* nul = std::memchr(data + offset, 0, end - offset);
  if (nul == nullptr) return -1;
  return static_cast<const uint8_t*>(nul) - (data + offset);
}

}  // namespace

int32_t ParseColumnDescriptor(const uint8_t* p, size_t available, ColumnDescriptorView* out,
                              uint16_t* size) noexcept {
  if (available < kColumnDescriptorFixed) return LCERR_TOOLARGE;
  const uint16_t declared = ReadUInt16(p);
  // The lower bound also ensures that a caller stepping by this size moves at least 20 bytes.
  if (declared < kColumnDescriptorFixed || declared > kMaxColumnDescriptorSize ||
      declared > available)
    return LCERR_TOOLARGE;
  ColumnDescriptorView view;
  view.style = ReadUInt16(p + 2);
  view.type = ReadUInt16(p + 4);
  view.length = ReadUInt16(p + 6);
  view.width = static_cast<int16_t>(ReadUInt16(p + 8));
  view.data1 = ReadUInt32(p + 12);
  view.data2 = ReadUInt32(p + 16);
  // One byte beyond the fixed part commits the descriptor to all three strings. The smallest such
  // size is 23: three empty strings at 20, 21 and 22. Bytes left after the third NUL are accepted,
  // since callers step by the declared size.
  if (declared > kColumnDescriptorFixed) {
    const char** strings[3] = {&view.picture, &view.heading, &view.name};
    const uint32_t limits[3] = {LC_MAXPICTURE, LC_MAXHEADING, LC_MAXNAME};
    size_t at = kColumnDescriptorFixed;
    for (int i = 0; i < 3; ++i) {
      // Bounded by declared rather than available, so a string cannot run on into the next
      // descriptor.
      const int64_t n = BoundedLength(p, at, declared);
      // The limit counts the NUL: a 119-character picture gives 120 and just fits.
      if (n < 0 || n + 1 > limits[i]) return LCERR_TOOLARGE;
      *strings[i] = reinterpret_cast<const char*>(p + at);
      at += static_cast<size_t>(n) + 1;
    }
  }
  *out = view;
  *size = declared;
  return 0;
}

int32_t ParseConfigBlock(const uint8_t* block, size_t available, ConfigBlockInfo* info) noexcept {
  if (block == nullptr || available < 4) return LCERR_FAIL;
  ConfigBlockInfo header;
  header.headerWord = ReadUInt16(block);
  header.version = static_cast<int16_t>(ReadUInt16(block + 2));
  if (header.version < LATTICE_CFG_MINVERSION || header.version > LATTICE_CFG_VERSION)
    return LCERR_FAIL;
  // Versions up to 13 need their exact header word. Later ones may place the first descriptor
  // further on, and the bytes in between are skipped unread.
  if (header.version == 11) {
    if (header.headerWord != LATTICE_CFG_HEADER11) return LCERR_FAIL;
  } else if (header.version <= 13) {
    if (header.headerWord != LATTICE_CFG_HEADER) return LCERR_FAIL;
  } else if (header.headerWord < LATTICE_CFG_HEADER ||
             header.headerWord > kMaxConfigHeaderWord) {
    return LCERR_FAIL;
  }
  const size_t headerSize = header.version == 11 ? LATTICE_CFG_HEADER11 : LATTICE_CFG_HEADER;
  if (available < headerSize) return LCERR_FAIL;
  header.columns = ReadUInt16(block + 4);
  header.style = header.version == 11 ? 0 : ReadUInt16(block + 6);
  header.widthsInPixels = header.version <= 12;
  if (header.columns > LC_MAXCOLUMNS) return LCERR_TOOLARGE;
  size_t offset = header.headerWord;
  for (uint32_t i = 0; i < header.columns; ++i) {
    if (offset >= available) return LCERR_TOOLARGE;
    ColumnDescriptorView view;
    uint16_t size = 0;
    // The view is dropped; this pass is for checking and for finding the next offset. Sizes of 20
    // and 23 advance it by 43.
    if (ParseColumnDescriptor(block + offset, available - offset, &view, &size) != 0)
      return LCERR_TOOLARGE;
    offset += size;
  }
  *info = header;
  return 0;
}

bool ConfigBlockReader::Next(ColumnDescriptorView* out) noexcept {
  if (left_ == 0 || offset_ >= available_) return false;
  uint16_t size = 0;
  if (ParseColumnDescriptor(block_ + offset_, available_ - offset_, out, &size) != 0) {
    // Makes the failure final: later calls stop at the first test.
    left_ = 0;
    return false;
  }
  offset_ += size;
  --left_;
  return true;
}

int32_t ParseConfigResource(const uint8_t* data, size_t size, ConfigResourceInfo* info) noexcept {
  if (data == nullptr || size < 4) return LCLOAD_PARSE;
  const uint16_t headerWord = ReadUInt16(data);
  ConfigResourceInfo header;
  header.version = static_cast<int16_t>(ReadUInt16(data + 2));
  if (header.version < LATTICE_CFG_MINVERSION || header.version > LATTICE_CFG_VERSION ||
      (header.version == 11 && headerWord != LATTICE_CFG_HEADER11) ||
      ((header.version == 12 || header.version == 13) && headerWord != LATTICE_CFG_HEADER))
    return LCLOAD_VERSION;
  // Entries start at a place fixed by the version. The header word does not move them, and from
  // version 14 on it is not checked.
  header.firstEntry = header.version == 11                  ? LATTICE_CFG_HEADER11
                      : header.version < LATTICE_CFG_VERSION ? LATTICE_CFG_HEADER
                                                             : sizeof(LATTICECFGHEADER);
  if (size < header.firstEntry) return LCLOAD_PARSE;
  header.columns = ReadUInt16(data + 4);
  if (header.version >= 12) header.style = ReadUInt16(data + 6);
  if (header.version == LATTICE_CFG_VERSION) {
    header.hasTableSettings = true;
    header.labelWidth = static_cast<int16_t>(ReadUInt16(data + 8));
    header.extStyle = ReadUInt16(data + 10) | (uint32_t{ReadUInt16(data + 12)} << 16);
    header.labelColStyle = ReadUInt16(data + 14);
    header.headingResize = ReadUInt16(data + 16);
  }
  *info = header;
  return LCLOAD_OK;
}

// The offset and the count change only on success, so a failed entry leaves the reader where it
// was. Running out of entries is also LCLOAD_PARSE, so the caller must count columns itself.
int32_t ConfigResourceReader::Next(ColumnDescriptorView* out) noexcept {
  if (left_ == 0) return LCLOAD_PARSE;
  const bool current = version_ == LATTICE_CFG_VERSION;
  const size_t fixed = current ? sizeof(LATTICECFGENTRY) : sizeof(LATTICECFGENTRY11);
  if (offset_ > size_ || size_ - offset_ < fixed) return LCLOAD_PARSE;
  const uint8_t* entry = data_ + offset_;
  const uint8_t* fields = current ? entry : entry + 2;  // older entries lead with a spare word
  ColumnDescriptorView view;
  view.style = ReadUInt16(fields);
  view.type = ReadUInt16(fields + 2);
  view.length = view.type == LCT_CHECKBOX ? 4 : ReadUInt16(fields + 4);
  int32_t width = static_cast<int16_t>(ReadUInt16(fields + 6));
  // Kept in 32 bits until the clamp below, so a converted width of 40000 becomes 32767 instead of
  // wrapping negative.
  if (version_ <= 12) width = static_cast<int32_t>(PixelsToUnits(width, baseX_));
  view.width = static_cast<int16_t>(width < INT16_MIN ? INT16_MIN : width > INT16_MAX ? INT16_MAX
                                                                                      : width);
  view.data1 = ReadUInt32(fields + 8);
  view.data2 = ReadUInt32(fields + 12);
  view.editStyle = current ? ReadUInt32(fields + 16) : 0;
  view.hasEditStyle = true;
  const char** strings[4] = {&view.picture, &view.heading, &view.name, &view.list};
  size_t at = offset_ + fixed;
  for (int i = 0; i < (current ? 4 : 3); ++i) {
    // Entries have no size word, so the end of the resource is the bound, and no length limit
    // applies here.
    const int64_t n = BoundedLength(data_, at, size_);
    if (n < 0) return LCLOAD_PARSE;
    *strings[i] = reinterpret_cast<const char*>(data_ + at);
    at += static_cast<size_t>(n) + 1;
  }
  offset_ = at;
  --left_;
  *out = view;
  return LCLOAD_OK;
}

}  // namespace lattice
