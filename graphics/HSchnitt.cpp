#include "graphics/HSchnitt.h"

#include <algorithm>
#include <cmath>

#include "geom/Punkt3D.h"
#include "geom/Trafo3D.h"
#include "geom/USchnitt.h"
#include "geom/Umriss.h"
#include "geom/OTriangle.h"
#include "graphics/TriangleOutput.h"
#include "graphics/VisitorGraf.h"
#include "graphics/VisitorView.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/hidden_line_contours.h"
#include "kernel/hidden_line_file.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "params/ParamRegistry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kWorkEntries = 32000;
constexpr int32_t kStart = 15;
constexpr int32_t kLine = 1;
constexpr int32_t kLoose = 0;
constexpr int32_t kUsed = 1;
// The settings of the storey display: colour and line type of cut lines.
constexpr int32_t kParCutColour = 5302;
constexpr int32_t kParCutLineType = 5303;

double PlanDistance(const Punkt3D& a, const Punkt3D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool HasViewTransform(const VisitorView& v) { return v.transformKind != 0; }

}  // namespace

HSchnitt::HSchnitt(VisitorView* v) : visitor(v) { SectionOutline().Clear(); }

Umriss& HSchnitt::FaceOutline() {
  static Umriss outline(kWorkEntries);
  return outline;
}

Umriss& HSchnitt::SegmentOutline() {
  static Umriss outline(kWorkEntries);
  return outline;
}

Umriss& HSchnitt::SectionOutline() {
  static Umriss outline(kWorkEntries);
  return outline;
}

int32_t AddFaceContours(Umriss& outline, int32_t faceList, int32_t skipKind) {
  int32_t cursor = faceList, face = 0, last = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    AreaFields a;
    Records().getArea(face, a);
    if (a.type == skipKind) continue;
    int32_t points[kMaxOutline + 1];
    int32_t n = 0;
    FIGLISPKT(a.outline, 0, points, nullptr, nullptr, kMaxOutline, n);
    if (n < 2) continue;
    Punkt3D first;
    for (int32_t i = 1; i <= n; ++i) {
      Punkt3D p;
      PKTGET(points[i], p.x, p.y, p.z);
      if (i == 1) first = p;
      outline.Push(i == 1 ? kStart : kLine, p);
    }
    outline.Push(kLine, first);
    last = a.type;
  }
  return last;
}

void CutOutline(Umriss& outline, int32_t from, double h, Umriss& segments) {
  Umriss::Iterator it(&outline);
  if (!it.Seek(from)) return;
  USchnittZ cut(&it);
  while (cut.Cut(h)) {
    Vektor2* r = nullptr;
    int32_t n = 0;
    USchnitt::GetResults(r, n);
    for (int32_t i = 0; i + 1 < n; i += 2) {
      segments.Push(kLoose, Punkt3D(r[i].x, r[i].y, h));
      segments.Push(kLoose, Punkt3D(r[i + 1].x, r[i + 1].y, h));
    }
  }
}

void ChainSegments(Umriss& source, Umriss& target, int32_t orientation) {
  auto& s = source.items;
  const auto freeAt = [&](int32_t i) { return s[static_cast<size_t>(i)].kind == kLoose; };
  const auto take = [&](int32_t i) { s[static_cast<size_t>(i)].kind = kUsed; };
  const int32_t segments = source.count / 2;
  int32_t first = -1;
  for (int32_t k = 0; k < segments && first < 0; ++k)
    if (freeAt(2 * k)) first = 2 * k;
  const int32_t q = target.count;
  if (first >= 0) {
    target.Push(kStart, s[static_cast<size_t>(first)].point);
    target.Push(kLine, s[static_cast<size_t>(first + 1)].point);
    take(first);
    take(first + 1);
    const Punkt3D start = s[static_cast<size_t>(first)].point;
    Punkt3D end = s[static_cast<size_t>(first + 1)].point;
    for (;;) {
      double best = PlanDistance(end, start);
      int32_t found = -1;
      for (int32_t i = 0; i < 2 * segments; ++i) {
        if (!freeAt(i)) continue;
        const double d = PlanDistance(end, s[static_cast<size_t>(i)].point);
        if (d < best) {
          best = d;
          found = i;
        }
      }
      if (found < 0) break;
      const int32_t partner = found % 2 == 0 ? found + 1 : found - 1;
      target.Push(kLine, s[static_cast<size_t>(found)].point);
      target.Push(kLine, s[static_cast<size_t>(partner)].point);
      take(found);
      take(partner);
      end = s[static_cast<size_t>(partner)].point;
    }
  }
  // A single segment is no contour.
  const bool kept = target.count - q > 2;
  if (!kept) target.count = q;
  // Only the segments whose start is still free stay.
  int32_t to = 0;
  for (int32_t k = 0; k < segments; ++k) {
    if (!freeAt(2 * k)) continue;
    s[static_cast<size_t>(to)] = s[static_cast<size_t>(2 * k)];
    s[static_cast<size_t>(to + 1)] = s[static_cast<size_t>(2 * k + 1)];
    to += 2;
  }
  source.count = to;
  if (orientation == 0 || !kept) return;
  auto& t = target.items;
  double nz = 0;
  for (int32_t i = q; i + 1 < target.count; ++i) {
    const Punkt3D& p = t[static_cast<size_t>(i)].point;
    const Punkt3D& n = t[static_cast<size_t>(i + 1)].point;
    nz += (p.x - n.x) * (p.y + n.y);
  }
  if ((orientation > 0 && nz < 0) || (orientation < 0 && nz > 0)) {
    std::reverse(t.begin() + q, t.begin() + target.count);
    for (int32_t i = q; i < target.count; ++i) t[static_cast<size_t>(i)].kind = i == q ? kStart : kLine;
  }
}

