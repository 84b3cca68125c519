#include "graphics/VisitorGraf.h"

#include "geom/PolygonClipping.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/SolidCut.h"
#include "kernel/views.h"
#include "model/AObj.h"
#include "model/LayerServices.h"
#include "params/ParamIds.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTol = 1e-6;
constexpr int kMaxChords = 2000;
// The line-type table's scale of line widths; 1 until the table keeps one.
constexpr double kLineTypeTableScale = 1.0;

// The fill clip's state, shared by every visitor: fills do not interleave.
struct FillClipState {
  Punkt3D lastInput;
  Punkt3D lastEmitted;
  bool first = true;
  bool emptyContour = true;
} g_fill;

}  // namespace

VisitorGraf::VisitorGraf() { VisitorGraf::Reset(); }

int32_t VisitorGraf::Reset() {
  VisitorView::Reset();
  layer = 0;
  colour = 1;
  lineType = 1;
  lineWidth = 0.0;
  drawPass = 3;
  textDrawer = nullptr;
  forcedOutline = 0;
  substituteColour = 0;
  memberIndex = 0;
  boxTestMode = 0;
  requestBits = 0;
  return 1;
}

// The object's plan box is not kept anywhere the walk can read it cheaply,
// so the box test lets every object pass; objects outside the clip box are
// clipped primitive by primitive.
int32_t VisitorGraf::Accept(ObjRef& reference) { return Visitor3D::Accept(reference); }

int32_t VisitorGraf::ClipBoxChanged() {
  if (boxTestMode == 0) return 0;
  Box m = clipBox;
  if (boxTestMode == 2 && !m.IsEmpty()) {
    const double margin = lineWidth * 0.01 * kLineTypeTableScale;
    m.xmin -= margin;
    m.ymin -= margin;
    m.xmax += margin;
    m.ymax += margin;
  }
  modelClip = m;
  if (transformKind == 1 && !m.IsEmpty()) {
    Trafo3D inverse;
    combined.GetInverse(inverse);
    const Punkt3D corners[4] = {{m.xmin, m.ymin, 0}, {m.xmax, m.ymin, 0}, {m.xmax, m.ymax, 0}, {m.xmin, m.ymax, 0}};
    Box b;
    double z0 = 0.0;
    for (int i = 0; i < 4; ++i) {
      Punkt3D p;
      inverse.TransformPunkt(corners[i], p);
      if (i == 0) z0 = p.z;
      if (std::fabs(p.z - z0) >= kTol) {
        transformKind = 2;
        modelClip = m;
        return 0;
      }
      b.Extend(p.x, p.y);
    }
    modelClip = b;
  }
  return 0;
}

void VisitorGraf::VisitOther(Ao::OTyp& object) { object.Draw(*this); }

int32_t VisitorGraf::SetLayer(int32_t l) {
  layer = l;
  return 1;
}

int32_t VisitorGraf::SetColourLineType(int32_t c, int32_t t) {
  colour = c;
  lineType = t;
  return 1;
}

int32_t VisitorGraf::SetTextStyle(const GrafTextAttr& style) {
  textStyle = style;
  return SetColourLineType(style.colour, 1);
}

double VisitorGraf::SetLineWidth(double width) {
  const double previous = lineWidth;
  lineWidth = width;
  ClipBoxChanged();
  return previous;
}

double VisitorGraf::GetLineWidth() { return lineWidth; }

int32_t VisitorGraf::ResolveColour(int32_t c) {
  if (c == -3) return defaultColour;
  if (c == -1) return EBENFARBE(layer);
  return c;
}

int32_t VisitorGraf::ResolveLineType(int32_t t) {
  if (t == -3) return defaultLineType;
  if (t == -1) return EBENLTYP(layer);
  return t;
}

int32_t VisitorGraf::LineByPoints(int32_t a, int32_t b) { return Line3D(Punkt3D(a), Punkt3D(b), a, b); }

