// Cameras and camera paths in the drawing: a camera's line of sight and
// view pyramid in its kind's pen, a path's figures, its sequences' cameras
// and the rounded turns between consecutive sequences.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../RecordingOutput.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "model/film/AoFilm.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

namespace {

class CountingDraw : public VisitorDraw {
 public:
  int32_t SetColourLineType(int32_t colour, int32_t lineType) override {
    pens.push_back(colour);
    return VisitorDraw::SetColourLineType(colour, lineType);
  }
  int32_t Line3D(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override {
    ++lines;
    return VisitorDraw::Line3D(a, b, tagA, tagB);
  }
  void EllipticArcOut(const Punkt3D&, const Punkt3D&, const Punkt3D&, const Punkt3D&, const Punkt3D&, int32_t,
                      int32_t) override {
    ++arcs;
  }
  std::vector<int32_t> pens;
  int lines = 0, arcs = 0;
};

class FilmDrawTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    InitScreenKinds();
    InstallModelDrawOps();
  }
  static int32_t Camera(int32_t kind, Punkt3D eye, Punkt3D target) {
    int32_t obj = 0;
    PUTKAMERA(obj, kind, PktMemNew(eye.x, eye.y, eye.z), PktMemNew(target.x, target.y, target.z), 1.0, 1.2, 0.0);
    return obj;
  }
  static int32_t Line(Punkt3D a, Punkt3D b) {
    Ao::Line line;
    line.points[0] = PktMemNew(a.x, a.y, a.z);
    line.points[1] = PktMemNew(b.x, b.y, b.z);
    return line.Insert();
  }
};

TEST_F(FilmDrawTest, CameraIsItsLineOfSightAndPyramidInTheKindsPen) {
  for (int32_t kind : {1, 2}) {
    RecordingOutput out(100, 100, Box(-10, -10, 10, 10));
    CountingDraw v;
    v.SetOutput(&out);
    v.VisitObject(Camera(kind, {0, 0, 1.7}, {0, 5, 1.7}), 0);
    EXPECT_EQ(v.lines, 9) << kind;
    ASSERT_FALSE(v.pens.empty());
    EXPECT_EQ(v.pens.back(), kind == 1 ? 3 : 4);
  }
}

// A path of three segments trimmed by 2 at both corners: three lines, six
// cameras and two turns.
TEST_F(FilmDrawTest, PathDrawsItsFiguresCamerasAndTurns) {
  const Punkt3D eyes[3][2] = {{{0, 0, 0}, {8, 0, 0}}, {{10, 2, 0}, {10, 8, 0}}, {{8, 10, 0}, {0, 10, 0}}};
  int32_t sequences = 0, figures = 0;
  for (int i = 2; i >= 0; --i) {
    int32_t seq = 0;
    PUTFILMSQ(seq, Camera(1, eyes[i][0], eyes[i][0] + Punkt3D(0, 0, 1)), Camera(2, eyes[i][1], eyes[i][1] + Punkt3D(0, 0, 1)),
              2.0);
    sequences = LISPUSH(sequences, seq);
  }
  const Punkt3D corners[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (int i = 2; i >= 0; --i) figures = LISPUSH(figures, Line(corners[i], corners[i + 1]));
  int32_t path = 0;
  PUTFPFAD(path, 0, 0, figures, sequences, 0);
  RecordingOutput out(100, 100, Box(-20, -20, 20, 20));
  CountingDraw v;
  v.SetOutput(&out);
  v.VisitObject(path, 0);
  EXPECT_EQ(v.arcs, 2);
  EXPECT_EQ(std::count(v.pens.begin(), v.pens.end(), 7), 1);
  EXPECT_EQ(v.lines, 3 + 6 * 9);
}

}  // namespace
