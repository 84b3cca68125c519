// libFuzzer entry: arbitrary bytes as a picture file read through the
// picture codec at every depth and as a thumbnail. What it finds is kept in
// tests/data/graphics/fuzz_picture/ and replayed by test_graphics_picture_corpus.
#include "app/gui/WxPicCodec.h"
#include "tests/graphics/PictureReadDriver.h"
#include "tests/store/StreamDriver.h"

#include <wx/init.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static wxInitializer wx;
  static const int bound = LoadPicLib();
  (void)bound;
  if (!picturedriver::DrivePicture(streamdriver::InputFile(data, size).string())) std::abort();
  return 0;
}
