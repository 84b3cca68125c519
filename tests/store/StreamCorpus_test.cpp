#include "tests/store/StreamDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Corpus(const char* name) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(TIRK_TEST_DATA_DIR) / "store" / name;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Damaged and odd streams the fuzzers found: each one must end in
// BinFile::Error or be read through, never crash or run away.
TEST(StreamCorpus, BinFileReadersSurviveEveryKeptInput) {
  const streamdriver::Session session;
  const auto files = Corpus("fuzz_binfile");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    streamdriver::DriveBinFile(f);
  }
}

TEST(StreamCorpus, CadFileReadersSurviveEveryKeptInput) {
  const streamdriver::Session session;
  const auto files = Corpus("fuzz_cadfile");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    streamdriver::DriveCadFile(f);
  }
  PktMemExit();
}

}  // namespace
