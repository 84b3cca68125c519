// The manual terrain input: points and contour lines at the height of the
// bar, triangulated on F1 into one mesh; Backspace takes a whole step back.
#include "commands/TerrainInputCommands.h"

#include <map>
#include <cmath>
#include <set>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "kernel/attributes.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoPoly.h"

namespace {

constexpr int32_t kMesh = 1208;

class TerrainInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    UNDOINIT();
    RegisterTableCommands(view.Manager(), {kMesh});
    SetParI(5449, 1);
    SetParI(5553, 1);
    SetPar(5552, 2.0);
  }
  static std::vector<int32_t> Meshes() {
    std::vector<int32_t> found;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (GETTYP(obj) == 19) found.push_back(obj);
    return found;
  }
  static std::vector<int32_t> ActiveMeshes() {
    std::vector<int32_t> active;
    for (const int32_t obj : Meshes()) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (act > 0) active.push_back(obj);
    }
    return active;
  }
  // A mesh made by hand from the points, F1 included.
  void MeshOf(const std::vector<std::pair<double, double>>& points) {
    Run(kMesh);
    for (const auto& [x, y] : points) Pick(x, y);
    Key(kCodeF1);
  }
  // Every edge of the mesh in one or two triangles, and the triangle count.
  static size_t Triangles(int32_t mesh, bool& edgesShared) {
    std::map<int32_t, int> uses;
    const std::vector<int32_t> faces = ListValues(GETATT(mesh, 12));
    for (const int32_t face : faces) {
      AreaFields a;
      Records().getArea(face, a);
      for (const int32_t figure : ListValues(a.outline)) ++uses[figure];
    }
    edgesShared = true;
    for (const auto& [figure, n] : uses)
      if (n < 1 || n > 2) edgesShared = false;
    return faces.size();
  }
};

TEST_F(TerrainInputTest, PointsAtTheBarsHeightBecomeAMeshOnF1) {
  Run(kMesh);
  EXPECT_EQ(ViewPrompt(), "Netz Eingabe: Punkt = <ESC>, Netz generieren = <F1>");
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {9, 9}})
    Pick(x, y);
  Key(kCodeBackspace);  // (9, 9) again
  EXPECT_EQ(ListValues(MeshInputPoints()).size(), 5u);
  Key(kCodeF1);
  const std::vector<int32_t> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 1u);
  bool shared = false;
  EXPECT_EQ(Triangles(meshes[0], shared), 4u);
  EXPECT_TRUE(shared);
  EXPECT_EQ(MeshInputPoints(), 0);
  // Its points stand at the height of the bar.
  AreaFields a;
  Records().getArea(ListValues(GETATT(meshes[0], 12))[0], a);
  int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
  Records().getFig(ListValues(a.outline)[0], sub, pen, lineType, pts, 5);
  double x = 0, y = 0, z = 0;
  PKTGET(pts[0], x, y, z);
  EXPECT_DOUBLE_EQ(z, 2.0);
  // One undo step takes the mesh away.
  int32_t result = 0;
  UNDOAUSF(result);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(meshes[0], cls, type, act, rec);
  EXPECT_LE(act, 0);
}

TEST_F(TerrainInputTest, TooFewOrCollinearPointsGiveTheirMessageAndNoMesh) {
  struct Case {
    std::vector<std::pair<double, double>> points;
    int32_t message;
  } cases[] = {{{}, 102}, {{{0, 0}, {1, 0}}, 102}, {{{0, 0}, {1, 1}, {2, 2}}, 101}};
  Run(kMesh);
  for (const Case& c : cases) {
    params.messages.clear();
    for (const auto& [x, y] : c.points) Pick(x, y);
    Key(kCodeF1);
    EXPECT_EQ(params.messages, std::vector<int32_t>{c.message});
    EXPECT_TRUE(Meshes().empty());
    EXPECT_EQ(MeshInputPoints(), 0);
  }
}

