// libFuzzer entry: the 2D drawing reader on arbitrary bytes, inserted into
// the document.
#include "tests/io/Drawing2dReadDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  drawingdriver::Drive2d(streamdriver::InputFile(data, size));
  return 0;
}
