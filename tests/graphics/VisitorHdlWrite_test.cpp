#include "io/DrawingTestEnv.h"

#include "RecordingOutput.h"
#include "graphics/HiddenLine.h"
#include "graphics/KernelGraphics.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorHdlWrite.h"
#include "graphics/VisitorView.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/hidden_line_file.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "kernel/export2d_writers.h"
#include "kernel/face_polygons.h"
#include "kernel/kernel_state.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"
#include "support/StoreyBand.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Contours {
  int32_t entries = 0;
  int32_t contours = 0;
};

std::vector<Contours> ReadFaces(const std::string& path, int32_t faces) {
  BinFile f(path, "rb", 1);
  std::vector<Contours> out;
  for (int32_t i = 0; i < faces; ++i) {
    Contours c;
    f.ReadInt();
    c.entries = f.ReadInt();
    for (int k = 0; k < 3; ++k) f.ReadDouble();
    f.ReadInt();
    for (int32_t k = 0; k < c.entries; ++k) {
      for (int j = 0; j < 3; ++j) f.ReadDouble();
      c.contours += f.ReadShort() == -1;
      f.ReadShort();
    }
    out.push_back(c);
  }
  return out;
}

class VisitorHdlWriteTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    // The front view: x to the right, the height up, -y towards the viewer
    // (view coordinate r is the sum over c of m[r + 4c] times world c).
    const double m[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    const double mi[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
    const double eye[3] = {0, 0, 0};
    SETANSZUST(4, 0, 4, 0, m, mi, eye, 0.0, 0.0, 0.0);
    SETFENSTER(-100, -100, 100, 100);
    m_previousWalk = SetHiddenLineModelWalk(nullptr);
    InstallHiddenLineWalk();
  }
  void TearDown() override {
    SetHiddenLineModelWalk(m_previousWalk);
    DrawingFileTest::TearDown();
  }
  // The view: a section between the heights 1 and 2 seen from above.
  static void SectionFromAbove() {
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double eye[3] = {0, 0, 0};
    SETANSZUST(6, 0, 6, 1, identity, identity, eye, 1.0, 2.0, 0.0);
    CALLG.view.kind = 6;
    CALLG.view.lowerLimit = 1;
    CALLG.view.upperLimit = 2;
    SETTIEF();
  }
  HiddenLineModelWalk m_previousWalk = nullptr;
};

TEST_F(VisitorHdlWriteTest, AnOpeningCutsAHoleIntoTheFaceItLiesIn) {
  const int32_t solid = AddSolid(0, 0, 0, 4, 1, 3, 1);
  const int32_t opening = AddOpening(solid, 1, 0, 1, 1, 1, 1);
  // The opening's faces in the solid's front and back planes are its hole
  // faces (subtype 7).
  int32_t k = 0;
  for (int32_t cursor = GETATT(opening, 12), area = 0; LISNEXT(cursor, area) != 0; ++k) {
    AreaFields a;
    Records().getArea(area, a);
    if (k == 2 || k == 4) Records().updArea(area, 7, a.outline, a.material);
  }
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  ASSERT_EQ(status, 0);
  const auto records = ReadFaces(path, faces);
  // Seen from the front: the front face and the back face, whose sides
  // (subtype 3) are turned to the viewer; the opening's jambs are edge-on.
  ASSERT_EQ(records.size(), 2u);
  for (const Contours& c : records) {
    EXPECT_EQ(c.contours, 2) << "outline and hole";
    EXPECT_EQ(c.entries, 10);
  }

  RecordingOutput out(64, 64, Box(-1, -1, 5, 4));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  EXPECT_EQ(HiddenLine().Run(path, faces, 1), 1);
  g_curOutput = previous;
  // The hole's top edge (y = 2 from x = 1 to 2) and the outline's bottom are drawn.
  double holeTop = 0, bottom = 0;
  for (const auto& p : out.primitives) {
    if (p.kind != "line") continue;
    const double len = std::fabs(p.values[2] - p.values[0]);
    if (std::fabs(p.values[1] - 2) < 1e-9 && std::fabs(p.values[3] - 2) < 1e-9) holeTop += len;
    if (std::fabs(p.values[1]) < 1e-9 && std::fabs(p.values[3]) < 1e-9) bottom += len;
  }
  EXPECT_NEAR(holeTop, 1, 1e-9);
  EXPECT_NEAR(bottom, 4, 1e-9);
}

