#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "model/ModelObjectEnv.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPathThrough.h"
#include "model/film/FilmPfad.h"
#include "store/KernelText.h"

// The camera path's working form: trimming and rounding the corners of the
// drawn segments, and the frames of a walk checked against the geometry
// of the lines and arcs they must lie on.

namespace {

constexpr double kPi = std::numbers::pi;

class CameraPath : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    services.doubleParams = {{582, 1.0}, {584, 0.0}, {586, 1.5}, {588, 2.0}};
  }
  static std::vector<FilmFrame> Frames(const FilmPfad& path, int32_t mode, double density) {
    std::vector<FilmFrame> frames;
    path.WalkFrames(mode, density, [&](const FilmFrame& f) { frames.push_back(f); });
    return frames;
  }
};

// A right-angle corner with rounding length 2: both segments trimmed by 2,
// the rounding a quarter circle of radius 2 whose middle lies 2 (sqrt 2 - 1)
// from the corner; the straight sections look one unit ahead.
TEST_F(CameraPath, RightAngleCornerIsTrimmedAndRoundedByItsLength) {
  FilmPfad path;
  ASSERT_TRUE(path.Load(FilmPathThrough({{0, 0, 1.7}, {10, 0, 1.7}, {10, 10, 1.7}})));
  ASSERT_EQ(path.count, 2);
  const PfadElement& a = path.elements[0];
  const PfadElement& b = path.elements[1];
  EXPECT_TRUE(a.straight.eye.p1.IsEqualTol({0, 0, 1.7}));
  EXPECT_TRUE(a.straight.eye.p2.IsEqualTol({8, 0, 1.7}));
  EXPECT_TRUE(b.straight.eye.p1.IsEqualTol({10, 2, 1.7}));
  EXPECT_TRUE(b.straight.eye.p2.IsEqualTol({10, 10, 1.7}));
  EXPECT_TRUE(a.straight.target.p2.IsEqualTol({9, 0, 1.7}));
  EXPECT_TRUE(b.straight.target.p1.IsEqualTol({10, 3, 1.7}));
  EXPECT_EQ(a.rounding.eye.kind, 0);
  ASSERT_EQ(b.rounding.eye.kind, 3);
  EXPECT_NEAR(Distance(b.rounding.eye.middle, {10, 0, 1.7}), 2 * (std::sqrt(2.0) - 1), 1e-12);
  EXPECT_NEAR(Distance(b.rounding.eye.middle, {8, 2, 1.7}), 2.0, 1e-12);
  EXPECT_EQ(b.rounding.target.kind, 5);
  EXPECT_DOUBLE_EQ(a.angle[0], 1.0);
  EXPECT_DOUBLE_EQ(b.distance[1], 1.5);
}

// At 2 frames a unit: 17 frames 0.5 apart on the first line (its start
// included), 6 at equal angles on the quarter circle about (8, 2), 16 more
// 0.5 apart on the second line; the count says so, the names count up.
TEST_F(CameraPath, FramesLieOnTheLineAndTheArcAtTheDensitysSpacing) {
  FilmPfad path;
  ASSERT_TRUE(path.Load(FilmPathThrough({{0, 0, 1.7}, {10, 0, 1.7}, {10, 10, 1.7}})));
  const std::vector<FilmFrame> frames = Frames(path, 2, 2.0);
  ASSERT_EQ(frames.size(), 39u);
  EXPECT_EQ(path.CountFrames(2, 2.0), 39);
  const Punkt3D centre(8, 2, 1.7);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const Punkt3D& e = frames[i].eye;
    EXPECT_NEAR(e.z, 1.7, 1e-12);
    if (i < 17) {
      EXPECT_NEAR(e.y, 0.0, 1e-12);
      EXPECT_NEAR(e.x, 0.5 * i, 1e-12);
    } else if (i < 23) {
      EXPECT_NEAR(Distance(e, centre), 2.0, 1e-12);
      const double angle = std::atan2(e.y - centre.y, e.x - centre.x);
      EXPECT_NEAR(angle, -kPi / 2 + (kPi / 2) * (static_cast<double>(i) - 16) / 6, 1e-12);
    } else {
      EXPECT_NEAR(e.x, 10.0, 1e-12);
      EXPECT_NEAR(e.y, 2.0 + 0.5 * (static_cast<double>(i) - 22), 1e-12);
    }
    // Looking horizontally, one unit ahead on the straight runs; up is up.
    const Punkt3D view = frames[i].target - e;
    EXPECT_NEAR(view.z, 0.0, 1e-12);
    EXPECT_NEAR(frames[i].up.z, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(frames[i].angle, 1.0);
  }
  EXPECT_TRUE((frames[5].target - frames[5].eye).IsEqualTol({1, 0, 0}));
  EXPECT_TRUE((frames[30].target - frames[30].eye).IsEqualTol({0, 1, 0}));
  // In the rounding the view turns from +x to +y.
  const Punkt3D mid = frames[20].target - frames[20].eye;
  EXPECT_GT(mid.x, 0.0);
  EXPECT_GT(mid.y, 0.0);
  EXPECT_EQ(frames[0].name, u"100120001");
  EXPECT_EQ(frames[16].name, u"100120017");
  EXPECT_EQ(frames[17].name, u"100210001");
  EXPECT_EQ(frames[23].name, u"100220001");
  // Still pictures: the start and one frame a section.
  EXPECT_EQ(Frames(path, 1, 2.0).size(), 4u);
  EXPECT_EQ(path.CountFrames(1, 2.0), 4);
}

