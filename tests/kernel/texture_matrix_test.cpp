#include "ElementTestEnv.h"
#include "kernel/kernel_state.h"
#include "kernel/texture_matrix.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

class TextureMatrixTest : public ElementTest {
 protected:
  // A rectangle w x h standing in the plane x = 3 (normal +x), and the
  // range of u and v over its corners under the matrix of the mode.
  struct Range {
    double uMin = 1e300, uMax = -1e300, vMin = 1e300, vMax = -1e300;
  };
  Range Map(double w, double h, int32_t& mode, const double mapping[9], int32_t pw = 256, int32_t ph = 128) {
    const double c[4][3] = {{3, 1, 2}, {3, 1 + w, 2}, {3, 1 + w, 2 + h}, {3, 1, 2 + h}};
    int32_t p[4];
    for (int i = 0; i < 4; ++i) p[i] = Pt(c[i][0], c[i][1], c[i][2]);
    std::vector<int32_t> figs;
    for (int i = 0; i < 4; ++i) figs.push_back(Line(p[i], p[(i + 1) % 4]));
    const int32_t face = Face(1, figs);
    const double normal[3] = {1, 0, 0};
    double m[16];
    TEXMATRIX(GETATT(face, 11), normal, mapping, mode, m, pw, ph);
    Range r;
    for (const auto& q : c) {
      const double u = q[0] * m[0] + q[1] * m[4] + q[2] * m[8] + m[12];
      const double v = q[0] * m[1] + q[1] * m[5] + q[2] * m[9] + m[13];
      r.uMin = std::min(r.uMin, u), r.uMax = std::max(r.uMax, u);
      r.vMin = std::min(r.vMin, v), r.vMax = std::max(r.vMax, v);
    }
    return r;
  }
};

TEST_F(TextureMatrixTest, RepeatLengthsByMode) {
  struct Case {
    int32_t mode;
    double tileU, tileV, offU, offV;
    double uSpan, vSpan, uMin, vMin;
  } cases[] = {
      {0, 0.5, 0.5, 0, 0, 1, 1, 0, 0},                     // once over the face
      {1, 0.5, 0.25, 0, 0, 4, 4, 0, 0},                     // tiles of the given size
      {1, 0.5, 0.5, 0.25, 0.5, 4, 2, -0.5, -1},             // shifted by the offsets
      {4, 0.5, 0.25, 0.25, 0, 1, 4, 0, 0},                  // fit in u, u offset dropped
      {5, 0.5, 0.25, 0, 0.5, 4, 1, 0, 0},                   // fit in v
      {6, 0.7, 0.3, 0, 0, 3, 3, 0, 0},                      // whole tiles: round(2/0.7) = 3
      {3, 9, 9, 5, 5, 256.0 / 257, 128.0 / 129, 0, 0},      // fit once with a pixel's border
  };
  for (const Case& c : cases) {
    const double mapping[9] = {0, 0, 0, 0, 0, c.tileU, c.tileV, c.offU, c.offV};
    int32_t mode = c.mode;
    const Range r = Map(2, 1, mode, mapping);
    // The rotation may turn u and v over; compare the spans as a pair.
    const double su = r.uMax - r.uMin, sv = r.vMax - r.vMin;
    const bool straight = std::fabs(su - c.uSpan) < 1e-9 && std::fabs(sv - c.vSpan) < 1e-9;
    EXPECT_TRUE(straight) << "mode " << c.mode << ": " << su << " x " << sv;
    EXPECT_NEAR(r.uMin, c.uMin, 1e-9) << "mode " << c.mode;
    EXPECT_NEAR(r.vMin, c.vMin, 1e-9) << "mode " << c.mode;
    EXPECT_EQ(mode, c.mode >= 1 && c.mode <= 6 ? 1 : c.mode);
  }
}

// The section cut of triangles: the pieces written, measured in the plane
// y = 0 of the triangles, against Boost.Geometry's intersection of the
// triangle with the kept depth band (view = world here).
namespace bg = boost::geometry;
using XZ = bg::model::d2::point_xy<double>;