TEST_F(VisitorHdlWriteTest, ASolidWithoutOpeningsWritesItsFacesTowardsTheViewer) {
  AddSolid(0, 0, 0, 4, 1, 3, 1);
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  ASSERT_EQ(status, 0);
  const auto records = ReadFaces(path, faces);
  ASSERT_EQ(records.size(), 2u) << "front and turned back face";
  for (const Contours& c : records) EXPECT_EQ(c.contours, 1);
  std::filesystem::remove(path);
}

TEST_F(VisitorHdlWriteTest, ABodyCutAtTheUpperDepthLimitIsClosedByItsCap) {
  // A section between the heights 1 and 2 seen from above, through a solid
  // from 0 to 3: its top lies beyond the limit, its sides are edge-on, and
  // the cap at height 2 is the one face that faces the viewer.
  SectionFromAbove();
  SETFENSTER(-100, -100, 100, 100);
  AddSolid(0, 0, 0, 4, 1, 3, 1);
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  ASSERT_EQ(status, 0);
  BinFile f(path, "rb", 1);
  ASSERT_EQ(faces, 1);
  f.ReadInt();
  const int32_t entries = f.ReadInt();
  EXPECT_EQ(entries, 5);
  for (int k = 0; k < 3; ++k) f.ReadDouble();
  f.ReadInt();
  f.ReadDouble();
  f.ReadDouble();
  EXPECT_DOUBLE_EQ(f.ReadDouble(), 2) << "the cap lies on the upper limit";
  std::filesystem::remove(path);
}

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

BgPolygon Rect(double x0, double y0, double x1, double y1) {
  BgPolygon p;
  bg::append(p.outer(), BgPoint(x0, y0));
  bg::append(p.outer(), BgPoint(x0, y1));
  bg::append(p.outer(), BgPoint(x1, y1));
  bg::append(p.outer(), BgPoint(x1, y0));
  bg::append(p.outer(), BgPoint(x0, y0));
  return p;
}

double BgArea(const std::vector<BgPoint>& ring) {
  BgPolygon p;
  for (const BgPoint& q : ring) bg::append(p.outer(), q);
  bg::correct(p);
  return bg::area(p);
}

// A section seen from above between the heights 1 and 2; solid A spans the
// heights 0 to 3, solid B (1.2 to 1.6) lies inside the slab below A's cut and
// reaches out past A to x = 6. The window's left edge at x = 1 clips the cut.
class CutSurfaceTest : public VisitorHdlWriteTest {
 protected:
  void SetUp() override {
    VisitorHdlWriteTest::SetUp();
    SectionFromAbove();
    SETFENSTER(1, -100, 100, 100);
    AddSolid(0, 0, 0, 4, 1, 3, 1);
    AddSolid(2, 0.2, 1.2, 4, 0.6, 0.4, 1);
  }
  // The cut surface expected: A's plan clipped at the window, by Boost.Geometry.
  static double ExpectedArea() {
    std::vector<BgPolygon> cut;
    bg::intersection(Rect(0, 0, 4, 1), Rect(1, -100, 100, 100), cut);
    double a = 0;
    for (const BgPolygon& p : cut) a += bg::area(p);
    return a;
  }
};

