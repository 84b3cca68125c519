// The wall menu command driven through the command manager with picked and
// typed points, as a user enters walls.
#include "commands/Cmd_EING_WAND.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "commands/Cmd_EING_WAND_1.h"
#include "commands/Cmd_WAND_STAERKE.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/UndoCommands.h"
#include "graphics/DcOutput.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/RasterCanvas.h"
#include "graphics/VisitorDraw.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/views.h"
#include "kernel/object_table.h"
#include "model/AGeschoss.h"
#include "model/AGeschossTabelle.h"
#include "kernel/attributes.h"
#include "kernel/body_input.h"
#include "model/FigureKernel.h"
#include "kernel/points.h"
#include "model/AoFlaeche.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoMarker.h"
#include "model/AoVBlock.h"
#include "model/ModelVisitors.h"
#include "model/StoreyTables.h"
#include "model/WallChecks.h"
#include "model/WallKindsEnv.h"
#include "model/RoomAreaEnv.h"
#include "model/AoFBVoll.h"
#include "params/ParamFakes.h"
#include "tests/support/UndoJournalSteps.h"
#include "tests/support/WallOpenings.h"
#include "params/ParamIds.h"
#include "tests/graphics/CanvasOutput.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

namespace {

constexpr int32_t kWall = 1203;

class WallCommandWithMarking : public Cmd_EING_WAND {
 public:
  WallCommandWithMarking() { SetSub(2, std::make_unique<Cmd_WAND_STAERKE>(1529)); }
};

class WallCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterWallKindsWithPlainLineTurn();
    UNDOINIT();
    SetPar(5062, 2.0);
    SetParI(5063, 1);
    SetPar(5012, 0.0);
    SetPar(5013, 3.0);
    SetParI(5857, 1);
    SetParI(kParCurrentLayer, 2);
    SetParI(6021, 1);
    view.Manager().Register(kWall, kKindInput, std::make_unique<WallCommandWithMarking>());
    RegisterTableCommandsAndEnd({1020, 1021});
    view.Manager().Execute(view, kWall, 0);
  }
  void Form(int32_t f) {
    SetBarInt(5072, f);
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
  static bool GuideLocked() { return FindParameter(kParWallGuide)->IsDisabled() != 0; }
};

// Four walls round a room, the last picked back onto the start: every corner
// mitred, the closing one too, and the chain becomes one run in one undo step.
// The program's own wall command with both its modes.
class ProgramWallCommandTest : public InputTest {};

TEST_F(ProgramWallCommandTest, TheThicknessModeIsOffered) {
  RegisterTableCommands(view.Manager(), {kWall, 1388});
  SetParI(6021, 2);  // as a drawing may hold it
  view.Manager().Execute(view, kWall, 0);
  CmdEnv env;
  view.Manager().Lookup(kWall, &env);
  EXPECT_NE(dynamic_cast<Cmd_WAND_STAERKE*>(static_cast<Cmd_Multi*>(env.command)->ActiveSub()), nullptr);
  EXPECT_EQ(ParI(6021), 2);
  FakeControl modes(6021, ParamControl::kComboBox);
  FindParameter(6021)->ShowValue(&modes);
  EXPECT_EQ(modes.items, (std::vector<std::string>{"Wand Eingabe", "Wandst\u00e4rke \u00e4ndern"}));
  EXPECT_EQ(modes.selection, 1);
  view.Manager().Execute(view, 1388, 0);
}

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
  ASSERT_EQ(UndoJournalSteps().size(), 1u);
  EXPECT_EQ(UndoJournalSteps()[0].code, 1000);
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
  EXPECT_EQ(UndoJournalSteps().size(), 1u);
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
  EXPECT_TRUE(UndoJournalSteps().empty());
  EXPECT_EQ(CALLG.markerCount, 0);
}

TEST_F(WallCommandTest, LeavingTheChainKeepsTheWallsEnteredSoFar) {
  Pick(10, 10);
  Pick(50, 10);
  Pick(50, 40);
  SetBarInt(6021, 2);
  EXPECT_EQ(Result().size(), 2u);
  EXPECT_FALSE(GuideLocked());
  EXPECT_EQ(CALLG.markerCount, 0);
  EXPECT_EQ(ViewPrompt(), "Wandstärke ändern: Markieren = <ESC>, Ändern = <F1>");
  SetBarInt(6021, 1);
  Pick(10, 60);
  Pick(50, 60);
  EXPECT_TRUE(FindParameter(kParZBottom)->IsDisabled());
  view.Manager().Execute(view, 1388, 0);
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 2u);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_FALSE(FindParameter(kParZBottom)->IsDisabled());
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

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The room entered through the command, drawn in the storey section view:
// the cut outline at the storey's section height, the mitred joints between
// the walls left out.
class WallPlanPixels : public WallCommandTest {
 protected:
  void SetUp() override {
    WallCommandTest::SetUp();
    previousOps = Ao::GetModelVisitorOps();
    InstallModelDrawOps();
    storey.sectionHeight = 1.0;
    storeys.Add(&storey, true);
    storeys.SetCurrent(1);
    previousStoreys = g_CurStoreyTable;
    g_CurStoreyTable = &storeys;
    canvas.Clear(kWhite);
    DrawOntoCanvas(out, canvas);
    visitor.SetOutput(&out);
  }
  void TearDown() override {
    g_CurStoreyTable = previousStoreys;
    Ao::SetModelVisitorOps(previousOps);
    WallCommandTest::TearDown();
  }
  void DrawSection() {
    visitor.SetDrawMode(1);
    // The floor-plan view of the storey: its depth range holds the section height.
    visitor.View().viewId = 3;
    visitor.View().depthLow = 0.0;
    visitor.View().depthHigh = 3.0;
    visitor.drawPass = 3;
    visitor.VisitList(GETOBJLIS(), 0);
  }
  bool Ink(int x, int y) const { return canvas.Pixel(x, 100 - y) != kWhite; }

  Ao::ModelVisitorOps previousOps;
  AGeschoss storey;
  AGeschossTabelle storeys;
  AGeschossTabelle* previousStoreys = nullptr;
  RasterCanvas canvas{101, 101};
  DcOutput out;
  VisitorDraw visitor;
};

TEST_F(WallPlanPixels, ARoomShowsItsInnerAndOuterOutlineCutAtTheSectionHeight) {
  Pick(10, 10);
  Pick(50, 10);
  Pick(50, 40);
  Pick(10, 40);
  Pick(10, 10);
  Key(kCodeF1);
  ASSERT_EQ(Result().size(), 4u);
  DrawSection();
  struct Case {
    int x, y;
    bool ink;
  } cases[] = {
      {30, 10, true},  {30, 8, true},  {30, 40, true}, {30, 42, true},  // the long sides, inside and out
      {10, 25, true},  {8, 25, true},  {50, 25, true}, {52, 25, true},  // the short sides
      {8, 8, true},    {52, 42, true},                                  // outer corners
      {30, 9, false},  {9, 25, false},                                  // within a wall's cut
      {30, 25, false}, {70, 70, false},                                 // inside the room and outside
  };
  for (const Case& c : cases) EXPECT_EQ(Ink(c.x, c.y), c.ink) << c.x << ", " << c.y;
  // The joints between the walls, from inner to outer corner, are left out.
  for (auto [x, y] : {std::pair{9, 9}, std::pair{51, 9}, std::pair{51, 41}, std::pair{9, 41}})
    EXPECT_FALSE(Ink(x, y)) << x << ", " << y;
}

