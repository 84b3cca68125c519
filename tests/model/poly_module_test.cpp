#include <gtest/gtest.h>

#include "kernel/dispatch.h"
#include "kernel/module_line.h"
#include "kernel/pick_context.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/ModelObjectEnv.h"
#include "model/PolyModule.h"
#include "store/kernel_lists.h"

namespace {

class PolyModuleTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    CALLG.view.lowerLimit = -1e20;
    CALLG.view.upperLimit = 1e20;
    CDATEI.selectionValue = -1;
  }
  static int32_t Holders(int32_t line) {
    ObjRef r(line, 0);
    return Ao::Line(&r).refCount;
  }
  static int32_t Record(int32_t obj) {
    int32_t cls = 0, type = 0, act = 0, record = 0;
    GETOBJ(obj, cls, type, act, record);
    return record;
  }
};

// Picking collects each figure whose segment meets the pick box, with one
// more reference; a polygon of another view or on a switched-off layer
// gives nothing.
TEST_F(PolyModuleTest, PickCollectsTheFiguresInTheBox) {
  const int32_t near = NewLine(NewPoint(0, 0, 0), NewPoint(2, 0, 0));
  const int32_t far = NewLine(NewPoint(10, 10, 0), NewPoint(12, 10, 0));
  int32_t poly = 0;
  PUTPOLY(poly, 1, List({near, far}), 0, 0);
  CPICK.box[0] = 1;
  CPICK.box[1] = -1;
  CPICK.box[2] = 3;
  CPICK.box[3] = 1;
  int32_t record = Record(poly);
  const int32_t usesBefore = Holders(near);
  int32_t list = 0;
  WAHLTSTELE(Ao::Poly::kObjClass, Ao::Poly::kTypeCode, record, list);
  EXPECT_EQ(ListValues(list), std::vector<int32_t>{near});
  EXPECT_EQ(Holders(near), usesBefore + 1);
  DELLIS(list);
  // Switched off (the layer complemented) or picked in a view it does not belong to.
  for (auto [layer, view] : {std::pair{~1, 0}, std::pair{1, 3}}) {
    SETPOLYPAR(record, 1, layer);
    SETPOLYPAR(record, 5, view);
    WAHLTSTELE(Ao::Poly::kObjClass, Ao::Poly::kTypeCode, record, list);
    EXPECT_EQ(list, 0) << layer << " " << view;
  }
}

// The hidden-line polyline of a line followed by a four-point arc from its
// end: the arc adds its end point only, as a chord; an arc that does not
// follow on starts again with a jump of pen 0.
// Switching the polygon off and on again takes every figure along.
TEST_F(PolyModuleTest, SwitchingOffAndOnReachesEveryFigure) {
  const int32_t a = NewLine(NewPoint(0, 0, 0), NewPoint(2, 0, 0));
  const int32_t b = NewLine(NewPoint(2, 0, 0), NewPoint(2, 2, 0));
  int32_t poly = 0;
  PUTPOLY(poly, 1, List({a, b}), 0, 0);
  int32_t record = Record(poly);
  auto active = [](int32_t line) {
    ObjRef r(line, 0);
    return Ao::Line(&r).activeCount;
  };
  const int32_t before[2] = {active(a), active(b)};
  int32_t change = -1;
  EINAUSELE(Ao::Poly::kObjClass, Ao::Poly::kTypeCode, record, change);
  EXPECT_EQ(active(a), before[0] - 1);
  EXPECT_EQ(active(b), before[1] - 1);
  change = 1;
  EINAUSELE(Ao::Poly::kObjClass, Ao::Poly::kTypeCode, record, change);
  EXPECT_EQ(active(a), before[0]);
  EXPECT_EQ(active(b), before[1]);
}

TEST_F(PolyModuleTest, ArcsEnterTheHiddenLinePolylineAsChords) {
  const int32_t a = NewPoint(0, 0, 0), b = NewPoint(1, 0, 0);
  int32_t line = 0;
  const int32_t ends[2] = {a, b};
  PUTLIN(line, 2, 1, ends);
  const auto arc = [](int32_t first, int32_t fourth, int32_t pen) {
    int32_t obj = 0;
    const int32_t points[4] = {first, NewPoint(0.9, 0.5, 0), NewPoint(0.5, 0.9, 0), fourth};
    PUTBOGEN4P(obj, pen, 3, points);
    return Record(obj);
  };
  const int32_t c = NewPoint(0, 1, 0), d = NewPoint(5, 5, 0), e = NewPoint(6, 5, 0);
  int32_t last = 0, count = 0;
  LINPOLY(Record(line), last, count);
  BOG4PPOLY(arc(b, c, 4), last, count);
  BOG4PPOLY(arc(d, e, 5), last, count);
  ASSERT_EQ(count, 5);
  const int32_t points[] = {a, b, c, d, e};
  const int16_t pens[] = {2, 4, 0, 5};
  for (int k = 1; k <= count; ++k) EXPECT_EQ(CPOLYLIN.points[k], points[k - 1]) << k;
  for (int k = 2; k <= count; ++k) EXPECT_EQ(CPOLYLIN.pens[k], pens[k - 2]) << k;
  EXPECT_EQ(CPOLYLIN.lineTypes[3], 3);
  EXPECT_EQ(last, e);
}

}  // namespace
