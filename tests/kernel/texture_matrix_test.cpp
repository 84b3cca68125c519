#include "ElementTestEnv.h"
#include "kernel/texture_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

}  // namespace
