#include "commands/Cmd_WAND_DB.h"

#include <cmath>
#include <memory>

#include "commands/Cmd_WAND_NSCH.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisFilterKinds.h"
#include "commands/VisitorSnapPoint.h"
#include "commands/WallOpeningEnv.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "graphics/WallPlanDraw.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "kernel/wall_plan.h"
#include "tests/support/UndoJournalSteps.h"
#include "params/ParamIds.h"
#include "support/Installed.h"
#include "tests/graphics/HatchCanvas.h"

namespace {

using namespace wallopen;

constexpr int32_t kCommand = 1345;

// The walls draw themselves to the snap visitor through the display's
// operations; the pick window holds every wall of the tests (the snap
// searches it).
class WallOpeningCommand : public WallEditingTest {
 protected:
  void SetUp() override {
    WallEditingTest::SetUp();
    ResetPickMarks();
    RegisterTableCommandsAndEnd({1345});
  }
  void TearDown() override {
    // Ended while the stores live: the command's markers go with their points.
    view.Manager().Execute(view, 1388, 0);
    WallEditingTest::TearDown();
  }
  // The opening's heights, then the command in the mode.
  void Start(int32_t mode) {
    SetPar(5012, 0.5);
    SetPar(5013, 2.0);
    SetParI(kParOpeningInputMode, mode);
    view.Manager().Execute(view, kCommand, 0);
  }
  Cmd_WAND_DB_& Opening() {
    auto* multi = static_cast<Cmd_Multi*>(view.Manager().Current().command);
    return *static_cast<Cmd_WAND_DB_*>(multi->ActiveSub());
  }
  Cmd_WAND_NSCH& Niche() {
    auto* multi = static_cast<Cmd_Multi*>(view.Manager().Current().command);
    return *static_cast<Cmd_WAND_NSCH*>(multi->ActiveSub());
  }
  // The one void of the wall: its base face's corners, with its top at 1.5
  // above the base and the outline closed.
  std::set<XY> OnlyVoidBase(int32_t wall) {
    const std::vector<int32_t> voids = Voids(wall);
    EXPECT_EQ(voids.size(), 1u);
    if (voids.size() != 1) return {};
    const int32_t base = FaceAt(voids[0], 0.5);
    EXPECT_GT(FaceAt(voids[0], 2.0), 0);
    EXPECT_TRUE(ClosedBody(voids[0]));
    EXPECT_TRUE(ClosedLoop(base));
    return Corners(base);
  }
  static int MarkersShown() {
    int shown = 0;
    for (int32_t slot = 1; slot <= kMarkerPointLimit; ++slot) shown += CALLG.markerPoints[slot] > 0;
    return shown;
  }
  // Back in the first step with nothing left on the screen.
  void ExpectIdle(int32_t step) {
    EXPECT_EQ(step, 0);
    EXPECT_EQ(PickMarkCount(), 0);
    EXPECT_EQ(MarkersShown(), 0);
    EXPECT_EQ(CUNDO.inputState, 0);
  }
};

// The mode parameter chooses the kind; a change of it while the command runs
// starts the chosen sub-command afresh.
TEST_F(WallOpeningCommand, TheModeChoosesTheKindOfOpeningOrTheNiche) {
  Walls({{0, 0}, {10, 0}});
  Start(2);
  EXPECT_NE(dynamic_cast<Cmd_WAND_DB_2*>(&Opening()), nullptr);
  Pick(2, 0);
  EXPECT_EQ(Opening().Step(), 1);
  SetBarInt(kParOpeningInputMode, 5);
  EXPECT_EQ(Niche().Step(), 0);
  EXPECT_EQ(ViewPrompt(), "Nische 1.Punkt");
  EXPECT_EQ(PickMarkCount(), 0);  // the opening's pick was given up
  for (int32_t mode : {1, 3, 4}) {
    SetBarInt(kParOpeningInputMode, mode);
    EXPECT_EQ(Opening().Step(), 0) << mode;
  }
  EXPECT_NE(dynamic_cast<Cmd_WAND_DB_4*>(&Opening()), nullptr);
}

TEST_F(WallOpeningCommand, TwoPointsOnAStraightWallGiveARectangularOpening) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(1);
  EXPECT_EQ(ViewPrompt(), "Durchbruch 1.Punkt");
  Pick(2, 0.1);
  EXPECT_EQ(Opening().Step(), 1);
  EXPECT_EQ(ViewPrompt(), "Durchbruch 2.Punkt");
  EXPECT_EQ(CUNDO.inputState, 2);
  Pick(3, 0);
  EXPECT_EQ(OnlyVoidBase(wall), (std::set<XY>{{2, 0}, {3, 0}, {2, -0.3}, {3, -0.3}}));
  ASSERT_EQ(Voids(wall).size(), 1u);
  EXPECT_EQ(GETATT(Voids(wall)[0], 8), wall);
  ExpectIdle(Opening().Step());
  EXPECT_EQ(ViewPrompt(), "Durchbruch 1.Punkt");
  EXPECT_EQ(UndoJournalSteps().back().code, 1000);
}

