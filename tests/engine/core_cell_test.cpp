// The geometry cell: adding, hiding by moving, counting, and walking its
// triangles for the light mapper.

#include "Core/CoreCell.h"
#include "PhotonMapping/LightMapper.h"
#include "Scene/PerfectMirrorQuad.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dadozur;

namespace {

CoreTriangleF triF(int32_t id, float x, float alpha = 1.0f) {
  return CoreTriangleF(id, Vec3f(x, 0, 0), Vec3f(x + 1, 0, 0), Vec3f(x, 1, 0), Color4f(1, 1, 1, alpha));
}

PerfectMirrorQuad* quad(int32_t id, bool closedOnP0 = false) {
  auto* q = new PerfectMirrorQuad();
  q->objectId = id;
  q->p[0] = Vec3d(0, 0, 5);
  q->p[1] = Vec3d(1, 0, 5);
  q->p[2] = Vec3d(1, 1, 5);
  q->p[3] = closedOnP0 ? q->p[0] : Vec3d(0, 1, 5);
  q->reflectivity = 0.75f;
  return q;
}

class Cell : public testing::Test {
 protected:
  Cell() {
    cell = new CoreCell(nullptr);
    cell->addRef();
    other = new CoreCell(nullptr);
    other->addRef();
  }
  ~Cell() override {
    cell->release();
    other->release();
  }
  CoreCell* cell;
  CoreCell* other;
};

struct RecordingLightMapper : LightMapper {
  void setTriangleCount(int32_t n) override { counts.push_back(n); }
  void setTriangle(int32_t index, const InputTriangle& t) override {
    indices.push_back(index);
    kinds.push_back(t.sourceKind);
  }
  std::vector<int32_t> counts, indices, kinds;
};

}  // namespace

TEST_F(Cell, CountsOpaqueTransparentAndShapes) {
  EXPECT_TRUE(cell->isEmpty());
  const CoreTriangleClusterProperties props;
  for (int i = 0; i < 5; ++i) cell->addTriangle(props, triF(1, static_cast<float>(2 * i)));
  cell->addTriangle(props, triF(2, 20, 0.5f));
  cell->addTriangle(props, triF(2, 22, 0.5f).toDouble());
  for (int i = 0; i < 3; ++i) cell->addShape(quad(9));
  EXPECT_FALSE(cell->isEmpty());

  GeometryStatistics s;
  cell->addStatistics(s);
  EXPECT_EQ(s.triangleCount, 5);
  EXPECT_EQ(s.shapeCount, 3);
  EXPECT_EQ(s.transparentTriangleCount, 2);
  EXPECT_EQ(s.total(), 10);

  cell->clear();
  EXPECT_TRUE(cell->isEmpty());
  GeometryStatistics none;
  cell->addStatistics(none);
  EXPECT_EQ(none.total(), 0);
}

TEST_F(Cell, DegenerateTriangleStillClearsEmpty) {
  cell->addTriangle(CoreTriangleClusterProperties(),
                    CoreTriangleF(1, Vec3f(0, 0, 0), Vec3f(0, 0, 0), Vec3f(1, 0, 0), Color4f(1, 1, 1, 1)));
  EXPECT_FALSE(cell->isEmpty());
  GeometryStatistics s;
  EXPECT_EQ(cell->addStatistics(s).total(), 0);
}

TEST_F(Cell, HidingAndShowingAnObjectMovesAllOfIt) {
  const CoreTriangleClusterProperties props;
  cell->addTriangle(props, triF(1, 0));
  cell->addTriangle(props, triF(1, 2, 0.5f));
  cell->addTriangle(props, triF(2, 4));
  cell->addLine(CoreLineClusterProperties(), CoreLineD(1, Vec3d(0, 0, 0), Vec3d(1, 0, 0), Color4f(1, 1, 1, 1)));
  cell->addShape(quad(1));
  cell->addShape(quad(1));

  cell->moveObjectTo(1, other);
  GeometryStatistics visible, hidden;
  cell->addStatistics(visible);
  other->addStatistics(hidden);
  EXPECT_EQ(visible.triangleCount, 1);
  EXPECT_EQ(visible.shapeCount, 0);
  EXPECT_EQ(hidden.triangleCount, 1);
  EXPECT_EQ(hidden.transparentTriangleCount, 1);
  EXPECT_EQ(hidden.lineCount, 1);
  EXPECT_EQ(hidden.shapeCount, 2);
  EXPECT_TRUE(other->isEmpty());  // moving does not touch the flags

  other->moveObjectTo(1, cell);
  GeometryStatistics back;
  cell->addStatistics(back);
  EXPECT_EQ(back.triangleCount, 2);
  EXPECT_EQ(back.transparentTriangleCount, 1);
  EXPECT_EQ(back.shapeCount, 2);

  cell->deleteObject(1);
  GeometryStatistics left;
  cell->addStatistics(left);
  EXPECT_EQ(left.total(), 1);

  cell->moveAllTo(other);
  GeometryStatistics none;
  EXPECT_EQ(cell->addStatistics(none).total(), 0);
  EXPECT_FALSE(cell->isEmpty());
}

