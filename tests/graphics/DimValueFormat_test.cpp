// The dimension value formatter gives the same texts as printing the
// rounded value through the C library's "%.*f": a table of values, units,
// rounding modes and digit settings, and a sweep of random values.
#include "graphics/DimGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

bool Zeros(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

// The formatter as it reads with snprintf doing the digits.
std::u16string Reference(double value, double unit, int32_t rounding, int32_t exponent, int32_t d, int32_t trailing,
                         int32_t leadingZero, int32_t raiseLast, bool suppressZero) {
  bool negative = value < 0;
  const double v = std::fabs(value);
  if (v > 1e30) return u"*****";
  if (unit == 0) unit = 1;
  const double r = rounding == 2 ? RoundTo(v / unit * 2 * Tens(exponent + d - 1), 0) / (2 * Tens(d - 1))
                                 : RoundTo(v / unit * Tens(exponent), d);
  if (r == 0) negative = false;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", d > 0 ? d : 0, r);
  const std::string text(buf);
  const std::size_t dot = text.find('.');
  const std::string integer = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  if (suppressZero && Zeros(integer) && Zeros(fraction)) return u"";
  char raised = 0;
  bool shortFraction = true;
  if (d > 0 && trailing > 0) {
    if (raiseLast == 1 && d == trailing) {
      const char last = fraction.empty() ? '0' : fraction.back();
      if (!fraction.empty()) fraction.pop_back();
      if (last != '0') raised = last;
    } else if (d >= trailing) {
      bool zeros = true;
      for (int32_t i = trailing - 1; i < d && i < static_cast<int32_t>(fraction.size()); ++i)
        zeros = zeros && fraction[static_cast<std::size_t>(i)] == '0';
      if (zeros)
        fraction.resize(static_cast<std::size_t>(trailing - 1));
      else
        shortFraction = false;
    }
  }
  bool dropInteger = false;
  if (leadingZero == 1 && shortFraction && Zeros(integer)) {
    dropInteger = true;
    std::size_t k = 0;
    while (k + 1 < fraction.size() && fraction[k] == '0') ++k;
    fraction = fraction.substr(k);
  }
  std::u16string out;
  if (negative) out += u'-';
  if (!dropInteger) {
    for (char c : integer) out += static_cast<char16_t>(c);
    if (!fraction.empty()) out += u'.';
  }
  for (char c : fraction) out += static_cast<char16_t>(c);
  if (raised) {
    out += u'\u0001';
    out += static_cast<char16_t>(raised);
  }
  return out;
}

struct Setting {
  double unit;
  int32_t rounding, exponent, decimals, trailing, leading, raise;
  bool suppress;
};

void ExpectSame(double v, const Setting& s) {
  EXPECT_EQ(FormatDimValue(v, s.unit, s.rounding, s.exponent, s.decimals, s.trailing, s.leading, s.raise, s.suppress),
            Reference(v, s.unit, s.rounding, s.exponent, s.decimals, s.trailing, s.leading, s.raise, s.suppress))
      << v << " unit " << s.unit << " rounding " << s.rounding << " exp " << s.exponent << " d " << s.decimals
      << " trailing " << s.trailing << " leading " << s.leading << " raise " << s.raise;
}

std::vector<Setting> Settings() {
  std::vector<Setting> out;
  for (double unit : {1.0, 0.01, 0.3048, 0.0254, 0.0})
    for (int32_t rounding : {0, 2})
      for (int32_t exponent : {0, 2, -1})
        for (int32_t decimals : {-2, 0, 1, 2, 3, 4, 8, 15, 17, 20})
          for (int32_t trailing : {0, 2, 3})
            for (int32_t flags = 0; flags < 4; ++flags)
              out.push_back({unit, rounding, exponent, decimals, trailing, flags & 1, flags >> 1, trailing == 2});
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

}  // namespace
