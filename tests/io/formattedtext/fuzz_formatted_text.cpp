// libFuzzer entry: arbitrary bytes as the rest of a formatted text's record.
#include "tests/io/formattedtext/FormTextRecordDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formtextdriver::Drive(data, size);
  return 0;
}
