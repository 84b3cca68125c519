#include "tests/platform/ProfileDriver.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Odd settings files the fuzzer found: each one reads, takes a key and gives
// it back.
TEST(ProfileCorpus, EveryKeptFileReadsAndTakesAKey) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(TIRK_TEST_DATA_DIR) / "platform" / "fuzz_profile"))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty());
  const TempFile tempFile("corpus", ".ini");
  const std::string path = tempFile.Name();
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    std::ifstream in(f, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(profiledriver::DriveProfile(path, bytes.data(), bytes.size()));
  }
  tirk::platform::ProfileDropCache();
}

}  // namespace
