// libFuzzer entry: the kernel's point-record readers on arbitrary bytes.
#include "tests/kernel/PointRecordDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pointdriver::Drive(streamdriver::InputFile(data, size));
  return 0;
}
