#include "KernelTestEnv.h"
#include "kernel/pyramid_clip.h"
#include "kernel/central_views.h"
#include "kernel/view_reset.h"
#include "kernel/view_state.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "kernel/zoom_fit.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Drawing limits 0 and 100 for the new-drawing reset.
class LimitServices : public RecordingServices {
 public:
  double GETPAR(int32_t n) override {
    for (const auto& [k, v] : values)
      if (k == n) return v;
    return n == 41 ? 100.0 : 0.0;
  }
  std::vector<std::pair<int32_t, double>> values;
};

class ViewStateTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    previous_ = SetKernelServices(&limits);
    int32_t result = 1;
    ANSICHTRESET(0, result);
    EXPECT_EQ(result, 0);
  }
  void TearDown() override {
    ENDEANSDAT();
    SetKernelServices(previous_);
    KernelTest::TearDown();
  }
  // Makes the stored view of the kind current.
  static void Load(int32_t kind) {
    int32_t position = -1, error = -1;
    SUCHANSDAT(kind, position, error);
    ASSERT_EQ(error, 0) << "kind " << kind;
    LESANSDAT(position, error);
    CALLG.view.projection = CALLG.view.storedProjection;
  }

  LimitServices limits;

 private:
  KernelServices* previous_ = nullptr;
};

TEST_F(ViewStateTest, NewDrawingStoresTheStandardViewsWithTheTopViewCurrent) {
  ASSERT_EQ(ViewStoreCount(), 6);
  const int32_t order[6] = {0, 3, 4, 2, 1, 8};
  for (int32_t slot = 0; slot < 6; ++slot) {
    int32_t kind = -1;
    std::memcpy(&kind, ViewStoreRecord(slot).data(), 4);
    EXPECT_EQ(kind, order[slot]) << "slot " << slot;
  }
  const KernelView& v = CALLG.view;
  EXPECT_EQ(v.kind, 0);
  EXPECT_EQ(GetViewStoreState().recordNumber, 0);
  const double whole[4] = {0, 0, 100, 100}, empty[4] = {0, 0, -1, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(v.windows[0][k], whole[k]);
    EXPECT_EQ(v.windows[1][k], empty[k]);
  }
  EXPECT_EQ(v.lowerLimit, -1e20);
  EXPECT_EQ(v.upperLimit, 1e20);
  // The back view's element 2 is -sin pi, the right view's -sin 1.5 pi.
  Load(3);
  EXPECT_NEAR(CALLG.view.worldToView[2], 0.0, 1e-15);
  Load(2);
  EXPECT_NEAR(CALLG.view.worldToView[2], 1.0, 1e-15);
}