// Segments in one direction are not trimmed at their joint: the rounding
// stands at the key point and yields no frame; a one-element path is not
// trimmed at all; an empty path has no frame.
TEST_F(CameraPath, StraightJointsOneElementAndEmptyPaths) {
  FilmPfad line;
  ASSERT_TRUE(line.Load(FilmPathThrough({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}})));
  EXPECT_TRUE(line.elements[0].straight.eye.p2.IsEqualTol({4, 0, 0}));
  EXPECT_TRUE(line.elements[1].straight.eye.p1.IsEqualTol({4, 0, 0}));
  EXPECT_EQ(line.elements[1].rounding.eye.kind, 2);
  EXPECT_EQ(line.elements[1].rounding.target.kind, 2);
  EXPECT_EQ(FilmPfad::SectionFrames(line.elements[1].rounding, 2, 10.0), 0);
  EXPECT_EQ(Frames(line, 2, 1.0).size(), 11u);

  FilmPfad one;
  ASSERT_TRUE(one.Load(FilmPathThrough({{0, 0, 0}, {3, 4, 0}})));
  EXPECT_TRUE(one.elements[0].straight.eye.p1.IsEqualTol({0, 0, 0}));
  EXPECT_TRUE(one.elements[0].straight.eye.p2.IsEqualTol({3, 4, 0}));
  // A frame density that rounds every section to 0 frames: no count, one frame.
  EXPECT_EQ(one.CountFrames(2, 0.05), 0);
  EXPECT_EQ(Frames(one, 2, 0.05).size(), 1u);

  FilmPfad empty;
  int32_t obj = 0;
  PUTFPFAD(obj, 1, 0, 0, 0, 0);
  ASSERT_TRUE(empty.Load(obj));
  EXPECT_EQ(empty.count, 0);
  EXPECT_TRUE(Frames(empty, 2, 5.0).empty());
  EXPECT_FALSE(empty.Load(NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0))));
}

// A rounding length beyond half a middle segment is held to half of it, and
// both sides of a key point take the smaller rounding length, so that each
// rounding starts where the straight section before it ends.
TEST_F(CameraPath, TrimsAreLimitedAndAgreeAtEveryKeyPoint) {
  services.doubleParams = {{582, 1.0}, {584, 0.0}, {586, 1.0}, {588, 5.0}};
  FilmPfad path;
  ASSERT_TRUE(path.Load(FilmPathThrough({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {20, 4, 0}})));
  EXPECT_TRUE(path.elements[1].straight.eye.p1.IsEqualTol({10, 2, 0}));
  EXPECT_TRUE(path.elements[1].straight.eye.p2.IsEqualTol({10, 2, 0}));
  path.elements[1].roundingLength = 1.0;
  for (int32_t i = 0; i < path.count; ++i) path.BuildStraight(i, 0);
  path.BuildAllRoundings();
  for (int32_t i = 1; i < path.count; ++i) {
    SCOPED_TRACE(i);
    const PfadAbschnitt& r = path.elements[i].rounding;
    ASSERT_EQ(r.eye.kind, 3);
    EXPECT_TRUE(r.eye.p1.IsEqualTol(path.elements[i - 1].straight.eye.p2));
    EXPECT_TRUE(r.eye.p2.IsEqualTol(path.elements[i].straight.eye.p1));
  }
  // Keeping targets keeps them exactly.
  const Punkt3D t1 = path.elements[2].straight.target.p1;
  path.elements[2].roundingLength = 0.25;
  path.BuildStraight(2, 1);
  EXPECT_EQ(path.elements[2].straight.target.p1, t1);
}

}  // namespace
