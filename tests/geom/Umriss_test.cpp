#include <gtest/gtest.h>

#include "geom/Trafo3D.h"
#include "geom/USchnitt.h"
#include "geom/Umriss.h"

namespace {

TEST(UmrissTest, AFullOutlineDropsFurtherEntries) {
  Umriss u(3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(u.Push(i == 0 ? 15 : 1, Punkt3D(i, 0, 0)), i == 0 ? 15 : 1);
  EXPECT_EQ(u.count, 3);
  EXPECT_EQ(u.items[2].point.x, 2);
}

TEST(UmrissTest, TheWalkGoesContourByContour) {
  Umriss u(10);
  const int kinds[] = {15, 1, 1, 14, 1};
  for (int i = 0; i < 5; ++i) u.Push(kinds[i], Punkt3D(i, 0, 0));
  Umriss::Iterator it(&u);
  Punkt3D p;
  int32_t kind = 0;
  ASSERT_EQ(it.NextRegion(p, kind), 1);
  EXPECT_EQ(kind, 15);
  EXPECT_EQ(it.NextLine(kind), 1);
  EXPECT_EQ(it.NextLine(kind), 1);
  it.GetPoint(p);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(it.NextLine(kind), 0);  // stays at the next contour's start
  EXPECT_EQ(it.Tell(), 3);
  EXPECT_EQ(it.AtContourStart(), 1);
  ASSERT_EQ(it.NextRegion(p, kind), 1);
  EXPECT_EQ(kind, 14);
  // Seeking a line entry is refused and leaves the position.
  EXPECT_EQ(it.Seek(1), 0);
  EXPECT_EQ(it.Tell(), 4);
  EXPECT_EQ(it.Seek(5), 1);  // the end
  EXPECT_EQ(it.NextRegion(p, kind), 0);
  // An empty outline and the base interface report nothing.
  Umriss empty(4);
  Umriss::Iterator e(&empty);
  EXPECT_EQ(e.FirstPoint(p), 0);
  EXPECT_EQ(e.AtContourStart(), 0);
  EXPECT_EQ(e.Seek(0), 1);
  UmrissIterator base;
  EXPECT_EQ(base.FirstPoint(p), 0);
  EXPECT_EQ(base.NextLine(kind), 0);
  EXPECT_EQ(base.Seek(0), 0);
}

TEST(UmrissTest, TransformingRoundsTinyHeightsToZero) {
  Umriss u(4);
  u.Push(15, Punkt3D(0, 0, 0));
  u.Push(1, Punkt3D(1, 0, 0));
  Trafo3D m;
  m.m[11] = 3e-7;  // a lift in z
  Umriss::Iterator(&u).TransformAll(m);
  EXPECT_EQ(u.items[0].point.z, 0.0);
  m.m[11] = 2e-6;
  Umriss::Iterator(&u).TransformAll(m);
  EXPECT_EQ(u.items[1].point.z, 2e-6);
}

TEST(UmrissTest, PlaneCutCountsAVertexOnThePlaneOnce) {
  // A square standing in the plane y = 0 from z 0 to 2, closed by its start;
  // and a triangle whose apex touches z = 2 from below.
  Umriss u(16);
  const Punkt3D square[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}, {0, 0, 0}};
  for (int i = 0; i < 5; ++i) u.Push(i == 0 ? 15 : 1, square[i]);
  const Punkt3D tent[] = {{0, 1, 0}, {2, 1, 2}, {4, 1, 0}, {0, 1, 0}};
  for (int i = 0; i < 4; ++i) u.Push(i == 0 ? 15 : 1, tent[i]);
  Umriss::Iterator it(&u);
  USchnittZ cut(&it);
  Vektor2* r = nullptr;
  int32_t n = 0;
  ASSERT_EQ(cut.Cut(1.0), 1);
  USchnitt::GetResults(r, n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(r[0].x, 0);
  EXPECT_EQ(r[1].x, 4);
  ASSERT_EQ(cut.Cut(2.0), 1);
  USchnitt::GetResults(r, n);
  EXPECT_EQ(n, 0);  // the apex on the plane: no stretch inside
  EXPECT_EQ(cut.Cut(2.0), 0);
}

}  // namespace
