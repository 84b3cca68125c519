// libFuzzer entry: arbitrary bytes as the Hershey stroke font the CAD font
// is made from, upright and slanted; a font that builds is written as the
// vector font file and must read back alike. What it finds is kept in
// tests/data/resources/fuzz_hershey_font/.
#include "resources/fontgen/HersheyFont.h"
#include "resources/fontgen/VectorFontFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const double slant : {0.0, 0.2}) {
    tirk::fontgen::VectorFontFile file;
    file.fonts.resize(1);
    std::string error;
    if (!tirk::fontgen::BuildHersheyFont(text, slant, file.fonts[0], error)) {
      if (error.empty()) std::abort();
      continue;
    }
    tirk::fontgen::VectorFontFile back;
    if (!tirk::fontgen::DecodeVectorFontFile(tirk::fontgen::EncodeVectorFontFile(file), back, error) || !(back == file))
      std::abort();
  }
  return 0;
}
