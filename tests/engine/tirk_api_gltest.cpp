// Scenes built and drawn through the exported interface in an offscreen
// context; every expectation is read from the pixels.

#include "engine/GlContextFixture.h"

#include "APIs/TirkAPI.h"
#include "APIs/TirkInternal.h"
#include "APIs/TirkPerContextData.h"
#include "APIs/TirkTextures.h"
#include "APIs/Vlm.h"
#include "APIs/VlmContext.h"
#include "APIs/VlmFile.h"
#include "File/ResourceFile.h"
#include "PhotonMapping/PMLights.h"
#include "Core/CoreCell.h"
#include "File/File.h"
#include "File/FileManager.h"
#include "File/TempFolder.h"
#include "Image/VexaImage.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/World.h"
#include "Texture/TextureCubeMap.h"
#include "Texture/TextureManager.h"
#include "Texture/TexturePacker.h"
#include "Texture/Texture2d.h"
#include "PhotonMapping/RttmManager.h"
#include "Texture/RttmTexture.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <Imath/ImathVec.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <memory>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

using namespace dadozur;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

const double kTex[8] = {0, 0, 1, 0, 1, 1, 0, 1};
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};
const float kGreen[3] = {0, 1, 0};

// One context and one engine for the whole process: the engine starts on
// the first context it sees and stops for good at tirk_free.
class TirkApiGl : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    context = new vexatest::GlContext(kWidth, kHeight);
    ASSERT_TRUE(context->valid()) << context->error();
    ASSERT_EQ(tirk_init(), 0);  // Mesa has multitexturing and cube maps
  }
  static void TearDownTestSuite() {
    tirk_free();
    delete context;
    context = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(context && context->valid());
    context->makeCurrent();
    dataset = tirk_create_dataset();
    tirk_set_viewport(0, 0, kWidth, kHeight);
    tirk_background(0, 0, 0);
    tirk_enable(TIRK_REFLECTIVITY | TIRK_BACKFACE_CULLING);
    // Looking along +y from (0, -10, 0), z up.
    tirk_set_camera(0, -10, 0, 0, 0, 0, 0, 0, 1);
    tirk_perspective_projection(-0.4, 0.4, -0.3, 0.3, 1, 100);
  }
  void TearDown() override {
    tirk_clear_scene();
    tirk_delete_dataset(dataset);
  }

  std::vector<uint8_t> frame() {
    tirk_render_begin(true);
    tirk_render();
    tirk_render_end(false);
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    tirk_render_picture(rgba.data());
    return rgba;
  }

  static std::array<int, 3> at(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  static bool isRed(const std::array<int, 3>& p) { return p[0] > 40 && p[1] < 10 && p[2] < 10; }
  static bool isBlue(const std::array<int, 3>& p) { return p[2] > 40 && p[0] < 10 && p[1] < 10; }

  // A wall facing the camera at y, spanning x and z from -h to h.
  // The floor at z = -2 in front of the eye.
  static constexpr double kFloor[12] = {-8, 0, -2, 8, 0, -2, 8, 16, -2, -8, 16, -2};
  // The floor in white and a lamp over its left half, alone in its light
  // group.
  static void lampOverAWhiteFloor(int& lamp, int& group) {
    const float white[3] = {1, 1, 1};
    tirk_add_quad(1, kFloor, kTex, white, 0.0f, nullptr);
    lamp = vlmCreateLight(0x2002);
    vlmSet(0x2100, lamp, -3.0, 4.0, -1.0);
    vlmSet(0x2101, lamp, 40.0, 40.0, 40.0);
    vlmSet(0x2102, lamp, 0.05);
    group = vlmCreateLightGroup();
    ASSERT_TRUE(vlmAddLightToGroup(group, lamp));
  }
  static void addWall(int id, double y, double h, const float* rgb) {
    const double points[12] = {-h, y, -h, h, y, -h, h, y, h, -h, y, h};
    tirk_add_quad(id, points, kTex, rgb, 0.0f, nullptr);
  }

  // Centre of the pixels that pass the test, or (-1, -1) when none do.
  template <class Test> static Imath::V2d centroid(const std::vector<uint8_t>& rgba, Test&& test) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (test(at(rgba, x, y))) {
          sx += x + 0.5;
          sy += y + 0.5;
          ++n;
        }
    return n ? Imath::V2d(sx / n, sy / n) : Imath::V2d(-1, -1);
  }

  static vexatest::GlContext* context;
  int dataset = -1;
};

vexatest::GlContext* TirkApiGl::context = nullptr;

// Light maps of the given photons, samples, texel size and resolution for
// the scope's lifetime; then the light-map scene is cleared and the
// defaults come back.
class QuickLightMaps {
 public:
  QuickLightMaps(int photons, int samples, double pixelSize, int resolution) {
    vlmSet(0x1004, photons);
    vlmSet(0x1005, samples);
    vlmSet(0x1006, pixelSize);
    vlmSet(0x1001, resolution);
  }
  ~QuickLightMaps() {
    vlmClear();
    vlmSet(0x1004, 100000);
    vlmSet(0x1005, 1000);
    vlmSet(0x1006, 0.1);
    vlmSet(0x1001, 512);
  }
  QuickLightMaps(const QuickLightMaps&) = delete;
  QuickLightMaps& operator=(const QuickLightMaps&) = delete;
};

TEST_F(TirkApiGl, RedBoxInFrontCoversTheBlueWall) {
  addWall(1, 10, 8, kBlue);
  tirk_add_cube(2, -1, 4, -1, 2, 1, 2, 1, 0, 0, 1);
  const auto rgba = frame();
  EXPECT_TRUE(isRed(at(rgba, kWidth / 2, kHeight / 2)));
  EXPECT_TRUE(isBlue(at(rgba, 10, 10)));
  EXPECT_TRUE(isBlue(at(rgba, kWidth - 10, kHeight - 10)));

  // The same box behind the wall is hidden by it.
  tirk_delete_object(2);
  tirk_add_cube(2, -1, 14, -1, 2, 1, 2, 1, 0, 0, 1);
  EXPECT_TRUE(isBlue(at(frame(), kWidth / 2, kHeight / 2)));
}

// Where a point lands, worked out from the camera's parameters alone: its
// coordinates along right, up and forward, then the frustum window.
struct Landing {
  double x, y;
};

Landing central(const Imath::V3d& p, const Imath::V3d& eye, const Imath::V3d& target, const Imath::V3d& upHint,
                double l, double r, double b, double t) {
  const Imath::V3d f = (target - eye).normalized();
  const Imath::V3d right = f.cross(upHint).normalized();
  const Imath::V3d up = right.cross(f);
  const Imath::V3d d = p - eye;
  const double u = d.dot(right) / d.dot(f), v = d.dot(up) / d.dot(f);
  return {(u - l) / (r - l) * kWidth, (v - b) / (t - b) * kHeight};
}

