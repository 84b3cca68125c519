#include "commands/SnapServices.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "commands/VisFilter.h"
#include "commands/VisFilter1.h"
#include "commands/VisFilterEdit.h"
#include "commands/VisitorSchnitt.h"
#include "commands/VisitorSnap.h"
#include "commands/VisitorSnapPoint.h"
#include "graphics/DrawingGrid.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/ScreenKernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "macro/MacroRuntime.h"
#include "model/light/LightInput.h"
#include "store/MemMem.h"

namespace {

// Section, plan and the view kind 5 get the second pass.
bool SectionOrPlanView(const VisitorSnap& v) {
  const int32_t kind = v.View().viewKind;
  return kind == 5 || kind == 6 || kind == 8;
}

// The grid's nearest crossing, while the grid snaps automatically.
int32_t GridCrossingNear(double x, double y, Punkt3D& point) {
  if (!GridSnapsAutomatically() || CurrentDrawingGrid().display != 1) return 0;
  RASTERAUTOFANG(x, y, 0.0, point.x, point.y, point.z);
  return 1;
}

int32_t GridLineNear(double x, double y, Punkt3D& a, Punkt3D& b) {
  GridLine line{};
  int32_t status = 1;
  RASTERLINIE(x, y, line, status);
  if (status != 0) return 0;
  a = Punkt3D(line.a[0], line.a[1], line.a[2]);
  b = Punkt3D(line.b[0], line.b[1], line.b[2]);
  return 1;
}

// The light-source input answers with the grid's crossing and line, and
// only while it runs.
int32_t LightInputPointNear(double x, double y, Punkt3D& point) {
  return LightInputRunning() ? GridCrossingNear(x, y, point) : 0;
}

int32_t LightInputLineNear(double x, double y, Punkt3D& a, Punkt3D& b) {
  return LightInputRunning() ? GridLineNear(x, y, a, b) : 0;
}

void OfferPoint(Visitor3D* visitor, int32_t point) { OfferKernelPoint(dynamic_cast<VisitorSnap*>(visitor), &point); }

// The kernel's temporary lists: its construction aids, the running input's
// lists and, for point visitors, the marker and auxiliary points.
void VisitExtras(VisitorSnap& v) {
  if (GetSnapKernelHooks().visitExtras) {
    GetSnapKernelHooks().visitExtras(v);
    return;
  }
  SetKernelPointOffer(OfferPoint);
  VISHILFSGEO(&v);
}

// The standard run at (x, y): the view's window as clip box, the given
// tolerance, the model's objects and the kernel's temporary lists.
void StandardRun(VisitorSnap& v, double x, double y, double tolerance) {
  v.SnapAtTol(x, y, ActiveWindowBox(), tolerance);
  RunVisitor(v);
}

// A run over one list only (an element's figures), without the temporary lists.
void ListRun(VisitorSnap& v, int32_t list, double x, double y) {
  v.SnapAtTol(x, y, ActiveWindowBox(), GETFENST10());
  v.ResetPath();
  v.VisitList(list, 0);
}

bool Found(const VisitorSnap& v) { return v.foundFlag == 1; }

void WritePoint(const VisitorSnap& v, double& x, double& y, double& z) { v.snapInfo.GetPoint(&x, &y, &z); }

int32_t FigureClass(int32_t e, int32_t& type) {
  int32_t c = 0;
  ObjectKind(e, c, type);
  return c;
}

}  // namespace

SnapKernelHooks& GetSnapKernelHooks() {
  // The drawing grid offers its nearest crossing and its nearest line.
  static SnapKernelHooks hooks = [] {
    SnapKernelHooks h;
    h.onePoint = GridCrossingNear;
    h.twoPoints = GridLineNear;
    h.inputPoint = LightInputPointNear;
    h.inputLine = LightInputLineNear;
    return h;
  }();
  return hooks;
}

Box ActiveWindowBox() {
  if (g_curOutput) return g_curOutput->Window();
  return Box(CKONST.window[0], CKONST.window[1], CKONST.window[2], CKONST.window[3]);
}

// ---- runs

