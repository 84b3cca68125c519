// The bodies of profiles made along a table of paths and sections: every
// solid closed (each of its edges in two of its faces), and the volumes CGAL
// measures on the same faces against the section area times the length of
// the line the section's centroid runs along.
#include <gtest/gtest.h>

#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "model/ProfilEdit.h"
#include "model/ProfileFixture.h"
#include "support/PlanArea.h"

namespace {

using namespace profiletest;
namespace PMP = CGAL::Polygon_mesh_processing;
// Exact predicates: the faces are planar only to rounding (a slanted end cap's
// collinear corners), which plain double tests misjudge while triangulating.
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<K::Point_3>;

struct BodyCheck {
  bool edgesPaired = true;
  bool closed = false;
  double volume = 0.0;
};

// The outline points of a face, in the order its figures chain them.
std::vector<int32_t> Loop(int32_t face, std::map<int32_t, int>& uses) {
  std::vector<int32_t> loop;
  AreaFields area;
  Records().getArea(face, area);
  for (const int32_t figure : ListValues(area.outline)) {
    ++uses[figure];
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    Records().getFig(figure, sub, pen, lineType, pts, 5);
    const int32_t a = pts[0], b = pts[1];
    if (loop.empty()) {
      loop = {a, b};
    } else if (loop.back() == a || loop.back() == b) {
      loop.push_back(loop.back() == a ? b : a);
    } else if (loop.size() == 2) {
      std::swap(loop[0], loop[1]);
      loop.push_back(loop.back() == a ? b : a);
    }
  }
  if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
  return loop;
}

BodyCheck Check(int32_t body) {
  BodyCheck c;
  std::map<int32_t, int> uses;
  std::map<int32_t, size_t> index;
  std::vector<K::Point_3> points;
  std::vector<std::vector<size_t>> polygons;
  for (const int32_t face : ListValues(GETATT(body, 12))) {
    std::vector<size_t> polygon;
    for (const int32_t p : Loop(face, uses)) {
      auto [it, fresh] = index.try_emplace(p, points.size());
      if (fresh) {
        double x, y, z;
        PKTGET(p, x, y, z);
        points.emplace_back(x, y, z);
      }
      polygon.push_back(it->second);
    }
    polygons.push_back(polygon);
  }
  for (const auto& [figure, n] : uses)
    if (n != 2) c.edgesPaired = false;
  PMP::orient_polygon_soup(points, polygons);
  Mesh mesh;
  PMP::polygon_soup_to_polygon_mesh(points, polygons, mesh);
  c.closed = CGAL::is_closed(mesh);
  if (!c.closed) return c;
  PMP::triangulate_faces(mesh);
  PMP::orient_to_bound_a_volume(mesh);
  c.volume = PMP::volume(mesh);
  return c;
}

class ProfileBodies : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetParamTextSource([](int id) { return std::string(id == kProfileTypeParam ? "Gesims" : "Traufe"); });
  }
  void TearDown() override {
    SetParamTextSource(nullptr);
    ModelObjectTest::TearDown();
  }
};

const Contour kSquare = Rect(-0.5, -0.5, 0.5, 0.5);
// A plus sign: not convex, its centroid on the path.
const Contour kPlus = {{{-1.5, -0.5}, {-0.5, -0.5}, {-0.5, -1.5}, {0.5, -1.5}, {0.5, -0.5}, {1.5, -0.5},
                        {1.5, 0.5}, {0.5, 0.5}, {0.5, 1.5}, {-0.5, 1.5}, {-0.5, 0.5}, {-1.5, 0.5}},
                       true};
// Two bars either side of the path: one runs the longer way round a corner.
const std::vector<Contour> kPair = {Rect(-2.0, -0.5, -1.0, 0.5), Rect(1.0, -0.5, 2.0, 0.5)};

struct PathCase {
  const char* name;
  std::vector<P3> points;
  double length;
};

const PathCase kPaths[] = {
    {"straight", {{0, 0, 0}, {4, 0, 0}}, 4.0},
    {"corner", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, 7.0},
    {"slanted", {{0, 0, 0}, {3, 0, 4}}, 5.0},
    {"zigzag", {{0, 0, 0}, {3, 0, 0}, {5, 2, 0}, {5, 6, 0}}, 3.0 + std::sqrt(8.0) + 4.0},
    {"closed", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, 16.0},
};

