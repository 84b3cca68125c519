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
#include "tests/support/PlanOutputRecorders.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"
#include "store/CadFile.h"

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

// The floor plan of entered walls, through the plan output's recording stand-in.
class WallPlanTest : public WallInputTest {
 protected:
  void SetUp() override {
    WallInputTest::SetUp();
    CEXPPOLY.viewId = 3;
    CEXPPOLY.referenceHeight = 1.0;
    SetWallPlanOutput(&output);
  }
  void TearDown() override {
    SetWallPlanOutput(nullptr);
    WallInputTest::TearDown();
  }
  std::vector<int32_t> Rectangle() {
    Begin(0, 0);
    LineTo(5, 0);
    LineTo(5, 4);
    LineTo(0, 4);
    LineTo(0, 0);
    return Finish();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const WallPlanCall& c : output.calls) names.push_back(c.name);
    return names;
  }
  const WallPlanCall* Find(const std::string& name) const {
    for (const WallPlanCall& c : output.calls)
      if (c.name == name) return &c;
    return nullptr;
  }
  static std::set<XY> Records(int32_t first, int32_t last) {
    std::set<XY> points;
    for (int32_t i = first; i <= last; ++i) points.insert({CEXPLIN.record[i][0], CEXPLIN.record[i][1]});
    return points;
  }
  RecordingWallPlanOutput output;
};

TEST_F(WallPlanTest, CutWallWritesItsClosedCutOutlineAndNothingBelowOrAbove) {
  const std::vector<int32_t> walls = Rectangle();
  int32_t error = -1;
  WANDGRUND(walls[1], 1, 1, error);
  EXPECT_EQ(error, 0);
  const WallPlanCall* line = Find("ZNGPOLYLINIE");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->args, (std::vector<int32_t>{4, 1, 5}));  // a closed run of four corners
  EXPECT_EQ(Records(1, 5), Quad({{5, 0}, {5, 4}, {5.3, 4.3}, {5.3, -0.3}}));
  EXPECT_EQ(Find("KOERPERSCHNITT"), nullptr);
  EXPECT_NE(Find("EXPMERGE"), nullptr);
  EXPECT_EQ(CEXPPOLY.viewId, 3);  // the drawing kind is back
}

TEST_F(WallPlanTest, CutWallInTheDrawingIsOneClosedGroupOverItsCorners) {
  const std::vector<int32_t> walls = Rectangle();
  TempFile file("wallplan", ".bin");
  int32_t error = -1;
  {
    CadFile out(file.Path(), "wb");
    CBEFEHL.export2DFile = CadFileAttach(&out);
    WANDGRUND(walls[1], 1, 1, error);
    CadFileDetach(CBEFEHL.export2DFile);
    CBEFEHL.export2DFile = 0;
  }
  EXPECT_EQ(error, 0);
  d2::Reader r(d2::FileBytes(file.Path().string()));
  const int32_t cls = r.Int();
  ASSERT_EQ(cls, 2);
  const d2::Element e = d2::ReadElement(r, cls);
  ASSERT_TRUE(r.Ok() && r.AtEnd()) << r.Error();
  EXPECT_EQ(e.group.type, 1);
  ASSERT_EQ(e.group.members.size(), 4u);
  // A closed chain: each line starts on the number the one before ended
  // on, the last ends on the first number; the corners are the cut's.
  std::set<XY> corners;
  for (size_t k = 0; k < 4; ++k) {
    const d2::Figure& f = e.group.members[k];
    EXPECT_EQ(f.kind, 1);
    EXPECT_EQ(f.points[0].number, e.group.members[(k + 3) % 4].points[1].number);
    corners.insert({f.points[0].x, f.points[0].y});
  }
  EXPECT_EQ(corners, Quad({{5, 0}, {5, 4}, {5.3, 4.3}, {5.3, -0.3}}));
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

    TempFile file("wallplan", ".bin");
    int32_t error = -1;
    {
      // The kernel's own plan output, not the recording one.
      WallPlanOutput* recorder = SetWallPlanOutput(nullptr);
      CadFile out(file.Path(), "wb");
      CBEFEHL.export2DFile = CadFileAttach(&out);
      WANDGRUND(walls[1], 1, 1, error);
      CadFileDetach(CBEFEHL.export2DFile);
      CBEFEHL.export2DFile = 0;
      SetWallPlanOutput(recorder);
    }
    EXPECT_EQ(error, 0);
    d2::Reader r(d2::FileBytes(file.Path().string()));
    const int32_t cls = r.Int();
    ASSERT_EQ(cls, 2);
    const d2::Element e = d2::ReadElement(r, cls);
    ASSERT_TRUE(r.Ok() && r.AtEnd()) << r.Error();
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

TEST_F(WallPlanTest, WallBelowTheSectionIsWrittenAsItsPartsBelow) {
  const std::vector<int32_t> walls = Rectangle();
  CEXPPOLY.referenceHeight = 5.0;
  for (const auto& [kind, shown] : {std::pair{1, 6}, std::pair{2, 2}}) {
    output.calls.clear();
    int32_t error = -1;
    WANDGRUND(walls[0], 0, kind, error);
    const WallPlanCall* parts = Find("KOERPERSCHNITT");
    ASSERT_NE(parts, nullptr) << kind;
    EXPECT_EQ(parts->args[0], shown) << kind;
    // Nothing collected: no openings and no polyline in mode 0.
    EXPECT_EQ(Find("EXPAUSGABE"), nullptr) << kind;
    EXPECT_EQ(Find("WANDSCHNITT"), nullptr) << kind;
  }
}

TEST_F(WallPlanTest, DrawingFromTheOutlineAndSkippingSwitchedOffLayers) {
  const std::vector<int32_t> walls = Rectangle();
  int32_t status = -1;
  WANDGRUNDZEIG(walls[0], 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"WANDUMRISS", "EXPSCHLIESS", "EXPAUSGABE"}));
  EXPECT_EQ(Records(1, CEXPLIN.marker[4]), Quad({{0, 0}, {5, 0}, {5.3, -0.3}, {-0.3, -0.3}}));
  output.calls.clear();
  PUTATT(walls[2], 1, -3);
  WANDGRUNDZEIG(walls[2], 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(output.calls.empty());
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

TEST_F(WallPlanTest, ConnectionCodesGoToMarkingOrSplitting) {
  const std::vector<int32_t> walls = Rectangle();
  int32_t status = 0;
  WANDGRUNDZEIG(walls[0], 1, status);
  output.calls.clear();
  // Code 5 marks, code 21 (the same connection seen from the other end)
  // splits; an even code counts only for the same material.
  int32_t joins = 0;
  for (int32_t v : {5, walls[1], 21, walls[3], 6, walls[2]}) LISAPPEND(joins, v);
  WANDANSCHLAUS(joins, 99);
  EXPECT_EQ(Names(), (std::vector<std::string>{"WANDUMRISS", "WANDUMRISS"}));
  EXPECT_EQ(output.calls[0].args[0], walls[1]);
  EXPECT_EQ(output.calls[1].args[0], walls[3]);
  output.calls.clear();
  WANDANSCHLAUS(joins, 2);  // the walls' material
  EXPECT_EQ(output.calls.size(), 3u);
  DELLIS(joins);
}

}  // namespace