Landing parallel(const Imath::V3d& p, const Imath::V3d& eye, const Imath::V3d& target, const Imath::V3d& upHint,
                 double w, double h) {
  const Imath::V3d f = (target - eye).normalized();
  const Imath::V3d right = f.cross(upHint).normalized();
  const Imath::V3d up = right.cross(f);
  const Imath::V3d d = p - eye;
  return {(d.dot(right) + w / 2) / w * kWidth, (d.dot(up) + h / 2) / h * kHeight};
}

// A small square around p facing the eye, drawn green.
void addMarker(int id, const Imath::V3d& p, const Imath::V3d& eye, const Imath::V3d& upHint, double half) {
  const Imath::V3d f = (p - eye).normalized();
  const Imath::V3d right = f.cross(upHint).normalized();
  const Imath::V3d up = right.cross(f);
  const Imath::V3d c[4] = {p - right * half - up * half, p + right * half - up * half, p + right * half + up * half,
                           p - right * half + up * half};
  double points[12];
  for (int i = 0; i < 4; ++i) {
    points[3 * i] = c[i].x;
    points[3 * i + 1] = c[i].y;
    points[3 * i + 2] = c[i].z;
  }
  tirk_add_quad(id, points, kTex, kGreen, 0.0f, nullptr);
}

TEST_F(TirkApiGl, ProjectionsPutAKnownPointAtItsPixel) {
  const Imath::V3d eye(3, -12, 4), target(1, 2, 0), upHint(0, 0, 1);
  const Imath::V3d p(2.5, 1, 1.5);
  addMarker(1, p, eye, upHint, 0.08);
  auto green = [](const std::array<int, 3>& c) { return c[1] > 40 && c[0] < 10 && c[2] < 10; };

  tirk_set_camera(eye.x, eye.y, eye.z, target.x, target.y, target.z, upHint.x, upHint.y, upHint.z);
  tirk_perspective_projection(-0.3, 0.5, -0.2, 0.4, 1, 100);  // off-centre window
  const Landing c = central(p, eye, target, upHint, -0.3, 0.5, -0.2, 0.4);
  const Imath::V2d seen = centroid(frame(), green);
  EXPECT_NEAR(seen.x, c.x, 1.0);
  EXPECT_NEAR(seen.y, c.y, 1.0);

  // Parallel: only the window's size counts, centred on the view axis.
  tirk_orthogonal_projection(0, 16, 0, 12, -100, 100);
  const Landing o = parallel(p, eye, target, upHint, 16, 12);
  const Imath::V2d seenParallel = centroid(frame(), green);
  EXPECT_NEAR(seenParallel.x, o.x, 1.0);
  EXPECT_NEAR(seenParallel.y, o.y, 1.0);
}

TEST_F(TirkApiGl, FramesFollowChangesOfTheScene) {
  addWall(1, 10, 8, kBlue);
  const int centreX = kWidth / 2, centreY = kHeight / 2;
  EXPECT_TRUE(isBlue(at(frame(), centreX, centreY)));

  tirk_add_cube(2, -1, 4, -1, 2, 1, 2, 1, 0, 0, 1);
  EXPECT_TRUE(isRed(at(frame(), centreX, centreY)));

  tirk_hide_object(2);
  EXPECT_TRUE(isBlue(at(frame(), centreX, centreY)));
  tirk_show_object(2);
  EXPECT_TRUE(isRed(at(frame(), centreX, centreY)));

  const float white[3] = {1, 1, 1};
  tirk_update_diffuse(1, white);
  const auto grey = at(frame(), 10, 10);
  EXPECT_GT(grey[0], 40);
  EXPECT_NEAR(grey[0], grey[2], 2);

  tirk_delete_object(2);
  tirk_delete_object(1);
  EXPECT_EQ(at(frame(), centreX, centreY), (std::array<int, 3>{0, 0, 0}));

  // Another active dataset draws its own world.
  addWall(1, 10, 8, kBlue);
  const int other = tirk_create_dataset();
  addWall(1, 10, 8, kRed);
  EXPECT_TRUE(isRed(at(frame(), centreX, centreY)));
  EXPECT_EQ(tirk_set_active_dataset(dataset), other);
  EXPECT_TRUE(isBlue(at(frame(), centreX, centreY)));
  tirk_delete_dataset(other);
}

