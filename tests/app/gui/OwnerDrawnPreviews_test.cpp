#include "app/gui/OwnerDrawnPreviews.h"

#include "app/PathTable.h"
#include "app/PicFile.h"
#include "app/gui/WxPicCodec.h"
#include "kernel/texture_map.h"
#include "params/gui/WxTestSupport.h"
#include "platform/dib.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// The surface samples: transparency and reflection over the caption, the
// structure at its depth and scale.

namespace {

class OwnerDrawnPreviewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  // Draws into a 120 x 24 picture that starts blue, and reads it back.
  template <typename Draw>
  wxImage Drawn(Draw draw) {
    wxBitmap bitmap(120, 24, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLUE_BRUSH);
    dc.Clear();
    draw(dc, wxRect(0, 0, 120, 24));
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }
  static int Count(const wxImage& image, const wxRect& area, unsigned char r, unsigned char g, unsigned char b) {
    int n = 0;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
      for (int x = area.x; x < area.GetRight() + 1; ++x)
        n += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
    return n;
  }
};

TEST_F(OwnerDrawnPreviewsTest, TransparencyAndReflectionFillTheItemAndWriteTheCaption) {
  const wxRect all(0, 0, 120, 24);
  // No transparency: white on white, nothing else shows.
  wxImage clear = Drawn([](wxDC& dc, const wxRect& r) { DrawTransparencyPreview(dc, r, "Dazizodu", 0); });
  EXPECT_EQ(Count(clear, all, 255, 255, 255), 120 * 24);
  // Full transparency: black, a red text at the left, a green one at the right.
  wxImage dark = Drawn([](wxDC& dc, const wxRect& r) { DrawTransparencyPreview(dc, r, "Dazizodu", 100); });
  EXPECT_GT(Count(dark, all, 0, 0, 0), 120 * 24 / 2);
  EXPECT_GT(Count(dark, wxRect(0, 0, 40, 24), 255, 0, 0), 0);
  EXPECT_GT(Count(dark, wxRect(80, 0, 40, 24), 0, 255, 0), 0);
  EXPECT_EQ(Count(dark, all, 0, 0, 255), 0);  // the whole item is painted
  // No reflection: the left half white, the right one black.
  wxImage mirror = Drawn([](wxDC& dc, const wxRect& r) { DrawReflectionPreview(dc, r, "_XXXXX____", 0); });
  EXPECT_EQ(mirror.GetRed(2, 1), 255);
  EXPECT_EQ(mirror.GetBlue(2, 1), 255);
  EXPECT_EQ(mirror.GetRed(118, 1), 0);
  EXPECT_GT(Count(mirror, wxRect(0, 0, 60, 24), 255, 0, 0), 0);
  wxImage full = Drawn([](wxDC& dc, const wxRect& r) { DrawReflectionPreview(dc, r, "_XXXXX____", 100); });
  EXPECT_GT(Count(full, wxRect(60, 0, 60, 24), 255, 0, 0), 0);  // the reversed text in red
}

TEST_F(OwnerDrawnPreviewsTest, StructureStepAndContrastFollowScaleAndDepth) {
  struct Case {
    double scale, step;
  };
  for (const Case c : {Case{0.01, 1.0}, Case{1.0, 0.316}, Case{0.001, 10.0}, Case{0.0, 10000.0}})
    EXPECT_NEAR(StructureSamplingStep(c.scale), c.step, c.step * 1e-3) << c.scale;
  EXPECT_DOUBLE_EQ(StructureContrast(0.25), 1.0);
  EXPECT_DOUBLE_EQ(StructureContrast(0.0), 0.03);
  EXPECT_DOUBLE_EQ(StructureContrast(1.0), 2.0);

  wxImage source(4, 2, false);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) source.SetRGB(x, y, 0, 0, static_cast<unsigned char>(60 * x + 10 * y));
  // Depth 0.25 and scale 0.01: the source tiled, grey for its blue.
  const wxImage same = StructureSample(source, 9, 3, 0.25, 0.01);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 3; ++y) {
      const int v = source.GetBlue(x % 4, y % 2);
      EXPECT_EQ(same.GetRed(x, y), v);
      EXPECT_EQ(same.GetGreen(x, y), v);
    }
  // Depth 1 doubles the distance from mid-grey (0, 60, 120, 180) and saturates.
  const wxImage hard = StructureSample(source, 4, 1, 1.0, 0.01);
  const int expected[4] = {0, 0, 112, 232};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(hard.GetRed(x, 0), expected[x]) << x;
  source.SetRGB(3, 0, 0, 0, 250);
  EXPECT_EQ(StructureSample(source, 4, 1, 1.0, 0.01).GetRed(3, 0), 255);
}