int32_t VisitorGraf::Line3D(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) {
  if (transformKind == 0) return LineClip(a, b, tagA, tagB);
  Punkt3D p, q;
  combined.TransformPunkt(a, p);
  combined.TransformPunkt(b, q);
  return LineClip(p, q, tagA, tagB);
}

int32_t VisitorGraf::LineClip(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) {
  if (KeepsSegmentAsItIs(a, b)) {
    LineOut(a, b, tagA, tagB);
    return 1;
  }
  Punkt3D p, q;
  if (!TakeSegmentWhole(a, b, p, q) && ClipSegment(a, b, p, q) == 0) return 0;
  LineOut(p, q, tagA, tagB);
  return 1;
}

void VisitorGraf::LineOut(const Punkt3D&, const Punkt3D&, int32_t, int32_t) {}

int32_t VisitorGraf::Text3D(Punkt3D frame[6], const char16_t* text, const int32_t* tags) {
  if (transformKind != 0)
    for (int i = 0; i < 6; ++i) combined.TransformPunkt(Punkt3D(frame[i]), frame[i]);
  return TextClip(frame, text, tags);
}

int32_t VisitorGraf::TextClip(Punkt3D frame[6], const char16_t* text, const int32_t* tags) {
  if (!ProjectsViewPointsAsTheyAre())
    for (int i = 0; i < 6; ++i)
      if (ProjectViewPoint(Punkt3D(frame[i]), frame[i]) == 0) return 0;
  TextOut(frame, text, tags);
  return 1;
}

void VisitorGraf::TextOut(Punkt3D[6], const char16_t*, const int32_t*) {}

void VisitorGraf::TextRun3D(TextRun& run) {
  static constexpr int32_t kNoTags[6] = {};
  int32_t previous = 0;
  bool numbered = false, held = true;
  GrafTextAttr heldStyle = run.Start();
  for (const TextRun::Group& g : run.Groups()) {
    const int32_t was = SetPartNumber(g.part);
    if (!numbered) previous = was;
    numbered = true;
    if (!held || !SameTextAttr(heldStyle, g.style)) {
      if (SetTextStyle(g.style) == 0) {
        held = false;
        continue;
      }
      heldStyle = g.style;
    }
    for (int32_t i = g.first; i < g.first + g.count; ++i) {
      Punkt3D frame[6];
      const std::array<Punkt3D, 6>& f = run.Frame(i);
      std::copy(f.begin(), f.end(), frame);
      Text3D(frame, run.Text(i), kNoTags);
    }
  }
  if (numbered) SetPartNumber(previous);
}

int32_t VisitorGraf::TextBlock3D(TirkEditDocument&, const double[2], const int32_t*) { return 0; }
int32_t VisitorGraf::TextBlockClip(TirkEditDocument&, const double[2], const int32_t*) { return 0; }

int32_t VisitorGraf::Polyline3D(int32_t count, Punkt3D* points, const int32_t* tags) {
  if (transformKind != 0)
    for (int32_t i = 0; i < count; ++i) combined.TransformPunkt(Punkt3D(points[i]), points[i]);
  return PolylineClip(count, points, tags);
}

int32_t VisitorGraf::PolylineClip(int32_t count, Punkt3D* points, const int32_t* tags) {
  for (int32_t i = 1; i < count; ++i)
    LineClip(points[i - 1], points[i], tags ? tags[i - 1] : 0, tags ? tags[i] : 0);
  return 1;
}

void VisitorGraf::PolylineOut(int32_t, Punkt3D*, const int32_t*) {}

int32_t VisitorGraf::Polygon3D(int32_t count, Punkt3D* points, const int32_t* tags) {
  if (transformKind != 0)
    for (int32_t i = 0; i < count; ++i) combined.TransformPunkt(Punkt3D(points[i]), points[i]);
  return PolygonClip(count, points, tags);
}

int32_t VisitorGraf::PolygonClip(int32_t count, Punkt3D* points, const int32_t* tags) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t j = (i + 1) % count;
    LineClip(points[i], points[j], tags ? tags[i] : 0, tags ? tags[j] : 0);
  }
  return 1;
}