TEST_F(TerrainInputTest, ContourLinesShareTheirCommonVertexOnceAndGoBackWhole) {
  SnapWindow(20);
  const auto polyline = [](std::vector<std::pair<double, double>> corners) {
    std::vector<int32_t> points;
    for (const auto& [x, y] : corners) points.push_back(PktMemNew(x, y, 0));
    int32_t figures = 0;
    for (size_t i = corners.size() - 1; i > 0; --i) {
      const int32_t ends[2] = {points[i - 1], points[i]};
      PKTREF(ends[0]);
      PKTREF(ends[1]);
      figures = LISPUSH(figures, Records().putLine(1, 1, ends));
    }
    for (const int32_t p : points) PKTLOES(p);
    const int32_t poly = Records().putPoly(1, figures, 0);
    ADDOBJ(poly);
    return poly;
  };
  polyline({{0, 0}, {4, 0}, {4, 4}});
  polyline({{4, 4}, {0, 4}});
  SetParI(5553, 2);
  Run(kMesh);
  EXPECT_EQ(ViewPrompt(), "Netz Eingabe: Schichtenline definieren = <ESC>, Netz generieren = <F1>");
  Pick(2, 0);
  EXPECT_EQ(ListValues(MeshInputPoints()).size(), 3u);
  Pick(2, 4);
  EXPECT_EQ(ListValues(MeshInputPoints()).size(), 4u);  // (4, 4) once
  Key(kCodeBackspace);
  EXPECT_EQ(ListValues(MeshInputPoints()).size(), 3u);
  // A pick beside every polyline: message 23, no step.
  Pick(15, 15);
  EXPECT_EQ(params.messages, std::vector<int32_t>{23});
  Pick(2, 4);
  SetBarInt(5553, 1);
  Pick(2, 2);
  Key(kCodeF1);
  ASSERT_EQ(Meshes().size(), 1u);
  bool shared = false;
  EXPECT_EQ(Triangles(Meshes()[0], shared), 4u);
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/PathTable.h"
#include "support/TempFile.h"

namespace {

class MeshFileTest : public TerrainInputTest {
 protected:
  void SetUp() override {
    TerrainInputTest::SetUp();
    dir_ = tmp_.Path();
    ASSERT_FALSE(dir_.empty());
    oldFolder_ = GetPfad(30);
    SetPfad(30, dir_.string());
    SetParI(5449, 2);
    SetPar(5040, -1000.0);
    SetPar(5041, 1000.0);
  }
  void TearDown() override {
    SetPfad(30, oldFolder_);
    TerrainInputTest::TearDown();
  }
  void File(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  TempDir tmp_{"tirk_mesh_file"};
  std::filesystem::path dir_;
  std::string oldFolder_;
};

TEST_F(MeshFileTest, F1MakesAMeshOfTheFilesPointsAndStaysForTheNext) {
  File("gelaende.xyz", "# Gelände\n0 0 1\n10 0 2\n10 10 3\n0 10 4\n5 5 6\n");
  FindParameter(5550)->SetText("gelaende.xyz");
  Run(kMesh);
  EXPECT_EQ(ViewPrompt(), "Netz von Datei einlesen: <F1>");
  Key(kCodeF1);
  ASSERT_EQ(Meshes().size(), 1u);
  bool shared = false;
  EXPECT_EQ(Triangles(Meshes()[0], shared), 4u);
  EXPECT_TRUE(boxes.texts.empty());
  Key(kCodeF1);
  EXPECT_EQ(Meshes().size(), 2u);
}

TEST_F(MeshFileTest, BadNamesDamagedFilesAndPointsOutsideTheLimitsMakeNoMesh) {
  File("kaputt.xyz", "0 0 1\n10 x 2\n");
  File("weit.xyz", "0 0 0\n5000 0 0\n0 10 0\n");
  File("linie.xyz", "0 0 0\n1 1 0\n2 2 0\n");
  const std::string missing = "Fehler beim Öffnen der Datei " + (dir_ / "fehlt.xyz").string();
  struct Case {
    const char* name;
    size_t boxes;         // message boxes shown
    int32_t message;      // kernel message, 0 for none
    std::string says;     // what the box says
  } cases[] = {{"", 1, 0, "Ungültiger Name"},       {"../kaputt.xyz", 1, 0, ""},
               {"fehlt.xyz", 1, 0, missing},        {"kaputt.xyz", 1, 0, "Unbekannter Dateityp"},
               {"weit.xyz", 1, 85, "außerhalb der Zeichnungsgrenzen"},
               {"linie.xyz", 1, 101, "Dreieckszerlegung kolinearer Punkte nicht möglich"}};
  Run(kMesh);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.texts.clear();
    params.messages.clear();
    FindParameter(5550)->SetText(c.name);
    Key(kCodeF1);
    EXPECT_EQ(boxes.texts.size(), c.boxes);
    if (!c.says.empty() && !boxes.texts.empty()) {
      EXPECT_NE(boxes.texts[0].find(c.says), std::string::npos) << boxes.texts[0];
    }
    EXPECT_EQ(params.messages, c.message ? std::vector<int32_t>{c.message} : std::vector<int32_t>{});
    EXPECT_TRUE(Meshes().empty());
  }
}

}  // namespace

namespace {

TEST_F(TerrainInputTest, APickedMeshIsTriangulatedAnewAndUndoGivesTheOldOneBack) {
  SnapWindow(20);
  MeshOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}});
  ASSERT_EQ(Meshes().size(), 1u);
  const int32_t old = Meshes()[0];
  SetBarInt(5449, 5);
  EXPECT_EQ(ViewPrompt(), "Netz neu berechnen: Markieren = <ESC>, Neu = <F1>");
  Pick(2, 0);
  Key(kCodeF1);
  const std::vector<int32_t> active = ActiveMeshes();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(active[0], old);
  bool shared = false;
  EXPECT_EQ(Triangles(active[0], shared), 4u);
  int32_t result = 0;
  UNDOAUSF(result);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(old, cls, type, act, rec);
  EXPECT_GT(act, 0);
  GETOBJ(active[0], cls, type, act, rec);
  EXPECT_LE(act, 0);
}

}  // namespace

