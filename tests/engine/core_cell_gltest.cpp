// A small geometry cell drawn into the offscreen pbuffer: clusters from client
// memory, from vertex buffers and from display lists, transparent triangles
// blended over the opaque ones, lines and points.

#include "engine/GlContextFixture.h"

#include "Core/CoreCell.h"
#include "Scene/RenderState.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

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

  // A black 64 x 64 frame whose pixel coordinates map 1:1 to x and y.
  static void clearPixelFrame() {
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // The triangles given one by one in their vertex colours: Mesa's own
  // picture of them.
  static void drawImmediately(const std::vector<CoreTriangleF>& triangles) {
    glBegin(GL_TRIANGLES);
    for (const CoreTriangleF& t : triangles)
      for (const auto& v : t.v) {
        glColor4fv(&v.c.r);
        glVertex3fv(&v.p.x);
      }
    glEnd();
  }
  // The colour channels of two frames that differ by more than 1.
  static int differingChannels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int differing = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      for (size_t k = i; k < i + 3; ++k) differing += std::abs(a[k] - b[k]) > 1 ? 1 : 0;
    return differing;
  }
  // The pixels of a frame whose blue is lit.
  static int bluePixels(const std::vector<uint8_t>& frame) {
    int lit = 0;
    for (size_t i = 0; i < frame.size(); i += 4) lit += frame[i + 2] > 0 ? 1 : 0;
    return lit;
  }

  // The eye looks down from +z.
  void draw() {
    clearPixelFrame();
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

// Transparent lines and points are blended one by one, each with its own
// width or size: a thin one next to a wide one shows both.
TEST_P(CoreCellGl, TransparentLinesAndPointsBlendWithTheirOwnWidthAndSize) {
  const Color4f halfWhite(1, 1, 1, 0.5f);
  cell->addLine(CoreLineClusterProperties(1.0f), CoreLineF(1, Vec3f(2, 20.5f, 0), Vec3f(30, 20.5f, 0), halfWhite));
  cell->addLine(CoreLineClusterProperties(5.0f), CoreLineD(2, Vec3d(2, 30.5, 0), Vec3d(30, 30.5, 0), halfWhite));
  cell->addPoint(CorePointClusterProperties(6.0f), CorePointF(Vec3f(40.5f, 40.5f, 0), halfWhite));
  cell->addPoint(CorePointClusterProperties(1.0f), CorePointD(Vec3d(50.5, 40.5, 0), halfWhite));

  draw();
  EXPECT_TRUE(drawn);
  expectPixel(16, 20, 128, 128, 128);  // thin line
  expectPixel(16, 22, 0, 0, 0);
  expectPixel(16, 32, 128, 128, 128);  // wide line
  expectPixel(40, 42, 128, 128, 128);  // large point
  expectPixel(50, 40, 128, 128, 128);  // small point
  expectPixel(52, 40, 0, 0, 0);
}

TEST_P(CoreCellGl, VertexBuffersAreMadeForEveryClusterWhenOffered) {
  cell->addTriangle(CoreTriangleClusterProperties(),
                    CoreTriangleF(1, Vec3f(2, 2, 0), Vec3f(30, 2, 0), Vec3f(2, 30, 0), Color4f(1, 0, 0, 1)));
  cell->createVertexBufferObjects();
  EXPECT_NE(cell->trianglesF.getCluster(0).vertexBufferObject, 0u);
  cell->deleteVertexBufferObjects();
  EXPECT_EQ(cell->trianglesF.getCluster(0).vertexBufferObject, 0u);
}

// Drawn from vertex buffers, the corners two triangles share (equal in
// everything drawn, whatever their object ids) are stored once and the
// triangles drawn through indices; a corner of another colour is not shared.
TEST_P(CoreCellGl, SharedCornersAreStoredOnceInTheVertexBuffer) {
  if (!GetParam().vertexBuffers) GTEST_SKIP() << "drawn from client memory or a display list";
  const CoreTriangleClusterProperties plain;
  const auto v = [](float x, float y, const Color4f& c) { return CoreVertexF(Vec3f(x, y, 0), c, Vec3f(0, 0, 1), Vec2f(0, 0)); };
  const Color4f red(1, 0, 0, 1), blue(0, 0, 1, 1);
  cell->addTriangle(plain, CoreTriangleF(1, v(2, 2, red), v(30, 2, red), v(30, 30, red)));
  cell->addTriangle(plain, CoreTriangleF(2, v(2, 2, red), v(30, 30, red), v(2, 30, blue)));
  draw();
  const auto& cluster = cell->trianglesF.getCluster(0);
  ASSERT_NE(cluster.indexBufferObject, 0u);
  EXPECT_EQ(cluster.indexCount, 6);
  GLint bytes = 0;
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, cluster.vertexBufferObject);
  glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &bytes);
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  EXPECT_EQ(bytes, static_cast<GLint>(4 * sizeof(CoreVertexF)));
  expectPixel(26, 6, 255, 0, 0);
  expectPixel(4, 28, 36, 0, 219);  // 6/7 of the way to the blue corner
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

