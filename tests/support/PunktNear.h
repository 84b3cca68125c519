#pragma once

#include <gtest/gtest.h>

#include "geom/Punkt3D.h"

// The point's coordinates each within the tolerance of x, y and z.
inline void ExpectPunkt(const Punkt3D& p, double x, double y, double z, double tolerance = 1e-9) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
  EXPECT_NEAR(p.z, z, tolerance);
}
