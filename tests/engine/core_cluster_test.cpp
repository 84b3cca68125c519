// Primitive clusters and cluster sets: filing by properties, editing by object
// id, transparent primitives and their order.

#include "Core/CoreLineData.h"
#include "Core/CorePointData.h"
#include "Core/CoreTriangleData.h"
#include "Image/VexaImage.h"
#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "tests/support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace dadozur;

namespace {

CoreTriangleF tri(int32_t id, float x, float alpha = 1.0f, float z = 0.0f) {
  return CoreTriangleF(id, Vec3f(x, 0, z), Vec3f(x + 1, 0, z), Vec3f(x, 1, z), Color4f(1, 1, 1, alpha));
}

CoreLineF line(int32_t id0, int32_t id1, float x = 0.0f, float alpha = 1.0f) {
  CoreLineF l(Vec3f(x, 0, 0), Vec3f(x, 1, 0), Color4f(1, 1, 1, alpha));
  l.v[0].id = id0;
  l.v[1].id = id1;
  return l;
}

// One-texel textures: partly transparent, and opaque.
VexaImage* oneTexel(float alpha) {
  auto* image = new VexaImage(ColorType::rgba_4x8bit, Vec2i(1, 1));
  image->setColor(Color4f(1, 1, 1, alpha), 0, 0);
  return image;
}

class HalfAlphaTexture : public Texture2d {
 public:
  HalfAlphaTexture() : Texture2d(oneTexel(0.5f), true, true, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0) {}
};

class PlainTexture : public Texture2d {
 public:
  PlainTexture() : Texture2d(oneTexel(1.0f), true, true, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0) {}
};

std::multiset<std::pair<int32_t, int32_t>> pairs(const HashTable<int32_t, int32_t>& map) {
  std::multiset<std::pair<int32_t, int32_t>> out;
  for (auto* e = map.nextEntry(nullptr); e; e = map.nextEntry(e)) out.insert({e->key, e->value});
  return out;
}

}  // namespace

TEST(CorePrimitiveCluster, IdMapHoldsOnePairPerDistinctIdOfAPrimitive) {
  CoreLineClusterF c;
  c.addPrimitive(line(7, 9));
  c.addPrimitive(line(5, 5));
  EXPECT_EQ(pairs(c.idMap), (std::multiset<std::pair<int32_t, int32_t>>{{7, 0}, {9, 0}, {5, 1}}));

  // Removing 9 takes the whole line and its pair under 7; the last line fills the hole.
  c.removeId(9);
  ASSERT_EQ(c.getPrimitiveCount(), 1);
  EXPECT_EQ(c.getPrimitive(0).v[0].id, 5);
  EXPECT_EQ(pairs(c.idMap), (std::multiset<std::pair<int32_t, int32_t>>{{5, 0}}));

  c.addPrimitive(line(7, 9));
  c.updateDiffuse(9, Vec3f(0, 1, 0));
  EXPECT_EQ(c.getPrimitive(1).v[0].c, Color4f(1, 1, 1, 1));
  EXPECT_EQ(c.getPrimitive(1).v[1].c, Color4f(0, 1, 0, 1));
}

TEST(CorePrimitiveCluster, RemoveIdFillsHolesFromTheEnd) {
  CoreTriangleClusterF c;
  const int32_t ids[] = {4, 1, 2, 4, 3};
  for (int i = 0; i < 5; ++i) c.addPrimitive(tri(ids[i], static_cast<float>(i)));
  c.removeId(4);
  ASSERT_EQ(c.getPrimitiveCount(), 3);
  EXPECT_EQ(c.getPrimitive(0).v[0].id, 3);
  EXPECT_EQ(c.getPrimitive(1).v[0].id, 1);
  EXPECT_EQ(c.getPrimitive(2).v[0].id, 2);
  EXPECT_EQ(pairs(c.idMap), (std::multiset<std::pair<int32_t, int32_t>>{{3, 0}, {1, 1}, {2, 2}}));

  c.removeId(77);  // unknown id: nothing
  EXPECT_EQ(c.getPrimitiveCount(), 3);
}

