#include "kernel/KernelTestEnv.h"
#include "kernel/debug_file.h"
#include "kernel/object_table.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/figure_geometry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/TempFile.h"
#include "support/Installed.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

namespace {

class FigureGeometry : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    CKONST.pi = kKernelPi;
  }
  static int32_t Line(double x1, double y1, double x2, double y2) {
    Ao::Line l;
    l.points[0] = PktMemNew(x1, y1, 0);
    l.points[1] = PktMemNew(x2, y2, 0);
    return l.Create();
  }
  static int32_t Arc(int32_t type) {
    Ao::Arc a;
    a.type = type;
    a.start = PktMemNew(1, 0, 0);
    a.end = PktMemNew(0, 1, 0);
    a.centre = PktMemNew(0, 0, 0);
    return a.CreateObject();
  }
};

}  // namespace

TEST_F(FigureGeometry, PicturePointsOfEachFigureKind) {
  int32_t type = 0, kind = 0;
  double x1, y1, x2, y2, cx, cy;
  FIGGEOP(type, kind, x1, y1, x2, y2, cx, cy, Line(1, 2, 3, 4));
  EXPECT_EQ(type, 1);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(y2, 4);
  EXPECT_EQ(cx, 3);
  FIGGEOP(type, kind, x1, y1, x2, y2, cx, cy, Arc(4));
  EXPECT_EQ(type, 4);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(y2, 1);
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 0);

  int32_t pts[4];
  for (int i = 0; i < 4; ++i) {
    const double a = i * std::numbers::pi / 3;
    pts[i] = PktMemNew(3 + 5 * std::cos(a), 4 + 5 * std::sin(a), 0);
  }
  int32_t b4p = 0;
  PUTBOGEN4P(b4p, 1, 1, pts);
  FIGGEOP(type, kind, x1, y1, x2, y2, cx, cy, b4p);
  EXPECT_EQ(type, 3);
  EXPECT_NEAR(x1, 8, 1e-9);
  EXPECT_NEAR(x2, -2, 1e-9);
  EXPECT_NEAR(cx, 3, 1e-9);
  EXPECT_NEAR(cy, 4, 1e-9);
}

