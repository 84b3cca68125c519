// Settings files of any content: reading never fails, and a key written into
// the file reads back as written. What it finds is kept in
// tests/data/platform/fuzz_profile/ and replayed by test_platform_profile_corpus.
#include "tests/platform/ProfileDriver.h"

#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char tmpl[] = "/tmp/tirk-fuzz-profile-XXXXXX";
    return std::string(::mkdtemp(tmpl)) + "/fuzz.ini";
  }();
  if (!profiledriver::DriveProfile(path, data, size)) std::abort();
  return 0;
}