TEST_F(WallPlanPixels, AnOpenRunShowsItsEndsButNotItsJoint) {
  Pick(10, 10);
  Pick(50, 10);
  Pick(50, 40);
  Key(kCodeF1);
  DrawSection();
  EXPECT_TRUE(Ink(10, 9));   // the free start
  EXPECT_TRUE(Ink(51, 40));  // the free end
  EXPECT_FALSE(Ink(51, 9));  // the joint
}

}  // namespace

namespace {

// The snap visitor's answers, given by the test.
class FakePicker : public WallPicker {
 public:
  bool Pick(double, double, int32_t localOnly, WallPick& found) override {
    asked.push_back(localOnly);
    if (pick.picked3D == 0) return false;
    found = pick;
    return true;
  }
  bool NearestOnFaces(int32_t, double, double, double point[3]) override {
    if (!hasOpposite) return false;
    for (int i = 0; i < 3; ++i) point[i] = opposite[i];
    return true;
  }
  WallPick pick;
  bool hasOpposite = false;
  double opposite[3] = {};
  std::vector<int32_t> asked;
};

class ThicknessMarking : public WallCommandTest {
 protected:
  void SetUp() override {
    WallCommandTest::SetUp();
    previousPicker = SetWallPicker(&picker);
    Pick(10, 10);
    Pick(50, 10);
    Pick(third[0], third[1]);
    Key(kCodeF1);
    walls = Result();
    run = ListValues(GETOBJLIS()).back();
    MarkingMode();
  }
  void TearDown() override {
    SetWallPicker(previousPicker);
    WallCommandTest::TearDown();
  }
  Command* Command_() {
    CmdEnv env;
    view.Manager().Lookup(kWall, &env);
    return env.command;
  }
  // The wall command switched to its marking mode, which changes the
  // thickness of what is marked.
  void MarkingMode() {
    SetBarInt(6021, 2);
    marking = static_cast<Cmd_WAND_STAERKE*>(static_cast<Cmd_Multi*>(Command_())->ActiveSub());
  }
  // A quarter-turn arc wall about (90, -30) from (70, -30), entered in the
  // wall mode; the marking mode is left.
  int32_t QuarterArcWall() {
    SetBarInt(6021, 1);
    Pick(70, -30);
    Form(2);
    Pick(90, -30);
    Pick(90, -10);
    Key(kCodeF1);
    Form(1);
    return ListValues(GETOBJLIS()).back();
  }
  // A wall from (30, -20) that butts on the first wall's face at y = 8,
  // entered in the wall mode; the marking mode is back afterwards.
  int32_t ButtingWall() {
    SetBarInt(6021, 1);
    Pick(30, -20);
    Pick(30, 8);
    Key(kCodeF1);
    const int32_t wall = ListValues(GETOBJLIS()).back();
    MarkingMode();
    return wall;
  }
  // A pick on the wall's figure of a face group at (x, y).
  void PickFace(int32_t wall, int group, double x, double y) {
    picker.pick.pathElement = run;
    picker.pick.picked3D = wall;
    picker.pick.point[0] = x;
    picker.pick.point[1] = y;
    picker.pick.last2DFigure = LISVAL(LoadWall(wall).edges[group]);
    Pick(x, y);
  }
  // The wall marked in the marking mode by a pick on the start of its face
  // of the group, the face that stays; the wall made 0.5 thick from it.
  void ThickenFromTheFace(int32_t wall, int group) {
    MarkingMode();
    SetParI(6023, 1);
    const AFigur pickAt(LISVAL(LoadWall(wall).edges[group]), 1);
    PickFace(wall, group, pickAt.pt[0].x, pickAt.pt[0].y);
    ASSERT_EQ(ListValues(marking->MarkedObjects()), std::vector<int32_t>{wall});
    SetPar(6022, 0.5);
    Key(kCodeF1);
  }
  FakePicker picker;
  WallPicker* previousPicker = nullptr;
  std::vector<int32_t> walls;
  int32_t run = 0;
  Cmd_WAND_STAERKE* marking = nullptr;
  // The run's last point: a right-angled corner at (50, 10).
  double third[2] = {50, 40};
};

// The same run with a corner of 45 degrees.
class SlantedCornerMarking : public ThicknessMarking {
 protected:
  SlantedCornerMarking() { third[0] = 80, third[1] = 40; }
};

// Only the first wall is thinned; the second keeps its thickness and its
// faces stay straight: the mitre corner they share goes where the moved
// face meets the second wall's face line (not to the foot on the moved face).
TEST_F(SlantedCornerMarking, TheNeighboursFaceStaysStraightAtTheSharedCorner) {
  ASSERT_EQ(walls.size(), 2u);
  const double second = LoadWall(walls[1]).GetThickness();
  SetParI(6023, 1);
  PickFace(walls[0], Ao::Wand::BottomLeft, 30, 10);
  ASSERT_EQ(ListValues(marking->MarkedObjects()), std::vector<int32_t>{walls[0]});
  // The second wall's face lines before the change, as (point, unit direction).
  struct FaceLine {
    double x, y, dx, dy;
  };
  std::vector<FaceLine> lines;
  const std::vector<int> groups = {Ao::Wand::BottomLeft, Ao::Wand::BottomRight, Ao::Wand::TopLeft, Ao::Wand::TopRight};
  for (int group : groups) {
    const AFigur f(LISVAL(LoadWall(walls[1]).edges[group]), 1);
    const double dx = f.pt[1].x - f.pt[0].x, dy = f.pt[1].y - f.pt[0].y, l = std::hypot(dx, dy);
    lines.push_back({f.pt[0].x, f.pt[0].y, dx / l, dy / l});
  }
  SetPar(6022, 0.5);
  Key(kCodeF1);
  EXPECT_NEAR(LoadWall(walls[0]).GetThickness(), 0.5, 1e-9);
  EXPECT_NEAR(LoadWall(walls[1]).GetThickness(), second, 1e-9);
  for (size_t i = 0; i < groups.size(); ++i)
    for (int32_t figure : ListValues(LoadWall(walls[1]).edges[groups[i]])) {
      const AFigur f(figure, 1);
      for (int k : {0, 1}) {
        const double off = (f.pt[k].x - lines[i].x) * lines[i].dy - (f.pt[k].y - lines[i].y) * lines[i].dx;
        EXPECT_NEAR(off, 0.0, 1e-9) << "group " << groups[i] << " point " << k;
      }
    }
  ExpectClosedBodies(walls);
}

TEST_F(ThicknessMarking, F1GivesTheMarkedRunTheNewThicknessInOneUndoStep) {
  ASSERT_EQ(walls.size(), 2u);
  const double before = LoadWall(walls[0]).GetThickness();
  ASSERT_GT(before, 0.0);
  SetParI(6023, 2);
  PickFace(walls[0], Ao::Wand::BottomLeft, 30, 10);  // the left faces stay
  ASSERT_EQ(ListValues(marking->MarkedObjects()), std::vector<int32_t>{run});
  SetPar(6022, 0.5);
  Key(kCodeF1);
  EXPECT_EQ(marking->MarkedObjects(), 0);
  EXPECT_EQ(CUNDO.inputState, 0);
  for (int32_t wall : walls) {
    EXPECT_NEAR(LoadWall(wall).GetThickness(), 0.5, 1e-9) << wall;
    // The left face stayed on the picked line.
    for (int32_t figure : ListValues(LoadWall(wall).edges[Ao::Wand::BottomLeft])) {
      const AFigur f(figure, 1);
      EXPECT_TRUE(std::fabs(f.pt[0].y - 10) < 1e-9 || std::fabs(f.pt[0].x - 50) < 1e-9) << f.pt[0].x << " " << f.pt[0].y;
    }
  }
  ExpectClosedBodies(walls);
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  for (int32_t wall : walls) EXPECT_NEAR(LoadWall(wall).GetThickness(), before, 1e-9);
}

// A wall that butts against the moved face of a thickened wall follows it.
TEST_F(ThicknessMarking, AWallButtingAgainstTheMovedFaceFollowsIt) {
  const int32_t butting = ButtingWall();
  ASSERT_EQ(GETTYP(butting), Ao::Wand::kTypeCode);
  SetParI(6023, 2);
  PickFace(walls[0], Ao::Wand::BottomLeft, 20, 10);
  SetPar(6022, 0.5);
  Key(kCodeF1);
  EXPECT_NEAR(LoadWall(walls[0]).GetThickness(), 0.5, 1e-9);
  // Its long faces now end on the thickened wall's new face (y = 9.5).
  for (int group : {Ao::Wand::BottomLeft, Ao::Wand::BottomRight, Ao::Wand::TopLeft, Ao::Wand::TopRight}) {
    double top = -1e9;
    for (int32_t figure : ListValues(LoadWall(butting).edges[group])) {
      const AFigur f(figure, 1);
      top = std::max({top, f.pt[0].y, f.pt[1].y});
    }
    EXPECT_NEAR(top, 9.5, 1e-9) << group;
  }
  ExpectClosedBodies({butting});
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  double top = -1e9;
  for (int32_t figure : ListValues(LoadWall(butting).edges[Ao::Wand::BottomLeft])) {
    const AFigur f(figure, 1);
    top = std::max({top, f.pt[0].y, f.pt[1].y});
  }
  EXPECT_NEAR(top, 8.0, 1e-9);
}

// A wall inside a block butts against the moved face: it follows as a
// wall of the drawing does.
TEST_F(ThicknessMarking, AWallInsideABlockFollowsTheMovedFace) {
  SetBarInt(6021, 1);
  Pick(30, -20);
  Pick(30, 8);
  Key(kCodeF1);
  const int32_t butting = ListValues(GETOBJLIS()).back();
  ASSERT_EQ(GETTYP(butting), Ao::Wand::kTypeCode);
  OBJLISLOES(butting);
  int32_t block = 0;
  PUTVBLK(block, LISPUSH(0, butting), 0, 0, 0, 0);
  ADDOBJ(block);
  MarkingMode();
  SetParI(6023, 2);
  PickFace(walls[0], Ao::Wand::BottomLeft, 20, 10);
  SetPar(6022, 0.5);
  Key(kCodeF1);
  EXPECT_NEAR(LoadWall(walls[0]).GetThickness(), 0.5, 1e-9);
  double top = -1e9;
  for (int32_t figure : ListValues(LoadWall(butting).edges[Ao::Wand::BottomLeft])) {
    const AFigur f(figure, 1);
    top = std::max({top, f.pt[0].y, f.pt[1].y});
  }
  EXPECT_NEAR(top, 9.5, 1e-9);
  ExpectClosedBodies({butting});
}

TEST_F(ThicknessMarking, APickMarksTheWallOrItsWholeRunOnce) {
  ASSERT_EQ(walls.size(), 2u);
  ASSERT_NE(marking, nullptr);
  SetParI(6023, 1);
  PickFace(walls[0], Ao::Wand::BottomLeft, 30, 10);
  EXPECT_EQ(ListValues(marking->MarkedObjects()), std::vector<int32_t>{walls[0]});
  PickFace(walls[0], Ao::Wand::BottomRight, 30, 8);  // marked already
  EXPECT_EQ(LENLIS(marking->MarkedObjects()), 1);
  SetParI(6023, 2);
  PickFace(walls[1], Ao::Wand::TopRight, 52, 25);
  EXPECT_EQ(ListValues(marking->MarkedObjects()), (std::vector<int32_t>{run, walls[0]}));
  EXPECT_EQ(ListValues(marking->Sides()), (std::vector<int32_t>{1, -1}));
  EXPECT_EQ(CUNDO.inputState, 2);
  // "Lok" picks on the current layer only.
  SetParI(5081, 2);
  PickFace(walls[1], Ao::Wand::BottomLeft, 50, 25);
  EXPECT_EQ(picker.asked.back(), 1);
}

TEST_F(ThicknessMarking, APickBetweenTheFacesMarksTheMiddle) {
  SetParI(6023, 1);
  picker.hasOpposite = true;
  picker.opposite[0] = 30, picker.opposite[1] = 8;
  // The snapped point lies on the left face, the pick nearer the opposite one.
  picker.pick.point[0] = 30, picker.pick.point[1] = 10;
  picker.pick.pathElement = run;
  picker.pick.picked3D = walls[0];
  picker.pick.last2DFigure = LISVAL(LoadWall(walls[0]).edges[Ao::Wand::BottomLeft]);
  Pick(30, 8.5);
  EXPECT_EQ(ListValues(marking->Sides()), std::vector<int32_t>{0});
  double x, y, z;
  PKTGET(LISVAL(marking->MarkerPoints()), x, y, z);
  EXPECT_DOUBLE_EQ(x, 30);
  EXPECT_DOUBLE_EQ(y, 9);
}

TEST_F(ThicknessMarking, NothingOrAnotherFigureMarksNothingAndBackspaceTakesMarksBack) {
  Pick(30, 30);  // nothing found
  picker.pick.picked3D = walls[0];
  picker.pick.pathElement = run;
  picker.pick.last2DFigure = LISVAL(LoadWall(walls[0]).edges[Ao::Wand::BottomFront]);
  Pick(10, 9);  // an end face: not one of the long faces
  EXPECT_EQ(marking->MarkedObjects(), 0);
  EXPECT_EQ(CUNDO.inputState, 0);
  Key(kCodeBackspace);  // nothing marked: nothing happens
  SetParI(6023, 2);
  PickFace(walls[0], Ao::Wand::BottomLeft, 30, 10);
  PickFace(walls[1], Ao::Wand::BottomLeft, 50, 25);
  SetParI(6023, 1);
  EXPECT_EQ(LENLIS(marking->MarkedObjects()), 1);  // the run, picked twice
  PickFace(walls[1], Ao::Wand::BottomLeft, 50, 25);
  EXPECT_EQ(LENLIS(marking->MarkedObjects()), 2);
  Key(kCodeBackspace);
  EXPECT_EQ(LENLIS(marking->MarkedObjects()), 1);
  EXPECT_EQ(LENLIS(marking->MarkerPoints()), 1);
  Key(kCodeBackspace);
  EXPECT_EQ(marking->MarkedObjects(), 0);
  EXPECT_EQ(marking->PointCount(), 0);
  EXPECT_EQ(CUNDO.inputState, 0);
}

}  // namespace

