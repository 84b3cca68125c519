#include "graphics/library/PlacedSymbolDraw.h"

#include <algorithm>

#include "graphics/ElementLabels.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorGraf.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kCuboidColour = 5;
constexpr int32_t kCuboidLineType = -6;
constexpr int32_t kDrawingVisitor = 1;
constexpr int32_t kParAllNames = 5657, kParSameNames = 5658, kParChosenName = 5659;

bool LabelShown(const std::u16string& label) {
  if (label.empty()) return false;
  const bool all = ParInt(kParAllNames, 1) >= 2;
  const bool same = ParInt(kParSameNames, 1) >= 2;
  if (all) return true;
  if (!same) return false;
  const Parameter* chosen = FindParameter(kParChosenName);
  if (!chosen) return false;
  using tirk::platform::Utf16ToUpper;
  return Utf16ToUpper(label) == Utf16ToUpper(tirk::platform::Utf8ToUtf16(chosen->GetText(0)));
}

// The label in the middle of the plane box of the eight projected corners.
void DrawNameLabel(VisitorGraf& visitor, const Ao::BibQuad& q) {
  if (q.symbol <= 0 || visitor.visitorKind != kDrawingVisitor) return;
  auto* draw = dynamic_cast<VisitorDraw*>(&visitor);
  if (!draw) return;
  const std::u16string label = PlacedSymbolLabel(q.symbol);
  if (!LabelShown(label)) return;
  double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
  for (const int32_t c : q.corners) {
    double x = 0, y = 0, z = 0;
    GETPKT(c, x, y, z);
    PROJPKT(x, y, z);
    xmin = std::min(xmin, x);
    ymin = std::min(ymin, y);
    xmax = std::max(xmax, x);
    ymax = std::max(ymax, y);
  }
  DrawScreenLabel((xmin + xmax) / 2, (ymin + ymax) / 2, label, draw->drawMode);
}

void DrawCuboid(VisitorGraf& v, const Ao::BibQuad& q) {
  const int32_t* c = q.corners;
  for (int k = 0; k < 4; ++k) v.LineByPoints(c[k], c[k + 4]);
  for (int face = 1; face >= 0; --face) {
    Punkt3D points[4];
    int32_t tags[4];
    for (int k = 0; k < 4; ++k) {
      tags[k] = c[4 * face + k];
      PktMemGetPunkt(tags[k], points[k]);
    }
    v.Polygon3D(4, points, tags);
  }
}

}  // namespace

std::u16string PlacedSymbolLabel(int32_t symbol) {
  if (symbol <= 0) return {};
  std::u16string name, description;
  GetBibSymNames(symbol, name, description);
  return name + u"/" + description;
}

void VisitSymbolInstance(VisitorView& visitor, const Ao::BibQuad& q) {
  Trafo3D placement;
  q.GetPlacement(placement);
  ModelTransformScope transform(visitor, placement, 0);
  ++visitor.layerTestOff;
  ++visitor.depth;
  visitor.VisitObject(q.symbol, 0);
  --visitor.depth;
  --visitor.layerTestOff;
}

void DrawPlacedSymbol(VisitorGraf& v, Ao::BibQuad& q) {
  DefaultAttributeGuard attributes(&v, q.colour, q.lineType);
  if (v.SetLayer(q.layer) == 0) return;
  const bool withLibraries = v.GetDisplayOptions()[1] != 0;
  if (!withLibraries || q.symbol <= 0) {
    if ((v.drawPass & 2) != 0 && v.SetColourLineType(kCuboidColour, kCuboidLineType) != 0) DrawCuboid(v, q);
  } else {
    Punkt3D box[8];
    for (int k = 0; k < 8; ++k) PktMemGetPunkt(q.corners[k], box[k]);
    if (v.BoxVisible(box) != 0) VisitSymbolInstance(v, q);
  }
  if (q.attached > 0 && v.SetLayer(q.layer) != 0) {
    ++v.depth;
    OwnerRefScope owner(q.ref);
    v.VisitList(q.attached, owner.Extra());
    --v.depth;
  }
  DrawNameLabel(v, q);
  if (q.refPoint > 0) DrawPointNumberLabel(v, q.refPoint, q.number);
}