// The snap run offers a wall's own snap form: its figure lists, each with
// its index, so that the side filter takes only the long sides while the
// point snap lands on every corner.
TEST_F(WallOpeningCommand, TheSnapRunTakesTheWallsCornersAndItsLongSides) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  struct Case {
    const char* what;
    bool points;
    double x, y;
    bool hit;
    XY at;
  } cases[] = {
      {"corner at the end of side B", true, 10.1, -0.35, true, {10, -0.3}},
      {"corner at the start of side A", true, -0.1, 0.05, true, {0, 0}},
      {"side A", false, 5, 0.05, true, {5, 0}},
      {"side B", false, 5, -0.4, true, {5, -0.3}},
      {"end face only", false, 10.05, -0.15, false, {}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<VisitorSnap> v = c.points ? std::make_unique<VisitorSnapPoint>() : std::make_unique<VisitorSnap>();
    std::unique_ptr<VisFilter> filter;
    if (c.points)
      filter = std::make_unique<VisFilter1::Punkt>(v.get());
    else
      filter = std::make_unique<VisFilter1::WAND_Seite>(v.get());
    RunVisitorFiltered(*v, filter.get(), Punkt3D(c.x, c.y, 0), ActiveWindowBox());
    if (!c.hit) {
      EXPECT_NE(v->foundFlag, 1) << c.what;
      continue;
    }
    ASSERT_EQ(v->foundFlag, 1) << c.what;
    EXPECT_EQ(v->snapInfo.GetPicked3DObject(1), wall) << c.what;
    EXPECT_NEAR(v->snapInfo.snapped.x, c.at.x, 1e-9) << c.what;
    EXPECT_NEAR(v->snapInfo.snapped.y, c.at.y, 1e-9) << c.what;
  }
}

// Picked on the right side, or against the side's direction: the same opening.
TEST_F(WallOpeningCommand, TwoPointsOnTheRightSideOrBackwardsGiveTheSameOpening) {
  struct Case {
    XY p0, p1;
  };
  const Case cases[] = {{{2, -0.3}, {3, -0.3}}, {{3, -0.3}, {2, -0.3}}, {{3, 0}, {2, 0}}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p0.x);
    const int32_t wall = Walls({{0, y}, {10, y}})[0];
    Start(1);
    Picks({{c.p0.x, c.p0.y + y}, {c.p1.x, c.p1.y + y}});
    EXPECT_EQ(OnlyVoidBase(wall), (std::set<XY>{{2, y}, {3, y}, {2, y - 0.3}, {3, y - 0.3}}));
    y += 5;
  }
}

