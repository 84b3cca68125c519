// Vertices, primitives, culling modes and the split analyser of the geometry store.

#include "Core/BSPTreeSplitAnalyzer.h"
#include "Core/CoreVertex.h"
#include "Core/CoreVertexStream.h"
#include "Core/CullingMode.h"
#include "Core/StatsInterface.h"
#include "tests/support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace dadozur;

namespace {

std::string text(const CullingMode& m) {
  std::ostringstream os;
  os << m;
  return os.str();
}

}  // namespace

TEST(CullingMode, SetCmTakesValidPartsAndFallsBackWithAMessage) {
  struct Case {
    int32_t in;
    int32_t held;
    const char* messages;
  } cases[] = {
      {33, 0x21, ""},
      {0, 0x11, "Wrong CullingMode at setCM(int)!\nWrong LM_CullingMode at setCM(int)!\n"},
      {0x25, 0x21, "Wrong CullingMode at setCM(int)!\n"},
      {0x51, 0x11, "Wrong LM_CullingMode at setCM(int)!\n"},
      {0x121, 0x21, ""},
      {0x44, 0x44, ""},
  };
  for (const Case& c : cases) {
    CullingMode m;
    const std::string err = CapturedStderr([&] { m.setCM(c.in); });
    EXPECT_EQ(m.getCM(), c.held) << c.in;
    EXPECT_EQ(err, c.messages) << c.in;
  }
  EXPECT_EQ(text(CullingMode()), "BC | LM:NC");
  EXPECT_EQ(CullingMode(0x34).getRenderCM(), 4);
  EXPECT_EQ(CullingMode(0x34).getLMCM(), 3);
  EXPECT_EQ(defaultCullingMode.getCM(), 33);
}

TEST(CoreTriangle, DegenerateAndNormal) {
  const Color4f white(1, 1, 1, 1);
  CoreTriangleF ok(Vec3f(0, 0, 0), Vec3f(1, 0, 0), Vec3f(0, 1, 0), white);
  EXPECT_FALSE(ok.isDegenerate());
  EXPECT_EQ(ok.v[2].n, Vec3f(0, 0, 1));

  CoreTriangleF twoEqual(Vec3f(0, 0, 0), Vec3f(0, 0, 0), Vec3f(0, 1, 0), white);
  EXPECT_TRUE(twoEqual.isDegenerate());
  EXPECT_EQ(twoEqual.v[0].n, Vec3f(0, 0, 0));

  CoreTriangleD collinear(Vec3d(0, 0, 0), Vec3d(1, 1, 1), Vec3d(2, 2, 2), white);
  EXPECT_TRUE(collinear.isDegenerate());
  EXPECT_EQ(collinear.v[1].n, Vec3f(0, 0, 0));

  // Edges of 1e-4 have squared length 1e-8: not below the limit.
  CoreTriangleD small(Vec3d(0, 0, 0), Vec3d(1e-3, 0, 0), Vec3d(0, 1e-3, 0), white);
  EXPECT_FALSE(small.isDegenerate());
}

TEST(CoreTriangle, ClassifyAxisAndIdOperations) {
  CoreTriangleD t(7, Vec3d(0, 0, 0), Vec3d(1, 0, 0), Vec3d(0, 1, 0), Color4f(1, 0, 0, 1));
  EXPECT_EQ(t.classifyAxis(0, 0.0), 0);  // one vertex on the value
  EXPECT_EQ(t.classifyAxis(0, -0.5), 1);
  EXPECT_EQ(t.classifyAxis(1, 1.5), -1);
  CorePointD p(Vec3d(2, 0, 0), Color4f(1, 1, 1, 1));
  EXPECT_EQ(p.classifyAxis(0, 2.0), 0);
  EXPECT_EQ(p.classifyAxis(0, 1.0), 1);

  t.v[1].id = 9;
  EXPECT_TRUE(t.hasId(9));
  EXPECT_EQ(t.getObjectId(), 7);
  t.updateTransparency(7, 0.25);
  EXPECT_FLOAT_EQ(t.v[0].c.a, 0.75f);
  EXPECT_FLOAT_EQ(t.v[1].c.a, 1.0f);
  t.updateDiffuse(9, Vec3f(0, 1, 0));
  EXPECT_EQ(t.v[1].c, Color4f(0, 1, 0, 1));
  EXPECT_EQ(t.v[0].c, Color4f(1, 0, 0, 0.75f));
  EXPECT_EQ(&t.getVertex(4), &t.v[1]);
}

