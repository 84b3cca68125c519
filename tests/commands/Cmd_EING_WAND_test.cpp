// The wall menu command driven through the command manager with picked and
// typed points, as a user enters walls.
#include "commands/Cmd_EING_WAND.h"

#include <memory>
#include <vector>

#include "commands/Cmd_EING_WAND_1.h"
#include "commands/Cmd_WAND_STAERKE.h"
#include "commands/InputTestEnv.h"
#include "commands/UndoCommands.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoMZug.h"
#include "model/WallChecks.h"
#include "model/WallKindsEnv.h"

namespace {

constexpr int32_t kWall = 1203;

class WallCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterWallKindsWithPlainLineTurn();
    StandInUndoSteps().clear();
    SetPar(5062, 2.0);
    SetParI(5063, 1);
    SetPar(5012, 0.0);
    SetPar(5013, 3.0);
    SetParI(5857, 1);
    SetParI(kCurrentLayerParam, 2);
    SetParI(6021, 1);
    RegisterWallInputCommands(view.Manager());
    RegisterUndoCommands(view.Manager());
    view.Manager().Register(1388, kKindInput, std::make_unique<EmptyCommand>());
    view.Manager().Execute(view, kWall, 0);
  }
  void Pick(double x, double y) { view.Manager().InputPoint(view, x, y, 0); }
  void Key(int32_t code) { view.Manager().InputKey(view, code); }
  void Form(int32_t f) {
    SetParI(5072, f);
    view.Manager().InputParameter(view, 5072);
  }
  int32_t ChainWalls() { return LENLIS(CALLG.wallInput.WZUGLIS); }
  // The walls of the element the chain became: one wall, or a run's members.
  static std::vector<int32_t> Result() {
    const std::vector<int32_t> list = ListValues(GETOBJLIS());
    if (list.empty()) return {};
    const ObjEntry e = ReadObj(list.back());
    if (e.cls != 3 || e.type != 3) return {list.back()};
    int32_t walls = 0;
    GETMZUG(e.rec, walls);
    return ListValues(walls);
  }
  static void ExpectClosedBodies(const std::vector<int32_t>& walls) {
    for (int32_t wall : walls) {
      std::string why;
      EXPECT_TRUE(ClosedBody(wall, why)) << wall << ": " << why;
    }
  }
  static std::set<XY> Quad(std::initializer_list<XY> points) { return std::set<XY>(points); }
  static bool GuideLocked() { return FindParameter(5063)->IsDisabled() != 0; }
};

// Four walls round a room, the last picked back onto the start: every corner
// mitred, the closing one too, and the chain becomes one run in one undo step.
TEST_F(WallCommandTest, ARoomClosedAtItsStartHasFourMitredCornersInOneUndoStep) {
  EXPECT_EQ(ViewPrompt(), "Wand Linie 1. Punkt = <ESC>");
  Pick(10, 10);
  EXPECT_TRUE(GuideLocked());
  EXPECT_EQ(ViewPrompt(), "Wand Linie: Endpunkt=<ESC>, Ende=<F1>");
  Pick(50, 10);
  Pick(50, 40);
  Pick(10, 40);
  Pick(10, 10);
  EXPECT_EQ(ChainWalls(), 4);
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeF1);
  const std::vector<int32_t> walls = Result();
  ASSERT_EQ(walls.size(), 4u);
  const std::set<XY> expected[4] = {
      Quad({{10, 10}, {50, 10}, {52, 8}, {8, 8}}),
      Quad({{50, 10}, {50, 40}, {52, 42}, {52, 8}}),
      Quad({{50, 40}, {10, 40}, {8, 42}, {52, 42}}),
      Quad({{10, 40}, {10, 10}, {8, 8}, {8, 42}}),
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(BaseCorners(walls[i]), expected[i]) << i;
    EXPECT_EQ(LoadWall(walls[i]).layer, 2) << i;
  }
  ExpectClosedBodies(walls);
  ASSERT_EQ(StandInUndoSteps().size(), 1u);
  EXPECT_EQ(StandInUndoSteps()[0].code, 1000);
  EXPECT_FALSE(GuideLocked());
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(CALLG.markerCount, 0);
  EXPECT_EQ(view.Manager().Current().id, kWall);
  EXPECT_EQ(ViewPrompt(), "Wand Linie 1. Punkt = <ESC>");
}

