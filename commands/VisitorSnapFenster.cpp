#include "commands/VisitorSnapFenster.h"

#include <algorithm>
#include <cmath>

#include "commands/VisFilter.h"
#include "geom/Box.h"
#include "graphics/DrawServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"
#include "model/AObj.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

double Normalised(double t) {
  t = std::fmod(t, kTwoPi);
  return t < 0 ? t + kTwoPi : t;
}

}  // namespace

VisitorSnapFenster::VisitorSnapFenster() { boxTestMode = 0; }

void VisitorSnapFenster::SetWindow(double x1, double y1, double x2, double y2, double angle, const Box& clip) {
  Box b(x1, y1, x2, y2);
  if (angle != 0.0) {
    turned = 1;
    const double c = std::cos(angle), s = std::sin(angle);
    // The extents of the rectangle along its two sides.
    const double w = (x2 - x1) * c + (y2 - y1) * s;
    const double h = -(x2 - x1) * s + (y2 - y1) * c;
    b.Extend(x1 + w * c, y1 + w * s);
    b.Extend(x1 - h * s, y1 + h * c);
    rotC = c;
    rotS = -s;
    double u1, v1, u2, v2;
    ToWindow(x1, y1, u1, v1);
    ToWindow(x2, y2, u2, v2);
    umin = std::min(u1, u2);
    umax = std::max(u1, u2);
    vmin = std::min(v1, v2);
    vmax = std::max(v1, v2);
  }
  Box cut;
  cut.xmin = std::max(b.xmin, clip.xmin);
  cut.ymin = std::max(b.ymin, clip.ymin);
  cut.xmax = std::min(b.xmax, clip.xmax);
  cut.ymax = std::min(b.ymax, clip.ymax);
  SetClipBox(cut);
}

void VisitorSnapFenster::ToWindow(double x, double y, double& u, double& v) const {
  u = x * rotC - y * rotS;
  v = x * rotS + y * rotC;
}

bool VisitorSnapFenster::InsideBounds(double u, double v) const {
  return u >= umin && u <= umax && v >= vmin && v <= vmax;
}

bool VisitorSnapFenster::Inside(double x, double y) const {
  const Box& box = ClipBox();
  if (x < box.xmin || x > box.xmax || y < box.ymin || y > box.ymax) return false;
  if (turned == 0) return true;
  double u, v;
  ToWindow(x, y, u, v);
  return InsideBounds(u, v);
}

int32_t VisitorSnapFenster::CombineStates(int32_t earlier, int32_t later) {
  if (earlier == -1) return later;
  if (later == -1) return earlier;
  if (earlier == later && (earlier == 0 || earlier == 2)) return earlier;
  return 1;
}

void VisitorSnapFenster::MergeState(int32_t state) { insideState = CombineStates(insideState, state); }

int32_t VisitorSnapFenster::Visit(ObjRef& reference) {
  const int32_t outer = depth > 0 ? insideState : -1;
  insideState = -1;
  accepted_ = 0;
  const int32_t result = VisitorSnap::Visit(reference);
  // Members of a placed library symbol are never collected by themselves.
  if (accepted_ != 0 && layerTestOff == 0 && state1 == 0 && filter != nullptr)
    filter->Collect(&reference, &collected, &insideState);
  insideState = CombineStates(outer, insideState);
  return result;
}

void VisitorSnapFenster::BeginObject(ObjRef& reference) {
  VisitorSnap::BeginObject(reference);
  accepted_ = 1;
}

int32_t VisitorSnapFenster::SetLayer(int32_t layer) {
  const int32_t result = VisitorSnap::SetLayer(layer);
  if (result == 0) insideState = 0;
  return result;
}

void VisitorSnapFenster::VisitMZug(Ao::OTyp& object) {
  if (object.ref == nullptr) return;
  const int32_t walls = GETATT(object.ref->objectNumber, 17);
  if (walls < 1) return;
  OwnerRefScope owner(object.ref);
  VisitList(walls, owner.Extra());
}

void VisitorSnapFenster::LineOut(const Punkt3D& a, const Punkt3D& b, int32_t, int32_t) {
  if (ClipBox().IsEmpty()) {
    MergeState(2);
    return;
  }
  MergeState((Inside(a.x, a.y) ? 1 : 0) + (Inside(b.x, b.y) ? 1 : 0));
}

int32_t VisitorSnapFenster::PolygonState(int32_t count, const Punkt3D* points) const {
  if (ClipBox().IsEmpty()) return 2;
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i)
    if (Inside(points[i].x, points[i].y)) ++n;
  return n == count ? 2 : n > 0 ? 1 : 0;
}