TEST_F(TirkApiGl, BackgroundColourAndPosterTiles) {
  tirk_background(0, 1, 0);
  addWall(1, 10, 1, kBlue);  // small: the clear colour shows around it
  const auto rgba = frame();
  EXPECT_EQ(at(rgba, 2, 2), (std::array<int, 3>{0, 255, 0}));

  // A poster twice the view's size, tile by tile, matches a frame of that
  // size: the wall sits in its middle.
  std::vector<uint8_t> poster(static_cast<size_t>(kWidth) * 2 * kHeight * 2 * 4, 7);
  tirk_render_poster(poster.data(), kWidth * 2, kHeight * 2, false);
  auto px = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth * 2 + x) * 4;
    return std::array<int, 3>{poster[i], poster[i + 1], poster[i + 2]};
  };
  EXPECT_TRUE(isBlue(px(kWidth, kHeight)));
  EXPECT_TRUE(isBlue(px(kWidth - 3, kHeight - 3)));
  EXPECT_EQ(px(3, 3), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(px(2 * kWidth - 3, 2 * kHeight - 3), (std::array<int, 3>{0, 255, 0}));
  // With the caller's picture as background: a red picture (B, G, R, A
  // bytes) shows around the wall instead of the clear colour.
  for (size_t i = 0; i < poster.size(); i += 4) {
    poster[i] = 0;
    poster[i + 1] = 0;
    poster[i + 2] = 255;
    poster[i + 3] = 255;
  }
  tirk_render_poster(poster.data(), kWidth * 2, kHeight * 2);
  EXPECT_TRUE(isBlue(px(kWidth, kHeight)));
  EXPECT_EQ(px(3, 3), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(px(2 * kWidth - 3, 2 * kHeight - 3), (std::array<int, 3>{255, 0, 0}));

  // The view has its old size, and frames are as before.
  EXPECT_EQ(getPerContextData()->view->size[0], kWidth);
  EXPECT_EQ(getPerContextData()->camera.tiles[0], 1);
  EXPECT_EQ(frame(), rgba);
}

TEST_F(TirkApiGl, BadArgumentsAreRefusedWithoutACrash) {
  ApiState& api = apiState();
  const int before = api.triangleCount;
  const double points[9] = {0, 10, 0, 1, 10, 0, 0, 10, 1};
  tirk_add_triangle(1, nullptr, kTex, kRed, 0.0f, nullptr);
  tirk_add_triangle(1, points, nullptr, kRed, 0.0f, nullptr);
  tirk_add_triangle(1, points, kTex, nullptr, 0.0f, nullptr);
  tirk_add_quad(1, nullptr, kTex, kRed, 0.0f, nullptr);
  tirk_add_line(1, nullptr, kRed, 1.0f);
  tirk_add_perfect_mirror(1, nullptr, kTex, kRed, 0.0f, nullptr, 0.5f);
  tirk_update_diffuse(1, nullptr);
  tirk_render_picture(nullptr);
  tirk_render_poster(nullptr, 10, 10);
  std::vector<uint8_t> small(64);
  tirk_render_poster(small.data(), 0, -4);
  tirkpp_polygon_stipple(nullptr);
  tirkphoto_getPOVCamera(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
  // A texture handle nobody gave out is the default texture.
  tirk_add_triangle(1, points, kTex, kRed, 0.0f, reinterpret_cast<CoreTexture*>(uintptr_t{987654}));
  EXPECT_EQ(api.triangleCount, before + 1);
  EXPECT_EQ(tirk_set_active_dataset(12345), dataset);
  tirk_delete_dataset(12345);
  tirk_clear_dataset(12345);
  EXPECT_EQ(api.triangleCount, 0);  // reset even for an unknown id
  tirk_set_viewport(0, 0, kWidth, 0);
  tirk_set_viewport(0, 0, kWidth, kHeight);
  EXPECT_EQ(frame().size(), static_cast<size_t>(kWidth) * kHeight * 4);
}

TEST_F(TirkApiGl, TriangleLimitAndDegenerateTriangles) {
  ApiState& api = apiState();
  tirk_clear_dataset(dataset);
  const double collinear[9] = {0, 10, 0, 1, 10, 0, 2, 10, 0};
  const double normals[9] = {0, -1, 0, 0, -1, 0, 0, -1, 0};
  tirk_add_triangle(1, collinear, kTex, kRed, 0.0f, nullptr);
  EXPECT_EQ(api.triangleCount, 0);
  tirk_add_triangle(1, collinear, normals, kTex, kRed, 0.0f, nullptr);
  EXPECT_EQ(api.triangleCount, 1);

  const int limit = tirk_get_triangle_count_limit();
  tirk_set_triangle_count_limit(2);
  addWall(2, 10, 1, kBlue);  // one below the limit: both halves go in
  EXPECT_EQ(api.triangleCount, 3);
  const double points[9] = {0, 10, 0, 1, 10, 0, 0, 10, 1};
  tirk_add_triangle(3, points, kTex, kRed, 0.0f, nullptr);
  EXPECT_EQ(api.triangleCount, 3);
  const double line[6] = {0, 0, 0, 1, 1, 1};
  tirk_add_line(4, line, kRed, 2.0f);  // lines know no limit
  EXPECT_EQ(api.activeWorld->getCell()->linesD.getClusterCount(), 1);
  tirk_set_triangle_count_limit(limit);
  tirk_clear_scene();
  EXPECT_EQ(api.triangleCount, 3);  // clearing the scene keeps the count
}

TEST_F(TirkApiGl, MirrorShowsTheObjectBehindTheCamera) {
  // A red box behind the camera, out of its sight; a mirror ahead that
  // faces the camera, blue where it shows its own surface.
  tirk_add_cube(2, -3, -14, -3, 6, 1, 6, 1, 0, 0, 1);
  const double mirror[12] = {-4, 10, -4, 4, 10, -4, 4, 10, 4, -4, 10, 4};
  tirk_add_perfect_mirror(1, mirror, kTex, kBlue, 0.0f, nullptr, 1.0f);
  const int cx = kWidth / 2, cy = kHeight / 2;

  // The box seen in the mirror: where the eye sees the box's face at
  // y = -13 through the plane y = 10, i.e. at its image y = 33.
  const auto rgba = frame();
  EXPECT_TRUE(isRed(at(rgba, cx, cy))) << at(rgba, cx, cy)[0] << " " << at(rgba, cx, cy)[1] << " " << at(rgba, cx, cy)[2];
  const Landing edge = central(Imath::V3d(3, 33, 0), Imath::V3d(0, -10, 0), Imath::V3d(0, 0, 0),
                               Imath::V3d(0, 0, 1), -0.4, 0.4, -0.3, 0.3);
  EXPECT_TRUE(isRed(at(rgba, static_cast<int>(edge.x) - 2, cy)));
  // Beside the image of the box, inside the mirror: the clear colour.
  EXPECT_EQ(at(rgba, static_cast<int>(edge.x) + 3, cy), (std::array<int, 3>{0, 0, 0}));

  // Reflections off: the mirror is a plain blue surface.
  tirk_disable(TIRK_REFLECTIVITY);
  EXPECT_TRUE(isBlue(at(frame(), cx, cy)));
  tirk_enable(TIRK_REFLECTIVITY);
  EXPECT_TRUE(isRed(at(frame(), cx, cy)));

  // A mirror that reflects nothing shows its surface even with reflections on.
  tirk_update_reflectivity(1, 0.0f);
  EXPECT_TRUE(isBlue(at(frame(), cx, cy)));
  tirk_update_reflectivity(1, 1.0f);
  EXPECT_TRUE(isRed(at(frame(), cx, cy)));

  // Seen from behind, a back-culled mirror draws nothing: the box shows
  // straight through where it stands.
  tirk_set_camera(0, 20, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_TRUE(isRed(at(frame(), cx, cy)));
}

// A mirror that lets some of its surface through: the reflection keeps the
// reflectivity's share, the surface is laid over it with the rest. One whose
// reflectivity lies below its transparency shows its surface alone.
TEST_F(TirkApiGl, ATranslucentMirrorBlendsItsSurfaceOverTheReflection) {
  tirk_add_cube(2, -3, -14, -3, 6, 1, 6, 1, 0, 0, 1);
  const double mirror[12] = {-4, 10, -4, 4, 10, -4, 4, 10, 4, -4, 10, 4};
  const int cx = kWidth / 2, cy = kHeight / 2;
  tirk_add_perfect_mirror(1, mirror, kTex, kBlue, 0.0f, nullptr, 1.0f);
  const auto whole = at(frame(), cx, cy);
  ASSERT_TRUE(isRed(whole));
  tirk_clear_scene();

  tirk_add_cube(2, -3, -14, -3, 6, 1, 6, 1, 0, 0, 1);
  tirk_add_perfect_mirror(1, mirror, kTex, kBlue, 0.3f, nullptr, 0.6f);
  const auto blended = at(frame(), cx, cy);
  EXPECT_NEAR(blended[0], 0.6 * whole[0], 3.0) << blended[0] << " of " << whole[0];
  EXPECT_GT(blended[2], 40);
  EXPECT_LT(blended[1], 10);
  tirk_clear_scene();

  tirk_add_cube(2, -3, -14, -3, 6, 1, 6, 1, 0, 0, 1);
  tirk_add_perfect_mirror(1, mirror, kTex, kBlue, 0.5f, nullptr, 0.2f);
  const auto surface = at(frame(), cx, cy);
  EXPECT_TRUE(isBlue(surface)) << surface[0] << " " << surface[1] << " " << surface[2];
}

// Two triangles handed in one after the other join into one mirror quad.
TEST_F(TirkApiGl, MirrorTrianglesSharingAnEdgeJoinIntoOneQuad) {
  const double lower[12] = {-4, 10, -4, 4, 10, -4, 4, 10, 4, 4, 10, 4};
  const double upper[12] = {-4, 10, -4, 4, 10, 4, -4, 10, 4, -4, 10, 4};
  const double lowerTex[8] = {0, 0, 1, 0, 1, 1, 1, 1};
  const double upperTex[8] = {0, 0, 1, 1, 0, 1, 0, 1};
  tirk_add_perfect_mirror(1, lower, lowerTex, kBlue, 0.0f, nullptr, 1.0f);
  tirk_add_perfect_mirror(1, upper, upperTex, kBlue, 0.0f, nullptr, 1.0f);
  EXPECT_EQ(MirrorRegistry::instance().size(), 1);
  EXPECT_EQ(apiState().activeWorld->getCell()->getShapeCount(), 1);
}

TEST_F(TirkApiGl, LinesDrawnOverAFrameCloseTheirLoop) {
  frame();
  // Three corners in the plane y = 0, seen by the frame's camera; the loop's
  // third segment runs from the last corner back to the first.
  const Imath::V3d a(-2, 0, -1.5), b(2, 0, -1.5), c(0, 0, 1.5);
  tirkpp_start_post_production();
  tirkpp_line_stipple(1, 0xffff);
  tirkpp_line_width(3.0f);
  tirkpp_color(1, 1, 0);
  tirkpp_begin_lines();
  for (const auto& p : {a, b, c}) tirkpp_vertex(p.x, p.y, p.z);
  tirkpp_end_lines();
  tirkpp_end_post_production();
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

  const auto rgba = context->readPixels();
  auto yellowNear = [&](const Imath::V3d& p) {
    const Landing l = central(p, Imath::V3d(0, -10, 0), Imath::V3d(0, 0, 0), Imath::V3d(0, 0, 1), -0.4, 0.4, -0.3, 0.3);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const auto px = at(rgba, static_cast<int>(l.x) + dx, static_cast<int>(l.y) + dy);
        if (px[0] > 200 && px[1] > 200 && px[2] < 50) return true;
      }
    return false;
  };
  EXPECT_TRUE(yellowNear((a + b) / 2));
  EXPECT_TRUE(yellowNear((c + a) / 2));  // the closing segment
  EXPECT_FALSE(yellowNear((a + b + c) / 3));
}

TEST_F(TirkApiGl, EnvironmentCubeMapShowsTheSceneAroundItsPoint) {
  CoreTexture* handle = tirk_create_cube_map(0.0f, 0.0f, 0.0f, 32);
  ASSERT_NE(handle, nullptr);
  auto* cube = dynamic_cast<TextureCubeMap*>(
      TextureManager::getTexture(static_cast<int64_t>(reinterpret_cast<intptr_t>(handle))));
  ASSERT_NE(cube, nullptr);
  EXPECT_TRUE(cube->getAutoUpdate());
  // A red wall at y = 5 in front of the map's point, nothing behind it: the
  // frame after the change draws the world into the six faces.
  addWall(1, 5, 20, kRed);
  frame();
  auto centre = [&](int face) {
    Color4f c;
    cube->face(face)->getImage()->getColor(c, 16, 16);
    return c;
  };
  const Color4f towardsWall = centre(2), away = centre(3);  // +y, -y
  EXPECT_GT(towardsWall.r, 0.15f);
  EXPECT_LT(towardsWall.g + towardsWall.b, 0.05f);
  EXPECT_LT(away.r + away.g + away.b, 0.05f);
  tirk_delete_texture32(handle);

  // No sky light exists, and a size of 0 makes nothing.
  EXPECT_EQ(tirk_create_cube_map(1, 32), nullptr);
  EXPECT_EQ(tirk_create_cube_map(0.0f, 0.0f, 0.0f, 0), nullptr);
}

// A Preetham sky as a cube map: light above the horizon, the floor colour
// below it; an id that names no sky light makes nothing.
TEST_F(TirkApiGl, SkyLightCubeMapShowsTheSky) {
  const int sky = vlmCreateLight(0x2006);
  const int lamp = vlmCreateLight(0x2002);
  ASSERT_GE(sky, 0);
  ASSERT_NE(sky, lamp);
  vlmSet(0x2300, sky, 0x2302);                  // Preetham
  vlmSet(0x2111, sky, 3.0);                     // turbidity
  vlmSet(0x2105, sky, 0.0, -1.0, -1.0);         // sunlight travelling north and down
  vlmSet(0x2112, sky, 0.2, 0.1, 0.0);           // floor colour
  CoreTexture* handle = tirk_create_cube_map(sky, 16);
  ASSERT_NE(handle, nullptr);
  auto* cube = dynamic_cast<TextureCubeMap*>(
      TextureManager::getTexture(static_cast<int64_t>(reinterpret_cast<intptr_t>(handle))));
  ASSERT_NE(cube, nullptr);
  auto centre = [&](int face) {
    Color4f c;
    cube->face(face)->getImage()->getColor(c, 8, 8);
    return c;
  };
  const Color4f up = centre(4), down = centre(5);  // +z, -z
  EXPECT_GT(up.b, up.r) << "a clear sky is blue";
  EXPECT_NEAR(down.r, 0.2f, 0.01f);
  EXPECT_NEAR(down.g, 0.1f, 0.01f);
  // The sun stands in the south (-y): that side is brighter than the north.
  const Color4f south = centre(3), north = centre(2);
  EXPECT_GT(south.r + south.g + south.b, north.r + north.g + north.b);
  tirk_delete_texture32(handle);
  EXPECT_EQ(tirk_create_cube_map(lamp, 16), nullptr);
  vlmClear();
  EXPECT_EQ(tirk_create_cube_map(sky, 16), nullptr);
}

// A lamp over the left half of a white floor: after the light-map run the
// floor is drawn from its light maps, bright under the lamp and dark far
// from it, without GL lighting; halving the lamp's group dims it without
// new photons.
TEST_F(TirkApiGl, LightMapsLightTheFloorUnderTheLamp) {
  int lamp = 0, group = 0;
  ASSERT_NO_FATAL_FAILURE(lampOverAWhiteFloor(lamp, group));
  const QuickLightMaps quick(40000, 200, 0.25, 128);
  ASSERT_EQ(vlmCreatePhotonMap(), 0x3100);
  auto halves = [&](const std::vector<uint8_t>& rgba) {
    double left = 0, right = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto p = at(rgba, x, y);
        (x < kWidth / 2 ? left : right) += p[0] + p[1] + p[2];
      }
    return std::pair{left, right};
  };
  const auto lit = frame();
  if (const char* dump = std::getenv("TIRK_DUMP_LIGHTMAP_FRAME")) {
    std::ofstream out(dump, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (int y = kHeight - 1; y >= 0; --y)
      for (int x = 0; x < kWidth; ++x)
        for (int c = 0; c < 3; ++c) out.put(static_cast<char>(at(lit, x, y)[c]));
  }
  const auto [left, right] = halves(lit);
  EXPECT_GT(left, 1000.0) << "the floor shows light";
  EXPECT_GT(left, 1.5 * right) << "brighter under the lamp";
  RttmManager* manager = TextureManager::instance()->getRttmManager();
  ASSERT_FALSE(manager->lightmappedTextures().empty());
  EXPECT_TRUE(manager->lightmappedTextures()[0]->drawnByShader()) << "the groups are mixed by the shader";
  // Dimming the group reaches the textures at once: no new photons, no
  // new light maps.
  const CoreTexture* map = manager->lightmappedTextures()[0]->unpackedByteLightmaps()[0].get();
  manager->setIntensity(group, 0.3f, false);
  const auto dim = frame();
  const auto [dimLeft, dimRight] = halves(dim);
  EXPECT_LT(dimLeft, 0.8 * left);
  (void)dimRight;
  EXPECT_EQ(manager->lightmappedTextures()[0]->unpackedByteLightmaps()[0].get(), map);
  // The processor's mix of the same groups gives the same picture.
  manager->setForceSoftwareFallback(true);
  const auto software = frame();
  manager->setForceSoftwareFallback(false);
  int worst = 0;
  for (size_t i = 0; i < dim.size(); i += 4)
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(dim[i + c]) - int(software[i + c])));
  EXPECT_LE(worst, 4) << "largest difference of a channel between the shader and the processor";
  // Kept as luminance along its white lamp, packed with others, the group
  // lights the floor as before.
  manager->setPackedTexture(group, true, false);
  ASSERT_EQ(vlmCreatePhotonMap(), 0x3100);
  manager->setIntensity(group, 0.3f, false);
  ASSERT_FALSE(manager->lightmappedTextures().empty());
  EXPECT_EQ(manager->lightmappedTextures()[0]->packedByteLightmaps().size(), 1u);
  EXPECT_TRUE(manager->lightmappedTextures()[0]->unpackedByteLightmaps().empty());
  const auto [packedLeft, packedRight] = halves(frame());
  EXPECT_NEAR(packedLeft, dimLeft, 0.1 * dimLeft);
  (void)packedRight;
  // In half floats, packed or one map per group, the same light again, on
  // the shader and on the processor.
  for (bool packed : {true, false}) {
    manager->setFloatTexture(group, true, false);
    manager->setPackedTexture(group, packed, false);
    ASSERT_EQ(vlmCreatePhotonMap(), 0x3100);
    manager->setIntensity(group, 0.3f, false);
    ASSERT_FALSE(manager->lightmappedTextures().empty());
    const RttmTexture* texture = manager->lightmappedTextures()[0].get();
    EXPECT_EQ(texture->packedFloatLightmaps().size(), packed ? 1u : 0u);
    EXPECT_EQ(texture->unpackedFloatLightmaps().size(), packed ? 0u : 1u);
    const auto shaded = frame();
    EXPECT_TRUE(texture->drawnByShader());
    EXPECT_NEAR(halves(shaded).first, dimLeft, 0.1 * dimLeft) << (packed ? "packed" : "one map");
    manager->setForceSoftwareFallback(true);
    const auto mixed = frame();
    manager->setForceSoftwareFallback(false);
    int largest = 0;
    for (size_t i = 0; i < shaded.size(); i += 4)
      for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(shaded[i + c]) - int(mixed[i + c])));
    EXPECT_LE(largest, 4) << (packed ? "packed" : "one map");
  }
  // A rendered group that goes takes its light out of the picture at once.
  ASSERT_TRUE(vlmDeleteLightGroup(group));
  EXPECT_LT(halves(frame()).first, 0.1 * dimLeft) << "the floor is dark without the group";
}

