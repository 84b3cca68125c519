// Walls of 2D drawings read back as walls with their openings. The records
// are built field by field from the format's layout; plan areas are checked
// against Boost.Geometry's area of the same outline.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "io/Drawing2dFileTest.h"
#include "io/DrawingTestEnv.h"
#include "io/Drawing2dBytes.h"
#include "io/Zng2d.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "model/AoLeer.h"
#include "model/AoVBlock.h"
#include "model/AoWand.h"
#include "model/KernelAccess.h"
#include "kernel/object_table.h"
#include "store/PktMem.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false, false>;

constexpr double kPi = 3.14159265358979323846;

// A wall figure record (no class): kind, pen, line type, layer, points.
struct Fig {
  int32_t kind;
  double ax, ay, bx, by;
  double cx = 0, cy = 0;
  int32_t pen = 3;
};

// The figure lists and openings of one wall record.
struct Wall {
  int32_t layer = 1;
  std::vector<std::vector<Fig>> lists;
  // Each opening: its layer and outline (closed by the reader).
  struct Opening {
    int32_t layer;
    std::vector<Fig> outline;
    std::function<void(Drawing2dBytes&)> objects;
  };
  std::vector<Opening> openings;
  int32_t listCount = -1;  // -1: as many as lists
};

void PutFig(Drawing2dBytes& d, const Fig& f, int32_t layer) {
  d.I32(f.kind).I32(f.pen).I32(1).I32(layer);
  d.Point(f.ax, f.ay);
  if (f.kind != 1) d.Point(f.cx, f.cy);
  d.Point(f.bx, f.by);
}

void PutWall(Drawing2dBytes& d, const Wall& w) {
  d.I32(2).I32(10).I32(w.layer).I32(0);
  if (d.Version() >= 13) d.I32(w.listCount >= 0 ? w.listCount : static_cast<int32_t>(w.lists.size()));
  for (const std::vector<Fig>& list : w.lists) {
    for (const Fig& f : list) PutFig(d, f, w.layer);
    d.I32(0);
  }
  for (const Wall::Opening& o : w.openings) {
    d.I32(1).I32(o.layer);
    for (const Fig& f : o.outline) {
      d.I32(f.kind).I32(0).I32(0).I32(o.layer);
      d.Point(f.ax, f.ay);
      if (f.kind != 1) d.Point(f.cx, f.cy);
      d.Point(f.bx, f.by);
    }
    d.I32(0);
    if (d.Version() >= 14) {
      if (o.objects) o.objects(d);
      d.I32(0);
    }
  }
  d.I32(0);
}

// A straight wall from (0, 0) to (4, 0), 0.3 thick, its second side drawn
// on the left; the end lines as lists 3 and 4.
Wall StraightWall() {
  Wall w;
  w.lists = {{{1, 0, 0, 4, 0}}, {{1, 0, 0.3, 4, 0.3}}, {{1, 0, 0, 0, 0.3, 0, 0, 5}}, {{1, 4, 0.3, 4, 0, 0, 0, 6}}};
  return w;
}

// A door 1 wide through the whole thickness.
Wall::Opening Door(int32_t layer) {
  return {layer, {{1, 1, 0, 2, 0}, {1, 2, 0, 2, 0.3}, {1, 2, 0.3, 1, 0.3}, {1, 1, 0.3, 1, 0}}, {}};
}

std::string Drawing(int32_t version, const std::vector<Wall>& walls, bool lastLine = true) {
  Drawing2dBytes d(version);
  d.Extents();
  if (version >= 17)
    d.Layers({{1, u"Wand", u"", 0.0, 2.5}, {2, u"Tuer", u"", 0.0, 2.0}, {3, u"Hoch", u"", 3.0, 0.5},
              {4, u"Fenster", u"", 1.0, 2.25}});
  d.BeginObjects();
  for (const Wall& w : walls) PutWall(d, w);
  if (lastLine) d.I32(1).I32(1).Line(1, 0, 0, 7, 7);
  return d.EndObjects().End().Data();
}