// A large cluster seen in perspective, reaching well past every side of the
// view, in Gouraud-shaded colours: drawn on a whole window, on a part of it
// and under a scissor it covers the very pixels that Mesa covers with the
// same triangles in immediate mode, which it clips itself, in the same
// colours (clipped corners interpolate them a rounding apart); the
// viewport, the scissor and the projection are the caller's again after.
TEST_P(CoreCellGl, LargeClustersReachingPastTheViewDrawAsClippedOnes) {
  std::vector<CoreTriangleF> triangles;
  constexpr int kCells = 24;  // 2 x 24 x 24 = 1152 triangles
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const auto corner = [](int a, int b) {
        const float x = -60 + a * 5.0f, y = -60 + b * 5.0f;
        return std::pair{Vec3f(x, y, -0.02f * (x * x + y * y) / 10), Color4f((x + 60) / 120, (y + 60) / 120, 0.5f, 1)};
      };
      const auto [p0, c0] = corner(i, j);
      const auto [p1, c1] = corner(i + 1, j);
      const auto [p2, c2] = corner(i + 1, j + 1);
      const auto [p3, c3] = corner(i, j + 1);
      const Vec3f n(0, 0, 1);
      const auto vertex = [&](const Vec3f& p, const Color4f& c) { return CoreVertexF(p, c, n, Vec2f(0, 0)); };
      triangles.emplace_back(1, vertex(p0, c0), vertex(p1, c1), vertex(p2, c2));
      triangles.emplace_back(1, vertex(p0, c0), vertex(p2, c2), vertex(p3, c3));
    }
  for (const CoreTriangleF& t : triangles) cell->addTriangle(CoreTriangleClusterProperties(), t);

  struct Case {
    GLint viewport[4];
    bool scissor;
  } cases[] = {{{0, 0, 64, 64}, false}, {{6, 10, 48, 40}, false}, {{0, 0, 64, 64}, true}, {{3, 3, 45, 51}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "viewport " << c.viewport[0] << " " << c.viewport[1] << " " << c.viewport[2]
                                    << " x " << c.viewport[3] << (c.scissor ? ", scissored" : ""));
    const auto frame = [&](bool immediate) {
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
      if (c.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(10, 0, 30, 64);
      }
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glFrustum(-0.5, 0.5, -0.5, 0.5, 1, 200);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glTranslated(2, -3, -40);
      glRotated(-25, 1, 0, 0);
      glDisable(GL_LIGHTING);
      glEnable(GL_DEPTH_TEST);
      if (immediate) {
        drawImmediately(triangles);
      } else {
        RenderState state;
        cell->renderGL(state);
      }
      glFinish();
      return context().readPixels();
    };
    const std::vector<uint8_t> clipped = frame(true), drawn = frame(false);
    EXPECT_EQ(differingChannels(drawn, clipped), 0);
    EXPECT_GT(bluePixels(drawn), 200);
    GLint viewport[4], scissor[4], mode = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), std::vector<GLint>(c.viewport, c.viewport + 4));
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), c.scissor ? GL_TRUE : GL_FALSE);
    if (c.scissor) {
      EXPECT_EQ(std::vector<GLint>(scissor, scissor + 4), (std::vector<GLint>{10, 0, 30, 64}));
    }
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[0], 2.0);  // glFrustum's 2 near / (right - left)
  }
}

