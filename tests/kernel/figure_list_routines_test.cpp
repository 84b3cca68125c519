#include "KernelTestEnv.h"
#include "kernel/element_records.h"
#include "kernel/axis_rotation.h"
#include "kernel/figure_list_routines.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class FigureListRoutinesTest : public KernelTest {
 protected:
  int32_t Point(double x, double y) {
    int32_t p = 0;
    NEWPKT(x, y, 0.0, p);
    return p;
  }
  int32_t Line(double x1, double y1, double x2, double y2, int32_t pen = 1) {
    const int32_t pts[2] = {Point(x1, y1), Point(x2, y2)};
    return Records().putFig(1, pen, 1, pts, 2);
  }
  // A four-point arc on the circle about (cx, cy) from angle a to angle b.
  int32_t FourPointArc(double cx, double cy, double r, double a, double b) {
    int32_t pts[4];
    for (int i = 0; i < 4; ++i) {
      const double t = a + (b - a) * i / 3.0;
      pts[i] = Point(cx + r * std::cos(t), cy + r * std::sin(t));
    }
    return Records().putFig(10, 1, 1, pts, 4);
  }
  static int32_t List(const std::vector<int32_t>& figures) {
    int32_t list = 0;
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) list = LISPUSH(list, *it);
    return list;
  }
};

// The run of four-point arcs of one circle around the given arc; a line or
// an arc of another radius ends it.
TEST_F(FigureListRoutinesTest, TheRunOfFourPointArcsOfOneCircle) {
  const int32_t line = Line(-5, 0, 5, 0);
  const int32_t a1 = FourPointArc(0, 0, 5, 0.0, 0.5);
  const int32_t a2 = FourPointArc(0, 0, 5, 0.5, 1.0);
  const int32_t a3 = FourPointArc(0, 0, 5, 1.0, 1.5);
  const int32_t other = FourPointArc(0, 0, 6, 1.5, 2.0);
  const int32_t list = List({line, a1, a2, a3, other});
  EXPECT_EQ(ListValues(BOG4PKETTE(list, a2)), (std::vector<int32_t>{a1, a2, a3}));
  EXPECT_EQ(ListValues(BOG4PKETTE(list, other)), (std::vector<int32_t>{other}));
  EXPECT_EQ(BOG4PKETTE(list, line), 0);
}

// The figures in the window: by their clipped segment or their arc's box,
// and by their pen in modes 1 and 2.
TEST_F(FigureListRoutinesTest, FiguresInTheVisibleWindow) {
  CKONST.window[0] = 0;
  CKONST.window[1] = 0;
  CKONST.window[2] = 10;
  CKONST.window[3] = 10;
  const int32_t inside = Line(1, 1, 2, 2);
  const int32_t outside = Line(11, 11, 12, 12);
  const int32_t crossing = Line(-5, 5, 15, 5);
  const int32_t penZero = Line(3, 3, 4, 4, 0);
  const int32_t arc = FourPointArc(12, 5, 3, 2.5, 3.5);  // reaches in from the right
  const int32_t list = List({inside, outside, crossing, penZero, arc});
  int32_t out = 0;
  FIGLISFENSTER(0, list, out);
  EXPECT_EQ(ListValues(out), (std::vector<int32_t>{inside, crossing, penZero, arc}));
  FIGLISFENSTER(1, list, out);
  EXPECT_EQ(ListValues(out), (std::vector<int32_t>{inside, crossing, arc}));
  FIGLISFENSTER(2, list, out);
  EXPECT_EQ(ListValues(out), (std::vector<int32_t>{penZero}));
}

}  // namespace

namespace {

// The rotation about z by 30 degrees: cos on 0 and 5, sin on 1, -sin on 4;
// about x the same on the y-z block.
TEST(AxisRotation, TheRotationMatrixOfEachAxis) {
  const double t = 0.5235987755982988, c = std::cos(t), s = std::sin(t);
  double m[16];
  DREHMAT(3, t, m);
  const double z[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m[i], z[i]) << i;
  DREHMAT(1, t, m);
  const double x[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m[i], x[i]) << i;
  double dc = 0, ds = 0;
  LINRICHT(1, 1, 4, 5, dc, ds);
  EXPECT_DOUBLE_EQ(dc, 0.6);
  EXPECT_DOUBLE_EQ(ds, -0.8);
}

}  // namespace