class Drawing2dWall : public Drawing2dFileTest {
 protected:
  // The drawing of the wall read: its one wall and that wall's one opening.
  void ReadWallAndOpening(const Wall& w, int32_t& wall, int32_t& opening) {
    const Result r = ReadBytes(Drawing(21, {w}));
    ASSERT_TRUE(r.ok) << r.code << " " << r.value;
    const std::vector<int32_t> walls = Of(r.objects, 2, Ao::Wand::kTypeCode);
    ASSERT_EQ(walls.size(), 1u);
    const std::vector<int32_t> openings = ListValues(GETATT(walls[0], 6));
    ASSERT_EQ(openings.size(), 1u);
    wall = walls[0];
    opening = openings[0];
  }
  static std::vector<int32_t> Of(const std::vector<int32_t>& objects, int32_t cls, int32_t type) {
    std::vector<int32_t> v;
    for (int32_t o : objects) {
      const ObjEntry e = ReadObj(o);
      if (e.cls == cls && e.type == type) v.push_back(o);
    }
    return v;
  }
  // The outline's vertices: each figure's points but its last (ends only:
  // its first).
  static std::vector<Punkt3D> Vertices(int32_t face, bool endsOnly = false) {
    AreaFields a;
    Records().getArea(face, a);
    std::vector<Punkt3D> v;
    for (int32_t fig : ListValues(a.outline)) {
      int32_t sub = 0, pen = 0, type = 0, p[5] = {};
      const int32_t n = Records().getFig(fig, sub, pen, type, p, 5);
      for (int32_t i = 0; i + 1 < (endsOnly ? std::min(n, 2) : n); ++i) {
        Punkt3D q;
        v.push_back(PktMemGetPunkt(p[i], q));
      }
    }
    return v;
  }
  // The plan area of the element's one face lying wholly at the height.
  // The plan polygon of the element's face lying wholly at the height (the
  // last one when several do; found counts them); endsOnly: through the
  // ends of its figures, arc pieces as their chords.
  static BPolygon PlanPolygon(int32_t obj, double z, bool endsOnly = false, int* found = nullptr) {
    BPolygon poly;
    int n = 0;
    for (int32_t face : ElementFaces(obj)) {
      const std::vector<Punkt3D> v = Vertices(face, endsOnly);
      if (v.empty() || !std::all_of(v.begin(), v.end(), [&](const Punkt3D& p) { return std::fabs(p.z - z) < 1e-9; }))
        continue;
      poly.clear();
      for (const Punkt3D& p : v) bg::append(poly.outer(), BPoint(p.x, p.y));
      bg::correct(poly);
      ++n;
    }
    if (found) *found = n;
    return poly;
  }
  static double PlanArea(int32_t obj, double z, int* found = nullptr) {
    return bg::area(PlanPolygon(obj, z, false, found));
  }
  static std::pair<double, double> HeightRange(int32_t obj) {
    double lo = 1e9, hi = -1e9;
    for (int32_t face : ElementFaces(obj))
      for (const Punkt3D& p : Vertices(face)) {
        lo = std::min(lo, p.z);
        hi = std::max(hi, p.z);
      }
    return {lo, hi};
  }
};

// A straight wall with a door, placed at (10, 20): one wall holding one
// void, each the prism of its plan outline between its layer's heights.
TEST_F(Drawing2dWall, StraightWallWithADoor) {
  Wall w = StraightWall();
  w.openings.push_back(Door(2));
  const Result r = ReadBytes(Drawing(21, {w}), 10, 20);
  ASSERT_TRUE(r.ok) << r.code << " " << r.value;
  const std::vector<int32_t> walls = Of(r.objects, 2, Ao::Wand::kTypeCode);
  const std::vector<int32_t> voids = Of(r.objects, 2, Ao::Leer::kTypeCode);
  ASSERT_EQ(walls.size(), 1u);
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(Of(r.objects, 1, 1).size(), 0u);
  EXPECT_EQ(ListValues(GETATT(walls[0], 6)), voids);
  EXPECT_EQ(GETATT(voids[0], 8), walls[0]);
  EXPECT_EQ(g_LayerTable.GetLayer(GETATT(walls[0], 1))->name, u"Wand");
  EXPECT_EQ(g_LayerTable.GetLayer(GETATT(voids[0], 1))->name, u"Tuer");

  int found = 0;
  EXPECT_NEAR(PlanArea(walls[0], 0.0, &found), 4 * 0.3, 1e-9);
  EXPECT_EQ(found, 1);
  EXPECT_NEAR(PlanArea(walls[0], 2.5), 4 * 0.3, 1e-9);
  EXPECT_NEAR(PlanArea(voids[0], 0.0), 1 * 0.3, 1e-9);
  EXPECT_NEAR(PlanArea(voids[0], 2.0), 1 * 0.3, 1e-9);
  EXPECT_EQ(HeightRange(walls[0]), std::make_pair(0.0, 2.5));
  EXPECT_EQ(HeightRange(voids[0]), std::make_pair(0.0, 2.0));
  // A prism of four sides: bottom, top and four side faces.
  EXPECT_EQ(ElementFaces(walls[0]).size(), 6u);
  EXPECT_EQ(ElementFaces(voids[0]).size(), 6u);
  // Every plan corner is a corner of the drawn rectangles, placed (the
  // sides were exchanged, not moved).
  for (const auto& [obj, x0, x1] : {std::make_tuple(walls[0], 10.0, 14.0), std::make_tuple(voids[0], 11.0, 12.0)})
    for (int32_t face : ElementFaces(obj))
      for (const Punkt3D& p : Vertices(face)) {
        EXPECT_TRUE(std::fabs(p.x - x0) < 1e-9 || std::fabs(p.x - x1) < 1e-9) << p.x;
        EXPECT_TRUE(std::fabs(p.y - 20) < 1e-9 || std::fabs(p.y - 20.3) < 1e-9) << p.y;
      }
}