void VisitorGraf::PolygonOut(int32_t, Punkt3D*, const int32_t*) {}

int32_t VisitorGraf::Ellipse3D(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) {
  if (transformKind == 0) return EllipseClip(centre, u, v, tag);
  Punkt3D c, a, b;
  TransformFrame(centre, u, v, c, a, b);
  return EllipseClip(c, a, b, tag);
}

int32_t VisitorGraf::EllipseClip(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) {
  if (NeedsChords(centre, u, v)) return DrawChords(centre, centre + u, centre + u, u, v, 0, tag, tag);
  Punkt3D r;
  if (ProjectViewPoint(centre, r) == 0) return 0;
  if (View().projection == 0) {
    EllipseOut(centre, u, v, tag);
    return 1;
  }
  Punkt3D pu = centre + u, pv = centre + v;
  PROJPKT(pu.x, pu.y, pu.z);
  PROJPKT(pv.x, pv.y, pv.z);
  EllipseOut(r, pu - r, pv - r, tag);
  return 1;
}

void VisitorGraf::EllipseOut(const Punkt3D&, const Punkt3D&, const Punkt3D&, int32_t) {}

int32_t VisitorGraf::EllipticArc3D(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                                   const Punkt3D& v, int32_t startTag, int32_t endTag) {
  if (transformKind == 0) return EllipticArcClip(centre, start, end, u, v, startTag, endTag);
  Punkt3D c, s, e, a, b;
  TransformFrame(centre, u, v, c, a, b);
  combined.TransformPunkt(start, s);
  combined.TransformPunkt(end, e);
  return EllipticArcClip(c, s, e, a, b, startTag, endTag);
}

int32_t VisitorGraf::EllipticArcClip(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                                     const Punkt3D& u, const Punkt3D& v, int32_t startTag, int32_t endTag) {
  if (NeedsChords(centre, u, v)) return DrawChords(centre, start, end, u, v, 1, startTag, endTag);
  Punkt3D r;
  if (ProjectViewPoint(centre, r) == 0) return 0;
  if (View().projection == 0) {
    EllipticArcOut(centre, start, end, u, v, startTag, endTag);
    return 1;
  }
  Punkt3D s = start, e = end, pu = centre + u, pv = centre + v;
  for (Punkt3D* p : {&s, &e, &pu, &pv}) PROJPKT(p->x, p->y, p->z);
  EllipticArcOut(r, s, e, pu - r, pv - r, startTag, endTag);
  return 1;
}

void VisitorGraf::EllipticArcOut(const Punkt3D&, const Punkt3D&, const Punkt3D&, const Punkt3D&, const Punkt3D&,
                                 int32_t, int32_t) {}

int32_t VisitorGraf::NeedsChords(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v) {
  const AView& w = View();
  if (w.projection == 1) return 1;
  if (IsDepthLimitedView() && (!NearlyEqual(u.z, 0.0) || !NearlyEqual(v.z, 0.0))) return 1;
  if (w.IsRangeActive() == 0) return 0;
  Punkt3D c, uw, vw;
  viewInverse.TransformPunkt(centre, c);
  if (c.z < w.rangeLow || c.z > w.rangeHigh) return 1;
  viewInverse.TransformVektor(u, uw);
  viewInverse.TransformVektor(v, vw);
  const double d = std::fabs(vw.z - uw.z);
  return c.z - 2 * d < w.rangeLow || c.z + 2 * d > w.rangeHigh ? 1 : 0;
}