// Hand-computed views of points: the elevations look from outside the
// drawing towards it, view y up the world's z, view z towards the viewer.
TEST_F(ViewStateTest, StandardViewsProjectPointsAsLookedAtFromTheirSide) {
  struct Case {
    int32_t kind;
    double world[3];
    double view[3];
  };
  const Case cases[] = {
      {0, {1, 2, 3}, {1, 2, 3}},      {0, {-4, 0.5, -2}, {-4, 0.5, -2}},
      {4, {1, 2, 3}, {1, 3, -2}},     {4, {-4, 0.5, -2}, {-4, -2, -0.5}},  // front: from -y
      {3, {1, 2, 3}, {-1, 3, 2}},     {3, {-4, 0.5, -2}, {4, -2, 0.5}},    // back: from +y
      {2, {1, 2, 3}, {2, 3, 1}},      {2, {-4, 0.5, -2}, {0.5, -2, -4}},   // right: from +x
      {1, {1, 2, 3}, {-2, 3, -1}},    {1, {-4, 0.5, -2}, {-0.5, -2, 4}},   // left: from -x
      {8, {1, 2, 3}, {1, 2, 2}},      {8, {-4, 0.5, -2}, {-4, 0.5, -3}},   // floor plan: depth less 1
  };
  for (const Case& c : cases) {
    Load(c.kind);
    double p[3];
    WELTANS(c.world[0], c.world[1], c.world[2], p[0], p[1], p[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.view[i], 1e-12) << "kind " << c.kind << " axis " << i;
    // Parallel projection leaves the view point as it is; back to the world.
    PROJPKT(p[0], p[1], p[2]);
    double w[3];
    ANSWELT(p[0], p[1], p[2], w[0], w[1], w[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.world[i], 1e-12);
  }
}

TEST_F(ViewStateTest, SectionsLinesAndPerspectiveProjectAsComputedByHand) {
  const double r = std::sqrt(0.5);
  // A view looking from the direction (1, 1, 0): to the right is (-1, 1, 0).
  for (int32_t kind : {6, 7}) {
    CALLG.view.kind = kind;
    ANSMATRIX(1, 1, 0, 0.0, CALLG.view.worldToView, CALLG.view.viewToWorld);
    double p[3];
    WELTANS(1, 3, 2, p[0], p[1], p[2]);
    EXPECT_NEAR(p[0], 2 * r, 1e-12);
    EXPECT_NEAR(p[1], 2, 1e-12);
    EXPECT_NEAR(p[2], 4 * r, 1e-12);
  }
  // The perspective: eye (0, 0, 10) over the picture plane z = 0; a point
  // is carried along its ray to the eye onto the plane.
  CALLG.view.kind = 5;
  KernelIdentity(CALLG.view.worldToView);
  CALLG.view.projection = 1;
  CALLG.view.plane = 0;
  const double eye[3] = {0, 0, 10};
  std::memcpy(CALLG.view.eye, eye, sizeof eye);
  struct Case {
    double in[3];
    double out[2];
  };
  const Case cases[] = {{{5, 0, -10}, {2.5, 0}}, {{2, 4, 5}, {4, 8}}, {{3, -1, 0}, {3, -1}}, {{1, 1, -30}, {0.25, 0.25}}};
  for (const Case& c : cases) {
    double x = c.in[0], y = c.in[1], z = c.in[2];
    PROJPKT(x, y, z);
    EXPECT_NEAR(x, c.out[0], 1e-12);
    EXPECT_NEAR(y, c.out[1], 1e-12);
  }
}

TEST_F(ViewStateTest, StateHandedOutComesBackUnchanged) {
  Load(4);
  int32_t kind, projection, slot, mode;
  double w2v[16], v2w[16], eye[3], lo, hi, ref;
  GETANSZUST(kind, projection, slot, mode, w2v, v2w, eye, lo, hi, ref);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(slot, 2);
  // Another view in between, then the first one back.
  Load(1);
  const double e[3] = {1, 2, 3};
  SETANSZUST(kind, 1, slot, 2, w2v, v2w, e, lo, hi, 7.5);
  const KernelView& v = CALLG.view;
  EXPECT_EQ(v.kind, 4);
  EXPECT_EQ(v.projection, 1);
  EXPECT_EQ(v.storedProjection, 1);
  EXPECT_EQ(GetViewStoreState().recordNumber, 2);
  EXPECT_EQ(GETTIEFAKT(), 2);
  EXPECT_EQ(0, std::memcmp(v.worldToView, w2v, sizeof w2v));
  EXPECT_EQ(v.eye[2], 3);
  EXPECT_EQ(v.plane, 7.5);
  int32_t k2, p2, s2, m2;
  double a[16], b[16], e2[3], lo2, hi2, ref2;
  GETANSZUST(k2, p2, s2, m2, a, b, e2, lo2, hi2, ref2);
  EXPECT_EQ(p2, 1);
  EXPECT_EQ(m2, 2);
  EXPECT_EQ(e2[1], 2);
  EXPECT_EQ(ref2, 7.5);
}

TEST_F(ViewStateTest, DepthModeFollowsKindAndLimits) {
  struct Case {
    int32_t kind;
    double lo, hi;
    int32_t mode;
    double loAfter;
  };
  const Case cases[] = {{6, -1e20, 0, 2, 0}, {6, -3, 0, 1, -3}, {6, 2, 2, 2, 2}, {8, -3, 0, 3, -3}, {0, -3, 0, 0, -3},
                        {5, -1e20, 0, 0, -1e20}};
  for (const Case& c : cases) {
    CALLG.view.kind = c.kind;
    CALLG.view.lowerLimit = c.lo;
    CALLG.view.upperLimit = c.hi;
    SETTIEF();
    EXPECT_EQ(GETTIEFAKT(), c.mode) << "kind " << c.kind << " lo " << c.lo;
    EXPECT_EQ(CALLG.view.lowerLimit, c.loAfter);
  }
  RESTIEF();
  EXPECT_EQ(GETTIEFAKT(), 0);
}

TEST(DepthClip, SegmentsAreCutAtTheLimits) {
  struct Case {
    double a[3], b[3];
    int32_t state;
    double outA[3], outB[3];
  };
  // Limits z from 0 to 10.
  const Case cases[] = {
      {{1, 2, 3}, {4, 5, 6}, 0, {1, 2, 3}, {4, 5, 6}},             // inside
      {{0, 0, -1}, {12, 24, 11}, 1, {1, 2, 0}, {11, 22, 10}},       // cut at both limits
      {{0, 0, 5}, {0, 10, 15}, 1, {0, 0, 5}, {0, 5, 10}},           // cut above
      {{3, 3, -5}, {4, 4, -1}, -1, {3, 3, -5}, {4, 4, -1}},         // wholly below
      {{3, 3, 11}, {4, 4, 20}, -2, {3, 3, 11}, {4, 4, 20}},         // wholly above
      {{3, 3, 10}, {4, 4, 20}, -2, {3, 3, 10}, {3, 3, 10}},         // touches the upper limit only
      {{3, 3, 0}, {3, 3, 10}, 0, {3, 3, 0}, {3, 3, 10}},            // on both limits
  };
  for (const Case& c : cases) {
    double a[3] = {c.a[0], c.a[1], c.a[2]}, b[3] = {c.b[0], c.b[1], c.b[2]};
    int32_t state = 99;
    CLIPLIN3D(a[0], a[1], a[2], b[0], b[1], b[2], 0.0, 10.0, state);
    EXPECT_EQ(state, c.state) << c.a[2] << " to " << c.b[2];
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a[i], c.outA[i], 1e-12);
      EXPECT_NEAR(b[i], c.outB[i], 1e-12);
    }
  }
}

}  // namespace