void RunVisitorFiltered(VisitorSnap& visitor, VisFilter* filter, const Punkt3D& point, const Box& window) {
  visitor.filter = filter;
  if (filter) filter->Attach(&visitor);
  visitor.ReadDisplayOptions();
  visitor.SnapAt(point.x, point.y, window);
  RunVisitor(visitor);
}

void RunVisitor(VisitorSnap& visitor) {
  visitor.ResetPath();
  visitor.VisitDrawing(GETOBJLIS());
  VisitExtras(visitor);
}

int32_t PickFigure(int32_t list, const Punkt3D& point, double tolerance, int32_t& figure, Punkt3D& out) {
  VisitorSnap v;
  VisFilter1::Normal filter(&v);
  v.SnapAtTol(point.x, point.y, ActiveWindowBox(), tolerance);
  v.ResetPath();
  v.VisitList(list, 0);
  if (!Found(v)) return 0;
  figure = filter.GetPicked2DFigure();
  out = v.snapInfo.snapped;
  return 1;
}

namespace {

// A snap's answer with its point split into x and y; x and y stay without one.
int32_t SplitXY(int32_t found, const Punkt3D& point, double& x, double& y) {
  if (found == 0) return 0;
  x = point.x;
  y = point.y;
  return 1;
}

}  // namespace

int32_t PickFigureAt(int32_t list, const Punkt3D& point, int32_t& figure, double& x, double& y) {
  Punkt3D out;
  return SplitXY(PickFigure(list, point, GETFENST10(), figure, out), out, x, y);
}

int32_t SnapPointAt(const Punkt3D& point, Punkt3D& out, int32_t withKernel) {
  VisitorSnapPoint v;
  VisFilter1::Punkt filter(&v);
  RunVisitorFiltered(v, &filter, point, ActiveWindowBox());
  if (withKernel) CmdOnePointFromKernel(v);
  if (!Found(v)) return 0;
  out = v.snapInfo.snapped;
  return 1;
}

int32_t SnapPointAtXY(const Punkt3D& point, double& x, double& y, int32_t withKernel) {
  Punkt3D out;
  return SplitXY(SnapPointAt(point, out, withKernel), out, x, y);
}

int32_t SnapIntersectionAtXY(const Punkt3D& point, double& x, double& y, int32_t flag) {
  Punkt3D out;
  return SplitXY(SnapIntersection(&point, &out, flag), out, x, y);
}

int32_t SnapBisectorAtXY(const Punkt3D& point, double& x, double& y, int32_t flag) {
  Punkt3D out;
  return SplitXY(SnapMidpoint(&point, &out, flag), out, x, y);
}

int32_t RevisitSnappedElement(VisitorSnap& visitor) {
  const int32_t element = visitor.snapInfo.GetPathElem(0);
  if (!SectionOrPlanView(visitor) || element <= 0) return element;
  double x = 0.0, y = 0.0;
  visitor.snapInfo.GetPoint(&x, &y, nullptr);
  constexpr double kExact = 1e-6;
  visitor.SnapAtTol(x, y, Box(x - kExact, y - kExact, x + kExact, y + kExact), kExact);
  ViewStateScope scope(visitor, 0, -1e10, 1e10, 1);
  visitor.VisitObject(element, 0);
  return element;
}

namespace {

// The line a kernel hook answers at the search point offered to the visitor.
void OfferKernelLine(VisitorSnap& visitor, int32_t (*hook)(double x, double y, Punkt3D& a, Punkt3D& b)) {
  Punkt3D a, b;
  if (hook && hook(visitor.SearchPoint().x, visitor.SearchPoint().y, a, b)) visitor.LineOut(a, b, 0, 0);
}

// The point a kernel hook answers, offered as a line of no length.
void OfferKernelPoint(VisitorSnap& visitor, int32_t (*hook)(double x, double y, Punkt3D& point)) {
  Punkt3D p;
  if (hook && hook(visitor.SearchPoint().x, visitor.SearchPoint().y, p)) visitor.LineOut(p, p, 0, 0);
}

}  // namespace

void CmdTwoPointsFromKernel(VisitorSnap& visitor) { OfferKernelLine(visitor, GetSnapKernelHooks().twoPoints); }

void CmdOnePointFromKernel(VisitorSnap& visitor) { OfferKernelPoint(visitor, GetSnapKernelHooks().onePoint); }

