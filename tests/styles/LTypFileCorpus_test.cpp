#include "tests/store/StreamDriver.h"
#include "tests/styles/LTypFileDriver.h"
#include "tests/support/CorpusFiles.h"
#include "tests/support/FuzzTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Damaged and odd line-type files the fuzzer kept: each one is read or
// refused with its code, what was kept is sound, writes and reads back
// alike, and strokes to finite pieces; the fixed slots stay at start-up.
TEST(LTypFileCorpus, EveryKeptFileIsReadOrRefusedAndWhatWasKeptIsSound) {
  const streamdriver::Session session;
  InstallLineTypeTable();
  const auto files = corpus::Files("styles/fuzz_ltp_file");
  EXPECT_FALSE(files.empty());
  const std::filesystem::path scratch = FuzzFolder("tirk-ltp-corpus");
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_TRUE(ltpdriver::Drive(f, scratch / "written.ltp"));
  }
}

}  // namespace
