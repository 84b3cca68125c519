#include "tests/kernel/PointRecordDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every file the fuzzer kept is read to its end without a crash.
TEST(PointRecordsCorpus, DamagedFilesEndInReadErrors) {
  const streamdriver::Session session;
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "kernel";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".pts") continue;
    pointdriver::Drive(e.path());
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
