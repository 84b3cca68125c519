// The kernel's wall input driven like the wall command drives it, with the
// model's figures, segments and walls.
#include "kernel/wall_input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/points.h"
#include "kernel/export2d_polygons.h"
#include "kernel/wall_plan.h"
#include "kernel/wall_segments.h"
#include "model/AFigur.h"
#include "model/AoEMau.h"
#include "model/AoMZug.h"
#include "model/AoFlaeche.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"
#include "model/WallKindsEnv.h"
#include "model/WallChecks.h"
#include "model/WallInputEnv.h"
#include "tests/support/UndoJournalSteps.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/Written2D.h"

namespace {

TEST_F(WallInputTest, RectangleClosedAtItsStartGetsFourMitredCorners) {
  Begin(0, 0);
  LineTo(5, 0);
  LineTo(5, 4);
  LineTo(0, 4);
  LineTo(0, 0);
  const std::vector<int32_t> walls = Finish();
  ASSERT_EQ(walls.size(), 4u);
  // The reference line on the left, the thickness to the right: outside.
  const std::set<XY> expected[4] = {
      Quad({{0, 0}, {5, 0}, {5.3, -0.3}, {-0.3, -0.3}}),
      Quad({{5, 0}, {5, 4}, {5.3, 4.3}, {5.3, -0.3}}),
      Quad({{5, 4}, {0, 4}, {-0.3, 4.3}, {5.3, 4.3}}),
      Quad({{0, 4}, {0, 0}, {-0.3, -0.3}, {-0.3, 4.3}}),
  };
  for (int i = 0; i < 4; ++i) {
    std::string why;
    EXPECT_TRUE(ClosedBody(walls[i], why)) << i << ": " << why;
    EXPECT_EQ(BaseCorners(walls[i]), expected[i]) << i;
    EXPECT_EQ(Wall(walls[i]).layer, 4);
    EXPECT_EQ(Wall(walls[i]).material, 2);
  }
  // Every corner, the closing one too, is a joint: its end edges are drawn with pen 0.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(GETATT(LISVAL(Wall(walls[i]).edges[Ao::Wand::BottomFront]), 2), 0) << i;
    EXPECT_EQ(GETATT(LISVAL(Wall(walls[i]).edges[Ao::Wand::BottomBack]), 2), 0) << i;
  }
  ASSERT_EQ(UndoJournalSteps().size(), 1u);
  EXPECT_EQ(UndoJournalSteps()[0].code, 1000);
  EXPECT_EQ(ListValues(UndoJournalSteps()[0].data1), ListValues(GETOBJLIS()));
  EXPECT_EQ(CALLG.wallInput.WZUGLIS, 0);
  EXPECT_EQ(CALLG.wallInput.WFIGLISSAV, 0);
}

TEST_F(WallInputTest, LOfLineAndArcWallsStaysOpenAndConsistent) {
  params.integer[63] = 2;
  Begin(0, 0);
  LineTo(4, 0);
  ArcTo(3, 2, 2, 4, 4);
  const std::vector<int32_t> walls = Finish();
  ASSERT_EQ(walls.size(), 2u);
  ExpectClosedBodies(walls);
  // The right guide: the thickness lies to the left, inside the arc; the
  // line's far corner is the mitre with the smaller circle, not its square end.
  const std::set<XY> line = BaseCorners(walls[1]);
  EXPECT_TRUE(line.count({0, 0}) && line.count({0, 0.3}) && line.count({4, 0}));
  EXPECT_FALSE(line.count({4, 0.3}));
  for (const XY& c : line) EXPECT_LE(c.x, 4.0 + 1e-9);
}

