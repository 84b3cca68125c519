// The real-time view's way into the engine, drawn headless into an EGL
// pbuffer through the engine library itself.

#include "RecordingOutput.h"
#include "engine/GlContextFixture.h"
#include "io/DrawingTestEnv.h"

#include "app/ErrorReport.h"
#include "engine/APIs/TirkAPI.h"
#include "graphics/MPic32.h"
#include "graphics/TriangleOutput.h"
#include "graphics/VisitorRender.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/Ogl3D.h"
#include "model/ModelGeomServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#ifndef TIRK_SAMPLES_DIR
#define TIRK_SAMPLES_DIR TIRK_TEST_DATA_DIR "/../../samples"
#endif

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class PbufferSurface : public OglSurface {
 public:
  explicit PbufferSurface(vexatest::GlContext& context) : m_context(context) {}
  bool MakeCurrent() override { return m_context.makeCurrent(); }
  void SwapBuffers() override {}

 private:
  vexatest::GlContext& m_context;
};

// One context and one engine for the process: the engine stops for good at
// tirk_free.
vexatest::GlContext& Context() {
  static vexatest::GlContext context(kWidth, kHeight);
  return context;
}

class RealtimeGl : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InstallModelGeomServices();
    ASSERT_TRUE(Context().valid()) << Context().error();
    surface = std::make_unique<PbufferSurface>(Context());
    view.Attach(surface.get());
    ASSERT_EQ(view.IsActive(), 1);
    ClearPendingError();
  }
  void TearDown() override {
    view.Detach();
    EngineBridge::ResetSceneError();
    ClearPendingError();
    SetGeomKernel(nullptr);
    DrawingFileTest::TearDown();
  }

  // Looking down at the box of x0..x1, y0..y1 from above z, one unit of the
  // world being 1 / scale pixels.
  void LookDown(double cx, double cy, double z, double scale) {
    EngineBridge::SetViewport(0, 0, kWidth, kHeight);
    EngineBridge::SetBackgroundColour(0, 0, 0, 1);
    EngineBridge::SetOrthogonalProjection(cx - kWidth / 2.0 * scale, cx + kWidth / 2.0 * scale,
                                          cy - kHeight / 2.0 * scale, cy + kHeight / 2.0 * scale, 0.1, 1000);
    EngineBridge::SetCamera(cx, cy, z, cx, cy, z - 1, 0, 1, 0);
  }
  std::vector<uint8_t> Frame() {
    EngineBridge::RenderBegin();
    EngineBridge::Render();
    EngineBridge::RenderEnd();
    return Context().readPixels();
  }
  static bool Lit(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return rgba[i] + rgba[i + 1] + rgba[i + 2] > 0;
  }

  std::unique_ptr<PbufferSurface> surface;
  Ogl3D view;
};

