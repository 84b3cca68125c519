#pragma once

#include <cstddef>
#include <vector>

// The signed plan area (shoelace) of a closed polygon of points whose x and
// y come first (p[0], p[1]): positive counter-clockwise.
template <class P>
double SignedPlanArea(const std::vector<P>& p) {
  double a = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const P& u = p[i];
    const P& v = p[(i + 1) % p.size()];
    a += u[0] * v[1] - v[0] * u[1];
  }
  return a / 2;
}