// On the screen, read back from the pixels: the wall's sides open where the
// opening passes, its jambs drawn.
TEST_F(WallOpeningCommand, TheWallsPlanOnTheScreenShowsTheGapOfTheOpening) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(1);
  // A door from the floor: the plan without a storey cuts at height 0.
  SetPar(5012, -0.5);
  Picks({{2, 0}, {3, 0}});
  ASSERT_EQ(Voids(wall).size(), 1u);
  // 200 pixels over the world's -5 to 15: 10 pixels a unit.
  HatchCanvas canvas{201, 201};
  canvas.out.SetWindow(Box(-5, -5, 15, 15));
  VisitorDraw draw;
  draw.SetOutput(&canvas.out);
  draw.SetDrawMode(1);
  DrawWallSection(draw, wall, 1);
  // Ink within a pixel of the world point.
  const auto ink = [&](double x, double y) {
    const int px = static_cast<int>(std::lround((x + 5) * 10)), py = static_cast<int>(std::lround((y + 5) * 10));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (canvas.Inked(px + dx, py + dy)) return true;
    return false;
  };
  for (const double y : {0.0, -0.3}) {
    for (const double x : {1.0, 1.7, 3.3, 9.0}) EXPECT_TRUE(ink(x, y)) << "side " << x << "," << y;
    for (const double x : {2.3, 2.5, 2.7}) EXPECT_FALSE(ink(x, y)) << "gap " << x << "," << y;
  }
  for (const double x : {0.0, 2.0, 3.0, 10.0}) EXPECT_TRUE(ink(x, -0.15)) << "end or jamb " << x;
  for (const double x : {1.0, 2.5, 6.0}) EXPECT_FALSE(ink(x, 1.0)) << "outside " << x;
}

TEST_F(WallOpeningCommand, TwoPointsOnACurvedWallCutRadially) {
  const int32_t wall = ArcWall({5, 0}, {0, 0}, {0, 5})[0];
  const double pi = std::acos(-1.0);
  const auto at = [pi](double r, double degrees) {
    return XY{r * std::cos(degrees * pi / 180), r * std::sin(degrees * pi / 180)};
  };
  Start(1);
  Picks({{at(5, 30).x, at(5, 30).y}, {at(5, 60).x, at(5, 60).y}});
  EXPECT_TRUE(boxes.texts.empty());
  // The sides of the opening follow the wall's arcs, which the wall holds as
  // four-point arc pieces, as straight lines through the pieces' corners:
  // every corner lies on one of the two circles between 30 and 60 degrees,
  // the four picked and computed points among them, and those at 40 and 50
  // degrees (the corners of the pieces) between them.
  const std::set<XY> corners = OnlyVoidBase(wall);
  for (const XY& c : {at(5, 30), at(5, 60), at(5.3, 30), at(5.3, 60)}) EXPECT_EQ(corners.count(c), 1u);
  for (const XY& c : corners) {
    const double r = std::hypot(c.x, c.y), degrees = std::atan2(c.y, c.x) * 180 / pi;
    EXPECT_TRUE(std::fabs(r - 5) < 1e-6 || std::fabs(r - 5.3) < 1e-6) << r;
    EXPECT_TRUE(degrees > 30 - 1e-6 && degrees < 60 + 1e-6) << degrees;
  }
  for (const XY& c : {at(5, 40), at(5, 50), at(5.3, 40), at(5.3, 50)}) EXPECT_EQ(corners.count(c), 1u);
  EXPECT_EQ(corners.size(), 8u);
}

TEST_F(WallOpeningCommand, FourPointsInEitherOrderOnTheOppositeSideGiveTheSameOpening) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped);
    const double y = swapped ? 10 : 5;
    const int32_t wall = Walls({{0, y}, {10, y}})[0];
    Start(2);
    Picks({{2, y}, {4, y}, {swapped ? 4.5 : 1.5, y - 0.3}});
    EXPECT_EQ(Opening().Step(), 3);
    EXPECT_EQ(ViewPrompt(), "Durchbruch 4.Punkt");
    Pick(swapped ? 1.5 : 4.5, y - 0.3);
    EXPECT_EQ(OnlyVoidBase(wall), (std::set<XY>{{2, y}, {4, y}, {1.5, y - 0.3}, {4.5, y - 0.3}}));
    ExpectIdle(Opening().Step());
  }
}

TEST_F(WallOpeningCommand, ThreePointsAndADrawnPathMirrorTheSecondPath) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(3);
  Picks({{2, 0}, {4, 0}});
  Pick(2.5, -0.3);  // point 3 is its mirror image (3.5, -0.3)
  EXPECT_EQ(Opening().Step(), 4);
  EXPECT_EQ(ViewPrompt(), "Durchbruch Linie: Endpunkt=<ESC>, Ende=<F1>");
  Pick(2.2, -0.15);
  Key(kCodeF1);  // closed with a line to point 2
  EXPECT_EQ(OnlyVoidBase(wall), (std::set<XY>{{2, 0}, {4, 0}, {2.2, -0.15}, {3.8, -0.15}, {2.5, -0.3}, {3.5, -0.3}}));
  ExpectIdle(Opening().Step());
}

