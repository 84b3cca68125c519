#include "kernel/arc_export.h"

#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/views.h"

#include <cmath>

namespace {

constexpr double kSame = 1e-6;

bool Equal(double a, double b) { return std::fabs(a - b) <= kSame; }
bool SamePoint(double ax, double ay, double bx, double by) { return Equal(ax, bx) && Equal(ay, by); }

// The centre through the intersection of the line (b, midpoint of a and c)
// with the line (c, midpoint of b and d); false when they do not meet.
bool CentreOf(const double* a, const double* b, const double* c, const double* d, double& qx, double& qy) {
  const double m13[2] = {(a[0] + c[0]) / 2, (a[1] + c[1]) / 2};
  const double m24[2] = {(b[0] + d[0]) / 2, (b[1] + d[1]) / 2};
  int32_t error = 0;
  SCHNLINLIN2(b, m13, c, m24, qx, qy, error);
  return error == 0;
}

double Distance(double qx, double qy, const double* p) { return ABST2D(qx, qy, p[0], p[1]); }

}  // namespace

void BOG4PMITTE(const int32_t* points, double& cx, double& cy, double& r) {
  cx = cy = r = 0;
  double p[4][2];
  for (int i = 0; i < 4; ++i) {
    double z = 0;
    GETPKTM(points[i], p[i][0], p[i][1], z);
  }
  double qx = 0, qy = 0;
  if (!CentreOf(p[0], p[1], p[2], p[3], qx, qy)) return;
  const double radius = Distance(qx, qy, p[0]);
  for (int i = 1; i < 4; ++i)
    if (!Equal(Distance(qx, qy, p[i]), radius)) return;
  cx = qx;
  cy = qy;
  r = radius;
}

void EXPBOGRES() { CZNG2D.arcPending = 0; }

void EXPBOGFLUSH() {
  if (CZNG2D.arcPending == 0) return;
  CZNG2D.arcPending = 0;
  ZNGBOGEN(CZNG2D.arcCx, CZNG2D.arcCy, CZNG2D.arcSx, CZNG2D.arcSy, CZNG2D.arcEx, CZNG2D.arcEy, CZNG2D.arcClockwise,
           CZNG2D.arcLayer, CZNG2D.arcPen, CZNG2D.arcLineType);
}

void EXPBOGPUF(const double& sx, const double& sy, const double& ex, const double& ey, const double& cx,
               const double& cy, const double& r, const double& mx, const double& my, const int32_t& layer,
               const int32_t& pen, const int32_t& lineType) {
  KernelExport2DRun& a = CZNG2D;
  if (a.arcPending != 0 && pen == a.arcPen && lineType == a.arcLineType && SamePoint(cx, cy, a.arcCx, a.arcCy) &&
      Equal(r, a.arcR)) {
    if (SamePoint(sx, sy, a.arcSx, a.arcSy)) {
      a.arcSx = ex, a.arcSy = ey;
      return;
    }
    if (SamePoint(sx, sy, a.arcEx, a.arcEy)) {
      a.arcEx = ex, a.arcEy = ey;
      return;
    }
    if (SamePoint(ex, ey, a.arcSx, a.arcSy)) {
      a.arcSx = sx, a.arcSy = sy;
      return;
    }
    if (SamePoint(ex, ey, a.arcEx, a.arcEy)) {
      a.arcEx = sx, a.arcEy = sy;
      return;
    }
  }
  EXPBOGFLUSH();
  const double chord = ABST2D(sx, sy, ex, ey);
  const double side = chord == 0.0 ? 0.0 : ((ey - sy) * (mx - sx) - (ex - sx) * (my - sy)) / chord;
  a.arcCx = cx, a.arcCy = cy;
  a.arcSx = sx, a.arcSy = sy;
  a.arcEx = ex, a.arcEy = ey;
  a.arcR = r;
  a.arcLayer = layer;
  a.arcPen = pen;
  a.arcLineType = lineType;
  a.arcClockwise = side < 0.0 ? 1 : 0;
  a.arcPending = 1;
}

void ZNGBOG4P(const int32_t& figure, const int32_t& layer, const int32_t& override) {
  int32_t subtype = 0, pen = 0, lineType = 0, pts[4] = {};
  if (Records().getFig(figure, subtype, pen, lineType, pts, 4) < 4) return;
  SectionPenIfCut(override, pen, lineType);
  double c[3][2][2];
  int32_t visible[3];
  for (int i = 0; i < 3; ++i) {
    double z1 = 0, z2 = 0;
    LINPKTGESCH(pts[i], pts[i + 1], c[i][0][0], c[i][0][1], z1, c[i][1][0], c[i][1][1], z2, visible[i]);
  }
  if (GETANSKD() == 5) {
    double x1 = c[0][0][0], y1 = c[0][0][1], x2 = c[2][1][0], y2 = c[2][1][1];
    int32_t inside = 0;
    CLIPLIN(x1, y1, x2, y2, CKONST.window[0], CKONST.window[1], CKONST.window[2], CKONST.window[3], inside);
    if (inside == 0) return;
  }
  if (visible[0] != 0 && visible[1] != 0 && visible[2] != 0) {
    double qx = 0, qy = 0;
    if (CentreOf(c[0][0], c[0][1], c[1][1], c[2][1], qx, qy)) {
      const double r = Distance(qx, qy, c[0][0]);
      bool round = true;
      for (int i = 0; i < 3 && round; ++i)
        round = Equal(Distance(qx, qy, c[i][0]), r) && Equal(Distance(qx, qy, c[i][1]), r);
      if (round) {
        EXPBOGPUF(c[0][0][0], c[0][0][1], c[2][1][0], c[2][1][1], qx, qy, r, c[0][1][0], c[0][1][1], layer, pen,
                  lineType);
        return;
      }
    }
  }
  EXPBOGFLUSH();
  for (int i = 0; i < 3; ++i)
    if (visible[i] != 0) ZNGLINIE(c[i][0][0], c[i][0][1], c[i][1][0], c[i][1][1], layer, pen, lineType);
}