TEST_F(WallInputTest, TakingTheLastSegmentBackReopensTheOneBefore) {
  params.real[62] = 0.5;
  Begin(0, 0);
  LineTo(5, 0);
  auto firstLists = [](int32_t* lists) {
    int32_t layer = 0, material = 0;
    GETEMAU(ReadObj(LASTLIS(CALLG.wallInput.WZUGLIS)).rec, layer, material, lists, 9);
  };
  auto sideEnd = [&]() {
    int32_t lists[9] = {};
    firstLists(lists);
    const AFigur side(LISVAL(lists[1]), 1);
    return XY{side.pt[1].x, side.pt[1].y};
  };
  params.real[62] = 0.3;
  LineTo(9, 0);  // thinner, straight on: the first end edge is split
  int32_t lists[9] = {};
  firstLists(lists);
  EXPECT_EQ(LENLIS(lists[3]), 2);
  TakeBack();
  EXPECT_DOUBLE_EQ(CALLG.wallInput.WSTAERKE, 0.5);
  EXPECT_EQ(LENLIS(figures), 1);
  EXPECT_EQ(LENLIS(CALLG.wallInput.WZUGLIS), 1);
  firstLists(lists);
  ASSERT_EQ(LENLIS(lists[3]), 1);  // whole and visible again
  EXPECT_EQ(GETATT(LISVAL(lists[3]), 2), 5);
  EXPECT_EQ(sideEnd(), (XY{5, -0.5}));

  params.real[62] = 0.5;
  LineTo(5, 4);  // the same thickness round the corner: mitred
  EXPECT_EQ(sideEnd(), (XY{5.5, -0.5}));
  TakeBack();
  EXPECT_EQ(sideEnd(), (XY{5, -0.5}));
  LineTo(5, 4);  // the same join again
  EXPECT_EQ(sideEnd(), (XY{5.5, -0.5}));
  const std::vector<int32_t> walls = Finish();
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(BaseCorners(walls[0]), Quad({{0, 0}, {5, 0}, {5.5, -0.5}, {0, -0.5}}));
  ExpectClosedBodies(walls);
}

TEST_F(WallInputTest, ThicknessChangesOnAStraightRunGiveStepJoins) {
  params.real[62] = 0.5;
  Begin(0, 0);
  LineTo(5, 0);
  params.real[62] = 0.2;
  LineTo(9, 0);
  params.real[62] = 0.4;
  LineTo(13, 0);
  const std::vector<int32_t> walls = Finish();
  ASSERT_EQ(walls.size(), 3u);
  ExpectClosedBodies(walls);
  // The thinner wall ends square at the thicker ones; the thicker first wall
  // keeps its whole end, split where the thinner one meets it.
  EXPECT_EQ(BaseCorners(walls[1]), Quad({{5, 0}, {9, 0}, {9, -0.2}, {5, -0.2}}));
  EXPECT_EQ(BaseCorners(walls[2]), Quad({{9, 0}, {13, 0}, {13, -0.4}, {9, -0.4}, {9, -0.2}}));
  EXPECT_EQ(BaseCorners(walls[0]), Quad({{0, 0}, {5, 0}, {5, -0.5}, {0, -0.5}, {5, -0.2}}));
}

TEST_F(WallInputTest, ThicknessChangeAtASquareCornerFindsNoJoint) {
  Begin(0, 0);
  LineTo(5, 0);
  params.real[62] = 0.5;
  LineTo(5, 4);  // the new side runs parallel to the previous end line
  EXPECT_EQ(params.messages, std::vector<int32_t>{16});
  EXPECT_EQ(LENLIS(CALLG.wallInput.WZUGLIS), 1);
  EXPECT_DOUBLE_EQ(CALLG.wallInput.WSTAERKE, 0.3);
}

TEST_F(WallInputTest, ChainRunningStraightOnIntoItsStartMergesTheLastWall) {
  Begin(2, 0);
  LineTo(5, 0);
  LineTo(5, 4);
  LineTo(0, 4);
  LineTo(0, 0);
  LineTo(2, 0);
  const std::vector<int32_t> walls = Finish();
  ASSERT_EQ(walls.size(), 4u);
  EXPECT_EQ(BaseCorners(walls[0]), Quad({{0, 0}, {5, 0}, {5.3, -0.3}, {-0.3, -0.3}}));
  ExpectClosedBodies(walls);
}

