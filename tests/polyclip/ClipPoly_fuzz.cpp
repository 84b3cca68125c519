// libFuzzer target for ClipPoly_; aborts when a promise of the routine breaks.

#include <cstdlib>

#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!cliptest::FuzzOne(data, size)) std::abort();
  return 0;
}
