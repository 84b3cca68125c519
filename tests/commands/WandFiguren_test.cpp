// The figure lists of a 2D wall in hand: walked list by list, deleted with
// their figures, and left alone when the object goes.
#include "commands/WandFiguren.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/InputTestEnv.h"
#include "graphics/Visitor3D.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

struct LineRecorder : Visitor3D {
  void VisitLine(Ao::Line& line) override { seen.push_back(line.ref ? line.ref->objectNumber : 0); }
  std::vector<int32_t> seen;
};

class WandFigurenTest : public InputTest {
 protected:
  static int32_t Line(double y) {
    const int32_t points[2] = {PktMemNew(0, y, 0), PktMemNew(5, y, 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, points);
    return obj;
  }
};

TEST_F(WandFigurenTest, ListsAreWalkedInOrderAndDeletedWithTheirFigures) {
  const int32_t a = Line(0), b = Line(1), c = Line(2);
  const int32_t heads[2] = {LISPUSH(LISPUSH(0, b), a), LISPUSH(0, c)};
  int32_t handle = 0;
  MEMPUTI(handle, heads, 2);
  {
    WandFiguren figures(handle);
    EXPECT_EQ(figures.count, 2);
    LineRecorder visitor;
    figures.Visit(visitor);
    EXPECT_EQ(visitor.seen, (std::vector<int32_t>{a, b, c}));
  }
  // Gone out of scope: the array is still there.
  WandFiguren again(handle);
  ASSERT_EQ(again.count, 2);
  EXPECT_EQ(again.lists[0], heads[0]);
  EXPECT_EQ(again.Delete(), 0);
  EXPECT_EQ(again.handle, 0);
  EXPECT_EQ(again.count, 0);
  EXPECT_EQ(again.Delete(), 0) << "a second delete finds nothing";

  WandFiguren none(0);
  LineRecorder visitor;
  none.Visit(visitor);
  EXPECT_TRUE(visitor.seen.empty());
}

}  // namespace
