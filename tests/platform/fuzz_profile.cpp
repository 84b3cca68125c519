// Settings files of any content: reading never fails, and a key written into
// the file reads back as written. What it finds is kept in
// tests/data/platform/fuzz_profile/ and replayed by test_platform_profile_corpus.
#include "tests/platform/ProfileDriver.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory where the system has it: every input is written twice, each
  // write flushed to the disk.
  static const std::string path =
      FuzzFolder("tirk-fuzz-profile", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr) + "/fuzz.ini";
  if (!profiledriver::DriveProfile(path, data, size)) std::abort();
  return 0;
}