TEST(CoreVertex, TransparencyTestUsesSinglePrecision) {
  CoreVertexF v;
  EXPECT_FALSE(v.isTransparent());
  v.c.a = 0.9999999f;
  EXPECT_TRUE(v.isTransparent());
}

TEST(CoreVertex, TextFormReadsBackExceptTheId) {
  CoreVertexF v(Vec3f(1.5f, -2, 3), Color4f(0.25f, 0.5f, 0.75f, 1), Vec3f(0, 0, 1), Vec2f(0.5f, 2));
  v.t2 = Vec2f(3, 4);
  v.id = 42;
  std::ostringstream os;
  os << v;
  EXPECT_EQ(os.str(), "CoreVertexF(1.5,-2,3,0,0,1,0.25,0.5,0.75,1,0.5,2,3,4)");
  CoreVertexF back;
  back.id = 5;
  std::istringstream is(os.str());
  is >> back;
  ASSERT_TRUE(is);
  EXPECT_EQ(back.p, v.p);
  EXPECT_EQ(back.c, v.c);
  EXPECT_EQ(back.n, v.n);
  EXPECT_EQ(back.t2, v.t2);
  EXPECT_EQ(back.id, 5);

  CoreVertexF untouched;
  std::istringstream bad("CoreVertexD(1,2,3)");
  bad >> untouched;
  EXPECT_TRUE(bad.fail());
  EXPECT_EQ(untouched.p, Vec3f(0, 0, 0));
}

TEST(CoreVertex, RawFormIsFiftySixBytesAndRoundTrips) {
  CoreTriangleD t(Vec3d(1, 2, 3), Vec3d(4, 5, 6), Vec3d(7, 8, 10), Color4f(0.1f, 0.2f, 0.3f, 0.4f));
  std::stringstream ss;
  writeRaw(ss, t.v[0]);
  EXPECT_EQ(ss.str().size(), 68u);
  std::stringstream tri;
  writeRaw(tri, t);
  CoreTriangleD back;
  readRaw(tri, back);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(back.v[k].p, t.v[k].p);
    EXPECT_EQ(back.v[k].c, t.v[k].c);
    EXPECT_EQ(back.v[k].n, t.v[k].n);
  }
}

TEST(BSPTreeSplitAnalyzer, StopsOnlyAfterALongRunAboveTheLimit) {
  BSPTreeSplitAnalyzer& a = BSPTreeSplitAnalyzer::instance();
  a.begin(200000);
  EXPECT_TRUE(a.shouldStop(0));
  EXPECT_EQ(a.steps, 0);

  a.begin(131072);
  for (int i = 0; i < 500; ++i) ASSERT_FALSE(a.shouldStop(131072));

  // Half a piece split off per insertion projects at least 150000.
  a.begin(100000);
  auto over = [&] { return a.shouldStop(100000 + (a.steps + 2) / 2); };
  for (int i = 1; i <= 100; ++i) ASSERT_FALSE(over()) << i;
  EXPECT_TRUE(over());

  a.begin(100000);
  for (int i = 1; i <= 60; ++i) ASSERT_FALSE(over());
  EXPECT_FALSE(a.shouldStop(100000));  // a projection at the limit starts the run again
  for (int i = 1; i <= 100; ++i) ASSERT_FALSE(over()) << i;
  EXPECT_TRUE(over());
}

TEST(GeometryStatistics, PrintsNonZeroCountersWithPaddedLabels) {
  GeometryStatistics s;
  s.triangleCount = 5;
  s.shapeCount = 3;
  s.transparentTriangleCount = 2;
  EXPECT_EQ(s.total(), 10);
  std::ostringstream os;
  os << s;
  EXPECT_EQ(os.str(), "triangleCount           : 5\nshapeCount              : 3\ntransparentTriangleCount: 2\n");
}