TEST_F(WallInputTest, CentreGuideDeletesTheAxisAndCentresTheWall) {
  params.integer[63] = 3;
  Begin(0, 0);
  LineTo(4, 0);
  const int32_t axis = LISVAL(figures);
  EXPECT_EQ(GETATT(axis, 2), 6);
  EXPECT_EQ(GETATT(axis, 3), 2);
  const std::vector<int32_t> walls = Finish();
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(BaseCorners(walls[0]), Quad({{0, 0.15}, {0, -0.15}, {4, 0.15}, {4, -0.15}}));
  std::string why;
  EXPECT_TRUE(ClosedBody(walls[0], why)) << why;
  const auto lastDraw = std::find_if(params.drawn.rbegin(), params.drawn.rend(),
                                     [axis](const std::pair<int32_t, int32_t>& d) { return d.first == axis; });
  ASSERT_NE(lastDraw, params.drawn.rend());
  EXPECT_EQ(lastDraw->second, 0);
}

TEST_F(WallInputTest, FiguresThatCannotBecomeSegmentsAreDropped) {
  Begin(0, 0);
  LineTo(5, 0);
  // A full circle after a segment: message 15, the chain ends at (5, 0) again.
  const int32_t end = current;
  ArcTo(5, 6, 0, 0, 0);
  EXPECT_EQ(params.messages, std::vector<int32_t>{15});
  EXPECT_EQ(current, end);
  EXPECT_EQ(LENLIS(figures), 1);
  // A line without length makes nothing and says nothing.
  LineTo(5, 0);
  EXPECT_EQ(params.messages.size(), 1u);
  EXPECT_EQ(LENLIS(CALLG.wallInput.WZUGLIS), 1);
  // Running straight on joins at the previous side's end; turning back,
  // the sides run parallel and never meet: message 16.
  LineTo(9, 0);
  LineTo(5, 0);
  EXPECT_EQ(params.messages.back(), 16);
  EXPECT_EQ(Finish().size(), 2u);
}

TEST_F(WallInputTest, FullCircleFirstGivesARingAndNothingMayFollow) {
  Begin(2, 0);
  ArcTo(5, 0, 0, 0, 0);
  int32_t layer = 0, material = 0, lists[9] = {};
  GETEMAU(ReadObj(LISVAL(CALLG.wallInput.WZUGLIS)).rec, layer, material, lists, 9);
  EXPECT_EQ(lists[2], 0);
  EXPECT_EQ(lists[3], 0);
  LineTo(4, 0);
  EXPECT_EQ(params.messages, std::vector<int32_t>{422});
  EXPECT_EQ(Finish().size(), 1u);
}

TEST_F(WallInputTest, FinishingAnEmptyRunRecordsNothing) {
  WANDENDE();
  EXPECT_TRUE(UndoJournalSteps().empty());
  EXPECT_EQ(GETOBJLIS(), 0);
}

// The floor plan of entered walls through the kernel's own plan output.
class WallPlanTest : public WallInputTest {
 protected:
  void SetUp() override {
    WallInputTest::SetUp();
    CEXPPOLY.viewId = 3;
    CEXPPOLY.referenceHeight = 1.0;
  }
  std::vector<int32_t> Rectangle() {
    Begin(0, 0);
    LineTo(5, 0);
    LineTo(5, 4);
    LineTo(0, 4);
    LineTo(0, 0);
    return Finish();
  }
  // The corners of a closed group of lines, each starting on the number
  // the one before ended on; empty when it is not one.
  static std::set<XY> ClosedGroupCorners(const d2::Element& e) {
    const std::vector<d2::Figure>& lines = e.group.members;
    std::set<XY> corners;
    for (size_t k = 0; k < lines.size(); ++k) {
      const d2::Figure& before = lines[(k + lines.size() - 1) % lines.size()];
      if (lines[k].kind != 1 || lines[k].points[0].number != before.points[1].number) return {};
      corners.insert({lines[k].points[0].x, lines[k].points[0].y});
    }
    return corners;
  }
  static std::set<XY> Records(int32_t first, int32_t last) {
    std::set<XY> points;
    for (int32_t i = first; i <= last; ++i) points.insert({CEXPLIN.record[i][0], CEXPLIN.record[i][1]});
    return points;
  }
};