void VisitorSnapFenster::PolylineOut(int32_t count, Punkt3D* points, const int32_t*) {
  MergeState(PolygonState(count, points));
}

void VisitorSnapFenster::PolygonOut(int32_t count, Punkt3D* points, const int32_t*) {
  MergeState(PolygonState(count, points));
}

void VisitorSnapFenster::TextOut(Punkt3D frame[6], const char16_t*, const int32_t*) {
  MergeState(PolygonState(4, frame));
}

bool VisitorSnapFenster::ExtremesInside(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, bool arc,
                                        const Punkt3D& start, const Punkt3D& end) const {
  // Everything in the window's frame when it is turned.
  double cx = centre.x, cy = centre.y, ux = u.x, uy = u.y, vx = v.x, vy = v.y;
  if (turned != 0) {
    ToWindow(centre.x, centre.y, cx, cy);
    ToWindow(u.x, u.y, ux, uy);
    ToWindow(v.x, v.y, vx, vy);
  }
  // The parameters of the start and end on the ellipse c + u cos t + v sin t.
  double t0 = 0.0, sweep = kTwoPi;
  if (arc) {
    const double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-12) return true;
    const auto parameter = [&](const Punkt3D& p) {
      double px = p.x, py = p.y;
      if (turned != 0) ToWindow(p.x, p.y, px, py);
      const double dx = px - cx, dy = py - cy;
      const double a = (dx * vy - dy * vx) / det;
      const double b = (ux * dy - uy * dx) / det;
      return Normalised(std::atan2(b, a));
    };
    t0 = parameter(start);
    sweep = Normalised(parameter(end) - t0);
    if (sweep == 0.0) sweep = kTwoPi;
  }
  const double candidates[4] = {std::atan2(vx, ux), std::atan2(vx, ux) + kTwoPi / 2, std::atan2(vy, uy),
                                std::atan2(vy, uy) + kTwoPi / 2};
  for (double t : candidates) {
    if (arc && Normalised(t - t0) > sweep) continue;
    const double x = cx + ux * std::cos(t) + vx * std::sin(t);
    const double y = cy + uy * std::cos(t) + vy * std::sin(t);
    const bool in = turned != 0 ? InsideBounds(x, y) : Inside(x, y);
    if (!in) return false;
  }
  return true;
}

void VisitorSnapFenster::EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t) {
  if (ClipBox().IsEmpty()) {
    MergeState(2);
    return;
  }
  // Counted through the four extreme points: all inside, some, or none.
  double cx = centre.x, cy = centre.y, ux = u.x, uy = u.y, vx = v.x, vy = v.y;
  if (turned != 0) {
    ToWindow(centre.x, centre.y, cx, cy);
    ToWindow(u.x, u.y, ux, uy);
    ToWindow(v.x, v.y, vx, vy);
  }
  int32_t n = 0;
  const double ts[4] = {std::atan2(vx, ux), std::atan2(vx, ux) + kTwoPi / 2, std::atan2(vy, uy),
                        std::atan2(vy, uy) + kTwoPi / 2};
  for (double t : ts) {
    const double x = cx + ux * std::cos(t) + vx * std::sin(t);
    const double y = cy + uy * std::cos(t) + vy * std::sin(t);
    if (turned != 0 ? InsideBounds(x, y) : Inside(x, y)) ++n;
  }
  MergeState(n == 4 ? 2 : n > 0 ? 1 : 0);
}

void VisitorSnapFenster::EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                                        const Punkt3D& u, const Punkt3D& v, int32_t, int32_t) {
  if (ClipBox().IsEmpty()) {
    MergeState(2);
    return;
  }
  const int32_t k = (Inside(start.x, start.y) ? 1 : 0) + (Inside(end.x, end.y) ? 1 : 0);
  if (k < 2) {
    MergeState(k);
    return;
  }
  MergeState(ExtremesInside(centre, u, v, true, start, end) ? 2 : 1);
}

// ---- the point window

VisitorSnapFensterPoint::VisitorSnapFensterPoint() {
  insideState = -1;
  collected = 0;
  turned = 0;
  pointsOnly = 1;
  boxTestMode = 0;
  allInside = 0;
}

int32_t VisitorSnapFensterPoint::Visit(ObjRef& reference) { return VisitorSnap::Visit(reference); }

int32_t VisitorSnapFensterPoint::Accept(ObjRef& reference) {
  const int32_t result = VisitorSnap::Accept(reference);
  if (result == 0 && reference.activity > 0) allInside = 0;
  return result;
}

int32_t VisitorSnapFensterPoint::IsLayerVisible(int32_t layer) {
  const int32_t result = VisitorSnap::IsLayerVisible(layer);
  if (result == 0) allInside = 0;
  return result;
}

