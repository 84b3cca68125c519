#include "kernel/KernelTestEnv.h"
#include "kernel/debug_file.h"
#include "kernel/object_table.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/figure_geometry.h"
#include "store/PktMem.h"
#include "support/TempFile.h"
#include "support/Installed.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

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