namespace {

// The default picker: the snap visitor with the thickness filter over the
// drawing, in a window of 100 x 100.
class SnapMarking : public WallCommandTest {
 protected:
  void SetUp() override {
    WallCommandTest::SetUp();
    Pick(10, 10);
    Pick(50, 10);
    Pick(50, 40);
    Key(kCodeF1);
    walls = Result();
    previousOps = Ao::GetModelVisitorOps();
    InstallModelDrawOps();
    SETFENSTER(0, 0, 100, 100);
    SetParI(6023, 1);
    SetBarInt(6021, 2);
    CmdEnv env;
    view.Manager().Lookup(kWall, &env);
    marking = static_cast<Cmd_WAND_STAERKE*>(static_cast<Cmd_Multi*>(env.command)->ActiveSub());
  }
  void TearDown() override {
    Ao::SetModelVisitorOps(previousOps);
    WallCommandTest::TearDown();
  }
  Ao::ModelVisitorOps previousOps;
  std::vector<int32_t> walls;
  Cmd_WAND_STAERKE* marking = nullptr;
};

TEST_F(SnapMarking, APickNearAFaceMarksTheWallWithThatSide) {
  ASSERT_EQ(walls.size(), 2u);
  Pick(30, 10.3);  // outside the wall's left face (the entered line)
  EXPECT_EQ(ListValues(marking->MarkedObjects()), std::vector<int32_t>{walls[0]});
  EXPECT_EQ(ListValues(marking->Sides()), std::vector<int32_t>{-1});
  Pick(52.3, 25);  // outside the second wall's right face
  EXPECT_EQ(ListValues(marking->Sides()), (std::vector<int32_t>{1, -1}));
  Pick(80, 80);  // nothing there
  EXPECT_EQ(LENLIS(marking->MarkedObjects()), 2);
}

TEST_F(SnapMarking, APickBetweenTheFacesKeepsTheMiddleLine) {
  Pick(30, 9.3);  // nearer the left face (y = 10) than the right one (y = 8)
  EXPECT_EQ(ListValues(marking->Sides()), std::vector<int32_t>{0});
  double x, y, z;
  PKTGET(LISVAL(marking->MarkerPoints()), x, y, z);
  EXPECT_NEAR(x, 30, 1e-9);
  EXPECT_NEAR(y, 9, 1e-9);
}

}  // namespace