void HSchnitt::Process(int32_t flags, const int32_t* faceLists, int32_t count, int32_t objects) {
  Umriss& faces = FaceOutline();
  faces.Clear();
  for (int32_t i = 0; i < count; ++i) AddFaceContours(faces, faceLists[i]);
  const int32_t own = faces.count;
  if (visitor && HasViewTransform(*visitor)) faces.Transform(0, visitor->combined);
  double low = 0.0, high = 0.0;
  CutLimits(low, high);
  if (flags & 4) {
    side = 1;
    Cap(high, 1, -1, objects, own);
  }
  if (flags & 2) {
    side = 0;
    Cap(low, -1, 1, objects, own);
  }
}

void HSchnitt::CutLimits(double& low, double& high) const {
  low = visitor ? visitor->View().depthLow : 0.0;
  high = visitor ? visitor->View().depthHigh : 0.0;
}

void HSchnitt::Cap(double h, int32_t outer, int32_t inner, int32_t objects, int32_t own) {
  Umriss& faces = FaceOutline();
  Umriss& segments = SegmentOutline();
  Umriss& section = SectionOutline();
  section.Clear();
  segments.Clear();
  CutOutline(faces, 0, h, segments);
  while (segments.count > 0) ChainSegments(segments, section, outer);
  AddOuter();
  int32_t cursor = objects, v = 0;
  while (LISNEXT(cursor, v) != 0) {
    if (v < 1 || OBJAKTIV(v) <= 0) continue;
    const int32_t o = GETATT(v, 18);
    if (o < 1) continue;
    if (Visitor3D::LayerVisible(GETATT(o, 1)) == 0) continue;
    const int32_t figures = GETATT(o, 11);
    if (visitor && visitor->BlockInView(&figures, 1) == 0) continue;
    const int32_t m = faces.count;
    AddFaceContours(faces, GETATT(o, 12));
    if (visitor && HasViewTransform(*visitor) && m < faces.count) faces.Transform(m, visitor->combined);
    section.Clear();
    segments.Clear();
    CutOutline(faces, own, h, segments);
    while (segments.count > 0) ChainSegments(segments, section, inner);
    AddInner();
    faces.count = own;
  }
  Finish();
}

void HSchnittDraw::Draw(int32_t chain, bool drawLines) {
  Umriss& faces = FaceOutline();
  Umriss& segments = SegmentOutline();
  Umriss& section = SectionOutline();
  section.Clear();
  if (!visitor) return;
  const bool viewTransform = HasViewTransform(*visitor);
  if (viewTransform) faces.Transform(0, visitor->combined);
  const double low = visitor->View().depthLow, high = visitor->View().depthHigh;
  double zmin = 1e20, zmax = -1e20;
  for (int32_t i = 0; i < faces.count; ++i) {
    zmin = std::min(zmin, faces.items[static_cast<size_t>(i)].point.z);
    zmax = std::max(zmax, faces.items[static_cast<size_t>(i)].point.z);
  }
  const auto cut = [&](double h) {
    segments.Clear();
    CutOutline(faces, 0, h, segments);
    if (chain == 0) {
      for (int32_t i = 0; i + 1 < segments.count; i += 2) {
        section.Push(kStart, segments.items[static_cast<size_t>(i)].point);
        section.Push(kLine, segments.items[static_cast<size_t>(i + 1)].point);
      }
      segments.Clear();
    } else {
      while (segments.count > 0) ChainSegments(segments, section, 0);
    }
  };
  if (zmin <= low - 1e-6 && zmax > low + 1e-6) cut(low);
  const int32_t e1 = section.count;
  if (zmin < high - 1e-6 && zmax >= high + 1e-6) cut(high);
  const int32_t e2 = section.count;
  // Drawn through the visitor, which takes model coordinates.
  if (viewTransform) {
    Trafo3D back;
    visitor->combined.GetInverse(back);
    faces.Transform(0, back);
    section.Transform(0, back);
  }
  auto* graf = dynamic_cast<VisitorGraf*>(visitor);
  if (!graf || !drawLines) return;
  const auto draw = [&](int32_t from, int32_t to) {
    graf->SetColourLineType(ParInt(kParCutColour, 10), ParInt(kParCutLineType, 1));
    for (int32_t i = from + 1; i < to; ++i) {
      if (section.items[static_cast<size_t>(i)].kind != kLine) continue;
      const Punkt3D& a = section.items[static_cast<size_t>(i - 1)].point;
      const Punkt3D& b = section.items[static_cast<size_t>(i)].point;
      // Chained contours repeat the point where two segments meet.
      if (a.x == b.x && a.y == b.y && a.z == b.z) continue;
      graf->Line3D(a, b, -2, -2);
    }
  };
  draw(0, e1);
  draw(e1, e2);
}

