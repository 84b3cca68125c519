#include "commands/VisitorSchnitt.h"

#include "commands/SnapServices.h"
#include "kernel/geometry.h"
#include "kernel/views.h"
#include "model/AoVBlock.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

void ToXY(const Punkt3D& p, double out[2]) {
  out[0] = p.x;
  out[1] = p.y;
}

}  // namespace

void VisitorSchnitt::SetFigure(int32_t kind, const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& p3) {
  mode = kind;
  P1 = Punkt3D(p1.x, p1.y, 0.0);
  P2 = Punkt3D(p2.x, p2.y, 0.0);
  P3 = Punkt3D(p3.x, p3.y, 0.0);
}

int32_t VisitorSchnitt::CutArc(const Punkt3D& s, const Punkt3D& e, const Punkt3D& c) {
  double q1[2] = {}, q2[2] = {};
  int32_t count = 0;
  double a[2], b[2], m[2];
  ToXY(s, a);
  ToXY(e, b);
  ToXY(c, m);
  if (mode == 1) {
    double p1[2], p2[2];
    ToXY(P1, p1);
    ToXY(P2, p2);
    SCHNSTRKRS(p1, p2, a, b, m, q1, q2, count);
  } else {
    // Mode 4 runs clockwise: the same arc counter-clockwise from its end.
    double s1[2], e1[2], c1[2];
    ToXY(mode == 4 ? P2 : P1, s1);
    ToXY(mode == 4 ? P1 : P2, e1);
    ToXY(P3, c1);
    SCHNKRSKRS(c1, s1, e1, m, a, b, q1, q2, count);
  }
  if (count <= 0) return 0;
  H1 = Punkt3D(q1[0], q1[1], 0.0);
  H2 = Punkt3D(q2[0], q2[1], 0.0);
  hitCount = count > 2 ? 2 : count;
  return hitCount;
}

int32_t VisitorSchnitt::TestSegment(const Punkt3D& p, const Punkt3D& q, const int32_t* numbers) {
  if (mode == 1) {
    Punkt3D hit;
    if (IntersectSegments2D(P1, P2, p, q, hit) != 1) return 0;
    H1 = Punkt3D(hit.x, hit.y, 0.0);
    hitCount = 1;
    OnSegmentHit(p, q, numbers);
    return 1;
  }
  if (mode != 3 && mode != 4 && mode != 5) return 0;
  // The segment against the cutting arc, as the cutting segment would be
  // against a drawn arc.
  double a[2], b[2], s[2], e[2], m[2], q1[2] = {}, q2[2] = {};
  int32_t count = 0;
  ToXY(p, a);
  ToXY(q, b);
  ToXY(mode == 4 ? P2 : P1, s);
  ToXY(mode == 4 ? P1 : P2, e);
  ToXY(P3, m);
  SCHNSTRKRS(a, b, s, e, m, q1, q2, count);
  if (count <= 0) return 0;
  H1 = Punkt3D(q1[0], q1[1], 0.0);
  H2 = Punkt3D(q2[0], q2[1], 0.0);
  hitCount = count > 2 ? 2 : count;
  OnSegmentHit(p, q, numbers);
  return 1;
}

void VisitorSchnitt::EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D&, int32_t) {
  if (mode != 1 && mode != 3 && mode != 4 && mode != 5) return;
  const Punkt3D start = centre + u;
  if (CutArc(start, start, centre) > 0) OnCircleHit();
}

void VisitorSchnitt::EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                                    const Punkt3D& u, const Punkt3D& v, int32_t, int32_t) {
  if (mode != 1 && mode != 3 && mode != 4 && mode != 5) return;
  const bool clockwise = Cross(u, v).z <= 0;
  if (CutArc(clockwise ? end : start, clockwise ? start : end, centre) > 0) OnArcHit();
}

void VisitorSchnitt::OnSegmentHit(const Punkt3D&, const Punkt3D&, const int32_t*) { OnSectionHit(); }
void VisitorSchnitt::OnCircleHit() { OnSectionHit(); }
void VisitorSchnitt::OnArcHit() { OnSectionHit(); }

void VisitorSchnittF4::OnSectionHit() {
  for (int i = 0; i < hitCount; ++i) {
    const Punkt3D& h = i == 0 ? H1 : H2;
    const double d = Dist2D(searchPoint.x, searchPoint.y, h.x, h.y);
    if (d > tolerance || InClipBox(h) == 0) continue;
    snapInfo.snapped = h;
    RecordPath();
    tolerance = d;
    SetSearchBox();
  }
}

void VisitorSchnittMK::OnSegmentHit(const Punkt3D&, const Punkt3D&, const int32_t* numbers) {
  if (!numbers || numbers[0] <= 0 || numbers[1] <= 0) return;
  if (GetSnapKernelHooks().dimChainHit) GetSnapKernelHooks().dimChainHit(numbers[0], numbers[1]);
}

void VisitorSchnittMK::VisitVBlock(Ao::OTyp& object) {
  const auto& block = static_cast<const Ao::VBlock&>(object);
  block.TagMacroPoints(blockDepthMK, 1);
  VisitorSchnitt::VisitVBlock(object);
  block.TagMacroPoints(blockDepthMK, 0);
}

void VisitorSchnittDefLine::OnSectionHit() {
  RecordPath();
  for (int i = 0; i < hitCount; ++i) {
    const Punkt3D& h = i == 0 ? H1 : H2;
    int32_t entry = 0;
    for (int d = 0; d < VSnapInfo::kPathSize && snapInfo.path[static_cast<std::size_t>(d)] > 0; ++d)
      entry = LISPUSH(entry, snapInfo.path[static_cast<std::size_t>(d)]);
    double x = h.x, y = h.y, z = 0.0;
    RPROJPKT(x, y, z);
    double wx = 0, wy = 0, wz = 0;
    ANSWELT(x, y, z, wx, wy, wz);
    entry = LISPUSH(entry, PktMemNew(wx, wy, wz));
    results = LISPUSH(results, entry);
  }
}
