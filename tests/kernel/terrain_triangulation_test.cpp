#include "kernel/terrain_triangulation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "ElementTestEnv.h"
#include "kernel/arc_drawing.h"
#include "kernel/mesh_building.h"

namespace {

std::map<std::pair<double, double>, int> g_marks;

class TerrainTriangulationTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    g_marks.clear();
    KernelDrawHooks hooks;
    hooks.marker = [](double x, double y, int32_t kind) {
      if (kind == 1) ++g_marks[{x, y}];
    };
    SetKernelDrawHooks(hooks);
    MeshEdgesReset();
    TRIANGINIT(TerrainScratch(), static_cast<int32_t>(kTerrainScratchBytes));
  }
  void TearDown() override {
    SetKernelDrawHooks({});
    ElementTest::TearDown();
  }
  std::vector<int32_t> Points(const std::vector<std::array<double, 2>>& xy) {
    std::vector<int32_t> n;
    for (const auto& p : xy) n.push_back(Pt(p[0], p[1], 3));
    return n;
  }
  // The face's corner points, from its three edge lines.
  std::set<int32_t> Corners(int32_t face) {
    AreaFields f;
    Records().getArea(face, f);
    std::set<int32_t> corners;
    for (int32_t line : ListValues(f.outline)) {
      int32_t cls = 0, type = 0, act = 0, rec = 0, pen = 0, lineType = 0, pts[2] = {0, 0};
      GETOBJ(line, cls, type, act, rec);
      Records().getLine(rec, pen, lineType, pts);
      corners.insert(pts[0]);
      corners.insert(pts[1]);
    }
    EXPECT_EQ(f.type, 3);
    return corners;
  }
};

TEST_F(TerrainTriangulationTest, SquareMakesTwoFacesSharingOneLine) {
  const std::vector<int32_t> p = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  int32_t triangles = -1, outline = -1, error = -1;
  TRIANGNETZ(4, p.data(), triangles, outline, error);
  ASSERT_EQ(error, 0);
  const std::vector<int32_t> faces = ListValues(triangles);
  ASSERT_EQ(faces.size(), 2u);
  // The newest first: (third, fourth, first), then (third, first, second).
  EXPECT_EQ(Corners(faces[0]), (std::set<int32_t>{p[2], p[3], p[0]}));
  EXPECT_EQ(Corners(faces[1]), (std::set<int32_t>{p[2], p[0], p[1]}));
  EXPECT_EQ(ListValues(outline), (std::vector<int32_t>{p[3], p[2], p[1], p[0]}));
  // Five lines: the diagonal is shared, the four sides wait for a second face.
  AreaFields a, b;
  Records().getArea(faces[0], a);
  Records().getArea(faces[1], b);
  std::set<int32_t> lines;
  for (int32_t l : ListValues(a.outline)) lines.insert(l);
  for (int32_t l : ListValues(b.outline)) lines.insert(l);
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(MeshEdgesOpen(), 4);
  // Every point marked twice: the marks are gone.
  EXPECT_EQ(g_marks.size(), 4u);
  for (const auto& [pos, count] : g_marks) EXPECT_EQ(count, 2) << pos.first << " " << pos.second;
}

TEST_F(TerrainTriangulationTest, ErrorsLeaveBothListsEmpty) {
  const std::vector<int32_t> line = Points({{0, 0}, {1, 1}, {2, 2}});
  int32_t triangles = -1, outline = -1, error = -1;
  TRIANGNETZ(2, line.data(), triangles, outline, error);
  EXPECT_EQ(error, 102);
  EXPECT_EQ(triangles, 0);
  EXPECT_EQ(outline, 0);
  TRIANGNETZ(3, line.data(), triangles, outline, error);
  EXPECT_EQ(error, 101);
  EXPECT_EQ(triangles, 0);
  EXPECT_EQ(outline, 0);
  // The failed run's marks stay on the screen.
  for (const auto& [pos, count] : g_marks) EXPECT_EQ(count, 1);
}

}  // namespace

namespace {

class MeshBuildingTest : public TerrainTriangulationTest {};

TEST_F(MeshBuildingTest, AnEdgeLineServesTheTwoTrianglesMeetingAtIt) {
  const std::vector<int32_t> p = Points({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}});
  int32_t a = p[0], b = p[1], c = p[2], d = p[3], e = p[4];
  int32_t f1 = 0, f2 = 0, f3 = 0;
  NETZDREIECK(a, b, c, f1);
  NETZDREIECK(c, b, d, f2);
  EXPECT_EQ(MeshEdgesOpen(), 4);
  NETZDREIECK(b, c, e, f3);
  AreaFields x, y, z;
  Records().getArea(f1, x);
  Records().getArea(f2, y);
  Records().getArea(f3, z);
  const std::vector<int32_t> l1 = ListValues(x.outline), l2 = ListValues(y.outline), l3 = ListValues(z.outline);
  // Outlines newest first: edge 3-1, 2-3, 1-2 of each triangle.
  ASSERT_EQ(l1.size(), 3u);
  EXPECT_EQ(l1[1], l2[2]);  // b-c of the first is c-b of the second
  EXPECT_EQ(Records().figureUses(l1[1]), 2);
  // The third triangle on b-c finds no waiting edge: a line of its own.
  EXPECT_NE(l3[2], l1[1]);
  EXPECT_EQ(Records().figureUses(l3[2]), 1);
}

TEST_F(MeshBuildingTest, MeshFromTrianglesAndItsRetriangulation) {
  services.intParams = {{7, 4}, {8, 2}, {9, 1}};
  const std::vector<int32_t> p = Points({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 1}});
  NETZATTR(0);
  int32_t faces = 0, outline = 0, error = 0;
  TRIANGNETZ(5, p.data(), faces, outline, error);
  ASSERT_EQ(error, 0);
  int32_t mesh = 0;
  NETZNEU(faces, outline, mesh);
  ASSERT_GT(mesh, 0);
  EXPECT_EQ(GETATT(mesh, 1), 4);
  EXPECT_EQ(ListValues(GETATT(mesh, 12)).size(), 4u);
  int32_t pts[10] = {}, count = 0;
  NETZPKTE(mesh, pts, 10, count);
  EXPECT_EQ(std::set<int32_t>(pts, pts + count), std::set<int32_t>(p.begin(), p.end()));
  int32_t record = 0;
  NETZNEUTRI(mesh, record);
  ASSERT_GT(record, 0);
  BodyFields f;
  Records().getBody(ElementKind::Netz, record, f);
  EXPECT_EQ(f.layer, 4);
  EXPECT_EQ(ListValues(f.faces).size(), 4u);
}

}  // namespace