namespace {

TEST_F(TerrainInputTest, ADissolvedMeshLeavesOneFaceGroupPerTriangleOnPointsOfItsOwn) {
  SnapWindow(20);
  MeshOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}});
  const int32_t mesh = Meshes().at(0);
  std::set<int32_t> meshPoints;
  for (const int32_t face : ListValues(GETATT(mesh, 12))) {
    AreaFields a;
    Records().getArea(face, a);
    for (const int32_t figure : ListValues(a.outline)) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      Records().getFig(figure, sub, pen, lineType, pts, 5);
      meshPoints.insert(pts[0]);
      meshPoints.insert(pts[1]);
    }
  }
  SetBarInt(5449, 6);
  EXPECT_EQ(ViewPrompt(), "Netz auflösen: Markieren = <ESC>, Lösen = <F1>");
  Pick(2, 0);
  Key(kCodeF1);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(mesh, cls, type, act, rec);
  EXPECT_LE(act, 0);
  std::vector<int32_t> groups;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    GETOBJ(obj, cls, type, act, rec);
    if (type == 7 && act > 0) groups.push_back(obj);
  }
  ASSERT_EQ(groups.size(), 4u);
  for (const int32_t g : groups) {
    const std::vector<int32_t> faces = ListValues(GETATT(g, 12));
    ASSERT_EQ(faces.size(), 1u);
    AreaFields a;
    Records().getArea(faces[0], a);
    const std::vector<int32_t> edges = ListValues(a.outline);
    ASSERT_EQ(edges.size(), 3u);
    for (const int32_t figure : edges) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      Records().getFig(figure, sub, pen, lineType, pts, 5);
      EXPECT_EQ(meshPoints.count(pts[0]), 0u);
    }
  }
  int32_t result = 0;
  UNDOAUSF(result);
  GETOBJ(mesh, cls, type, act, rec);
  EXPECT_GT(act, 0);
}

}  // namespace

namespace {

TEST_F(TerrainInputTest, PointsAddedToAPickedMeshGiveANewMeshInItsPlace) {
  SnapWindow(20);
  MeshOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}});
  const int32_t old = Meshes().at(0);
  SetBarInt(5449, 3);
  EXPECT_EQ(ViewPrompt(), "Netz Punkt(e) einfügen: Netz definieren = <ESC>");
  Pick(15, 15);  // no mesh there: nothing counts
  EXPECT_EQ(ViewPrompt(), "Netz Punkt(e) einfügen: Netz definieren = <ESC>");
  Pick(2, 0);
  EXPECT_EQ(ViewPrompt(), "Netz Punkt(e) einfügen: Punkt = <ESC>, Netz neu generieren = <F1>");
  Pick(1, 2.5);
  Key(kCodeF1);
  const std::vector<int32_t> active = ActiveMeshes();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(active[0], old);
  bool shared = false;
  EXPECT_EQ(Triangles(active[0], shared), 6u);
  EXPECT_TRUE(shared);
  EXPECT_EQ(MeshInputPoints(), 0);
}

}  // namespace

namespace {

TEST_F(TerrainInputTest, MarkedPointsAreTakenOutOfAPickedMesh) {
  SnapWindow(20);
  Run(kMesh);
  for (const auto& [x, y] :
       std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {1, 3}})
    Pick(x, y);
  Key(kCodeF1);
  const int32_t old = Meshes().at(0);
  SetBarInt(5449, 4);
  EXPECT_EQ(ViewPrompt(), "Definiere Netz");
  Pick(2, 0);  // the mesh
  EXPECT_EQ(ViewPrompt(), "Netz: Punkt(e)löschen: Markieren = <ESC>, Löschen = <F1>");
  Pick(1.05, 3.0);  // its point (1, 3)
  Pick(2.0, 2.05);  // and (2, 2)
  SetParI(5166, 2);
  Pick(2.0, 2.0);   // (2, 2) taken back out of the marking
  SetParI(5166, 1);
  Key(kCodeF1);
  const std::vector<int32_t> active = ActiveMeshes();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(active[0], old);
  bool shared = false;
  EXPECT_EQ(Triangles(active[0], shared), 4u);  // five points left
}

}  // namespace

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "kernel/SectionTestKit.h"
#include "store/StoreTestEnv.h"

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

