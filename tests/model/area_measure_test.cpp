#include "kernel/area_measure.h"
#include "kernel/KernelServices.h"
#include "kernel/body_input.h"
#include "kernel/object_table.h"
#include "kernel/kernel_state.h"
#include "model/AoArc.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/ModelObjectEnv.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Corner = std::array<double, 3>;

class AreaMeasureTest : public ModelObjectTest {
 protected:
  // A closed chain of lines through the corners.
  static int32_t Chain(const std::vector<Corner>& corners, bool reversed = false) {
    std::vector<int32_t> points;
    for (const Corner& c : corners) points.push_back(PktMemNew(c[0], c[1], c[2]));
    if (reversed) std::reverse(points.begin(), points.end());
    int32_t list = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      Ao::Line line;
      line.points[0] = points[i];
      line.points[1] = points[(i + 1) % points.size()];
      LISAPPEND(list, line.Insert());
    }
    return list;
  }
  static int32_t Face(const std::vector<Corner>& corners, bool reversed = false) {
    int32_t face = 0;
    PUTFLCH(1, Chain(corners, reversed), 0, face);
    return face;
  }
  // The unit cube, every face counter-clockwise seen from outside.
  static int32_t Cube(bool reversed) {
    const std::vector<std::vector<Corner>> faces = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}};
    int32_t list = 0;
    for (const auto& f : faces) LISAPPEND(list, Face(f, reversed));
    return list;
  }
};

}  // namespace

TEST_F(AreaMeasureTest, BodyVolumesFollowTheFaceOrientation) {
  const int32_t outward = Cube(false);
  const int32_t inward = Cube(true);
  EXPECT_NEAR(KOERPERVOL1(outward), 1.0, 1e-12);
  EXPECT_NEAR(KOERPERVOL1(inward), -1.0, 1e-12);
  // Two lists taken together, an empty one skipped, none at all.
  const int32_t lists[3] = {0, outward, Cube(false)};
  EXPECT_NEAR(KOERPERVOLN(lists, 3), 2.0, 1e-12);
  EXPECT_EQ(KOERPERVOLN(lists, 0), 0.0);
  EXPECT_EQ(KOERPERVOL1(0), 0.0);
  EXPECT_NEAR(TETRAVOL(1, 0, 0, 0, 1, 0, 0, 0, 1), 1.0 / 6.0, 1e-15);
}

TEST_F(AreaMeasureTest, ElementVolumesComeFromTheirFacesAndTheSolidInputTurnsAnInsideOutBodyRound) {
  EXPECT_NEAR(Services().VOLFLLIS(Cube(false)), 1.0, 1e-12);
  const int32_t two[2] = {Cube(false), Cube(false)};
  EXPECT_NEAR(Services().VOLFLLISA(two, 2), 2.0, 1e-12);
  EXPECT_EQ(Services().VOLFLLIS(0), 0.0);
  for (const bool inward : {false, true}) {
    int32_t faces = Cube(inward), solid = 0;
    VOLLERZEUG(0, faces, solid);
    ASSERT_GT(solid, 0);
    EXPECT_NEAR(VOLOBJ(solid), 1.0, 1e-12) << (inward ? "entered inside out" : "entered outward");
  }
}

TEST_F(AreaMeasureTest, LengthsCountArcsWithTheirChordsAndFacesAreMeasuredInSpace) {
  Ao::Arc arc;
  arc.start = PktMemNew(1, 0, 0);
  arc.end = PktMemNew(0, 1, 0);
  arc.centre = PktMemNew(0, 0, 0);
  arc.type = 3;
  int32_t list = 0;
  LISAPPEND(list, arc.CreateObject());
  EXPECT_NEAR(FIGLISLAENGE(list), std::sqrt(2.0), 1e-12);
  EXPECT_EQ(FIGLISLAENGE(0), 0.0);
  // A unit square standing upright, and a tilted 3 x 5 rectangle.
  EXPECT_NEAR(FLCH3DFLAECHE(Face({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}})), 1.0, 1e-12);
  EXPECT_NEAR(FLCH3DFLAECHE(Face({{0, 0, 0}, {3, 0, 0}, {3, 4, 3}, {0, 4, 3}})), 15.0, 1e-12);
  EXPECT_EQ(FLCH3DFLAECHE(0), 0.0);
}

TEST_F(AreaMeasureTest, OutlineNormalTellsOrientationAndKeepsTheReferencePoint) {
  struct Case {
    std::vector<Corner> corners;
    bool reversed;
    double nz;
    int32_t error;
  };
  const Case cases[] = {
      {{{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}, false, 1.0, 0},
      {{{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}, true, -1.0, 0},
      {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, false, 0.0, 1},
  };
  for (const Case& c : cases) {
    double* box = CALLG.view.extent;
    box[0] = box[2] = box[4] = 1e10;
    box[1] = box[3] = box[5] = -1e10;
    double nx = 9, ny = 9, nz = 9;
    int32_t error = 7;
    FLNORMAL(Chain(c.corners, c.reversed), nx, ny, nz, 0, error);
    EXPECT_EQ(error, c.error);
    EXPECT_NEAR(nx, 0.0, 1e-12);
    EXPECT_NEAR(ny, 0.0, 1e-12);
    EXPECT_NEAR(nz, c.nz, 1e-12);
    // The extent covers the outline; the reference point is the last vertex
    // of the kernel polygon, which starts at the end of the first figure.
    const Corner& last = c.reversed ? c.corners.back() : c.corners.front();
    EXPECT_EQ(box[0], 0.0);
    EXPECT_EQ(box[1], c.corners[2][0]);
    EXPECT_EQ(FlaechenBezugspunkt()[0], last[0]);
    EXPECT_EQ(FlaechenBezugspunkt()[1], last[1]);
    EXPECT_EQ(FlaechenBezugspunkt()[2], last[2]);
  }
  double nx = 0, ny = 0, nz = 0;
  int32_t error = 0;
  FLNORMAL(0, nx, ny, nz, 0, error);
  EXPECT_EQ(error, 1);
}