// The cut of a wall: one closed run of its four corners, the last record
// on the first; in the drawing one closed group on the wall's layer, each
// line starting on the number the one before ended on.
TEST_F(WallPlanTest, CutWallInTheDrawingIsOneClosedGroupOverItsCorners) {
  const std::vector<int32_t> walls = Rectangle();
  int32_t error = -1;
  const std::vector<d2::Element> written = WrittenInto2DDrawing([&] { WANDGRUND(walls[1], 1, 1, error); });
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CEXPPOLY.viewId, 3);  // the drawing kind is back
  const std::set<XY> cut = Quad({{5, 0}, {5, 4}, {5.3, 4.3}, {5.3, -0.3}});
  ASSERT_EQ(CEXPLIN.marker[4], 5);
  EXPECT_EQ(Records(1, 5), cut);
  EXPECT_EQ(CEXPLIN.record[5][0], CEXPLIN.record[1][0]);
  EXPECT_EQ(CEXPLIN.record[5][1], CEXPLIN.record[1][1]);
  ASSERT_EQ(written.size(), 1u);
  const d2::Element& e = written[0];
  EXPECT_EQ(e.cls, 2);
  EXPECT_EQ(e.group.type, 1);
  EXPECT_EQ(e.group.members.size(), 4u);
  EXPECT_EQ(ClosedGroupCorners(e), cut);
}

// The cut of a wall whose body lost the side face from a to b: the other
// three sides are one open chain in the drawing, whichever of the four
// sides is missing (the cut collects its pieces in the faces' order, so
// the chain comes in two pieces that join, one of them turned round, or in
// one), and nothing is drawn across the gap.
TEST_F(WallPlanTest, CutWallWithoutOneSideIsOneOpenChainInTheDrawing) {
  const XY corners[4] = {{5, 0}, {5, 4}, {5.3, 4.3}, {5.3, -0.3}};
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    const XY a = corners[side], b = corners[(side + 1) % 4];
    const std::vector<int32_t> walls = Rectangle();
    WallFields f;
    ::Records().getWall(ReadObj(walls[1]).rec, f);
    int removed = 0;
    for (int32_t list : f.faces)
      for (int32_t cell = list; cell > 0; cell = LISREST(cell)) {
        const int32_t face = LISVAL(cell);
        if (face <= 0 || FaceOutline(face).empty()) continue;
        std::set<XY> plan;
        for (int32_t fig : FaceOutline(face)) {
          const AFigur c(fig, 1);
          plan.insert({c.pt[0].x, c.pt[0].y});
          plan.insert({c.pt[1].x, c.pt[1].y});
        }
        if (plan != Quad({a, b})) continue;
        const int32_t none = 0;
        MEMSETW(cell, &none, 1);
        ++removed;
      }
    ASSERT_EQ(removed, 1);

    int32_t error = -1;
    const std::vector<d2::Element> written = WrittenInto2DDrawing([&] { WANDGRUND(walls[1], 1, 1, error); });
    EXPECT_EQ(error, 0);
    ASSERT_EQ(written.size(), 1u);
    const d2::Element& e = written[0];
    EXPECT_EQ(e.cls, 2);
    ASSERT_EQ(e.group.members.size(), 3u);
    std::map<XY, int> ends;
    for (size_t k = 0; k < 3; ++k) {
      const d2::Figure& line = e.group.members[k];
      EXPECT_EQ(line.kind, 1);
      if (k > 0) {
        EXPECT_EQ(line.points[0].number, e.group.members[k - 1].points[1].number);
      }
      ++ends[{line.points[0].x, line.points[0].y}];
      ++ends[{line.points[1].x, line.points[1].y}];
    }
    EXPECT_NE(e.group.members[0].points[0].number, e.group.members[2].points[1].number);
    // Every corner once or twice: the two of the gap end the chain.
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends[a], 1);
    EXPECT_EQ(ends[b], 1);
  }
}