// A hole cut into a 10 x 10 mesh of two triangles with the hole mode (7):
// the first pick chooses the mesh, the outline is drawn, F1 cuts it.
class MeshHoleTest : public TerrainInputTest, public SectionFileEnv {
 protected:
  MeshHoleTest() : SectionFileEnv(storetest::SwapFolder() / "mesh_hole.3d") {}
  void SetUp() override {
    TerrainInputTest::SetUp();
    SnapWindow(20);
    MeshOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_EQ(Meshes().size(), 1u);
    old = Meshes()[0];
  }
  void TearDown() override {
    RemoveSectionFile();
    TerrainInputTest::TearDown();
  }
  // The active elements' records as a drawing-file section.
  std::vector<char> Snapshot() {
    int32_t active = 0;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (ReadObj(obj).act > 0) active = LISPUSH(active, obj);
    REVLIS(active);
    EXPECT_EQ(WriteSection(active), 0);
    DELLIS(active);
    return Bytes();
  }
  void CutHole(const std::vector<std::pair<double, double>>& corners) {
    SetBarInt(5449, 7);
    EXPECT_EQ(ViewPrompt(), "Netz Aushub: Definiere Netz");
    Pick(5, 0);  // on the mesh's lower edge
    for (const auto& [x, y] : corners) Pick(x, y);
    Key(kCodeF1);
  }
  // The plan polygon of a face: its outline figures chained by their end
  // points (a four-point arc piece along its chord).
  static BgPolygon FacePolygon(int32_t face) {
    AreaFields a;
    Records().getArea(face, a);
    std::vector<std::pair<int32_t, int32_t>> ends;
    for (int32_t figure : ListValues(a.outline)) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
      ends.emplace_back(pts[0], pts[n - 1]);
    }
    BgPolygon poly;
    std::vector<bool> used(ends.size(), false);
    int32_t at = ends[0].first;
    for (size_t n = 0; n < ends.size(); ++n) {
      double x = 0, y = 0, z = 0;
      PKTGET(at, x, y, z);
      bg::append(poly.outer(), BgPoint(x, y));
      for (size_t j = 0; j < ends.size(); ++j)
        if (!used[j] && (ends[j].first == at || ends[j].second == at)) {
          used[j] = true;
          at = ends[j].first == at ? ends[j].second : ends[j].first;
          break;
        }
    }
    bg::correct(poly);
    return poly;
  }
  // The area of the face's polygon that lies in the hole.
  static double AreaInside(const BgPolygon& face, const BgPolygon& hole) {
    std::vector<BgPolygon> inside;
    bg::intersection(face, hole, inside);
    double area = 0.0;
    for (const BgPolygon& q : inside) area += bg::area(q);
    return area;
  }
  static BgPolygon Box(double x0, double y0, double x1, double y1) {
    BgPolygon b;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}})
      bg::append(b.outer(), BgPoint(x, y));
    bg::correct(b);
    return b;
  }
  int32_t old = 0;
};

}  // namespace