// The light mapper sees a mirror as a mirror whether the view shows
// reflections or not, and the view's switch is as it was afterwards; the
// light maps then carry the lighting.
TEST_F(TirkApiGl, LightMappingSeesMirrorsAsMirrorsWhateverTheReflectionSwitch) {
  const float white[3] = {1, 1, 1};
  const double floor[12] = {-8, 0, -2, 8, 0, -2, 8, 16, -2, -8, 16, -2};
  tirk_add_quad(1, floor, kTex, white, 0.0f, nullptr);
  const double mirror[12] = {-4, 10, -2, 4, 10, -2, 4, 10, 4, -4, 10, 4};
  tirk_add_perfect_mirror(2, mirror, kTex, kBlue, 0.0f, nullptr, 1.0f);
  const int lamp = vlmCreateLight(0x2002);
  vlmSet(0x2100, lamp, 0.0, 4.0, 1.0);
  vlmSet(0x2101, lamp, 40.0, 40.0, 40.0);
  vlmSet(0x2102, lamp, 0.05);
  const int group = vlmCreateLightGroup();
  ASSERT_TRUE(vlmAddLightToGroup(group, lamp));
  const QuickLightMaps quick(20000, 200, 0.5, 64);
  RttmManager* manager = TextureManager::instance()->getRttmManager();
  std::vector<size_t> seen;
  for (bool reflections : {true, false}) {
    reflections ? tirk_enable(TIRK_REFLECTIVITY) : tirk_disable(TIRK_REFLECTIVITY);
    ASSERT_EQ(vlmCreatePhotonMap(), 0x3100);
    seen.push_back(manager->litTriangles().size());
    EXPECT_EQ(runtimeInstance->settings.drawReflections, reflections);
    EXPECT_FALSE(runtimeInstance->settings.useLighting);
  }
  EXPECT_EQ(seen[0], seen[1]) << "the same triangles, without the plain stand-ins of the mirror";
  // Reflections off: the mirror shows its plain blue surface again.
  tirk_set_camera(0, 0, 0, 0, 10, 0, 0, 0, 1);
  EXPECT_TRUE(isBlue(at(frame(), kWidth / 2, kHeight / 2)));
  tirk_enable(TIRK_REFLECTIVITY);
}

