// Feeds arbitrary bytes to the LATTICECFG resource loader's reading step, which checks a whole
// resource before a control is touched. The input is exactly the bytes given, so any read past
// them is caught by AddressSanitizer. A resource that loads must come back unchanged through
// its script text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "script_image.h"

using namespace lattice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ConfigImage image;
  const int32_t result = ReadConfigResource(data, size, 8, &image);
  if (result != LCLOAD_OK) {
    if (result != LCLOAD_PARSE && result != LCLOAD_VERSION) abort();
    return 0;
  }
  if (size >= 6 && image.columns.size() != static_cast<size_t>(data[4] | (data[5] << 8))) abort();
  fuzz_support::CheckScriptRoundTrip(image);
  return 0;
}
