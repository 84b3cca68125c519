// Shapes with lines, arcs and elliptic arcs as hatch outlines and as
// Boost.Geometry polygons, and a drawer that records what the hatch
// generators draw: shared by the hatch tests.
#pragma once

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_patterns.h"
#include "tests/support/BoostPlanTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hatchtest {

constexpr double kPi = 3.141592653589793;

// Keeps what the generators draw, mapped back into hatch coordinates
// through the rotations they pushed.
class RecordingDrawer : public TurningSchraffurDrawer {
 public:
  struct Segment {
    Vektor2 a, b;
  };
  std::vector<Segment> lines;
  int fills = 0;
  int depth = 0;

  void PushTransform() override { ++depth; }
  void PopTransform() override { --depth; }
  void DrawLine(const Vektor2& a, const Vektor2& b) override { lines.push_back({Unturned(a), Unturned(b)}); }
  // Arcs run counter-clockwise; a full circle is kept with from == to.
  struct Arc {
    Vektor2 centre, from, to;
  };
  std::vector<Arc> arcs;
  void DrawArc(const Vektor2& centre, const Vektor2& from, const Vektor2& to) override {
    arcs.push_back({centre, from, to});
  }
  void DrawCircle(const Vektor2& centre, const Vektor2& point) override { arcs.push_back({centre, point, point}); }
  void FillOutline(SchraffurUmriss&) override { ++fills; }
  double Length() const {
    double sum = 0;
    for (const Segment& l : lines) sum += Vektor2Distance(l.a, l.b);
    return sum;
  }
};

// One contour of an outline: points with, for each, the segment that leaves it.
struct Step {
  char kind;  // 'l' line, 'a' ccw arc, 'c' cw arc, 'e' elliptic arc
  Vektor2 p;
  Vektor2 centre{}, a{}, b{};
};
using Contour = std::vector<Step>;
struct Shape {
  const char* name;
  std::vector<Contour> contours;
};

// Points along a segment, its end excluded.
inline void Sample(const Step& st, const Vektor2& end, std::vector<Vektor2>& out) {
  out.push_back(st.p);
  const int n = 720;
  if (st.kind == 'a' || st.kind == 'c') {
    const double r = Vektor2Distance(st.p, st.centre);
    const double a0 = std::atan2(st.p.y - st.centre.y, st.p.x - st.centre.x);
    const double a1 = std::atan2(end.y - st.centre.y, end.x - st.centre.x);
    double sweep = st.kind == 'a' ? a1 - a0 : a0 - a1;
    while (sweep <= 0) sweep += 2 * kPi;
    const int m = std::max(8, static_cast<int>(n * sweep / (2 * kPi)));
    for (int k = 1; k < m; ++k) {
      const double t = a0 + (st.kind == 'a' ? 1 : -1) * sweep * k / m;
      out.push_back({st.centre.x + r * std::cos(t), st.centre.y + r * std::sin(t)});
    }
  } else if (st.kind == 'e') {
    const double det = st.a.x * st.b.y - st.a.y * st.b.x;
    const auto param = [&](const Vektor2& v) {
      const double dx = v.x - st.centre.x, dy = v.y - st.centre.y;
      return std::atan2((st.a.x * dy - st.a.y * dx) / det, (dx * st.b.y - dy * st.b.x) / det);
    };
    const double t0 = param(st.p);
    double sweep = param(end) - t0;
    while (sweep <= 0) sweep += 2 * kPi;
    const int m = std::max(8, static_cast<int>(n * sweep / (2 * kPi)));
    for (int k = 1; k < m; ++k) {
      const double t = t0 + sweep * k / m;
      out.push_back({st.centre.x + st.a.x * std::cos(t) + st.b.x * std::sin(t),
                     st.centre.y + st.a.y * std::cos(t) + st.b.y * std::sin(t)});
    }
  }
}

inline BPolygon ToBoost(const Shape& shape) {
  BPolygon poly;
  for (std::size_t ci = 0; ci < shape.contours.size(); ++ci) {
    const Contour& c = shape.contours[ci];
    std::vector<Vektor2> pts;
    for (std::size_t i = 0; i < c.size(); ++i) Sample(c[i], c[(i + 1) % c.size()].p, pts);
    bg::model::ring<BPoint> ring;
    for (const Vektor2& p : pts) ring.push_back({p.x, p.y});
    ring.push_back({pts[0].x, pts[0].y});
    if (ci == 0)
      poly.outer() = ring;
    else
      poly.inners().push_back(ring);
  }
  bg::correct(poly);
  return poly;
}

// Builds the hatch outline of a shape over the given item array.
inline void Build(SchraffurUmriss& o, const Shape& shape) {
  o.Reset();
  for (const Contour& c : shape.contours) {
    o.AddPoint(c[0].p);
    for (std::size_t i = 0; i < c.size(); ++i) {
      const Step& st = c[i];
      const Vektor2& end = c[(i + 1) % c.size()].p;
      const bool last = i + 1 == c.size();
      switch (st.kind) {
        case 'a': o.AddArcCcw(st.centre, end); break;
        case 'c': o.AddArcCw(st.centre, end); break;
        case 'e': o.AddEllipticArc(st.centre, end, st.a, st.b); break;
        default:
          if (!last) o.AddPoint(end);
      }
    }
    o.EndContour();
  }
  o.Finish();
}