namespace {

// How many end points of the void's face figures lie on each of the two
// lines y = a and y = b; points elsewhere fail the test.
std::pair<int, int> VoidPointsOn(int32_t opening, double a, double b) {
  int32_t layer = 0, figures = 0, areas = 0, host = 0, number = 0, refPoint = 0;
  GETLEER(ReadObj(opening).rec, layer, figures, areas, host, number, refPoint);
  std::pair<int, int> on{0, 0};
  for (int32_t face : ListValues(areas)) {
    int32_t type = 0, figs = 0, material = 0;
    GETFLCH(type, figs, material, face);
    for (int32_t f : ListValues(figs)) {
      const AFigur c(f, 1);
      for (int k = 0; k < 2; ++k) {
        if (std::fabs(c.pt[k].y - a) < 1e-9) ++on.first;
        else if (std::fabs(c.pt[k].y - b) < 1e-9) ++on.second;
        else ADD_FAILURE() << c.pt[k].x << " " << c.pt[k].y;
      }
    }
  }
  return on;
}

}  // namespace

TEST_F(ThicknessMarking, AnOpeningsPointsOnTheMovedFaceGoWithIt) {
  const int32_t wall = walls[0];
  const double oldRight = AFigur(LISVAL(LoadWall(wall).edges[Ao::Wand::BottomRight]), 1).pt[0].y;
  ASSERT_GT(std::fabs(oldRight - 10.0), 1e-3);
  // An opening through the wall from x = 20 to 22, on both faces.
  MakeWallOpening(wall, {{20.0, 10.0}, {22.0, 10.0}, {22.0, oldRight}, {20.0, oldRight}});
  ASSERT_EQ(ListValues(GETATT(wall, 6)).size(), 1u);
  SetParI(6023, 2);
  PickFace(wall, Ao::Wand::BottomLeft, 30, 10);  // the left faces stay
  SetPar(6022, 0.5);
  Key(kCodeF1);
  const double newRight = AFigur(LISVAL(LoadWall(wall).edges[Ao::Wand::BottomRight]), 1).pt[0].y;
  EXPECT_NEAR(std::fabs(newRight - 10.0), 0.5, 1e-9);
  // Every point of the opening lies on the left face or on the new right face.
  const int32_t opening = ListValues(GETATT(wall, 6)).at(0);
  const std::pair<int, int> moved = VoidPointsOn(opening, 10.0, newRight);
  EXPECT_GT(moved.first, 0);
  EXPECT_GT(moved.second, 0);
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(VoidPointsOn(opening, 10.0, oldRight), moved);
}

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

constexpr double kPi = 3.141592653589793;
constexpr int kStepsPerTurn = 20000;

// The points of an arc from a to b about c in its sense, a included, b not.
void AppendArc(BgPolygon& poly, XY a, XY b, XY c, bool clockwise) {
  const double r = std::hypot(a.x - c.x, a.y - c.y);
  const double a0 = std::atan2(a.y - c.y, a.x - c.x);
  double sweep = std::atan2(b.y - c.y, b.x - c.x) - a0;
  if (clockwise) sweep = -sweep;
  while (sweep <= 0) sweep += 2 * kPi;
  const int n = std::max(1, static_cast<int>(sweep / (2 * kPi) * kStepsPerTurn));
  for (int i = 0; i < n; ++i) {
    const double t = a0 + (clockwise ? -1 : 1) * sweep * i / n;
    bg::append(poly.outer(), BgPoint(c.x + r * std::cos(t), c.y + r * std::sin(t)));
  }
}

