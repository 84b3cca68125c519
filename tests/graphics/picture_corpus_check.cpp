// Damaged pictures the fuzzers kept, through the real picture codec (which
// lives in the GUI layer; no display is needed).
#include "app/gui/WxPicCodec.h"
#include "tests/graphics/PictureReadDriver.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Corpus(const char* name) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(TIRK_TEST_DATA_DIR) / "graphics" / name))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PictureCorpus, DamagedBitmapsAreRefusedOrReadWithinTheirFile) {
  const auto files = Corpus("fuzz_bmp");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    picturedriver::DriveBmp(f.string());
  }
}

TEST(PictureCorpus, DamagedPicturesThroughTheCodecEndInAnErrorOrAPicture) {
  wxInitializer wx;
  LoadPicLib();
  const auto files = Corpus("fuzz_picture");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_TRUE(picturedriver::DrivePicture(f.string()));
  }
  FreePicLib();
}

}  // namespace