namespace {

// Each contour of the section outline as top polygon: its points with the
// pair, then the contour handed on with its point count.
template <class Contour>
void ForEachContour(int32_t colour, int32_t lineType, Contour contour) {
  const Umriss& section = HSchnitt::SectionOutline();
  int32_t count = 0;
  bool open = false;
  for (int32_t i = 0; i <= section.count; ++i) {
    const bool start = i == section.count || section.items[static_cast<size_t>(i)].kind == kStart;
    if (start && open) contour(count);
    if (i == section.count) break;
    if (start) {
      count = 0;
      open = true;
    }
    const Punkt3D& p = section.items[static_cast<size_t>(i)].point;
    FLHDLPKT(count, p.x, p.y, p.z, colour, lineType);
  }
}

}  // namespace

// The section outline is in the view coordinates of the hidden-line faces
// already: the cut was made there.
void HSchnittHdl::AddOuter() {
  contours = 0;
  colour = ParInt(kParCutColour, 10);
  lineType = ParInt(kParCutLineType, 1);
  FLHDLANF(first);
  last = first;
  ForEachContour(colour, lineType, [&](int32_t n) {
    int32_t kept = 0;
    double nx = 0, ny = 0, nz = 0;
    FLHDLAUSS(1, n, kept, last, nx, ny, nz);
    if (kept != 0 && contours == 0) {
      normal[0] = nx;
      normal[1] = ny;
      normal[2] = nz;
    }
    if (kept != 0) contours = kept;
  });
  runLength = runLengthHoles = last - first + 2;
}

void HSchnittHdl::AddInner() {
  ForEachContour(colour, lineType, [&](int32_t n) { FLHDLLOCH(n, contours, runLengthHoles); });
}

void HSchnittHdl::Finish() {
  if (runLengthHoles > runLength) {
    int32_t s = runLength;
    DBUFUEBERL(s, last);
  }
  if (contours > 0 && last - first >= 3) {
    HDLFLAECHE(first, last, normal[0], normal[1], normal[2]);
  } else {
    CDBUF.DBUFANZ = 1;
  }
}

void HSchnittRender::ProcessInMode(int32_t mode, int32_t flags, const int32_t* faceLists, int32_t count,
                                   int32_t objects) {
  mode_ = mode;
  number_ = 0;
  for (int32_t i = 0; i < count && number_ == 0; ++i)
    for (int32_t cursor = faceLists[i], face = 0; number_ == 0 && LISNEXT(cursor, face) != 0;) {
      if (face < 1) continue;
      AreaFields a;
      Records().getArea(face, a);
      number_ = a.number;
    }
  Process(flags, faceLists, count, objects);
}

void HSchnittTriangles::CutLimits(double& low, double& high) const {
  if (visitor && visitor->View().IsRangeActive() != 0)
    visitor->View().GetRange(low, high);
  else
    HSchnitt::CutLimits(low, high);
}

void HSchnittTriangles::AddContours() {
  Umriss::Iterator it(&SectionOutline());
  while (it.AtContourStart() != 0) otrEngine.otrAddUmriss(it, pointCount_);
}

void HSchnittTriangles::AddOuter() {
  otrEngine.Begin(visitor, mode_);
  pointCount_ = 0;
  AddContours();
}

void HSchnittTriangles::AddInner() { AddContours(); }

void HSchnittTriangles::Finish() {
  if (pointCount_ < 3) return;
  const Punkt3D normal(0.0, 0.0, Side() == 1 ? 1.0 : -1.0);
  otrEngine.otrTriangulateUmriss(normal, pointCount_);
  WriteTriangles(normal, pointCount_);
}

void HSchnittRender::WriteTriangles(const Punkt3D& normal, int32_t pointCount) {
  sink_.SetColor(ParInt(5304, 0) / 255.0, ParInt(5305, 0) / 255.0, ParInt(5306, 0) / 255.0, 0.0, 0.0);
  sink_.SetTexture(0, 0, normal);
  OtrRenderTriangles(otrEngine, pointCount, normal, 0, 1, number_, sink_);
}