// The wall's base face as a polygon: its figures chained end to end, arcs
// in fine steps; empty when they do not close.
BgPolygon BaseOutline(int32_t wall) {
  std::vector<int32_t> figures = FaceOutline(LISVAL(LoadWall(wall).faces[Ao::Wand::Base]));
  BgPolygon poly;
  if (figures.empty()) return poly;
  const XY start{AFigur(figures[0], 1).pt[0].x, AFigur(figures[0], 1).pt[0].y};
  XY at = start;
  while (!figures.empty()) {
    bool found = false;
    for (size_t i = 0; i < figures.size() && !found; ++i) {
      const AFigur f(figures[i], 1);
      const XY a{f.pt[0].x, f.pt[0].y}, b{f.pt[1].x, f.pt[1].y};
      const bool forward = a == at;
      if (!forward && !(b == at)) continue;
      const XY from = forward ? a : b, to = forward ? b : a;
      if (f.subtype == AFigur::kArcCcw || f.subtype == AFigur::kArcCw) {
        AppendArc(poly, from, to, {f.pt[2].x, f.pt[2].y}, (f.subtype == AFigur::kArcCw) == forward);
      } else if (f.subtype == AFigur::kBogen4P) {
        // Four points at equal steps along an arc: the circle through the
        // first three, in their sense.
        const XY p0 = a, p1{f.pt[3].x, f.pt[3].y}, p2{f.pt[4].x, f.pt[4].y};
        const double d = 2 * (p0.x * (p1.y - p2.y) + p1.x * (p2.y - p0.y) + p2.x * (p0.y - p1.y));
        const double s0 = p0.x * p0.x + p0.y * p0.y, s1 = p1.x * p1.x + p1.y * p1.y, s2 = p2.x * p2.x + p2.y * p2.y;
        const XY centre{(s0 * (p1.y - p2.y) + s1 * (p2.y - p0.y) + s2 * (p0.y - p1.y)) / d,
                        (s0 * (p2.x - p1.x) + s1 * (p0.x - p2.x) + s2 * (p1.x - p0.x)) / d};
        const bool clockwise = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x) < 0;
        AppendArc(poly, from, to, centre, clockwise == forward);
      } else {
        bg::append(poly.outer(), BgPoint(from.x, from.y));
      }
      at = to;
      figures.erase(figures.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
    }
    if (!found) return BgPolygon();
  }
  if (!(at == start)) return BgPolygon();
  bg::append(poly.outer(), BgPoint(start.x, start.y));
  bg::correct(poly);
  return poly;
}

// The long-face end points of the wall's base, with their distances from c.
std::vector<XY> FaceEnds(int32_t wall) {
  std::vector<XY> ends;
  for (int group : {Ao::Wand::BottomLeft, Ao::Wand::BottomRight})
    for (int32_t figure : ListValues(LoadWall(wall).edges[group])) {
      const AFigur f(figure, 1);
      ends.push_back({f.pt[0].x, f.pt[0].y});
      ends.push_back({f.pt[1].x, f.pt[1].y});
    }
  return ends;
}

// An arc wall about (20, 8) from (20, -2) a quarter turn up to (30, 8),
// where its end face lies on the right face (y = 8) of the run's first
// wall, which is then thinned to 0.5 with its left face kept (y = 10): the
// arc wall's end corners run along their circles onto y = 9.5.
TEST_F(ThicknessMarking, AnArcWallButtingAgainstTheMovedFaceFollowsItOnItsCircles) {
  SetBarInt(6021, 1);
  Pick(20, -2);
  Form(2);
  Pick(20, 8);
  Pick(30, 8);
  Key(kCodeF1);
  Form(1);
  const int32_t arc = ListValues(GETOBJLIS()).back();
  ASSERT_EQ(GETTYP(arc), Ao::Wand::kTypeCode);
  const XY c{20, 8};
  double inner = 1e9, outer = 0;
  for (const XY& p : FaceEnds(arc)) {
    inner = std::min(inner, std::hypot(p.x - c.x, p.y - c.y));
    outer = std::max(outer, std::hypot(p.x - c.x, p.y - c.y));
  }
  ASSERT_NEAR(outer - inner, 2.0, 1e-9);
  const BgPolygon before = BaseOutline(arc);
  ASSERT_FALSE(before.outer().empty());
  ASSERT_NEAR(bg::area(before), kPi / 4 * (outer * outer - inner * inner), 1e-4) << "a quarter ring";

  MarkingMode();
  SetParI(6023, 2);
  PickFace(walls[0], Ao::Wand::BottomLeft, 40, 10);
  SetPar(6022, 0.5);
  Key(kCodeF1);
  ASSERT_NEAR(LoadWall(walls[0]).GetThickness(), 0.5, 1e-9);

  // Every end of the arc's faces stays on its circle; those that were on
  // y = 8 are on y = 9.5, at the crossings worked out by hand.
  int onFace = 0;
  for (const XY& p : FaceEnds(arc)) {
    const double r = std::hypot(p.x - c.x, p.y - c.y);
    EXPECT_TRUE(std::fabs(r - inner) < 1e-9 || std::fabs(r - outer) < 1e-9) << p.x << " " << p.y;
    if (std::fabs(p.y - 8.0) < 1e-9) ADD_FAILURE() << "an end left on the old face at x = " << p.x;
    if (std::fabs(p.y - 9.5) < 1e-9) {
      ++onFace;
      const double want = c.x + std::sqrt(r * r - 1.5 * 1.5);
      EXPECT_NEAR(p.x, want, 1e-9);
    }
  }
  EXPECT_EQ(onFace, 2);  // the inner and the outer face's end
  ExpectClosedBodies({arc});
  // The base: the quarter ring grown by the sliver up to y = 9.5, that is
  // the ring's sector from -90 to +30 degrees cut at y = 9.5.
  BgPolygon sector, below;
  const XY outerEnd{c.x + outer * std::cos(kPi / 6), c.y + outer * std::sin(kPi / 6)};
  const XY innerEnd{c.x + inner * std::cos(-kPi / 2), c.y + inner * std::sin(-kPi / 2)};
  AppendArc(sector, {c.x + outer * std::cos(-kPi / 2), c.y + outer * std::sin(-kPi / 2)}, outerEnd, c, false);
  bg::append(sector.outer(), BgPoint(outerEnd.x, outerEnd.y));
  AppendArc(sector, {c.x + inner * std::cos(kPi / 6), c.y + inner * std::sin(kPi / 6)}, innerEnd, c, true);
  bg::append(sector.outer(), BgPoint(innerEnd.x, innerEnd.y));
  bg::append(sector.outer(), sector.outer().front());
  bg::correct(sector);
  for (const auto& [x, y] : {std::pair{0.0, -20.0}, std::pair{60.0, -20.0}, std::pair{60.0, 9.5}, std::pair{0.0, 9.5}})
    bg::append(below.outer(), BgPoint(x, y));
  bg::append(below.outer(), below.outer().front());
  bg::correct(below);
  std::vector<BgPolygon> expected;
  bg::intersection(sector, below, expected);
  ASSERT_EQ(expected.size(), 1u);
  const BgPolygon after = BaseOutline(arc);
  ASSERT_FALSE(after.outer().empty()) << "the base outline stays closed";
  EXPECT_NEAR(bg::area(after), bg::area(expected[0]), 1e-6 * bg::area(expected[0]));
  EXPECT_GT(bg::area(after), bg::area(before));
}

