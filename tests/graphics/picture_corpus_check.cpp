// Damaged pictures the fuzzers kept, through the real picture codec (which
// lives in the GUI layer; no display is needed).
#include "app/gui/WxPicCodec.h"
#include "tests/graphics/PictureReadDriver.h"
#include "tests/support/CorpusFiles.h"

#include <gtest/gtest.h>
#include <wx/init.h>

namespace {

TEST(PictureCorpus, DamagedBitmapsAreRefusedOrReadWithinTheirFile) {
  const auto files = corpus::Files("graphics/fuzz_bmp");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    picturedriver::DriveBmp(f.string());
  }
}

TEST(PictureCorpus, DamagedPicturesThroughTheCodecEndInAnErrorOrAPicture) {
  wxInitializer wx;
  LoadPicLib();
  const auto files = corpus::Files("graphics/fuzz_picture");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_TRUE(picturedriver::DrivePicture(f.string()));
  }
  FreePicLib();
}

}  // namespace
