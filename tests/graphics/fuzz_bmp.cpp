// libFuzzer entry: arbitrary bytes as a bitmap file mapped in place, then
// read, drawn, turned and converted. What it finds is kept in
// tests/data/graphics/fuzz_bmp/ and replayed by test_graphics_picture_corpus.
#include "tests/graphics/PictureReadDriver.h"
#include "tests/store/StreamDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  picturedriver::DriveBmp(streamdriver::InputFile(data, size).string());
  return 0;
}
