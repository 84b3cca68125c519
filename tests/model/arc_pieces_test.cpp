// Arcs broken into four-point pieces, on the model's figures.
#include "kernel/arc_pieces.h"

#include <cmath>
#include <vector>

#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/points.h"
#include "store/MemMem.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"

namespace {

class CircleParts : public RecordingServices {
 public:
  int32_t IGTPAR(int32_t n) override { return n == 73 ? 36 : 0; }
};

constexpr double kDeg = 3.141592653589793 / 180;

class ArcPiecesTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&parts);
  }
  int32_t Point(double x, double y) {
    int32_t p = 0;
    NEWPKT(x, y, 0, p);
    return p;
  }
  // An arc of radius 2 about the origin from angle a to angle b (degrees).
  int32_t Arc(int32_t type, double a, double b) {
    start = Point(2 * std::cos(a * kDeg), 2 * std::sin(a * kDeg));
    end = type == 5 || a == b ? start : Point(2 * std::cos(b * kDeg), 2 * std::sin(b * kDeg));
    const int32_t pts[3] = {start, Point(0, 0), end};
    int32_t obj = 0;
    PUTFIG(type, 1, 1, pts, 0, obj);
    return obj;
  }
  // The pieces in running order: the angles of their ends in degrees.
  std::vector<double> EndAngles(int32_t arc, std::vector<int32_t>* ends = nullptr) {
    int32_t list = 0, count = 0;
    BOGZERLEG(arc, list, count);
    REVLIS(list);
    EXPECT_EQ(LENLIS(list), count);
    std::vector<double> angles;
    for (int32_t piece : ListValues(list)) {
      int32_t type = 0, pen = 0, lt = 0, pts[5] = {};
      EXPECT_EQ(Records().getFig(piece, type, pen, lt, pts, 5), 4);
      EXPECT_EQ(type, 10);
      double x, y, z;
      GETPKT(pts[3], x, y, z);
      double a = std::atan2(y, x) / kDeg;
      if (a < -1e-9) a += 360;
      angles.push_back(a);
      if (ends) ends->push_back(pts[3]);
    }
    return angles;
  }
  CircleParts parts;
  int32_t start = 0, end = 0;
};

void ExpectAngles(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

TEST_F(ArcPiecesTest, PiecesBreakOnTheAngularGrid) {
  std::vector<int32_t> ends;
  ExpectAngles(EndAngles(Arc(3, 0, 90), &ends), {10, 20, 30, 40, 50, 60, 70, 80, 90});
  EXPECT_EQ(ends.back(), end);  // the arc's own end point
  ExpectAngles(EndAngles(Arc(3, 5, 25)), {10, 20, 25});
  ExpectAngles(EndAngles(Arc(4, 25, 5)), {20, 10, 5});
}

TEST_F(ArcPiecesTest, FullCircleClockwiseRunsClockwiseFromItsStart) {
  const std::vector<double> angles = EndAngles(Arc(4, 0, 0));
  ASSERT_EQ(angles.size(), 36u);
  EXPECT_NEAR(angles[0], 350, 1e-9);
  EXPECT_NEAR(angles[35], 0, 1e-9);
}

// Arcs without angles: one piece from start to end, whatever the type.
TEST_F(ArcPiecesTest, ArcWithoutAnglesIsOneDegeneratePiece) {
  const double nan = std::nan(""), huge = 1e308;
  struct Case {
    const char* what;
    double s[2], o[2], e[2];
  } const cases[] = {
      {"start at the centre", {0, 0}, {0, 0}, {1, 1}},
      {"end not a number", {2, 0}, {0, 0}, {nan, 0}},
      {"centre infinite", {2, 0}, {HUGE_VAL, 0}, {0, 2}},
      {"radius beyond the doubles", {-huge, -huge}, {huge, huge}, {0, 2}},
  };
  for (const Case& c : cases)
    for (int32_t type : {3, 4}) {
      const int32_t s = Point(c.s[0], c.s[1]), e = Point(c.e[0], c.e[1]);
      const int32_t pts[3] = {s, Point(c.o[0], c.o[1]), e};
      int32_t arc = 0, list = 0, count = 0;
      PUTFIG(type, 1, 1, pts, 0, arc);
      BOGZERLEG(arc, list, count);
      ASSERT_EQ(count, 1) << c.what;
      int32_t t = 0, pen = 0, lt = 0, got[5] = {};
      ASSERT_EQ(Records().getFig(LISVAL(list), t, pen, lt, got, 5), 4) << c.what;
      EXPECT_EQ(got[0], s) << c.what;
      EXPECT_EQ(got[3], e) << c.what;
    }
}

TEST_F(ArcPiecesTest, ThirdPointsCentresAndPlanes) {
  const double s[3] = {2, 0, 0}, e[3] = {0, 2, 0}, o[3] = {0, 0, 0};
  double a[3], b[3];
  BOGDRITTEL(s, e, o, a, b);
  EXPECT_NEAR(std::atan2(a[1], a[0]) / kDeg, 30, 1e-9);
  EXPECT_NEAR(std::atan2(b[1], b[0]) / kDeg, 60, 1e-9);
  EXPECT_NEAR(std::hypot(a[0], a[1]), 2, 1e-9);

  double xc = 0, yc = 0;
  int32_t flag = 0;
  KREISMITTE3P(0, 0, 2, 0, 1, 1, xc, yc, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(xc, 1, 1e-9);
  EXPECT_NEAR(yc, 0, 1e-9);
  KREISMITTE3P(0, 0, 1, 0, 2, 0, xc, yc, flag);
  EXPECT_EQ(flag, 1);

  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0}, p4[3] = {2, 0, 0};
  double na, nb, nc, d;
  EBENE3P(p1, p2, p3, na, nb, nc, d);
  EXPECT_DOUBLE_EQ(nc, 1);
  EXPECT_DOUBLE_EQ(na, 0);
  EXPECT_DOUBLE_EQ(d, 0);
  EBENE3P(p1, p2, p4, na, nb, nc, d);
  EXPECT_EQ(na * na + nb * nb + nc * nc, 0);
  EXPECT_EQ(PKTAUSGER(p1, p2, p4), 0);
  EXPECT_EQ(PKTAUSGER(p1, p2, p3), 1);
}

TEST(UnitDirection, InSpaceAnyPositiveDistanceDividesElseTheXAxis) {
  struct Case {
    double a[3], b[3], want[3];
  } cases[] = {
      {{1, 2, 3}, {4, 6, 3}, {0.6, 0.8, 0}},
      {{0, 0, 0}, {0, 0, -2}, {0, 0, -1}},
      {{0, 0, 0}, {0, 1e-100, 0}, {0, 1, 0}},  // no tolerance
      {{5, 5, 5}, {5, 5, 5}, {1, 0, 0}},
      {{0, 0, 0}, {NAN, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    double d[3];
    EINHVEKTOR3D(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2], d[0], d[1], d[2]);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(d[i], c.want[i]) << c.b[0] << " " << c.b[1] << " " << c.b[2];
  }
}

}  // namespace
