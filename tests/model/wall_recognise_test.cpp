// Older stored wall bodies recognised as walls, or kept as full elements.
#include "kernel/wall_convert.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoBogen4P.h"
#include "model/AoFlaeche.h"
#include "model/AoWand.h"
#include "model/ModelObjectEnv.h"

namespace {

// A box 4 x 1 x 3: bottom corners p0..p3, top corners q0..q3, its bottom
// and top edges and the four vertical edges.
class WallRecogniseTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    RegisterWandKindRoutines();
    RegisterFlaecheKindRoutines();
    const double xy[4][2] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      p[i] = NewPoint(xy[i][0], xy[i][1], 0);
      q[i] = NewPoint(xy[i][0], xy[i][1], 3);
    }
    for (int i = 0; i < 4; ++i) {
      b[i] = NewLine(p[i], p[(i + 1) % 4]);
      top[i] = NewLine(q[i], q[(i + 1) % 4]);
      v[i] = NewLine(p[i], q[i]);
    }
  }
  static int32_t Area(std::initializer_list<int32_t> figures) {
    int32_t obj = 0;
    PUTFLCH(1, List(figures), 0, obj);
    return obj;
  }
  static std::vector<int32_t> OutlineOf(int32_t area) {
    int32_t type, figures, material;
    GETFLCH(type, figures, material, area);
    return ListValues(figures);
  }
  static Ao::Wand WallOf(int32_t obj) {
    ObjRef r(obj, 0);
    return Ao::Wand(&r);
  }
  static int32_t FirstPoint(int32_t figure) { return AFigur(figure, 0).pointNr[0]; }
  int32_t p[4] = {}, q[4] = {}, b[4] = {}, top[4] = {}, v[4] = {};
};

// Normal orientation: each side's first figure is its bottom edge, its third the top edge.
TEST_F(WallRecogniseTest, ASixFaceBoxInNormalOrientationBecomesAWall) {
  const int32_t t1 = top[3], t2 = top[2], t3 = top[1], t4 = top[0];
  const int32_t a6 = Area({b[0], b[1], b[2], b[3]}), a5 = Area({t1, t2, t3, t4});
  const int32_t a4 = Area({b[0], v[1], t4, v[0]}), a2 = Area({b[2], v[3], t2, v[2]});
  const int32_t a3 = Area({b[1], v[2], t3, v[1]}), a1 = Area({b[3], v[0], t1, v[3]});
  const int32_t figures = List({b[3], b[0], b[1], b[2], t1, t2, t3, t4, v[0], v[1], v[2], v[3]});
  int32_t element = 0;
  maukonvert(element, 4, 2, figures, List({a1, a2, a3, a4, a5, a6}), 0, 7);
  ASSERT_GT(element, 0);
  ASSERT_TRUE(ObjRef(element, 0).IsWand());
  const Ao::Wand w = WallOf(element);
  EXPECT_EQ(w.layer, 4);
  const std::vector<int32_t> faces[6] = {{a6}, {a5}, {a4}, {a2}, {a3}, {a1}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ListValues(w.faces[i]), faces[i]) << i;
  const int32_t edges[8] = {b[0], b[2], b[1], b[3], t4, t2, t3, t1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ListValues(w.edges[i]), std::vector<int32_t>{edges[i]}) << i;
  EXPECT_EQ(LENLIS(w.edges[8]), 4);
  for (int32_t vertical : v) EXPECT_NE(FINDLIS(w.edges[8], vertical), 0);
  // Each side face starts right after its bottom edge.
  EXPECT_EQ(OutlineOf(a4), (std::vector<int32_t>{v[1], t4, v[0], b[0]}));
}

// Mirrored once: the third figure is the bottom edge; the outlines turn by
// two and the edges are reversed.
TEST_F(WallRecogniseTest, AMirroredBoxIsTurnedRoundIntoAWall) {
  const int32_t t1 = top[1], t2 = top[0], t3 = top[3], t4 = top[2];
  const int32_t a6 = Area({b[0], b[1], b[2], b[3]}), a5 = Area({t1, t2, t3, t4});
  const int32_t a2 = Area({t2, v[0], b[0], v[1]}), a4 = Area({t4, v[2], b[2], v[3]});
  const int32_t a3 = Area({t1, v[1], b[1], v[2]}), a1 = Area({t3, v[3], b[3], v[0]});
  const int32_t figures = List({t3, b[0], b[1], b[2], b[3], t1, t2, t4, v[0], v[1], v[2], v[3]});
  int32_t element = 0;
  maukonvert(element, 1, 0, figures, List({a1, a2, a3, a4, a5, a6}), 0, 0);
  ASSERT_TRUE(ObjRef(element, 0).IsWand());
  const Ao::Wand w = WallOf(element);
  EXPECT_EQ(ListValues(w.faces[Ao::Wand::LeftFaces]), std::vector<int32_t>{a2});
  EXPECT_EQ(ListValues(w.edges[Ao::Wand::TopLeft]), std::vector<int32_t>{t2});
  EXPECT_EQ(FirstPoint(b[0]), p[1]);  // reversed
  // Turned by two, then started right after the bottom edge.
  EXPECT_EQ(OutlineOf(a2), (std::vector<int32_t>{v[1], t2, v[0], b[0]}));
}

