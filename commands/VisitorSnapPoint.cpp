#include "commands/VisitorSnapPoint.h"

#include <algorithm>

#include "commands/VisFilter.h"
#include "model/AoVBlock.h"
#include "store/PktMem.h"

VisitorSnapPoint::VisitorSnapPoint() {
  visitorKind = 4;
  pointsOnly = 1;
}

void VisitorSnapPoint::SetZ(double z) {
  searchPoint.z = z;
  distance3D = 1;
}

int32_t VisitorSnapPoint::TestPoint(const Punkt3D& p, int32_t number) {
  if (InClipBox(p) == 0) return 0;
  const double d = distance3D == 1 ? Distance(searchPoint, p) : Dist2D(searchPoint.x, searchPoint.y, p.x, p.y);
  if (d > tolerance) return 0;
  snapInfo.snapped = p;
  snapInfo.kind = VSnapInfo::kSegment;
  snapInfo.numbers[0] = number < 1 ? 0 : number;
  snapInfo.points[0] = p;
  RecordPath();
  tolerance = d;
  if (distance3D == 0) SetSearchBox();
  return 1;
}

void VisitorSnapPoint::LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) {
  if (LinesWanted() == 0) return;
  TestPoint(a, tagA);
  TestPoint(b, tagB);
}

void VisitorSnapPoint::TextOut(Punkt3D frame[6], const char16_t*, const int32_t* tags) {
  if (TextsWanted() == 0) return;
  TestPoint(frame[4], tags ? tags[4] : 0);
}

void VisitorSnapPoint::PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) {
  if (LinesWanted() == 0) return;
  for (int32_t i = 0; i < count; ++i) TestPoint(points[i], tags ? tags[i] : 0);
}

void VisitorSnapPoint::PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) {
  PolylineOut(count, points, tags);
}

int32_t VisitorSnapPoint::PlainView() const {
  const AView& w = View();
  return w.viewId == 0 && w.viewKind != 5 && w.viewKind != 6 && w.viewKind != 8 ? 1 : 0;
}

void VisitorSnapPoint::OfferIfVisible(const Punkt3D& p, int32_t number) {
  Punkt3D v;
  if (ProjectViewPoint(p, v)) LineOut(v, v, number, number);
}

int32_t VisitorSnapPoint::EllipseClip(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) {
  if (PlainView()) {
    EllipseOut(centre, u, v, tag);
    return 1;
  }
  OfferIfVisible(centre, curveCentreTag);
  OfferIfVisible(centre + u, tag);
  return 1;
}

void VisitorSnapPoint::EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D&, int32_t tag) {
  // Without a filter circles offer none of their points.
  if (!filter || filter->SnapLines() != 1) return;
  TestPoint(centre, curveCentreTag);
  TestPoint(centre + u, tag);
}

int32_t VisitorSnapPoint::EllipticArcClip(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                                          const Punkt3D& u, const Punkt3D& v, int32_t startTag, int32_t endTag) {
  if (PlainView()) {
    EllipticArcOut(centre, start, end, u, v, startTag, endTag);
    return 1;
  }
  OfferIfVisible(centre, curveCentreTag);
  OfferIfVisible(start, startTag);
  OfferIfVisible(end, endTag);
  return 1;
}

void VisitorSnapPoint::EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                                      const Punkt3D&, const Punkt3D&, int32_t startTag, int32_t endTag) {
  if (!filter || filter->SnapLines() != 1) return;
  TestPoint(centre, curveCentreTag);
  TestPoint(start, startTag);
  TestPoint(end, endTag);
}

int32_t VisitorSnapPointMK::TestPoint(const Punkt3D& p, int32_t number) {
  if (number == 0) return 0;
  if (blockNesting >= 1 && number >= 1 && PktMemGetTag(number, nullptr, 1) < 1) return 0;
  return VisitorSnapPoint::TestPoint(p, number);
}

// While the block is walked its reference points carry the tag, so that
// TestPoint takes only those of its members' points.
void VisitorSnapPointMK::VisitVBlock(Ao::OTyp& object) {
  const auto& block = static_cast<const Ao::VBlock&>(object);
  block.TagMacroPoints(blockNesting, 1);
  VisitorSnapPoint::VisitVBlock(object);
  block.TagMacroPoints(blockNesting, 0);
}

int32_t VisitorSnapPointPVER::TestPoint(const Punkt3D& p, int32_t number) {
  if (number < 1) return 0;
  return VisitorSnapPoint::TestPoint(p, number);
}

void OfferKernelPoint(VisitorSnap* visitor, const int32_t* point) {
  if (!visitor || !point || visitor->visitorKind != 4) return;
  auto* pointVisitor = dynamic_cast<VisitorSnapPoint*>(visitor);
  if (!pointVisitor) return;
  Punkt3D p;
  PktMemGetPunkt(*point, p);
  pointVisitor->TestPoint(p, 0);
}