inline std::vector<Shape> Shapes() {
  const double r = 0.6;
  return {
      {"L shape",
       {{{'l', {0.3137, 0.2171}}, {'l', {2.4113, 0.2171}}, {'l', {2.4113, 0.9173}}, {'l', {1.1291, 0.9173}},
         {'l', {1.1291, 2.3319}}, {'l', {0.3137, 2.3319}}}}},
      {"square with islands",
       {{{'l', {0.1031, 0.1177}}, {'l', {2.6031, 0.1177}}, {'l', {2.6031, 2.6177}}, {'l', {0.1031, 2.6177}}},
        {{'l', {0.6113, 0.5071}}, {'l', {1.2113, 0.5071}}, {'l', {1.2113, 1.1071}}, {'l', {0.6113, 1.1071}}},
        {{'l', {1.5021, 1.4011}}, {'l', {2.3021, 1.6011}}, {'l', {1.7021, 2.3011}}}}},
      {"disc with round island",
       {{{'a', {1.3137 + 1.2, 1.2171}, {1.3137, 1.2171}}, {'a', {1.3137 - 1.2, 1.2171}, {1.3137, 1.2171}}},
        {{'c', {1.3137 + 0.4, 1.2171}, {1.3137, 1.2171}}, {'c', {1.3137 - 0.4, 1.2171}, {1.3137, 1.2171}}}}},
      {"rounded corner and notch",
       {{{'l', {0.2111, 0.3123}},
         {'a', {2.2111 - r, 0.3123}, {2.2111 - r, 0.3123 + r}},
         {'l', {2.2111, 0.3123 + r}},
         {'c', {2.2111, 2.4123}, {1.8111, 2.4123}},
         {'l', {1.4111, 2.4123}},
         {'l', {0.2111, 2.4123}}}}},
      {"ellipse",
       {{{'e', {2.5137, 1.2171}, {1.3137, 1.2171}, {1.2, 0.0}, {0.3, 0.8}},
         {'e', {0.1137, 1.2171}, {1.3137, 1.2171}, {-1.2, 0.0}, {-0.3, -0.8}}}}},
  };
}

inline double Clipped(const BPolygon& poly, const Vektor2& a, const Vektor2& b) {
  BLine line{{a.x, a.y}, {b.x, b.y}};
  BLines out;
  bg::intersection(line, poly, out);
  return bg::length(out);
}

// The lines (and dashes) of one family over the polygon's box, clipped by Boost.
inline double ExpectedFamily(const BPolygon& poly, const HatchLineFamily& f) {
  bg::model::box<BPoint> box;
  bg::envelope(poly, box);
  const Vektor2 d(std::cos(f.angle), std::sin(f.angle)), n(-d.y, d.x);
  const Vektor2 corners[4] = {{box.min_corner().x(), box.min_corner().y()},
                              {box.max_corner().x(), box.min_corner().y()},
                              {box.min_corner().x(), box.max_corner().y()},
                              {box.max_corner().x(), box.max_corner().y()}};
  double smin = 1e300, smax = -1e300, tmin = 1e300, tmax = -1e300;
  for (const Vektor2& c : corners) {
    smin = std::min(smin, Vektor2Dot(c, n));
    smax = std::max(smax, Vektor2Dot(c, n));
    tmin = std::min(tmin, Vektor2Dot(c, d));
    tmax = std::max(tmax, Vektor2Dot(c, d));
  }
  const Vektor2 p0(f.x0, f.y0);
  const Vektor2 step(f.dx * d.x + f.dy * n.x, f.dx * d.y + f.dy * n.y);
  const double s0 = Vektor2Dot(p0, n);
  double sum = 0;
  for (long k = static_cast<long>(std::floor((smin - s0) / f.dy)) - 1; k <= std::ceil((smax - s0) / f.dy) + 1; ++k) {
    const Vektor2 pk(p0.x + k * step.x, p0.y + k * step.y);
    const double base = Vektor2Dot(pk, d);
    const auto at = [&](double t) { return Vektor2(pk.x + (t - base) * d.x, pk.y + (t - base) * d.y); };
    if (f.dashCount < 2) {
      sum += Clipped(poly, at(tmin - 1), at(tmax + 1));
      continue;
    }
    double t = base + std::floor((tmin - 1 - base) / f.period) * f.period;
    while (t < tmax + 1) {
      for (int i = 0; i < f.dashCount; i += 2) {
        const double dk = f.dashes[i], dn = f.dashes[i + 1];
        if (dk >= 0) {
          sum += Clipped(poly, at(t), at(t + dk));
          t += dk + std::fabs(dn);
        } else {
          t += std::fabs(dk);
          sum += Clipped(poly, at(t), at(t + std::fabs(dn)));
          t += std::fabs(dn);
        }
      }
    }
  }
  return sum;
}

class HatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetPfad(kPfadProgram);
    SetPfad(kPfadProgram, TIRK_DATA_DIR);
    int32_t status = -1;
    OpenHatchPatternFiles(status);
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    CloseHatchPatternFiles();
    SetPfad(kPfadProgram, saved_);
    ClearPendingError();
  }
  void ExpectInside(const RecordingDrawer& drawer, const BPolygon& poly, const char* what) {
    for (const auto& l : drawer.lines) {
      const BPoint mid((l.a.x + l.b.x) / 2, (l.a.y + l.b.y) / 2);
      if (!bg::within(mid, poly)) {
        ASSERT_LT(bg::distance(mid, poly), 1e-6) << what;
      }
    }
  }
  std::vector<SchraffurUmriss::Item> items_ = std::vector<SchraffurUmriss::Item>(200);
  std::string saved_;
};

}  // namespace hatchtest