// A straight wall standing radially against the outer face of an arc wall,
// its end corners on that circle; the arc wall thinned to 0.5 with its inner
// face kept: the straight wall's corners run along its face lines onto the
// new outer circle.
TEST_F(ThicknessMarking, AWallButtingAgainstAMovedArcFaceFollowsItAlongItsLines) {
  const int32_t arc = QuarterArcWall();
  ASSERT_EQ(GETTYP(arc), Ao::Wand::kTypeCode);
  const XY c{90, -30};
  // The arc's faces: the inner one stays.
  int innerGroup = Ao::Wand::BottomLeft;
  double inner = 0, outer = 0;
  {
    const AFigur l(LISVAL(LoadWall(arc).edges[Ao::Wand::BottomLeft]), 1);
    const AFigur r(LISVAL(LoadWall(arc).edges[Ao::Wand::BottomRight]), 1);
    const double rl = std::hypot(l.pt[0].x - c.x, l.pt[0].y - c.y), rr = std::hypot(r.pt[0].x - c.x, r.pt[0].y - c.y);
    inner = std::min(rl, rr);
    outer = std::max(rl, rr);
    if (rr < rl) innerGroup = Ao::Wand::BottomRight;
  }
  ASSERT_NEAR(outer - inner, 2.0, 1e-9);
  // The middle of the arc, whichever way it runs.
  const AFigur face(LISVAL(LoadWall(arc).edges[innerGroup]), 1);
  double a0 = std::atan2(face.pt[0].y - c.y, face.pt[0].x - c.x), a1 = std::atan2(face.pt[1].y - c.y, face.pt[1].x - c.x);
  double sweep = a1 - a0;
  if (face.subtype == AFigur::kArcCw) sweep = -sweep;
  while (sweep <= 0) sweep += 2 * kPi;
  const double mid = a0 + (face.subtype == AFigur::kArcCw ? -1 : 1) * sweep / 2;
  const XY u{std::cos(mid), std::sin(mid)};

  // The straight wall from outside towards the centre, stopped short of the
  // arc, then its end corners put onto the outer circle along its lines.
  Pick(c.x + (outer + 12) * u.x, c.y + (outer + 12) * u.y);
  Pick(c.x + (outer + 0.5) * u.x, c.y + (outer + 0.5) * u.y);
  Key(kCodeF1);
  const int32_t butting = ListValues(GETOBJLIS()).back();
  ASSERT_EQ(GETTYP(butting), Ao::Wand::kTypeCode);
  auto onCircle = [&](XY p, double radius) {
    // p - s u on the circle, the crossing nearest p.
    const double ax = p.x - c.x, ay = p.y - c.y, b = -(ax * u.x + ay * u.y);
    const double s = -b - std::sqrt(b * b - (ax * ax + ay * ay - radius * radius));
    return XY{p.x - s * u.x, p.y - s * u.y};
  };
  std::set<int32_t> endPoints;
  for (int group : {Ao::Wand::BottomLeft, Ao::Wand::BottomRight, Ao::Wand::TopLeft, Ao::Wand::TopRight})
    for (int32_t figure : ListValues(LoadWall(butting).edges[group])) {
      const AFigur f(figure, 0);
      for (int k : {0, 1}) {
        const AFigur g(figure, 1);
        if (std::hypot(g.pt[k].x - c.x, g.pt[k].y - c.y) < outer + 1.0) endPoints.insert(f.pointNr[k]);
      }
    }
  ASSERT_EQ(endPoints.size(), 4u) << "two bottom and two top corners at the arc";
  std::vector<XY> farCorners;
  for (int32_t point : endPoints) {
    double x = 0, y = 0, z = 0;
    PKTGET(point, x, y, z);
    const XY q = onCircle({x, y}, outer);
    PKTPUT(point, q.x, q.y, z);
  }
  for (const XY& p : FaceEnds(butting))
    if (std::hypot(p.x - c.x, p.y - c.y) > outer + 1.0) farCorners.push_back(p);
  ASSERT_EQ(farCorners.size(), 2u);
  ExpectClosedBodies({butting});

  ASSERT_NO_FATAL_FAILURE(ThickenFromTheFace(arc, innerGroup));
  const double newOuter = inner + 0.5;
  for (const XY& p : FaceEnds(arc)) {
    const double r = std::hypot(p.x - c.x, p.y - c.y);
    EXPECT_TRUE(std::fabs(r - inner) < 1e-9 || std::fabs(r - newOuter) < 1e-9) << r;
  }
  // The near corners on the new circle, each on its own face line.
  std::vector<XY> nearCorners;
  for (const XY& p : FaceEnds(butting))
    if (std::hypot(p.x - c.x, p.y - c.y) < outer + 1.0) nearCorners.push_back(p);
  ASSERT_EQ(nearCorners.size(), 2u);
  for (const XY& p : nearCorners) {
    EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), newOuter, 1e-9);
    // On the line through one of the far corners along u.
    double best = 1e9;
    for (const XY& f : farCorners) best = std::min(best, std::fabs((p.x - f.x) * u.y - (p.y - f.y) * u.x));
    EXPECT_NEAR(best, 0.0, 1e-9);
  }
  ExpectClosedBodies({butting});
  // The base: the quadrilateral of the far corners and, worked out by hand,
  // the crossings of the face lines with the new circle.
  BgPolygon expected;
  for (const XY& f : farCorners) bg::append(expected.outer(), BgPoint(f.x, f.y));
  for (auto it = farCorners.rbegin(); it != farCorners.rend(); ++it) {
    const XY q = onCircle(*it, newOuter);
    bg::append(expected.outer(), BgPoint(q.x, q.y));
  }
  bg::append(expected.outer(), expected.outer().front());
  bg::correct(expected);
  const BgPolygon after = BaseOutline(butting);
  ASSERT_FALSE(after.outer().empty()) << "the base outline stays closed";
  EXPECT_NEAR(bg::area(after), bg::area(expected), 1e-9 * bg::area(expected));
}

}  // namespace