TEST(CorePrimitiveClusterSet, FilesByPropertiesAndKeepsTransparentApart) {
  CoreLineClusterSetF set;
  set.add(CoreLineClusterProperties(2.0f, false), line(1, 1));
  set.add(CoreLineClusterProperties(2.0f, false), line(2, 2));
  set.add(CoreLineClusterProperties(2.0f, true), line(3, 3));
  EXPECT_EQ(set.getClusterCount(), 2);
  EXPECT_EQ(CoreLineClusterProperties(2.0f, true).hash(), CoreLineClusterProperties(2.0f, false).hash() + 1);

  // 0.0 and -0.0 are equal widths with different hash values: two clusters.
  set.add(CoreLineClusterProperties(0.0f), line(4, 4));
  set.add(CoreLineClusterProperties(-0.0f), line(5, 5));
  EXPECT_EQ(set.getClusterCount(), 4);

  set.add(CoreLineClusterProperties(2.0f), line(6, 6, 0, 0.9999999f));
  EXPECT_EQ(set.getTransparentCount(), 1);
  EXPECT_EQ(set.getClusterCount(), 4);
}

TEST(CorePrimitiveClusterSet, EqualHashOfUnequalPropertiesDoesNotShareACluster) {
  // Radius bit pattern + 1 (smooth) equals bit pattern of the next float + 0.
  const float r1 = 1.0f;
  float r2;
  uint32_t bits;
  std::memcpy(&bits, &r1, 4);
  bits += 1;
  std::memcpy(&r2, &bits, 4);
  const CorePointClusterProperties a(r1, true, false), b(r2, false, false);
  ASSERT_EQ(a.hash(), b.hash());
  CorePointClusterSetF set;
  set.add(a, CorePointF(Vec3f(0, 0, 0), Color4f(1, 1, 1, 1)));
  set.add(b, CorePointF(Vec3f(1, 0, 0), Color4f(1, 1, 1, 1)));
  ASSERT_EQ(set.getClusterCount(), 2);
  EXPECT_EQ(set.getCluster(0).properties, a);
  EXPECT_EQ(set.getCluster(1).properties, b);
}

TEST(CorePrimitiveClusterSet, TransparencyMovesPrimitivesBetweenClustersAndTransparentList) {
  CoreTriangleClusterSetF set;
  const CoreTriangleClusterProperties props;
  set.add(props, tri(1, 0));
  set.add(props, tri(1, 2));
  set.add(props, tri(2, 4));
  set.add(props, CoreTriangleF(3, Vec3f(0, 0, 0), Vec3f(0, 0, 0), Vec3f(0, 1, 0), Color4f(1, 1, 1, 1)));
  EXPECT_EQ(set.getClusteredPrimitiveCount(), 3);  // the degenerate one is dropped

  set.updateTransparency(1, 0.5);
  EXPECT_EQ(set.getTransparentCount(), 2);
  EXPECT_EQ(set.getClusteredPrimitiveCount(), 1);
  EXPECT_FLOAT_EQ(set.getStoredPrimitive(0).v[2].c.a, 0.5f);
  EXPECT_TRUE(set.transparentChanged);

  set.updateTransparency(1, 0.0);
  EXPECT_EQ(set.getTransparentCount(), 0);
  EXPECT_EQ(set.getClusteredPrimitiveCount(), 3);

  GeometryStatistics stats;
  set.updateTransparency(2, 0.25);
  set.addStatistics(stats);
  EXPECT_EQ(stats.triangleCount, 2);
  EXPECT_EQ(stats.transparentTriangleCount, 1);
}

TEST(CorePrimitiveClusterSet, TransparentTextureKeepsTrianglesTransparent) {
  Pointer<CoreTexture> glass(new HalfAlphaTexture);
  Pointer<CoreTexture> plain(new PlainTexture);
  CoreTriangleClusterSetD set;
  set.add(CoreTriangleClusterProperties(glass.get(), CullingMode()), tri(1, 0).toDouble());
  EXPECT_EQ(set.getTransparentCount(), 1);
  // toDouble drops the id; file one with its id.
  CoreTriangleD t = tri(5, 0).toDouble();
  t.setId(5);
  set.add(CoreTriangleClusterProperties(glass.get(), CullingMode()), t);
  EXPECT_EQ(set.getTransparentCount(), 2);

  set.updateTexture(5, plain.get());
  EXPECT_EQ(set.getTransparentCount(), 1);
  ASSERT_EQ(set.getClusterCount(), 1);
  EXPECT_EQ(set.getCluster(0).properties.getTexture(), plain.get());

  set.updateCullingMode(0, CullingMode(0x23));
  EXPECT_EQ(set.getStoredProperties(0).cullingMode.getCM(), 0x23);
  EXPECT_EQ(set.getTransparentCount(), 1);
}