int32_t VisitorGraf::DrawChords(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                                const Punkt3D& v, int arc, int32_t startTag, int32_t endTag) {
  // The frame F: columns u, v, u x v, origin at the centre.
  const Punkt3D w = Cross(u, v);
  Trafo3D frame(u.x, v.x, w.x, centre.x, u.y, v.y, w.y, centre.y, u.z, v.z, w.z, centre.z, 0, 0, 0, 1);
  Trafo3D inverse;
  frame.InvertGeneral(inverse);
  Punkt3D ls, le;
  inverse.TransformPunkt(start, ls);
  inverse.TransformPunkt(end, le);
  if ((ls.x == 0.0 && ls.y == 0.0) || (le.x == 0.0 && le.y == 0.0)) return 0;
  double a0 = 0.0, a1 = 2 * std::numbers::pi;
  if (arc) {
    a0 = std::atan2(ls.y, ls.x);
    a1 = std::atan2(le.y, le.x);
    if (a0 < 0) a0 += 2 * std::numbers::pi;
    if (a1 < 0) a1 += 2 * std::numbers::pi;
    if (a0 > a1) a1 += 2 * std::numbers::pi;
  }
  const double tol = ChordTolerance();
  const double r = Distance(centre, start);
  int n = 0;
  double step = 0.0;
  if (r > tol) {
    step = 2 * std::acos(1 - 0.5 * tol / r);
    const double steps = step > 0 ? (a1 - a0) / step : 0.0;
    if (!(step > 0) || steps >= kMaxChords + 1) {
      step = (a1 - a0) / kMaxChords;
      n = kMaxChords;
    } else {
      n = static_cast<int>(steps);
    }
  }
  const double cs = std::cos(step), sn = std::sin(step);
  Punkt3D local = ls, previous = start;
  int32_t result = 0;
  int32_t tagA = startTag;
  for (int i = 0; i < n; ++i) {
    local = Punkt3D(local.x * cs - local.y * sn, local.x * sn + local.y * cs, local.z);
    Punkt3D next;
    frame.TransformPunkt(local, next);
    Punkt3D ca, cb;
    if (ClipSegment(previous, next, ca, cb)) {
      LineOut(ca, cb, tagA, 0);
      result = 1;
    } else {
      result = 0;
    }
    tagA = 0;
    previous = next;
  }
  Punkt3D ca, cb;
  if (ClipSegment(previous, end, ca, cb)) {
    LineOut(ca, cb, tagA, endTag);
    result = 1;
  } else {
    result = 0;
  }
  return result;
}

int32_t VisitorGraf::Marker3D(int32_t type, const Punkt3D& centre, double size, int32_t tag) {
  if (transformKind == 0) return MarkerClip(type, centre, size, tag);
  Punkt3D c, e;
  combined.TransformPunkt(centre, c);
  combined.TransformPunkt(centre + Punkt3D(size, 0, 0), e);
  return MarkerClip(type, c, Distance(c, e), tag);
}

int32_t VisitorGraf::MarkerClip(int32_t type, const Punkt3D& centre, double size, int32_t tag) {
  Punkt3D p;
  if (ProjectViewPoint(centre, p) == 0) return 0;
  if (View().projection == 1) {
    Punkt3D e = centre + Punkt3D(size, 0, 0);
    PROJPKT(e.x, e.y, e.z);
    size = std::fabs(e.x - p.x);
  }
  MarkerOut(type, p, size, tag);
  return 1;
}

void VisitorGraf::MarkerOut(int32_t type, const Punkt3D& p, double s, int32_t tag) {
  switch (type) {
    case 1:
      LineOut({p.x - s, p.y, p.z}, {p.x + s, p.y, p.z}, 0, 0);
      LineOut({p.x, p.y - s, p.z}, {p.x, p.y + s, p.z}, 0, 0);
      break;
    case 2:
      EllipseOut(p, {s, 0, 0}, {0, s, 0}, tag);
      break;
    case 3:
      LineOut({p.x - s, p.y - s, p.z}, {p.x + s, p.y + s, p.z}, 0, 0);
      LineOut({p.x - s, p.y + s, p.z}, {p.x + s, p.y - s, p.z}, 0, 0);
      break;
    default:
      break;
  }
}

void VisitorGraf::FillBegin() { FillBeginClip(); }
void VisitorGraf::FillEndContour() { FillEndContourClip(); }
void VisitorGraf::FillEnd(int32_t mode) { FillEndClip(mode); }

