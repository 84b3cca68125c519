// The arc dimension on an arc that a 3D element's outline holds in pieces
// through four points, entered as a user enters it on the program's
// document with the program's kernel, drawing and undo services: a pick on
// any piece dimensions the whole run of pieces on the circle, whichever way
// the outline runs and wherever it starts.
#include "DimensionDrawing.h"
#include "kernel/module_body.h"
#include "model/AoBemassung.h"
#include "kernel/points.h"
#include "model/AoFlaeche.h"
#include "store/MemMem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace dimensiondrawing;

constexpr double kPi = std::numbers::pi;

// A pie about (10, 5) of radius 12 from 20 to 110 degrees in the empty
// lower left corner, its arc in three pieces of 30 degrees.
constexpr XY kCentre{10, 5};
constexpr double kRadius = 12;
constexpr double kArcRadius = 16;  // the dimension arc, outside the pie
XY OnCircle(double r, double degrees) {
  const double a = degrees * kPi / 180;
  return {kCentre.x + r * std::cos(a), kCentre.y + r * std::sin(a)};
}

class ArcDimensionOnArcPieces : public DimensionDrawing {
 protected:
  enum Outline {
    kCounterClockwise,  // the arc pieces, then the two radii
    kClockwise,         // the radii, then the pieces backwards
    kStartingInside,    // counter-clockwise from the second piece on
  };
  // The solid of one face with the pie as its outline.
  void MakeSolid(Outline kind) {
    std::vector<int32_t> on;  // the points at 20, 30, ..., 110 degrees
    for (int d = 20; d <= 110; d += 10) on.push_back(PktMemNew(OnCircle(kRadius, d).x, OnCircle(kRadius, d).y, 0));
    start = on.front();
    end = on.back();
    const int32_t centre = PktMemNew(kCentre.x, kCentre.y, 0);
    const auto piece = [&](int i, bool forward) {
      int32_t pts[4] = {};
      for (int k = 0; k < 4; ++k) pts[k] = on[forward ? 3 * i + k : 3 * i + 3 - k];
      int32_t obj = 0;
      PUTFIG(10, 1, 1, pts, 0, obj);
      return obj;
    };
    const auto line = [](int32_t a, int32_t b) {
      const int32_t ends[2] = {a, b};
      int32_t obj = 0;
      PUTLIN(obj, 1, 1, ends);
      return obj;
    };
    std::vector<int32_t> outline;
    if (kind == kCounterClockwise)
      outline = {piece(0, true), piece(1, true), piece(2, true), line(end, centre), line(centre, start)};
    else if (kind == kClockwise)
      outline = {line(start, centre), line(centre, end), piece(2, false), piece(1, false), piece(0, false)};
    else
      outline = {piece(1, true), piece(2, true), line(end, centre), line(centre, start), piece(0, true)};
    int32_t figures = 0;
    for (auto it = outline.rbegin(); it != outline.rend(); ++it) figures = LISPUSH(figures, *it);
    int32_t face = 0;
    PUTFLCH(1, figures, 0, face);
    int32_t solid = 0;
    VOLLNEU(LISPUSH(0, face), solid);
    ADDOBJ(solid);
  }
  void Enter(double pickDegrees) {
    Set(kParDimensionKind, 7);
    Set(kParPlacement, 1);
    Run(kDimensionInput);
    const XY onArc = OnCircle(kRadius, pickDegrees), arc = OnCircle(kArcRadius, pickDegrees);
    Pick(onArc.x, onArc.y);
    Pick(arc.x, arc.y);
    Key(kCodeF1);
    view->Manager().EndBelowKind(*view, 9, 1);
  }
  int32_t start = 0, end = 0;
};

TEST_F(ArcDimensionOnArcPieces, DimensionsTheWholeRunOfPieces) {
  struct Case {
    Outline outline;
    double pick;  // degrees
  };
  for (const Case c : {Case{kCounterClockwise, 25}, Case{kCounterClockwise, 65}, Case{kCounterClockwise, 105},
                       Case{kClockwise, 25}, Case{kClockwise, 65}, Case{kClockwise, 105},
                       Case{kStartingInside, 25}, Case{kStartingInside, 65}, Case{kStartingInside, 105}}) {
    SCOPED_TRACE(testing::Message() << "outline " << c.outline << ", pick at " << c.pick);
    ResetDrawingDocument();
    ASSERT_TRUE(drawing->OnNewDocument());
    SETFENSTER(0, 0, 100, 100);
    MakeSolid(c.outline);
    messages.boxes.clear();
    Enter(c.pick);
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
    ASSERT_EQ(Count(14), 1);
    int32_t own = 0, points = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls != 2 || e.type != 14 || e.act <= 0) continue;
      int32_t layer = 0, view = 0, figures = 0, style = 0, positions = 0, texts = 0;
      GETBK(e.rec, layer, view, figures, style, own, positions, points, texts);
    }
    // The dimensioned points are the run's ends, counter-clockwise from its
    // start, so that the dimension spans the quarter turn of the three pieces.
    const std::vector<int32_t> p = Ints(points);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], start);
    EXPECT_EQ(p[1], end);
    const XY s = At(p[0]), e = At(p[1]);
    double spanned = std::atan2(e.y - kCentre.y, e.x - kCentre.x) - std::atan2(s.y - kCentre.y, s.x - kCentre.x);
    if (spanned <= 0) spanned += 2 * kPi;
    EXPECT_NEAR(spanned, kPi / 2, 1e-9);
    EXPECT_NEAR(kRadius * spanned, 6 * kPi, 1e-9);
  }
}

}  // namespace