// Clusters of more triangles than the renderer is given between two
// flushes are drawn in pieces: every piece lands where drawing them all at
// once puts it (shared corners through the indices too), also when the
// count of a frame runs on from one cluster into the next.
TEST_P(CoreCellGl, ClustersDrawnInPiecesShowEveryTriangle) {
  constexpr int kColumns = 130, kRows = 130, kSplitRow = 110;  // 28,600 + 5,200 triangles
  std::vector<CoreTriangleF> lower, upper;
  const auto corner = [](int a, int b) {
    const float x = a * 64.0f / kColumns, y = b * 64.0f / kRows;
    return CoreVertexF(Vec3f(x, y, 0), Color4f(x / 64, y / 64, 0.5f + 0.5f * ((a + b) % 2), 1), Vec3f(0, 0, 1),
                       Vec2f(0, 0));
  };
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kColumns; ++i) {
      auto& into = j < kSplitRow ? lower : upper;
      into.emplace_back(1, corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
      into.emplace_back(1, corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
    }
  for (const CoreTriangleF& t : lower) cell->addTriangle(CoreTriangleClusterProperties(), t);
  for (const CoreTriangleF& t : upper) cell->addTriangle(CoreTriangleClusterProperties(nullptr, CullingMode(0x22)), t);
  const auto frame = [&](bool immediate) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (immediate) {
      drawImmediately(lower);
      drawImmediately(upper);
    } else {
      RenderState state;
      cell->renderGL(state);
    }
    glFinish();
    return context().readPixels();
  };
  const std::vector<uint8_t> once = frame(true), drawn = frame(false);
  EXPECT_EQ(differingChannels(drawn, once), 0);
  EXPECT_EQ(bluePixels(drawn), static_cast<int>(drawn.size() / 4)) << "every pixel covered";
}

// A large cluster seen in part: the runs of triangles outside the view
// are not given to the renderer (its count of the triangles it was given
// shows it), and the picture is that of every triangle drawn at once; in a
// parallel view and a perspective.
TEST_P(CoreCellGl, RunsOfTrianglesOutsideTheViewAreLeftOut) {
  if (!GLEW_VERSION_3_0) GTEST_SKIP() << "no query of the primitives given";
  constexpr int kCells = 100;  // 20,000 triangles over 0..100 x 0..100, row after row
  std::vector<CoreTriangleF> triangles;
  const auto corner = [](int a, int b) {
    return CoreVertexF(Vec3f(a, b, 0), Color4f(a / 100.0f, b / 100.0f, 0.5f + 0.5f * ((a + b) % 2), 1),
                       Vec3f(0, 0, 1), Vec2f(0, 0));
  };
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      triangles.emplace_back(1, corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
      triangles.emplace_back(1, corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
    }
  for (const CoreTriangleF& t : triangles) cell->addTriangle(CoreTriangleClusterProperties(), t);
  struct Case {
    const char* name;
    bool perspective;
    int most;  // triangles given at most
  } cases[] = {{"rows 0 to 20 from above", false, 6144}, {"a corner in perspective", true, 6144}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLuint query = 0;
    glGenQueries(1, &query);
    const auto frame = [&](bool immediate, GLuint* given) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glViewport(0, 0, 64, 64);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      if (c.perspective) {
        glMatrixMode(GL_PROJECTION);
        glFrustum(-0.1, 0.1, -0.1, 0.1, 1, 500);
        glMatrixMode(GL_MODELVIEW);
        glRotated(-20, 1, 0, 0);  // from 15 above (90, 5), looking down and north
        glRotated(10, 0, 0, 1);
        glTranslated(-90, -5, -15);
      } else {
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, 100, 0, 20, -100, 100);
        glMatrixMode(GL_MODELVIEW);
      }
      glDisable(GL_LIGHTING);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glBeginQuery(GL_PRIMITIVES_GENERATED, query);
      if (immediate) {
        drawImmediately(triangles);
      } else {
        RenderState state;
        cell->renderGL(state);
      }
      glEndQuery(GL_PRIMITIVES_GENERATED);
      glGetQueryObjectuiv(query, GL_QUERY_RESULT, given);
      glFinish();
      return context().readPixels();
    };
    GLuint all = 0, given = 0;
    const std::vector<uint8_t> once = frame(true, &all), drawn = frame(false, &given);
    glDeleteQueries(1, &query);
    EXPECT_EQ(differingChannels(drawn, once), 0);
    EXPECT_GT(bluePixels(drawn), 1000);
    EXPECT_EQ(all, 20000u);
    if (GetParam().displayLists) {
      EXPECT_EQ(given, 20000u) << "a display list keeps every triangle";
    } else {
      EXPECT_LE(given, static_cast<GLuint>(c.most));
      EXPECT_GT(given, 0u);
    }
  }
}

