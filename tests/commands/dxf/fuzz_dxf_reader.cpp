// libFuzzer entry: the DXF reader on arbitrary bytes, read into an empty
// drawing.
#include "DxfReadDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dxfdriver::Drive(streamdriver::InputFile(data, size));
  return 0;
}
