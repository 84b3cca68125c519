#include <gtest/gtest.h>

#include "kernel/pick_context.h"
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
  WAHLTSTPOLY(record, list);
  EXPECT_EQ(ListValues(list), std::vector<int32_t>{near});
  EXPECT_EQ(Holders(near), usesBefore + 1);
  DELLIS(list);
  // Switched off (the layer complemented) or picked in a view it does not belong to.
  for (auto [layer, view] : {std::pair{~1, 0}, std::pair{1, 3}}) {
    SETPOLYPAR(record, 1, layer);
    SETPOLYPAR(record, 5, view);
    WAHLTSTPOLY(record, list);
    EXPECT_EQ(list, 0) << layer << " " << view;
  }
}

}  // namespace
