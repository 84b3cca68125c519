#include "kernel/edge_export.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/arc_export.h"
#include "kernel/arc_pieces.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/module_line.h"
#include "kernel/plane_geometry.h"
#include "kernel/section_buffer.h"

KernelEdgeBuffer CKANT{};

namespace {

constexpr int32_t kFreeValues = 400;
constexpr int32_t kCoveredValues = 200;
constexpr int32_t kFull = 9998;

double* Rec(int32_t k) { return CDBUF.DBUF[k]; }

// -1 left of the line, +1 right, 0 on it.
int32_t Side(const double* p, double x1, double y1, double x2, double y2) {
  const double c = (p[0] - x2) * (y1 - y2) - (p[1] - y2) * (x1 - x2);
  return c > 1e-6 ? -1 : c < -1e-6 ? 1 : 0;
}

void OntoCircle(double cx, double cy, double r, double& x, double& y) {
  double ux = 0, uy = 0;
  EINHVEK2D(cx, cy, x, y, ux, uy);
  x = cx + r * ux;
  y = cy + r * uy;
}

}  // namespace

void KANTFREI(const double& x1, const double& y1, const double& x2, const double& y2, double* free, int32_t& count,
              double& cx, double& cy, double& r) {
  cx = cy = r = 0;
  const double dx = x2 - x1, dy = y2 - y1;
  const bool alongX = std::fabs(dx) > std::fabs(dy);
  auto param = [&](const double* p) { return alongX ? (p[0] - x1) / dx : (p[1] - y1) / dy; };
  std::vector<double> covered;
  bool stopped = false;
  // A segment from record `from` to record `to` with the look of record `look`.
  auto visit = [&](int32_t from, int32_t to, int32_t look, int32_t sideFrom, int32_t sideTo) {
    if (sideFrom != 0 || sideTo != 0) return;
    if (Rec(look)[5] > 0) {
      cx = Rec(look)[3];
      cy = Rec(look)[4];
      r = Rec(look)[5];
    }
    if (CDBUF.DBUFATT[look][0] != 0) {
      covered.push_back(param(Rec(from)));
      covered.push_back(param(Rec(to)));
    }
    if (static_cast<int32_t>(covered.size()) >= kCoveredValues - 1) stopped = true;
  };
  if (CKANT.first >= 1 && CKANT.last > CKANT.first) {
    int32_t side = Side(Rec(CKANT.first), x1, y1, x2, y2);
    for (int32_t k = CKANT.first + 1; k <= CKANT.last && !stopped; ++k) {
      const int32_t previous = side;
      side = Side(Rec(k), x1, y1, x2, y2);
      visit(k - 1, k, k - 1, previous, side);
    }
  }
  if (!stopped && CKANT.high > CKANT.low && CKANT.low >= 1) {
    int32_t side = Side(Rec(CKANT.high), x1, y1, x2, y2);
    for (int32_t k = CKANT.high - 1; k >= CKANT.low && !stopped; --k) {
      const int32_t previous = side;
      side = Side(Rec(k), x1, y1, x2, y2);
      visit(k + 1, k, k + 1, previous, side);
    }
  }
  if (covered.size() < 2) return;
  std::sort(covered.begin(), covered.end());
  if (covered.size() % 2 != 0) covered.pop_back();
  const double eps = 1e-6 / std::hypot(dx, dy);
  std::vector<double> in(free, free + count), out;
  size_t p = 0;
  for (size_t i = 0; i + 1 < in.size(); i += 2) {
    double a = in[i];
    const double b = in[i + 1];
    while (p < covered.size() && covered[p + 1] <= a) p += 2;
    for (size_t q = p; q < covered.size() && covered[q] < b; q += 2) {
      if (covered[q] - a > eps && static_cast<int32_t>(out.size()) < kFreeValues) {
        out.push_back(a);
        out.push_back(std::min(covered[q], b));
      }
      a = std::max(a, covered[q + 1]);
    }
    if (b - a > eps && static_cast<int32_t>(out.size()) < kFreeValues) {
      out.push_back(a);
      out.push_back(b);
    }
  }
  count = static_cast<int32_t>(out.size());
  std::copy(out.begin(), out.end(), free);
}