// Clearing forgets the scene and every light-mapped texture: the cleared
// context draws nothing, and the same floor lit from the other side after
// the clear shows the new light only, not a map of the earlier run.
TEST_F(TirkApiGl, AClearedSceneIsLitAnewWithoutItsOldLightMaps) {
  const float white[3] = {1, 1, 1};
  const double floor[12] = {-8, 0, -2, 8, 0, -2, 8, 16, -2, -8, 16, -2};
  auto lightFrom = [&](double x) {
    tirk_add_quad(1, floor, kTex, white, 0.0f, nullptr);
    const int lamp = vlmCreateLight(0x2002);
    vlmSet(0x2100, lamp, x, 4.0, -1.0);
    vlmSet(0x2101, lamp, 40.0, 40.0, 40.0);
    vlmSet(0x2102, lamp, 0.05);
    const int group = vlmCreateLightGroup();
    EXPECT_TRUE(vlmAddLightToGroup(group, lamp));
    vlmSet(0x1004, 20000);
    vlmSet(0x1005, 200);
    vlmSet(0x1006, 0.25);
    vlmSet(0x1001, 128);
    EXPECT_EQ(vlmCreatePhotonMap(), 0x3100);
    double left = 0, right = 0;
    const auto rgba = frame();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto p = at(rgba, x, y);
        (x < kWidth / 2 ? left : right) += p[0] + p[1] + p[2];
      }
    return std::pair{left, right};
  };
  const auto [firstLeft, firstRight] = lightFrom(-3.0);
  EXPECT_GT(firstLeft, 1.5 * firstRight);
  RttmManager* manager = TextureManager::instance()->getRttmManager();
  ASSERT_FALSE(manager->lightmappedTextures().empty());
  Pointer<CoreTexture> plain = createTexture2d();
  TextureWithLightmap::getShared(plain.get(), nullptr);
  ASSERT_EQ(TextureWithLightmap::sharedCount(), 1u);

  vlmClear();
  EXPECT_TRUE(runtimeInstance->settings.useLighting);
  EXPECT_TRUE(manager->lightmappedTextures().empty());
  EXPECT_TRUE(manager->lights().empty());
  EXPECT_EQ(TextureWithLightmap::sharedCount(), 0u);
  const auto empty = frame();
  int drawn = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const auto p = at(empty, x, y);
      drawn += (p[0] + p[1] + p[2]) > 8;
    }
  EXPECT_EQ(drawn, 0) << "the cleared scene draws nothing";

  const auto [secondLeft, secondRight] = lightFrom(3.0);
  EXPECT_GT(secondRight, 1.5 * secondLeft) << "the new lamp, not the old light map";
  EXPECT_NEAR(secondRight, firstLeft, 0.15 * firstLeft) << "the same light, mirrored";
  vlmClear();
  vlmSet(0x1004, 100000);
  vlmSet(0x1005, 1000);
  vlmSet(0x1006, 0.1);
  vlmSet(0x1001, 512);
}