namespace {

TEST(ZoomFit, WindowsAreMovedIntoTheReferenceAndCut) {
  const double r[4] = {0, 0, 100, 50};
  double set[10][4] = {{1, 1, 2, 2},     {-10, 10, 20, 30}, {90, 40, 120, 60}, {-50, -50, 200, 200},
                       {10, 10, 20, 20}, {5, 0, 4, 0},      {-500, 0, -400, 1}};
  FitZoomWindowsInto(set, r);
  const double expected[5][4] = {{0, 0, 100, 50}, {0, 10, 30, 30}, {70, 30, 100, 50}, {0, 0, 100, 50}, {10, 10, 20, 20}};
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(set[i][k], expected[i][k]) << "window " << i;
  // The empty window 5 ends the set: window 6 stays as it was.
  EXPECT_EQ(set[6][0], -500);
  EXPECT_EQ(set[6][2], -400);
}

}  // namespace

namespace {

// The pyramid of the eye (0, 0, 10) over the window plane z = 0.
TEST(PerspectiveClip, SegmentsAreCutAtTheWindowPlaneAndTheSides) {
  const double tolerance = CALLG.tolerance;
  CALLG.tolerance = 1e-6;
  struct Case {
    const char* what;
    double a[3], b[3];
    int32_t result;
    double outA[3], outB[3];
  };
  const Case cases[] = {
      {"inside below the plane", {1, 1, -5}, {-2, 3, -1}, 0, {1, 1, -5}, {-2, 3, -1}},
      {"towards the eye: cut at the plane", {0, 0, -10}, {2, 4, 10}, 1, {0, 0, -10}, {1, 2, 0}},
      {"behind the eye as well", {1, 1, -10}, {1, 1, 30}, 1, {1, 1, -10}, {1, 1, 0}},
      {"both beyond one side", {20, 0, -1}, {30, 0, -5}, -1, {20, 0, -1}, {30, 0, -5}},
      {"both above the plane", {0, 0, 1}, {3, 3, 4}, -1, {0, 0, 1}, {3, 3, 4}},
      {"past a corner: outside after one step", {30, 0, 0}, {0, 30, 0}, -1, {10, 20, 0}, {0, 30, 0}},
      {"across the side far below", {-40, 0, -20}, {0, 0, -20}, 1, {-30, 0, -20}, {0, 0, -20}},
  };
  for (const Case& c : cases) {
    double a[3] = {c.a[0], c.a[1], c.a[2]}, b[3] = {c.b[0], c.b[1], c.b[2]};
    int32_t result = 99;
    ClipToPyramid(a[0], a[1], a[2], b[0], b[1], b[2], 0.0, 0.0, 10.0, result);
    EXPECT_EQ(result, c.result) << c.what;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a[i], c.outA[i], 1e-9) << c.what;
      EXPECT_NEAR(b[i], c.outB[i], 1e-9) << c.what;
    }
  }
  CALLG.tolerance = tolerance;
}

}  // namespace

