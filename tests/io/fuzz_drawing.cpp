// libFuzzer entry: the drawing reader on arbitrary bytes, as the document.
#include "tests/io/DrawingReadDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  drawingdriver::Drive(streamdriver::InputFile(data, size));
  return 0;
}