// The per-context record through its scene element, written to a file and
// read back by the engine's parser.
// The light sources draw themselves in a hundredth of their power, unlit:
// a lamp as a disc of its render radius, a cone-limited spot as the fan of
// its outer cone (render radius long), an area light as its rectangle; a
// sun draws nothing. Seen from above, 20 pixels a unit. A group without
// intensity draws none of its lights; the lights a loaded scene brought to
// the context draw themselves too.
TEST_F(TirkApiGl, LightSourcesAreDrawnWhereTheyStand) {
  tirk_set_camera(0, 0, 10, 0, 0, 0, 0, 1, 0);
  tirk_orthogonal_projection(-4, 4, -3, 3, 0.1, 100);
  const int lamp = vlmCreateLight(0x2001);
  vlmSet(0x2100, lamp, -2.5, 0.0, 1.0);
  vlmSet(0x2110, lamp, 0.5);
  vlmSet(0x2101, lamp, 100.0, 50.0, 0.0);
  const int spot = vlmCreateLight(0x2004);
  vlmSet(0x2100, spot, 0.0, 0.0, 2.0);
  vlmSet(0x2105, spot, 0.0, 0.0, -1.0);
  vlmSet(0x2107, spot, 29.0);
  vlmSet(0x2108, spot, 30.0);
  vlmSet(0x2110, spot, 1.0);  // the rim 0.5 round the axis
  vlmSet(0x2101, spot, 0.0, 100.0, 0.0);
  const int area = vlmCreateLight(0x2003);
  vlmSet(0x2100, area, 2.0, -0.5, 1.0);
  vlmSet(0x2103, area, 1.0, 0.0, 0.0);
  vlmSet(0x2104, area, 0.0, 1.0, 0.0);
  vlmSet(0x2101, area, 0.0, 0.0, 100.0);
  const int sun = vlmCreateLight(0x2005);
  vlmSet(0x2105, sun, 0.0, 0.0, -1.0);
  vlmSet(0x2101, sun, 100.0, 100.0, 100.0);
  const int group = vlmCreateLightGroup();
  for (int light : {lamp, spot, area, sun}) ASSERT_TRUE(vlmAddLightToGroup(group, light));
  const auto pixel = [](double x, double y) {
    return std::array<int, 2>{static_cast<int>((x + 4) * 20), static_cast<int>((y + 3) * 20)};
  };
  const auto colourAt = [&](const std::vector<uint8_t>& rgba, double x, double y) {
    const auto p = pixel(x, y);
    return at(rgba, p[0], p[1]);
  };
  const auto dark = [](const std::array<int, 3>& p) { return p[0] + p[1] + p[2] == 0; };
  std::vector<uint8_t> rgba = frame();
  struct Case {
    double x, y;
    std::array<int, 3> colour;  // {-1} for the background
  } cases[] = {
      {-2.5, 0, {255, 128, 0}}, {-2.1, 0, {255, 128, 0}}, {-2.5, 0.4, {255, 128, 0}}, {-1.9, 0, {-1}},
      {-2.5, -0.6, {-1}},       {0, 0, {0, 255, 0}},      {0.4, 0, {0, 255, 0}},      {0, -0.4, {0, 255, 0}},
      {0.6, 0, {-1}},           {0, 0.6, {-1}},           {2.5, 0, {0, 0, 255}},      {2.05, 0.45, {0, 0, 255}},
      {1.9, 0, {-1}},           {3.1, 0, {-1}},           {2.5, 0.6, {-1}},
  };
  for (const Case& c : cases) {
    const auto p = colourAt(rgba, c.x, c.y);
    if (c.colour[0] < 0) {
      EXPECT_TRUE(dark(p)) << c.x << " " << c.y << ": " << p[0] << " " << p[1] << " " << p[2];
    } else {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.colour[k], 2) << c.x << " " << c.y << " channel " << k;
    }
  }
  EXPECT_EQ(std::count_if(rgba.begin(), rgba.end(), [](uint8_t v) { return v > 0 && v < 120; }), 0)
      << "flat colours, unlit; and the sun draws no white";
  vlmSet(0x5103, group, 0.0);
  rgba = frame();
  EXPECT_TRUE(dark(colourAt(rgba, -2.5, 0)) && dark(colourAt(rgba, 0, 0)) && dark(colourAt(rgba, 2.5, 0)))
      << "a group without intensity draws none of its lights";
  vlmDeleteLights();

  // A lamp of the context (as a loaded scene brings it), switched on and off.
  TirkPerContextData* pc = getPerContextData();
  ASSERT_TRUE(pc && pc->vlmContext);
  dadozur::Pointer<dadozur::PMAreaSpotLight> loaded(new dadozur::PMAreaSpotLight());
  loaded->corner = dadozur::Vec3d(0, 0, 1);
  loaded->renderRadius = 0.5;
  loaded->setPower(dadozur::Color3f(100, 0, 100));
  pc->vlmContext->lights[3] = loaded.get();
  pc->vlmContext->lightEnabled[3] = true;
  rgba = frame();
  const auto seen = colourAt(rgba, 0, 0);
  EXPECT_NEAR(seen[0], 255, 2);
  EXPECT_NEAR(seen[2], 255, 2);
  pc->vlmContext->lightEnabled[3] = false;
  EXPECT_TRUE(dark(colourAt(frame(), 0, 0))) << "a switched-off light of the context";
  pc->vlmContext->lights.clear();
  pc->vlmContext->lightEnabled.clear();
}

