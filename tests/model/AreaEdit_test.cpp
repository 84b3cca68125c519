// The figure routines behind outline editing (a point on a figure, a figure
// split at a point) and the replacement of a stretch of a room's outline by
// a piece, checked against Boost.Geometry's area of the expected outline;
// and a room rebuilt with new room data keeping its deductions.
#include "model/AreaEdit.h"

#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoArc.h"
#include "model/AoFBVoll.h"
#include "model/AoLine.h"
#include "model/FbAttrib.h"
#include "model/ModelObjectEnv.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/ListValues.h"
#include "tests/model/RoomAreaEnv.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

class AreaEditTest : public ModelObjectTest {};

int32_t Line(double x0, double y0, double x1, double y1) {
  Ao::Line line;
  line.points[0] = PktMemNew(x0, y0, 0);
  line.points[1] = PktMemNew(x1, y1, 0);
  return line.Insert();
}

int32_t Arc(int32_t type, double x0, double y0, double x1, double y1, double cx, double cy) {
  Ao::Arc arc;
  arc.start = PktMemNew(x0, y0, 0);
  arc.end = PktMemNew(x1, y1, 0);
  arc.centre = PktMemNew(cx, cy, 0);
  arc.type = type;
  return arc.Insert();
}

// The outline's corners in its order; fails unless it is a closed chain of
// lines.
std::vector<Punkt3D> Corners(int32_t list) {
  std::vector<Punkt3D> corners;
  const std::vector<int32_t> figs = ListValues(list);
  for (std::size_t i = 0; i < figs.size(); ++i) {
    const AFigur f(figs[i], 1), next(figs[(i + 1) % figs.size()], 1);
    EXPECT_EQ(f.subtype, AFigur::kLine);
    EXPECT_NEAR(f.pt[1].x, next.pt[0].x, 1e-12) << "figure " << i << " does not end where the next begins";
    EXPECT_NEAR(f.pt[1].y, next.pt[0].y, 1e-12);
    corners.push_back(f.pt[0]);
  }
  return corners;
}

double BoostArea(const std::vector<Punkt3D>& corners) {
  BgPolygon p;
  for (const Punkt3D& c : corners) bg::append(p.outer(), BgPoint(c.x, c.y));
  bg::correct(p);
  return bg::area(p);
}

double BoostArea(std::initializer_list<std::pair<double, double>> corners) {
  std::vector<Punkt3D> v;
  for (const auto& [x, y] : corners) v.emplace_back(x, y, 0.0);
  return BoostArea(v);
}

}  // namespace

