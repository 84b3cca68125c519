// libFuzzer entry: the binary file stream's readers on arbitrary bytes.
#include "tests/store/StreamDriver.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::DriveBinFile(streamdriver::InputFile(data, size));
  return 0;
}
