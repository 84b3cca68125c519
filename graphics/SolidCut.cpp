#include "graphics/SolidCut.h"

#include <algorithm>
#include <cmath>

#include "geom/Punkt3D.h"
#include "geom/USchnitt.h"
#include "geom/Umriss.h"
#include "geom/Vektor2.h"
#include "graphics/HSchnitt.h"
#include "graphics/VisitorGraf.h"
#include "graphics/VisitorView.h"
#include "params/ParamRegistry.h"

namespace {

constexpr int32_t kLine = 1;
constexpr int32_t kWorkEntries = 32000;
// Colour and line type of cut lines: the group "Schnitt-Linien" of the
// dialog "Schnitte".
constexpr int32_t kParCutColour = 5079;
constexpr int32_t kParCutLineType = 5080;
// How far the edges are drawn beyond a section plane.
constexpr double kSectionDepth = 1000.0;
constexpr double kMinCutArea = 1e-6;

void SetCutAttributes(VisitorGraf& visitor) {
  visitor.SetColourLineType(ParInt(kParCutColour, 1), ParInt(kParCutLineType, 1));
}

// The faces outline in view coordinates.
void ToView(VisitorGraf& visitor, Umriss& outline) {
  if (visitor.transformKind != 0) Umriss::Iterator(&outline).TransformAll(visitor.combined);
}

bool StoreyTest(const VisitorGraf& visitor) { return visitor.View().IsRangeActive() != 0; }

void EdgesIn(VisitorGraf& visitor, int32_t mode, double low, double high, int disableRange,
             const SolidEdgeDrawer& drawEdges) {
  ViewStateScope scope(visitor, mode, low, high, disableRange);
  if (drawEdges) drawEdges();
}

double ChainArea(const Umriss& chains) {
  double total = 0.0, sum = 0.0;
  int32_t start = -1;
  const auto close = [&]() {
    total += std::fabs(sum) / 2.0;
    sum = 0.0;
  };
  for (int32_t i = 0; i < chains.count; ++i) {
    const auto& item = chains.items[static_cast<size_t>(i)];
    if (item.kind != kLine) {
      if (start >= 0) close();
      start = i;
      continue;
    }
    const Punkt3D& a = chains.items[static_cast<size_t>(i - 1)].point;
    sum += a.x * item.point.y - item.point.x * a.y;
  }
  if (start >= 0) close();
  return total;
}

}  // namespace

int32_t CollectSolidFaces(Umriss& outline, const int32_t* faceLists, int32_t count) {
  int32_t last = 0;
  for (int32_t l = 0; l < count; ++l) {
    const int32_t kind = AddFaceContours(outline, faceLists[l], 2);
    if (kind != 0) last = kind;
  }
  return last;
}

int32_t DrawCutLines(VisitorGraf& visitor, Umriss& outline, double z) {
  Umriss::Iterator it(&outline);
  it.Reset();
  USchnittZ cut(&it);
  int32_t lines = 0;
  while (cut.Cut(z) != 0) {
    Vektor2* r = nullptr;
    int32_t n = 0;
    USchnitt::GetResults(r, n);
    for (int32_t i = 0; i + 1 < n; i += 2) {
      visitor.LineClip(Punkt3D(r[i].x, r[i].y, z), Punkt3D(r[i + 1].x, r[i + 1].y, z), -2, -2);
      ++lines;
    }
  }
  return lines;
}

SolidSectionClass ClassifySolidAtSection(const VisitorGraf& visitor, Umriss& outline, double z) {
  SolidSectionClass c;
  if (outline.count == 0) return c;
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (int32_t i = 0; i < outline.count; ++i) {
    const Punkt3D& p = outline.items[static_cast<size_t>(i)].point;
    const double v[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], v[k]);
      hi[k] = std::max(hi[k], v[k]);
    }
  }
  const Box& box = visitor.ClipBox();
  if (box.xmin <= box.xmax && box.ymin <= box.ymax &&
      (hi[0] < box.xmin || lo[0] > box.xmax || hi[1] < box.ymin || lo[1] > box.ymax))
    return c;
  c.front = lo[2] < z ? 1 : 0;
  c.back = hi[2] > z ? 1 : 0;
  c.reach = lo[2] <= z && hi[2] >= z ? 1 : 0;
  if (c.front != 0 && c.back != 0) {
    static Umriss segments(kWorkEntries);
    static Umriss chains(kWorkEntries);
    segments.Clear();
    chains.Clear();
    CutOutline(outline, 0, z, segments);
    while (segments.count > 0) {
      const int32_t before = segments.count;
      ChainSegments(segments, chains, 0);
      if (segments.count == before) break;
    }
    c.area = ChainArea(chains) > kMinCutArea ? 1 : 0;
  }
  return c;
}

