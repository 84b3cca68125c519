#include "KernelTestEnv.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_text.h"
#include "kernel/points.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using DimensionTextTest = KernelTest;

// A text is turned when it would run leftwards, or downwards within the
// readable-text angle of the vertical.
TEST(ReadableTextRule, TheAngleDecidesWhichTextsAreTurned) {
  const double kDegree = 3.14159265358979323846 / 180;
  const struct {
    double angle, dx, dy;
    int32_t turned;
  } cases[] = {{5, 1, 0, 0},         {5, -1, 0, 1},     {5, 0, -1, 1},      {5, 0, 1, 0},
               {5, 0.08, -0.99, 1},  {5, 0.09, -0.99, 0}, {0, 0.001, -1, 0}, {0, -0.001, -1, 1},
               {45, 0.7, -0.71, 1}};
  for (const auto& c : cases) {
    SetReadableTextAngle(c.angle * kDegree);
    EXPECT_EQ(LESEKIPP(c.dx, c.dy), c.turned) << c.angle << " " << c.dx << " " << c.dy;
  }
  SetReadableTextAngle(5 * kDegree);
}

TEST_F(DimensionTextTest, CounterClockwiseAngleOfEqualDirectionsIsAFullTurn) {
  EXPECT_DOUBLE_EQ(WINKELCCW(0, 0, 1, 0, 5, 0), 2 * kKernelPi);
  EXPECT_DOUBLE_EQ(WINKELCCW(0, 0, 1, 0, 0, 1), kKernelPi / 2);
  EXPECT_DOUBLE_EQ(WINKELCCW(0, 0, 0, 1, 1, 0), 1.5 * kKernelPi);
}

TEST_F(DimensionTextTest, PlaneTransformIsStoredColumnByColumn) {
  const double m[9] = {0, 1, 0, -1, 0, 0, 5, 6, 1};  // quarter turn, then (5, 6)
  double x = 0, y = 0;
  TRAFPKT2D(1, 0, x, y, m);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 7);
}

TEST_F(DimensionTextTest, DirectionsIgnoreTranslationAndFlipWhenMirrored) {
  double t[16];
  KernelIdentity(t);
  t[12] = 100;
  t[0] = -1;
  std::memcpy(CALLG.manip.matrix, t, sizeof t);
  CALLG.manip.mode = 4;
  for (const int32_t kind : {0, 4}) {
    CALLG.manip.orientation = kind;
    double x = 1, y = 2, z = 3;
    FLMATVEKTRAF(x, y, z);
    const double s = kind == 4 ? -1 : 1;
    EXPECT_DOUBLE_EQ(x, -1 * s);
    EXPECT_DOUBLE_EQ(y, 2 * s);
    EXPECT_DOUBLE_EQ(z, 3 * s);
  }
}

TEST_F(DimensionTextTest, OldSurfaceMaterialRecordsGainSixWords) {
  // q = 8 / 4 = 2: words 1..4 move to 9..12, words 5 and 6 to 7 and 8.
  int32_t w[20] = {70, 8, 11, 12, 13, 14, 15, 16};
  int32_t n = 8;
  EXPECT_EQ(FLMATALT(w, 20, n), 1);
  EXPECT_EQ(n, 14);
  const int32_t expected[14] = {70, 0, 0, 0, 0, 0, 0, 14, 15, 8, 11, 12, 13, 16};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(w[i], expected[i]) << i;
  // An offset word that points outside the record leaves it alone.
  for (const int32_t offset : {400, -8}) {
    int32_t bad[20] = {70, offset, 1, 2, 3, 4, 5};
    int32_t m = 7;
    EXPECT_EQ(FLMATALT(bad, 20, m), 0);
    EXPECT_EQ(m, 7);
  }
  int32_t full[8] = {70, 8, 11, 12, 13, 14, 15, 16};
  n = 8;
  EXPECT_EQ(FLMATALT(full, 8, n), 0);
}

TEST_F(DimensionTextTest, AngleTexts) {
  const char16_t signs[2] = {u'\u00b0', u'g'};
  struct Case {
    double degrees;
    int32_t unit, decimals, rounding, small;
    std::u16string text;
  } cases[] = {
      {12.26, 1, 1, 2, 0, u"12.5\u00b0"},
      {12.26, 1, 0, 0, 0, u"12\u00b0"},
      {12.5, 1, 3, 0, 0, u"12.5\u00b0"},
      {90.0, 2, 2, 0, 0, u"100\x01g"},
      {12.25, 1, 2, 0, 1,
       u"12.2\x01"
       u"5\u00b0"},
  };
  for (const Case& c : cases) {
    char16_t out[64];
    const int32_t n = AngleText(c.degrees * kKernelPi / 180.0, c.unit, c.decimals, c.rounding, c.small, signs, out, 64);
    EXPECT_EQ(std::u16string(out, static_cast<size_t>(n)), c.text) << c.degrees;
    EXPECT_EQ(out[n], 0);
  }
}

}  // namespace