void VisitorGraf::FillPoint(const Punkt3D& point) {
  if (transformKind == 0) return FillPointClip(point);
  Punkt3D p;
  combined.TransformPunkt(point, p);
  FillPointClip(p);
}

int32_t VisitorGraf::FillCircle(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v) {
  if (transformKind == 0) {
    FillCircleClip(centre, u, v);
    return 1;
  }
  Punkt3D c, a, b;
  TransformFrame(centre, u, v, c, a, b);
  FillCircleClip(c, a, b);
  return 1;
}

void VisitorGraf::FillArc(const Punkt3D& centre, const Punkt3D& end, const Punkt3D& u, const Punkt3D& v) {
  if (transformKind == 0) return FillArcClip(centre, end, u, v);
  Punkt3D c, e, a, b;
  TransformFrame(centre, u, v, c, a, b);
  combined.TransformPunkt(end, e);
  FillArcClip(c, e, a, b);
}

void VisitorGraf::FillBezier(const Punkt3D& a, const Punkt3D& b, const Punkt3D& c) {
  if (transformKind == 0) return FillBezierClip(a, b, c);
  Punkt3D p, q, r;
  combined.TransformPunkt(a, p);
  combined.TransformPunkt(b, q);
  combined.TransformPunkt(c, r);
  FillBezierClip(p, q, r);
}

void VisitorGraf::FillBeginClip() {
  g_fill.first = true;
  g_fill.emptyContour = true;
  FillBeginOut();
}

int32_t VisitorGraf::FillEndContourClip() {
  FillEndContourOut();
  g_fill.first = true;
  g_fill.emptyContour = true;
  return 1;
}

void VisitorGraf::FillEndClip(int32_t mode) { FillEndOut(mode); }

void VisitorGraf::FillPointClip(const Punkt3D& point) {
  if (!g_fill.first) {
    Punkt3D a, b;
    if (ClipSegment(g_fill.lastInput, point, a, b)) {
      if (g_fill.emptyContour || !a.IsEqualTol(g_fill.lastEmitted)) FillPointOut(a);
      FillPointOut(b);
      g_fill.lastEmitted = b;
      g_fill.emptyContour = false;
    }
  }
  g_fill.lastInput = point;
  g_fill.first = false;
}

void VisitorGraf::FillCircleClip(const Punkt3D& c, const Punkt3D& u, const Punkt3D& v) { FillCircleOut(c, u, v); }
void VisitorGraf::FillArcClip(const Punkt3D& c, const Punkt3D& e, const Punkt3D& u, const Punkt3D& v) {
  FillArcOut(c, e, u, v);
}
void VisitorGraf::FillBezierClip(const Punkt3D& a, const Punkt3D& b, const Punkt3D& c) { FillBezierOut(a, b, c); }

int32_t VisitorGraf::FillPolygon3D(Punkt3D* points, int32_t count, int32_t mode) {
  if (transformKind != 0)
    for (int32_t i = 0; i < count; ++i) combined.TransformPunkt(Punkt3D(points[i]), points[i]);
  return FillPolygonClip(points, count, mode);
}

int32_t VisitorGraf::FillPolygonClip(Punkt3D* points, int32_t count, int32_t mode) {
  FillPolygonOut(points, count, mode);
  return 1;
}

int32_t VisitorGraf::Picture3D(MPic32* picture, Punkt3D corners[4]) {
  if (transformKind != 0)
    for (int i = 0; i < 4; ++i) combined.TransformPunkt(Punkt3D(corners[i]), corners[i]);
  PictureClip(picture, corners);
  return 1;
}

void VisitorGraf::PictureClip(MPic32* picture, Punkt3D corners[4]) { PictureOut(picture, corners); }

int32_t VisitorGraf::QuadVisible(const Punkt3D[4], int32_t) { return 1; }

int32_t VisitorGraf::RectVisible(const Vektor2& p, const Vektor2& q, int32_t projected) {
  const Punkt3D quad[4] = {{p.x, p.y, 0}, {q.x, p.y, 0}, {q.x, q.y, 0}, {p.x, q.y, 0}};
  return QuadVisible(quad, projected);
}

