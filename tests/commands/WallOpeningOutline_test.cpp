#include "commands/WallOpeningOutline.h"

#include "commands/WallOpeningEnv.h"
#include "tests/support/UndoJournalSteps.h"

namespace {

using namespace wallopen;

class OpeningOutline : public WallOpeningTest {
 protected:
  // The fields of an opening across the straight wall (0, 0)-(10, 0)
  // (thickness 0.3 to the right, -y): points 0 and 1 on the side `side` at
  // x0 and x1, 2 and 3 opposite them, straight paths 0-2 and 1-3.
  WallOpeningFields Straight(int32_t wall, double x0, double x1, int32_t side) {
    const Ao::Wand w = Wall(wall);
    const int32_t opposite = side == 0 ? 1 : side == 1 ? 0 : side == 4 ? 5 : 4;
    const double y = side == 0 || side == 4 ? 0.0 : -0.3;
    const double yOpp = -0.3 - y;
    WallOpeningFields f;
    f.wall = wall;
    f.side = side;
    f.oppositeSide = opposite;
    const XY pts[4] = {{x0, y}, {x1, y}, {x0, yOpp}, {x1, yOpp}};
    for (int i = 0; i < 4; ++i) {
      f.viewPoints[i] = f.worldPoints[i] = P(pts[i]);
      f.pickedFigures[i] = LISVAL(w.edges[i < 2 ? side : opposite]);
    }
    f.pathA = LISPUSH(0, Line(pts[0], pts[2]));
    f.pathB = LISPUSH(0, Line(pts[1], pts[3]));
    return f;
  }
};

TEST_F(OpeningOutline, OpeningAcrossAStraightWallIsAVoidInTheWallBetweenTheHeights) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  WallOpeningFields f = Straight(wall, 2, 3, 0);
  SetDouble(5012, 0.5);
  const int32_t made = BuildOpeningOutline(f);
  ASSERT_GT(made, 0);
  EXPECT_EQ(Voids(wall), std::vector<int32_t>{made});
  EXPECT_EQ(f.pathA, 0);
  EXPECT_EQ(f.pathB, 0);
  const int32_t base = FaceAt(made, 0.0);
  ASSERT_GT(base, 0);
  EXPECT_EQ(Corners(base), (std::set<XY>{{2, 0}, {3, 0}, {2, -0.3}, {3, -0.3}}));
  EXPECT_EQ(Outline(base).size(), 4u);
  EXPECT_TRUE(ClosedLoop(base));
  const int32_t top = FaceAt(made, 1.5);
  ASSERT_GT(top, 0);
  EXPECT_EQ(Corners(top), Corners(base));
  EXPECT_EQ(Faces(made).size(), 6u);
  ASSERT_FALSE(UndoJournalSteps().empty());
  EXPECT_EQ(UndoJournalSteps().back().code, 1000);
  EXPECT_EQ(ListValues(UndoJournalSteps().back().data1), std::vector<int32_t>{made});
}

// The right side, and the points against the side's direction, give the
// same outline as the left side picked along it.
TEST_F(OpeningOutline, RightSideAndReversedPicksGiveTheSameOutline) {
  struct Case {
    double x0, x1;
    int32_t side;
  };
  for (const Case c : {Case{2, 3, 1}, Case{3, 2, 0}, Case{3, 2, 1}, Case{2, 3, 4}, Case{3, 2, 5}}) {
    SCOPED_TRACE(testing::Message() << c.x0 << " " << c.x1 << " side " << c.side);
    const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
    WallOpeningFields f = Straight(wall, c.x0, c.x1, c.side);
    const int32_t made = BuildOpeningOutline(f);
    ASSERT_GT(made, 0);
    EXPECT_EQ(f.side == 0 || f.side == 4, true);
    EXPECT_LT(f.worldPoints[0].x, f.worldPoints[1].x);
    const int32_t base = FaceAt(made, 0.0);
    EXPECT_EQ(Corners(base), (std::set<XY>{{2, 0}, {3, 0}, {2, -0.3}, {3, -0.3}}));
    EXPECT_TRUE(ClosedLoop(base));
  }
}

