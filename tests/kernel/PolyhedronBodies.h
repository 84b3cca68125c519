#pragma once
// Bodies of the plan-cut tests as the kernel keeps them: a face list whose
// faces are outlines of lines on shared points, each face given as a
// polygon of 3D points; the same polygons serve the independent checks.

#include "kernel/SectionTestKit.h"
#include "kernel/section_buffer.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace planbodies {

using P3 = std::array<double, 3>;
using Polygon3 = std::vector<P3>;

struct Body {
  std::vector<Polygon3> faces;
};

// A prism over the plan polygon (counter-clockwise) from z0 to z1: base,
// top, then the sides.
inline Body Prism(const std::vector<std::array<double, 2>>& base, double z0, double z1) {
  Body b;
  Polygon3 bottom, top;
  for (auto it = base.rbegin(); it != base.rend(); ++it) bottom.push_back({(*it)[0], (*it)[1], z0});
  for (const auto& p : base) top.push_back({p[0], p[1], z1});
  b.faces.push_back(bottom);
  b.faces.push_back(top);
  for (size_t i = 0; i < base.size(); ++i) {
    const auto& p = base[i];
    const auto& q = base[(i + 1) % base.size()];
    b.faces.push_back({{p[0], p[1], z0}, {q[0], q[1], z0}, {q[0], q[1], z1}, {p[0], p[1], z1}});
  }
  return b;
}

// A frustum of a regular n-gon: radius r0 at z0, r1 at z1 (sloped sides).
inline Body Frustum(double cx, double cy, double r0, double r1, double z0, double z1, int n) {
  Body b;
  Polygon3 bottom, top;
  std::vector<std::array<double, 2>> lo, hi;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    lo.push_back({cx + r0 * std::cos(a), cy + r0 * std::sin(a)});
    hi.push_back({cx + r1 * std::cos(a), cy + r1 * std::sin(a)});
  }
  for (int i = n - 1; i >= 0; --i) bottom.push_back({lo[i][0], lo[i][1], z0});
  for (int i = 0; i < n; ++i) top.push_back({hi[i][0], hi[i][1], z1});
  b.faces.push_back(bottom);
  b.faces.push_back(top);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    b.faces.push_back({{lo[i][0], lo[i][1], z0}, {lo[j][0], lo[j][1], z0}, {hi[j][0], hi[j][1], z1},
                       {hi[i][0], hi[i][1], z1}});
  }
  return b;
}

// A gable roof body: the triangle (x0, 0) (x1, 0) (mid, height) in x-z
// extruded along y from y0 to y1.
inline Body Gable(double x0, double x1, double height, double y0, double y1) {
  const double m = (x0 + x1) / 2;
  Body b;
  b.faces.push_back({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});   // bottom
  b.faces.push_back({{x0, y0, 0}, {x1, y0, 0}, {m, y0, height}});           // gable y0
  b.faces.push_back({{x0, y1, 0}, {m, y1, height}, {x1, y1, 0}});           // gable y1
  b.faces.push_back({{x0, y0, 0}, {m, y0, height}, {m, y1, height}, {x0, y1, 0}});  // left slope
  b.faces.push_back({{x1, y0, 0}, {x1, y1, 0}, {m, y1, height}, {m, y0, height}});  // right slope
  return b;
}

// The kernel's face list of the body: points and lines shared between
// faces; the faces are of type 1 when horizontal, else 3.
inline int32_t FaceList(const Body& body, int32_t pen = 1) {
  std::map<P3, int32_t> points;
  std::map<std::pair<int32_t, int32_t>, int32_t> lines;
  const auto point = [&](const P3& p) {
    auto it = points.find(p);
    if (it != points.end()) return it->second;
    const int32_t n = sectiontest::Pt(p[0], p[1], p[2]);
    points.emplace(p, n);
    return n;
  };
  std::vector<int32_t> faces;
  for (const Polygon3& f : body.faces) {
    std::vector<int32_t> figs;
    bool flat = true;
    for (size_t i = 0; i < f.size(); ++i) {
      const int32_t a = point(f[i]), b = point(f[(i + 1) % f.size()]);
      flat = flat && f[i][2] == f[0][2];
      const auto key = std::minmax(a, b);
      auto it = lines.find(key);
      if (it == lines.end()) it = lines.emplace(key, sectiontest::Line(a, b, pen)).first;
      figs.push_back(it->second);
    }
    faces.push_back(sectiontest::Face(flat ? 1 : 3, figs));
  }
  int32_t list = 0;
  for (auto it = faces.rbegin(); it != faces.rend(); ++it) list = LISPUSH(list, *it);
  return list;
}

// The body as a solid entered in the drawing.
inline int32_t AddSolid(const Body& body) {
  int32_t solid = 0;
  VOLLNEU(FaceList(body), solid);
  ADDOBJ(solid);
  return solid;
}

// A room without a roof as solids in the drawing: the floor 0..6 x 0..5,
// its top at z 0, and walls 0.2 thick and 2.5 high round it.
inline void AddOpenRoom() {
  AddSolid(Prism({{0, 0}, {6, 0}, {6, 5}, {0, 5}}, -0.2, 0));
  AddSolid(Prism({{0, 0}, {6, 0}, {6, 0.2}, {0, 0.2}}, 0, 2.5));
  AddSolid(Prism({{0, 4.8}, {6, 4.8}, {6, 5}, {0, 5}}, 0, 2.5));
  AddSolid(Prism({{0, 0.2}, {0.2, 0.2}, {0.2, 4.8}, {0, 4.8}}, 0, 2.5));
  AddSolid(Prism({{5.8, 0.2}, {6, 0.2}, {6, 4.8}, {5.8, 4.8}}, 0, 2.5));
}

struct P2 {
  double x, y;
};
using Loop = std::vector<P2>;

// The polygons of entries DBUFANZ + 1 .. DBUFOFS in traversal order
// (downwards), each ending at the entry marked z = 1.0.
inline std::vector<Loop> TopPolygons() {
  std::vector<Loop> loops;
  Loop loop;
  for (int32_t e = CDBUF.DBUFOFS; e > CDBUF.DBUFANZ; --e) {
    loop.push_back({CDBUF.DBUF[e][0], CDBUF.DBUF[e][1]});
    if (CDBUF.DBUF[e][2] == 1.0) {
      loops.push_back(loop);
      loop.clear();
    }
  }
  if (!loop.empty()) loops.push_back(loop);
  return loops;
}

// Signed shoelace area (closed or not).
inline double SignedArea(const Loop& l) {
  double a = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    const P2& p = l[i];
    const P2& q = l[(i + 1) % l.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

// The area the loops cover, each counted positive.
inline double TotalArea(const std::vector<Loop>& loops) {
  double a = 0;
  for (const Loop& l : loops) a += std::fabs(SignedArea(l));
  return a;
}

// The corners of a closed loop: its points where the outline turns.
inline std::vector<P2> Corners(const Loop& l, double tol = 1e-9) {
  Loop pts;
  for (const P2& p : l)
    if (pts.empty() || std::hypot(p.x - pts.back().x, p.y - pts.back().y) > 1e-9) pts.push_back(p);
  while (pts.size() > 1 && std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) <= 1e-9)
    pts.pop_back();
  std::vector<P2> corners;
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const P2& a = pts[(i + n - 1) % n];
    const P2& b = pts[i];
    const P2& c = pts[(i + 1) % n];
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    const double len = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
    if (len > 0 && std::fabs(cross) / len > tol) corners.push_back(b);
  }
  return corners;
}

}  // namespace planbodies