// Runs of the export polyline as the cut leaves them, one after the other:
// two open pieces of one chain meet end to end in either order and either
// direction, and become one run in which every segment keeps its pen; two
// closed loops stay two runs, each ending exactly on its start.
TEST_F(WallPlanTest, RunsThatMeetAreMergedAndClosedOnesStay) {
  using Run = std::vector<std::pair<XY, int16_t>>;  // the points, each with the pen of the segment from it
  const auto load = [](const std::vector<Run>& runs) {
    int32_t i = 1;
    for (const Run& run : runs) {
      if (i > 1) CEXPLIN.flag1[i - 1] = 0, CEXPLIN.flag2[i - 1] = kRunBreak;
      for (const auto& [p, pen] : run) {
        std::fill(std::begin(CEXPLIN.record[i]), std::end(CEXPLIN.record[i]), 0.0);
        CEXPLIN.record[i][0] = p.x;
        CEXPLIN.record[i][1] = p.y;
        CEXPLIN.flag1[i] = pen;
        CEXPLIN.flag2[i] = 1;
        ++i;
      }
    }
    CEXPLIN.count = i;
    CEXPLIN.marker[0] = 1;
    for (int k = 1; k < 5; ++k) CEXPLIN.marker[k] = i - 1;
  };
  // The segments drawn (a pen other than 0), each with its pen.
  const auto segments = [] {
    std::map<std::set<XY>, int16_t> drawn;
    for (int32_t i = CEXPLIN.marker[0]; i < CEXPLIN.marker[4]; ++i)
      if (CEXPLIN.flag1[i] != 0) drawn[Records(i, i + 1)] = CEXPLIN.flag1[i];
    return drawn;
  };
  const XY a{0, 0}, b{4, 0}, c{4, 3}, d{0, 3}, e{-2, 3};
  const std::map<std::set<XY>, int16_t> chain{
      {Quad({a, b}), 1}, {Quad({b, c}), 2}, {Quad({c, d}), 3}, {Quad({d, e}), 4}};
  const std::vector<std::vector<Run>> cases = {
      {{{a, 1}, {b, 2}, {c, 0}}, {{c, 3}, {d, 4}, {e, 0}}},  // in order
      {{{a, 1}, {b, 2}, {c, 0}}, {{e, 4}, {d, 3}, {c, 0}}},  // the second turned
      {{{c, 3}, {d, 4}, {e, 0}}, {{a, 1}, {b, 2}, {c, 0}}},  // the second first
      {{{c, 2}, {b, 1}, {a, 0}}, {{c, 3}, {d, 4}, {e, 0}}},  // meeting at their starts
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    load(cases[k]);
    PlanOutput().EXPMERGE();
    int32_t added = -1;
    PlanOutput().EXPSCHLIESS(added);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(CEXPLIN.marker[4], 5);
    EXPECT_EQ(CEXPLIN.count, 6);
    EXPECT_EQ(segments(), chain);
    const std::set<XY> ends = {{CEXPLIN.record[1][0], CEXPLIN.record[1][1]},
                               {CEXPLIN.record[5][0], CEXPLIN.record[5][1]}};
    EXPECT_EQ(ends, Quad({a, e}));
  }

  // Two closed loops meeting at a corner, the second's seam a little off.
  load({{{a, 1}, {b, 1}, {c, 1}, {d, 1}, {a, 0}}, {{a, 2}, {{-2, 0}, 2}, {{-2, -2}, 2}, {{0, -2}, 2}, {a, 0}}});
  CEXPLIN.record[10][0] = 3e-7;
  PlanOutput().EXPMERGE();
  int32_t added = -1;
  PlanOutput().EXPSCHLIESS(added);
  EXPECT_EQ(added, 1);
  ASSERT_EQ(CEXPLIN.marker[4], 10);
  EXPECT_EQ(CEXPLIN.flag1[5], 0);
  EXPECT_EQ(CEXPLIN.flag2[5], kRunBreak);
  EXPECT_EQ(CEXPLIN.record[10][0], 0.0);
  EXPECT_EQ(CEXPLIN.record[6][0], 0.0);
  EXPECT_EQ(segments().size(), 8u);
}

