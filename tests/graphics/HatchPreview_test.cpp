// The samples of the pattern choice, read back from the pixels: a line
// family enlarged by the scale, a path band between its two guide lines.
#include "graphics/HatchPreview.h"

#include "tests/graphics/HatchCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A canvas of 200 x 100 pixels showing the world (0, 0)-(200, 100).
class HatchPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.out.SetWindow(Box(0, 0, 200, 100));
    view.out.SetLineColour(1);
    view.out.SetLineType(1);
    view.OpenPatterns();
  }
  void TearDown() override { view.ClosePatterns(); }
  bool Inked(int x, int y) const { return view.Inked(x, y); }
  int InkedInRow(int y) const {
    int n = 0;
    for (int x = 0; x < 200; ++x) n += Inked(x, y);
    return n;
  }
  // The most inked of the row and its two neighbours (world to pixel
  // rounding may put a line one row off).
  int InkedNearRow(int y) const { return std::max({InkedInRow(y - 1), InkedInRow(y), InkedInRow(y + 1)}); }

  HatchCanvas view{200, 100};
};

TEST_F(HatchPreviewTest, ALineFamilyShowsItsLinesTheScaleApart) {
  // Pattern 8: horizontal lines 0.1 apart through the origin; a cell of 100
  // world units in which one hatch unit is 100 at scale 100 puts them 10
  // pixels apart from the cell's lower edge.
  DrawLinePatternPreview(view.out, 8, Box(0, 0, 200, 100), 0.0, 100.0);
  std::vector<int> rows;
  for (int y = 1; y < 99; ++y)
    if (InkedInRow(y) > 190) rows.push_back(y);
  ASSERT_GE(rows.size(), 8u);
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(rows[i] - rows[i - 1], 10, 1) << i;
  for (int k = 1; k < 10; ++k) {
    EXPECT_GT(InkedNearRow(10 * k), 190) << k;
    EXPECT_EQ(InkedInRow(10 * k + 5), 0) << k;
  }
}

TEST_F(HatchPreviewTest, APathBandRunsBetweenTwoGuideLinesAcrossTheCell) {
  // A cell twice as wide as high: a strip 0.9 x 200 = 180 long and 36 high
  // from x = 10, centred at y = 32 to 68.
  DrawPathPatternPreview(view.out, 51, Box(0, 0, 200, 100));
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 100; ++y) {
      if (!Inked(x, y)) continue;
      EXPECT_TRUE(x >= 9 && x <= 191 && y >= 31 && y <= 69) << x << "," << y;
    }
  EXPECT_GE(InkedNearRow(32), 175);
  EXPECT_GE(InkedNearRow(68), 175);
  int between = 0;
  for (int y = 36; y <= 64; ++y) between += InkedInRow(y);
  EXPECT_GT(between, 100);
}

}  // namespace
