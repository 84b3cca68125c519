#include "commands/VisitorSchnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/kernel_state.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

namespace {

// Records every hook call with its hits.
class Recording : public VisitorSchnitt {
 public:
  struct Call {
    char hook;
    int count;
    Punkt3D h1, h2;
  };
  void OnSegmentHit(const Punkt3D&, const Punkt3D&, const int32_t*) override { Note('S'); }
  void OnCircleHit() override { Note('C'); }
  void OnArcHit() override { Note('A'); }
  void Note(char hook) { calls.push_back({hook, hitCount, H1, H2}); }
  std::vector<Call> calls;
};

const int32_t kNumbers[2] = {1, 2};

TEST(VisitorSchnittTest, SegmentCircleAndArcFiguresReportTheirHits) {
  // A cutting segment through a full circle: one circle call with two hits.
  Recording v;
  v.SetFigure(1, Punkt3D(-5, 0, 0), Punkt3D(5, 0, 0), Punkt3D());
  v.EllipseOut(Punkt3D(0, 0, 0), Punkt3D(2, 0, 0), Punkt3D(0, 2, 0), 0);
  ASSERT_EQ(v.calls.size(), 1u);
  EXPECT_EQ(v.calls[0].hook, 'C');
  EXPECT_EQ(v.calls[0].count, 2);
  EXPECT_NEAR(std::fabs(v.calls[0].h1.x), 2.0, 1e-9);
  EXPECT_NEAR(v.calls[0].h1.x + v.calls[0].h2.x, 0.0, 1e-9);

  // The cutting arc from (1,0) to (0,1) around the origin meets a
  // horizontal segment through the origin only at (1,0), not at (-1,0).
  Recording arc;
  arc.SetFigure(3, Punkt3D(1, 0, 0), Punkt3D(0, 1, 0), Punkt3D(0, 0, 0));
  arc.TestSegment(Punkt3D(-3, 0, 0), Punkt3D(3, 0, 0), kNumbers);
  ASSERT_EQ(arc.calls.size(), 1u);
  EXPECT_EQ(arc.calls[0].count, 1);
  EXPECT_NEAR(arc.calls[0].h1.x, 1.0, 1e-9);
  // Clockwise from (1,0) to (0,1): the long way round, through (-1,0).
  Recording cw;
  cw.SetFigure(4, Punkt3D(1, 0, 0), Punkt3D(0, 1, 0), Punkt3D(0, 0, 0));
  cw.TestSegment(Punkt3D(-3, 0, 0), Punkt3D(3, 0, 0), kNumbers);
  ASSERT_EQ(cw.calls.size(), 1u);
  EXPECT_EQ(cw.calls[0].count, 2);

  // A segment that misses, and a figure of another kind: nothing.
  Recording none;
  none.SetFigure(1, Punkt3D(-5, 5, 0), Punkt3D(5, 5, 0), Punkt3D());
  none.TestSegment(Punkt3D(-3, 0, 0), Punkt3D(3, 0, 0), kNumbers);
  none.SetFigure(2, Punkt3D(-5, 0, 0), Punkt3D(5, 0, 0), Punkt3D());
  none.EllipseOut(Punkt3D(0, 0, 0), Punkt3D(2, 0, 0), Punkt3D(0, 2, 0), 0);
  EXPECT_TRUE(none.calls.empty());
}

TEST(VisitorSchnittTest, ChainVisitorTakesOnlySegmentsWithStoredPoints) {
  VisitorSchnittMK mk;
  mk.SetFigure(1, Punkt3D(-5, 0, 0), Punkt3D(5, 0, 0), Punkt3D());
  // Circles and arcs are not cut; a segment without both numbers is skipped.
  mk.EllipseOut(Punkt3D(0, 0, 0), Punkt3D(2, 0, 0), Punkt3D(0, 2, 0), 0);
  EXPECT_EQ(mk.hitCount, 0);
  const int32_t unnumbered[2] = {0, 5};
  EXPECT_EQ(mk.TestSegment(Punkt3D(0, -1, 0), Punkt3D(0, 1, 0), unnumbered), 1);
}

TEST(VisitorSchnittTest, SnapKeepsTheLaterOfTwoEqualHits) {
  VisitorSchnittF4 f4;
  f4.SetFigure(1, Punkt3D(-5, 0, 0), Punkt3D(5, 0, 0), Punkt3D());
  f4.SnapAtTol(0, 0, Box(-10, -10, 10, 10), 5.0);
  f4.TestSegment(Punkt3D(-1, -1, 0), Punkt3D(-1, 1, 0), kNumbers);
  EXPECT_EQ(f4.snapInfo.snapped.x, -1);
  f4.TestSegment(Punkt3D(1, -1, 0), Punkt3D(1, 1, 0), kNumbers);
  EXPECT_EQ(f4.snapInfo.snapped.x, 1) << "equal distance: the later hit wins";
  f4.TestSegment(Punkt3D(3, -1, 0), Punkt3D(3, 1, 0), kNumbers);
  EXPECT_EQ(f4.snapInfo.snapped.x, 1) << "a farther hit does not";
}

class DefLine : public ::testing::Test {
 protected:
  void SetUp() override {
    storetest::StartHookedStores();
    CALLG.view.kind = 0;
  }
  void TearDown() override { storetest::EndHookedStores(); }
};

TEST_F(DefLine, EachHitBecomesAPointWithItsElementPath) {
  VisitorSchnittDefLine v;
  v.SetFigure(1, Punkt3D(-5, 0, 0), Punkt3D(5, 0, 0), Punkt3D());
  v.EllipseOut(Punkt3D(0, 0, 0), Punkt3D(2, 0, 0), Punkt3D(0, 2, 0), 0);
  std::vector<double> xs;
  int32_t cursor = v.results;
  for (int32_t entry = 0; LISNEXT(cursor, entry) != 0;) {
    int32_t point = 0;
    LISNEXT(entry, point);
    double x = 0, y = 0, z = 0;
    PKTGET(point, x, y, z);
    xs.push_back(x);
    EXPECT_NEAR(y, 0.0, 1e-9);
    EXPECT_EQ(entry, 0) << "no element was being drawn";
  }
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0] + xs[1], 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(xs[0]), 2.0, 1e-9);
}

}  // namespace
