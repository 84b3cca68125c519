// libFuzzer entry: arbitrary bytes as the vector font file, every font of it
// drawn. What it finds is kept in tests/data/graphics/fuzz_cad_font/ and
// replayed by test_graphics_font_corpus.
#include "tests/graphics/FontReadDriver.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool ok = true;
  fontdriver::DriveCadFontFile(streamdriver::InputFile(data, size).string(), ok);
  if (!ok) std::abort();
  return 0;
}