TEST_F(WallCommandTest, ARectangleMakesFourWallsAndEndsTheChain) {
  Form(5);
  EXPECT_EQ(ViewPrompt(), "Wand Rechteck 1. Punkt = <ESC>");
  Pick(10, 10);
  Pick(50, 40);
  const std::vector<int32_t> walls = Result();
  ASSERT_EQ(walls.size(), 4u);
  ExpectClosedBodies(walls);
  EXPECT_EQ(StandInUndoSteps().size(), 1u);
  EXPECT_EQ(CALLG.markerCount, 0);
  EXPECT_FALSE(GuideLocked());
}

TEST_F(WallCommandTest, AnLOfAStraightAndAnArcWallStaysOpenAndConsistent) {
  SetParI(5063, 2);
  Pick(10, 10);
  Pick(40, 10);
  Form(2);
  EXPECT_EQ(ViewPrompt(), "Wand Kreismittelpunkt=<ESC>, Ende=<F1>");
  Pick(40, 30);
  EXPECT_EQ(ViewPrompt(), "Wand Endpunkt Bogen=<ESC>");
  Pick(70, 30);  // onto the circle: (60, 30)
  EXPECT_EQ(ChainWalls(), 2);
  Key(kCodeF1);
  const std::vector<int32_t> walls = Result();
  ASSERT_EQ(walls.size(), 2u);
  ExpectClosedBodies(walls);
  // Guide 2: the thickness lies to the left, inside the arc.
  const std::set<XY> line = BaseCorners(walls[1]);
  EXPECT_TRUE(line.count({10, 10}) && line.count({10, 12}) && line.count({40, 10})) << ::testing::PrintToString(line);
}

TEST_F(WallCommandTest, BackspaceTakesTheLastWallBackAndThenTheStart) {
  Pick(10, 10);
  Pick(50, 10);
  Pick(50, 40);
  Key(kCodeBackspace);
  EXPECT_EQ(ChainWalls(), 1);
  EXPECT_EQ(ViewPrompt(), "Wand Linie: Endpunkt=<ESC>, Ende=<F1>");
  // An undo while the chain is open reaches the command as Backspace.
  view.Manager().Execute(view, 1020, 0);
  EXPECT_EQ(ChainWalls(), 0);
  EXPECT_TRUE(GuideLocked());
  Key(kCodeBackspace);
  EXPECT_FALSE(GuideLocked());
  EXPECT_EQ(CALLG.markerCount, 0);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(ViewPrompt(), "Wand Linie 1. Punkt = <ESC>");
  Pick(10, 10);
  Pick(50, 10);
  Key(kCodeF1);
  // A single wall is added alone.
  const std::vector<int32_t> list = ListValues(GETOBJLIS());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(ObjRef(list[0], 0).IsWand());
}

TEST_F(WallCommandTest, CoincidentPicksMakeNoWall) {
  Pick(10, 10);
  Pick(10, 10);
  EXPECT_EQ(ChainWalls(), 0);
  Form(2);
  Pick(10, 10);  // a centre on the current point
  EXPECT_EQ(ViewPrompt(), "Wand Kreismittelpunkt=<ESC>, Ende=<F1>");
  Key(kCodeF1);  // nothing was made: only the markers go
  EXPECT_TRUE(GETOBJLIS() == 0);
  EXPECT_TRUE(StandInUndoSteps().empty());
  EXPECT_EQ(CALLG.markerCount, 0);
}

TEST_F(WallCommandTest, LeavingTheChainKeepsTheWallsEnteredSoFar) {
  Pick(10, 10);
  Pick(50, 10);
  Pick(50, 40);
  SetParI(6021, 2);
  view.Manager().InputParameter(view, 6021);
  EXPECT_EQ(Result().size(), 2u);
  EXPECT_FALSE(GuideLocked());
  EXPECT_EQ(CALLG.markerCount, 0);
  EXPECT_EQ(ViewPrompt(), "Wandstärke ändern: Markieren = <ESC>, Ändern = <F1>");
  SetParI(6021, 1);
  view.Manager().InputParameter(view, 6021);
  Pick(10, 60);
  Pick(50, 60);
  view.Manager().Execute(view, 1388, 0);
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 2u);
  EXPECT_EQ(CUNDO.inputState, 0);
}

TEST_F(WallCommandTest, ACircleByRadiusMakesOneCircularWall) {
  SetPar(5160, 10.0);
  Form(7);
  EXPECT_EQ(ViewPrompt(), "Wand Kreismittelpunkt Rad=<ESC>");
  Pick(50, 50);
  const std::vector<int32_t> walls = Result();
  ASSERT_EQ(walls.size(), 1u);
  ExpectClosedBodies(walls);
  EXPECT_EQ(ViewPrompt(), "Wand Kreismittelpunkt Rad=<ESC>");
}

}  // namespace