void DrawSolidCut(VisitorGraf& visitor, int32_t element, const int32_t* faceLists, int32_t faceListCount,
                  const int32_t* edgeLists, int32_t edgeListCount, const SolidEdgeDrawer& drawEdges) {
  // The caller's drawer as it is (a copy would be one more to make per body).
  SolidEdgeDrawer own;
  if (!drawEdges)
    own = [&visitor, element, edgeLists, edgeListCount]() {
      for (int32_t i = 0; i < edgeListCount; ++i) visitor.VisitList(edgeLists[i], element);
    };
  const SolidEdgeDrawer& edges = drawEdges ? drawEdges : own;
  if (visitor.View().viewId == 3)
    DrawSolidCutSection(visitor, faceLists, faceListCount, edges);
  else
    DrawSolidCutPlan(visitor, faceLists, faceListCount, edges);
}

void DrawSolidCutSection(VisitorGraf& visitor, const int32_t* faceLists, int32_t faceListCount,
                         const SolidEdgeDrawer& drawEdges) {
  const double z = visitor.View().depthRef;
  Umriss& faces = HSchnitt::FaceOutline();
  faces.Clear();
  CollectSolidFaces(faces, faceLists, faceListCount);
  ToView(visitor, faces);
  const SolidSectionClass c = ClassifySolidAtSection(visitor, faces, z);
  int32_t draw = 1, mode = 0;
  double low = z - kSectionDepth, high = z + kSectionDepth;
  if (c.reach == 0 || c.area == 1) {
    draw = c.front != 0 || c.back != 0 ? 1 : 0;
    low = c.front != 0 ? z - kSectionDepth : z;
    high = c.back != 0 ? z + kSectionDepth : z;
    mode = 1;
  } else {
    visitor.View().SetEnabled(0);
  }
  if (draw != 0) EdgesIn(visitor, mode, low, high, 1, drawEdges);
  if (c.reach == 1 && c.area == 1) {
    SetCutAttributes(visitor);
    DrawCutLines(visitor, faces, z);
  }
}

void DrawSolidCutPlan(VisitorGraf& visitor, const int32_t* faceLists, int32_t faceListCount,
                      const SolidEdgeDrawer& drawEdges) {
  const int32_t m = visitor.View().viewId;
  const double low = visitor.View().depthLow, high = visitor.View().depthHigh;
  const bool drawEdgesToo = m != 2;
  const bool cut = m == 1 || m == 2;
  HSchnittDraw section(&visitor);
  Umriss& faces = HSchnitt::FaceOutline();
  Umriss& storey = HSchnitt::SectionOutline();
  const bool storeyTest = StoreyTest(visitor);
  if (cut || storeyTest) {
    faces.Clear();
    const int32_t lastKind = CollectSolidFaces(faces, faceLists, faceListCount);
    if (storeyTest) {
      // The cut lines are drawn here once, from the faces.
      section.Draw(lastKind == 3 ? 0 : 1, false);
      if (lastKind == 3) storey.Clear();
    }
    // The section output leaves the faces in model coordinates.
    ToView(visitor, faces);
    if (cut) {
      SetCutAttributes(visitor);
      DrawCutLines(visitor, faces, low);
      DrawCutLines(visitor, storey, low);
    }
  }
  if (drawEdgesToo) EdgesIn(visitor, m, low, high, 0, drawEdges);
  if (cut && m == 1) {
    SetCutAttributes(visitor);
    DrawCutLines(visitor, faces, high);
    DrawCutLines(visitor, storey, high);
  }
}
