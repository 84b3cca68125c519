#include <gtest/gtest.h>

#include <filesystem>

#include "tests/io/DrawingReadDriver.h"

namespace {

// Every file the fuzzer kept opens or fails with a read error, never a crash.
TEST(DrawingCorpus, DamagedDrawingsEndInReadErrors) {
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    drawingdriver::Drive(e.path());
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