// From client memory too, a large cluster whose corners are mostly shared
// is drawn through indices into its distinct vertices (kept beside it until
// the next change); faces with corners of their own stay as they are.
TEST_P(CoreCellGl, SharedCornersOfLargeClustersAreDrawnThroughIndicesFromClientMemory) {
  if (GetParam().vertexBuffers || GetParam().displayLists) GTEST_SKIP() << "client memory only";
  constexpr int kCells = 40;  // 3,200 triangles, 41 x 41 corners
  const auto corner = [](int a, int b, float shade) {
    return CoreVertexF(Vec3f(a * 1.5f, b * 1.5f, 0), Color4f(a / 40.0f, b / 40.0f, shade, 1), Vec3f(0, 0, 1),
                       Vec2f(0, 0));
  };
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      cell->addTriangle(CoreTriangleClusterProperties(),
                        CoreTriangleF(1, corner(i, j, 1), corner(i + 1, j, 1), corner(i + 1, j + 1, 1)));
      cell->addTriangle(CoreTriangleClusterProperties(),
                        CoreTriangleF(1, corner(i, j, 1), corner(i + 1, j + 1, 1), corner(i, j + 1, 1)));
      // the same grid once more with a shade of its own per triangle: nothing shared
      const float own = static_cast<float>((2 * (j * kCells + i)) % 200) / 255.0f;
      cell->addTriangle(CoreTriangleClusterProperties(nullptr, CullingMode(0x22)),
                        CoreTriangleF(2, corner(i, j, own), corner(i + 1, j, own), corner(i + 1, j + 1, own)));
      cell->addTriangle(CoreTriangleClusterProperties(nullptr, CullingMode(0x22)),
                        CoreTriangleF(2, corner(i, j, own + 0.5f), corner(i + 1, j + 1, own + 0.5f),
                                      corner(i, j + 1, own + 0.5f)));
    }
  draw();
  ASSERT_EQ(cell->trianglesF.getClusterCount(), 2);
  const int first = cell->trianglesF.getCluster(0).getPrimitive(0).v[0].id == 1 ? 0 : 1;
  auto& shared = cell->trianglesF.getCluster(first);
  auto& own = cell->trianglesF.getCluster(1 - first);
  ASSERT_EQ(shared.getPrimitiveCount(), 3200);
  EXPECT_EQ(shared.clientIndices.size(), 9600u);
  EXPECT_EQ(shared.clientVertices.size(), 41u * 41u * sizeof(CoreVertexF));
  EXPECT_EQ(own.clientIndices, std::vector<uint32_t>{0});
  EXPECT_TRUE(own.clientVertices.empty());
  // A change drops them; the next draw makes them again.
  cell->addTriangle(CoreTriangleClusterProperties(),
                    CoreTriangleF(1, corner(0, 0, 0), corner(1, 0, 0), corner(1, 1, 0)));
  EXPECT_TRUE(shared.clientIndices.empty());
  draw();
  EXPECT_EQ(shared.clientIndices.size(), 9603u);
}

