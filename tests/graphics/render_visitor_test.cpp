#include "io/DrawingTestEnv.h"

#include "geom/GeomKernel.h"
#include "geom/OTriangle.h"
#include "graphics/TriangleOutput.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorRender.h"
#include "kernel/element_records.h"
#include "kernel/engine_objects.h"
#include "kernel/face_lists.h"
#include "kernel/material_record.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "graphics/ScreenGeomServices.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "tests/support/ProgramLineTypes.h"
#include "support/StoreyBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "tests/support/SamplesDir.h"

namespace {

struct Triangle {
  std::array<Punkt3D, 3> corner;
  int32_t material = 0;
  double red = 0;
};

// Collects what the visitor hands to the view.
struct CollectingSink : FaceSink {
  void SetColor(double r, double, double, double, double) override { red = r; }
  void SetTexture(int32_t m, int32_t, const Punkt3D&) override { material = m; }
  void SetBothSides(int32_t flag) override {
    bothSides = flag;
    back = false;
  }
  // A face drawn on both sides comes as front and back of each triangle:
  // the fronts are kept.
  void DrawTriangle(int32_t, const Punkt3D c[3], const Punkt3D[3]) override {
    if (!back) triangles.push_back({{c[0], c[1], c[2]}, material, red});
    back = bothSides != 0 && !back;
  }
  std::vector<Triangle> triangles;
  int32_t material = 0;
  double red = 0;
  int32_t bothSides = 0;
  bool back = false;
};

using Key = std::array<long long, 3>;
Key KeyOf(const Punkt3D& p) {
  return {std::llround(p.x * 1e5), std::llround(p.y * 1e5), std::llround(p.z * 1e5)};
}

// Edges of a body's triangles not shared by exactly two triangles, after
// every edge is split at the body's vertices lying on it (faces that meet a
// neighbour's edge in its middle).
int32_t OpenEdges(const std::vector<Triangle>& triangles) {
  std::vector<Punkt3D> vertices;
  std::set<Key> seen;
  for (const Triangle& t : triangles)
    for (const Punkt3D& p : t.corner)
      if (seen.insert(KeyOf(p)).second) vertices.push_back(p);
  std::map<std::pair<Key, Key>, int> count;
  for (const Triangle& t : triangles) {
    for (int e = 0; e < 3; ++e) {
      const Punkt3D a = t.corner[e], b = t.corner[(e + 1) % 3];
      const Punkt3D d = b - a;
      const double len2 = d.x * d.x + d.y * d.y + d.z * d.z;
      std::vector<std::pair<double, Punkt3D>> stops{{0.0, a}, {1.0, b}};
      for (const Punkt3D& v : vertices) {
        const Punkt3D w = v - a;
        const double s = (w.x * d.x + w.y * d.y + w.z * d.z) / len2;
        if (s <= 1e-9 || s >= 1 - 1e-9) continue;
        const Punkt3D off = w - d * s;
        if (off.x * off.x + off.y * off.y + off.z * off.z < 1e-12) stops.emplace_back(s, v);
      }
      std::sort(stops.begin(), stops.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const Key p = KeyOf(stops[i].second), q = KeyOf(stops[i + 1].second);
        if (p != q) ++count[{std::min(p, q), std::max(p, q)}];
      }
    }
  }
  int32_t open = 0;
  for (const auto& entry : count) {
    if (entry.second == 2) continue;
    ++open;
    if (std::getenv("TIRK_SHOW_EDGES"))
      std::fprintf(stderr, "%lld %lld %lld - %lld %lld %lld: %d\n", entry.first.first[0], entry.first.first[1],
                   entry.first.first[2], entry.first.second[0], entry.first.second[1], entry.first.second[2],
                   entry.second);
  }
  return open;
}

class RenderVisitor : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InstallScreenGeomServices();
  }
  void TearDown() override {
    SetGeomKernel(nullptr);
    DrawingFileTest::TearDown();
  }
};