// A window block built by a macro in a curved wall (its long faces are runs
// of four-point arcs): its markers on the faces go radially onto the moved face
// and keep their height; a marker between the faces stays, and so does every
// marker of a block without a macro record. One undo step takes it all back.
TEST_F(ThicknessMarking, TheMarkersOfAMacroBlockInACurvedWallFollowTheMovedFace) {
  const int32_t arc = QuarterArcWall();
  ASSERT_EQ(GETTYP(arc), Ao::Wand::kTypeCode);
  const XY c{90, -30};
  const AFigur l(LISVAL(LoadWall(arc).edges[Ao::Wand::BottomLeft]), 1);
  const AFigur r(LISVAL(LoadWall(arc).edges[Ao::Wand::BottomRight]), 1);
  ASSERT_EQ(l.subtype, AFigur::kBogen4P);
  ASSERT_EQ(r.subtype, AFigur::kBogen4P);
  const double left = std::hypot(l.pt[0].x - c.x, l.pt[0].y - c.y);
  const double right = std::hypot(r.pt[0].x - c.x, r.pt[0].y - c.y);
  ASSERT_NEAR(std::fabs(left - right), 2.0, 1e-9);

  // Markers at 40 degrees on the left face (z 0.5 and 1.7), on the right
  // face (z 1.1) and half-way between the faces, in a block with a macro
  // record and, the same on the left face, in a block without one.
  const double a = 40.0 * kPi / 180.0, mid = (left + right) / 2.0;
  struct Mark {
    double radius, z;
    int32_t point = 0;
  };
  std::vector<Mark> marks = {{left, 0.5}, {left, 1.7}, {right, 1.1}, {mid, 0.8}, {left, 0.9}};
  auto place = [&](int32_t macro, size_t from, size_t to) {
    int32_t members = 0;
    for (size_t i = from; i < to; ++i) {
      NEWPKT(c.x + marks[i].radius * std::cos(a), c.y + marks[i].radius * std::sin(a), marks[i].z, marks[i].point);
      int32_t marker = 0;
      PUTMARKER(marker, 2, 0, 1, 1, marks[i].point, 0.2);
      members = LISPUSH(members, marker);
    }
    int32_t block = 0;
    PUTVBLK(block, members, 0, macro, arc, 0);
    ASSERT_EQ(GETTYP(block), Ao::VBlock::kTypeOwned);
    ADDOBJ(block);
    PUTATT(arc, 6, LISPUSH(std::max(GETATT(arc, 6), 0), block));
  };
  int32_t macro = 0;
  const int32_t name[1] = {7};
  MEMPUTI(macro, name, 1);
  place(macro, 0, 4);
  place(0, 4, 5);
  std::vector<int32_t> markers;
  for (int32_t element : ListValues(GETATT(arc, 6))) {
    int32_t members = 0, attributes = 0, record = 0, owner = 0, value = 0;
    GETVBLK(ReadObj(element).rec, members, attributes, record, owner, value);
    for (int32_t m : ListValues(members)) markers.push_back(m);
  }
  ASSERT_EQ(markers.size(), marks.size());
  auto where = [](int32_t marker) {
    ObjRef ref(marker, 0);
    const Ao::Marker m(&ref);
    std::array<double, 3> p{};
    PKTGET(m.point, p[0], p[1], p[2]);
    return p;
  };
  std::map<int32_t, std::array<double, 3>> before;
  for (int32_t m : markers) before[m] = where(m);

  // The inner face stays; the wall becomes 0.5 thick.
  ASSERT_NO_FATAL_FAILURE(ThickenFromTheFace(arc, left < right ? Ao::Wand::BottomLeft : Ao::Wand::BottomRight));
  const double inner = std::min(left, right), newOuter = inner + 0.5;
  const AFigur moved(LISVAL(LoadWall(arc).edges[left < right ? Ao::Wand::BottomRight : Ao::Wand::BottomLeft]), 1);
  ASSERT_NEAR(std::hypot(moved.pt[0].x - c.x, moved.pt[0].y - c.y), newOuter, 1e-9);

  // Worked out by hand: the outer face's markers of the macro block at
  // radius inner + 0.5 on the ray at 40 degrees, every other where it was.
  const double outer = std::max(left, right);
  for (int32_t marker : markers) {
    const std::array<double, 3> was = before[marker];
    const auto mark = std::find_if(marks.begin(), marks.end(), [&](const Mark& m) {
      return std::fabs(std::hypot(was[0] - c.x, was[1] - c.y) - m.radius) < 1e-9 && was[2] == m.z;
    });
    ASSERT_NE(mark, marks.end());
    const bool inMacroBlock = mark - marks.begin() < 4;
    const double want = inMacroBlock && std::fabs(mark->radius - outer) < 1e-9 ? newOuter : mark->radius;
    const std::array<double, 3> p = where(marker);
    EXPECT_NEAR(std::hypot(p[0] - c.x, p[1] - c.y), want, 1e-9) << "marker at radius " << mark->radius;
    EXPECT_NEAR(std::atan2(p[1] - c.y, p[0] - c.x), a, 1e-9);
    EXPECT_EQ(p[2], mark->z);
  }
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  for (int32_t m : markers) EXPECT_EQ(where(m), before[m]);
}