TEST_F(Cell, TriangleIteratorWalksTransparentOpaqueAndMirrorQuads) {
  const CoreTriangleClusterProperties props;
  cell->addTriangle(props, triF(1, 0));
  cell->addTriangle(props, triF(2, 2, 0.5f));
  cell->addShape(quad(3));

  CoreCell::TriangleIterator it(cell, -1);
  std::vector<std::pair<int32_t, int32_t>> seen;  // (object id, source kind)
  std::vector<float> transparency;
  while (it.next()) {
    const Triangle t = it.current();
    seen.emplace_back(t.objectId, t.sourceKind);
    transparency.push_back(t.transparency);
  }
  const std::vector<std::pair<int32_t, int32_t>> expected{{2, 0}, {1, 0}, {3, 2}, {3, 2}};
  EXPECT_EQ(seen, expected);
  EXPECT_FLOAT_EQ(transparency[0], 0.5f);
  EXPECT_FLOAT_EQ(transparency[1], 0.0f);
  EXPECT_FALSE(it.isValid());

  CoreCell::TriangleIterator second(cell, -1);
  ASSERT_TRUE(second.next());
  ASSERT_TRUE(second.next());
  ASSERT_TRUE(second.next());
  EXPECT_EQ(second.current().positions[2], Vec3d(1, 1, 5));
  ASSERT_TRUE(second.next());
  EXPECT_EQ(second.current().positions[2], Vec3d(0, 1, 5));
  EXPECT_FLOAT_EQ(second.current().reflectivity, 0.75f);

  CoreCell::TriangleIterator opaqueOnly(cell, CoreCell::kOpaqueF);
  int n = 0;
  while (opaqueOnly.next()) ++n;
  EXPECT_EQ(n, 1);
}

// A quad with one degenerate half gives its other half, in its own place
// among the quads.
TEST_F(Cell, MirrorQuadWithADegenerateHalfGivesTheOtherHalfInItsPlace) {
  PerfectMirrorQuad* firstHalfGone = quad(3);
  firstHalfGone->p[1] = firstHalfGone->p[0];
  cell->addShape(firstHalfGone);
  cell->addShape(quad(4, true));
  cell->addShape(quad(5));
  CoreCell::TriangleIterator it(cell, -1);
  std::vector<std::pair<int32_t, Vec3d>> seen;  // (object id, third corner)
  while (it.next()) seen.emplace_back(it.current().objectId, it.current().positions[2]);
  const std::vector<std::pair<int32_t, Vec3d>> expected{
      {3, Vec3d(0, 1, 5)}, {4, Vec3d(1, 1, 5)}, {5, Vec3d(1, 1, 5)}, {5, Vec3d(0, 1, 5)}};
  EXPECT_EQ(seen, expected);
}

TEST_F(Cell, LineAndPointIteratorsWalkBothPrecisions) {
  cell->addLine(CoreLineClusterProperties(2.0f), CoreLineF(4, Vec3f(0, 0, 0), Vec3f(1, 0, 0), Color4f(1, 0, 0, 1)));
  cell->addLine(CoreLineClusterProperties(2.0f), CoreLineD(5, Vec3d(0, 0, 0), Vec3d(1, 0, 0), Color4f(1, 0, 0, 0.5f)));
  cell->addPoint(CorePointClusterProperties(3.0f), CorePointD(Vec3d(1, 2, 3), Color4f(0, 0, 1, 1)));
  CoreCell::LineIterator lines(cell, -1);
  std::vector<int32_t> ids;
  while (lines.next()) ids.push_back(lines.current().objectId);
  EXPECT_EQ(ids, (std::vector<int32_t>{4, 5}));
  CoreCell::PointIterator points(cell, -1);
  ASSERT_TRUE(points.next());
  EXPECT_EQ(points.current().positions[0], Vec3d(1, 2, 3));
  EXPECT_FLOAT_EQ(points.current().properties.radius, 3.0f);
  EXPECT_FALSE(points.next());
}

TEST_F(Cell, FeedsTheLightMapperCountFirstThenEveryTriangle) {
  RecordingLightMapper empty;
  feedCellTriangles(cell, &empty);
  EXPECT_EQ(empty.counts, (std::vector<int32_t>{0}));
  EXPECT_TRUE(empty.indices.empty());

  CoreTriangleD d(7, Vec3d(0, 0, 0), Vec3d(1, 0, 0), Vec3d(0, 1, 0), Color4f(1, 1, 1, 1));
  cell->addTriangle(CoreTriangleClusterProperties(), d);
  cell->addShape(quad(3));
  RecordingLightMapper lm;
  feedCellTriangles(cell, &lm);
  EXPECT_EQ(lm.counts, (std::vector<int32_t>{3}));
  EXPECT_EQ(lm.indices, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(lm.kinds, (std::vector<int32_t>{1, 2, 2}));
}

TEST_F(Cell, AddCellCopiesAndLeavesTheOtherUnchanged) {
  other->addTriangle(CoreTriangleClusterProperties(), triF(1, 0));
  other->addTriangle(CoreTriangleClusterProperties(), triF(1, 2, 0.25f));
  other->addShape(quad(2));
  cell->addCell(*other);
  GeometryStatistics a, b;
  cell->addStatistics(a);
  other->addStatistics(b);
  EXPECT_EQ(a.total(), 3);
  EXPECT_EQ(b.total(), 3);
  EXPECT_EQ(other->getShape(0)->getReferenceCount(), 2);
}