TEST_F(RenderVisitor, SampleHouseBodiesAreClosedAndCarryTheirFacesMaterials) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  // Every area gets a material of its own; its plane is noted.
  struct Plane {
    Punkt3D normal;
    double offset = 0;
  };
  std::map<int32_t, Plane> planes;
  std::map<int32_t, int16_t> reds;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != 5 || act <= 0) continue;
    const auto red = static_cast<int16_t>(planes.size() % 250);
    const int16_t colour[5] = {red, 7, 9, 0, 0};
    int32_t material = 0;
    PUTFLMAT(material, colour, 0);
    PUTATT(obj, 20, material);
    int32_t points[kMaxOutline + 1];
    int32_t n = 0;
    FIGLISPKT(GETATT(obj, 11), 0, points, nullptr, nullptr, kMaxOutline, n);
    Plane plane;
    int32_t error = 0;
    PKTNORMAL(points, n, plane.normal.x, plane.normal.y, plane.normal.z, 0, error);
    if (n >= 1 && error == 0) {
      NormalizePunkt3D(plane.normal);
      double x, y, z;
      GETPKT(points[1], x, y, z);
      plane.offset = plane.normal.x * x + plane.normal.y * y + plane.normal.z * z;
    }
    planes[material] = plane;
    reds[material] = red;
  }
  ASSERT_FALSE(planes.empty());

  int32_t bodies = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    CollectingSink sink;
    VisitorRender visitor(sink);
    visitor.View().SetEnabled(0);  // whole bodies, not the storey's slice
    visitor.VisitObject(obj, 0);
    if (sink.triangles.empty()) continue;
    ++bodies;
    // Solids, voids and walls are closed bodies each.
    if (cls == 2 && (type == 1 || type == 4 || type == 61)) {
      EXPECT_EQ(OpenEdges(sink.triangles), 0) << "element " << obj << " of type " << type;
    }
    for (const Triangle& t : sink.triangles) {
      ASSERT_EQ(planes.count(t.material), 1u) << "a triangle without its face's material";
      EXPECT_NEAR(t.red, reds[t.material] / 255.0, 1e-12);
      const Plane& p = planes[t.material];
      for (const Punkt3D& c : t.corner)
        EXPECT_NEAR(p.normal.x * c.x + p.normal.y * c.y + p.normal.z * c.z, p.offset, 1e-6);
    }
  }
  EXPECT_GE(bodies, 4);
}

double TriangleArea(const Triangle& t) {
  const Punkt3D u = t.corner[1] - t.corner[0], v = t.corner[2] - t.corner[0];
  return std::hypot(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x) / 2;
}