TEST_F(CutSurfaceTest, TheCutSurfaceIsOneFaceThatHidesWhatLiesBehindIt) {
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  ASSERT_EQ(status, 0);
  // The faces towards the viewer: A's cut surface at the upper limit, B's top.
  BinFile f(path, "rb", 1);
  int caps = 0;
  for (int32_t i = 0; i < faces; ++i) {
    f.ReadInt();
    const int32_t entries = f.ReadInt();
    double n[3];
    for (double& v : n) v = f.ReadDouble();
    f.ReadInt();
    std::vector<BgPoint> ring;
    bool onCut = true;
    for (int32_t k = 0; k < entries; ++k) {
      const double x = f.ReadDouble(), y = f.ReadDouble(), z = f.ReadDouble();
      f.ReadShort();
      f.ReadShort();
      ring.emplace_back(x, y);
      onCut = onCut && std::fabs(z - 2) < 1e-9;
    }
    if (!onCut) continue;
    ++caps;
    EXPECT_NEAR(n[2], 1, 1e-12);
    ASSERT_GE(ring.size(), 4u);
    EXPECT_TRUE(bg::equals(ring.front(), ring.back())) << "the contour is closed";
    EXPECT_NEAR(BgArea(ring), ExpectedArea(), 1e-9);
  }
  EXPECT_EQ(caps, 1);

  RecordingOutput out(64, 64, Box(-1, -1, 7, 2));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  EXPECT_EQ(HiddenLine().Run(path, faces, 1), 1);
  g_curOutput = previous;
  std::filesystem::remove(path);
  // B's long edges at y = 0.2 and 0.8 show only where they leave A (x 4 to 6).
  for (double y : {0.2, 0.8}) {
    double drawn = 0;
    for (const auto& p : out.primitives) {
      if (p.kind != "line" || std::fabs(p.values[1] - y) > 1e-9 || std::fabs(p.values[3] - y) > 1e-9) continue;
      EXPECT_GE(std::min(p.values[0], p.values[2]), 4 - 1e-9) << "drawn under the cut surface";
      drawn += std::fabs(p.values[2] - p.values[0]);
    }
    EXPECT_NEAR(drawn, 2, 1e-9) << y;
  }
}

TEST_F(CutSurfaceTest, TheCutSurfaceIsFilledOnScreenAndAsAFilledAreaOfTheDrawing) {
  services_.intParams = {{491, 5}, {490, 3}};
  RecordingOutput screen(64, 64, Box(-1, -1, 7, 2));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &screen;
  InstallKernelDrawHooks();
  TempFile file("cutfill", ".2d");
  std::string path;
  int32_t faces = 0, status = -1;
  {
    CadFile out(file.Path(), "wb");
    CBEFEHL.export2DFile = CadFileAttach(&out);
    HDLSCHREIBEN(path, faces, status);
    CadFileDetach(CBEFEHL.export2DFile);
    CBEFEHL.export2DFile = 0;
  }
  g_curOutput = previous;
  ASSERT_EQ(status, 0);
  std::filesystem::remove(path);

  int fills = 0;
  for (const auto& p : screen.primitives) {
    if (p.kind != "fill") continue;
    ++fills;
    std::vector<BgPoint> ring;
    for (size_t i = 0; i + 1 < p.values.size(); i += 2) ring.emplace_back(p.values[i], p.values[i + 1]);
    EXPECT_NEAR(BgArea(ring), ExpectedArea(), 1e-9);
  }
  EXPECT_EQ(fills, 1);

  // One filled area: its outline groups of line figures, then the fill.
  d2::Reader r(d2::FileBytes(file.Path().string()));
  ASSERT_EQ(r.Int(), 6);
  ASSERT_EQ(r.Int(), 7);
  r.Int();
  int groups = 0;
  for (int32_t cls = r.Int(); r.Ok() && cls != 0; cls = r.Int()) {
    ASSERT_EQ(cls, 2);
    ASSERT_EQ(r.Int(), 6);
    r.Int();
    const std::vector<d2::Figure> lines = d2::ReadFigureList(r);
    ASSERT_GE(lines.size(), 3u);
    std::vector<BgPoint> ring;
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i].kind, 1);
      ring.emplace_back(lines[i].points[0].x, lines[i].points[0].y);
      if (i > 0) {
        EXPECT_EQ(lines[i].points[0].number, lines[i - 1].points[1].number) << "a chain";
      }
    }
    EXPECT_EQ(lines.back().points[1].number, lines.front().points[0].number) << "closed";
    EXPECT_NEAR(BgArea(ring), ExpectedArea(), 1e-9) << "the shift moves, never scales";
    ++groups;
  }
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(r.Int(), 5) << "fill colour";
  EXPECT_EQ(r.Int(), 3) << "fill pattern";
  EXPECT_EQ(r.Int(), 0);
  for (int i = 0; i < 3; ++i) r.Pt();
  EXPECT_EQ(r.Int(), 0);
  EXPECT_EQ(r.Int(), 0);
  EXPECT_TRUE(r.Ok()) << r.Error();
  EXPECT_TRUE(r.AtEnd());
}

