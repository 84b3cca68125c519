#include "commands/point_construction.h"

#include <cmath>

#include "app/Settings.h"
#include "commands/SnapServices.h"
#include "graphics/KernelGraphics.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/element_list.h"
#include "kernel/figure_cuts.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_points.h"
#include "kernel/plane_geometry.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/ObjRef.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMsgNothing = 1;
constexpr int32_t kMsgNoIntersection = 16;
constexpr int32_t kMarkKind = 6;      // the XOR point mark
constexpr int32_t kFeedbackLineType = -6;

// A figure as the constructions see it: type code, first and second point, centre.
struct Figure {
  int32_t type = 0;
  double s[2] = {}, e[2] = {}, m[2] = {};
};

void Load(int32_t point, double out[2]) {
  double z = 0.0;
  PktMemGet(point, out[0], out[1], z);
}

// The circle through three plan points; false when they are collinear.
bool Circumcentre(const double a[2], const double b[2], const double c[2], double out[2]) {
  const double d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
  if (std::fabs(d) < 1e-12) return false;
  const double a2 = a[0] * a[0] + a[1] * a[1], b2 = b[0] * b[0] + b[1] * b[1], c2 = c[0] * c[0] + c[1] * c[1];
  out[0] = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / d;
  out[1] = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / d;
  return true;
}

bool ReadFigure(int32_t obj, Figure& f) {
  if (obj <= 0) return false;
  ObjRef r(obj, 0);
  if (r.objClass != 1) return false;
  f.type = r.typeCode;
  int32_t pen = 0, lineType = 0;
  switch (r.typeCode) {
    case 1: {
      int32_t p[2] = {};
      GETLIN(r.recordHandle, pen, lineType, p);
      Load(p[0], f.s);
      Load(p[1], f.e);
      return true;
    }
    case 3:
    case 4:
    case 5: {
      int32_t p[3] = {};
      GETARC(r.recordHandle, pen, lineType, p);
      Load(p[0], f.s);
      Load(p[1], f.m);
      Load(p[2], f.e);
      if (r.typeCode == 5) Load(p[0], f.e);
      return true;
    }
    case 10: {
      const Ao::Bogen4P arc(&r);
      double second[2] = {};
      Load(arc.first, f.s);
      Load(arc.second, second);
      Load(arc.fourth, f.e);
      if (!Circumcentre(f.s, second, f.e, f.m)) f.m[0] = f.m[1] = 0.0;
      return true;
    }
    default: return false;
  }
}

// The figure under (x, y); 0 when there is none.
int32_t Pick(double x, double y) {
  int32_t figure = 0;
  double ox = 0.0, oy = 0.0;
  if (PickFigureAt(GETOBJLIS(), Punkt3D(x, y, 0.0), figure, ox, oy) == 0) return 0;
  return figure;
}

void Message(int32_t n) { Services().MELDUNG(n); }

void DrawLine(double x1, double y1, double x2, double y2) {
  int32_t err = 0;
  GRLINIEFARBE(x1, y1, x2, y2, IniReadMarkierFarbe(), 0, kFeedbackLineType, err);
}

// The highlight of a remembered figure belongs to the real-time view's
// highlight list, which is not in the program yet; it shows nothing.
void HighlightFigure(int32_t) {}
void UnhighlightFigure(int32_t) {}

void DropCandidates() {
  PointConstructionState& s = CPKONS();
  MARKPKTLOES(s.pkonsMarker1);
  MARKPKTLOES(s.pkonsMarker2);
}

void Release() {
  PointConstructionState& s = CPKONS();
  if (s.remembered != 0) UnhighlightFigure(s.remembered);
  s.remembered = 0;
}

// The first intersection into (x, y), the second candidate decided by PKONSERG.
void TakeIntersections(int32_t status, const double first[2], const double second[2], double& x, double& y,
                       int32_t& count) {
  x = first[0];
  y = first[1];
  count = 1;
  if (status == 2) PKONSERG(first[0], first[1], second[0], second[1], x, y, count);
}

}  // namespace

PointConstructionState& CPKONS() {
  static PointConstructionState state;
  return state;
}

void PKONSLOES() {
  PointConstructionState& s = CPKONS();
  DropCandidates();
  if (s.pkonsKind == 1) DrawLine(s.pkonsX1, s.pkonsY1, s.pkonsX2, s.pkonsY2);
  if (s.pkonsKind == 2) GRMARKE(s.pkonsMarkX, s.pkonsMarkY, kMarkKind);
  s.pkonsKind = 0;
  Release();
}

void PKONSNEUZEIG() {
  const PointConstructionState& s = CPKONS();
  if (s.pkonsKind == 1) DrawLine(s.pkonsX1, s.pkonsY1, s.pkonsX2, s.pkonsY2);
  if (s.pkonsKind == 2) GRMARKE(s.pkonsMarkX, s.pkonsMarkY, kMarkKind);
}

void PKONSMARKE(const double& x, const double& y) {
  PointConstructionState& s = CPKONS();
  s.pkonsMarkX = x;
  s.pkonsMarkY = y;
  GRMARKE(x, y, kMarkKind);
  s.pkonsKind = 2;
}

void PKONSLINIE(const double& x1, const double& y1, const double& x2, const double& y2) {
  PointConstructionState& s = CPKONS();
  s.pkonsX1 = x1;
  s.pkonsY1 = y1;
  s.pkonsX2 = x2;
  s.pkonsY2 = y2;
  DrawLine(x1, y1, x2, y2);
  s.pkonsKind = 1;
}