TEST_F(OwnerDrawnPreviewsTest, SmoothIsWhiteAndAStructureIsLoadedOncePerChoice) {
  wxImage smooth = Drawn([](wxDC& dc, const wxRect& r) { DrawStructurePreview(dc, r, 1, 0.7, 0.3); });
  EXPECT_EQ(Count(smooth, wxRect(0, 0, 120, 24), 255, 255, 255), 120 * 24);
  const int before = StructurePictureLoads();
  Drawn([](wxDC& dc, const wxRect& r) { DrawStructurePreview(dc, r, 3, 0.25, 0.01); });
  Drawn([](wxDC& dc, const wxRect& r) { DrawStructurePreview(dc, r, 3, 0.5, 0.02); });
  EXPECT_EQ(StructurePictureLoads(), before + 1);
  Drawn([](wxDC& dc, const wxRect& r) { DrawStructurePreview(dc, r, 4, 0.25, 0.01); });
  EXPECT_EQ(StructurePictureLoads(), before + 2);
}

void PutLe(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// The structure pictures come from the texture folder through the picture
// codec the program binds: a sound picture is sampled with its own greys; a
// 64-byte run-length bitmap that claims a million pixels (all of its first
// colour, blue) is one the codec refuses, so the sample is the mid-grey of
// a missing picture, not the blue the image library would make of it.
TEST_F(OwnerDrawnPreviewsTest, StructurePicturesPassTheCodecsChecks) {
  LoadPicLib();
  TempDir dir("structures");
  const std::string folder = GetPfad(kTextureSlot);
  ASSERT_TRUE(SetPfad(kTextureSlot, dir.Path().string()));
  // Choice 5: two pixels, blue 40 and 200 (bottom-up rows, blue first).
  BITMAPINFOHEADER header;
  header.biWidth = 2;
  header.biHeight = 1;
  header.biBitCount = 24;
  const uint8_t row[8] = {40, 0, 0, 200, 0, 0, 0, 0};
  uint32_t error = 99;
  ASSERT_EQ(PicFileWrite(StrukturBitmapPath(4).c_str(), &header, row, &error), 1);
  // Choice 4: 1000 x 1000 at 8 bits, run-length coded, two colours, the
  // pixels no more than the end of the picture.
  std::vector<uint8_t> rle = {'B', 'M'};
  PutLe(rle, 64, 4);
  PutLe(rle, 0, 4);
  PutLe(rle, 62, 4);
  for (const uint32_t x : {40u, 1000u, 1000u}) PutLe(rle, x, 4);
  PutLe(rle, 1, 2);
  PutLe(rle, 8, 2);
  for (const uint32_t x : {1u, 2u, 2835u, 2835u, 2u, 0u}) PutLe(rle, x, 4);
  for (const uint8_t b : {255, 0, 0, 0, 0, 0, 0, 0, 0, 1}) rle.push_back(b);
  ASSERT_EQ(rle.size(), 64u);
  std::ofstream(StrukturBitmapPath(3), std::ios::binary).write(reinterpret_cast<const char*>(rle.data()), 64);

  wxImage sampled = Drawn([](wxDC& dc, const wxRect& r) { DrawStructurePreview(dc, r, 5, 0.25, 0.01); });
  EXPECT_EQ(sampled.GetRed(0, 0), 40);
  EXPECT_EQ(sampled.GetRed(1, 0), 200);
  EXPECT_EQ(Count(sampled, wxRect(0, 0, 120, 24), 200, 200, 200), 60 * 24);
  wxImage refused = Drawn([](wxDC& dc, const wxRect& r) { DrawStructurePreview(dc, r, 4, 0.25, 0.01); });
  EXPECT_EQ(Count(refused, wxRect(0, 0, 120, 24), 128, 128, 128), 120 * 24);
  SetPfad(kTextureSlot, folder);
  FreePicLib();
}

}  // namespace
