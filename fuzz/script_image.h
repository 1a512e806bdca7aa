// Shared by the configuration fuzz targets: an image written as script text with the writer's
// pieces, and the check that reading that text gives the image back.
#pragma once
#include <cstdlib>
#include <string>

#include "lattice_defs.h"
#include "persistence/config_image.h"
#include "persistence/config_script.h"

namespace fuzz_support {

inline std::string ScriptOf(const lattice::ConfigImage& image, bool symbolic) {
  using namespace lattice;
  ScriptHeader h;
  h.columns = static_cast<uint16_t>(image.columns.size());
  h.style = image.style;
  h.labelWidth = static_cast<uint16_t>(image.labelWidth);
  h.extStyle = image.extStyle;
  h.labelColStyle = image.labelColStyle;
  h.headingResize = image.headingResize;
  std::string text = ScriptResourceLine("Fuzz") + "BEGIN\r\n" + ScriptHeaderLine(h, true);
  for (const ConfigImageColumn& c : image.columns) {
    text += ScriptColumnNumbers(c, symbolic) + ScriptColumnValues(c) +
            ScriptColumnStrings(c.picture.c_str(), c.heading.c_str(), c.name.c_str(),
                                c.list.c_str());
  }
  return text + ScriptEnd();
}

// The image read back from its own text has the same columns (strings up to their first NUL;
// a column without a type comes back as a one-byte LCT_INT1).
inline void CheckScriptRoundTrip(const lattice::ConfigImage& image) {
  using namespace lattice;
  if (image.columns.empty()) return;
  for (bool symbolic : {false, true}) {
    const std::string text = ScriptOf(image, symbolic);
    ConfigImage back;
    if (ReadConfigScript(text.data(), text.size(), "Fuzz", 8, &back) != LCLOAD_OK) abort();
    if (back.columns.size() != image.columns.size() || back.style != image.style ||
        back.labelWidth != image.labelWidth || back.extStyle != image.extStyle ||
        back.labelColStyle != image.labelColStyle || back.headingResize != image.headingResize)
      abort();
    for (size_t i = 0; i < image.columns.size(); ++i) {
      const ConfigImageColumn& a = image.columns[i];
      const ConfigImageColumn& b = back.columns[i];
      const uint16_t type = a.type == 0 ? LCT_INT1 : a.type;
      const uint16_t length = a.type == 0 ? 1 : a.length;
      if (b.style != a.style || b.type != type || b.length != length || b.width != a.width ||
          b.data1 != a.data1 || b.data2 != a.data2 || b.editStyle != a.editStyle)
        abort();
      if (b.picture != a.picture.c_str() || b.heading != a.heading.c_str() ||
          b.name != a.name.c_str() || b.list != a.list.c_str())
        abort();
    }
  }
}

}  // namespace fuzz_support
