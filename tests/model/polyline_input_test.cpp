// The polygon input back-ends on the model's figures.
#include "kernel/polyline_input.h"

#include <cmath>
#include <map>
#include <vector>

#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/points.h"
#include "model/ModelObjectEnv.h"
#include "tests/support/UndoJournalSteps.h"

namespace {

class InputParameters : public RecordingServices {
 public:
  double GETPAR(int32_t n) override { return n == 12 ? 0.5 : n == 5 ? angle : 0.0; }
  int32_t IGTPAR(int32_t n) override { return n == 73 ? 36 : n == 8 ? 3 : n == 9 ? 1 : n == 7 ? 2 : 0; }
  double angle = 0;
};

class PolylineInputTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&params);
    UNDOINIT();
    EINGHOEHE(12);
  }
  int32_t Point(double x, double y) {
    int32_t p = 0;
    NEWPKT(x, y, 0.5, p);
    return p;
  }
  struct Fig {
    int32_t type = 0, n = 0, pts[5] = {};
  };
  static Fig Read(int32_t figure) {
    Fig f;
    int32_t pen = 0, lt = 0;
    f.n = Records().getFig(figure, f.type, pen, lt, f.pts, 5);
    return f;
  }
  static std::vector<double> XYZ(int32_t point) {
    double x, y, z;
    GETPKT(point, x, y, z);
    return {x, y, z};
  }
  InputParameters params;
  int32_t figures = 0, current = 0, error = 0;
};

TEST_F(PolylineInputTest, LinesNeedACurrentPointAndALength) {
  EINGLINIE(1, figures, current, 1, 1, error);
  EXPECT_EQ(error, 1);
  current = Point(0, 0);
  EINGLINIE(1, figures, current, 0, 0, error);
  EXPECT_EQ(error, 1);  // the same point, checked
  EINGLINIE(1, figures, current, 3, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(XYZ(current), (std::vector<double>{3, 0, 0.5}));  // at the input height
  EXPECT_EQ(CALLG.wallInput.WFIGLISSAV, figures);
  EINGLETZTLOES(figures, current);
  EXPECT_EQ(figures, 0);
  EXPECT_EQ(XYZ(current), (std::vector<double>{0, 0, 0.5}));
}

TEST_F(PolylineInputTest, ArcsAroundACentreOrThroughAPoint) {
  current = Point(2, 0);
  const int32_t start = current;
  EINGBOGEN(figures, 3, current, Point(0, 0), 0, 2, error);
  ASSERT_EQ(error, 0);
  Fig f = Read(LISVAL(figures));
  EXPECT_EQ(f.type, 3);
  EXPECT_EQ(f.pts[0], start);
  EXPECT_EQ(XYZ(current), (std::vector<double>{0, 2, 0.5}));
  // Picking the current point again closes a full circle.
  EINGBOGEN(figures, 4, current, Point(0, 0), 0, 2, error);
  EXPECT_EQ(Read(LISVAL(figures)).type, 5);
  // Through (0, -2) from (0, 2) to (2, 0): counter-clockwise about the origin.
  const int32_t second = Point(2, 0);
  EINGBOGEN(figures, 0, current, second, 0, -2, error);
  ASSERT_EQ(error, 0);
  f = Read(LISVAL(figures));
  EXPECT_EQ(f.type, 3);
  EXPECT_NEAR(XYZ(f.pts[1])[0], 0, 1e-9);
  EXPECT_NEAR(XYZ(f.pts[1])[1], 0, 1e-9);
  EXPECT_EQ(current, second);
  // Three points on one line give no circle.
  EINGBOGEN(figures, 0, current, Point(4, 0), 3, 0, error);
  EXPECT_EQ(error, 1);
}

TEST_F(PolylineInputTest, RectanglesFollowTheCoordinateAxes) {
  current = Point(0, 0);
  EINGRECHTECK(figures, current, 4, 2, error);
  ASSERT_EQ(error, 0);
  std::vector<int32_t> sides = ListValues(figures);
  ASSERT_EQ(sides.size(), 4u);
  EXPECT_EQ(XYZ(Read(sides[3]).pts[1]), (std::vector<double>{4, 0, 0.5}));  // the first side made
  figures = 0;
  // A corner on an axis through the first corner would give sides of no length.
  for (double x : {0.0, 4.0}) {
    EINGRECHTECK(figures, current, x, x == 0 ? 2 : 0, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(figures, 0);
  }
  params.angle = 45;
  EINGRECHTECK(figures, current, 0, 2, error);
  ASSERT_EQ(error, 0);
  sides = ListValues(figures);
  const std::vector<double> c2 = XYZ(Read(sides[3]).pts[1]);
  EXPECT_NEAR(c2[0], 1, 1e-9);
  EXPECT_NEAR(c2[1], 1, 1e-9);
  // A corner on the rotated x axis is refused.
  figures = 0;
  EINGRECHTECK(figures, current, 3, 3, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(figures, 0);
}

TEST_F(PolylineInputTest, CirclesNeedARadius) {
  EINGKREIS(figures, 1, 1, 0, error);
  EXPECT_EQ(error, 1);
  EINGKREIS(figures, 1, 1, 2, error);
  ASSERT_EQ(error, 0);
  const Fig f = Read(LISVAL(figures));
  EXPECT_EQ(f.type, 5);
  EXPECT_EQ(f.pts[0], f.pts[2]);
  EXPECT_EQ(XYZ(f.pts[0]), (std::vector<double>{3, 1, 0.5}));
}

TEST_F(PolylineInputTest, PolygonTakesTheFiguresWithArcsInPiecesAndIsRecorded) {
  EINGPOLY(figures);
  EXPECT_TRUE(UndoJournalSteps().empty());
  current = Point(2, 0);
  EINGLINIE(1, figures, current, 4, 0, error);
  EINGBOGEN(figures, 3, current, Point(2, 0), 2, 2, error);  // a quarter: 9 pieces
  EINGPOLY(figures);
  EXPECT_EQ(figures, 0);
  EXPECT_EQ(CALLG.wallInput.WFIGLISSAV, 0);
  const std::vector<int32_t> elements = ListValues(GETOBJLIS());
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(GETTYP(elements[0]), 5);
  ASSERT_EQ(UndoJournalSteps().size(), 1u);
  EXPECT_EQ(UndoJournalSteps()[0].code, 1000);
  EXPECT_EQ(ListValues(UndoJournalSteps()[0].data1), elements);
}

}  // namespace
