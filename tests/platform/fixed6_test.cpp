#include "platform/fixed6.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// The six-decimal writer against the C library's "%.6lf" in the C locale.

namespace {

std::string Ours(double v) {
  char text[400];
  return std::string(text, tirk::platform::PutFixed6(text, v));
}

std::string Printf(double v) {
  char text[400];
  std::snprintf(text, sizeof text, "%.6lf", v);
  return text;
}

}  // namespace

TEST(Fixed6, WritesWhatPrintfWrites) {
  std::setlocale(LC_NUMERIC, "C");
  // Halves of the last digit, signs of zero, large and tiny numbers.
  for (const double v : {0.0, -0.0, -1e-9, 1e-9, 0.0000005, 0.0000015, 2.5e-7, -2.5e-7, 1.0, -1.0, 0.1, 0.123456789,
                         123456.7890125, 4294967295.9999996, 4294967296.5, 1e15, 9e9, 1e20, -1e20, DBL_MAX, -DBL_MAX,
                         DBL_MIN, 1.0000005, 2.0000025})
    EXPECT_EQ(Ours(v), Printf(v)) << v;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> small(-1000, 1000);
  std::uniform_int_distribution<int> exponent(-12, 18);
  for (int i = 0; i < 200000; ++i) {
    const double v = i % 2 ? small(random) : std::ldexp(small(random), exponent(random) * 3);
    ASSERT_EQ(Ours(v), Printf(v)) << v;
  }
}

// Numbers written again come from the cache as they were first written,
// also after their slot held another number and for texts too long to keep.
TEST(Fixed6, TheCacheWritesWhatTheWriterWrites) {
  std::mt19937_64 random(11);
  std::vector<double> pool = {0.0, -0.0, 1e20, -1e20, DBL_MAX, 123456789012.5, 0.0000005, -1e-9};
  std::uniform_real_distribution<double> coordinate(-500, 500);
  while (pool.size() < 5000) pool.push_back(coordinate(random));
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  tirk::platform::Fixed6Cache cache;
  for (int i = 0; i < 300000; ++i) {
    // Mostly a few recent numbers, now and then any of the pool.
    const double v = pool[i % 7 == 0 ? pick(random) : pick(random) % 40];
    char text[400];
    ASSERT_EQ(std::string(text, cache.Put(text, v)), Ours(v)) << v;
  }
}