namespace {

// The points of a wall's figures, each once.
std::vector<int32_t> WallPoints(int32_t wall) {
  std::vector<int32_t> points;
  const Ao::Wand f = LoadWall(wall);
  for (int32_t list : f.edges)
    for (int32_t figure : ListValues(list)) {
      int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
      const int32_t n = std::min(Records().getFig(figure, sub, pen, lineType, p, 5), 5);
      for (int32_t i = 0; i < n; ++i)
        if (p[i] > 0 && std::find(points.begin(), points.end(), p[i]) == points.end()) points.push_back(p[i]);
    }
  return points;
}

struct P3 {
  double x, y, z;
};
P3 At(int32_t point) {
  P3 p{};
  GETPKT(point, p.x, p.y, p.z);
  return p;
}

// The first wall of the run tilted about the line y = 10, z = 0 (its left
// face's foot) by 20 degrees, as a drawing of an inclined wall holds it.
class InclinedWallMarking : public ThicknessMarking {
 protected:
  static constexpr double kTilt = 20.0 * 3.14159265358979323846 / 180.0;
  void Tilt(int32_t wall) {
    for (int32_t p : WallPoints(wall)) {
      const P3 q = At(p);
      const double dy = q.y - 10.0;
      PKTPUT(p, q.x, 10.0 + dy * std::cos(kTilt) - q.z * std::sin(kTilt), dy * std::sin(kTilt) + q.z * std::cos(kTilt));
    }
  }
  // Signed distance from the plane of the wall's left faces.
  static double FromLeftFace(int32_t wall, const P3& q) {
    const Ao::Wand f = LoadWall(wall);
    const AFigur bottom(LISVAL(f.edges[Ao::Wand::BottomLeft]), 1), top(LISVAL(f.edges[Ao::Wand::TopLeft]), 1);
    const P3 o{bottom.pt[0].x, bottom.pt[0].y, bottom.pt[0].z};
    const P3 a{bottom.pt[1].x - o.x, bottom.pt[1].y - o.y, bottom.pt[1].z - o.z};
    const P3 b{top.pt[0].x - o.x, top.pt[0].y - o.y, top.pt[0].z - o.z};
    P3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return ((q.x - o.x) * n.x + (q.y - o.y) * n.y + (q.z - o.z) * n.z) / len;
  }
};

// An inclined wall takes the new thickness across its faces, in its own
// plane: the left faces stay, every point of the right faces ends 0.5 from
// their plane, and the body stays closed.
TEST_F(InclinedWallMarking, AnInclinedWallTakesTheThicknessAcrossItsFaces) {
  SetParI(6023, 1);
  const int32_t wall = walls[0];
  Tilt(wall);
  const AFigur right(LISVAL(LoadWall(wall).edges[Ao::Wand::BottomRight]), 1);
  ASSERT_GT(std::fabs(FromLeftFace(wall, {right.pt[0].x, right.pt[0].y, right.pt[0].z})), 1.0);
  PickFace(wall, Ao::Wand::BottomLeft, 30, 10);
  SetPar(6022, 0.5);
  Key(kCodeF1);
  for (int group : {Ao::Wand::BottomLeft, Ao::Wand::TopLeft})
    for (int32_t figure : ListValues(LoadWall(wall).edges[group])) {
      const AFigur f(figure, 1);
      for (int k : {0, 1}) EXPECT_NEAR(FromLeftFace(wall, {f.pt[k].x, f.pt[k].y, f.pt[k].z}), 0.0, 1e-9);
    }
  int checked = 0;
  for (int group : {Ao::Wand::BottomRight, Ao::Wand::TopRight})
    for (int32_t figure : ListValues(LoadWall(wall).edges[group])) {
      const AFigur f(figure, 1);
      for (int k : {0, 1}) {
        EXPECT_NEAR(std::fabs(FromLeftFace(wall, {f.pt[k].x, f.pt[k].y, f.pt[k].z})), 0.5, 1e-9) << group << " " << k;
        ++checked;
      }
    }
  EXPECT_GT(checked, 0);
  ExpectClosedBodies({wall});
}

// A free end that is slanted (its end face not square to the wall) keeps
// its direction: the corner of the moved face slides along the end face
// instead of dropping square onto the new face line.
TEST_F(ThicknessMarking, ASlantedFreeEndKeepsItsDirection) {
  const int32_t wall = walls[1];  // from (50, 10) up to its free end at y = 40
  // The right faces' corners at the free end move 2 further along the wall.
  double leftX = 0, rightX = 0;
  for (int32_t figure : ListValues(LoadWall(wall).edges[Ao::Wand::BottomLeft])) {
    const AFigur f(figure, 1);
    for (int k : {0, 1})
      if (f.pt[k].y > 39) leftX = f.pt[k].x;
  }
  std::vector<int32_t> corners;
  for (int group : {Ao::Wand::BottomRight, Ao::Wand::TopRight})
    for (int32_t figure : ListValues(LoadWall(wall).edges[group])) {
      const AFigur f(figure, 1);
      for (int k : {0, 1})
        if (f.pt[k].y > 39 && std::find(corners.begin(), corners.end(), f.pointNr[k]) == corners.end()) {
          corners.push_back(f.pointNr[k]);
          rightX = f.pt[k].x;
        }
    }
  ASSERT_EQ(corners.size(), 2u);
  for (int32_t p : corners) {
    const P3 q = At(p);
    PKTPUT(p, q.x, q.y + 2.0, q.z);
  }
  // The end face's direction, from the left corner (leftX, 40) to the right one.
  const double dx = rightX - leftX, dy = 2.0;
  SetParI(6023, 1);
  PickFace(wall, Ao::Wand::BottomLeft, leftX, 25);
  SetPar(6022, 0.5);
  Key(kCodeF1);
  EXPECT_NEAR(LoadWall(wall).GetThickness(), 0.5, 1e-9);
  int checked = 0;
  for (int group : {Ao::Wand::BottomRight, Ao::Wand::TopRight})
    for (int32_t figure : ListValues(LoadWall(wall).edges[group])) {
      const AFigur f(figure, 1);
      for (int k : {0, 1}) {
        if (f.pt[k].y < 39) continue;
        // On the end face's line through (leftX, 40).
        EXPECT_NEAR((f.pt[k].x - leftX) * dy - (f.pt[k].y - 40.0) * dx, 0.0, 1e-9) << f.pt[k].x << " " << f.pt[k].y;
        ++checked;
      }
    }
  EXPECT_GT(checked, 0);
  ExpectClosedBodies({wall});
}

// A room traced along the wall's moved face follows it: its corners that sat
// on the face's points go with them, at the room's own height; its other
// corners stay.
TEST_F(ThicknessMarking, ARoomAlongTheMovedFaceFollowsIt) {
  const Ao::Wand f = LoadWall(walls[0]);
  // The face's points at the wall's start and at the corner.
  std::vector<P3> facePoints;
  for (int32_t figure : ListValues(f.edges[Ao::Wand::BottomRight])) {
    const AFigur g(figure, 1);
    for (int k : {0, 1}) facePoints.push_back({g.pt[k].x, g.pt[k].y, g.pt[k].z});
  }
  double xMin = 1e9, xMax = -1e9, y = 0;
  for (const P3& p : facePoints) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    y = p.y;
  }
  const int32_t room = roomareas::AddRoom(2, roomareas::Outline({{xMin, y}, {xMax, y}, {xMax, y - 20}, {xMin, y - 20}}), {});
  SetParI(6023, 2);
  PickFace(walls[0], Ao::Wand::BottomLeft, 30, 10);
  SetPar(6022, 0.5);
  Key(kCodeF1);
  // The face's points after the change.
  std::vector<P3> moved;
  for (int32_t figure : ListValues(LoadWall(walls[0]).edges[Ao::Wand::BottomRight])) {
    const AFigur g(figure, 1);
    for (int k : {0, 1}) moved.push_back({g.pt[k].x, g.pt[k].y, g.pt[k].z});
  }
  int32_t layer = 0, second = 0, outline = 0, deductions = 0, attributes = 0, labels = 0, hatch = 0;
  GETFBVOLL(ReadObj(room).rec, layer, second, outline, deductions, attributes, labels, hatch);
  int onFace = 0, stayed = 0;
  for (int32_t figure : ListValues(outline)) {
    const AFigur g(figure, 1);
    const P3 p{g.pt[0].x, g.pt[0].y, g.pt[0].z};
    EXPECT_NEAR(p.z, 0.0, 1e-12);
    if (std::fabs(p.y - (y - 20)) < 1e-9) {
      ++stayed;
      continue;
    }
    EXPECT_NEAR(p.y, 9.5, 1e-9) << p.x;
    for (const P3& m : moved)
      if (std::fabs(m.x - p.x) < 1e-9 && std::fabs(m.y - p.y) < 1e-9) ++onFace;
  }
  EXPECT_EQ(stayed, 2);
  EXPECT_GE(onFace, 2);
}

// A room between a wall butting on the moved face and the moved wall's
// start: its corner at the butting wall's face end goes with that end onto
// the new face, as the corner on the moved wall's own face does.
TEST_F(ThicknessMarking, ARoomAtAButtingWallFollowsItsNewEnd) {
  const int32_t butting = ButtingWall();
  // The butting wall's face end towards the wall's start, and the moved
  // face's point at the wall's start.
  P3 end{1e9, 0, 0};
  for (int group : {Ao::Wand::BottomLeft, Ao::Wand::BottomRight})
    for (int32_t figure : ListValues(LoadWall(butting).edges[group])) {
      const AFigur g(figure, 1);
      for (int k : {0, 1})
        if (g.pt[k].y > 7.9 && g.pt[k].x < end.x) end = {g.pt[k].x, g.pt[k].y, g.pt[k].z};
    }
  ASSERT_NEAR(end.y, 8.0, 1e-9);
  double start = 1e9;
  for (int32_t figure : ListValues(LoadWall(walls[0]).edges[Ao::Wand::BottomRight])) {
    const AFigur g(figure, 1);
    for (int k : {0, 1})
      if (std::fabs(g.pt[k].y - 8.0) < 1e-9) start = std::min(start, g.pt[k].x);
  }
  ASSERT_LT(start, end.x);
  const int32_t room =
      roomareas::AddRoom(2, roomareas::Outline({{start, 8}, {end.x, 8}, {end.x, -20}, {start, -20}}), {});
  SetParI(6023, 2);
  PickFace(walls[0], Ao::Wand::BottomLeft, 20, 10);
  SetPar(6022, 0.5);
  Key(kCodeF1);
  ASSERT_NEAR(LoadWall(walls[0]).GetThickness(), 0.5, 1e-9);
  int32_t layer = 0, second = 0, outline = 0, deductions = 0, attributes = 0, labels = 0, hatch = 0;
  GETFBVOLL(ReadObj(room).rec, layer, second, outline, deductions, attributes, labels, hatch);
  std::vector<std::pair<double, double>> corners;
  for (int32_t figure : ListValues(outline)) {
    const AFigur g(figure, 1);
    corners.emplace_back(g.pt[0].x, g.pt[0].y);
  }
  std::sort(corners.begin(), corners.end());
  ASSERT_EQ(corners.size(), 4u);
  const std::vector<std::pair<double, double>> expected = {{start, -20}, {start, 9.5}, {end.x, -20}, {end.x, 9.5}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].first, expected[i].first, 1e-9) << i;
    EXPECT_NEAR(corners[i].second, expected[i].second, 1e-9) << i;
  }
}

}  // namespace