TEST_F(FigureGeometry, DirectionAnglesPointRightwards) {
  const double q = std::numbers::pi / 4;
  EXPECT_NEAR(FIGWINKEL(Line(0, 0, 1, 1), 0, 0), q, 1e-12);
  EXPECT_NEAR(FIGWINKEL(Line(1, 1, 0, 0), 0, 0), q, 1e-12);
  EXPECT_NEAR(FIGWINKEL(Line(1, 0, 0, 1), 0, 0), -q, 1e-12);
  EXPECT_NEAR(FIGWINKEL(Line(2, 0, 2, 5), 0, 0), std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(FIGWINKEL(Line(2, 2, 2, 2), 0, 0), 0);
  const int32_t arc = Arc(3);
  EXPECT_NEAR(FIGWINKEL(arc, 1, 0), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(FIGWINKEL(arc, 0, 1), 0, 1e-12);
  EXPECT_NEAR(FIGWINKEL(arc, std::sqrt(0.5), std::sqrt(0.5)), -q, 1e-12);
}

TEST_F(FigureGeometry, DumpWritesTheFigureAndItsPoints) {
  const TempFile tempFile("figure_dump", ".aus");
  const auto& path = tempFile.Path();
  ASSERT_TRUE(W10Open(path.string()));
  const int32_t line = Line(0, 0, 1, 0);
  int32_t pts[4] = {PktMemNew(0, 0, 0), PktMemNew(1, 1, 0), PktMemNew(2, 1, 0), PktMemNew(3, 0, 0)};
  int32_t b4p = 0;
  PUTBOGEN4P(b4p, 1, 1, pts);
  const Installed dump(InstallFigureDump, SetFigureDump);
  int32_t list = 0;
  LISAPPEND(list, line);
  LISAPPEND(list, b4p);
  W10FGLIS(list);
  DUMPFIGALL(b4p, 1);
  W10Close(false);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  EXPECT_NE(s.find("Figur: " + std::to_string(line)), std::string::npos);
  EXPECT_NE(s.find("Typ2,Farbe,Ltyp,ipanz: 1 1 1 2 1 1"), std::string::npos);
  EXPECT_NE(s.find("Typ2,Farbe,Ltyp,ipanz: 10 1 1 4 1 1"), std::string::npos);
  // The four-point arc's first and last point, then all four with the flag.
  size_t points = 0;
  for (size_t at = s.find("PUNKTINDEX"); at != std::string::npos; at = s.find("PUNKTINDEX", at + 1)) ++points;
  EXPECT_EQ(points, 2u + 2u + 4u);
}

namespace {

// A four-point arc on the circle about (3, 4) with radius r from angle a to b (degrees).
int32_t ArcPiece(double a, double b, double r = 5) {
  int32_t pts[4];
  for (int i = 0; i < 4; ++i) {
    const double t = (a + (b - a) * i / 3) * std::numbers::pi / 180;
    pts[i] = PktMemNew(3 + r * std::cos(t), 4 + r * std::sin(t), 0);
  }
  int32_t obj = 0;
  PUTBOGEN4P(obj, 1, 1, pts);
  return obj;
}

int32_t List(std::initializer_list<int32_t> figures) {
  int32_t list = 0;
  for (int32_t f : figures) LISAPPEND(list, f);
  return list;
}

std::vector<int32_t> Items(int32_t list) {
  std::vector<int32_t> out;
  int32_t cursor = list, v = 0;
  while (MemListNext(cursor, v) != 0) out.push_back(v);
  return out;
}

}  // namespace

TEST_F(FigureGeometry, ArcGroupGathersTheNeighboursOnTheProbesCircle) {
  const int32_t a1 = ArcPiece(0, 30), a2 = ArcPiece(30, 60), a3 = ArcPiece(60, 90);
  const int32_t toCentre = Line(3, 9, 3, 4), back = Line(3, 4, 8, 4);
  // The arc through the same ends as a3 but bulging further out: its inner points are off the circle.
  const double sx = 3 + 5 * std::cos(std::numbers::pi / 3), sy = 4 + 5 * std::sin(std::numbers::pi / 3);
  const int32_t bulgePoints[4] = {PktMemNew(sx, sy, 0), PktMemNew(sx + 0.5, sy + 2, 0), PktMemNew(4, 10, 0),
                                  PktMemNew(3, 9, 0)};
  int32_t bulge = 0;
  PUTBOGEN4P(bulge, 1, 1, bulgePoints);
  const int32_t q[4] = {ArcPiece(0, 90), ArcPiece(90, 180), ArcPiece(180, 270), ArcPiece(270, 360)};
  const int32_t stray = ArcPiece(0, 30, 7);
  struct Case {
    const char* what;
    int32_t outline, probe;
    std::vector<int32_t> group;
  };
  const Case cases[] = {
      {"middle of a run", List({a1, a2, a3, toCentre, back}), a2, {a1, a2, a3}},
      {"run around the end of a closed outline", List({a2, a3, toCentre, back, a1}), a3, {a1, a2, a3}},
      {"open list: no wrap", List({a3, back, a1}), a1, {a1}},
      {"an arc off the circle ends the run", List({a1, a2, bulge, toCentre, back}), a1, {a1, a2}},
      {"a closed ring of arcs once, in outline order", List({q[2], q[3], q[0], q[1]}), q[0], {q[2], q[3], q[0], q[1]}},
      {"probe is a line", List({a1, a2, a3, toCentre, back}), toCentre, {}},
      {"probe not in the outline", List({a1, a2, a3, toCentre, back}), stray, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t group = FLBOGLIS(c.outline, c.probe);
    EXPECT_EQ(group > 0, !c.group.empty());
    EXPECT_EQ(Items(group), c.group);
  }
}