void SnapKernelInputLine(VisitorSnap& visitor) { OfferKernelLine(visitor, GetSnapKernelHooks().inputLine); }

void SnapKernelInputPoint(VisitorSnap& visitor) { OfferKernelPoint(visitor, GetSnapKernelHooks().inputPoint); }

// ---- core routines

int32_t SnapIntersection(const Punkt3D* s, Punkt3D* r, int32_t flag) {
  if (!s || !r) return 0;
  double t = GETFENST10();
  int32_t result = 0;
  {
    VisitorSnapPoint points;
    VisFilter1::Punkt filter(&points);
    StandardRun(points, s->x, s->y, t);
    if (flag) SnapKernelInputPoint(points);
    if (Found(points)) {
      *r = points.snapInfo.snapped;
      result = 1;
      t = Dist2D(s->x, s->y, r->x, r->y);
    }
  }
  int32_t kind = 0;
  Punkt3D p1, p2, p3;
  {
    VisitorSnap figure;
    VisFilter1::Schnittpunkt filter(&figure);
    StandardRun(figure, s->x, s->y, t);
    if (!Found(figure) || filter.GetPicked2DFigure() < 0) return result;
    const VSnapInfo& info = figure.snapInfo;
    switch (info.kind) {
      case VSnapInfo::kSegment:
      case VSnapInfo::kFourPointArc: kind = 1; break;
      case VSnapInfo::kArcCcw:
      case VSnapInfo::kArcCw:
      case VSnapInfo::kEllipse: kind = info.kind; break;
      default: return result;
    }
    p1 = info.points[0];
    p2 = info.points[1];
    p3 = info.points[2];
  }
  VisitorSchnittF4 cut;
  VisFilter1::Schnittpunkt filter(&cut);
  cut.SetFigure(kind, p1, p2, p3);
  StandardRun(cut, s->x, s->y, t);
  if (Found(cut)) {
    *r = cut.snapInfo.snapped;
    result = 1;
  }
  return result;
}

int32_t SnapMidpoint(const Punkt3D* s, Punkt3D* r, int32_t flag) {
  if (!s || !r) return 0;
  VisitorSnap v;
  VisFilter1::Normal filter(&v);
  v.ReadDisplayOptions();
  v.SnapAt(s->x, s->y, ActiveWindowBox());
  RunVisitor(v);
  if (flag) SnapKernelInputLine(v);
  if (!Found(v)) return 0;
  const VSnapInfo& info = v.snapInfo;
  const Punkt3D& a = info.points[0];
  const Punkt3D& b = info.points[1];
  switch (info.kind) {
    case VSnapInfo::kSegment:
    case VSnapInfo::kFourPointArc: *r = (a + b) * 0.5; return 1;
    case VSnapInfo::kArcCcw:
    case VSnapInfo::kArcCw: {
      const Punkt3D& c = info.points[2];
      double dx = 1.0, dy = 0.0;
      const Punkt3D& from = info.kind == VSnapInfo::kArcCcw ? a : b;
      const Punkt3D& to = info.kind == VSnapInfo::kArcCcw ? b : a;
      const double length = Dist2D(from.x, from.y, to.x, to.y);
      if (length > 0) {
        dx = (to.x - from.x) / length;
        dy = (to.y - from.y) / length;
      }
      const double radius = Dist2D(c.x, c.y, a.x, a.y);
      *r = Punkt3D(c.x + radius * dy, c.y - radius * dx, 0.0);
      return 1;
    }
    default: return 0;
  }
}

// ---- kernel-callable services

void KernelSnapTypedPoint(const int32_t& kind, const double& x, const double& y, double& ox, double& oy, double& oz,
                          int32_t& point) {
  point = -1;
  if (kind != 1 && kind != 5 && kind != 54) return;
  VisitorSnapPoint v;
  std::unique_ptr<VisFilter> filter;
  if (kind == 1)
    filter = std::make_unique<VisFilter1::Punkt>(&v);
  else if (kind == 5)
    filter = std::make_unique<VisFilter1::ProfilPunkt>(&v);
  else
    filter = std::make_unique<VisFilter1::FPfad>(&v);
  StandardRun(v, x, y, GETFENST10());
  if (!Found(v)) return;
  WritePoint(v, ox, oy, oz);
  point = v.snapInfo.GetPointNumber();
}