void KANTSEG(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
             const double& cy, const double& r, const int32_t& output, const int32_t& layer) {
  // The screen's pieces have no output here: the drawing views draw their
  // figures themselves.
  if (output == 0 || output == 2) return;
  if (!(r > 0)) {
    EXPBOGFLUSH();
    ZNGLINIE(x1, y1, x2, y2, layer, CKANT.pen, CKANT.lineType);
    return;
  }
  double ax = x1, ay = y1, bx = x2, by = y2;
  OntoCircle(cx, cy, r, ax, ay);
  OntoCircle(cx, cy, r, bx, by);
  if (XYGLEICH(ax, ay, bx, by) != 0) return;
  const int32_t clockwise = PKTSEITE(cx, cy, ax, ay, bx, by) == 1 ? 1 : 0;
  ZNGBOGEN(cx, cy, ax, ay, bx, by, clockwise, layer, CKANT.pen, CKANT.lineType);
}

void KANTNEU(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
             const double& cy, const double& r) {
  // Without a scan range the exporting module has no buffer: the entries
  // belong to someone else (the plan cuts).
  if (CKANT.first < 1 || XYGLEICH(x1, y1, x2, y2) != 0) return;
  const int32_t e = CKANT.last;
  if (e >= 1) {
    Rec(e)[3] = Rec(e)[4] = Rec(e)[5] = 0;
    CDBUF.DBUFATT[e][0] = 0;
    CDBUF.DBUFATT[e][1] = 1;
  }
  if (e >= kFull) return;
  const double head[6] = {x1, y1, 0, cx, cy, r}, tail[6] = {x2, y2, 0, 0, 0, 0};
  std::copy(head, head + 6, Rec(e + 1));
  std::copy(tail, tail + 6, Rec(e + 2));
  CDBUF.DBUFATT[e + 1][0] = static_cast<int16_t>(CKANT.pen);
  CDBUF.DBUFATT[e + 1][1] = static_cast<int16_t>(CKANT.lineType);
  CDBUF.DBUFATT[e + 2][0] = 0;
  CDBUF.DBUFATT[e + 2][1] = 1;
  CKANT.last = e + 2;
}

void KANTLIN(const int32_t& record, const int32_t& mode, const int32_t& output, const int32_t& layer) {
  int32_t pen = 0, lineType = 0, pts[2] = {};
  Records().getLine(record, pen, lineType, pts);
  if (pen == 0) return;
  double x1, y1, z1, x2, y2, z2;
  int32_t visible = 0;
  LINPKTP(pts[0], pts[1], x1, y1, z1, x2, y2, z2, visible);
  if (visible == 0) return;
  FARBMODUS(mode, pen, lineType);
  CKANT.pen = pen;
  CKANT.lineType = lineType;
  if (GLEICH(ABST2D(x1, y1, x2, y2), 0.0) != 0) return;
  double free[kFreeValues] = {0.0, 1.0};
  int32_t count = 2;
  double cx = 0, cy = 0, r = 0;
  KANTFREI(x1, y1, x2, y2, free, count, cx, cy, r);
  if (count < 2) return;
  const double dx = x2 - x1, dy = y2 - y1;
  for (int32_t i = 0; i + 1 < count; i += 2) {
    const double ax = x1 + free[i] * dx, ay = y1 + free[i] * dy;
    const double bx = x1 + free[i + 1] * dx, by = y1 + free[i + 1] * dy;
    KANTSEG(ax, ay, bx, by, cx, cy, r, output, layer);
    if (output != 0 && output != 2 && XYGLEICH(ax, ay, bx, by) == 0) KANTNEU(ax, ay, bx, by, cx, cy, r);
  }
}
