// libFuzzer entry: arbitrary bytes as the three hatch pattern files, every
// pattern drawn over a square. What it finds is kept in
// tests/data/kernel/fuzz_hatch_patterns/.
#include "tests/kernel/HatchPatternDriver.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string& folder =
      FuzzFolder("tirk-hatch-fuzz", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr);
  if (!hatchdriver::Drive(folder, hatchdriver::Split(data, size))) std::abort();
  return 0;
}