// Sides stored in another layout: the cut case finds each side by its bottom
// edge and the top edges through the sides, and reorders the top outline.
TEST_F(WallRecogniseTest, ABoxWithSidesInAnotherOrderIsRecognisedByItsEdges) {
  const int32_t a6 = Area({b[0], b[1], b[2], b[3]}), a5 = Area({top[3], top[1], top[0], top[2]});
  const int32_t sb0 = Area({v[0], b[0], v[1], top[0]}), sb1 = Area({v[1], b[1], v[2], top[1]});
  const int32_t sb2 = Area({v[2], b[2], v[3], top[2]}), sb3 = Area({v[3], b[3], v[0], top[3]});
  int32_t element = 0;
  maukonvert(element, 1, 0, List({b[0], v[0]}), List({sb3, sb2, sb1, sb0, a5, a6}), 0, 0);
  ASSERT_TRUE(ObjRef(element, 0).IsWand());
  const Ao::Wand w = WallOf(element);
  const std::vector<int32_t> faces[6] = {{a6}, {a5}, {sb0}, {sb2}, {sb1}, {sb3}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ListValues(w.faces[i]), faces[i]) << i;
  const int32_t edges[8] = {b[0], b[2], b[1], b[3], top[0], top[2], top[1], top[3]};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ListValues(w.edges[i]), std::vector<int32_t>{edges[i]}) << i;
  EXPECT_EQ(OutlineOf(a5), (std::vector<int32_t>{top[0], top[1], top[2], top[3]}));
}

// A quarter ring between radii 2 and 3 whose curved sides are runs of two
// four-point arcs: the arc runs become the left and right edge lists.
TEST_F(WallRecogniseTest, ACurvedBodyOfFourPointArcsBecomesAWall) {
  const auto at = [](double r, double deg, double z) {
    const double a = deg * 3.14159265358979 / 180.0;
    return NewPoint(r * std::cos(a), r * std::sin(a), z);
  };
  // A four-point arc from..to on radius r, reusing the end points given.
  const auto arc = [&](double r, double from, double to, double z, int32_t s, int32_t e) {
    int32_t pts[4] = {s, at(r, from + (to - from) / 3, z), at(r, from + 2 * (to - from) / 3, z), e};
    int32_t obj = 0;
    PUTBOGEN4P(obj, 1, 1, pts);
    return obj;
  };
  int32_t i[3], o[3], ti[3], to[3];
  for (int k = 0; k < 3; ++k) {
    i[k] = at(2, 45.0 * k, 0), o[k] = at(3, 45.0 * k, 0);
    ti[k] = at(2, 45.0 * k, 3), to[k] = at(3, 45.0 * k, 3);
  }
  const int32_t backLine = NewLine(i[0], o[0]), frontLine = NewLine(o[2], i[2]);
  const int32_t outer1 = arc(3, 0, 45, 0, o[0], o[1]), outer2 = arc(3, 45, 90, 0, o[1], o[2]);
  const int32_t inner2 = arc(2, 90, 45, 0, i[2], i[1]), inner1 = arc(2, 45, 0, 0, i[1], i[0]);
  const int32_t tInner1 = arc(2, 0, 45, 3, ti[0], ti[1]), tInner2 = arc(2, 45, 90, 3, ti[1], ti[2]);
  const int32_t tFront = NewLine(ti[2], to[2]);
  const int32_t tOuter2 = arc(3, 90, 45, 3, to[2], to[1]), tOuter1 = arc(3, 45, 0, 3, to[1], to[0]);
  const int32_t tBack = NewLine(to[0], ti[0]);
  const int32_t bottom = Area({backLine, outer1, outer2, frontLine, inner2, inner1});
  const int32_t roof = Area({tInner1, tInner2, tFront, tOuter2, tOuter1, tBack});
  const int32_t l1 = Area({inner1, tInner1}), l2 = Area({inner2, tInner2}), front = Area({frontLine, tFront});
  const int32_t r1 = Area({outer2, tOuter2}), r2 = Area({outer1, tOuter1}), back = Area({backLine, tBack});
  int32_t element = 0;
  maukonvert(element, 1, 0, List({backLine, outer1}), List({bottom, roof, l1, l2, front, r1, r2, back}), 0, 0);
  ASSERT_TRUE(ObjRef(element, 0).IsWand());
  const Ao::Wand w = WallOf(element);
  const std::vector<int32_t> faces[6] = {{bottom}, {roof}, {l2, l1}, {r2, r1}, {front}, {back}};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ListValues(w.faces[k]), faces[k]) << k;
  const std::vector<int32_t> edges[8] = {{inner2, inner1}, {outer1, outer2}, {frontLine}, {backLine},
                                         {tInner2, tInner1}, {tOuter1, tOuter2}, {tFront}, {tBack}};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ListValues(w.edges[k]), edges[k]) << k;
}

