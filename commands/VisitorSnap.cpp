#include "commands/VisitorSnap.h"
#include "commands/formattedtext/SnapTextDrawer.h"
#include "graphics/formattedtext/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "commands/BodySnapOps.h"
#include "commands/VisFilter.h"
#include "graphics/PlanBoxIndex.h"
#include "kernel/views.h"
#include "macro/MacroRuntime.h"
#include "model/AObj.h"
#include "model/AoBogen4P.h"
#include "model/AoProfil.h"
#include "store/PktMem.h"

namespace {

// A segment shorter than this in x and in y has no foot.
constexpr double kNoLine = 1e-12;
constexpr double kOnSegment = 5e-7;
constexpr double kSameEnd = 1e-6;

// The foot F of the perpendicular from s on the line p-q with its plan
// distance; false when the foot lies outside the segment or there is no line.
bool SegmentFoot(const Punkt3D& s, const Punkt3D& p, const Punkt3D& q, Punkt3D& foot, double& d) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  if (std::fabs(dx) < kNoLine && std::fabs(dy) < kNoLine) return false;
  const double t = ((s.x - p.x) * dx + (s.y - p.y) * dy) / (dx * dx + dy * dy);
  foot = Punkt3D(p.x + t * dx, p.y + t * dy, 0.0);
  d = Dist2D(s.x, s.y, foot.x, foot.y);
  const double length = Dist2D(p.x, p.y, q.x, q.y);
  return Dist2D(p.x, p.y, foot.x, foot.y) < length + kOnSegment &&
         Dist2D(q.x, q.y, foot.x, foot.y) < length + kOnSegment;
}

// The point of the ellipse (centre, a, b) at the parameter angle of s; for a
// circle the nearest point. An axis pair without inverse maps s unchanged.
Punkt3D EllipsePointTowards(const Punkt3D& s, const Punkt3D& centre, const Punkt3D& a, const Punkt3D& b) {
  const double det = a.x * b.y - b.x * a.y;
  double u = s.x - centre.x, w = s.y - centre.y;
  if (det != 0.0) {
    const double ru = (b.y * u - b.x * w) / det;
    const double rw = (-a.y * u + a.x * w) / det;
    u = ru;
    w = rw;
  } else {
    u = s.x;
    w = s.y;
  }
  Punkt3D unit(u, w, 0.0);
  unit.Normalize();
  return centre + a * unit.x + b * unit.y;
}

bool SameIn2D(const Punkt3D& a, const Punkt3D& b) {
  return std::fabs(a.x - b.x) < kSameEnd && std::fabs(a.y - b.y) < kSameEnd;
}

}  // namespace

VSnapInfo::VSnapInfo() { path.fill(-1); }

void VSnapInfo::GetPoint(double* x, double* y, double* z) const {
  if (x) *x = snapped.x;
  if (y) *y = snapped.y;
  if (z) *z = snapped.z;
}

void VSnapInfo::GetThirdPoint(double* x, double* y, double* z) const {
  if (x) *x = points[2].x;
  if (y) *y = points[2].y;
  if (z) *z = points[2].z;
}

int32_t VSnapInfo::GetPicked3DObject(int32_t flag) const {
  int32_t r = 0;
  for (int i = 0; i < kPathSize && path[static_cast<std::size_t>(i)] > 0; ++i) {
    const int32_t e = path[static_cast<std::size_t>(i)];
    const ObjRef er(e, 0);
    if (er.objClass != 2) continue;
    int32_t c = e;
    int32_t t = er.typeCode;
    if (t == 24 && i + 1 < kPathSize && path[static_cast<std::size_t>(i + 1)] > 0) {
      const int32_t n = path[static_cast<std::size_t>(i + 1)];
      t = ObjRef(n, 0).typeCode;
      if (t == 25 || t == 68) c = n;
      if (t == 23) c = 0;
    }
    if (t == 6 || (flag == 0 && c > 0)) return c;
    r = c;
  }
  return r;
}

int32_t VSnapInfo::GetLast2DFigure() const {
  int32_t found = 0;
  for (int i = 0; i < kPathSize; ++i) {
    const int32_t e = path[static_cast<std::size_t>(i)];
    if (e <= 0) break;
    if (ObjRef(e, 0).objClass == 1) found = e;
  }
  return found;
}

