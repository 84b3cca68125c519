// libFuzzer entry: arbitrary bytes as a TrueType or OpenType face file,
// measured, selected and drawn as a CAD font. What it finds is kept in
// tests/data/graphics/fuzz_truetype/ and replayed by test_graphics_font_corpus.
#include "tests/graphics/FontReadDriver.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fontdriver::DriveTrueType(streamdriver::InputFile(data, size).string())) std::abort();
  return 0;
}
