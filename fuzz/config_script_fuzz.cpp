// Feeds arbitrary text to the resource-script reader, under the name "G" and under a name taken
// from the input's first line. The text is exactly the bytes given (no terminator), so a read
// past them is caught by AddressSanitizer. Whatever loads must write back into text that reads
// back to the same image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script_image.h"

using namespace lattice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::string firstWord;
  for (size_t i = 0; i < size && i < 100 && text[i] != ' ' && text[i] != '\n' && text[i] != 0; ++i)
    firstWord += text[i];
  for (const std::string& name : {std::string("G"), firstWord}) {
    ConfigImage image;
    if (ReadConfigScript(text, size, name.c_str(), 8, &image) == LCLOAD_OK)
      fuzz_support::CheckScriptRoundTrip(image);
  }
  return 0;
}