void PKONSERG(const double& x1, const double& y1, const double& x2, const double& y2, double& x, double& y,
              int32_t& count) {
  const double* w = CKONST.window;
  const bool in1 = CLIPCODE(x1, y1, w[0], w[1], w[2], w[3]) == 0;
  const bool in2 = CLIPCODE(x2, y2, w[0], w[1], w[2], w[3]) == 0;
  if (in1 && in2 && XYGLEICH(x1, y1, x2, y2) == 0) {
    PointConstructionState& s = CPKONS();
    s.pkonsX1 = x1;
    s.pkonsY1 = y1;
    s.pkonsX2 = x2;
    s.pkonsY2 = y2;
    MARKPKTSETZ(x1, y1, 0.0, s.pkonsMarker1);
    MARKPKTSETZ(x2, y2, 0.0, s.pkonsMarker2);
    count = 2;
    return;
  }
  if (!in1 && in2) {
    x = x2;
    y = y2;
  }
}

void PKONSWAHL(double& x, double& y) {
  const PointConstructionState& s = CPKONS();
  const double d1 = ABST2D(x, y, s.pkonsX1, s.pkonsY1);
  const double d2 = ABST2D(x, y, s.pkonsX2, s.pkonsY2);
  if (d1 > d2) {
    x = s.pkonsX2;
    y = s.pkonsY2;
  } else {
    x = s.pkonsX1;
    y = s.pkonsY1;
  }
  DropCandidates();
}

void PKONSMITTE(double& x, double& y, int32_t& ok) {
  ok = 0;
  double cx = 0.0, cy = 0.0, cz = 0.0;
  int32_t element = -1;
  KernelPickArcCentre(x, y, cx, cy, cz, element);
  if (element <= 0) {
    Message(kMsgNothing);
    return;
  }
  x = cx;
  y = cy;
  ok = 1;
}

void PKONSSCHNITT(double& x, double& y, int32_t& count) {
  count = 0;
  PointConstructionState& s = CPKONS();
  const int32_t picked = Pick(x, y);
  Figure second;
  if (picked == 0 || !ReadFigure(picked, second)) {
    Message(kMsgNothing);
    return;
  }
  if (s.remembered == 0) {
    s.remembered = picked;
    HighlightFigure(picked);
    count = 1;
    return;
  }
  Figure first;
  if (s.remembered == picked || !ReadFigure(s.remembered, first)) {
    Message(kMsgNothing);
    return;
  }
  double h1[2] = {}, h2[2] = {};
  int32_t status = 0;
  SCHNFIGFIG(first.type, first.s, first.e, first.m, second.type, second.s, second.e, second.m, h1, h2, status);
  if (status <= 0) {
    Message(kMsgNoIntersection);
    return;
  }
  Release();
  TakeIntersections(status, h1, h2, x, y, count);
}

void PKONSNORMALE(const double& rx, const double& ry, double& x, double& y, int32_t& count) {
  count = 0;
  Figure f;
  if (!ReadFigure(Pick(x, y), f)) {
    Message(kMsgNothing);
    return;
  }
  if (f.type == 1 || f.type == 10) {
    if (std::fabs(f.e[0] - f.s[0]) < 1e-12 && std::fabs(f.e[1] - f.s[1]) < 1e-12) {
      count = -1;
      return;
    }
    double fx = 0.0, fy = 0.0, distance = 0.0;
    int32_t onSegment = 0;
    LOTPKT(f.s[0], f.s[1], f.e[0], f.e[1], rx, ry, fx, fy, distance, onSegment);
    x = fx;
    y = fy;
    count = 1;
    return;
  }
  if (f.type >= 3 && f.type <= 5) {
    const double r = ABST2D(f.m[0], f.m[1], f.s[0], f.s[1]);
    double ux = 0.0, uy = 0.0;
    EINHVEK2D(f.m[0], f.m[1], rx, ry, ux, uy);
    const double near[2] = {f.m[0] + r * ux, f.m[1] + r * uy};
    const double far[2] = {f.m[0] - r * ux, f.m[1] - r * uy};
    x = near[0];
    y = near[1];
    count = 1;
    PKONSERG(near[0], near[1], far[0], far[1], x, y, count);
    return;
  }
  Message(kMsgNothing);
}

void PKONSVERL(const double& x1, const double& y1, const double& x2, const double& y2, double& x, double& y,
               int32_t& count) {
  count = 0;
  Figure f;
  if (!ReadFigure(Pick(x, y), f)) {
    Message(kMsgNothing);
    return;
  }
  const double p1[2] = {x1, y1}, p2[2] = {x2, y2}, none[2] = {};
  double h1[2] = {}, h2[2] = {};
  int32_t status = 0;
  SCHNFIGFIG(1, p1, p2, none, f.type, f.s, f.e, f.m, h1, h2, status);
  if (status <= 0) {
    Message(kMsgNoIntersection);
    return;
  }
  PointConstructionState& s = CPKONS();
  if (s.pkonsKind == 1) DrawLine(s.pkonsX1, s.pkonsY1, s.pkonsX2, s.pkonsY2);
  s.pkonsKind = 0;
  TakeIntersections(status, h1, h2, x, y, count);
}

void PKONSRESET() {
  PointConstructionState& s = CPKONS();
  s.pkonsKind = 0;
  s.pkonsMarker1 = s.pkonsMarker2 = 0;
}