TEST_F(TirkApiGl, ContextRecordAndViewSurviveTheSceneElement) {
  TirkPerContextData* pc = getPerContextData();
  VexaView& view = *pc->view;
  unsigned char texels[4 * 4 * 4] = {};
  CoreTexture* picture = tirk_register_texture_bgra(texels, 4, 4, false, false, "bg");
  ASSERT_NE(picture, nullptr);
  pc->globalAmbient = 0.45f;
  pc->globalReflectivity = false;
  pc->backgroundTexture = picture;
  pc->backgroundLower = Vec2f(0.25f, 0.5f);
  pc->backgroundUpper = Vec2f(0.75f, 1.0f);
  view.setOrigin(3, 4);
  view.setOrthogonal(-2, 6, -1, 1, 0.5, 100);
  EXPECT_DOUBLE_EQ(view.getOrthoWidth(), 8.0);
  double matrix[16];
  for (int i = 0; i < 16; ++i) matrix[i] = i * 0.5 - 3;
  view.setCustomProjection(matrix);
  view.setProjectionMode(VexaView::kCustom);
  view.setClearColor(0.1f, 0.2f, 0.3f, 0.4f);

  const String folder = makeTempFolder();
  ASSERT_GT(folder.length(), 0u);
  const String path = folder + "/scene.xml";
  {
    File file(path.c_str(), 2);
    FileSystemFileManager files(folder);
    SaveContext context;
    context.file = &file;
    context.fileManager = &files;
    pc->save(context);
    file.close();
  }
  std::ifstream in(path.c_str());
  std::stringstream text;
  text << in.rdbuf();
  const std::string written = text.str();
  EXPECT_NE(written.find("projectionMode=\"projectionCustom\""), std::string::npos) << written;
  EXPECT_NE(written.find("<orthogonalProjection left=\"-2.000000\" right=\"6.000000\""), std::string::npos)
      << written;

  // Everything changed before reading back.
  pc->globalAmbient = 0.9f;
  pc->globalReflectivity = true;
  pc->backgroundTexture = nullptr;
  view.setOrigin(0, 0);
  view.setProjectionMode(VexaView::kPerspective);
  view.setCustomProjection(std::vector<double>(16, 0.0).data());
  view.setClearColor(1, 1, 1, 1);
  view.setNearPlane(7);
  // The texture manager's own element has its own round trip; reading it
  // here would replace the live textures of the other tests.
  const size_t from = written.find("<textureManager>");
  const size_t to = written.find("</textureManager>");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << written;
  EXPECT_LT(to, written.find("<view>"));
  const std::string rest = written.substr(0, from) + written.substr(to + std::strlen("</textureManager>"));
  XmlParser parser;
  Pointer<NodeInterface> root = parser.createAsgFromMemory(rest.c_str());
  auto* element = dynamic_cast<XmlNode*>(root.get());
  ASSERT_NE(element, nullptr);
  SaveContext load;
  load.node = element;
  pc->initFromXml(load);
  EXPECT_EQ(load.node, element);
  EXPECT_FLOAT_EQ(pc->globalAmbient, 0.45f);
  EXPECT_FALSE(pc->globalReflectivity);
  EXPECT_TRUE(pc->globalBackfaceCulling);
  EXPECT_EQ(pc->backgroundTexture, picture);
  EXPECT_EQ(pc->backgroundLower, Vec2f(0.25f, 0.5f));
  EXPECT_EQ(pc->backgroundUpper, Vec2f(0.75f, 1.0f));
  EXPECT_EQ(view.origin[0], 3);
  EXPECT_EQ(view.origin[1], 4);
  EXPECT_EQ(view.size[0], kWidth);
  EXPECT_EQ(view.size[1], kHeight);
  EXPECT_EQ(view.getProjectionMode(), VexaView::kCustom);
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(view.customProjection[i], matrix[i]) << i;
  EXPECT_DOUBLE_EQ(view.getNearPlane(), 0.5);
  EXPECT_DOUBLE_EQ(view.getFarPlane(), 100.0);
  EXPECT_DOUBLE_EQ(view.getOrthoWidth(), 8.0);
  EXPECT_FLOAT_EQ(view.clearColor[2], 0.3f);
  EXPECT_FLOAT_EQ(view.clearColor[3], 0.4f);
  deletePath(folder);

  // Defaults and tolerated damage: an unknown mode keeps the current one, a
  // colour of three numbers is opaque, a background that is no texture
  // reference is the default texture, missing switches are on.
  root = parser.createAsgFromMemory(
      "<tirkPerContextData><view><view projectionMode=\"projectionSideways\" clearColor=\"0.5 0.5 0.5\" />"
      "</view><backgroundImage><picture /></backgroundImage></tirkPerContextData>");
  element = dynamic_cast<XmlNode*>(root.get());
  ASSERT_NE(element, nullptr);
  load.node = element;
  pc->initFromXml(load);
  EXPECT_FLOAT_EQ(pc->globalAmbient, 0.3f);
  EXPECT_TRUE(pc->globalReflectivity);
  EXPECT_EQ(view.getProjectionMode(), VexaView::kCustom);
  EXPECT_FLOAT_EQ(view.clearColor[0], 0.5f);
  EXPECT_FLOAT_EQ(view.clearColor[3], 1.0f);
  EXPECT_EQ(view.origin[0], 0);
  EXPECT_DOUBLE_EQ(view.getNearPlane(), runtimeInstance->settings.nearPlane);
  EXPECT_EQ(resolveTextureHandle(pc->backgroundTexture), coreDefaultTexture());

  // Put the frame state back for the tests that follow.
  pc->backgroundTexture = nullptr;
  view.setProjectionMode(VexaView::kPerspective);
  view.setClearColor(0, 0, 0, 1);
  tirk_set_viewport(0, 0, kWidth, kHeight);
  tirk_delete_texture32(picture);
}


// Without a temporary folder of the system (TMPDIR names one that does not
// exist) the save works in a folder of its own in the working folder: a
// folder "_tmp" the user keeps there stays with what it holds, the save
// succeeds all the same, a texture's picture among it, and nothing of it
// stays behind.
TEST_F(TirkApiGl, ASaveWithoutATemporaryFolderLeavesTheUsersTmpFolder) {
  unsigned char texels[4 * 4 * 4] = {};
  CoreTexture* picture = tirk_register_texture_bgra(texels, 4, 4, false, false, "bild");
  ASSERT_NE(picture, nullptr);
  struct Deleted {
    CoreTexture* texture;
    ~Deleted() { tirk_delete_texture32(texture); }
  } deleted{picture};
  const String folder = makeTempFolder();
  ASSERT_GT(folder.length(), 0u);
  const std::string work(folder.c_str());
  std::filesystem::create_directory(work + "/_tmp");
  std::ofstream(work + "/_tmp/plan.txt") << "meins\n";
  char previous[PATH_MAX];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(work.c_str()), 0);
  int result = 0;
  {
    ScopedEnv noTemp("TMPDIR", work + "/gibt-es-nicht");
    ::testing::internal::CaptureStderr();  // the packer lists its entries
    result = vlmSaveToFile((work + "/house.vlm").c_str());
    ::testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(::chdir(previous), 0);
  EXPECT_EQ(result, 0x3100);
  std::ifstream kept(work + "/_tmp/plan.txt");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "meins");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(work)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"_tmp", "house.vlm"}));
  {
    ResourceFile package((work + "/house.vlm").c_str());
    ASSERT_TRUE(package.isOpen());
    std::string names;
    for (int i = 0; i < package.getEntries().size(); ++i) names += std::string(package.getEntries()[i].name.c_str()) + " ";
    EXPECT_NE(names.find("bild."), std::string::npos) << "the texture's picture is in the package: " << names;
  }
  deletePath(folder);
}