VisitorSnap::VisitorSnap() {
  visitorKind = 3;
  LoadViewMatrices();
  ReadDisplayOptions();
  drawPass = 2;
  boxTestMode = 1;
  InstallBodySnapOps();
}

VisitorSnap::~VisitorSnap() = default;

void VisitorSnap::ResetPath() {
  for (ObjRef& r : objectStack) r = ObjRef();
  foundFlag = -1;
}

void VisitorSnap::SnapAt(double x, double y, const Box& clip) { Snap(x, y, clip, GETFENST10()); }

void VisitorSnap::SnapAtTol(double x, double y, const Box& clip, double t) { Snap(x, y, clip, t); }

void VisitorSnap::Snap(double x, double y, const Box& clip, double t) {
  searchPoint = Punkt3D(x, y, 0.0);
  tolerance = t;
  if (MacroIsRunning())
    SetClipBox(Box(x - t, y - t, x + t, y + t));
  else
    SetClipBox(clip);
  SetSearchBox();
}

void VisitorSnap::SetSearchBox() {
  const Box& c = ClipBox();
  const double x = searchPoint.x, y = searchPoint.y, t = tolerance;
  Box b;
  b.xmin = std::max(x - t, c.xmin);
  b.ymin = std::max(y - t, c.ymin);
  b.xmax = std::min(x + t, c.xmax);
  b.ymax = std::min(y + t, c.ymax);
  SetClipBox(b);
}

int32_t VisitorSnap::InClipBox(const Punkt3D& p) const {
  const Box& c = ClipBox();
  return c.xmin <= p.x && p.x <= c.xmax && c.ymin <= p.y && p.y <= c.ymax ? 1 : 0;
}

void VisitorSnap::RecordPath() {
  foundFlag = 1;
  snapInfo.partNumber = partNumber;
  const int n = std::clamp(depth, 0, kMaxDepth);
  for (int i = 0; i < n; ++i)
    snapInfo.path[static_cast<std::size_t>(i)] = objectStack[static_cast<std::size_t>(i + 1)].objectNumber;
  if (n < VSnapInfo::kPathSize) snapInfo.path[static_cast<std::size_t>(n)] = -1;
}

int32_t VisitorSnap::TestSegment(const Punkt3D& p, const Punkt3D& q, const int32_t* numbers) {
  if (!numbers) return 0;
  Punkt3D foot;
  double d = 0.0;
  if (numbers[0] == numbers[1] && numbers[0] > 0) {
    foot = p;
    d = Dist2D(searchPoint.x, searchPoint.y, p.x, p.y);
  } else if (!SegmentFoot(searchPoint, p, q, foot, d)) {
    return 0;
  }
  if (d > tolerance || InClipBox(foot) == 0) return 0;
  foot.z = p.z;
  const double length = Dist2D(p.x, p.y, q.x, q.y);
  if (p.z != q.z && length > 0) foot.z = p.z + (q.z - p.z) * Dist2D(p.x, p.y, foot.x, foot.y) / length;
  snapInfo.snapped = foot;
  snapInfo.kind = VSnapInfo::kSegment;
  snapInfo.numbers[0] = std::max(numbers[0], 0);
  snapInfo.numbers[1] = std::max(numbers[1], 0);
  snapInfo.points[0] = p;
  snapInfo.points[1] = q;
  RecordPath();
  // A segment of a four-point arc also reports the arc's constructed centre.
  if (depth >= 1 && depth <= kMaxDepth) {
    ObjRef& inner = objectStack[static_cast<std::size_t>(depth)];
    if (inner.objClass == 1 && inner.typeCode == 10) {
      ObjRef r(inner.objectNumber, 0);
      const Ao::Bogen4P arc(&r);
      if (arc.first > 0 && arc.second > 0 && arc.third > 0 && arc.fourth > 0) {
        Punkt3D q1, q2, q3, q4;
        PktMemGetPunkt(arc.first, q1);
        PktMemGetPunkt(arc.second, q2);
        PktMemGetPunkt(arc.third, q3);
        PktMemGetPunkt(arc.fourth, q4);
        Punkt3D centre;
        if (IntersectLines3D(q2, (q1 + q3) * 0.5, q3, (q2 + q4) * 0.5, centre) == 1) {
          Punkt3D view;
          if (ProjectPoint(centre, view)) {
            snapInfo.kind = VSnapInfo::kFourPointArc;
            snapInfo.points[2] = view;
          }
        }
      }
    }
  }
  tolerance = d;
  SetSearchBox();
  return 1;
}

