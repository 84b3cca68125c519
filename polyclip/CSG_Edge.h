#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace vovu {

// Tolerances and constants of the clipping run; the truncated values of pi
// are part of the results (angles and sweep parameters depend on them).
inline constexpr double kMergeTol = 1e-10 / 2;
inline constexpr double kHorizontalTol = 1e-10;
inline constexpr double kPi = 3.141592653589;
inline constexpr double kTwoPi = 6.283185307178;
inline constexpr double kHalfPi = 1.5707963267945;
inline constexpr double kQuarterPi = 0.78539816339725;
inline constexpr double kFarSegment = 1e9;
inline constexpr double kFarArc = 1e7;
inline constexpr double kContainTol = 0.01;
inline constexpr double kEps = 10 * 1e-10;
inline constexpr double kEps2 = kEps * kEps;

// Failure inside the computation; the code is returned by the export.
struct CSG_Exception {
  int32_t code;
};

[[noreturn]] inline void Fail(int32_t code) { throw CSG_Exception{code}; }

struct Pt {
  double x = 0;
  double y = 0;
};

inline double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// num / den, without the division where its value is plain: a finite
// number other than 0 over itself gives 1, and 0 over it a 0 with the sign
// the division gives. (Shared ends of edges come out so: the parameters of
// an edge's own ends, the crossing of two edges that follow each other.)
inline double Quotient(double num, double den) {
  if (den != 0 && std::fabs(den) <= std::numeric_limits<double>::max()) {
    if (num == den) return 1.0;
    if (num == 0) return std::signbit(num) != std::signbit(den) ? -0.0 : 0.0;
  }
  return num / den;
}

enum EdgeKind : int32_t { kSegment = 0, kArc = 1 };

struct CSG_Edge {
  int32_t kind = kSegment;
  // segment: start, end, -, -; arc: centre, start, end, clockwise flag
  int32_t pts[4] = {-1, -1, -1, 0};
  int32_t contourIndex = -1;
  int32_t action = 0;  // 0: result lies right of the edge, 1: left of it
  uint8_t onBoundary = 0;
  int32_t sequence = -1;
  int32_t chainId = -1;
  int32_t id = 0;
  int32_t sourceId = -1;
  double t0 = 0.0;
  double t1 = 1.0;

  static CSG_Edge Segment(int32_t s, int32_t e) {
    CSG_Edge d;
    d.kind = kSegment;
    d.pts[0] = s;
    d.pts[1] = e;
    return d;
  }
  static CSG_Edge Arc(int32_t c, int32_t s, int32_t e, bool cw) {
    CSG_Edge d;
    d.kind = kArc;
    d.pts[0] = c;
    d.pts[1] = s;
    d.pts[2] = e;
    d.pts[3] = cw ? 1 : 0;
    return d;
  }

  bool isArc() const { return kind == kArc; }
  int32_t start() const { return kind == kArc ? pts[1] : pts[0]; }
  int32_t end() const { return kind == kArc ? pts[2] : pts[1]; }
  int32_t centre() const { return pts[0]; }
  bool clockwise() const { return pts[3] != 0; }
  void setStart(int32_t h) { pts[kind == kArc ? 1 : 0] = h; }
  void setEnd(int32_t h) { pts[kind == kArc ? 2 : 1] = h; }
  void reverse() {
    int32_t s = start();
    setStart(end());
    setEnd(s);
    if (kind == kArc) pts[3] = pts[3] ? 0 : 1;
  }
};

}  // namespace vovu
