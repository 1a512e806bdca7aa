/*
 * Turns a binary column resource into an image that owns its data. The header is parsed first;
 * then a reader yields each entry as a view into the resource, and its strings are copied. The
 * image is built in a local and moved to the caller after the last column, so a failure leaves the
 * caller's image unchanged.
 */
#include "persistence/config_image.h"

#include <new>

#include "lattice_defs.h"
#include "model/column_store.h"
#include "persistence/config_format.h"

namespace lattice {

int16_t UnitsFromStoredPixels(int32_t pixels, int32_t dialogBaseX) noexcept {
  const int64_t units = PixelsToUnits(pixels, dialogBaseX);
  return static_cast<int16_t>(units < INT16_MIN ? INT16_MIN : units > INT16_MAX ? INT16_MAX : units);
}

int32_t ReadConfigResource(const uint8_t* data, size_t size, int32_t dialogBaseX,
                           ConfigImage* image) noexcept {
  ConfigResourceInfo info;
  if (const int32_t header = ParseConfigResource(data, size, &info)) return header;
  ConfigImage out;
  out.version = info.version;
  out.style = info.style;
  out.hasTableSettings = info.hasTableSettings;
  out.labelWidth = info.labelWidth;
  out.extStyle = info.extStyle;
  out.labelColStyle = info.labelColStyle;
  out.headingResize = info.headingResize;
  try {
    out.columns.reserve(info.columns);
    ConfigResourceReader reader(data, size, info, dialogBaseX);
    for (uint32_t c = 0; c < info.columns; ++c) {
      ColumnDescriptorView view;
      if (reader.Next(&view) != LCLOAD_OK) return LCLOAD_PARSE;
      ConfigImageColumn col;
      col.style = view.style;
      col.type = view.type;
      col.length = view.length;
      col.width = view.width;
      col.data1 = view.data1;
      col.data2 = view.data2;
      col.editStyle = view.editStyle;
      // A successful Next has set picture, heading and name, so these copies never start from
      // null.
      col.picture = view.picture;
      col.heading = view.heading;
      col.name = view.name;
      // Keeps a list that was absent apart from one that was present but empty.
      if (view.list != nullptr) {
        col.list = view.list;
        col.hasList = true;
      }
      out.columns.push_back(std::move(col));
    }
    *image = std::move(out);
  } catch (const std::bad_alloc&) {
    return LCLOAD_NOMEMORY;
  }
  return LCLOAD_OK;
}

}  // namespace lattice