namespace {

// The eye at (10, 0, 1.7) a quarter turn around the centre (0, 0, 1.7):
// at (0, 10, 1.7) looking at the centre, which the perspective draws in the
// middle of its clip box.
TEST_F(ViewStateTest, TurningTheEyeSetsThePerspectiveUpLookingAtTheCentre) {
  limits.values = {{715, 0}, {716, 0}, {717, 1.7}, {718, 10}, {719, 0}, {720, 1.7}, {960, kKernelPi / 2}};
  CALLG.view.aspect = 0.5;
  int32_t error = 1;
  DREHANS(0.25, error);
  EXPECT_EQ(error, 0);
  const KernelView& v = CALLG.view;
  EXPECT_EQ(v.kind, 5);
  EXPECT_EQ(v.projection, 1);
  EXPECT_EQ(v.storedProjection, 1);
  double eye[3];
  ANSWELT(v.eye[0], v.eye[1], v.eye[2], eye[0], eye[1], eye[2]);
  EXPECT_NEAR(eye[0], 0, 1e-9);
  EXPECT_NEAR(eye[1], 10, 1e-9);
  EXPECT_NEAR(eye[2], 1.7, 1e-9);
  double p[3];
  WELTANS(0, 0, 1.7, p[0], p[1], p[2]);
  PROJPKT(p[0], p[1], p[2]);
  EXPECT_NEAR(p[0], v.eye[0], 1e-9);
  EXPECT_NEAR(p[1], v.eye[1], 1e-9);
  // A point to the right of the line of sight (the eye looks towards -y,
  // so its right is -x) lands right of the centre.
  WELTANS(-1, 0, 1.7, p[0], p[1], p[2]);
  PROJPKT(p[0], p[1], p[2]);
  EXPECT_GT(p[0], v.eye[0]);
  // The clip box: half the picture width tan(45 degrees) * 0.1, half height
  // that times the window's aspect.
  EXPECT_EQ(v.windowNumber, 2);
  EXPECT_NEAR(v.windows[1][2] - v.windows[1][0], 0.2, 1e-12);
  EXPECT_NEAR(v.windows[1][3] - v.windows[1][1], 0.1, 1e-12);
  // The view before was stored: the top view is found as it was.
  int32_t position = -1, missing = 1;
  SUCHANSDAT(0, position, missing);
  EXPECT_EQ(missing, 0);

  // One step of a timed turn: half a turn from the start eye.
  DREHSCHRITT(0.5, 3.0, 1.7);
  ANSWELT(v.eye[0], v.eye[1], v.eye[2], eye[0], eye[1], eye[2]);
  EXPECT_NEAR(eye[0], -10, 1e-9);
  EXPECT_NEAR(eye[1], 0, 1e-9);
  EXPECT_NEAR(eye[2], 3.0, 1e-9);
}

}  // namespace

namespace {

// A drawing read without stored elevations is still seen from each side.
TEST_F(ViewStateTest, ElevationsMissingFromTheStoreAreMadeOnTheirFirstUse) {
  RESANSDAT();
  CALLG.view.kind = 0;
  int32_t error = 1;
  ANSWECHSEL(4, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CALLG.view.kind, 4);
  double a[3], b[3];
  WELTANS(0, 0, 0, a[0], a[1], a[2]);
  WELTANS(1, 2, 3, b[0], b[1], b[2]);
  EXPECT_NEAR(b[0] - a[0], 1, 1e-12);
  EXPECT_NEAR(b[1] - a[1], 3, 1e-12);
  EXPECT_NEAR(b[2] - a[2], -2, 1e-12);
  ANSWECHSEL(2, error);
  EXPECT_EQ(CALLG.view.kind, 2);
  EXPECT_EQ(ViewStoreCount(), 3);
  ANSWECHSEL(7, error);
  EXPECT_EQ(error, 1) << "no standard matrices for a view by a line";
  EXPECT_EQ(ViewStoreCount(), 3);
}

}  // namespace
