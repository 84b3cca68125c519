// The dimension value formatter's digits are those of printing the rounded
// value through the C library's "%.*f": a table of values, units, rounding
// modes and decimals, and a sweep of random values.
#include "graphics/DimGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

double Tens(int32_t e) {
  double p = 1;
  for (int32_t i = 0; i < std::abs(e); ++i) p *= 10;
  return e < 0 ? 1 / p : p;
}

double RoundTo(double v, int32_t d) {
  const double p = Tens(d);
  const double r = std::floor(std::fabs(v) * p + 0.5000005) / p;
  return v < 0 ? -r : r;
}

// The plain text (no cut zeros, no raised digit) as the C library prints
// the rounded value.
std::u16string Reference(double value, double unit, int32_t rounding, int32_t exponent, int32_t d) {
  const double v = std::fabs(value);
  if (v > 1e30) return u"*****";
  if (unit == 0) unit = 1;
  const double r = rounding == 2 ? RoundTo(v / unit * 2 * Tens(exponent + d - 1), 0) / (2 * Tens(d - 1))
                                 : RoundTo(v / unit * Tens(exponent), d);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%s%.*f", value < 0 && r != 0 ? "-" : "", d > 0 ? d : 0, r);
  return std::u16string(buf, buf + std::strlen(buf));
}

struct Setting {
  double unit;
  int32_t rounding, exponent, decimals;
};

// Without cut zeros and raised digit the text is the C library's; those
// work on its digits (their cases are in the dimension generator's tests).
void ExpectSame(double v, const Setting& s) {
  EXPECT_EQ(FormatDimValue(v, s.unit, s.rounding, s.exponent, s.decimals, 0, 0, 0, false),
            Reference(v, s.unit, s.rounding, s.exponent, s.decimals))
      << v << " unit " << s.unit << " rounding " << s.rounding << " exp " << s.exponent << " d " << s.decimals;
}

std::vector<Setting> Settings() {
  std::vector<Setting> out;
  for (double unit : {1.0, 0.01, 0.3048, 0.0254, 0.0})
    for (int32_t rounding : {0, 2})
      for (int32_t exponent : {0, 2, -1})
        for (int32_t decimals : {-2, 0, 1, 2, 3, 4, 8, 15, 17, 20}) out.push_back({unit, rounding, exponent, decimals});
  return out;
}

TEST(DimValueFormat, SameTextsAsTheCLibrary) {
  // Halves and near-halves at every position, exact decimals that have no
  // exact binary form, large values near the digit limit and beyond it,
  // zeros, negatives and what is not a number.
  const std::vector<double> values = {0,       -0.0,     1,        -1,         0.5,       1.5,       2.5,
                                      0.05,    0.15,     0.25,     0.35,       0.005,     0.115,     1.005,
                                      2.675,   1.0049999, 1.0050001, 0.9999999, 9.9999995, 99.995,   123.456789,
                                      0.1,     0.2,      0.3,      1e-7,       4.9999e-6, 12345678.9, 1e12,
                                      1e14 + 0.5, 123456789012345.6, 1e15, 1e16, 4.5e15,    1e20,      1e29,
                                      1e30,    1e31,     -2.505,   -0.0001,    -1234.5678, 0.3048,    3.048,
                                      NAN,     INFINITY, -INFINITY};
  for (const Setting& s : Settings())
    for (double v : values) ExpectSame(v, s);
}

TEST(DimValueFormat, RandomLengthsAsTheCLibrary) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> power(-6, 13);
  const std::vector<Setting> settings = Settings();
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, power(random));
    ExpectSame(v, settings[static_cast<std::size_t>(i) % settings.size()]);
    // Values on the grid of the decimals, where rounding ties are.
    const Setting& s = settings[static_cast<std::size_t>(i * 7919) % settings.size()];
    ExpectSame(std::round(v * 1000) / 1000 + 0.0005, s);
  }
}

// A value formatted again is the same text; one differing in any single
// argument from the one before gets its own.
TEST(DimValueFormat, EachArgumentCountsAgain) {
  struct Args {
    double value, unit;
    int32_t rounding, exponent, decimals, trailing, leading, raise;
    bool suppress;
  };
  auto format = [](const Args& a) {
    return FormatDimValue(a.value, a.unit, a.rounding, a.exponent, a.decimals, a.trailing, a.leading, a.raise,
                          a.suppress);
  };
  const Args base{0.0627, 1, 0, 0, 2, 2, 1, 1, true};
  const Args variants[] = {
      {0.0825, 1, 0, 0, 2, 2, 1, 1, true}, {0.0627, 0.5, 0, 0, 2, 2, 1, 1, true}, {0.0627, 1, 2, 0, 2, 2, 1, 1, true},
      {0.0627, 1, 0, 2, 2, 2, 1, 1, true}, {0.0627, 1, 0, 0, 3, 2, 1, 1, true},   {0.0627, 1, 0, 0, 2, 0, 1, 1, true},
      {0.0627, 1, 0, 0, 2, 2, 0, 1, true}, {0.0627, 1, 0, 0, 2, 2, 1, 0, true},   {0.0, 1, 0, 0, 2, 2, 1, 1, false},
      {-0.0, 1, 0, 0, 2, 2, 1, 1, false},
  };
  const Args other{7.5, 1, 0, 0, 1, 0, 0, 0, false};
  const std::u16string first = format(base);
  EXPECT_EQ(format(base), first);
  for (const Args& v : variants) {
    format(other);
    const std::u16string fresh = format(v);
    EXPECT_EQ(format(base), first);
    EXPECT_EQ(format(v), fresh) << v.value << " " << v.unit << " " << v.rounding << " " << v.exponent << " "
                                << v.decimals << " " << v.trailing << " " << v.leading << " " << v.raise;
  }
  // Every variant's text differs from the base's.
  int differing = 0;
  for (const Args& v : variants) {
    format(other);
    differing += format(v) != first;
  }
  EXPECT_EQ(differing, 10);
}

}  // namespace