TEST_F(WallRecogniseTest, ABodyOfFiveFacesStaysAFullElement) {
  const int32_t a1 = Area({b[0], b[1], b[2], b[3]}), a2 = Area({top[0], top[1], top[2], top[3]});
  const int32_t a3 = Area({b[0], v[1], top[0], v[0]}), a4 = Area({b[1], v[2], top[1], v[1]});
  const int32_t a5 = Area({b[2], v[3], top[2], v[2]});
  int32_t element = 0;
  maukonvert(element, 1, 0, List({b[3], b[0], v[0]}), List({a1, a2, a3, a4, a5}), 0, 0);
  ASSERT_GT(element, 0);
  const ObjEntry e = ReadObj(element);
  EXPECT_EQ(e.cls, 2);
  EXPECT_EQ(e.type, 3);
}

// The figure list holds the edges as chains: top left, bottom left, bottom
// right, top right, bottom front, top front, bottom back, top back, the rest.
TEST_F(WallRecogniseTest, EdgeChainsInTheFigureListGroupTheFacesByTheirEdges) {
  const int32_t bottom = Area({b[0], b[1], b[2], b[3]}), roof = Area({top[0], top[1], top[2], top[3]});
  const int32_t left = Area({b[0], v[1], top[0], v[0]}), right = Area({b[2], v[3], top[2], v[2]});
  const int32_t front = Area({b[1], v[2], top[1], v[1]}), back = Area({b[3], v[0], top[3], v[3]});
  // The vertical after the top back edge shares its corner: it is taken off that chain again.
  const int32_t figures = List({top[0], b[0], b[2], top[2], b[1], top[1], b[3], top[3], v[0], v[1], v[2], v[3]});
  int32_t element = 0;
  maukonvert(element, 1, 0, figures, List({bottom, roof, left, right, front, back}), 0, 0);
  ASSERT_TRUE(ObjRef(element, 0).IsWand());
  const Ao::Wand w = WallOf(element);
  const std::vector<int32_t> faces[6] = {{bottom}, {roof}, {left}, {right}, {front}, {back}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ListValues(w.faces[i]), faces[i]) << i;
  EXPECT_EQ(ListValues(w.edges[Ao::Wand::TopBack]), std::vector<int32_t>{top[3]});
  EXPECT_EQ(ListValues(w.edges[8]), (std::vector<int32_t>{v[0], v[1], v[2], v[3]}));
}

// The box with its top stored as a strip of two pieces split at y = 0.5:
// the front piece t1 and the back piece t2 (with `twoFronts`, t2 touches the
// front face too).
struct Strip {
  int32_t q3m0, m0q0, q2m1, m1q1, mid;
  int32_t bottom, front, back, left, right, t1, t2;
};

class StripTest : public WallRecogniseTest {
 protected:
  Strip Make(bool twoFronts) {
    Strip s{};
    const int32_t m0 = NewPoint(0, 0.5, 3), m1 = NewPoint(4, 0.5, 3);
    s.q3m0 = NewLine(q[3], m0), s.m0q0 = NewLine(m0, q[0]), s.q2m1 = NewLine(q[2], m1);
    s.m1q1 = NewLine(m1, q[1]), s.mid = NewLine(m0, m1);
    s.bottom = Area({b[0], b[1], b[2], b[3]});
    s.front = Area({b[2], v[3], top[2], v[2]}), s.back = Area({b[0], v[1], top[0], v[0]});
    s.left = Area({b[3], v[0], s.m0q0, s.q3m0, v[3]}), s.right = Area({b[1], v[2], s.q2m1, s.m1q1, v[1]});
    s.t1 = Area({top[2], s.q3m0, s.mid, s.q2m1});
    s.t2 = Area({twoFronts ? top[2] : top[0], s.m1q1, s.mid, s.m0q0});
    return s;
  }
  int32_t Convert(const Strip& s, int32_t figures) {
    int32_t element = 0;
    maukonvert(element, 1, 0, figures, List({s.bottom, s.left, s.right, s.front, s.back, s.t1, s.t2}), 0, 0);
    return element;
  }
};

