// A symbol's picture, rendered by the real-time view's engine into an EGL
// pbuffer: the box of the symbol shows where the picture camera, projected
// here by the test itself, puts its corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GlContextFixture.h"
#include "graphics/MPic32.h"
#include "graphics/library/LibraryTestEnv.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/Ogl3D.h"
#include "graphics/realtime/SymbolPicture.h"
#include "graphics/ScreenGeomServices.h"

namespace {

constexpr int kSize = 256;

class PbufferSurface : public OglSurface {
 public:
  explicit PbufferSurface(vexatest::GlContext& context) : m_context(context) {}
  bool MakeCurrent() override { return m_context.makeCurrent(); }
  void SwapBuffers() override {}
  bool ClientSize(int32_t& width, int32_t& height) override {
    width = height = kSize;
    return true;
  }

 private:
  vexatest::GlContext& m_context;
};

vexatest::GlContext& Context() { return vexatest::ProcessContext<kSize, kSize>(); }

struct Pixel {
  double x, y;
};

// The picture camera's projection of a point: the frustum's horizontal
// half-width is tan(angle / 2) at unit distance, the picture square.
Pixel Project(const PreviewCamera& c, const Punkt3D& p) {
  const double fx = c.target.x - c.eye.x, fy = c.target.y - c.eye.y, fz = c.target.z - c.eye.z;
  const double fl = std::sqrt(fx * fx + fy * fy + fz * fz);
  const double f[3] = {fx / fl, fy / fl, fz / fl};
  // Right: forward x up; up again: right x forward.
  double r[3] = {f[1] * c.up.z - f[2] * c.up.y, f[2] * c.up.x - f[0] * c.up.z, f[0] * c.up.y - f[1] * c.up.x};
  const double rl = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  for (double& v : r) v /= rl;
  const double u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
  const double v[3] = {p.x - c.eye.x, p.y - c.eye.y, p.z - c.eye.z};
  const double depth = v[0] * f[0] + v[1] * f[1] + v[2] * f[2];
  const double t = std::tan(c.openingAngle / 2);
  const double nx = (v[0] * r[0] + v[1] * r[1] + v[2] * r[2]) / depth / t;
  const double ny = (v[0] * u[0] + v[1] * u[1] + v[2] * u[2]) / depth / t;
  return {(nx + 1) / 2 * kSize, (ny + 1) / 2 * kSize};
}

// Whether a pixel centre lies inside the convex hull of the points, and its
// distance from the hull's outline.
double SignedDistanceToHull(std::vector<Pixel> pts, double x, double y) {
  std::sort(pts.begin(), pts.end(), [](const Pixel& a, const Pixel& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Pixel& o, const Pixel& a, const Pixel& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Pixel> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t start = hull.size();
    for (const Pixel& p : pts) {
      while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(pts.begin(), pts.end());
  }
  double inside = 1e300;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Pixel& a = hull[i];
    const Pixel& b = hull[(i + 1) % hull.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    inside = std::min(inside, cross(a, b, Pixel{x, y}) / len);
  }
  return inside;  // above 0 inside (counter-clockwise hull)
}

class SymbolPicture : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    InstallScreenGeomServices();
    ASSERT_TRUE(Context().valid()) << Context().error();
    surface = std::make_unique<PbufferSurface>(Context());
    view.Attach(surface.get());
    ASSERT_EQ(view.IsActive(), 1);
    previousView = SetCurrentRealtimeView(&view);
  }
  void TearDown() override {
    SetCurrentRealtimeView(previousView);
    view.Detach();
    EngineBridge::ResetSceneError();
    SetGeomKernel(nullptr);
    LibraryTest::TearDown();
  }
  std::unique_ptr<PbufferSurface> surface;
  Ogl3D view;
  RealtimeView* previousView = nullptr;
};

TEST_F(SymbolPicture, BoxShowsItsSilhouetteAtTheCamerasProjection) {
  const Punkt3D lo(0, 0, 0), hi(2, 1, 1.2);
  ASSERT_EQ(Store(u"MOEBEL", u"KISTE", BoxElements(lo.x, lo.y, lo.z, hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 0), lo,
                  hi, Punkt3D(0, 0, 0)),
            0);
  ResetDrawingDocument();
  int32_t definition = 0;
  ASSERT_EQ(Library().LoadSymbol(u"MOEBEL", u"KISTE", definition), 0);
  ASSERT_GT(definition, 0);
  MPic32 picture;
  ASSERT_EQ(RenderSymbolPictureInto(definition, picture), 0);
  ASSERT_EQ(picture.Width(), kSize);
  ASSERT_EQ(picture.Height(), kSize);
  // After the picture the view's scene is empty again.
  EXPECT_EQ(view.SceneState(), 0);

  const PreviewCamera camera = ComputePreviewCamera(lo, hi);
  std::vector<Pixel> corners;
  for (int i = 0; i < 8; ++i)
    corners.push_back(
        Project(camera, Punkt3D((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z)));
  const int rowBytes = (3 * kSize + 3) / 4 * 4;
  auto at = [&](int x, int y) {
    const uint8_t* p = picture.Bits() + static_cast<std::ptrdiff_t>(y) * rowBytes + 3 * x;
    return std::array<uint8_t, 3>{p[0], p[1], p[2]};
  };
  const std::array<uint8_t, 3> background = at(0, 0);
  int inside = 0, outside = 0, wrongInside = 0, wrongOutside = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double d = SignedDistanceToHull(corners, x + 0.5, y + 0.5);
      const bool drawn = at(x, y) != background;
      if (d > 2) {
        ++inside;
        wrongInside += drawn ? 0 : 1;
      } else if (d < -2) {
        ++outside;
        wrongOutside += drawn ? 1 : 0;
      }
    }
  }
  EXPECT_GT(inside, 2000);
  EXPECT_GT(outside, 2000);
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(wrongOutside, 0);
}

}  // namespace
