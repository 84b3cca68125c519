#include "geom/OTriangle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts one contour into the record list: corner i is vertex i with normal n[i].
void Contour(const std::vector<Punkt3D>& corners, const std::vector<Punkt3D>& normals) {
  const int32_t n = static_cast<int32_t>(corners.size());
  for (int32_t i = 0; i < n; ++i) {
    otrVertex[i] = corners[i];
    otrNormal[i] = normals[i];
    otrRecord[i] = {i < n - 1 ? 1 : 0, i};
  }
  otrRecord[n].flag = -1;
}

const Punkt3D A(-1, 0, 1), B(1, 0, 1), C(0, 5, 5);

void ExpectNear(const Punkt3D& got, const Punkt3D& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.z, want.z, 1e-9);
}

}  // namespace

TEST(OpeningNormal, InterpolatesBetweenTheNearestCrossingsPerAxis) {
  // Normals A along the contour's x = 0 side (y = 0 for axis 3), B along the
  // far side; the corner sits at a quarter and at the middle.
  const struct {
    const char* what;
    std::vector<Punkt3D> contour;
    Punkt3D faceNormal, quarter, middle;
  } cases[] = {
      {"horizontal face, axis 1",
       {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
       {0, 0, 1},
       {1, 2, 0},
       {2, 2, 0}},
      {"wall facing y, axis 2",
       {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}},
       {0, 1, 0},
       {1, 0, 2},
       {2, 0, 2}},
      {"wall facing x, axis 3",
       {{0, 0, 0}, {0, 4, 0}, {0, 4, 4}, {0, 0, 4}},
       {1, 0, 0},
       {0, 1, 2},
       {0, 2, 2}},
      {"y wins the tie with x, axis 2",
       {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}},
       {0.6, 0.6, 0.5},
       {1, 0, 2},
       {2, 0, 2}},
  };
  for (const auto& c : cases) {
    Contour(c.contour, {A, B, B, A});
    Punkt3D n = c.faceNormal;
    otrEngine.otrOeffnungNormal(c.quarter, n);
    ExpectNear(n, A * 0.75 + B * 0.25);
    n = c.faceNormal;
    otrEngine.otrOeffnungNormal(c.middle, n);
    ExpectNear(n, (A + B) * 0.5);
  }
}

TEST(OpeningNormal, CornerOnAnEdgeTakesThatEdgesNormal) {
  // Bottom edge A..B, top edge C..C; the corner lies 1e-7 off the bottom edge.
  Contour({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {A, B, C, C});
  Punkt3D n(0, 0, 1);
  otrEngine.otrOeffnungNormal(Punkt3D(1, 1e-7, 0), n);
  ExpectNear(n, A * 0.75 + B * 0.25);
}

TEST(OpeningNormal, ContourMissedByTheScanLineLeavesTheNormal) {
  Contour({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {A, B, B, A});
  Punkt3D n(0, 0, 1);
  otrEngine.otrOeffnungNormal(Punkt3D(1, 9, 0), n);
  EXPECT_EQ(n, Punkt3D(0, 0, 1));
}

TEST(OpeningNormal, IteratorWalksTheFirstContourClosed) {
  Contour({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, {A, B, C});
  otrRecord[3] = {1, 0};  // a second contour behind the first is not walked
  otrRecord[4] = {0, 1};
  otrIterator.Reset();
  EXPECT_EQ(otrIterator.length, 3);
  std::vector<Punkt3D> walked;
  Punkt3D p;
  ASSERT_EQ(otrIterator.FirstPoint(p), 1);
  walked.push_back(p);
  int32_t kind = 0;
  while (otrIterator.NextLine(kind)) {
    EXPECT_EQ(kind, 1);
    otrIterator.GetPoint(p);
    walked.push_back(p);
  }
  ASSERT_EQ(walked.size(), 4u);
  EXPECT_EQ(walked[3], Punkt3D(0, 0, 0));
  EXPECT_EQ(otrIterator.FirstPoint(p), 0);  // only at the start

  for (int32_t i = 0; i < kOtrMaxRecords; ++i) otrRecord[i] = {1, 0};
  otrIterator.Reset();
  EXPECT_EQ(otrIterator.length, 0);
  EXPECT_EQ(otrIterator.FirstPoint(p), 1);
  EXPECT_EQ(otrIterator.NextLine(kind), 0);
  otrRecord[0].flag = 0;
}