TEST_F(ProfileBodies, SolidsAreClosedAndHoldTheSweptVolume) {
  const std::vector<std::vector<Contour>> sections = {{kSquare}, {kPlus}, kPair};
  for (const PathCase& pc : kPaths) {
    for (size_t s = 0; s < sections.size(); ++s) {
      SCOPED_TRACE(std::string(pc.name) + " section " + std::to_string(s));
      ShapeParameters(services, 1);
      const int32_t obj = MakeProfile(Section(sections[s]), Path(pc.points));
      ASSERT_GT(obj, 0);
      const Fields f = Read(obj);
      const size_t pairs = ListValues(f.rings).size() - 1;
      ASSERT_EQ(ListValues(f.bodies).size(), pairs);
      for (const int32_t list : ListValues(f.bodies)) EXPECT_EQ(ListValues(list).size(), sections[s].size());
      double area = 0.0, volume = 0.0;
      for (const Contour& c : sections[s]) area += std::fabs(SignedPlanArea(c.points));
      for (const int32_t body : Bodies(f)) {
        int32_t cls = 0, type = 0, act = 0, rec = 0;
        GETOBJ(body, cls, type, act, rec);
        EXPECT_EQ(type, 1);
        const BodyCheck c = Check(body);
        EXPECT_TRUE(c.edgesPaired);
        ASSERT_TRUE(c.closed);
        EXPECT_GT(c.volume, 0.0);
        volume += c.volume;
      }
      EXPECT_NEAR(volume, area * pc.length, 1e-9 * area * pc.length);
    }
  }
}

TEST_F(ProfileBodies, TaperedAndTwistedSweepsStayClosed) {
  // Scale 1 to 2 along a straight path: a frustum, L / 3 (S0 + S1 + sqrt(S0 S1)).
  ShapeParameters(services, 1, 0.0, 2.0);
  Fields f = Read(MakeProfile(Section({kSquare}), Path({{0, 0, 0}, {6, 0, 0}})));
  BodyCheck c = Check(Bodies(f).at(0));
  ASSERT_TRUE(c.closed);
  EXPECT_NEAR(c.volume, 6.0 / 3.0 * (1.0 + 4.0 + 2.0), 1e-9);
  // A quarter turn over a corner path: non-planar quads, still closed solids.
  ShapeParameters(services, 1, 90.0 * 3.14159265358979 / 180.0);
  f = Read(MakeProfile(Section({kPlus}), Path({{0, 0, 0}, {4, 0, 0}, {4, 3, 2}})));
  for (const int32_t body : Bodies(f)) {
    c = Check(body);
    EXPECT_TRUE(c.edgesPaired);
    EXPECT_TRUE(c.closed);
    EXPECT_GT(c.volume, 0.0);
  }
}

TEST_F(ProfileBodies, OpenContoursAndTheSolidSwitchGiveFaceGroups) {
  struct Case {
    std::vector<Contour> section;
    int32_t solid;
  } cases[] = {{{kSquare}, 0}, {{{{{-1, 0}, {0, 1}, {1, 0}}, false}}, 1}};
  for (const Case& k : cases) {
    ShapeParameters(services, k.solid);
    const Fields f = Read(MakeProfile(Section(k.section), Path({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}})));
    const std::vector<int32_t> bodies = Bodies(f);
    ASSERT_EQ(bodies.size(), 2u);
    for (const int32_t body : bodies) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(body, cls, type, act, rec);
      EXPECT_EQ(type, 7);
      // Two triangles per section edge, no caps.
      const size_t edges = k.section[0].points.size() - (k.section[0].closed ? 0 : 1);
      EXPECT_EQ(ListValues(GETATT(body, 12)).size(), 2 * edges);
    }
  }
}

}  // namespace