// Layer heights and version gates of the record.
TEST_F(Drawing2dWall, HeightsAndVersions) {
  struct Case {
    const char* name;
    int32_t version;
    int32_t layer;
    int32_t lists;
    double lo, hi;
  };
  const std::vector<Case> cases = {
      {"current", 21, 1, 4, 0.0, 2.5},
      {"heights exchanged", 21, 3, 4, 0.5, 3.0},
      {"count of two lists", 13, 1, 2, 0.0, 1.0},
      // Before version 13 there is no count: four lists; no layer table, so
      // heights 0 and 0 give a wall one high.
      {"version 12", 12, 1, 4, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    ResetDrawingDocument();
    Wall w = StraightWall();
    w.layer = c.layer;
    w.lists.resize(static_cast<std::size_t>(c.lists));
    const Result r = ReadBytes(Drawing(c.version, {w}));
    ASSERT_TRUE(r.ok) << c.name << ": " << r.value;
    const std::vector<int32_t> walls = Of(r.objects, 2, Ao::Wand::kTypeCode);
    ASSERT_EQ(walls.size(), 1u) << c.name;
    EXPECT_EQ(HeightRange(walls[0]), std::make_pair(c.lo, c.hi)) << c.name;
    EXPECT_NEAR(PlanArea(walls[0], c.lo), 1.2, 1e-9) << c.name;
    // The record is read whole: the line after it follows.
    EXPECT_EQ(Of(r.objects, 2, Ao::Poly::kTypeCode).size(), 1u) << c.name;
  }
}

// A round wall (full circles about one centre) becomes a ring; its plan
// area is the annulus's, up to the chords of its arc pieces.
TEST_F(Drawing2dWall, CircularWallIsARing) {
  Wall w;
  w.lists = {{{5, 2, 0, 2, 0, 1, 0}}, {{5, 1.5, 0, 1.5, 0, 1, 0}}};
  const Result r = ReadBytes(Drawing(21, {w}));
  ASSERT_TRUE(r.ok) << r.value;
  const std::vector<int32_t> walls = Of(r.objects, 2, Ao::Wand::kTypeCode);
  ASSERT_EQ(walls.size(), 1u);
  const double annulus = kPi * (1.0 * 1.0 - 0.5 * 0.5);
  EXPECT_NEAR(PlanArea(walls[0], 0.0), annulus, annulus * 0.01);
  // All plan corners lie on one of the two circles.
  for (const Punkt3D& p : Vertices(ElementFaces(walls[0]).front())) {
    const double rr = std::hypot(p.x - 1, p.y);
    EXPECT_TRUE(std::fabs(rr - 1.0) < 1e-6 || std::fabs(rr - 0.5) < 1e-6 || std::fabs(p.y) < 1e-9) << rr;
  }
}

// In a curved wall the jambs of an opening drawn on the true circles are
// moved onto the chords of the wall's arc pieces (checked against the
// outline with Boost.Geometry).
TEST_F(Drawing2dWall, JambsInACurvedWallLieOnItsChords) {
  auto at = [](double r, double deg) { return std::make_pair(r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180)); };
  Wall w;
  w.lists = {{{3, 2, 0, 0, 2, 0, 0}}, {{3, 2.3, 0, 0, 2.3, 0, 0}}};
  const auto [a1, b1] = at(2.0, 15);
  const auto [a2, b2] = at(2.3, 15);
  const auto [a3, b3] = at(2.3, 25);
  const auto [a4, b4] = at(2.0, 25);
  w.openings.push_back({2, {{1, a1, b1, a2, b2}, {1, a2, b2, a3, b3}, {1, a3, b3, a4, b4}, {1, a4, b4, a1, b1}}, {}});
  int32_t wall = 0, opening = 0;
  ASSERT_NO_FATAL_FAILURE(ReadWallAndOpening(w, wall, opening));
  // The bottom outlines through the ends of their figures: arc pieces as
  // their chords, on which the jambs are to lie.
  const BPolygon outline = PlanPolygon(wall, 0.0, true), hole = PlanPolygon(opening, 0.0, true);
  ASSERT_GT(bg::area(hole), 0.0);
  EXPECT_NEAR(bg::area(outline), kPi / 4 * (2.3 * 2.3 - 2.0 * 2.0), 0.01);
  // Each jamb end lies on the wall's outline of chords (not on the true
  // circle, which the outer chords cut off), within rounding.
  for (const BPoint& p : hole.outer()) {
    EXPECT_LT(bg::distance(p, outline), 1e-9) << bg::wkt(p);
    const double rr = std::hypot(p.x(), p.y());
    EXPECT_TRUE((rr < 2.0 - 1e-4 && rr > 1.98) || (rr < 2.3 - 1e-4 && rr > 2.28)) << rr;
  }
}

