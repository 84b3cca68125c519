#include <gtest/gtest.h>

#include <filesystem>

#include "tests/io/Drawing2dReadDriver.h"

namespace {

class Drawing2dCorpus : public ::testing::Test {
  const drawingdriver::Session session_;
};

// Every 2D drawing the fuzzer kept is inserted or fails with a read error,
// never a crash.
TEST_F(Drawing2dCorpus, DamagedDrawingsEndInReadErrors) {
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "2d";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    drawingdriver::Drive2d(e.path());
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
