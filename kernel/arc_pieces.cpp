#include "kernel/arc_pieces.h"

#include <algorithm>
#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/geometry.h"
#include "kernel/input_points.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr double kTwoPi = 2.0 * kKernelPi;
// Whole parts of step counts are taken with this margin, so that an arc of
// exactly n steps does not end in a sliver.
constexpr double kStepMargin = 1e-9;

// The inner points of the piece from s to e about o by the chord: r from o
// to s (with e's height), the bisector e, the chord direction w, both
// placed at o's height.
void ChordThirds(const facework::Xyz& s, const facework::Xyz& e, const facework::Xyz& o, facework::Xyz& first, facework::Xyz& second) {
  const facework::Xyz start{s.x, s.y, e.z};
  const double r = ABST3D(o.x, o.y, o.z, start.x, start.y, start.z);
  const double h = ABST3D(start.x, start.y, start.z, e.x, e.y, e.z) / 2;
  const facework::Xyz m{(start.x + e.x) / 2, (start.y + e.y) / 2, e.z};
  double ex = m.x - o.x, ey = m.y - o.y, ez = m.z - o.z;
  double len = std::sqrt(ex * ex + ey * ey + ez * ez);
  if (len > 0) ex /= len, ey /= len, ez /= len;
  double wx = start.x - m.x, wy = start.y - m.y, wz = start.z - m.z;
  len = std::sqrt(wx * wx + wy * wy + wz * wz);
  if (len > 0) wx /= len, wy /= len, wz /= len;
  const double theta = r > 0 ? std::asin(std::min(1.0, h / r)) : 0.0;
  const double c = r * std::cos(theta / 3), sn = r * std::sin(theta / 3);
  first = {o.x + c * ex + sn * wx, o.y + c * ey + sn * wy, o.z};
  second = {o.x + c * ex - sn * wx, o.y + c * ey - sn * wy, o.z};
}

void Rotate(double& x, double& y, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double nx = c * x - s * y;
  y = s * x + c * y;
  x = nx;
}

// The whole steps of the given length in an angle, with the margin; none
// for an angle that is no number (an arc of no place).
int64_t WholeSteps(double angle, double step) {
  const double n = std::floor(angle / step + kStepMargin);
  return n >= 1 ? static_cast<int64_t>(n) : 0;
}

bool Finite(double a, double b, double c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

double Angle(double x, double y) {
  double a = std::atan2(y, x);
  if (a < 0) a += kTwoPi;
  return a;
}

}  // namespace