int32_t VisitorSnapFensterPoint::SetLayer(int32_t layer) {
  const int32_t result = VisitorSnap::SetLayer(layer);
  if (result == 0) {
    allInside = 0;
    insideState = 0;
  }
  return result;
}

void VisitorSnapFensterPoint::Push(int32_t number) {
  if (number >= 1) collected = LISPUSH(collected, number);
}

// The box of an empty window holds no point here.
void VisitorSnapFensterPoint::Offer(const Punkt3D& p, int32_t number) {
  if (!ClipBox().IsEmpty() && Inside(p.x, p.y)) Push(number);
  else allInside = 0;
}

void VisitorSnapFensterPoint::LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) {
  Offer(a, tagA);
  Offer(b, tagB);
}

void VisitorSnapFensterPoint::TextOut(Punkt3D frame[6], const char16_t*, const int32_t* tags) {
  if (tags == nullptr) return;
  Offer(frame[4], tags[4]);
}

void VisitorSnapFensterPoint::PolyPoints(int32_t count, const Punkt3D* points, const int32_t* tags) {
  if (tags == nullptr) return;
  if (filter != nullptr && filter->windowMode == 2) {
    for (int32_t i = 0; i < count; ++i)
      if (ClipBox().IsEmpty() || !Inside(points[i].x, points[i].y)) {
        allInside = 0;
        return;
      }
    for (int32_t i = 0; i < count; ++i) Push(tags[i]);
    return;
  }
  for (int32_t i = 0; i < count; ++i) Offer(points[i], tags[i]);
}

void VisitorSnapFensterPoint::PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) {
  PolyPoints(count, points, tags);
}

void VisitorSnapFensterPoint::PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) {
  PolyPoints(count, points, tags);
}

void VisitorSnapFensterPoint::EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D&, int32_t tag) {
  // The centre never spoils; the start of the full ellipse does.
  if (!ClipBox().IsEmpty() && Inside(centre.x, centre.y)) Push(curveCentreTag);
  Offer(centre + u, tag);
}

void VisitorSnapFensterPoint::EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                                             const Punkt3D&, const Punkt3D&, int32_t startTag, int32_t endTag) {
  if (!ClipBox().IsEmpty() && Inside(centre.x, centre.y)) Push(curveCentreTag);
  Offer(start, startTag);
  Offer(end, endTag);
}

void VisitorSnapFensterPoint::VisitBibQuad(Ao::OTyp& object) {
  PushAlleInnen scope(this);
  VisitorSnap::VisitBibQuad(object);
}

void VisitorSnapFensterPoint::VisitLquFlach(Ao::OTyp& object) {
  PushAlleInnen scope(this);
  VisitorSnap::VisitLquFlach(object);
}

void VisitorSnapFensterPoint::VisitFPfad(Ao::OTyp& object) {
  PushAlleInnen scope(this);
  VisitorSnap::VisitFPfad(object);
}

void VisitorSnapFensterPoint::VisitVBlock(Ao::OTyp& object) {
  if (object.ref == nullptr) return;
  const int32_t members = GETATT(object.ref->objectNumber, 17);
  OwnerRefScope owner(object.ref);
  ++blockDepth;
  if (GetDrawServices().GetParInt(kParWithBlock) != 1) {
    // Every member's points count by themselves.
    if (members > 0) VisitList(members, owner.Extra());
  } else {
    // The block as a whole: its points only when all lie inside.
    PushAlleInnen scope(this);
    if (members > 0) VisitList(members, owner.Extra());
  }
  --blockDepth;
}

VisitorSnapFensterPoint::PushAlleInnen::PushAlleInnen(VisitorSnapFensterPoint* visitor)
    : m_visitor(visitor), m_savedFlag(visitor->allInside), m_savedList(visitor->collected) {
  visitor->allInside = 1;
  visitor->collected = 0;
}

VisitorSnapFensterPoint::PushAlleInnen::~PushAlleInnen() {
  int32_t scope = m_visitor->collected;
  m_visitor->collected = m_savedList;
  if (m_visitor->allInside == 1) {
    int32_t value = 0;
    while (scope > 0) {
      scope = LISPOP(scope, value);
      m_visitor->collected = LISPUSH(m_visitor->collected, value);
    }
  }
  DELLIS(scope);
  m_visitor->allInside = m_savedFlag;
}

int32_t CollectInVisibleWindow(VisFilter& filter) {
  VisitorSnapFenster visitor;
  filter.Attach(&visitor);
  const double* w = CKONST.window;
  visitor.SetWindow(w[0], w[1], w[2], w[3], 0.0, Box(w[0], w[1], w[2], w[3]));
  visitor.VisitList(GETOBJLIS(), 0);
  return visitor.collected;
}