TEST_F(StripTest, AStripToppedBoxKeepsItsTopPiecesInChainOrder) {
  const Strip s = Make(false);
  const int32_t element = Convert(s, List({b[0], b[1], b[2], b[3], top[0], top[2], v[0], v[1], v[2], v[3], s.q3m0,
                                           s.m0q0, s.q2m1, s.m1q1, s.mid}));
  ASSERT_TRUE(ObjRef(element, 0).IsWand());
  const Ao::Wand w = WallOf(element);
  const std::vector<int32_t> faces[6] = {{s.bottom}, {s.t1, s.t2}, {s.left}, {s.right}, {s.front}, {s.back}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ListValues(w.faces[i]), faces[i]) << i;
  EXPECT_EQ(ListValues(w.edges[Ao::Wand::TopLeft]), (std::vector<int32_t>{s.q3m0, s.m0q0}));
  EXPECT_EQ(ListValues(w.edges[Ao::Wand::TopRight]), (std::vector<int32_t>{s.m1q1, s.q2m1}));
  // The top edges run round as one loop: front, left, back, right.
  std::vector<int32_t> loop{top[2], s.q3m0, s.m0q0, top[0], s.m1q1, s.q2m1};
  for (size_t i = 0; i < loop.size(); ++i)
    EXPECT_EQ(AFigur(loop[i], 0).pointNr[1], AFigur(loop[(i + 1) % loop.size()], 0).pointNr[0]) << i;
  std::vector<int32_t> rest = ListValues(w.edges[8]);
  std::sort(rest.begin(), rest.end());
  std::vector<int32_t> expected{v[0], v[1], v[2], v[3], s.mid};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rest, expected);
}

TEST_F(StripTest, ATopPieceWithTwoNeighboursLeavesAFullElement) {
  const Strip s = Make(true);
  EXPECT_EQ(ReadObj(Convert(s, List({b[0], s.mid}))).type, 3);
}

TEST_F(WallRecogniseTest, EdgeRunsAreTurnedOneWayAndSideFacesStartAfterTheirBottom) {
  // Bottom left run: p0 -> p1, then a figure stored p2 -> p1.
  const int32_t back = NewLine(p[2], p[1]);
  int32_t edges[9] = {List({b[0], back})};
  const int32_t side = Area({v[1], b[0], back, v[2]});
  const int32_t faces[6] = {0, 0, List({side}), 0, 0, 0};
  KANTRICHT(faces, 6, edges, 9);
  EXPECT_EQ(FirstPoint(back), p[1]);
  FLSTARTUNTEN(faces, 6, edges, 9);
  EXPECT_EQ(OutlineOf(side), (std::vector<int32_t>{v[2], v[1], b[0], back}));
  RESTFIGLIS(faces, 6, edges, 9);
  EXPECT_EQ(ListValues(edges[8]), (std::vector<int32_t>{v[2], v[1]}));
}

TEST_F(WallRecogniseTest, GroupingTakesTheFirstAreaAndThoseOnTheChain) {
  const int32_t a = Area({b[0], v[1]}), c = Area({v[1], top[0]}), d = Area({top[1]});
  int32_t areas = List({a, c, d}), faces = 0;
  FLGRUPPE(areas, List({v[1]}), faces);
  EXPECT_EQ(ListValues(faces), (std::vector<int32_t>{a, c}));
  EXPECT_EQ(ListValues(areas), std::vector<int32_t>{d});
  int32_t shared = 0;
  GEMFIG(a, c, shared);
  EXPECT_EQ(shared, v[1]);
  GEMFIG(a, d, shared);
  EXPECT_EQ(shared, 0);
  // Every figure on one of the chains.
  areas = List({a, c, d});
  const int32_t chains[4] = {List({b[0]}), List({v[1]}), 0, 0};
  FLGRUPPEALLE(areas, chains, faces);
  EXPECT_EQ(ListValues(faces), std::vector<int32_t>{a});
}

}  // namespace