void BOGZERLEG(const int32_t& arc, int32_t& list, int32_t& count) {
  int32_t type = 0, pen = 1, lineType = 1, pts[5] = {};
  if (Records().getFig(arc, type, pen, lineType, pts, 5) < 3) return;
  const int32_t startPoint = pts[0], endPoint = pts[2];
  const facework::Xyz s0 = facework::ViewAt(startPoint), o = facework::ViewAt(pts[1]), e = facework::ViewAt(endPoint);
  FreshPoints fresh;
  auto piece = [&](int32_t from, const facework::Xyz& a, const facework::Xyz& b, int32_t to) {
    const int32_t p[4] = {from, fresh.New(a.x, a.y, a.z), fresh.New(b.x, b.y, b.z), to};
    list = LISPUSH(list, MakeFig(10, pen, lineType, p, 4));
    ++count;
  };
  auto chordPiece = [&](int32_t from, const facework::Xyz& a, const facework::Xyz& b, int32_t to) {
    facework::Xyz first, second;
    ChordThirds(a, b, o, first, second);
    piece(from, first, second, to);
  };
  // Parameter 73 is expected positive; without it the usual 36 parts serve.
  const int32_t parts = Services().IGTPAR(73);
  double step = kTwoPi / (parts > 0 ? parts : 36);
  double ux = s0.x - o.x, uy = s0.y - o.y;
  const double vx = e.x - o.x, vy = e.y - o.y;
  // An arc whose start, centre or end lies nowhere in the plane (or so far
  // out that its radius is no number) has no angles: one piece joins its ends.
  const bool placed = Finite(ux, uy, std::hypot(ux, uy)) && Finite(vx, vy, std::hypot(vx, vy));
  if (!placed || (ux == 0 && uy == 0) || (vx == 0 && vy == 0)) {
    piece(startPoint, s0, e, endPoint);
    DELRECOBJ(arc);
    return;
  }
  double a0 = Angle(ux, uy), aE = Angle(vx, vy);
  int32_t from = startPoint;
  facework::Xyz at = s0;
  int64_t n = 0;
  if (XYGLEICH(s0.x, s0.y, e.x, e.y) != 0) {
    n = WholeSteps(kTwoPi, step);
    if (type == 4) step = -step;
  } else {
    const double r = std::hypot(ux, uy);
    double g = 0;
    if (type == 3) {
      if (a0 >= aE) aE += kTwoPi;
      g = std::min((std::floor(a0 / step + kStepMargin) + 1) * step, aE);
    } else {
      if (aE >= a0) a0 += kTwoPi;
      g = std::max(std::floor(a0 / step + kStepMargin) * step, aE);
    }
    const facework::Xyz q{o.x + r * std::cos(g), o.y + r * std::sin(g), o.z};
    if (XYGLEICH(q.x, q.y, s0.x, s0.y) == 0) {
      const bool atEnd = XYGLEICH(q.x, q.y, e.x, e.y) != 0;
      const int32_t to = atEnd ? endPoint : fresh.New(q.x, q.y, o.z);
      chordPiece(from, s0, atEnd ? e : q, to);
      from = to;
      at = atEnd ? e : q;
      a0 = g;
      ux = q.x - o.x;
      uy = q.y - o.y;
    }
    if (type == 4) {
      step = -step;
      n = WholeSteps(a0 - aE, std::fabs(step));
    } else {
      n = WholeSteps(aE - a0, std::fabs(step));
    }
  }
  for (int64_t k = 1; k <= n; ++k) {
    double ex = ux, ey = uy, ax = ux, ay = uy, bx = ux, by = uy;
    Rotate(ex, ey, step);
    Rotate(ax, ay, step / 3);
    Rotate(bx, by, 2 * step / 3);
    const facework::Xyz end{o.x + ex, o.y + ey, o.z};
    const bool last = k == n && XYGLEICH(end.x, end.y, e.x, e.y) != 0;
    const int32_t to = last ? endPoint : fresh.New(end.x, end.y, end.z);
    piece(from, {o.x + ax, o.y + ay, o.z}, {o.x + bx, o.y + by, o.z}, to);
    from = to;
    at = last ? e : end;
    ux = ex;
    uy = ey;
  }
  if (from != endPoint && XYGLEICH(at.x, at.y, e.x, e.y) == 0) chordPiece(from, at, e, endPoint);
  else if (from != endPoint) {
    // Ended on the end's place through rounding: the last piece takes the end point itself.
    int32_t t = 0, p2 = 0, l2 = 0, last[5] = {};
    const int32_t head = LISVAL(list);
    Records().getFig(head, t, p2, l2, last, 5);
    last[3] = endPoint;
    PKTREF(endPoint);
    Records().setFigPoints(head, last, 4);
    PKTLOES(from);
  }
  DELRECOBJ(arc);
}

void FIGLISBOGZERL(int32_t& list) {
  int32_t rebuilt = 0, fig = 0;
  while (list > 0) {
    list = LISPOP(list, fig);
    const int32_t kind = GETTYP(fig);
    if (kind < 3 || kind > 5) {
      rebuilt = LISPUSH(rebuilt, fig);
      continue;
    }
    int32_t pieces = 0, count = 0;
    BOGZERLEG(fig, pieces, count);
    // The pieces keep the order BOGZERLEG gives them, last piece first.
    while (pieces > 0) {
      int32_t p = 0;
      pieces = LISPOP(pieces, p);
      rebuilt = LISPUSH(rebuilt, p);
    }
  }
  REVLIS(rebuilt);
  list = rebuilt;
}

void BOGDRITTEL(const double* start, const double* end, const double* centre, double* first, double* second) {
  const double r = ABST3D(centre[0], centre[1], centre[2], start[0], start[1], start[2]);
  const double h = ABST3D(start[0], start[1], start[2], end[0], end[1], end[2]) / 2;
  const double m[3] = {(start[0] + end[0]) / 2, (start[1] + end[1]) / 2, (start[2] + end[2]) / 2};
  double e[3];
  EINHVEKTOR3D(centre[0], centre[1], centre[2], m[0], m[1], m[2], e[0], e[1], e[2]);
  double w[3] = {0, 0, 0};
  if (h > 0)
    for (int i = 0; i < 3; ++i) w[i] = (start[i] - m[i]) / h;
  const double theta = r > 0 ? std::asin(std::min(1.0, h / r)) : 0.0;
  const double c = r * std::cos(theta / 3), s = r * std::sin(theta / 3);
  for (int i = 0; i < 3; ++i) {
    first[i] = centre[i] + c * e[i] + s * w[i];
    second[i] = centre[i] + c * e[i] - s * w[i];
  }
}