const double kUp[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
const double kTex[6] = {0, 0, 1, 0, 0.5, 1};
const float kWhite[3] = {1, 1, 1};

TEST(RealtimeBridge, StoredTriangleLimitsAreCorrected) {
  const std::array<std::array<int32_t, 2>, 6> cases{{{3000000, 1000032},
                                                    {10000064, 1000032},
                                                    {10000000, 10000000},
                                                    {50, 100},
                                                    {101, 101},
                                                    {-5, 100}}};
  for (const auto& c : cases) EXPECT_EQ(EngineBridge::TriangleLimitOf(c[0]), c[1]) << c[0];
}

// Over the budget the build stops with 10318 and the number added so far,
// and adds nothing more until the error is reset; the faces added are drawn.
TEST_F(RealtimeGl, FullBudgetStopsTheSceneAndKeepsWhatWasAdded) {
  tirk_set_triangle_count_limit(100);
  for (int i = 0; i < 101; ++i) {
    // Overlapping triangles a tenth apart along x.
    const double x = i * 0.1;
    const double p[9] = {x, 0, 0, x + 1, 0, 0, x, 1, 0};
    EngineBridge::AddTriangle(1, p, kUp, kTex, kWhite, 0, nullptr);
  }
  EXPECT_EQ(EngineBridge::TriangleCount(), 100);
  EXPECT_EQ(EngineBridge::SceneError(), EngineBridge::kSceneTooLarge);
  EXPECT_EQ(GetPendingMessage().id, 10318);
  EXPECT_EQ(GetPendingMessage().value, 100);
  const double q[12] = {20, 0, 0, 21, 0, 0, 21, 1, 0, 20, 1, 0};
  const double t8[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  EngineBridge::AddMirror(2, q, nullptr, t8, kWhite, 0, 0.5f, nullptr);
  EXPECT_EQ(EngineBridge::TriangleCount(), 100);

  // The 100 triangles cover x 0..10.9, ten pixels a unit.
  LookDown(5, 0.5, 10, 0.1);
  const auto rgba = Frame();
  EXPECT_TRUE(Lit(rgba, 80 - 45, 60));
  EXPECT_TRUE(Lit(rgba, 80 + 45, 60));
  EXPECT_FALSE(Lit(rgba, 80, 60 + 20));
  tirk_set_triangle_count_limit(EngineBridge::kDefaultTriangleLimit);
}

// The window given at the near distance reaches the engine at unit
// distance: the same picture as the engine's own call with those values.
TEST_F(RealtimeGl, CentralWindowIsScaledToUnitDistance) {
  const double p[9] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
  EngineBridge::AddTriangle(1, p, kUp, kTex, kWhite, 0, nullptr);
  EngineBridge::SetViewport(0, 0, kWidth, kHeight);
  EngineBridge::SetCamera(0, 0, 10, 0, 0, 0, 0, 1, 0);
  EngineBridge::SetPerspectiveProjection(-2, 2, -1.5, 1.5, 4, 100);
  const auto bridged = Frame();
  tirk_perspective_projection(-0.5, 0.5, -0.375, 0.375, 4, 100);
  const auto direct = Frame();
  EXPECT_EQ(bridged, direct);
  EXPECT_TRUE(Lit(bridged, kWidth / 2, kHeight / 2));
}

// Degenerate triangles never reach the engine; reflecting faces above
// 0.001 become mirrors, which count against the budget like triangles.
TEST_F(RealtimeGl, ViewDropsDegenerateTriangles) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, n[3] = {0, 0, 1};
  view.SetMaterial(1, 1, 1, 0, 0);
  view.DrawTriangle(1, a, b, b, n, n, n);
  EXPECT_EQ(EngineBridge::TriangleCount(), 0);
  view.DrawTriangle(1, a, b, c, n, n, n);
  view.SetMaterial(1, 1, 1, 0, 0.0011);
  view.DrawTriangle(1, a, c, b, n, n, n);
  EXPECT_EQ(EngineBridge::TriangleCount(), 2);
}

// The sample house built as the view's scene and seen from above: the lit
// pixels span the box of the render visitor's own triangles.
TEST_F(RealtimeGl, SampleHouseSceneCoversItsTrianglesBox) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  struct BoxSink : FaceSink {
    void SetColor(double, double, double, double, double) override {}
    void SetTexture(int32_t, int32_t, const Punkt3D&) override {}
    void SetBothSides(int32_t) override {}
    void DrawTriangle(int32_t, const Punkt3D c[3], const Punkt3D[3]) override {
      for (int i = 0; i < 3; ++i) {
        lo = {std::min(lo[0], c[i].x), std::min(lo[1], c[i].y), std::min(lo[2], c[i].z)};
        hi = {std::max(hi[0], c[i].x), std::max(hi[1], c[i].y), std::max(hi[2], c[i].z)};
      }
    }
    std::array<double, 3> lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
  } box;
  {
    VisitorRender visitor(box);
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) visitor.VisitObject(obj, 0);
  }
  ASSERT_LT(box.lo[0], box.hi[0]);

  EXPECT_EQ(view.BuildScene(), 1);
  EXPECT_EQ(view.SceneState(), 1);
  EXPECT_GT(EngineBridge::TriangleCount(), 100);
  const double cx = (box.lo[0] + box.hi[0]) / 2, cy = (box.lo[1] + box.hi[1]) / 2;
  const double scale = std::max((box.hi[0] - box.lo[0]) / (kWidth - 20), (box.hi[1] - box.lo[1]) / (kHeight - 20));
  LookDown(cx, cy, box.hi[2] + 10, scale);
  const auto rgba = Frame();
  int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Lit(rgba, x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  EXPECT_NEAR(x0, kWidth / 2.0 + (box.lo[0] - cx) / scale, 2);
  EXPECT_NEAR(x1, kWidth / 2.0 + (box.hi[0] - cx) / scale, 2);
  EXPECT_NEAR(y0, kHeight / 2.0 + (box.lo[1] - cy) / scale, 2);
  EXPECT_NEAR(y1, kHeight / 2.0 + (box.hi[1] - cy) / scale, 2);

  // The same view captured into a picture twice the window's size: the
  // house's box doubles.
  MPic32 picture;
  ASSERT_EQ(picture.Create(2 * kWidth, 2 * kHeight), 1);
  view.RenderToPicture(picture, 0, 0, 2 * kWidth - 1, 2 * kHeight - 1, false);
  int px0 = 2 * kWidth, px1 = -1;
  for (int x = 0; x < 2 * kWidth; ++x) {
    const uint8_t* p = picture.Bits() + (static_cast<size_t>(kHeight) * 2 * kWidth + x) * 4;
    if (p[0] + p[1] + p[2] > 0) {
      px0 = std::min(px0, x);
      px1 = std::max(px1, x);
    }
  }
  EXPECT_NEAR(px0, kWidth + 2 * (box.lo[0] - cx) / scale, 4);
  EXPECT_NEAR(px1, kWidth + 2 * (box.hi[0] - cx) / scale, 4);

  // Emptying the scene leaves the background alone.
  view.ClearScene();
  EXPECT_EQ(view.SceneState(), 0);
  const auto empty = Frame();
  EXPECT_EQ(std::count_if(empty.begin(), empty.end(), [](uint8_t v) { return v != 0 && v != 255; }), 0);
  EXPECT_FALSE(Lit(empty, kWidth / 2, kHeight / 2));
}