TEST_F(AreaEditTest, PointOnFigure) {
  struct Case {
    const char* what;
    int32_t figure;
    double x, y;
    int32_t on;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {"line, inside", Line(0, 0, 4, 2), 2, 1, 1},
      {"line, at its end", Line(0, 0, 4, 2), 4, 2, 1},
      {"line, beyond its end", Line(0, 0, 4, 2), 6, 3, 0},
      {"line, beside it", Line(0, 0, 4, 2), 2, 1.01, 0},
      {"counter-clockwise arc, on it", Arc(3, 1, 0, 0, 1, 0, 0), r, r, 1},
      {"counter-clockwise arc, the other side of the circle", Arc(3, 1, 0, 0, 1, 0, 0), -r, -r, 0},
      {"clockwise arc, on it", Arc(4, 1, 0, 0, -1, 0, 0), r, -r, 1},
      {"clockwise arc, the other side", Arc(4, 1, 0, 0, -1, 0, 0), -r, r, 0},
      {"arc, off the circle", Arc(3, 1, 0, 0, 1, 0, 0), 0.5, 0.5, 0},
      {"circle", Arc(5, 1, 0, 1, 0, 0, 0), -r, -r, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(PKTAUFFIG(c.x, c.figure, c.y), c.on) << c.what;
}

TEST_F(AreaEditTest, FigureSplitAtAPoint) {
  const int32_t line = Line(0, 0, 4, 0);
  int32_t joint = 0, first = 0, second = 0;
  FIGTEILEN(1, 0, joint, line, first, second);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const AFigur a(first, 1), b(second, 1);
  EXPECT_EQ(a.pointNr[1], joint);
  EXPECT_EQ(b.pointNr[0], joint);
  EXPECT_DOUBLE_EQ(a.pt[0].x, 0);
  EXPECT_DOUBLE_EQ(a.pt[1].x, 1);
  EXPECT_DOUBLE_EQ(b.pt[1].x, 4);

  // At an end: one copy of the whole figure, the joint the end's point.
  FIGTEILEN(0, 0, joint, line, first, second);
  EXPECT_EQ(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(joint, AFigur(line, 0).pointNr[0]);
  EXPECT_DOUBLE_EQ(AFigur(second, 1).pt[1].x, 4);

  // An arc splits into two arcs about the same centre.
  const int32_t arc = Arc(3, 1, 0, -1, 0, 0, 0);
  FIGTEILEN(0, 1, joint, arc, first, second);
  const AFigur p(first, 1), q(second, 1);
  EXPECT_EQ(p.subtype, AFigur::kArcCcw);
  EXPECT_EQ(q.subtype, AFigur::kArcCcw);
  EXPECT_DOUBLE_EQ(p.pt[1].y, 1);
  EXPECT_DOUBLE_EQ(q.pt[0].y, 1);
  EXPECT_DOUBLE_EQ(q.pt[1].x, -1);
  EXPECT_DOUBLE_EQ(q.pt[2].x, 0);
  EXPECT_NE(p.pointNr[2], q.pointNr[2]);
}

// A rectangle 6 by 4 and a piece from one point of its outline to another:
// the part of the old outline on the marker's side stays, closed by the piece.
TEST_F(AreaEditTest, StretchOfAnOutlineReplacedByAPiece) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> piece;
    double mx, my;
    std::vector<std::pair<double, double>> expected;
  };
  const std::vector<std::pair<double, double>> bump{{2, 4}, {2, 6}, {4, 6}, {4, 4}};
  const Case cases[] = {
      {"a bump on the top edge, marker elsewhere", bump, 0, 2,
       {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 6}, {2, 6}, {2, 4}, {0, 4}}},
      {"a bump on the top edge, marker on the stretch", bump, 3, 4, {{2, 4}, {4, 4}, {4, 6}, {2, 6}}},
      {"the marker on neither part: the first figure's part", bump, 10, 10,
       {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 6}, {2, 6}, {2, 4}, {0, 4}}},
      {"a corner cut off, marker on the rest", {{5, 0}, {5, 1}, {6, 1}}, 0, 0,
       {{0, 0}, {5, 0}, {5, 1}, {6, 1}, {6, 4}, {0, 4}}},
      {"a corner cut off, marker on the corner", {{5, 0}, {5, 1}, {6, 1}}, 6, 0.5,
       {{5, 0}, {6, 0}, {6, 1}, {5, 1}}},
      {"a piece drawn against the outline's direction", {{6, 3}, {7, 3}, {7, 1}, {6, 1}}, 0, 0,
       {{0, 0}, {6, 0}, {6, 1}, {7, 1}, {7, 3}, {6, 3}, {6, 4}, {0, 4}}},
      {"from one edge to the opposite one", {{3, 0}, {3, 4}}, 1, 0, {{0, 0}, {3, 0}, {3, 4}, {0, 4}}},
  };
  for (const Case& c : cases) {
    const int32_t old = roomareas::Outline({{0, 0}, {6, 0}, {6, 4}, {0, 4}});
    const std::vector<int32_t> oldFigures = ListValues(old);
    int32_t piece = 0;
    for (std::size_t i = 0; i + 1 < c.piece.size(); ++i)
      LISAPPEND(piece, Line(c.piece[i].first, c.piece[i].second, c.piece[i + 1].first, c.piece[i + 1].second));
    const int32_t start = AFigur(LISVAL(piece), 0).pointNr[0];
    const int32_t end = AFigur(ListValues(piece).back(), 0).pointNr[1];
    FLCHUMED(c.mx, c.my, old, piece, start, end);
    ASSERT_GT(piece, 0) << c.what;
    const std::vector<Punkt3D> corners = Corners(piece);
    std::vector<Punkt3D> expected;
    for (const auto& [x, y] : c.expected) expected.emplace_back(x, y, 0.0);
    const double want = BoostArea(expected);
    EXPECT_NEAR(BoostArea(corners), want, 1e-9 * want) << c.what;
    double area = 0, perimeter = 0;
    FLCHBRUTTO(piece, area, perimeter);
    EXPECT_NEAR(std::fabs(area), want, 1e-9 * want) << c.what;
    EXPECT_EQ(corners.size(), expected.size()) << c.what;
    // The old outline is untouched, for undo.
    EXPECT_EQ(ListValues(old), oldFigures) << c.what;
    EXPECT_NEAR(BoostArea(Corners(old)), 24.0, 1e-12) << c.what;
  }
}

TEST_F(AreaEditTest, EndsOffTheOutlineDropThePiece) {
  const int32_t old = roomareas::Outline({{0, 0}, {6, 0}, {6, 4}, {0, 4}});
  int32_t piece = Line(2, 5, 2, 6);
  const int32_t figure = piece;
  piece = LISPUSH(0, piece);
  const int32_t start = AFigur(figure, 0).pointNr[0], end = AFigur(figure, 0).pointNr[1];
  FLCHUMED(0, 2, old, piece, start, end);
  EXPECT_EQ(piece, 0);
  EXPECT_EQ(ListValues(old).size(), 4u);
}

// New room data: a copy of the room with the current parameters' room data,
// its deductions copied and owned by the copy, its labels copied.
TEST_F(AreaEditTest, RoomRebuiltWithNewRoomDataKeepsItsDeductions) {
  services.textParams = {{455, u"Bad"}};
  services.doubleParams = {{518, 2.5}};
  const int32_t room =
      roomareas::AddRoom(1, roomareas::Outline({{0, 0}, {6, 0}, {6, 4}, {0, 4}}),
                         {roomareas::Outline({{1, 1}, {2, 1}, {2, 2}, {1, 2}})});
  const int32_t copy = FBVOLLNEUATTR(ReadObj(room).rec, 2);
  ASSERT_GT(copy, 0);
  const std::vector<int32_t> deductions = ListValues(GETATT(copy, 6));
  ASSERT_EQ(deductions.size(), 1u);
  EXPECT_NE(deductions[0], ListValues(GETATT(room, 6))[0]);
  EXPECT_EQ(GETATT(deductions[0], 8), copy);
  double area = 0, perimeter = 0;
  FLCHNETTO(GETATT(copy, 11), GETATT(copy, 6), area, perimeter);
  const double want = BoostArea({{0, 0}, {6, 0}, {6, 4}, {0, 4}}) - BoostArea({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  EXPECT_NEAR(area, want, 1e-12);
  int32_t layer, second, figures, deductionList, attributes, labels, hatch;
  GETFBVOLL(ReadObj(copy).rec, layer, second, figures, deductionList, attributes, labels, hatch);
  FbAttrib a;
  a.LoadFromHandle(attributes);
  EXPECT_EQ(a.name, u"Bad");
  EXPECT_EQ(a.volumeFactor, 2.5);
  EXPECT_NE(figures, GETATT(room, 11)) << "the outline is copied";
}
