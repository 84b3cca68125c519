// The cut lines of the 3D hatch drawer's objects at the depth limits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geom/Umriss.h"
#include "graphics/HSchnitt.h"
#include "graphics/VisitorGraf.h"
#include "kernel/ElementTestEnv.h"
#include "kernel/PolyhedronBodies.h"

namespace {

class LineRecorder : public VisitorGraf {
 public:
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t, int32_t) override { lines.push_back({a, b}); }
  struct Seg {
    Punkt3D a, b;
  };
  std::vector<Seg> lines;
  double Length() const {
    double l = 0;
    for (const Seg& s : lines) l += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    return l;
  }
};

using CutLinesTest = ElementTest;

TEST_F(CutLinesTest, CutLinesAtTheLimitsItCrossesSingleOrChained) {
  const auto box = planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3);
  struct Case {
    double low, high;
    int32_t chain;
    size_t lines;
    double length;
  };
  const Case cases[] = {
      {1.0, 2.0, 0, 8, 28.0},   // both limits, each side of the box on its own
      {1.0, 2.0, 1, 8, 28.0},   // the same lines as two chained contours
      {-1.0, 2.0, 1, 4, 14.0},  // only the upper limit cuts
      {-1.0, 4.0, 0, 0, 0.0},   // the box lies between the limits
      {0.0, 3.0, 0, 0, 0.0},    // and touches both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    SCOPED_TRACE(c.chain);
    LineRecorder v;
    Umriss& faces = HSchnitt::FaceOutline();
    faces.Clear();
    AddFaceContours(faces, planbodies::FaceList(box));
    v.View().depthLow = c.low;
    v.View().depthHigh = c.high;
    HSchnittDraw draw(&v);
    draw.Draw(c.chain);
    EXPECT_EQ(v.lines.size(), c.lines);
    EXPECT_NEAR(v.Length(), c.length, 1e-9);
  }
}

}  // namespace