// A landscape of 40,000 triangles (and a piece of 1,200), each of a flat
// colour of its own, seen so that most are smaller than a pixel: every
// frame, of a view standing still or one being moved, is drawn without the
// triangles that cover no pixel centre (the renderer's count of the
// triangles it was given shows it) and shows what all triangles drawn one
// by one show; the later frames of a still view are the first one, colour
// and depth, bit for bit.
TEST_P(CoreCellGl, TrianglesCoveringNoPixelCentreAreLeftOut) {
  if (!GLEW_VERSION_3_0) GTEST_SKIP() << "no query of the primitives given";
  const auto height = [](float x, float y) { return 1.5f * std::sin(x * 0.21f) * std::cos(y * 0.17f); };
  // shared: a colour for each corner (shared by the triangles meeting
  // there), else one for each triangle
  const auto add = [&](CullingMode culling, bool shared, int columns, int rows, float left) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const float x0 = left + c * 0.25f, x1 = x0 + 0.25f, y0 = 2 + r * 0.5f, y1 = y0 + 0.5f;
        const Vec3f a(x0, y0, height(x0, y0)), b(x1, y0, height(x1, y0)), d(x1, y1, height(x1, y1)),
            e(x0, y1, height(x0, y1));
        for (int half = 0; half < 2; ++half) {
          const int n = 2 * (r * columns + c) + half;
          const auto shade = [](int k) {
            return Color4f(static_cast<float>(k * 37 % 251) / 255, static_cast<float>(k * 91 % 241) / 255,
                           static_cast<float>(k * 13 % 239) / 255, 1);
          };
          const auto vertex = [&](const Vec3f& p) {
            const int corner = static_cast<int>(std::lround((p.x - left) * 4)) * 1000 + static_cast<int>(std::lround(p.y * 2));
            return CoreVertexF(p, shade(shared ? corner : n), Vec3f(0, 0, 1), Vec2f(0, 0));
          };
          cell->addTriangle(CoreTriangleClusterProperties(nullptr, culling),
                            half == 0 ? CoreTriangleF(1, vertex(a), vertex(b), vertex(d))
                                      : CoreTriangleF(1, vertex(a), vertex(d), vertex(e)));
        }
      }
  };
  struct View {
    const char* name;
    GLint viewport[4];
    int setUp;  // 0 from low above, 1 from the ground among the hills, 2 parallel from above
    bool backsCulled;
    bool shared;
    int columns = 200, rows = 100;
    float left = -25;
  } views[] = {{"from low above", {0, 0, 64, 64}, 0, false, false},
               {"from low above, backs culled", {0, 0, 64, 64}, 0, true, false},
               {"from low above, in part of the window", {5, 9, 50, 40}, 0, false, false},
               {"from low above, corners shared", {0, 0, 64, 64}, 0, false, true},
               {"from low above, 1,200 triangles", {0, 0, 64, 64}, 0, false, false, 40, 15, -5},
               {"from the ground, past the eye", {0, 0, 64, 64}, 1, false, false},
               {"parallel from above", {0, 0, 64, 64}, 2, false, false}};
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    cell->release();
    cell = new CoreCell(nullptr);
    cell->addRef();
    add(CullingMode(view.backsCulled ? 0x21 : 0x22), view.shared, view.columns, view.rows, view.left);
    GLuint query = 0;
    glGenQueries(1, &query);
    struct Frame {
      std::vector<uint8_t> colour;
      std::vector<GLuint> depth;
      GLuint given = 0;
    };
    // (immediate: every triangle of the cluster drawn from its arrays, for
    // a picture to compare with)
    const auto frame = [&](double turn, bool immediate = false) {
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glViewport(view.viewport[0], view.viewport[1], view.viewport[2], view.viewport[3]);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      if (view.setUp == 2)
        glOrtho(-25, 25, 2, 52, -100, 100);
      else
        glFrustum(-0.8, 0.8, -0.5, 0.5, view.setUp == 1 ? 0.05 : 0.5, 500);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      if (view.setUp == 0) {
        glRotated(-77.9 + turn, 1, 0, 0);  // from (0, -8, 6) towards (0, 20, 0)
        glTranslated(0, 8, -6);
      } else if (view.setUp == 1) {
        glRotated(-88 + turn, 1, 0, 0);  // from 0.4 above (3, 20, 0) along y
        glRotated(15, 0, 0, 1);
        glTranslated(-3, -20, -0.4 - height(3, 20));
      } else {
        glRotated(turn, 0, 0, 1);
      }
      glDisable(GL_LIGHTING);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
      glDisable(GL_CULL_FACE);
      glBeginQuery(GL_PRIMITIVES_GENERATED, query);
      if (immediate) {
        // (through a viewport four times as wide and high, scissored to
        // the real one, as the cell draws a large cluster other than into a
        // display list, so that the same triangles are clipped)
        if (!GetParam().displayLists) {
          const GLint* v = view.viewport;
          glMatrixMode(GL_PROJECTION);
          GLdouble projection[16];
          glGetDoublev(GL_PROJECTION_MATRIX, projection);
          glLoadIdentity();
          glScaled(0.25, 0.25, 1);
          glMultMatrixd(projection);
          glMatrixMode(GL_MODELVIEW);
          glViewport(v[0] - 3 * (v[2] / 2), v[1] - 3 * (v[3] / 2), 4 * v[2], 4 * v[3]);
          glScissor(v[0], v[1], v[2], v[3]);
          glEnable(GL_SCISSOR_TEST);
        }
        if (view.backsCulled) glEnable(GL_CULL_FACE), glCullFace(GL_BACK);
        const auto& primitives = cell->trianglesF.getCluster(0).primitives;
        const auto* corners = reinterpret_cast<const CoreVertexF*>(primitives.getData());
        glVertexPointer(3, GL_FLOAT, sizeof(CoreVertexF), &corners[0].p.x);
        glColorPointer(4, GL_FLOAT, sizeof(CoreVertexF), &corners[0].c.r);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glDrawArrays(GL_TRIANGLES, 0, 3 * primitives.size());
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
      } else {
        RenderState state;
        cell->renderGL(state);
      }
      glEndQuery(GL_PRIMITIVES_GENERATED);
      Frame f;
      glGetQueryObjectuiv(query, GL_QUERY_RESULT, &f.given);
      glFinish();
      f.colour = context().readPixels();
      f.depth.resize(64 * 64);
      glReadPixels(0, 0, 64, 64, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, f.depth.data());
      return f;
    };
    // A new view is picked beside the drawing, as far as the pick gets
    // before each run is drawn; a view standing still is picked a few runs a
    // frame from its second frame on, and once every run is picked drawn
    // from a buffer of its own.
    const Frame first = frame(0);
    std::vector<Frame> still;
    for (int i = 0; i < 8 && (still.size() < 2 || still.back().given != still[still.size() - 2].given); ++i)
      still.push_back(frame(0));
    const bool bufferMade = cell->trianglesF.getClusterCount() == 1 && cell->trianglesF.getCluster(0).drawnBuffer != 0;
    const Frame moved = frame(0.5), movedOn = frame(1.0);
    if (!GetParam().vertexBuffers && !GetParam().displayLists) {
      ASSERT_EQ(cell->trianglesF.getClusterCount(), 1);
      EXPECT_EQ(cell->trianglesF.getCluster(0).clientIndices.size() > 1, view.shared) << "drawn through shared corners";
    }
    const Frame all = frame(0, true), movedAll = frame(0.5, true), movedOnAll = frame(1.0, true);
    // A view moved to and fro: every frame as every triangle draws it, and
    // the pick beside the drawing (as far as the machine lets it run) leaves
    // triangles out of one frame at least.
    bool leftOut = false;
    for (int i = 0; i < 40 && !leftOut; ++i) {
      const bool on = i % 2 == 1;
      const Frame f = frame(on ? 1.0 : 0.5);
      const Frame& whole = on ? movedOnAll : movedAll;
      EXPECT_TRUE(f.colour == whole.colour && f.depth == whole.depth) << "frame " << i << " of a view moved to and fro";
      leftOut = f.given < whole.given;
    }
    glDeleteQueries(1, &query);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(first.colour == all.colour && first.depth == all.depth) << "the first frame as every triangle draws it";
    EXPECT_TRUE(moved.colour == movedAll.colour && moved.depth == movedAll.depth) << "a moved view as every triangle draws it";
    EXPECT_TRUE(movedOn.colour == movedOnAll.colour && movedOn.depth == movedOnAll.depth)
        << "a moved view as every triangle draws it";
    for (const Frame& f : still) {
      EXPECT_TRUE(f.colour == first.colour) << "colours of a still view's later frame as the first frame's";
      EXPECT_TRUE(f.depth == first.depth) << "depths of a still view's later frame as the first frame's";
    }
    int lit = 0;
    for (size_t i = 0; i < all.colour.size(); i += 4) lit += all.colour[i] + all.colour[i + 1] + all.colour[i + 2] > 0;
    EXPECT_GT(lit, 60);
    const GLuint triangles = all.given;
    EXPECT_GT(triangles, 1000u);
    ASSERT_LT(still.size(), 8u) << "the count settles";
    const GLuint picked = still.back().given;
    for (const Frame* f : {&first, &moved, &movedOn}) EXPECT_LE(f->given, triangles);
    if (GetParam().displayLists || (GetParam().vertexBuffers && view.shared)) {
      EXPECT_EQ(picked, triangles) << "a display list or an indexed vertex buffer keeps every triangle";
      EXPECT_EQ(first.given, triangles);
      EXPECT_EQ(moved.given, triangles);
    } else {
      EXPECT_LT(picked, triangles * 3 / 4) << "of " << triangles;
      EXPECT_GT(picked, 0u);
      // (a cluster of a few runs is drawn whole while it moves)
      EXPECT_TRUE(leftOut || view.columns * view.rows < 2048) << "a moving view picked";
      if (!view.shared) {
        EXPECT_TRUE(bufferMade) << "the picked corners of a still view copied into a buffer";
      }
    }
  }
}

