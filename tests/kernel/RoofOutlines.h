#pragma once
// Random roof outlines shared by the roof solver's tests and benchmark.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "kernel/kernel_state.h"
#include "kernel/roof_solver.h"

namespace roof_outlines {

using Pt = std::array<double, 2>;

// A star-shaped simple polygon of n points, counter-clockwise.
inline std::vector<Pt> RandomOutline(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> radius(50.0, 100.0), jitter(0.0, 0.5);
  std::vector<Pt> out;
  for (size_t i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * (static_cast<double>(i) + jitter(gen)) / static_cast<double>(n);
    const double r = radius(gen);
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

// The solver's faces of an outline, split at the negated point numbers.
struct Face {
  std::vector<std::array<double, 3>> pts;
};

struct Result {
  int32_t error = 0;
  std::vector<Face> faces;
};

// The solver's written arrays (capacity entries each) and its error word.
struct Arrays {
  int32_t error = 0;
  std::vector<double> x, y, z;
  std::vector<int32_t> nums;
};

inline Arrays SolveArrays(const std::vector<Pt>& outline, const std::vector<double>& slopes, int32_t cap = 20000) {
  CALLG.tolerance = kKernelTolerance;
  std::vector<double> xyz;
  for (const Pt& p : outline) xyz.insert(xyz.end(), {p[0], p[1], 0.0});
  Arrays a;
  a.x.assign(static_cast<size_t>(cap), 0.0);
  a.y.assign(static_cast<size_t>(cap), 0.0);
  a.z.assign(static_cast<size_t>(cap), 0.0);
  a.nums.assign(static_cast<size_t>(cap), -7);
  a.error = SolveRoofFaces(xyz.data(), slopes.data(), static_cast<int32_t>(outline.size()), a.x.data(), a.y.data(),
                           a.z.data(), a.nums.data(), cap);
  return a;
}

inline Result Solve(const std::vector<Pt>& outline, const std::vector<double>& slopes) {
  const Arrays a = SolveArrays(outline, slopes, std::max<int32_t>(20000, 16 * static_cast<int32_t>(outline.size())));
  Result r;
  r.error = a.error;
  if (r.error != 0) return r;
  Face f;
  for (size_t k = 0; k < a.nums.size() && a.nums[k] != -1; ++k) {
    f.pts.push_back({a.x[k], a.y[k], a.z[k]});
    if (a.nums[k] < 0) {
      r.faces.push_back(f);
      f.pts.clear();
    }
  }
  return r;
}

}  // namespace roof_outlines
