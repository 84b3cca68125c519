#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/light/sun.h"
#include "tests/support/RunCapture.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Place {
  const char* name;
  double longitude, latitude;
  int32_t zoneHours, zoneMinutes;
};

struct Date {
  int32_t year, month, day;
};

// The angle between two directions given by azimuth and height (degrees).
double Separation(double a1, double h1, double a2, double h2) {
  const double c = std::sin(h1 * kDeg) * std::sin(h2 * kDeg) +
                   std::cos(h1 * kDeg) * std::cos(h2 * kDeg) * std::cos((a1 - a2) * kDeg);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kDeg;
}

// The sun computation takes no equation of time and no leap years: it holds
// to half a degree where the equation of time is small, about the solstices
// and in mid-April (elsewhere it is off by up to four degrees, mostly in
// November). The table keeps to those dates, over places from the arctic to
// the southern hemisphere and time zones with minutes.
TEST(SunEphemeris, PlacesDatesAndTimesAgreeWithTheEphemerisWithinHalfADegree) {
  const Place places[] = {{"Graz", 15.44, 47.07, 1, 0},       {"Berlin", 13.40, 52.52, 1, 0},
                          {"Madrid", -3.70, 40.42, 1, 0},     {"Sydney", 151.21, -33.87, 10, 0},
                          {"Nairobi", 36.82, -1.29, 3, 0},    {"Reykjavik", -21.90, 64.10, 0, 0},
                          {"New York", -74.0, 40.7, -5, 0},   {"Delhi", 77.2, 28.6, 5, 30}};
  const Date dates[] = {{2023, 4, 15}, {2023, 6, 13}, {2024, 6, 21}, {2023, 12, 22}, {2023, 12, 25}};
  struct Case {
    Place place;
    Date date;
    int32_t hour;
  };
  std::vector<Case> cases;
  std::ostringstream input;
  for (const Place& p : places)
    for (const Date& d : dates)
      for (int32_t hour : {9, 12, 15}) {
        cases.push_back({p, d, hour});
        input << d.year << ' ' << d.month << ' ' << d.day << ' ' << hour << " 0 " << p.zoneHours << ' '
              << p.zoneMinutes << ' ' << p.longitude << ' ' << p.latitude << '\n';
      }
  int status = -1;
  const std::string out = RunCapture({"/usr/bin/python3", TIRK_SUN_SCRIPT}, status, input.str());
  ASSERT_EQ(status, 0) << "python3-ephem";
  std::istringstream lines(out);
  int32_t compared = 0;
  for (const Case& c : cases) {
    double azimuth = 0, height = 0;
    ASSERT_TRUE(lines >> azimuth >> height) << c.place.name;
    // Too near the horizon the ephemeris' apparent place and the clamped
    // height of a sun below it do not compare.
    if (height < 3.0) continue;
    SunPlaceTime in;
    in.day = c.date.day;
    in.month = c.date.month;
    in.year = c.date.year;
    in.hours = c.hour;
    in.zoneHours = c.place.zoneHours;
    in.zoneMinutes = c.place.zoneMinutes;
    in.longitude = c.place.longitude * kDeg;
    in.latitude = c.place.latitude * kDeg;
    SunAngles got;
    ASSERT_TRUE(SunPosition(in, got));
    EXPECT_LE(Separation(got.geographicAzimuth / kDeg, got.height / kDeg, azimuth, height), 0.5)
        << c.place.name << " " << c.date.year << "-" << c.date.month << "-" << c.date.day << " " << c.hour
        << "h: ephemeris " << azimuth << "/" << height << ", computed " << got.geographicAzimuth / kDeg << "/"
        << got.height / kDeg;
    ++compared;
  }
  EXPECT_GT(compared, 80);
}

}  // namespace