// Lit, opaque and untextured, a cluster passes the alpha test with every
// fragment, so the test may be left out for it: the picture (colours and
// depths) is Mesa's own with the test on. Where the colour's alpha does not
// reach the lit material, the test stays and drops what it must.
TEST_P(CoreCellGl, TheAlphaTestIsLeftOutOnlyWhereItPassesEveryFragment) {
  std::vector<CoreTriangleF> triangles;
  uint32_t seed = 7;
  const auto next = [&](float range) {
    seed = seed * 1664525u + 1013904223u;
    return range * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 300; ++i) {
    const float x = next(56), y = next(56), z = next(80) - 40;
    const Vec3f normal = Vec3f(next(2) - 1, next(2) - 1, 1).normalized();
    const Color4f colour(next(1), next(1), next(1), 1);
    const auto corner = [&](float dx, float dy) {
      return CoreVertexF(Vec3f(x + dx, y + dy, z + next(20) - 10), colour, normal, Vec2f(0, 0));
    };
    triangles.emplace_back(1, corner(0, 0), corner(8 + next(8), next(4)), corner(next(4), 8 + next(8)));
  }
  for (const CoreTriangleF& t : triangles) cell->addTriangle(CoreTriangleClusterProperties(nullptr, CullingMode(0x22)), t);
  // diffuseFromColour: the colour material sets the diffuse material (else
  // only the ambient one, the diffuse alpha staying 0.25)
  const auto frame = [&](bool immediate, bool diffuseFromColour) {
    clearPixelFrame();
    const float position[4] = {32, 32, 80, 1}, white[4] = {1, 1, 1, 1}, faint[4] = {0.5f, 0.5f, 0.5f, 0.25f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glColorMaterial(GL_FRONT_AND_BACK, diffuseFromColour ? GL_AMBIENT_AND_DIFFUSE : GL_AMBIENT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, faint);  // (after: not the colour's)
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_ALPHA_TEST);
    RenderState state;
    glAlphaFunc(GL_GREATER, state.alphaRef);
    if (immediate) {
      glBegin(GL_TRIANGLES);
      for (const CoreTriangleF& t : triangles)
        for (const auto& v : t.v) {
          glColor3fv(&v.c.r);
          glNormal3fv(&v.n.x);
          glVertex3fv(&v.p.x);
        }
      glEnd();
    } else {
      cell->renderGL(state);
      EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST)) << "the alpha test is on again after the draw";
    }
    glFinish();
    std::pair<std::vector<uint8_t>, std::vector<GLuint>> picture(context().readPixels(), std::vector<GLuint>(64 * 64));
    glReadPixels(0, 0, 64, 64, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, picture.second.data());
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    return picture;
  };
  const auto expected = frame(true, true);
  for (int i = 0; i < 2; ++i) {  // (a display list shows from its second draw on)
    SCOPED_TRACE(i);
    const auto drawn = frame(false, true);
    EXPECT_TRUE(drawn.first == expected.first) << "colours as Mesa's with the alpha test";
    EXPECT_TRUE(drawn.second == expected.second) << "depths as Mesa's with the alpha test";
  }
  int lit = 0;
  for (size_t i = 0; i < expected.first.size(); i += 4) lit += expected.first[i] + expected.first[i + 1] + expected.first[i + 2] > 0;
  EXPECT_GT(lit, 1000);
  const auto faint = frame(false, false);
  EXPECT_EQ(std::count(faint.second.begin(), faint.second.end(), 0xffffffffu), 64 * 64) << "every fragment dropped";
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Paths, CoreCellGl,
                         testing::Values(Mode{"ClientMemory", false, false}, Mode{"VertexBuffers", true, false},
                                         Mode{"DisplayLists", false, true}),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
