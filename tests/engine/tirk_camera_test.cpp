// The interface camera's matrices, tiles and ray-tracer vectors, and the
// view's parallel window; nothing here needs a GL context.

#include "APIs/TirkCamera.h"

#include <gtest/gtest.h>

using namespace dadozur;

namespace {

TEST(TirkCamera, CentralAndParallelMatrices) {
  TirkCamera camera;
  camera.setPerspective(-1, 1, -1, 1, 1, 100);
  EXPECT_EQ(camera.projectionType, TirkCamera::kCentral);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[0], 1.0);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[10], -101.0 / 99.0);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[11], -1.0);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[14], -200.0 / 99.0);

  // Near 0 collapses the window: only the frustum is recorded.
  camera.setPerspective(-2, 2, -1, 1, 0, 50);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[0], 1.0);
  EXPECT_DOUBLE_EQ(camera.frustum[0], -2.0);
  EXPECT_DOUBLE_EQ(camera.frustum[5], 50.0);

  camera.setOrthogonal(-400, 400, -300, 300, -1, 1);
  EXPECT_EQ(camera.projectionType, TirkCamera::kParallel);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[0], 2.0 / 800);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[5], 2.0 / 600);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[10], -1.0);
  EXPECT_DOUBLE_EQ(camera.projectionMatrix[15], 1.0);
  // A window without depth leaves the projection as it was.
  camera.setOrthogonal(-1, 1, -1, 1, 3, 3);
  EXPECT_DOUBLE_EQ(camera.frustum[0], -400.0);
}

TEST(TirkCamera, LookAtFrame) {
  TirkCamera camera;
  camera.set(Vec3d(0, -10, 0), Vec3d(0, 0, 0), Vec3d(0, 0, 1));
  EXPECT_EQ(camera.forward, Vec3d(0, 1, 0));
  EXPECT_EQ(camera.right, Vec3d(1, 0, 0));
  EXPECT_EQ(camera.up, Vec3d(0, 0, 1));
  EXPECT_TRUE(camera.viewingMatrixInitialized);

  // An up vector along the view gives no right vector, but the camera is set.
  TirkCamera straight;
  straight.set(Vec3d(0, 0, 10), Vec3d(0, 0, 0), Vec3d(0, 0, 1));
  EXPECT_EQ(straight.right, Vec3d(0, 0, 0));
  EXPECT_TRUE(straight.viewingMatrixInitialized);
}

TEST(TirkCamera, TilesAreClampedAndNotCopied) {
  TirkCamera camera;
  camera.setTile(5, -2, 3, 0);
  EXPECT_EQ(camera.tile[0], 2);
  EXPECT_EQ(camera.tile[1], 0);
  EXPECT_EQ(camera.tiles[0], 3);
  EXPECT_EQ(camera.tiles[1], 1);
  const TirkCamera copy(camera);
  EXPECT_EQ(copy.tiles[0], 1);
  EXPECT_EQ(copy.tile[0], 0);

  // The middle tile of a 3 x 1 grid sees the middle third of the window.
  camera.setPerspective(-3, 3, -1, 1, 1, 10);
  const int tiles[2] = {3, 1};
  const double* m = camera.getProjectionMatrixTile(1, 0, tiles);
  ASSERT_NE(m, nullptr);
  TirkCamera middle;
  middle.setPerspective(-1, 1, -1, 1, 1, 10);
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m[i], middle.projectionMatrix[i]) << i;
}

TEST(TirkCamera, RayTracerVectors) {
  TirkCamera camera;
  camera.set(Vec3d(1, -10, 2), Vec3d(1, 0, 2), Vec3d(0, 0, 1));
  camera.setPerspective(-0.5, 0.5, -0.25, 0.25, 2, 100);
  Vec3d location, direction, up, right;
  bool orthographic = true;
  camera.getPOVCamera(location, direction, up, right, orthographic);
  EXPECT_FALSE(orthographic);
  EXPECT_EQ(location, Vec3d(1, -10, 2));
  EXPECT_EQ(direction, Vec3d(0, 2, 0));
  EXPECT_EQ(up, Vec3d(0, 0, 1));     // (t - b) * n
  EXPECT_EQ(right, Vec3d(2, 0, 0));  // (r - l) * n

  camera.setOrthogonal(-4, 4, -3, 3, 1, 50);
  camera.getPOVCamera(location, direction, up, right, orthographic);
  EXPECT_TRUE(orthographic);
  EXPECT_EQ(location, Vec3d(1, -9, 2));  // centre of the near window
  EXPECT_EQ(direction, Vec3d(0, 1, 0));
  EXPECT_EQ(up, Vec3d(0, 0, 6));
  EXPECT_EQ(right, Vec3d(8, 0, 0));
}

}  // namespace