TEST_F(OpeningOutline, SidesOnArcsWithDifferentCentresAreRefused) {
  const int32_t wall = ArcWall({6, 1}, {1, 1}, {1, 6})[0];
  WallOpeningFields f;
  f.wall = wall;
  f.side = 0;
  f.oppositeSide = 1;
  // Figure 0 is an arc (the wall's sides hold four-point arc pieces, so an
  // arc of our own on the wall's circle); figure 2 is not on an arc about
  // the same centre: a line of our own.
  AFigur arc;
  arc.subtype = AFigur::kArcCcw;
  arc.pt[0] = Punkt3D(6, 1, 0);
  arc.pt[1] = Punkt3D(1, 6, 0);
  arc.pt[2] = Punkt3D(1, 1, 0);
  const int32_t onCircle = arc.PutFObjekt(1);
  const int32_t stray = Line({20, 0}, {21, 0});
  const int32_t figs[4] = {onCircle, onCircle, stray, stray};
  for (int i = 0; i < 4; ++i) f.pickedFigures[i] = figs[i];
  f.pathA = LISPUSH(0, Line({6, 1}, {6.3, 1}));
  f.pathB = LISPUSH(0, Line({1, 6}, {1, 6.3}));
  const size_t before = ListValues(GETOBJLIS()).size();
  EXPECT_EQ(BuildOpeningOutline(f), 0);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("Wand mit Kreisen"), std::string::npos);
  EXPECT_EQ(f.pathA, 0);
  EXPECT_EQ(f.pathB, 0);
  EXPECT_TRUE(Voids(wall).empty());
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), before);
}

