// The place of a height mark's text: above or below the symbol by the
// mark's code, set beside it by the text-shift flag, moved by the text's
// own offsets, its axes across the mark; the expected values are worked
// out here from the mark's up direction and its right-angled partner.
#include "graphics/DimGenerator.h"
#include "tests/support/RecordWords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Case {
  int32_t code;
  int16_t shift;
  int32_t alignment;
  double side;  // +1 above the symbol, -1 below
  bool beside;  // moved by half the symbol width across the mark
};

TEST(HeightMarkText, PlaceAlignmentAndAxes) {
  constexpr double kW = 2, kH = 3, kGap = 0.5, kHeight = 1, kWidth = 0.75, kSlant = 0.25;
  const Case cases[] = {
      {11, 0, 1, 1, false}, {21, 0, 2, 1, false}, {21, 1, 1, 1, true},  {11, 1, 1, 1, false},
      {22, 0, 8, -1, false}, {12, 0, 7, -1, false}, {32, 1, 7, -1, true}, {20, 0, 8, -1, false},
  };
  const Vektor2 ups[] = {{0, 1}, {0.6, 0.8}, {-1, 0}};
  for (const Vektor2& up : ups)
    for (const Case& c : cases) {
      int32_t style[19] = {};
      SetReal(style, 8, kWidth);
      SetReal(style, 12, kHeight);
      SetReal(style, 16, kSlant);
      SetReal(style, 20, kGap);
      SetReal(style, 40, kW);
      SetReal(style, 44, kH);
      SetHalf(style, 58, c.shift);
      const double x = 10, y = -4, u = 0.5, v = -1.5;
      double tx = 0, ty = 0;
      Vektor2 width, height;
      int32_t alignment = 0;
      HKTEXTPOS(style, up, x, y, u, v, c.code, tx, ty, width, height, alignment);
      SCOPED_TRACE(testing::Message() << "code " << c.code << " shift " << c.shift << " up " << up.x << "," << up.y);
      const Vektor2 m2(-up.y, up.x);
      const double k = c.side * (kH + kGap) + u, s = (c.beside ? kW / 2 : 0) + v;
      EXPECT_EQ(alignment, c.alignment);
      EXPECT_NEAR(tx, x + k * up.x + s * m2.x, 1e-12);
      EXPECT_NEAR(ty, y + k * up.y + s * m2.y, 1e-12);
      // The text runs across the mark (along -m2), upright along up.
      EXPECT_NEAR(width.x, -kWidth * m2.x, 1e-12);
      EXPECT_NEAR(width.y, -kWidth * m2.y, 1e-12);
      EXPECT_NEAR(height.x, kHeight * (up.x - kSlant * m2.x), 1e-12);
      EXPECT_NEAR(height.y, kHeight * (up.y - kSlant * m2.y), 1e-12);
    }
}

}  // namespace