void KREISMITTE3P(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                  const double& y3, double& xc, double& yc, int32_t& flag) {
  xc = (x1 + x2) / 2;
  yc = (y1 + y2) / 2;
  flag = 1;
  if (XYGLEICH(x1, y1, x2, y2) != 0) return;
  double na[2], nb[2];
  int32_t ea = 0, eb = 0;
  NORMVEK2D(x1, y1, x3, y3, 1, na[0], na[1], ea);
  NORMVEK2D(x2, y2, x3, y3, 1, nb[0], nb[1], eb);
  if (ea != 0 || eb != 0) return;
  if (XYGLEICH(na[0], na[1], nb[0], nb[1]) != 0) return;
  const double ma[2] = {(x1 + x3) / 2, (y1 + y3) / 2}, mb[2] = {(x2 + x3) / 2, (y2 + y3) / 2};
  const double ma2[2] = {ma[0] + na[0], ma[1] + na[1]}, mb2[2] = {mb[0] + nb[0], mb[1] + nb[1]};
  double x = 0, y = 0;
  int32_t error = 0;
  SCHNLINLIN2(ma, ma2, mb, mb2, x, y, error);
  if (error == 0) {
    xc = x;
    yc = y;
    flag = 0;
  } else {
    xc = ma[0] + na[0];
    yc = ma[1] + na[1];
  }
}

void EBENE3P(const double* p1, const double* p2, const double* p3, double& a, double& b, double& c, double& d) {
  const double* p[3] = {p1, p2, p3};
  a = b = c = 0;
  for (int i = 0; i < 3; ++i) {
    const double* u = p[i];
    const double* v = p[(i + 1) % 3];
    a += (u[1] - v[1]) * (u[2] + v[2]);
    b += (u[2] - v[2]) * (u[0] + v[0]);
    c += (u[0] - v[0]) * (u[1] + v[1]);
  }
  const double len = std::sqrt(std::max(a * a + b * b + c * c, 0.0));
  if (len > 0) {
    a /= len;
    b /= len;
    c /= len;
  }
  d = -(a * p1[0] + b * p1[1] + c * p1[2]);
}

int32_t PKTAUSGER(const double* p1, const double* p2, const double* p3) {
  const double d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double q[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  double t = 0;
  if (std::fabs(d[0]) > std::fabs(d[1]) && std::fabs(d[0]) > std::fabs(d[2]))
    t = q[0] / d[0];
  else if (std::fabs(d[1]) > std::fabs(d[2]))
    t = q[1] / d[1];
  else
    t = d[2] == 0 ? 0 : q[2] / d[2];
  for (int i = 0; i < 3; ++i)
    if (GLEICH(t * d[i], q[i]) == 0) return 1;
  return 0;
}

void EINHVEKTOR3D(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, double& dx, double& dy, double& dz) {
  const double len = ABST3D(x1, y1, z1, x2, y2, z2);
  if (len > 0) {
    dx = (x2 - x1) / len;
    dy = (y2 - y1) / len;
    dz = (z2 - z1) / len;
  } else {
    dx = 1;
    dy = 0;
    dz = 0;
  }
}

void EINHVEK2D(const double& x1, const double& y1, const double& x2, const double& y2, double& dx, double& dy) {
  dx = x2 - x1;
  dy = y2 - y1;
  const double len = std::hypot(dx, dy);
  if (len > 0) {
    dx /= len;
    dy /= len;
  } else {
    dx = 1;
    dy = 0;
  }
}

void FIGPARALLEL(const int32_t& figure1, const int32_t& figure2, int32_t& result) {
  result = 1;
  const int32_t t1 = GETTYP(figure1), t2 = GETTYP(figure2);
  if (t1 != t2 || !(t1 % 8 == 1 || t1 == 10)) return;
  double dir[2][2];
  const int32_t figs[2] = {figure1, figure2};
  for (int k = 0; k < 2; ++k) {
    int32_t type = 0, pen = 0, lineType = 0, pts[5] = {};
    const int32_t n = std::min(Records().getFig(figs[k], type, pen, lineType, pts, 5), 5);
    if (n < 2) return;
    double a[3], b[3];
    GETPKTRAST(pts[0], a[0], a[1], a[2]);
    GETPKTRAST(pts[n - 1], b[0], b[1], b[2]);
    EINHVEK2D(a[0], a[1], b[0], b[1], dir[k][0], dir[k][1]);
  }
  if (XYGLEICH(dir[0][0], dir[0][1], dir[1][0], dir[1][1]) != 0) result = 0;
}
