#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/KernelTestEnv.h"
#include "kernel/light/sun.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

SunPlaceTime At(int32_t day, int32_t month, int32_t hours, int32_t minutes, double longitude, double latitude,
                int32_t zone = 1) {
  SunPlaceTime t;
  t.day = day;
  t.month = month;
  t.year = 2003;
  t.hours = hours;
  t.minutes = minutes;
  t.zoneHours = zone;
  t.longitude = longitude * kDeg;
  t.latitude = latitude * kDeg;
  return t;
}

TEST(SunPosition, NoonOfTheWinterSolsticeStandsSouthAtNinetyLessLatitudeAndObliquity) {
  SunAngles s;
  ASSERT_TRUE(SunPosition(At(21, 12, 12, 0, 15.0, 47.0), s));
  EXPECT_NEAR(s.height / kDeg, 90.0 - 47.0 - 23.5, 1e-9);
  EXPECT_NEAR(s.geographicAzimuth / kDeg, -90.0, 1e-6);
}

TEST(SunPosition, DeclinationFollowsTheDayNumberWithoutLeapYears) {
  EXPECT_EQ(SunDayNumber(1, 1), 0);
  EXPECT_EQ(SunDayNumber(21, 3), 79);
  EXPECT_EQ(SunDayNumber(21, 6), 171);
  EXPECT_EQ(SunDayNumber(21, 12), 354);
  EXPECT_EQ(SunDayNumber(31, 12), 364);
  // 29 February counts as 1 March.
  EXPECT_EQ(SunDayNumber(29, 2), SunDayNumber(1, 3));
  EXPECT_DOUBLE_EQ(SunDeclination(29, 2), SunDeclination(1, 3));
  const double e = 23.5 * kDeg;
  EXPECT_NEAR(SunDeclination(21, 3), 0.0, 1e-12);
  EXPECT_NEAR(SunDeclination(22, 3), std::asin(std::sin(e) * std::sin(90.0 / 92.0 * kDeg)), 1e-12);
  EXPECT_NEAR(SunDeclination(21, 12), SunDeclination(22, 12), 0.05 * kDeg);
  // Phases of 80 and 79 degrees on both sides of the new year.
  EXPECT_NEAR(SunDeclination(31, 12), -std::asin(std::sin(e) * std::sin(80.0 * kDeg)), 1e-12);
  EXPECT_NEAR(SunDeclination(1, 1), -std::asin(std::sin(e) * std::sin(79.0 * kDeg)), 1e-12);
}

TEST(SunPosition, AtNightTheHeightIsZeroAndTheAzimuthStillTurns) {
  SunAngles late, later;
  ASSERT_TRUE(SunPosition(At(21, 12, 22, 0, 15.0, 47.0), late));
  ASSERT_TRUE(SunPosition(At(21, 12, 23, 0, 15.0, 47.0), later));
  EXPECT_EQ(late.height, 0.0);
  EXPECT_EQ(later.height, 0.0);
  EXPECT_NE(late.geographicAzimuth, later.geographicAzimuth);
}

TEST(SunPosition, AZeroDateComputesNothing) {
  SunAngles s{1.0, 1.0};
  SunPlaceTime t = At(0, 6, 12, 0, 15.0, 47.0);
  EXPECT_FALSE(SunPosition(t, s));
  EXPECT_EQ(s.height, 1.0);
}

TEST(SunPosition, TheDrawingAzimuthTurnsWithTheNorthDirection) {
  EXPECT_DOUBLE_EQ(DrawingAzimuth(-kPi / 2, kPi / 2), -kPi / 2);
  EXPECT_DOUBLE_EQ(DrawingAzimuth(-kPi / 2, kPi), 0.0);
  // Wrapped into the open range of two turns.
  EXPECT_NEAR(DrawingAzimuth(1.9 * kPi, 0.6 * kPi), 0.0, 1e-12);
  EXPECT_NEAR(DrawingAzimuth(-1.9 * kPi, 0.4 * kPi), 0.0, 1e-12);
}

class KernelSun : public KernelTest {
 protected:
  void Set(double azimuth, double height) {
    services.doubleParams = {{129, azimuth * kDeg}, {130, height * kDeg}};
    SONNSETZ();
  }
  static void Expect(double x, double y, double z) {
    double dx = 0, dy = 0, dz = 0;
    GETSONNE(dx, dy, dz);
    EXPECT_NEAR(dx, x, 1e-12);
    EXPECT_NEAR(dy, y, 1e-12);
    EXPECT_NEAR(dz, z, 1e-12);
  }
};

TEST_F(KernelSun, ANewDrawingHasTheSunFromTheSouthWest) {
  SONNINIT();
  const double s = 1.0 / std::sqrt(3.0);
  Expect(-s, -s, s);
}

TEST_F(KernelSun, AzimuthAndHeightMakeTheDirectionTowardsTheSun) {
  Set(0.0, 45.0);
  const double s = 1.0 / std::sqrt(2.0);
  Expect(s, 0.0, s);
  Set(90.0, 0.0);
  Expect(0.0, 1.0, 0.0);
  // At the zenith the azimuth plays no part.
  Set(33.0, 90.0);
  Expect(0.0, 0.0, 1.0);
  // One sun only: the section holds the last one set.
  ASSERT_EQ(SunSectionEntries().size(), 1u);
  EXPECT_EQ(SunSectionEntries()[0].size(), 6u);
}

TEST_F(KernelSun, ASectionEntryOfAnotherSizeGivesTheDefaultDirection) {
  SetSunSectionEntries({{1, 2, 3}});
  const double s = 1.0 / std::sqrt(3.0);
  Expect(-s, -s, s);
  SetSunSectionEntries({{1, 2}, {3}});
  EXPECT_EQ(SunSectionEntries(), (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
}

}  // namespace