// Walking moves eye and target together and applies the camera (a redraw
// is posted); only the central perspective of the render display walks.
TEST_F(RealtimeGl, WalkingMovesTheCameraOnlyInTheRenderedPerspective) {
  RecordingDrawServices services;
  const double eye[3] = {1, 2, 10}, target[3] = {1, 2, 0}, up[3] = {0, 1, 0};
  auto distance = [](const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); };
  view.camera.Set(eye, target, up);
  view.eyeDistance = 3;

  services.params[5031] = 1;
  services.params[5157] = 4;
  view.WalkMove(0, -5);
  EXPECT_EQ(distance(view.camera.eye, eye), 0);
  services.params[5031] = 6;
  services.params[5157] = 1;
  view.WalkLevel();
  EXPECT_EQ(distance(view.camera.target, target), 0);
  EXPECT_TRUE(services.log.empty());

  services.params[5157] = 4;
  view.WalkMove(0, -5);  // backwards: the eye distance stays
  EXPECT_NEAR(distance(view.camera.eye, eye), 5, 1e-9);
  EXPECT_NEAR(distance(view.camera.target, target), 5, 1e-9);
  EXPECT_NEAR(distance(view.camera.eye, view.camera.target), 10, 1e-9);
  EXPECT_EQ(view.eyeDistance, 3);
  view.WalkMove(0, 5);  // forwards by more than the eye distance
  EXPECT_NEAR(distance(view.camera.eye, eye), 0, 1e-9);
  EXPECT_EQ(view.eyeDistance, 0.1);
  ASSERT_FALSE(services.log.empty());
  EXPECT_EQ(services.log.back(), "PostViewCommand 1017");

  // Looking straight down, levelling turns the view to +y.
  view.camera.Set(eye, target, up);
  view.WalkLevel();
  EXPECT_EQ(view.camera.target[0], 1);
  EXPECT_EQ(view.camera.target[1], 3);
  EXPECT_EQ(view.camera.target[2], 10);
  EXPECT_EQ(view.camera.up[2], 1);

  // A quarter turn of a level view: clockwise seen from above.
  EXPECT_EQ(view.WalkTurn(M_PI / 2, 0, 0), 1);
  EXPECT_NEAR(view.camera.target[0] - view.camera.eye[0], 1, 1e-12);
  EXPECT_NEAR(view.camera.target[1] - view.camera.eye[1], 0, 1e-12);
  EXPECT_NEAR(view.camera.up[2], 1, 1e-12);
}

}  // namespace