// From version 14 an opening may carry the window block it belongs to:
// the block takes the void and stands for it in the wall.
TEST_F(Drawing2dWall, WindowBlockTakesTheOpeningsVoid) {
  Wall w = StraightWall();
  Wall::Opening window{4, {{1, 1, 0, 2, 0}, {1, 2, 0, 2, 0.3}, {1, 2, 0.3, 1, 0.3}, {1, 1, 0.3, 1, 0}}, {}};
  window.objects = [](Drawing2dBytes& d) {
    d.I32(6).I32(2).I32(0).I32(0);
    d.I32(1).I32(1).Line(4, 1, 0.15, 2, 0.15).I32(0);
    d.I32(0).I32(0);
  };
  w.openings.push_back(window);
  w.openings.push_back({2, {}, {}});  // an empty outline: no void, reading goes on
  int32_t wall = 0, opening = 0;
  ASSERT_NO_FATAL_FAILURE(ReadWallAndOpening(w, wall, opening));
  const ObjEntry block = ReadObj(opening);
  EXPECT_EQ(block.cls, Ao::VBlock::kObjClass);
  EXPECT_EQ(block.type, Ao::VBlock::kTypeOwned);
  const std::vector<int32_t> members = ListValues(GETATT(opening, 17));
  ASSERT_FALSE(members.empty());
  const int32_t hole = members.front();
  EXPECT_EQ(ReadObj(hole).type, Ao::Leer::kTypeCode);
  EXPECT_EQ(GETATT(hole, 8), opening);
  EXPECT_EQ(HeightRange(hole), std::make_pair(1.0, 2.25));
}

// A damaged wall record is refused with the wall's failure value, and the
// drawing stays as it was.
TEST_F(Drawing2dWall, DamagedWallsAreRefused) {
  Wall w = StraightWall();
  w.openings.push_back(Door(2));
  const std::string good = Drawing(21, {w}, false);
  // Where the wall's record starts: after class and kind.
  Drawing2dBytes head(21);
  head.Extents().Layers({{1, u"Wand", u"", 0.0, 2.5}, {2, u"Tuer", u"", 0.0, 2.0}, {3, u"Hoch", u"", 3.0, 0.5},
                         {4, u"Fenster", u"", 1.0, 2.25}});
  head.BeginObjects().I32(2).I32(10);
  const std::size_t start = head.Data().size();
  std::vector<std::pair<std::string, std::string>> cases;
  for (std::size_t cut = start; cut + 8 < good.size(); cut += 4) cases.emplace_back("cut " + std::to_string(cut), good.substr(0, cut));
  // The first figure of a side line may not be the end mark.
  {
    Drawing2dBytes d = head;
    d.I32(1).I32(0).I32(4).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0);
    cases.emplace_back("side without figure", d.EndObjects().End().Data());
  }
  // Side lines hold lines and arcs only.
  for (int32_t kind : {2, 7}) {
    Drawing2dBytes d = head;
    d.I32(1).I32(0).I32(4).I32(kind);
    cases.emplace_back("side of kind " + std::to_string(kind), d.EndObjects().End().Data());
  }
  BuildHouse();
  const std::vector<int32_t> before = ListValues(GETOBJLIS());
  for (const auto& [name, bytes] : cases) {
    const Result r = ReadBytes(bytes);
    EXPECT_FALSE(r.ok) << name;
    EXPECT_EQ(r.code, -10092) << name;
    EXPECT_EQ(r.value, 23010) << name;
    EXPECT_EQ(ListValues(GETOBJLIS()), before) << name;
  }
}

}  // namespace