int32_t VisitorSnap::VisitDrawing(int32_t list) {
  const std::vector<PlanBoxIndex::Entry>* entries =
      depth == 0 && HitsInClipBox() ? PlanBoxIndex::For(*this, list) : nullptr;
  if (!entries) return VisitList(list, 0);
  const PlanBoxIndex::Hold hold;
  // The clip box shrinks with every hit, so each object meets the box of the moment.
  for (const PlanBoxIndex::Entry& e : *entries)
    if (PlanBoxIndex::Meets(e.box, ClipBox())) VisitObject(e.object, 0);
  return 0;
}

int32_t VisitorSnap::Accept(ObjRef& reference) {
  if (VisitorGraf::Accept(reference) == 0) return 0;
  return filter ? filter->AcceptObject(&reference) : 1;
}

int32_t VisitorSnap::IsLayerVisible(int32_t layer) {
  return filter ? filter->AcceptLayer(layer) : Visitor3D::IsLayerVisible(layer);
}

int32_t VisitorSnap::IsViewVisible(int32_t viewCode) {
  if (viewTest == 0) return 1;
  return Visitor3D::ViewVisible(viewCode);
}

void VisitorSnap::BeginObject(ObjRef& reference) {
  if (depth >= 1 && depth <= kMaxDepth) objectStack[static_cast<std::size_t>(depth)] = reference;
}

// Every object offers its own snap form; kinds without one draw themselves.
void VisitorSnap::VisitOther(Ao::OTyp& object) { object.Snap(*this); }

int32_t VisitorSnap::TextBlock3D(TirkEditDocument& document, const double origin[2], const int32_t* tags) {
  if (LinesWanted() != 0) {
    SnapTextDrawer drawer(*this);
    DrawTextBlock(document, drawer);
  }
  // A search for texts meets the laid-out box as the text's frame.
  int32_t r[4];
  if (TextsWanted() != 0 && TextBounds(document, true, r, false)) {
    Punkt3D frame[6] = {{double(r[0]), double(r[3]), 0}, {double(r[2]), double(r[3]), 0},
                        {double(r[2]), double(r[1]), 0}, {double(r[0]), double(r[1]), 0},
                        {origin[0], origin[1], 0},       {origin[0] + 1000.0, origin[1], 0}};
    const int32_t reference = tags ? tags[0] : 0;
    const int32_t numbers[6] = {0, 0, 0, 0, reference, 0};
    Text3D(frame, u" ", numbers);
  }
  return 1;
}

int32_t VisitorSnap::SetLayer(int32_t l) {
  VisitorGraf::SetLayer(l);
  return filter ? filter->AcceptLayerForEdit(l) : 1;
}

int32_t VisitorSnap::SetColourLineType(int32_t c, int32_t t) {
  VisitorGraf::SetColourLineType(c, t);
  if (substituteColour > 0 && c == 0) c = displayOptions[5];
  if (filter) return filter->AcceptColour(c, t);
  return c == 0 && fillBodyLevel > 0 ? 0 : 1;
}

int32_t VisitorSnap::LinesWanted() { return filter ? filter->SnapLines() : 1; }
int32_t VisitorSnap::TextsWanted() { return filter ? filter->SnapTexts() : 1; }

void VisitorSnap::LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) {
  if (LinesWanted() == 0) return;
  const Box& c = ClipBox();
  if (c.xmin > std::max(a.x, b.x) || std::min(a.x, b.x) > c.xmax || c.ymin > std::max(a.y, b.y) ||
      std::min(a.y, b.y) > c.ymax)
    return;
  const int32_t numbers[2] = {tagA, tagB};
  TestSegment(a, b, numbers);
}

void VisitorSnap::PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) {
  if (LinesWanted() == 0) return;
  for (int32_t i = 1; i < count; ++i) {
    const int32_t numbers[2] = {tags ? tags[i - 1] : 0, tags ? tags[i] : 0};
    TestSegment(points[i - 1], points[i], numbers);
  }
}

void VisitorSnap::PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) {
  if (LinesWanted() == 0) return;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t j = (i + 1) % count;
    const int32_t numbers[2] = {tags ? tags[i] : 0, tags ? tags[j] : 0};
    TestSegment(points[i], points[j], numbers);
  }
}

