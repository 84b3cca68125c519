#include <gtest/gtest.h>

#include <filesystem>

#include "tests/io/Drawing2dReadDriver.h"
#include "tests/io/SavedAsItReadsBack.h"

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

// Every kept 2D drawing that goes in is saved as a drawing that opens again
// and is saved again byte for byte: nothing the insertion takes in is kept
// in a form the drawing reader would refuse or read otherwise.
TEST_F(Drawing2dCorpus, WhatGoesInIsSavedAsItReadsBack) {
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "2d";
  int trips = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    drawingdriver::PrepareOnce();
    drawingdriver::ResetDocument();
    if (!InsertDrawing2d(e.path(), 1.5, -2.5)) continue;
    SCOPED_TRACE(e.path().filename().string());
    ExpectSavedAsItReadsBack("corpus2d_trip");
    ++trips;
  }
  drawingdriver::ResetDocument();
  EXPECT_GT(trips, 3);
}

}  // namespace
