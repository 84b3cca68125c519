// The dimension drawing with a solid of one face shaped as a pie about
// (10, 5) of radius 12 from 20 to 110 degrees in the empty lower left corner,
// its arc in three pieces of 30 degrees through four points each, its
// outline made counter-clockwise, clockwise or starting inside the run.
#pragma once

#include "DimensionDrawing.h"
#include "kernel/module_body.h"
#include "kernel/points.h"
#include "model/AoFlaeche.h"
#include "store/MemMem.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace dimensiondrawing {

class ArcPiecesDrawing : public DimensionDrawing {
 protected:
  static constexpr double kPi = std::numbers::pi;
  static constexpr XY kCentre{10, 5};
  static constexpr double kRadius = 12;
  static XY OnCircle(double r, double degrees) {
    const double a = degrees * kPi / 180;
    return {kCentre.x + r * std::cos(a), kCentre.y + r * std::sin(a)};
  }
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
  int32_t start = 0, end = 0;  // the run's ends at 20 and 110 degrees
};

}  // namespace dimensiondrawing