void KernelSnapDimPoint(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& point) {
  point = -1;
  VisitorSnapPointMK v;
  VisFilter1::BEMA_EING filter(&v);
  if (MacroIsRunning()) v.viewTest = 0;
  StandardRun(v, x, y, GETFENST10());
  if (Found(v) && v.snapInfo.GetPointNumber() == 0) RevisitSnappedElement(v);
  if (!Found(v)) return;
  WritePoint(v, ox, oy, oz);
  point = v.snapInfo.GetPointNumber();
}

void KernelSnapDimFigure(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& object3D,
                         int32_t& figure2D) {
  object3D = figure2D = -1;
  VisitorSnap v;
  VisFilter1::BEMA_EING filter(&v);
  StandardRun(v, x, y, GETFENST10());
  if (!Found(v)) return;
  WritePoint(v, ox, oy, oz);
  object3D = v.snapInfo.GetPicked3DObject(1);
  figure2D = filter.GetPicked2DFigure();
}

void KernelMacroSnap(const double& x, const double& y, double& ox, double& oy, int32_t& object3D,
                     int32_t& figure2D) {
  object3D = figure2D = -1;
  VisitorSnap v;
  // The macro run-time's choice of the wall filter comes with the run-time;
  // until then every macro snap takes the plain filter.
  auto filter = std::make_unique<VisFilter1::Normal>(&v);
  StandardRun(v, x, y, GETFENST10());
  if (!Found(v)) return;
  double z = 0.0;
  WritePoint(v, ox, oy, z);
  object3D = v.snapInfo.GetPicked3DObject(1);
  figure2D = filter->GetPicked2DFigure();
}

namespace {

using PathSplit = void (*)(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group);

// A trim pick with its filter; a pick that found no figure is looked for
// again on its element alone in section and plan views.
template <class Filter>
void TrimPick(double x, double y, double& ox, double& oy, double& oz, int32_t& figure2D, int32_t& element3D,
              int32_t& group, PathSplit split) {
  figure2D = element3D = group = -1;
  VisitorSnap v;
  Filter filter(&v);
  StandardRun(v, x, y, GETFENST10());
  if (v.snapInfo.GetLast2DFigure() <= 0) RevisitSnappedElement(v);
  if (!Found(v)) return;
  WritePoint(v, ox, oy, oz);
  split(&v.snapInfo, &figure2D, &element3D, &group);
}

}  // namespace

void PickTrimFigure(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& figure2D,
                    int32_t& element3D, int32_t& group) {
  TrimPick<VisFilter1::TRIM_VERS1>(x, y, ox, oy, oz, figure2D, element3D, group, SplitTrimPath);
}

void PickTrimBoundary(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& figure2D,
                      int32_t& element3D, int32_t& group) {
  TrimPick<VisFilter1::TRIM_VERS2>(x, y, ox, oy, oz, figure2D, element3D, group, SplitSnapPath);
}

void PickWallEnd(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& figure2D,
                 int32_t& element3D, int32_t& group) {
  TrimPick<VisFilter1::TRIM_WEND>(x, y, ox, oy, oz, figure2D, element3D, group, SplitSnapPath);
}

void KernelPickAngleFigure(const double& x, const double& y, const int32_t& mode, double& ox, double& oy,
                           int32_t& element, int32_t& object3D) {
  element = object3D = 0;
  VisitorSnap v;
  VisFilter1::Messen filter(&v);
  StandardRun(v, x, y, GETFENST10());
  if (!Found(v)) return;
  const int32_t e = filter.GetPicked2DFigure();
  if (e <= 0) return;
  double z = 0.0;
  WritePoint(v, ox, oy, z);
  int32_t type = 0;
  if (FigureClass(e, type) != 1) return;
  const bool taken = type == 1 || type == 10 || (type == 11 && mode > 0) ||
                     ((type == 3 || type == 4 || type == 5) && mode == 2);
  if (!taken) return;
  element = e;
  object3D = v.snapInfo.GetPicked3DObject(1);
}

