// The roof-face solver's output, bit for bit: a hash of the written arrays
// for a few outlines. Any change of results (a point moved by one ulp, a face
// in another order) shows here; the values were taken from the solver as it
// stood before its speed work.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kernel/RoofOutlines.h"
#include "kernel/kernel_state.h"
#include "kernel/roof_solver.h"

namespace {

using roof_outlines::Pt;

uint64_t Mix(uint64_t h, uint64_t v) {
  for (int b = 0; b < 8; ++b) {
    h ^= (v >> (8 * b)) & 0xFF;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t Bits(double d) {
  uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// FNV-1a over the error word and every written entry up to the closing -1.
uint64_t Fingerprint(const std::vector<Pt>& outline, const std::vector<double>& slopes, int32_t& error) {
  const roof_outlines::Arrays a = roof_outlines::SolveArrays(outline, slopes);
  error = a.error;
  uint64_t h = Mix(14695981039346656037ull, static_cast<uint64_t>(error));
  for (size_t k = 0; error == 0 && k < a.nums.size(); ++k) {
    h = Mix(h, static_cast<uint64_t>(static_cast<int64_t>(a.nums[k])));
    if (a.nums[k] == -1) break;
    h = Mix(Mix(Mix(h, Bits(a.x[k])), Bits(a.y[k])), Bits(a.z[k]));
  }
  return h;
}

std::vector<double> Slopes(size_t n, unsigned seed) {
  std::vector<double> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = 0.3 + 0.1 * static_cast<double>((i * 7 + seed) % 9);
  return s;
}

TEST(RoofFingerprint, OutputIsUnchanged) {
  const double e = std::atan(1.0);
  const std::vector<Pt> comb{{0, 0},  {40, 0}, {40, 10}, {35, 10}, {35, 4}, {30, 4}, {30, 10}, {25, 10},
                             {25, 4}, {20, 4}, {20, 10}, {15, 10}, {15, 4}, {10, 4}, {10, 10}, {0, 10}};
  const struct {
    const char* name;
    std::vector<Pt> outline;
    std::vector<double> slopes;
    uint64_t hash;
  } cases[] = {
      {"L mixed",
       {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}},
       {0.4, 0.6, 0.5, 0.8, 0.3, 0.7},
       0x784ed590f6ef19dcull},
      {"gables", {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {e, 0.0, e, 0.0}, 0xecb86f4f1d70402bull},
      {"comb", comb, std::vector<double>(comb.size(), e), 0x3bb78b379c8a9befull},
      {"random 50", roof_outlines::RandomOutline(50, 7), std::vector<double>(50, e), 0x3b238f2d5c9e83f6ull},
      {"random 120 mixed", roof_outlines::RandomOutline(120, 3), Slopes(120, 3), 0xe9b0849606236f21ull},
      {"random 500", roof_outlines::RandomOutline(500, 7), std::vector<double>(500, e), 0xf08c7e0cd314700cull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t error = -1;
    const uint64_t h = Fingerprint(c.outline, c.slopes, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(h, c.hash) << std::hex << "0x" << h;
  }
}

}  // namespace
