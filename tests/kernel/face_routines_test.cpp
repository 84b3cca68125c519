// The plane of an outline as one vector, and points on the chord of a figure.
#include "kernel/face_routines.h"
#include "kernel/face_pick.h"

#include "KernelTestEnv.h"
#include "SectionTestKit.h"
#include "store/MemMem.h"
#include "kernel/kernel_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// The top view: world and view coordinates alike.
class FaceRoutinesTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    IdentityViewTransforms();
  }
};

TEST_F(FaceRoutinesTest, AHorizontalOutlineGivesMinusItsHeightWhicheverWayItRuns) {
  const sectiontest::BoxFaces box = sectiontest::BuildBox(0, 0, 2, 4, 3, 5, 1);
  // The bottom's edges at z = 2 one way round, the top's at z = 7 the other.
  int32_t bottom = 0, top = 0;
  for (int i = 3; i >= 0; --i) bottom = LISPUSH(bottom, box.bottom[i]);
  for (int i = 0; i < 4; ++i) top = LISPUSH(top, box.top[i]);
  for (const auto& [outline, height] : {std::pair{bottom, 2.0}, std::pair{top, 7.0}}) {
    double plane[3] = {9, 9, 9};
    FLEBENE(outline, plane);
    EXPECT_NEAR(plane[0], 0, 1e-12);
    EXPECT_NEAR(plane[1], 0, 1e-12);
    EXPECT_NEAR(plane[2], -height, 1e-12);
  }
  double none[3] = {9, 9, 9};
  FLEBENE(0, none);
  EXPECT_EQ(none[2], 0.0);
}

TEST_F(FaceRoutinesTest, APointLiesOnALinesChordWithinItsEnds) {
  const int32_t line = sectiontest::Line(sectiontest::Pt(0, 0, 0), sectiontest::Pt(4, 0, 3), 1);
  EXPECT_EQ(PKTAUFSTRECKE(2.0, 0.0, 1.5, line), 1);
  EXPECT_EQ(PKTAUFSTRECKE(4.0, 0.0, 3.0, line), 1);
  EXPECT_EQ(PKTAUFSTRECKE(8.0, 0.0, 6.0, line), 0) << "beyond the end";
  EXPECT_EQ(PKTAUFSTRECKE(2.0, 0.1, 1.5, line), 0);
}

TEST_F(FaceRoutinesTest, TheLineAlongAFacesNormalMeetsTheHighestFacesOfTheElement) {
  // A box 4 x 3 x 5 as a wall: from its bottom the line up through the
  // bottom's centre meets the top, then the bottom itself; the sides lie
  // along it.
  const sectiontest::BoxFaces box = sectiontest::BuildBox(0, 0, 0, 4, 3, 5, 1);
  const int32_t wall = Records().putWall(sectiontest::WallOnBox(box, 0, {0, 1, 2, 3, 4, 5}));
  int32_t face1 = -1, face2 = -1, error = -1;
  FLSTRAHL(wall, box.faces[0], face1, face2, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(face1, box.faces[1]);
  EXPECT_EQ(face2, box.faces[0]);
  // From a side (a single face, subtype 3) the line runs level: it meets
  // the side alone (the opposite side's box misses its centre in plan),
  // which then stands for both.
  FLSTRAHL(wall, box.faces[2], face1, face2, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(face1, box.faces[2]);
  EXPECT_EQ(face2, box.faces[2]);
  // An element of the bottom alone: the second face is missing.
  WallFields bottomOnly;
  bottomOnly.faces[0] = LISPUSH(0, box.faces[0]);
  const int32_t slab = Records().putWall(bottomOnly);
  FLSTRAHL(slab, box.faces[0], face1, face2, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(face1, box.faces[0]);
  EXPECT_EQ(face2, 0);
  // No face: no normal.
  FLSTRAHL(wall, 0, face1, face2, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(face1, 0);
  EXPECT_EQ(face2, 0);
}

TEST_F(FaceRoutinesTest, TheFacesOverAPointGiveTheMacroTheirHeightsAndSlope) {
  // A slab 4 x 3 from 1 to 1.25 as a wall: top and underside at the point.
  const sectiontest::BoxFaces slab = sectiontest::BuildBox(0, 0, 1, 4, 3, 0.25, 1);
  const int32_t wall = Records().putWall(sectiontest::WallOnBox(slab, 0, {0, 1, 2, 3, 4, 5}));
  const auto param = [this](int32_t n) {
    double v = -99;
    for (const auto& [k, value] : services.params)
      if (k == n) v = value;
    return v;
  };
  EXPECT_EQ(FLHOEHEMAKRO(wall, 2.0, 1.5), 3);
  EXPECT_DOUBLE_EQ(param(13), 1.25);
  EXPECT_DOUBLE_EQ(param(12), 1.0);
  EXPECT_NEAR(param(444), 0.0, 1e-9);
  // Beside the slab: nothing found, nothing set.
  services.params.clear();
  EXPECT_EQ(FLHOEHEMAKRO(wall, 9.0, 1.5), -1);
  EXPECT_TRUE(services.params.empty());

  // A face rising by 45 degrees towards +y alone: both heights are its
  // own; seen along the coordinate angle 270 it falls, and the angle turns.
  using sectiontest::Line;
  using sectiontest::Pt;
  const int32_t p[4] = {Pt(0, 0, 0), Pt(4, 0, 0), Pt(4, 3, 3), Pt(0, 3, 3)};
  const int32_t roof = sectiontest::Face(1, {Line(p[0], p[1], 1), Line(p[1], p[2], 1), Line(p[2], p[3], 1),
                                             Line(p[3], p[0], 1)});
  WallFields f;
  f.faces[0] = LISPUSH(0, roof);
  const int32_t element = Records().putWall(f);
  for (const auto& [angle, turned] : {std::pair{90.0, -99.0}, std::pair{270.0, 90.0}}) {
    services.params.clear();
    services.doubleParams = {{5, angle}};
    EXPECT_EQ(FLHOEHEMAKRO(element, 2.0, 1.0), 3);
    EXPECT_NEAR(param(13), 1.0, 1e-9);
    EXPECT_NEAR(param(12), 1.0, 1e-9);
    EXPECT_NEAR(param(444), 45.0, 1e-9);
    EXPECT_NEAR(param(5), turned, 1e-9);
  }
}

}  // namespace
