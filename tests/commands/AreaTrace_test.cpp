#include "commands/AreaTrace.h"

#include "kernel/KernelTestEnv.h"
#include "model/AoArc.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/FigureChains.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class AreaTraceTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    RegisterLineKindRoutines();
    RegisterArcKindRoutines();
  }
};

}  // namespace

TEST_F(AreaTraceTest, TracesTheRoomAroundThePointFromTheStoredFigures) {
  // Two rooms side by side; the point lies in the right one.
  int32_t list = ClosedChain({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  LISAPPEND(list, StoredLine(5, 0, 5, 6));
  std::vector<UmrissEintrag> outline;
  ASSERT_EQ(FLCHUMRISS(7, 2, list, 0, outline), 0);
  ASSERT_EQ(outline.size(), 4u);
  const std::vector<std::pair<double, double>> corners{{10, 0}, {5, 0}, {5, 6}, {10, 6}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(outline[i].code, 1);
    EXPECT_DOUBLE_EQ(outline[i].x, corners[i].first) << i;
    EXPECT_DOUBLE_EQ(outline[i].y, corners[i].second) << i;
  }
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(AreaTraceTest, FailuresAreReportedAsTheirMessages) {
  const int32_t list = ClosedChain({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  std::vector<UmrissEintrag> outline;
  EXPECT_EQ(FLCHUMRISS(5, 0, list, 0, outline), 154);
  EXPECT_EQ(FLCHUMRISS(5, 3, 0, 0, outline), 157);
  // An arc among the walls cannot be traced.
  Ao::Arc arc;
  arc.start = PktMemNew(6, 3, 0);
  arc.end = PktMemNew(4, 3, 0);
  arc.centre = PktMemNew(5, 3, 0);
  int32_t withArc = list;
  LISAPPEND(withArc, arc.CreateObject());
  EXPECT_EQ(FLCHUMRISS(5, 1, withArc, 0, outline), 155);
  EXPECT_TRUE(outline.empty());
  EXPECT_EQ(services.messages, (std::vector<int32_t>{10154, 10157, 10155}));
}
