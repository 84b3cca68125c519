#pragma once

// Helpers for building ClipPoly_ inputs and reading its results.

#include <cmath>
#include <cstdint>
#include <vector>

#include "polyclip/vovu2d01a.h"

namespace cliptest {

constexpr double kPiTrue = 3.14159265358979323846;

struct Input {
  std::vector<ClipEntry> entries;
  std::vector<ClipPoint> points;

  int32_t Point(double x, double y) {
    points.push_back({x, y});
    return static_cast<int32_t>(points.size() - 1);
  }
  void Add(int32_t code, int32_t point) { entries.push_back({code, point}); }
  // A straight-edged contour through the given corners.
  void Polygon(const std::vector<ClipPoint>& corners) {
    if (corners.empty()) return;
    int32_t first = Point(corners[0].x, corners[0].y);
    Add(1, first);
    for (size_t i = 1; i < corners.size(); ++i) Add(1, Point(corners[i].x, corners[i].y));
    Add(0, first);
  }
  void Rect(double x0, double y0, double x1, double y1) { Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
  void Circle(double cx, double cy, double r) {
    int32_t s = Point(cx + r, cy);
    int32_t c = Point(cx, cy);
    Add(5, s);
    Add(5, c);
    Add(0, s);
  }
};

struct Contour {
  std::vector<ClipEntry> entries;  // including the closing entry
};

struct Group {
  Contour outer;
  std::vector<Contour> holes;
};

struct Output {
  int32_t code = 0;
  int32_t edgeCount = 0;
  int32_t pointCount = 0;
  std::vector<ClipEntry> entries;
  std::vector<ClipPoint> points;
  std::vector<Group> groups;
};

// Runs ClipPoly_ with the given spare room in both arrays.
inline Output Clip(const Input& in, int32_t spareEntries = 4096, int32_t sparePoints = 4096) {
  Output out;
  out.entries = in.entries;
  out.points = in.points;
  out.entries.resize(in.entries.size() + spareEntries, ClipEntry{77, 77});
  out.points.resize(in.points.size() + sparePoints, ClipPoint{0, 0});
  int32_t ecap = static_cast<int32_t>(out.entries.size());
  int32_t pcap = static_cast<int32_t>(out.points.size());
  out.edgeCount = static_cast<int32_t>(in.entries.size());
  out.pointCount = static_cast<int32_t>(in.points.size());
  out.code = ClipPoly_(out.entries.data(), &ecap, &out.edgeCount, out.points.data(), &pcap, &out.pointCount);
  if (out.code != 0) return out;
  Group g;
  Contour c;
  bool haveOuter = false;
  for (int32_t i = 0; i < out.edgeCount; ++i) {
    const ClipEntry& e = out.entries[i];
    if (e.code == -1) {
      out.groups.push_back(g);
      g = Group{};
      haveOuter = false;
      continue;
    }
    c.entries.push_back(e);
    if (e.code == 0) {
      if (!haveOuter) {
        g.outer = c;
        haveOuter = true;
      } else {
        g.holes.push_back(c);
      }
      c = Contour{};
    }
  }
  return out;
}

inline double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Signed area of one contour in the entry format (arcs exact).
inline double ContourArea(const Contour& c, const std::vector<ClipPoint>& pts) {
  double sum = 0;
  const auto& e = c.entries;
  for (size_t i = 0; i + 1 < e.size();) {
    const ClipPoint s = pts[e[i].point];
    if (e[i].code == 1) {
      const ClipPoint t = pts[e[i + 1].point];
      sum += Cross(s.x, s.y, t.x, t.y) / 2;
      i += 1;
      continue;
    }
    const ClipPoint m = pts[e[i + 1].point];
    const ClipPoint t = pts[e[i + 2].point];
    double r2 = (s.x - m.x) * (s.x - m.x) + (s.y - m.y) * (s.y - m.y);
    double a0 = std::atan2(s.y - m.y, s.x - m.x), a1 = std::atan2(t.y - m.y, t.x - m.x);
    double sweep;
    if (e[i].code == 5) {
      sweep = 2 * kPiTrue;
    } else if (e[i].code == 3) {
      sweep = a1 - a0;
      if (sweep <= 0) sweep += 2 * kPiTrue;
    } else {
      sweep = a1 - a0;
      if (sweep >= 0) sweep -= 2 * kPiTrue;
    }
    sum += Cross(s.x, s.y, t.x, t.y) / 2 + sweep * r2 / 2 - Cross(s.x - m.x, s.y - m.y, t.x - m.x, t.y - m.y) / 2;
    i += 2;
  }
  return sum;
}

// Area of the whole result: outer contours minus their holes.
inline double ResultArea(const Output& o) {
  double a = 0;
  for (const Group& g : o.groups) {
    // A full circle (code 5) carries no direction, so sizes are used.
    a += std::fabs(ContourArea(g.outer, o.points));
    for (const Contour& h : g.holes) a -= std::fabs(ContourArea(h, o.points));
  }
  return a;
}

}  // namespace cliptest
