// The point move driven through the command manager: points marked by
// window and by a pick, moved by a start and an end point, one undo step.
#include <vector>

#include "InputTestEnv.h"
#include "LineElements.h"
#include "commands/CommandTable.h"
#include "commands/PointMove.h"
#include "commands/UndoCommands.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoLine.h"
#include "store/PktMem.h"

namespace {

class PointMoveTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    RegisterTableCommandsAndEnd({1265});
    UNDOINIT();
    Window200();
    SetParI(5166, 1);
    SetParI(5055, 1);
    first = NewLine(5, 5, 20, 5);
    second = NewLine(20, 5, 20, 40);  // from the first line's end
    other = NewLine(100, 100, 120, 100);
  }
  void TearDown() override {
    MANPREFLOES();
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  void Pick(double x, double y, int32_t keys = 0) { view.Manager().InputPoint(view, x, y, keys); }

  int32_t first = 0, second = 0, other = 0;
};

TEST_F(PointMoveTest, MarkedPointsMoveAndTheirElementsFollowInOneUndoStep) {
  Run(1265);
  EXPECT_EQ(ViewPrompt(), "Punktverschieben: Markieren = <ESC>, Definition Ende = <F1>");
  Pick(15, 0, kCtrl);  // a window round (20, 5) and (20, 40)'s start only
  Pick(25, 10);
  auto* command = dynamic_cast<Cmd_MANP_PVER*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(LENLIS(command->Selection()), 2);  // both lines' points at the corner
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Punktverschieben: Anfangspunkt = <ESC>, Anfangspunkt OK = <F1>");
  Pick(20, 5);
  EXPECT_EQ(ViewPrompt(), "Punktverschieben: Endpunkt = <ESC>, Ende = <F1>");
  Pick(22, 9);
  EXPECT_EQ(LineEnds(first), (std::vector<double>{5, 5, 22, 9}));
  EXPECT_EQ(LineEnds(second), (std::vector<double>{22, 9, 20, 40}));
  EXPECT_EQ(LineEnds(other), (std::vector<double>{100, 100, 120, 100}));
  EXPECT_EQ(command->Selection(), 0);  // back to marking
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(LineEnds(first), (std::vector<double>{5, 5, 20, 5}));
  EXPECT_EQ(LineEnds(second), (std::vector<double>{20, 5, 20, 40}));
}

TEST_F(PointMoveTest, NothingMarkedOrAZeroVectorMovesNothing) {
  Run(1265);
  Key(kCodeF1);  // nothing marked: still marking
  EXPECT_EQ(ViewPrompt(), "Punktverschieben: Markieren = <ESC>, Definition Ende = <F1>");
  Pick(100, 100);  // a pick on the stored point
  auto* command = dynamic_cast<Cmd_MANP_PVER*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(LENLIS(command->Selection()), 1);
  Key(kCodeF1);
  Key(kCodeF1);  // the proposed start point taken
  Pick(100, 100);  // no vector: the points stay marked for another end point
  EXPECT_EQ(LineEnds(other), (std::vector<double>{100, 100, 120, 100}));
  EXPECT_EQ(LENLIS(command->Selection()), 1);
  Pick(100, 90);
  EXPECT_EQ(LineEnds(other), (std::vector<double>{100, 90, 120, 100}));
}

}  // namespace