namespace {

TEST_F(ProfileBodies, DissolvedPartsAreClosedOnTheirOwnAndFlatQuadsMerge) {
  struct Case {
    const char* name;
    double rotEnd;
    size_t sideEdges;  // edges of every side face after dissolving
  } cases[] = {{"straight", 0.0, 4}, {"twisted", 1.0, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ShapeParameters(services, 1, k.rotEnd);
    const int32_t obj = MakeProfile(Section({kPlus}), Path({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}));
    const Fields f = Read(obj);
    const std::vector<int32_t> own = Bodies(f);
    double volume = 0.0;
    for (const int32_t body : own) volume += Check(body).volume;
    int32_t parts = 0;
    PROFLOES(RecordOf(obj), parts);
    const std::vector<int32_t> list = ListValues(parts);
    ASSERT_EQ(list.size(), 2u);
    double partVolume = 0.0;
    for (const int32_t part : list) {
      EXPECT_EQ(std::find(own.begin(), own.end(), part), own.end());
      const BodyCheck c = Check(part);
      EXPECT_TRUE(c.edgesPaired);
      ASSERT_TRUE(c.closed);
      partVolume += c.volume;
      const std::vector<int32_t> faces = ListValues(GETATT(part, 12));
      for (size_t i = 2; i < faces.size(); ++i) {
        AreaFields a;
        Records().getArea(faces[i], a);
        EXPECT_EQ(ListValues(a.outline).size(), k.sideEdges);
      }
    }
    EXPECT_NEAR(partVolume, volume, 1e-9 * volume);
    // The profile keeps its own bodies.
    for (const int32_t body : own) EXPECT_TRUE(Check(body).closed);
  }
}

TEST_F(ProfileBodies, RebuildingSweepsTheNewSectionAlongTheSamePath) {
  ShapeParameters(services, 1);
  const int32_t obj = MakeProfile(Section({kSquare}), Path({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}));
  ProfileWorkBlock().section = Section(kPair);
  int32_t record = 0;
  PROFNEUDEF(RecordOf(obj), record);
  ASSERT_GT(record, 0);
  Fields g;
  GETPROFIL(record, g.layer, g.material, g.path, g.rings, g.bodies, g.section, g.shape, g.number, g.type, g.name);
  const Fields f = Read(obj);
  EXPECT_NE(g.path, f.path);
  EXPECT_EQ(ListValues(g.path).size(), 2u);
  double volume = 0.0;
  for (const int32_t list : ListValues(g.bodies)) {
    ASSERT_EQ(ListValues(list).size(), 2u);
    for (const int32_t body : ListValues(list)) volume += Check(body).volume;
  }
  EXPECT_NEAR(volume, 2.0 * 7.0, 1e-9);
  EXPECT_NE(g.number, f.number);
}

}  // namespace

namespace {

// New end closures: the profile replaced by one whose bodies are closed and
// hold the volume up to the new end. The square section is symmetric about
// the path, so a vertical cut plane through the path point keeps the volume
// of a square end there.
TEST_F(ProfileBodies, EndClosuresGiveClosedSolidsUpToTheNewEnd) {
  const std::vector<P3> straight = {{0, 0, 0}, {4, 0, 0}};
  const std::vector<P3> bent = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  struct Case {
    const char* name;
    std::vector<P3> path;
    int32_t side;
    double line[4];
    double volume;
    P3 end;  // the path's new end at that side
  } cases[] = {
      {"straight end slanted", straight, 2, {3, -1, 3.5, 1}, 3.25, {3.25, 0, 0}},
      {"straight end beyond", straight, 2, {5, -1, 5, 1}, 5.0, {5, 0, 0}},
      {"straight start slanted", straight, 1, {1, -1, 0.5, 1}, 3.25, {0.75, 0, 0}},
      {"bent end slanted", bent, 2, {3, 1.5, 5, 2.5}, 6.0, {4, 2, 0}},
      {"bent start slanted", bent, 1, {1, -1, 0.5, 1}, 6.25, {0.75, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ShapeParameters(services, 1);
    const int32_t obj = MakeProfile(Section({kSquare}), Path(k.path));
    ASSERT_GT(obj, 0);
    ADDOBJ(obj);
    const std::vector<int32_t> figures = ListValues(Read(obj).path);
    int32_t line = 0;
    PROFSCHNLIN(k.line[0], k.line[1], k.line[2], k.line[3], line);
    int32_t list = LISPUSH(0, obj);
    PROFABSCHLENDE(list, k.side == 1 ? figures.front() : figures.back(), k.side, line);
    PROFSCHNLINLOES(line);
    DELLIS(list);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_LE(ReadObj(obj).act, 0);
    int32_t made = 0;
    for (const int32_t o : ListValues(GETOBJLIS()))
      if (ReadObj(o).act > 0 && ReadObj(o).type == Ao::Profil::kTypeCode) made = o;
    ASSERT_GT(made, 0);
    ASSERT_NE(made, obj);
    const Fields f = Read(made);
    const std::vector<int32_t> vertices = PathVertices(f.path);
    double x, y, z;
    PKTGET(k.side == 1 ? vertices.front() : vertices.back(), x, y, z);
    EXPECT_NEAR(x, k.end[0], 1e-9);
    EXPECT_NEAR(y, k.end[1], 1e-9);
    double volume = 0.0;
    for (const int32_t body : Bodies(f)) {
      const BodyCheck c = Check(body);
      EXPECT_TRUE(c.edgesPaired);
      ASSERT_TRUE(c.closed);
      volume += c.volume;
    }
    EXPECT_NEAR(volume, k.volume, 1e-9 * k.volume);
    // The old profile keeps its bodies and volume.
    double old = 0.0;
    for (const int32_t body : Bodies(Read(obj))) old += Check(body).volume;
    EXPECT_NEAR(old, k.path.size() == 2 ? 4.0 : 7.0, 1e-9);
  }
}

// A new start moves the base origin to the new first point, its axes kept;
// a square closure afterwards keeps the cut path end.
TEST_F(ProfileBodies, ACutStartMovesTheBaseAndASquareClosureKeepsTheEnd) {
  ShapeParameters(services, 1);
  const int32_t obj = MakeProfile(Section({kSquare}), Path({{0, 0, 0}, {4, 0, 0}}));
  ADDOBJ(obj);
  const auto active = [] {
    int32_t made = 0;
    for (const int32_t o : ListValues(GETOBJLIS()))
      if (ReadObj(o).act > 0 && ReadObj(o).type == Ao::Profil::kTypeCode) made = o;
    return made;
  };
  const auto base = [](int32_t o) {
    std::vector<int32_t> words(kProfileParWords, 0);
    int32_t n = 0;
    MEMGETI(Read(o).shape, words.data(), kProfileParWords, n);
    std::vector<P3> points;
    for (int w = 0; w < 3; ++w) {
      P3 p{};
      PKTGET(words[static_cast<size_t>(w)], p[0], p[1], p[2]);
      points.push_back(p);
    }
    return points;
  };
  const std::vector<P3> before = base(obj);
  int32_t line = 0;
  PROFSCHNLIN(1, -1, 0.5, 1, line);
  int32_t list = LISPUSH(0, obj);
  PROFABSCHLENDE(list, ListValues(Read(obj).path).front(), 1, line);
  PROFSCHNLINLOES(line);
  DELLIS(list);
  const int32_t cut = active();
  const std::vector<P3> after = base(cut);
  for (size_t i = 0; i < 3; ++i)
    for (size_t c = 0; c < 3; ++c)
      EXPECT_NEAR(after[i][c] - after[0][c], before[i][c] - before[0][c], 1e-12);
  EXPECT_NEAR(after[0][0], 0.75, 1e-12);
  // Square again at the start: the end stays at 0.75, the volume too.
  list = LISPUSH(0, cut);
  PROFABSCHLENDE(list, ListValues(Read(cut).path).front(), 1, 0);
  DELLIS(list);
  const int32_t square = active();
  ASSERT_NE(square, cut);
  double volume = 0.0;
  for (const int32_t body : Bodies(Read(square))) {
    const BodyCheck c = Check(body);
    ASSERT_TRUE(c.closed);
    volume += c.volume;
  }
  EXPECT_NEAR(volume, 3.25, 1e-9);
  // Square once more changes nothing.
  list = LISPUSH(0, square);
  PROFABSCHLENDE(list, ListValues(Read(square).path).front(), 1, 0);
  DELLIS(list);
  EXPECT_EQ(active(), square);
}

// A cut line that misses the end segment's carrier, or would make the end
// segment vanish or turn back, is refused with message 10016.
TEST_F(ProfileBodies, ACutLineWithoutAUsableIntersectionChangesNothing) {
  const double lines[][4] = {{0, 1, 4, 1}, {-1, -1, -1, 1}, {0, -1, 0, 1}};
  for (const auto& l : lines) {
    services.messages.clear();
    ShapeParameters(services, 1);
    const int32_t obj = MakeProfile(Section({kSquare}), Path({{0, 0, 0}, {4, 0, 0}}));
    ADDOBJ(obj);
    int32_t line = 0;
    PROFSCHNLIN(l[0], l[1], l[2], l[3], line);
    int32_t list = LISPUSH(0, obj);
    PROFABSCHLENDE(list, ListValues(Read(obj).path).back(), 2, line);
    PROFSCHNLINLOES(line);
    DELLIS(list);
    EXPECT_EQ(services.messages, std::vector<int32_t>{10016}) << l[0];
    EXPECT_GT(ReadObj(obj).act, 0);
  }
}

}  // namespace