// The wall's plan from its outline: its two sides go out as lines, the
// mitres it shares with its neighbours (pen 0) not; a wall on a
// switched-off layer writes nothing.
TEST_F(WallPlanTest, DrawingFromTheOutlineAndSkippingSwitchedOffLayers) {
  const std::vector<int32_t> walls = Rectangle();
  int32_t status = -1;
  std::vector<d2::Element> written = WrittenInto2DDrawing([&] { WANDGRUNDZEIG(walls[0], 1, status); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Records(1, CEXPLIN.marker[4]), Quad({{0, 0}, {5, 0}, {5.3, -0.3}, {-0.3, -0.3}}));
  std::set<std::set<XY>> lines;
  for (const d2::Element& e : written) {
    EXPECT_EQ(e.cls, 1);
    EXPECT_EQ(e.figure.kind, 1);
    lines.insert(Quad({{e.figure.points[0].x, e.figure.points[0].y}, {e.figure.points[1].x, e.figure.points[1].y}}));
  }
  EXPECT_EQ(lines, (std::set<std::set<XY>>{Quad({{0, 0}, {5, 0}}), Quad({{5.3, -0.3}, {-0.3, -0.3}})}));
  PUTATT(walls[2], 1, -3);
  written = WrittenInto2DDrawing([&] { WANDGRUNDZEIG(walls[2], 1, status); });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(written.empty());
}

TEST_F(WallPlanTest, SharedOutlineSegmentsAreFlaggedAndPartlySharedOnesSplit) {
  const std::vector<int32_t> walls = Rectangle();
  int32_t status = 0;
  WANDGRUNDZEIG(walls[0], 1, status);
  const int32_t last = CEXPLIN.marker[4];
  // The outline's own joints are drawn with pen 0 already: all drawn here.
  for (int32_t i = 1; i < last; ++i) CEXPLIN.flag1[i] = 5, CEXPLIN.flag2[i] = 1;
  WANDKANTMARK(walls[1], 2);  // the mitre is common to both walls
  int flagged = 0;
  for (int32_t i = 1; i < last; ++i)
    if (CEXPLIN.flag1[i] == 0 && CEXPLIN.flag2[i] == 1) {
      ++flagged;
      EXPECT_EQ(Records(i, i + 1), Quad({{5, 0}, {5.3, -0.3}}));
    }
  EXPECT_EQ(flagged, 1);
  EXPECT_EQ(CEXPLIN.count, last + 1);  // the other wall's outline is not left behind

  // A long segment of which the first wall's inner side covers a part.
  CEXPLIN.count = 3;
  CEXPLIN.record[1][0] = -2;
  CEXPLIN.record[1][1] = 0;
  CEXPLIN.record[2][0] = 8;
  CEXPLIN.record[2][1] = 0;
  CEXPLIN.flag1[1] = 1;
  CEXPLIN.flag2[1] = 300;
  for (int32_t& m : CEXPLIN.marker) m = 1;
  CEXPLIN.marker[4] = 2;
  WANDKANTTEIL(walls[0], 1);
  ASSERT_EQ(CEXPLIN.marker[4], 4);
  const double xs[4] = {-2, 0, 5, 8};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(CEXPLIN.record[i + 1][0], xs[i]) << i;
  EXPECT_EQ(CEXPLIN.flag1[2], 0);
  EXPECT_EQ(CEXPLIN.flag2[2], 513);
  EXPECT_EQ(CEXPLIN.flag1[3], 1);
  EXPECT_EQ(CEXPLIN.flag2[3], 300);
}

// Code 21 (a connection seen from the other end) splits, and flags the
// segment the wall shares with the partner; code 6, even, marks it only for
// the walls' own material.
TEST_F(WallPlanTest, ConnectionCodesGoToMarkingOrSplitting) {
  const std::vector<int32_t> walls = Rectangle();
  int32_t joins = 0;
  for (int32_t v : {6, walls[1], 21, walls[3]}) LISAPPEND(joins, v);
  for (const auto& [material, shared] : {std::pair{99, 1}, std::pair{2, 2}}) {
    SCOPED_TRACE(material);
    int32_t status = 0;
    WANDGRUNDZEIG(walls[0], 1, status);
    const int32_t last = CEXPLIN.marker[4];
    for (int32_t i = 1; i < last; ++i) CEXPLIN.flag1[i] = 5, CEXPLIN.flag2[i] = 1;
    WANDANSCHLAUS(joins, material);
    std::set<std::set<XY>> flagged;
    for (int32_t i = 1; i < CEXPLIN.marker[4]; ++i)
      if (CEXPLIN.flag1[i] == 0) flagged.insert(Records(i, i + 1));
    std::set<std::set<XY>> want{Quad({{0, 0}, {-0.3, -0.3}})};
    if (shared == 2) want.insert(Quad({{5, 0}, {5.3, -0.3}}));
    EXPECT_EQ(flagged, want);
  }
  DELLIS(joins);
}

}  // namespace
