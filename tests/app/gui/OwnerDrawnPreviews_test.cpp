#include "app/gui/OwnerDrawnPreviews.h"

#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>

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

}  // namespace