double VisitorGraf::ChordTolerance() { return g_curOutput ? g_curOutput->PixelsToWorld(1) : 0.0; }

int32_t VisitorGraf::VisitBlockLists(Ao::OTyp& object, const int32_t* memberLists, const int32_t* extentLists,
                                     int32_t memberCount, int32_t extentCount) {
  if (BlockInView(extentLists, extentCount) == 0) return 0;
  OwnerRefScope owner(object.ref);
  // Each member's own drawing cuts it at the height range (DrawSolidCut).
  for (int32_t i = 0; i < memberCount; ++i) VisitList(memberLists[i], owner.Extra());
  return 1;
}

int32_t VisitorGraf::VisitMemberLists(Ao::OTyp& object, const int32_t* lists, int32_t count) {
  OwnerRefScope owner(object.ref);
  for (int32_t i = 0; i < count; ++i) {
    memberIndex = count > 1 ? i + 1 : 0;
    VisitList(lists[i], owner.Extra());
  }
  memberIndex = 0;
  return count;
}

int32_t VisitorGraf::DrawBodyFaces(Ao::OTyp& object, const int32_t* faceLists, const int32_t* edgeLists,
                                   int32_t count) {
  if (BlockInView(edgeLists, count) == 0) return 0;
  OwnerRefScope owner(object.ref);
  if (drawPass & 8) {
    for (int32_t i = 0; i < count; ++i) VisitList(faceLists[i], owner.Extra());
    return 1;
  }
  // The body is its edges, limited and cut by the view's heights; the
  // kernel's hidden-face drawing of the other views comes with the view
  // module. The part index tells the filters which figure list is drawn (a
  // wall's long faces are 1, 2, 5, 6).
  // The edge drawer holds two pointers, which the function object keeps in
  // place (no allocation per body).
  struct Edges {
    const int32_t* lists;
    int32_t count;
    int32_t extra;
  } const edges{edgeLists, count, owner.Extra()};
  DrawSolidCut(*this, edges.extra, faceLists, count, edgeLists, count, [this, &edges]() {
    for (int32_t i = 0; i < edges.count; ++i) {
      memberIndex = edges.count > 1 ? i + 1 : 0;
      VisitList(edges.lists[i], edges.extra);
    }
    memberIndex = 0;
  });
  return 1;
}

void VisitorGraf::ReadDisplayOptions() {
  DrawServices& d = GetDrawServices();
  const auto on = [&d](int32_t id) { return d.GetParInt(id) == 2 ? 1 : 0; };
  displayOptions[0] = on(kParWithLibraries) ? 0 : 1;
  displayOptions[1] = on(kParWithLibraries);
  displayOptions[2] = on(kParAreaHatch);
  displayOptions[3] = on(kParOutlineColourOn) ? d.GetParInt(kParOutlineColour) : 0;
  displayOptions[4] = on(kParDisplaySwitch4);
  displayOptions[5] = on(kParJointColourOn) ? d.GetParInt(kParJointColour) : 0;
  displayOptions[6] = on(kParHiddenAttrTexts);
  displayOptions[7] = on(kParVisibleAttrTexts);
  displayOptions[8] = on(kParDisplaySwitch8);
}

DefaultAttributeGuard::DefaultAttributeGuard(VisitorGraf* visitor, int32_t colour, int32_t lineType)
    : m_visitor(visitor),
      m_colour(visitor ? visitor->defaultColour : 0),
      m_lineType(visitor ? visitor->defaultLineType : 0) {
  if (!m_visitor) return;
  if (colour != -3) m_visitor->defaultColour = colour;
  if (lineType != -3) m_visitor->defaultLineType = lineType;
}

DefaultAttributeGuard::~DefaultAttributeGuard() {
  if (!m_visitor) return;
  m_visitor->defaultColour = m_colour;
  m_visitor->defaultLineType = m_lineType;
}