TEST_F(CutSurfaceTest, AnInsertedObjectLeavesOnlyItsCutLinesInTheSectionLineForm) {
  const int32_t solid = AddSolid(10, 0, 0, 4, 1, 3, 1);
  const int32_t opening = AddOpening(solid, 11, 0.2, 0, 1, 0.6, 3);
  LINDATAUF();
  const int32_t facesBefore = CHDL.HDLANZ;
  FaceGroups groups;
  FLLISPAAR(1, opening, groups);
  // The opening's four sides cross the front limit: its outline of 1 x 0.6.
  EXPECT_EQ(CHDL.HDLANZ, facesBefore) << "no face written";
  ASSERT_EQ(CZNG2D.lineCount, 4);
  LINDATANF();
  double length = 0;
  for (int i = 0; i < 4; ++i) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t pen = 0, lineType = 0;
    LINDATLES(x1, y1, x2, y2, pen, lineType);
    for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y2}}) {
      EXPECT_TRUE(std::fabs(x - 11) < 1e-9 || std::fabs(x - 12) < 1e-9 || std::fabs(y - 0.2) < 1e-9 ||
                  std::fabs(y - 0.8) < 1e-9)
          << x << " " << y;
    }
    length += std::hypot(x2 - x1, y2 - y1);
  }
  EXPECT_NEAR(length, 3.2, 1e-9);
  LINDATZU();
  CZNG2D.lineCount = 0;
}

TEST_F(VisitorHdlWriteTest, TheStoreyHeightRangeKeepsWhatItMeetsByTheEdges) {
  // The elements are measured by their edges: a solid from 0 to 3 and a
  // wall from 5 to 8 in height, under storey ranges that meet both, one
  // or none of them. Each writes its front and its turned back face.
  InstallModelDrawOps();  // the extent walk draws the edges through them
  AddSolid(0, 0, 0, 4, 1, 3, 1);
  AddWall(0, 0, 5, 4, 1, 3, 1);
  struct Case {
    double low, high;
    int32_t faces;
  };
  const Case cases[] = {{-1, 10, 4}, {-1, 4, 2}, {4, 9, 2}, {10, 12, 0}};
  const StoreyHeightRange saved = CurrentStoreyHeightRange();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    SetStoreyBand({1, c.low, c.high});
    std::string path;
    int32_t faces = -1, status = -1;
    HDLSCHREIBEN(path, faces, status);
    EXPECT_EQ(faces, c.faces);
    if (!path.empty()) std::filesystem::remove(path);
  }
  SetStoreyBand(saved);
}