struct Written {
  std::vector<std::array<double, 9>> triangles;
  std::vector<int32_t> tags;
};
Written g_written;

void Collect(const double p1[3], const double p2[3], const double p3[3], int32_t a, int32_t b) {
  g_written.triangles.push_back({p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], p3[0], p3[1], p3[2]});
  g_written.tags.push_back(a * 100 + b);
}

TEST_F(TextureMatrixTest, TrianglesOfASectionKeepTheirPartInTheDepthBand) {
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::copy(identity, identity + 16, CALLG.view.worldToView);
  std::copy(identity, identity + 16, CALLG.view.viewToWorld);
  SectionTriangleWriter previous = SetSectionTriangleWriter(&Collect);
  const double p1[3] = {0, 0, -3}, p2[3] = {4, 0, -3}, p3[3] = {0, 0, 2};
  bg::model::polygon<XZ> triangle;
  bg::append(triangle.outer(), XZ(0, -3));
  bg::append(triangle.outer(), XZ(0, 2));
  bg::append(triangle.outer(), XZ(4, -3));
  bg::append(triangle.outer(), XZ(0, -3));
  auto keptArea = [&](double lower, double upper) {
    std::vector<bg::model::polygon<XZ>> parts;
    bg::intersection(triangle, bg::model::box<XZ>(XZ(-10, lower), XZ(10, upper)), parts);
    double a = 0;
    for (const auto& part : parts) a += bg::area(part);
    return a;
  };
  struct Case {
    const char* what;
    int32_t kind, sectionMode;
    double lowerLimit;
    double shift;  // moves the triangle up
    size_t pieces;
    double lower, upper;  // the band the pieces fill (no band: the whole triangle)
  };
  const Case cases[] = {
      {"plan view: unchanged", 8, 0, 0, 0, 1, -1e9, 1e9},
      {"section plane: up to depth 0, a quadrilateral", 6, 2, 0, 0, 2, -1e9, 0},
      {"section slab: from the lower limit to 0", 6, 1, -1, 0, 2, -1, 0},
      {"wholly above the section", 6, 2, 0, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    g_written = {};
    CALLG.view.kind = c.kind;
    CDATEI.sectionMode = c.sectionMode;
    CALLG.view.lowerLimit = c.lowerLimit;
    const double q1[3] = {p1[0], p1[1], p1[2] + c.shift}, q2[3] = {p2[0], p2[1], p2[2] + c.shift},
                 q3[3] = {p3[0], p3[1], p3[2] + c.shift};
    DREIECKSCHNITT(q1, q2, q3, 4, 7);
    ASSERT_EQ(g_written.triangles.size(), c.pieces) << c.what;
    double area = 0;
    for (size_t i = 0; i < g_written.triangles.size(); ++i) {
      const auto& t = g_written.triangles[i];
      EXPECT_EQ(g_written.tags[i], 407) << c.what;
      EXPECT_EQ(t[0], g_written.triangles[0][0]) << c.what;  // a fan from the first corner
      EXPECT_EQ(t[2], g_written.triangles[0][2]) << c.what;
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(t[3 * k + 1], 0.0) << c.what;
        EXPECT_GE(t[3 * k + 2], std::max(c.lower, -3.0) - 1e-12) << c.what;
        EXPECT_LE(t[3 * k + 2], std::min(c.upper, 2.0) + 1e-12) << c.what;
      }
      area += 0.5 * std::abs((t[3] - t[0]) * (t[8] - t[2]) - (t[6] - t[0]) * (t[5] - t[2]));
    }
    if (c.pieces > 0) {
      EXPECT_NEAR(area, keptArea(c.lower, c.upper), 1e-9) << c.what;
    }
  }
  SetSectionTriangleWriter(previous);
  CALLG.view.kind = 0;
  CDATEI.sectionMode = 0;
}

}  // namespace
