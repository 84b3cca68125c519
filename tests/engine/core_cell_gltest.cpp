// A small geometry cell drawn into the offscreen pbuffer: clusters from client
// memory, from vertex buffers and from display lists, transparent triangles
// blended over the opaque ones, lines and points.

#include "engine/GlContextFixture.h"

#include "Core/CoreCell.h"
#include "Scene/RenderState.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dadozur;

namespace {

struct Mode {
  const char* name;
  bool vertexBuffers;
  bool displayLists;
};

class CoreCellGl : public vexatest::GlTest, public testing::WithParamInterface<Mode> {
 protected:
  void SetUp() override {
    vexatest::GlTest::SetUp();
    destroyRuntime();
    ensureRuntime();
    initialiseGraphicsOnce();
    runtimeInstance->settings.useVertexBufferObjects = GetParam().vertexBuffers;
    runtimeInstance->settings.useDisplayLists = GetParam().displayLists;
    // Lines and points switch lighting back on when this is set; no lights here.
    runtimeInstance->settings.useLighting = false;
    cell = new CoreCell(nullptr);
    cell->addRef();
  }
  void TearDown() override {
    cell->release();
    destroyRuntime();
    vexatest::GlTest::TearDown();
  }

  // Pixel coordinates map 1:1 to x and y; the eye looks down from +z.
  void draw() {
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    RenderState state;
    state.eye[2] = 50.0;
    cell->renderGL(state);
    drawn = state.textureStateChanged;
    glFinish();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  void expectPixel(int x, int y, int r, int g, int b) {
    const auto px = context().readPixel(x, y);
    EXPECT_NEAR(px[0], r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(px[1], g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(px[2], b, 2) << "at " << x << "," << y;
  }

  CoreCell* cell = nullptr;
  bool drawn = false;
};

TEST_P(CoreCellGl, DrawsClustersTransparentTrianglesLinesAndPoints) {
  const CoreTriangleClusterProperties plain;
  // Opaque red (float) and green (double) triangles, counter-clockwise.
  cell->addTriangle(plain, CoreTriangleF(1, Vec3f(2, 2, 0), Vec3f(30, 2, 0), Vec3f(2, 30, 0), Color4f(1, 0, 0, 1)));
  cell->addTriangle(plain, CoreTriangleD(2, Vec3d(34, 2, 0), Vec3d(62, 2, 0), Vec3d(34, 30, 0), Color4f(0, 1, 0, 1)));
  // A clockwise triangle faces away and is culled (culling mode 33: back faces).
  cell->addTriangle(plain, CoreTriangleF(3, Vec3f(40, 34, 0), Vec3f(40, 62, 0), Vec3f(62, 34, 0), Color4f(1, 1, 1, 1)));
  // Half-transparent white over part of the red triangle.
  cell->addTriangle(plain, CoreTriangleF(4, Vec3f(2, 2, 1), Vec3f(12, 2, 1), Vec3f(2, 12, 1), Color4f(1, 1, 1, 0.5f)));
  // A blue line across the top and a yellow point.
  cell->addLine(CoreLineClusterProperties(3.0f),
                CoreLineD(5, Vec3d(2, 50.5, 0), Vec3d(30, 50.5, 0), Color4f(0, 0, 1, 1)));
  cell->addPoint(CorePointClusterProperties(6.0f), CorePointF(Vec3f(20.5f, 40.5f, 0), Color4f(1, 1, 0, 1)));

  draw();
  if (GetParam().displayLists) {
    // Lines and points recorded on the first draw show from the second on.
    expectPixel(16, 50, 0, 0, 0);
    draw();
  }
  EXPECT_TRUE(drawn);
  expectPixel(20, 6, 255, 0, 0);     // red, outside the transparent one
  expectPixel(4, 4, 255, 128, 128);  // white at half over red
  expectPixel(40, 6, 0, 255, 0);     // double-precision green
  expectPixel(44, 38, 0, 0, 0);      // culled
  expectPixel(16, 50, 0, 0, 255);    // line
  expectPixel(20, 40, 255, 255, 0);  // point
  expectPixel(60, 60, 0, 0, 0);

  // Edits drop the GPU copies; the next draw shows the new state.
  cell->updateDiffuse(1, 0, 0, 1, 1);
  cell->deleteObject(4);
  draw();
  if (GetParam().displayLists) draw();
  expectPixel(4, 4, 0, 0, 255);
  expectPixel(20, 6, 0, 0, 255);
}

TEST_P(CoreCellGl, VertexBuffersAreMadeForEveryClusterWhenOffered) {
  cell->addTriangle(CoreTriangleClusterProperties(),
                    CoreTriangleF(1, Vec3f(2, 2, 0), Vec3f(30, 2, 0), Vec3f(2, 30, 0), Color4f(1, 0, 0, 1)));
  cell->createVertexBufferObjects();
  EXPECT_NE(cell->trianglesF.getCluster(0).vertexBufferObject, 0u);
  cell->deleteVertexBufferObjects();
  EXPECT_EQ(cell->trianglesF.getCluster(0).vertexBufferObject, 0u);
}

TEST_P(CoreCellGl, TransparentPassCullsPerTriangleAndRestoresTheCullingState) {
  const CoreTriangleClusterProperties back;
  const CoreTriangleClusterProperties front(nullptr, CullingMode(0x23));
  // Clockwise, so seen from behind: culled by "BC", kept by "FC".
  cell->addTriangle(front, CoreTriangleF(1, Vec3f(2, 2, 0), Vec3f(2, 30, 0), Vec3f(30, 2, 0), Color4f(1, 0, 0, 0.5f)));
  cell->addTriangle(back, CoreTriangleF(2, Vec3f(34, 2, 0), Vec3f(34, 30, 0), Vec3f(62, 2, 0), Color4f(0, 1, 0, 0.5f)));
  // A double-precision point shows its own colour (offset 24 of 72 bytes).
  cell->addPoint(CorePointClusterProperties(6.0f), CorePointD(Vec3d(20.5, 40.5, 0), Color4f(0, 1, 1, 1)));
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  draw();
  if (GetParam().displayLists) draw();
  expectPixel(6, 6, 128, 0, 0);
  expectPixel(38, 6, 0, 0, 0);
  expectPixel(20, 40, 0, 255, 255);
  EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_FALSE);
  GLint face = 0;
  glGetIntegerv(GL_CULL_FACE_MODE, &face);
  EXPECT_EQ(face, GL_BACK);
}

TEST_P(CoreCellGl, WithoutVertexColoursClustersAreWhite) {
  runtimeInstance->settings.useVertexColors = false;
  cell->addTriangle(CoreTriangleClusterProperties(),
                    CoreTriangleF(1, Vec3f(2, 2, 0), Vec3f(30, 2, 0), Vec3f(2, 30, 0), Color4f(1, 0, 0, 1)));
  draw();
  expectPixel(6, 6, 255, 255, 255);
}

INSTANTIATE_TEST_SUITE_P(Paths, CoreCellGl,
                         testing::Values(Mode{"ClientMemory", false, false}, Mode{"VertexBuffers", true, false},
                                         Mode{"DisplayLists", false, true}),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