// The light-mapped scene through its package file: what was lit is lit again
// after loading, without a new computation, and the host's block rides along.
// Last in this file: loading replaces the texture manager's handles.
TEST_F(TirkApiGl, ALightMappedSceneComesBackFromItsFile) {
  int lamp = 0, group = 0;
  ASSERT_NO_FATAL_FAILURE(lampOverAWhiteFloor(lamp, group));
  vlmSet(0x5103, group, 0.8);
  vlmSet(0x1004, 10000);
  vlmSet(0x1005, 100);
  vlmSet(0x1006, 0.5);
  vlmSet(0x1001, 64);
  ASSERT_EQ(vlmCreatePhotonMap(), 0x3100);
  const auto lit = frame();
  auto sum = [](const std::vector<uint8_t>& rgba) {
    double total = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) total += rgba[i] + rgba[i + 1] + rgba[i + 2];
    return total;
  };
  ASSERT_GT(sum(lit), 1000.0);

  const String folder = makeTempFolder();
  ASSERT_GT(folder.length(), 0u);
  const std::string path = std::string(folder.c_str()) + "/house.vlm";
  ::testing::internal::CaptureStderr();  // the packer lists its entries
  ASSERT_EQ(vlmSaveToFile(path.c_str()), 0x3100);
  ::testing::internal::GetCapturedStderr();
  {
    ResourceFile package(path.c_str());
    ASSERT_TRUE(package.isOpen());
    const auto& entries = package.getEntries();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.last().name, String("zzz.tirk"));
    EXPECT_EQ(entries.last().size, 34);
    EXPECT_GT(package.find("scene.xml").size, 0);
    bool parameters = false;
    for (int i = 0; i < entries.size(); ++i)
      parameters = parameters || std::strncmp(entries[i].name.c_str(), "parameter", 9) == 0;
    EXPECT_TRUE(parameters) << "the light mapper's parameter file";
  }
  // The work folder on a disk that fills up (TMPDIR on a tiny file system of
  // its own, full at another member for each size): the members cut short
  // there fail the save, and the file saved before stays byte for byte.
  const auto bytes = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string saved = bytes(path);
  ASSERT_GT(saved.size(), 4096u) << "the members must outgrow the smallest disk";
  const std::string full = std::string(folder.c_str()) + "/voll";
  std::filesystem::create_directory(full);
  for (const char* size : {"size=4k,mode=0700", "size=8k,mode=0700", "size=16k,mode=0700"}) {
    SCOPED_TRACE(size);
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, size) != 0) {
      std::cerr << "no file system of its own could be mounted: the full work folder is not tried\n";
      break;
    }
    struct Unmounted {
      const std::string& at;
      ~Unmounted() { EXPECT_EQ(::umount(at.c_str()), 0); }
    } unmounted{full};
    int result = 0;
    {
      ScopedEnv onFullDisk("TMPDIR", full);
      ::testing::internal::CaptureStderr();
      result = vlmSaveToFile(path.c_str());
      ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(result, 0x3103);
    EXPECT_EQ(bytes(path), saved);
    EXPECT_TRUE(std::filesystem::is_empty(full)) << "the work folder goes";
  }
  unsigned char block[11] = {'h', 'o', 's', 't', ' ', 'b', 'l', 'o', 'c', 'k', '!'};
  EXPECT_EQ(vlmSaveInfo(path.c_str(), block, 11), 0x3100);
  unsigned char back[100] = {};
  EXPECT_EQ(vlmLoadInfo(path.c_str(), back, 100), 0x3100);
  EXPECT_EQ(std::memcmp(back, block, 11), 0);
  EXPECT_EQ(back[11], 0) << "only the block's 11 bytes";

  // Another scene in between: the load must replace it, not add to it.
  vlmClear();
  tirk_clear_scene();
  tirk_add_quad(2, kFloor, kTex, kRed, 0.0f, nullptr);
  ::testing::internal::CaptureStdout();  // the unpacker lists its entries
  ASSERT_EQ(vlmLoadFromFile(path.c_str(), true), 0x3100);
  ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(runtimeInstance->settings.useLighting) << "the light maps carry the lighting";
  RttmManager* manager = TextureManager::instance()->getRttmManager();
  ASSERT_EQ(manager->lights().size(), 1u);
  ASSERT_NE(manager->getLightGroup(group), nullptr);
  EXPECT_EQ(manager->getLightGroup(group)->lights.count(lamp), 1u);
  EXPECT_FLOAT_EQ(manager->getLightGroup(group)->intensity, 0.8f);
  EXPECT_TRUE(manager->getLightGroup(group)->rendered);
  auto* sphere = dynamic_cast<PMSphereLight*>(manager->getLight(lamp, false));
  ASSERT_NE(sphere, nullptr);
  EXPECT_DOUBLE_EQ(sphere->radius, 0.05);
  const auto again = frame();
  ASSERT_EQ(again.size(), lit.size());
  int differing = 0;
  for (size_t i = 0; i < lit.size(); ++i) differing += std::abs(int(lit[i]) - int(again[i])) > 2;
  EXPECT_EQ(differing, 0) << "the loaded scene looks as it did when saved";
  // The loaded light-mapped textures follow the group's intensity, in the lamp's colour.
  ASSERT_FALSE(manager->lightmappedTextures().empty());
  vlmSet(0x5103, group, 0.2);
  const auto dimmed = frame();
  EXPECT_LT(sum(dimmed), 0.5 * sum(again)) << "dimmed without a new computation";
  vlmSet(0x5103, group, 0.8);
  differing = 0;
  const auto restored = frame();
  for (size_t i = 0; i < lit.size(); ++i) differing += std::abs(int(lit[i]) - int(restored[i])) > 2;
  EXPECT_EQ(differing, 0) << "and back at its own intensity";

  // A damaged package: refused, and the scene is cleared.
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << std::string("\x05\x00\x00\x00garbage", 11);
  }
  EXPECT_EQ(vlmLoadFromFile(path.c_str()), 0x3103);
  EXPECT_LT(sum(frame()), 1.0) << "nothing is left of the earlier scene";
  EXPECT_EQ(vlmLoadFromFile((path + ".missing").c_str()), 0x3103);
  EXPECT_EQ(vlmLoadInfo((path + ".missing").c_str(), back, 100), 0x3103);
  // A save that cannot be written fails and leaves the old file alone.
  EXPECT_EQ(vlmSaveToFile((std::string(folder.c_str()) + "/no/such/folder/house.vlm").c_str()), 0x3103);
  std::ifstream kept(path, std::ios::binary);
  std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(keptBytes.substr(4), "garbage");

  vlmClear();
  vlmSet(0x1004, 100000);
  vlmSet(0x1005, 1000);
  vlmSet(0x1006, 0.1);
  vlmSet(0x1001, 512);
  deletePath(folder);
}

}  // namespace