TEST(CorePrimitiveClusterSet, DistinctTexturesGiveDistinctClusters) {
  Pointer<CoreTexture> a(new PlainTexture), b(new PlainTexture);
  CoreTriangleClusterSetF set;
  set.add(CoreTriangleClusterProperties(a.get(), CullingMode()), tri(1, 0));
  set.add(CoreTriangleClusterProperties(b.get(), CullingMode()), tri(1, 2));
  set.add(CoreTriangleClusterProperties(a.get(), CullingMode()), tri(2, 4));
  EXPECT_EQ(set.getClusterCount(), 2);

  set.updateTexture(2, b.get());
  EXPECT_EQ(set.getCluster(0).getPrimitiveCount(), 1);
  EXPECT_EQ(set.getCluster(1).getPrimitiveCount(), 2);
}

TEST(CorePrimitiveClusterSet, MoveObjectAndMoveAllLeaveNothingBehind) {
  CoreTriangleClusterSetF a, b;
  const CoreTriangleClusterProperties props;
  a.add(props, tri(1, 0));
  a.add(props, tri(2, 2));
  a.add(props, tri(1, 4, 0.5f));
  a.add(props, tri(3, 6, 0.5f));
  a.add(props, tri(1, 8, 0.5f));  // the last of the list

  a.moveObjectTo(1, b);
  EXPECT_EQ(a.getClusteredPrimitiveCount(), 1);
  EXPECT_EQ(a.getTransparentCount(), 1);
  EXPECT_FALSE(a.transparentPrimitives.hasId(1));
  EXPECT_EQ(b.getClusteredPrimitiveCount(), 1);
  EXPECT_EQ(b.getTransparentCount(), 2);

  a.moveAllTo(b);
  EXPECT_EQ(a.getClusteredPrimitiveCount(), 0);
  EXPECT_EQ(a.getTransparentCount(), 0);
  EXPECT_EQ(a.getClusterCount(), 1);  // empty cluster stays
  EXPECT_EQ(b.getClusteredPrimitiveCount(), 2);
  EXPECT_EQ(b.getTransparentCount(), 3);

  const bool changed = b.transparentChanged;
  b.deleteObject(99);
  EXPECT_EQ(b.transparentChanged, changed);
  b.deleteObject(1);
  EXPECT_EQ(b.getTransparentCount(), 1);
  EXPECT_EQ(b.getClusteredPrimitiveCount(), 1);
}

TEST(CorePrimitiveClusterSet, UpdateTextureOnLinesOnlyReports) {
  CoreLineClusterSetF set;
  set.add(CoreLineClusterProperties(), line(1, 1));
  const std::string err = CapturedStderr([&] { set.updateTexture(1, nullptr); });
  EXPECT_EQ(err,
            "CorePointClusterSet::updateTexture(int id, CoreTexture * tex): "
            "ERROR: unspecialized template method called!\n");
  const std::string err2 = CapturedStderr([&] { set.getCluster(0).updateCullingMode(1, CullingMode(), set); });
  EXPECT_EQ(err2,
            "CorePrimitiveCluster::updateCullingMode(int id, CullingMode cullingMode): "
            "ERROR: unspecialized template method called!\n");
}

TEST(CorePrimitiveClusterSet, DistanceSortDrawsFarthestFirst) {
  RenderState state;
  state.eye[2] = 10.0;
  CoreTriangleClusterSetF set;
  const CoreTriangleClusterProperties props;
  set.add(props, tri(1, 0, 0.5f, 5.0f));   // distance 5
  set.add(props, tri(2, 0, 0.5f, -5.0f));  // distance 15
  set.add(props, tri(3, 0, 0.5f, 0.0f));   // distance 10
  // Parallel triangles give a tree without splits; the tree order is the
  // same nearest-first order as the distance sort.
  set.sortTransparent(state);
  EXPECT_TRUE(set.orderTreeInUse);
  ASSERT_EQ(set.drawOrder.size(), 3u);
  EXPECT_EQ(set.getTransparentPrimitive(set.drawOrder[0]).v[0].id, 1);
  EXPECT_EQ(set.getTransparentPrimitive(set.drawOrder[2]).v[0].id, 2);

  set.orderTreeWanted = false;
  set.sortTransparent(state);
  EXPECT_FALSE(set.orderTreeInUse);
  ASSERT_EQ(set.drawOrder.size(), 3u);
  EXPECT_EQ(set.drawOrder[0], 0);
  EXPECT_EQ(set.drawOrder[1], 2);
  EXPECT_EQ(set.drawOrder[2], 1);
}