// Lines of a polygon in the front view, at the heights 1 (in front of a
// solid from x 0 to 4, y 0 to 1) and 2 (behind it), both from x -2 to 6:
// drawn with the faces in the hidden-line display with 2D figures, the
// front line whole, the back line only beside the solid. A section of the
// same view whose depth limits leave the front line out cuts it away.
TEST_F(VisitorHdlWriteTest, PolygonLinesAreDrawnWhereNoFaceCoversThem) {
  AddSolid(0, 0, 0, 4, 1, 3, 1);
  const auto line = [](double y, double z) {
    const int32_t points[2] = {NewPoint(-2, y, z), NewPoint(6, y, z)};
    int32_t obj = 0;
    PUTLIN(obj, 2, 1, points);
    return obj;
  };
  const auto polygon = [&](int32_t viewCode) {
    int32_t obj = 0;
    PUTPOLY(obj, 1, List({line(-1, 1), line(2, 2)}), viewCode, 0);
    ADDOBJ(obj);
  };
  polygon(0);
  polygon(5);  // drawn in the top view: left out here
  struct Case {
    int32_t displayMode;
    bool section;
    int32_t faces;
    double front, back;
  };
  const Case cases[] = {{3, false, 3, 8, 4}, {2, false, 2, 0, 0}, {3, true, 3, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displayMode + (c.section ? 10 : 0));
    services_.intParams = {{157, c.displayMode}};
    if (c.section) {
      // View depth -y: the solid lies from -1 to 0, the back line at -2,
      // the front line at 1.
      const double m[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
      const double mi[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
      const double eye[3] = {0, 0, 0};
      SETANSZUST(6, 0, 6, 0, m, mi, eye, -3.0, 0.5, 0.0);
      SETTIEF();
      SETFENSTER(-100, -100, 100, 100);
    }
    std::string path;
    int32_t faces = 0, status = -1;
    HDLSCHREIBEN(path, faces, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(faces, c.faces);
    RecordingOutput out(64, 64, Box(-3, -1, 7, 4));
    GraphikOutput* previous = g_curOutput;
    g_curOutput = &out;
    EXPECT_EQ(HiddenLine().Run(path, faces, 1), 1);
    g_curOutput = previous;
    std::filesystem::remove(path);
    double front = 0, back = 0;
    for (const auto& p : out.primitives) {
      if (p.kind != "line" || std::fabs(p.values[1] - p.values[3]) > 1e-9) continue;
      const double len = std::fabs(p.values[2] - p.values[0]);
      if (std::fabs(p.values[1] - 1) < 1e-9) front += len;
      if (std::fabs(p.values[1] - 2) < 1e-9) {
        back += len;
        EXPECT_TRUE(std::max(p.values[0], p.values[2]) <= 1e-9 || std::min(p.values[0], p.values[2]) >= 4 - 1e-9)
            << "behind the solid: " << p.values[0] << " " << p.values[2];
      }
    }
    EXPECT_NEAR(front, c.front, 1e-9);
    EXPECT_NEAR(back, c.back, 1e-9);
  }
}

// The circle through three points, from their perpendicular bisectors.
void Circumcircle(const double a[2], const double b[2], const double c[2], double& cx, double& cy, double& r) {
  const double d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
  const double a2 = a[0] * a[0] + a[1] * a[1], b2 = b[0] * b[0] + b[1] * b[1], c2 = c[0] * c[0] + c[1] * c[1];
  cx = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / d;
  cy = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / d;
  r = std::hypot(a[0] - cx, a[1] - cy);
}

// Four-point arcs of a polygon in the front view, written with the faces
// into a 2D drawing: one in front of the solid (x 0 to 4, height 0 to 3)
// becomes one arc record; one behind it, whose chord the solid covers up to
// x 4, keeps only the arc from straight above its centre on.
TEST_F(VisitorHdlWriteTest, FourPointArcsOfAPolygonAreWrittenAsArcsWhereNoFaceCoversThem) {
  AddSolid(0, 0, 0, 4, 1, 3, 1);
  // Points by angle (degrees) about the centre (x, height) at the depth y.
  struct Arc {
    double cx, cz, r, y;
    double degrees[4];
  };
  const Arc arcs[] = {{2, 1.5, 1, -1, {0, 30, 60, 90}}, {4, 1.5, 1, 2, {150, 110, 70, 30}}};
  std::vector<std::array<double, 2>> plane[2];  // each arc's points in the drawing plane
  int32_t figures = 0;
  for (int k = 1; k >= 0; --k) {
    const Arc& a = arcs[k];
    int32_t p[4];
    for (int i = 0; i < 4; ++i) {
      const double t = a.degrees[i] * std::numbers::pi / 180;
      plane[k].push_back({a.cx + a.r * std::cos(t), a.cz + a.r * std::sin(t)});
      p[i] = NewPoint(plane[k].back()[0], a.y, plane[k].back()[1]);
    }
    Ao::Bogen4P b;
    b.pen = 2;
    b.lineType = 1;
    b.first = p[0];
    b.second = p[1];
    b.third = p[2];
    b.fourth = p[3];
    figures = LISPUSH(figures, b.Insert());
  }
  int32_t poly = 0;
  PUTPOLY(poly, 1, figures, 0, 0);
  ADDOBJ(poly);
  services_.intParams = {{157, 3}};
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  ASSERT_EQ(status, 0);
  TempFile file("hdlarcs", ".2d");
  RecordingOutput screen(64, 64, Box(-1, -1, 7, 4));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &screen;
  {
    CadFile out(file.Path(), "wb");
    CBEFEHL.export2DFile = CadFileAttach(&out);
    EXPECT_EQ(HiddenLine().Run(path, faces, 2), 1);
    CadFileDetach(CBEFEHL.export2DFile);
    CBEFEHL.export2DFile = 0;
  }
  g_curOutput = previous;
  std::filesystem::remove(path);

  d2::Reader r(d2::FileBytes(file.Path().string()));
  std::vector<d2::Figure> written;
  while (r.Ok() && !r.AtEnd()) {
    const d2::Element e = d2::ReadElement(r, r.Int());
    if (e.cls == 1 && (e.figure.kind == 3 || e.figure.kind == 4)) written.push_back(e.figure);
  }
  ASSERT_TRUE(r.Ok()) << r.Error();
  ASSERT_EQ(written.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const d2::Figure& f = written[static_cast<size_t>(k)];
    double cx = 0, cy = 0, radius = 0;
    Circumcircle(plane[k][0].data(), plane[k][1].data(), plane[k][3].data(), cx, cy, radius);
    ASSERT_EQ(f.points.size(), 3u);
    EXPECT_NEAR(f.points[1].x, cx, 1e-9);
    EXPECT_NEAR(f.points[1].y, cy, 1e-9);
    for (const d2::Point& q : {f.points[0], f.points[2]})
      EXPECT_NEAR(std::hypot(q.x - cx, q.y - cy), radius, 1e-9);
    EXPECT_EQ(f.kind, k == 0 ? 3 : 4);  // counter-clockwise, clockwise
    EXPECT_EQ(f.pen, 2);
  }
  // The front arc whole; of the back one, from above its centre to its end.
  EXPECT_NEAR(written[0].points[0].x, plane[0][0][0], 1e-9);
  EXPECT_NEAR(written[0].points[2].y, plane[0][3][1], 1e-9);
  EXPECT_NEAR(written[1].points[0].x, 4, 1e-9);
  EXPECT_NEAR(written[1].points[0].y, 2.5, 1e-9);
  EXPECT_NEAR(written[1].points[2].x, plane[1][3][0], 1e-9);
  // The screen shows the same two arcs.
  int drawn = 0;
  for (const auto& p : screen.primitives) drawn += p.kind == "arcccw" || p.kind == "arccw" ? 1 : 0;
  EXPECT_EQ(drawn, 2);
}

}  // namespace
