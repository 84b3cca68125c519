#pragma once

// Plan regions of 2D drawing figures for comparison with Boost.Geometry:
// closed chains of lines and arcs (arcs sampled) as polygons, and the
// rectangles and ring sectors tests expect them to be.
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/BoostPlanTypes.h"
#include "tests/support/Drawing2DDecoder.h"

namespace planregion {

inline BPolygon Rect(double x0, double y0, double x1, double y1) {
  BPolygon p;
  bg::append(p.outer(), BPoint(x0, y0));
  bg::append(p.outer(), BPoint(x0, y1));
  bg::append(p.outer(), BPoint(x1, y1));
  bg::append(p.outer(), BPoint(x1, y0));
  bg::append(p.outer(), BPoint(x0, y0));
  bg::correct(p);
  return p;
}

// Points along an arc (kind 3 counter-clockwise, 4 clockwise) from a to b
// about c, the first left out.
inline std::vector<BPoint> ArcPoints(const d2::Point& a, const d2::Point& c, const d2::Point& b, int32_t kind) {
  const double r = std::hypot(a.x - c.x, a.y - c.y);
  const double t0 = std::atan2(a.y - c.y, a.x - c.x);
  double sweep = std::atan2(b.y - c.y, b.x - c.x) - t0;
  const double turn = 2 * std::numbers::pi;
  if (kind == 3)
    while (sweep <= 0) sweep += turn;
  else
    while (sweep >= 0) sweep -= turn;
  std::vector<BPoint> pts;
  constexpr int kSteps = 256;
  for (int k = 1; k <= kSteps; ++k) {
    const double t = t0 + sweep * k / kSteps;
    pts.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
  }
  return pts;
}

// A figure's points after the loop's last point: its end (its start when
// walked backwards), arcs sampled. The first figure of a loop adds its start.
inline void AppendFigure(BPolygon& loop, const d2::Figure& f, bool backwards) {
  const d2::Point& a = backwards ? f.points.back() : f.points.front();
  const d2::Point& b = backwards ? f.points.front() : f.points.back();
  if (loop.outer().empty()) bg::append(loop.outer(), BPoint(a.x, a.y));
  if (f.kind == 3 || f.kind == 4) {
    const int32_t kind = backwards ? 7 - f.kind : f.kind;
    for (const BPoint& p : ArcPoints(a, f.points[1], b, kind)) bg::append(loop.outer(), p);
  } else {
    bg::append(loop.outer(), BPoint(b.x, b.y));
  }
}

// A ring sector about the origin from angle t0 to t1 (degrees), sampled.
inline BPolygon Sector(double r0, double r1, double t0, double t1) {
  BPolygon p;
  constexpr int kSteps = 256;
  const double d = std::numbers::pi / 180;
  for (int k = 0; k <= kSteps; ++k) {
    const double t = (t0 + (t1 - t0) * k / kSteps) * d;
    bg::append(p.outer(), BPoint(r1 * std::cos(t), r1 * std::sin(t)));
  }
  for (int k = kSteps; k >= 0; --k) {
    const double t = (t0 + (t1 - t0) * k / kSteps) * d;
    bg::append(p.outer(), BPoint(r0 * std::cos(t), r0 * std::sin(t)));
  }
  bg::append(p.outer(), p.outer().front());
  bg::correct(p);
  return p;
}

// The plan region of the figures' closed chains: the chains are followed
// by the points' numbers, each loop a polygon.
// With byPlace the chains are followed by the points' places (walls
// written apart number their common points apart).
inline BMulti Loops(std::vector<d2::Figure> figures, std::string& why, bool byPlace = false) {
  if (byPlace) {
    std::map<std::pair<long, long>, int32_t> numbers;
    for (d2::Figure& f : figures)
      for (d2::Point& p : f.points) {
        const std::pair<long, long> at{std::lround(p.x * 1e4), std::lround(p.y * 1e4)};
        p.number = numbers.emplace(at, static_cast<int32_t>(numbers.size()) + 1).first->second;
      }
  }
  std::multimap<int32_t, size_t> at;
  for (size_t k = 0; k < figures.size(); ++k) {
    at.emplace(figures[k].points.front().number, k);
    at.emplace(figures[k].points.back().number, k);
  }
  std::vector<bool> used(figures.size(), false);
  BMulti region;
  for (size_t k = 0; k < figures.size(); ++k) {
    if (used[k]) continue;
    BPolygon loop;
    used[k] = true;
    const int32_t start = figures[k].points.front().number;
    int32_t at_number = figures[k].points.back().number;
    AppendFigure(loop, figures[k], false);
    while (at_number != start) {
      bool found = false;
      for (auto [it, end] = at.equal_range(at_number); it != end && !found; ++it) {
        if (used[it->second]) continue;
        const d2::Figure& f = figures[it->second];
        used[it->second] = true;
        const bool backwards = f.points.front().number != at_number;
        const d2::Point& other = backwards ? f.points.front() : f.points.back();
        AppendFigure(loop, f, backwards);
        at_number = other.number;
        found = true;
      }
      if (!found) {
        why = "open chain at point " + std::to_string(at_number);
        return region;
      }
    }
    bg::correct(loop);
    region.push_back(loop);
  }
  return region;
}

}  // namespace planregion