TEST_F(WallOpeningCommand, ThreePointsWithTheMirroredPointOffTheWallAreRefused) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(3);
  Picks({{8, 0}, {9.5, 0}});
  Pick(7, -0.3);  // its mirror image (10.5, -0.3) lies beyond the wall's end
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Berechneter Punkt liegt nicht auf Wand"), std::string::npos);
  EXPECT_EQ(Opening().Step(), 2);
  EXPECT_TRUE(Voids(wall).empty());
}

TEST_F(WallOpeningCommand, FourPointsAndTwoDrawnPaths) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(4);
  Picks({{2, 0}, {4, 0}, {2, -0.3}, {4, -0.3}});
  EXPECT_EQ(Opening().Step(), 4);
  Pick(1.8, -0.15);
  Key(kCodeF1);
  EXPECT_EQ(Opening().Step(), 5);
  EXPECT_EQ(CUNDO.inputState, 2);
  Pick(4.2, -0.15);
  Key(kCodeF1);
  EXPECT_EQ(OnlyVoidBase(wall), (std::set<XY>{{2, 0}, {4, 0}, {1.8, -0.15}, {4.2, -0.15}, {2, -0.3}, {4, -0.3}}));
  ExpectIdle(Opening().Step());
}

// Backspace before the second path's first figure gives the first path up;
// a cancel in step 5 releases the first path once.
TEST_F(WallOpeningCommand, TheFirstPathIsGivenUpOnceByBackspaceOrCancel) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
    Start(4);
    Picks({{2, 0}, {4, 0}, {2, -0.3}, {4, -0.3}, {1.8, -0.15}});
    Key(kCodeF1);
    ASSERT_EQ(Opening().Step(), 5);
    const std::vector<int32_t> first = ListValues(Opening().Fields().pathA);
    ASSERT_EQ(first.size(), 2u);
    if (cancel) {
      view.Manager().Execute(view, 1388, 0);
    } else {
      Key(kCodeBackspace);
      EXPECT_EQ(Opening().Step(), 4);
      EXPECT_EQ(ViewPrompt(), "Durchbruch Linie: Endpunkt=<ESC>, Ende=<F1>");
    }
    // The first path's figures are free (a second release would fail the
    // store): the next new figures take their numbers.
    const std::set<int32_t> reused = {Line({0, 20}, {1, 20}), Line({0, 21}, {1, 21})};
    EXPECT_EQ(reused, std::set<int32_t>(first.begin(), first.end()));
    EXPECT_EQ(SCHNITTPOP(), 0);
    EXPECT_TRUE(Voids(wall).empty());
    if (!cancel) {
      // Drawn again: the opening is made as before.
      Pick(1.8, -0.15);
      Key(kCodeF1);
      Pick(4.2, -0.15);
      Key(kCodeF1);
      EXPECT_EQ(Voids(wall).size(), 1u);
    }
    view.Manager().Execute(view, 1388, 0);
  }
}

TEST_F(WallOpeningCommand, BackspaceStepsBackThroughThePicks) {
  Walls({{0, 0}, {10, 0}});
  Start(2);
  Picks({{2, 0}, {4, 0}, {2, -0.3}});
  EXPECT_EQ(PickMarkCount(), 2);
  Key(kCodeBackspace);
  EXPECT_EQ(Opening().Step(), 2);
  EXPECT_EQ(PickMarkCount(), 1);
  Key(kCodeBackspace);
  EXPECT_EQ(Opening().Step(), 1);
  Key(kCodeBackspace);
  ExpectIdle(Opening().Step());
}