void KernelPickLineOrArc(const double& x, const double& y, double& ox, double& oy, int32_t& element,
                         int32_t& object3D) {
  element = object3D = -1;
  VisitorSnap v;
  VisFilter1::Messen filter(&v);
  StandardRun(v, x, y, GETFENST10());
  if (!Found(v)) return;
  double z = 0.0;
  WritePoint(v, ox, oy, z);
  const int32_t e = filter.GetPicked2DFigure();
  int32_t type = 0;
  if (e <= 0 || FigureClass(e, type) != 1) return;
  if (type != 1 && type != 3 && type != 4 && type != 5 && type != 10) return;
  element = e;
  object3D = v.snapInfo.GetPicked3DObject(1);
}

void KernelPickArcCentre(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& element) {
  element = -1;
  VisitorSnap v;
  VisFilter1::Messen filter(&v);
  StandardRun(v, x, y, GETFENST10());
  if (!Found(v)) return;
  const int32_t kind = v.snapInfo.kind;
  if (kind != VSnapInfo::kArcCcw && kind != VSnapInfo::kArcCw && kind != VSnapInfo::kEllipse &&
      kind != VSnapInfo::kFourPointArc)
    return;
  element = v.snapInfo.GetLast2DFigure();
  v.snapInfo.GetThirdPoint(&ox, &oy, &oz);
}

void KernelSnapIntersection(const double& x, const double& y, double& ox, double& oy, int32_t& flag) {
  flag = SnapIntersectionAtXY(Punkt3D(x, y, 0.0), ox, oy, 0) != 0 ? 0 : -1;
}

void KernelSnapMidpoint(const double& x, const double& y, double& ox, double& oy, int32_t& flag) {
  flag = SnapBisectorAtXY(Punkt3D(x, y, 0.0), ox, oy, 0) != 0 ? 0 : -1;
}

void KernelFindListPoint(const int32_t& list, const double& x, const double& y, const double& z, double& ox,
                         double& oy, double& oz, int32_t& point) {
  point = -1;
  if (list == 0) return;
  constexpr double kNear = 0.1;
  VisitorSnapPoint v;
  VisFilter1::Punkt filter(&v);
  v.SnapAtTol(x, y, Box(x - kNear, y - kNear, x + kNear, y + kNear), kNear);
  v.SetZ(z);
  v.viewTest = 0;
  ViewStateScope scope(v, 0, -1e10, 1e10, 1);
  int32_t cursor = list, first = 0;
  if (MemListNext(cursor, first)) v.VisitObject(first, 0);
  if (Found(v)) {
    WritePoint(v, ox, oy, oz);
    if (PunkteEqualTol(v.snapInfo.snapped, Punkt3D(x, y, z))) point = v.snapInfo.GetPointNumber();
  }
  if (point > 0) return;
  v.VisitList(list, 0);
  if (!Found(v)) return;
  WritePoint(v, ox, oy, oz);
  point = v.snapInfo.GetPointNumber();
}

void KernelPickElementEdge(const int32_t& element, const double& x, const double& y, double& ox, double& oy,
                           double& oz, int32_t& figure2D) {
  figure2D = -1;
  VisitorSnap v;
  VisFilter1::Normal filter(&v);
  ListRun(v, GETATT(element, 11), x, y);
  if (!Found(v)) return;
  figure2D = filter.GetPicked2DFigure();
  WritePoint(v, ox, oy, oz);
}

void KernelSnapElementPoint(const int32_t& element, const double& x, const double& y, double& ox, double& oy,
                            double& oz, int32_t& point) {
  point = -1;
  VisitorSnapPoint v;
  VisFilter1::Punkt filter(&v);
  ListRun(v, GETATT(element, 11), x, y);
  if (!Found(v)) return;
  WritePoint(v, ox, oy, oz);
  point = v.snapInfo.GetPointNumber();
}

void KernelDimLineCuts(const double& x1, const double& y1, const double& x2, const double& y2) {
  VisitorSchnittMK v;
  VisFilter1::MK_Schnitt filter(&v);
  v.SetFigure(1, Punkt3D(x1, y1, 0.0), Punkt3D(x2, y2, 0.0), Punkt3D());
  const double tolerance = 0.5 * std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
  StandardRun(v, 0.5 * (x1 + x2), 0.5 * (y1 + y2), tolerance);
}