namespace {

// The new mesh covers the old one less the hole, by Boost.Geometry: its
// faces do not overlap, none reaches into the hole, every edge is one figure
// shared by at most two faces; undo gives the old mesh back byte for byte.
// Holes inside one triangle, across the diagonal, with two corners on it,
// and outside the mesh (which comes back whole as a new mesh).
TEST_F(MeshHoleTest, TheHoleIsCutOutAndUndoGivesTheOldMeshBack) {
  struct Case {
    double x0, y0, x1, y1;
    double area;  // of the new mesh
  };
  for (const Case& c : {Case{6, 2, 8, 4, 96.0}, Case{3, 4, 7, 7, 88.0}, Case{2, 2, 6, 6, 84.0}, Case{12, 2, 14, 4, 100.0}}) {
    const std::vector<char> before = Snapshot();
    CutHole({{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}});
    const std::vector<int32_t> active = ActiveMeshes();
    ASSERT_EQ(active.size(), 1u) << c.x0;
    ASSERT_NE(active[0], old);
    const BgPolygon hole = Box(c.x0, c.y0, c.x1, c.y1);
    double sum = 0.0;
    bg::model::multi_polygon<BgPolygon> all;
    std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> figuresByEnds;
    std::map<int32_t, int> uses;
    for (int32_t face : ListValues(GETATT(active[0], 12))) {
      const BgPolygon p = FacePolygon(face);
      sum += bg::area(p);
      EXPECT_NEAR(AreaInside(p, hole), 0.0, 1e-9) << "a face reaches into the hole";
      bg::model::multi_polygon<BgPolygon> merged;
      bg::union_(all, p, merged);
      all = merged;
      AreaFields a;
      Records().getArea(face, a);
      for (int32_t figure : ListValues(a.outline)) {
        ++uses[figure];
        int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
        Records().getFig(figure, sub, pen, lineType, pts, 5);
        figuresByEnds[{std::min(pts[0], pts[1]), std::max(pts[0], pts[1])}].insert(figure);
      }
    }
    EXPECT_NEAR(sum, c.area, 1e-6) << c.x0;
    EXPECT_NEAR(bg::area(all), c.area, 1e-6) << "the faces overlap";
    for (const auto& [figure, n] : uses) EXPECT_LE(n, 2) << figure;
    for (const auto& [ends, figures] : figuresByEnds) EXPECT_EQ(figures.size(), 1u) << "an edge made twice";
    int32_t result = 1;
    UNDOEINGSTAT(0);
    UNDOAUSF(result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ActiveMeshes(), std::vector<int32_t>{old});
    EXPECT_EQ(Snapshot(), before) << c.x0;
    // The command stays with the new mesh chosen; start afresh.
    Run(kMesh);
  }
}

// A circular hole is cut along the chords of its pieces: the mesh points on
// the circle make a regular polygon, which no face reaches into, and the new
// mesh covers the square less that polygon (by Boost.Geometry).
TEST_F(MeshHoleTest, ACircularHoleIsCutAlongItsPieces) {
  SetBarInt(5449, 7);
  Pick(5, 0);
  SetPar(5159, 4.0);
  SetBarInt(5072, 6);
  Pick(5, 5);  // the centre ends the circle and the outline
  Key(kCodeF1);
  const std::vector<int32_t> active = ActiveMeshes();
  ASSERT_EQ(active.size(), 1u);
  ASSERT_NE(active[0], old);
  const std::vector<int32_t> faces = ListValues(GETATT(active[0], 12));
  std::map<int64_t, std::pair<double, double>> byAngle;  // by the angle in micro radians
  for (int32_t face : faces) {
    AreaFields a;
    Records().getArea(face, a);
    for (int32_t figure : ListValues(a.outline)) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
      for (int32_t k : {0, n - 1}) {
        double x = 0, y = 0, z = 0;
        PKTGET(pts[k], x, y, z);
        if (std::fabs(std::hypot(x - 5, y - 5) - 2) < 1e-9) byAngle[std::llround(std::atan2(y - 5, x - 5) * 1e6)] = {x, y};
      }
    }
  }
  ASSERT_GE(byAngle.size(), 8u);
  BgPolygon hole;
  for (const auto& [angle, p] : byAngle) bg::append(hole.outer(), BgPoint(p.first, p.second));
  bg::append(hole.outer(), hole.outer().front());
  bg::correct(hole);
  const double n = static_cast<double>(byAngle.size());
  EXPECT_NEAR(bg::area(hole), n / 2 * 4.0 * std::sin(2 * M_PI / n), 1e-3) << "a regular polygon";
  double sum = 0.0;
  for (int32_t face : faces) {
    const BgPolygon p = FacePolygon(face);
    sum += bg::area(p);
    EXPECT_NEAR(AreaInside(p, hole), 0.0, 1e-9) << "a face reaches into the hole";
  }
  EXPECT_NEAR(sum, 100.0 - bg::area(hole), 1e-6);
}

// F1 before a mesh is chosen does nothing; Backspace right after the pick
// releases the mesh, and the next point chooses one again.
TEST_F(MeshHoleTest, BackspaceAfterThePickReleasesTheMesh) {
  SetBarInt(5449, 7);
  Key(kCodeF1);
  EXPECT_EQ(ActiveMeshes(), std::vector<int32_t>{old});
  Pick(5, 0);
  EXPECT_EQ(ViewPrompt().rfind("Netz Aushub: ", 0), 0u);
  EXPECT_NE(ViewPrompt(), "Netz Aushub: Definiere Netz");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Netz Aushub: Definiere Netz");
}

}  // namespace