TEST_F(WallOpeningCommand, OpeningAcrossAWallCornerIsRefused) {
  const std::vector<int32_t> walls = Walls({{0, 0}, {10, 0}, {10, 10}});
  ASSERT_EQ(walls.size(), 2u);
  Start(1);
  Pick(9, -0.3);     // the outer side of the first wall
  Pick(10.2, -0.3);  // past the corner: no foot on the inner side
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Fehler MDN 001"), std::string::npos);
  EXPECT_EQ(Opening().Step(), 1);
  EXPECT_EQ(MarkersShown(), 1);  // marker 0 shown again
  for (int32_t wall : walls) EXPECT_TRUE(Voids(wall).empty());
  // Point 1 given again inside the wall's extent.
  Pick(9.5, -0.3);
  EXPECT_EQ(Voids(walls[0]).size(), 1u);
}

TEST_F(WallOpeningCommand, PicksOffAWallAndRepeatedPointsDoNothing) {
  Walls({{0, 0}, {10, 0}});
  Start(1);
  Pick(5, 3);  // nowhere near a wall
  EXPECT_EQ(Opening().Step(), 0);
  Pick(-0.3, -0.15);  // beside the start face: no long side near
  EXPECT_EQ(Opening().Step(), 0);
  Pick(5, 0);
  Pick(5, 0);  // the same point again
  EXPECT_EQ(Opening().Step(), 1);
  EXPECT_TRUE(boxes.texts.empty());
}

// A storey section shows the wall's cut instead of its figures: the click
// on the cut finds the side figure through the wall drawn as in the plan.
TEST_F(WallOpeningCommand, InAStoreySectionTheCutLeadsToTheWallsSide) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  SETANSGRENZ(3, -1e10, 1e10);
  Start(1);
  Pick(5, 0.2);
  EXPECT_EQ(Opening().Step(), 1);
  const int32_t side = Opening().Fields().side;
  EXPECT_TRUE(side == 0 || side == 4) << side;
  EXPECT_NEAR(Opening().Fields().worldPoints[0].y, 0.0, 1e-9);
  Pick(6, 0.2);
  EXPECT_EQ(OnlyVoidBase(wall), (std::set<XY>{{5, 0}, {6, 0}, {5, -0.3}, {6, -0.3}}));
}

TEST_F(WallOpeningCommand, NicheIsDrawnFromThePointsAndClosedByF1) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(5);
  EXPECT_EQ(ViewPrompt(), "Nische 1.Punkt");
  Pick(4, 0);
  EXPECT_EQ(ViewPrompt(), "Nische 2.Punkt");
  Pick(6, 0);
  EXPECT_EQ(Niche().Step(), 2);
  EXPECT_EQ(ViewPrompt(), "Nische Linie: Endpunkt=<ESC>, Ende=<F1>");
  Picks({{4, -0.1}, {6, -0.1}});
  Key(kCodeF1);
  EXPECT_EQ(OnlyVoidBase(wall), (std::set<XY>{{4, 0}, {6, 0}, {4, -0.1}, {6, -0.1}}));
  ExpectIdle(Niche().Step());
}

TEST_F(WallOpeningCommand, NicheWithoutDepthIsDiscardedAndBackspaceReturnsToPointOne) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(5);
  Picks({{6, 0}, {4, 0}});
  Key(kCodeBackspace);  // no figure drawn: point 1 is asked again
  EXPECT_EQ(Niche().Step(), 1);
  EXPECT_EQ(MarkersShown(), 1);
  Pick(4, 0);
  Key(kCodeF1);  // the single closing line makes no niche
  EXPECT_TRUE(Voids(wall).empty());
  EXPECT_TRUE(boxes.texts.empty());
  ExpectIdle(Niche().Step());
}

// Coincident points on the opposite side would give an opening of no width
// there: such a click does nothing.
TEST_F(WallOpeningCommand, OppositePointsThatCoincideAreNotTaken) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  Start(2);
  Picks({{2, 0}, {4, 0}, {3, -0.3}, {3, -0.3}});
  EXPECT_EQ(Opening().Step(), 3);
  view.Manager().Execute(view, 1388, 0);
  Start(3);
  Picks({{2, 0}, {4, 0}});
  Pick(3, -0.3);  // on the bisector of 0-1: its own mirror image
  EXPECT_EQ(Opening().Step(), 2);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_TRUE(Voids(wall).empty());
}

}  // namespace