void VisitorSnap::EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) {
  if (LinesWanted() == 0) return;
  const Punkt3D p = EllipsePointTowards(searchPoint, centre, u, v);
  const double d = Dist2D(searchPoint.x, searchPoint.y, p.x, p.y);
  if (d > tolerance || InClipBox(p) == 0) return;
  snapInfo.snapped = p;
  snapInfo.kind = VSnapInfo::kEllipse;
  snapInfo.numbers[0] = snapInfo.numbers[1] = std::max(tag, 0);
  snapInfo.points[0] = snapInfo.points[1] = centre + u;
  TakeCurve(centre, u, v, d);
}

void VisitorSnap::EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                                 const Punkt3D& v, int32_t startTag, int32_t endTag) {
  if (LinesWanted() == 0) return;
  Punkt3D p = EllipsePointTowards(searchPoint, centre, u, v);
  const double d = Dist2D(searchPoint.x, searchPoint.y, p.x, p.y);
  if (d > tolerance) return;
  const double orientation = SideOfLine2D(v.x, v.y, 0.0, 0.0, u.x, u.y);
  const double side = SideOfLine2D(p.x, p.y, start.x, start.y, end.x, end.y);
  const bool clockwise = orientation > 0;
  const bool onArc = clockwise ? side < 0 : side > 0;
  if (!onArc) {
    if (SameIn2D(p, start))
      p = start;
    else if (SameIn2D(p, end))
      p = end;
    else
      return;
  }
  if (InClipBox(p) == 0) return;
  snapInfo.snapped = p;
  snapInfo.kind = clockwise ? VSnapInfo::kArcCw : VSnapInfo::kArcCcw;
  snapInfo.numbers[0] = std::max(startTag, 0);
  snapInfo.numbers[1] = std::max(endTag, 0);
  snapInfo.points[0] = start;
  snapInfo.points[1] = end;
  TakeCurve(centre, u, v, d);
}

void VisitorSnap::TakeCurve(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, double d) {
  snapInfo.numbers[2] = std::max(curveCentreTag, 0);
  snapInfo.points[2] = centre;
  snapInfo.points[3] = u;
  snapInfo.points[4] = v;
  RecordPath();
  tolerance = d;
  SetSearchBox();
}

void VisitorSnap::TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags) {
  if (TextsWanted() == 0) return;
  int32_t accepted = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const int32_t numbers[2] = {tags ? tags[i] : 0, tags ? tags[j] : 0};
    accepted |= TestSegment(frame[i], frame[j], numbers);
  }
  if (accepted == 0) return;
  snapInfo.kind = VSnapInfo::kTextEdge;
  snapInfo.partNumber = partNumber;
  // The frame's points in delivery order: corners 1 to 4, reference, direction.
  constexpr int kFrameOrder[4] = {4, 0, 5, 3};
  for (int k = 0; k < 4; ++k) {
    snapInfo.points[static_cast<std::size_t>(2 + k)] = frame[kFrameOrder[k]];
    snapInfo.numbers[static_cast<std::size_t>(2 + k)] = tags ? tags[kFrameOrder[k]] : 0;
  }
  if (!tags) snapInfo.numbers.fill(0);
  snapInfo.text = text ? std::u16string(text) : std::u16string();
  snapInfo.textAttr = textStyle;
}

int32_t VisitorSnap::SetPartNumber(int32_t part) {
  const int32_t previous = partNumber;
  partNumber = part;
  return previous;
}

VSnapZusatzinfo::VSnapZusatzinfo(VisitorSnap* visitor, int32_t value)
    : m_visitor(visitor), m_saved(visitor ? visitor->partNumber : 0) {
  if (m_visitor) m_visitor->partNumber = value;
}

VSnapZusatzinfo::~VSnapZusatzinfo() {
  if (m_visitor) m_visitor->partNumber = m_saved;
}

VisitorSnapBemtext::VisitorSnapBemtext(int32_t wanted) : wantedPart(wanted) { boxTestMode = 0; }

void VisitorSnapBemtext::TextOut(Punkt3D frame[6], const char16_t*, const int32_t*) {
  if (partNumber != wantedPart || frameCount >= 3) return;
  for (int i = 0; i < 6; ++i) frames[static_cast<std::size_t>(frameCount * 6 + i)] = frame[i];
  ++frameCount;
}