TEST_F(OpeningOutline, SidePathOfOneFigureOrAChainThroughTheCorners) {
  // A side of three lines: (0,0)-(4,0)-(4,3)-(8,3), the middle one arriving
  // turned round (it ends at the shared corner).
  const int32_t a = Line({0, 0}, {4, 0});
  const int32_t b = Line({4, 3}, {4, 0});
  const int32_t c = Line({4, 3}, {8, 3});
  int32_t side = 0;
  for (int32_t fig : {c, b, a}) side = LISPUSH(side, fig);
  const int32_t start = PktMemNew(1, 0, 0.5), end = PktMemNew(6, 3, 0.5);
  int32_t chain = ExtractSidePath(a, c, start, end, side);
  std::vector<std::pair<XY, XY>> got;
  std::vector<int32_t> figs = ListValues(chain);
  std::reverse(figs.begin(), figs.end());
  for (int32_t fig : figs) {
    const AFigur l(fig, 1);
    EXPECT_EQ(l.subtype, AFigur::kLine);
    EXPECT_DOUBLE_EQ(l.pt[1].z, 0.5);
    got.push_back({{l.pt[0].x, l.pt[0].y}, {l.pt[1].x, l.pt[1].y}});
  }
  const std::vector<std::pair<XY, XY>> want = {{{1, 0}, {4, 0}}, {{4, 0}, {4, 3}}, {{4, 3}, {6, 3}}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(AFigur(LISVAL(chain), 0).pointNr[1], end);
  EXPECT_EQ(AFigur(LASTLIS(chain), 0).pointNr[0], start);

  // On one line: a single line between the points.
  int32_t single = ExtractSidePath(c, c, start, end, side);
  ASSERT_EQ(LENLIS(single), 1);
  EXPECT_EQ(AFigur(LISVAL(single), 0).pointNr[0], start);

  // A side that does not hold figure A: still one straight figure.
  const int32_t stray = Line({9, 9}, {10, 9});
  int32_t lone = ExtractSidePath(stray, c, start, end, side);
  EXPECT_EQ(LENLIS(lone), 1);
}

TEST_F(OpeningOutline, SidePathOnAClosedSideWrapsRoundItsEnd) {
  // A closed square side; from the last figure round to the first.
  const int32_t s1 = Line({0, 0}, {4, 0}), s2 = Line({4, 0}, {4, 4}), s3 = Line({4, 4}, {0, 4}),
                s4 = Line({0, 4}, {0, 0});
  int32_t side = 0;
  for (int32_t fig : {s4, s3, s2, s1}) side = LISPUSH(side, fig);
  const int32_t start = PktMemNew(0, 2, 0), end = PktMemNew(2, 0, 0);
  int32_t chain = ExtractSidePath(s4, s1, start, end, side);
  ASSERT_EQ(LENLIS(chain), 2);
  const AFigur last(LISVAL(chain), 1), first(LASTLIS(chain), 1);
  EXPECT_EQ((XY{first.pt[1].x, first.pt[1].y}), (XY{0, 0}));
  EXPECT_EQ((XY{last.pt[1].x, last.pt[1].y}), (XY{2, 0}));
}

TEST_F(OpeningOutline, ArcSidePathIsOneArcAboutTheSameCentre) {
  AFigur arc;
  arc.subtype = AFigur::kArcCcw;
  arc.pt[0] = P({5, 0});
  arc.pt[1] = P({0, 5});
  arc.pt[2] = P({0, 0});
  const int32_t fig = arc.PutFObjekt(1);
  const int32_t side = LISPUSH(0, fig);
  const int32_t start = PktMemNew(4, 3, 0), end = PktMemNew(3, 4, 0);
  int32_t path = ExtractSidePath(fig, fig, start, end, side);
  ASSERT_EQ(LENLIS(path), 1);
  const AFigur made(LISVAL(path), 1);
  EXPECT_EQ(made.subtype, AFigur::kArcCcw);
  EXPECT_EQ(made.pointNr[0], start);
  EXPECT_EQ(made.pointNr[1], end);
  EXPECT_EQ((XY{made.pt[2].x, made.pt[2].y}), (XY{0, 0}));
  EXPECT_NE(made.pointNr[2], arc.pointNr[2]);
}

TEST_F(OpeningOutline, OrderAlongTheSide) {
  const int32_t a = Line({0, 0}, {4, 0}), b = Line({4, 0}, {8, 0});
  int32_t side = 0;
  for (int32_t fig : {b, a}) side = LISPUSH(side, fig);
  struct Case {
    XY pa, pb;
    int32_t fa, fb, want;
  };
  const Case cases[] = {
      {{1, 0}, {3, 0}, a, a, 1}, {{3, 0}, {1, 0}, a, a, 0}, {{5, 0}, {1, 0}, b, a, 0},
      {{1, 0}, {5, 0}, a, b, 1}, {{1, 0}, {5, 0}, 0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsBeforeOnSide(P(c.pa), P(c.pb), c.fa, c.fb, side), c.want) << c.pa.x << " " << c.pb.x;
}

TEST_F(OpeningOutline, ClosingAPathAddsALineOnlyWhereItIsOpen) {
  SetDouble(5012, 0.25);
  int32_t path = 0;
  ClosePathToPoint(path, P({0, 0}), P({0, 1}), 0.25);
  ASSERT_EQ(LENLIS(path), 1);
  const AFigur line(LISVAL(path), 1);
  EXPECT_EQ((XY{line.pt[0].x, line.pt[0].y}), (XY{0, 0}));
  EXPECT_EQ((XY{line.pt[1].x, line.pt[1].y}), (XY{0, 1}));
  EXPECT_DOUBLE_EQ(line.pt[1].z, 0.25);
  // Already at the target: nothing more.
  ClosePathToPoint(path, P({0, 0}), P({0, 1}), 0.25);
  EXPECT_EQ(LENLIS(path), 1);
  // On from the path's end, sharing its point.
  ClosePathToPoint(path, P({0, 0}), P({2, 1}), 0.25);
  ASSERT_EQ(LENLIS(path), 2);
  EXPECT_EQ(AFigur(LISVAL(path), 0).pointNr[0], line.pointNr[1]);
}

TEST_F(OpeningOutline, PointOnAFourPointArcMovesOntoItsChordWithThePathEnd) {
  // Quarter circle of radius 5 about the origin, split in three.
  AFigur arc;
  arc.subtype = AFigur::kBogen4P;
  const double r = 5.0, pi = std::acos(-1.0);
  arc.pt[0] = Punkt3D(r, 0, 0);
  arc.pt[3] = Punkt3D(r * std::cos(pi / 6), r * std::sin(pi / 6), 0);
  arc.pt[4] = Punkt3D(r * std::cos(pi / 3), r * std::sin(pi / 3), 0);
  arc.pt[1] = Punkt3D(0, r, 0);
  Punkt3D centre;
  ASSERT_EQ(FourPointArcCentre(arc, centre), 1);
  EXPECT_NEAR(centre.x, 0.0, 1e-9);
  EXPECT_NEAR(centre.y, 0.0, 1e-9);
  const int32_t fig = arc.PutFObjekt(1);

  Punkt3D picked = arc.pt[3], view = picked;
  int32_t path = LISPUSH(0, Line({picked.x, picked.y}, {10, 10}));
  AdjustPathEnd(fig, view, picked, path, 1);
  // On the chord x + y = 5, along the radius through the picked point.
  EXPECT_NEAR(picked.x + picked.y, 5.0, 1e-9);
  EXPECT_NEAR(picked.y / picked.x, std::tan(pi / 6), 1e-9);
  const AFigur moved(LISVAL(path), 1);
  EXPECT_NEAR(moved.pt[0].x, picked.x, 1e-9);
  EXPECT_NEAR(moved.pt[0].y, picked.y, 1e-9);

  // A line leaves point and path as they are.
  const int32_t straight = Line({0, 0}, {1, 0});
  Punkt3D q(0.5, 0, 0), qv = q;
  AdjustPathEnd(straight, qv, q, path, 1);
  EXPECT_EQ(q, Punkt3D(0.5, 0, 0));
}

TEST_F(OpeningOutline, NicheOnOneSideClosesItsPolygonWithTheWallOutline) {
  const int32_t wall = Walls({{0, 0}, {10, 0}})[0];
  const Ao::Wand w = Wall(wall);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    WallNicheFields f;
    f.wall = wall;
    f.side = 0;
    const XY p0 = reversed ? XY{6, 0} : XY{4, 0}, p1 = reversed ? XY{4, 0} : XY{6, 0};
    f.viewPoints[0] = f.worldPoints[0] = P(p0);
    f.viewPoints[1] = f.worldPoints[1] = P(p1);
    f.pickedFigures[0] = f.pickedFigures[1] = LISVAL(w.edges[0]);
    // The back of the niche, 0.1 deep, newest figure at the head.
    const int32_t l1 = Line(p0, {p0.x, -0.1});
    const int32_t l2 = Line({p0.x, -0.1}, {p1.x, -0.1});
    const int32_t l3 = Line({p1.x, -0.1}, p1);
    int32_t polygon = 0;
    for (int32_t fig : {l1, l2, l3}) polygon = LISPUSH(polygon, fig);
    SetDouble(5013, 1.0);
    const int32_t made = BuildNicheOutline(f, polygon);
    ASSERT_GT(made, 0);
    EXPECT_EQ(polygon, 0);
    const int32_t base = FaceAt(made, 0.0);
    EXPECT_EQ(Corners(base), (std::set<XY>{{4, 0}, {6, 0}, {4, -0.1}, {6, -0.1}}));
    EXPECT_TRUE(ClosedLoop(base));
  }
  EXPECT_EQ(Voids(wall).size(), 2u);
}

}  // namespace