// A group of a solid (x 0..2) and a roof (x 5..7) on boxes 2 x 1 x 3, seen
// through the height range [1, 4]: the solid's sides (12 square units, on
// both sides) and top (2, its front), the roof's top (2, on both sides),
// each emitted once; only the solid is closed by its cap at z = 1 (2, the
// triangles without a material). The same when the parts sit in a group
// inside the group.
TEST_F(RenderVisitor, GroupsEmitEachPartOnceAndOnlySolidsDrawCaps) {
  InstallModelDrawOps();  // the height-range test measures the edges
  SetStoreyBand({1, 1.0, 4.0});
  const int16_t blue[5] = {0, 0, 255, 0, 0};
  const auto body = [&](void (*creator)(const int32_t&, int32_t&), double x) {
    services_.intParams = {{7, 1}, {16, 0}};
    const int32_t faces = BoxFaces(x, 0, 0, 2, 1, 3);
    for (int32_t cursor = faces, area = 0; LISNEXT(cursor, area) != 0;) {
      int32_t material = 0;
      PUTFLMAT(material, blue, 0);
      PUTATT(area, 20, material);
    }
    int32_t obj = 0;
    creator(faces, obj);
    return obj;
  };
  const auto group = [](std::initializer_list<int32_t> parts) {
    int32_t list = 0;
    for (auto it = std::rbegin(parts); it != std::rend(parts); ++it) list = LISPUSH(list, *it);
    int32_t obj = 0;
    PUTMZUG(obj, list);
    return obj;
  };
  const int32_t solid = body(VOLLNEU, 0), roof = body(DACHOBJNEU, 5);
  struct Case {
    const char* name;
    int32_t object;
  } cases[] = {
      {"one group", group({solid, roof})},
      {"the roof in an inner group", group({solid, group({roof})})},
      {"both in an inner group", group({group({solid, roof})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct AllSides : CollectingSink {
      void DrawTriangle(int32_t, const Punkt3D c[3], const Punkt3D[3]) override {
        triangles.push_back({{c[0], c[1], c[2]}, material, red});
      }
    } sink;
    {
      VisitorRender visitor(sink);
      visitor.VisitObject(c.object, 0);
    }
    double solidFaces = 0, solidCaps = 0, roofFaces = 0, roofCaps = 0;
    for (const Triangle& t : sink.triangles) {
      const bool isSolid = t.corner[0].x < 3;
      (isSolid ? (t.material == 0 ? solidCaps : solidFaces) : (t.material == 0 ? roofCaps : roofFaces)) +=
          TriangleArea(t);
    }
    EXPECT_NEAR(solidFaces, 2 * 12 + 2, 1e-9);
    EXPECT_NEAR(solidCaps, 2, 1e-9);
    EXPECT_NEAR(roofFaces, 2 * 2, 1e-9);
    EXPECT_NEAR(roofCaps, 0, 1e-9);
  }
  SetStoreyBand({});
}

std::vector<int32_t> g_removed, g_added;

// What leaves the scene when an object is switched off and comes back when
// it is switched on: a solid's six areas, a wall's six (in its nine lists),
// a group's members; a line nothing. An object switched off twice comes
// back only when switched on twice.
TEST_F(RenderVisitor, SwitchingObjectsOffAndOnReachesTheScene) {
  SetEngineObjectHandlers([](const int32_t& id) { g_removed.push_back(id); },
                          [](const int32_t& obj) { g_added.push_back(obj); });
  const int32_t solid = AddSolid(0, 0, 0, 2, 1, 3, 1);
  const int32_t wall = AddWall(0, 5, 0, 4, 0.3, 2.5, 1);
  int32_t group = 0;
  PUTMZUG(group, LISPUSH(LISPUSH(0, wall), solid));
  const int32_t line = NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0));
  struct Case {
    const char* name;
    int32_t object;
    size_t ids;
    std::vector<int32_t> added;
  } cases[] = {
      {"solid", solid, 6, {solid}},
      {"wall", wall, 6, {wall}},
      {"group", group, 12, {solid, wall}},
      {"line", line, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_removed.clear();
    g_added.clear();
    AUSOBJ(c.object);
    EXPECT_EQ(g_removed.size(), c.ids);
    EXPECT_EQ(std::set<int32_t>(g_removed.begin(), g_removed.end()).size(), c.ids);
    EXPECT_TRUE(std::find(g_removed.begin(), g_removed.end(), 0) == g_removed.end());
    AUSOBJ(c.object);
    EXPECT_EQ(g_removed.size(), c.ids);
    EINOBJ(c.object);
    EXPECT_TRUE(g_added.empty());
    EINOBJ(c.object);
    EXPECT_EQ(g_added, c.added);
  }
  SetEngineObjectHandlers(nullptr, nullptr);
}

// A triangle of heights 0, 0 and 10 in the range [2, 5] becomes a
// quadrilateral; level triangles just above the range are kept or dropped
// by the tolerance.
TEST_F(RenderVisitor, TrianglesAreCutToTheHeightRange) {
  CollectingSink sink;
  VisitorRender visitor(sink);
  visitor.View().rangeActive = 1;
  visitor.View().rangeLow = 2;
  visitor.View().rangeHigh = 5;
  OTriangle engine;
  engine.visitor = &visitor;
  struct Case {
    double z[3];
    int32_t corners;
  } cases[] = {
      {{0, 0, 10}, 4},
      {{5 + 5e-7, 5 + 5e-7, 5 + 5e-7}, 3},
      {{5 + 2e-6, 5 + 2e-6, 5 + 2e-6}, 0},
      {{3, 3, 4}, 3},
      {{0, 6, 3}, 5},
  };
  for (const Case& c : cases) {
    const Punkt3D in[3] = {{0, 0, c.z[0]}, {1, 0, c.z[1]}, {0, 1, c.z[2]}};
    const Punkt3D n[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    Punkt3D out[5], outN[5];
    int32_t count = -1;
    OtrClipDepth(engine, in, n, out, outN, count);
    EXPECT_EQ(count, c.corners) << c.z[0] << " " << c.z[1] << " " << c.z[2];
    for (int32_t i = 0; i < count; ++i) {
      EXPECT_GE(out[i].z, 2 - 1e-6);
      EXPECT_LE(out[i].z, 5 + 1e-6);
    }
  }
}

// The area of a face's outline, chained here from its figures' end points
// whichever way each figure runs (Newell's formula).
struct Outline {
  std::vector<Punkt3D> points;
  Punkt3D normal{0, 0, 0};  // unit
  double area = -1;
};
Outline OutlineOf(int32_t area) {
  Outline out;
  std::vector<std::array<int32_t, 2>> edges;
  for (int32_t cursor = GETATT(area, 11), fig = 0; LISNEXT(cursor, fig) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(fig, cls, type, act, rec);
    if (cls != 1 || type != Ao::Line::kTypeCode) return out;
    int32_t pen = 0, lineType = 0, ends[2] = {};
    GETLIN(rec, pen, lineType, ends);
    edges.push_back({ends[0], ends[1]});
  }
  if (edges.size() < 3) return out;
  std::vector<int32_t> chain{edges[0][0], edges[0][1]};
  std::vector<bool> used(edges.size(), false);
  used[0] = true;
  for (std::size_t step = 1; step < edges.size(); ++step) {
    bool found = false;
    for (std::size_t e = 0; e < edges.size() && !found; ++e) {
      if (used[e]) continue;
      for (int side = 0; side < 2 && !found; ++side) {
        if (edges[e][side] != chain.back() && !(step == 1 && edges[e][side] == chain.front())) continue;
        if (edges[e][side] != chain.back()) std::reverse(chain.begin(), chain.end());
        chain.push_back(edges[e][1 - side]);
        used[e] = found = true;
      }
    }
    if (!found) return out;
  }
  if (chain.back() != chain.front()) return out;
  Punkt3D s{0, 0, 0};
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    Punkt3D a, b;
    PktMemGet(chain[k], a.x, a.y, a.z);
    PktMemGet(chain[k + 1], b.x, b.y, b.z);
    s.x += (a.y - b.y) * (a.z + b.z);
    s.y += (a.z - b.z) * (a.x + b.x);
    s.z += (a.x - b.x) * (a.y + b.y);
    out.points.push_back(a);
  }
  const double twice = std::hypot(s.x, s.y, s.z);
  out.area = twice / 2;
  if (twice > 0) out.normal = s * (1 / twice);
  return out;
}

// Whether the hole lies in the face's plane and inside its box.
bool HoleIn(const Outline& hole, const Outline& face) {
  const Punkt3D& n = face.normal;
  if (std::fabs(std::fabs(n.x * hole.normal.x + n.y * hole.normal.y + n.z * hole.normal.z) - 1) > 1e-9) return false;
  const double plane = n.x * face.points[0].x + n.y * face.points[0].y + n.z * face.points[0].z;
  Punkt3D lo = face.points[0], hi = face.points[0];
  for (const Punkt3D& p : face.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  for (const Punkt3D& p : hole.points) {
    if (std::fabs(n.x * p.x + n.y * p.y + n.z * p.z - plane) > 1e-6) return false;
    if (p.x < lo.x - 1e-6 || p.y < lo.y - 1e-6 || p.z < lo.z - 1e-6) return false;
    if (p.x > hi.x + 1e-6 || p.y > hi.y + 1e-6 || p.z > hi.z + 1e-6) return false;
  }
  return true;
}

// The drawing of a working day, drawn by hand: its walls, openings and
// hipped roof have faces whose first figure runs against the others. Every
// face is covered whole by its triangles, less the holes that the
// openings' hole faces in its plane cut into it.
TEST_F(RenderVisitor, FacesWhoseFirstFigureRunsBackwardsAreCoveredWhole) {
  // The drawing's line types in the program's table, which the tests after
  // this one in the program do not have (a dashed type drawn solid).
  const KeptLineTypeServices keptLineTypes;
  InstallLineTypeTable();
  GetLTypTable().InitBuiltins();
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "tag.3d"));
  std::map<int32_t, int32_t> areaOf;  // material -> area
  std::vector<Outline> holes;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != 5 || act <= 0) continue;
    AreaFields a;
    Records().getArea(obj, a);
    if (a.type == 7) holes.push_back(OutlineOf(obj));
    const int16_t colour[5] = {static_cast<int16_t>(areaOf.size() % 250), 7, 9, 0, 0};
    int32_t material = 0;
    PUTFLMAT(material, colour, 0);
    PUTATT(obj, 20, material);
    areaOf[material] = obj;
  }
  ASSERT_GE(holes.size(), 4u);
  int32_t faces = 0, holed = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    CollectingSink sink;
    VisitorRender visitor(sink);
    visitor.View().SetEnabled(0);
    visitor.VisitObject(obj, 0);
    std::map<int32_t, double> covered;
    for (const Triangle& t : sink.triangles) covered[t.material] += TriangleArea(t);
    for (const auto& [material, sum] : covered) {
      const Outline face = OutlineOf(areaOf[material]);
      ASSERT_GT(face.area, 0) << "face " << areaOf[material] << " of element " << obj;
      double expected = face.area;
      for (const Outline& hole : holes)
        if (HoleIn(hole, face)) expected -= hole.area;
      holed += expected < face.area - 1e-9;
      EXPECT_NEAR(sum, expected, 1e-6) << "face " << areaOf[material] << " of element " << obj;
      ++faces;
    }
  }
  EXPECT_GE(faces, 80);
  EXPECT_GE(holed, 8);
}

}  // namespace