TEST(CorePrimitiveClusterSet, OrderTreeSplitsACrossingTriangle) {
  CoreTriangleClusterSetF set;
  const CoreTriangleClusterProperties props;
  // The plane z = 0 first, then a triangle with one vertex 1 above and two 1 below.
  set.add(props, CoreTriangleF(1, Vec3f(-10, -10, 0), Vec3f(10, -10, 0), Vec3f(0, 10, 0), Color4f(1, 1, 1, 0.5f)));
  CoreTriangleF crossing(2, Vec3f(0, 0, 1), Vec3f(1, 0, -1), Vec3f(0, 1, -1), Color4f(1, 0, 0, 0.5f));
  crossing.v[1].c = Color4f(0, 1, 0, 0.25f);
  crossing.v[1].t = Vec2f(1, 0);
  set.add(props, crossing);

  RenderState state;
  state.eye[2] = 5.0;
  set.sortTransparent(state);
  ASSERT_TRUE(set.orderTreeInUse);
  EXPECT_EQ(set.getTreePrimitiveCount(), 4);  // the plane, one piece above, two below
  EXPECT_EQ(set.orderPrimitives.size(), 5);
  // Nearest first from above: the piece above, the plane, the pieces below.
  ASSERT_EQ(set.drawOrder.size(), 4u);
  const CoreTriangleF& above = set.getTransparentPrimitive(set.drawOrder[0]);
  EXPECT_EQ(above.v[0].p, Vec3f(0, 0, 1));
  EXPECT_EQ(above.v[1].p, Vec3f(0.5f, 0, 0));
  EXPECT_EQ(above.v[2].p, Vec3f(0, 0.5f, 0));
  EXPECT_EQ(above.v[1].c, Color4f(0.5f, 0.5f, 0, 0.25f));  // average colour, alpha of slot 1
  EXPECT_EQ(above.v[1].t, Vec2f(0.5f, 0));
  EXPECT_EQ(set.getTransparentPrimitive(set.drawOrder[1]).v[0].id, 1);
  EXPECT_EQ(set.getTransparentProperties(set.drawOrder[3]).cullingMode, props.cullingMode);

  // A vertex only 0.00005 above the plane: not split, goes below whole.
  CoreTriangleClusterSetF flat;
  flat.add(props, CoreTriangleF(1, Vec3f(-10, -10, 0), Vec3f(10, -10, 0), Vec3f(0, 10, 0), Color4f(1, 1, 1, 0.5f)));
  flat.add(props, CoreTriangleF(2, Vec3f(0, 0, 0.00005f), Vec3f(1, 0, -1), Vec3f(0, 1, -1), Color4f(1, 1, 1, 0.5f)));
  flat.sortTransparent(state);
  EXPECT_EQ(flat.orderPrimitives.size(), 2);
  EXPECT_EQ(flat.getTreePrimitiveCount(), 2);
}

TEST(CorePrimitiveClusterSet, TransparentLinesAreOrderedByDistanceAlthoughTheySpanNoPlane) {
  CoreLineClusterSetF set;
  set.add(CoreLineClusterProperties(), line(1, 1, 0, 0.5f));
  set.add(CoreLineClusterProperties(), line(2, 2, 5, 0.5f));
  RenderState state;
  state.eye[0] = 10.0;
  set.sortTransparent(state);
  EXPECT_FALSE(set.orderTreeInUse);
  ASSERT_EQ(set.drawOrder.size(), 2u);
  EXPECT_EQ(set.drawOrder[0], 1);  // nearest first; drawn last
}

TEST(CorePrimitiveClusterSet, ColourChangeReachesTheOrderingTreeCopies) {
  CoreTriangleClusterSetF set;
  set.add(CoreTriangleClusterProperties(), tri(1, 0, 0.5f));
  RenderState state;
  state.eye[2] = 5.0;
  set.sortTransparent(state);
  ASSERT_TRUE(set.orderTreeInUse);
  set.updateDiffuse(1, Vec3f(0, 0, 1));
  set.sortTransparent(state);  // nothing changed: the tree is only traversed
  EXPECT_EQ(set.getTransparentPrimitive(set.drawOrder[0]).v[0].c, Color4f(0, 0, 1, 0.5f));
}
