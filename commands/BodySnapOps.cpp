#include "commands/BodySnapOps.h"

#include "commands/VisFilter.h"
#include "commands/VisitorSnap.h"
#include "graphics/BodyPlanDraw.h"
#include "graphics/ElementLabels.h"
#include "graphics/Visitor3D.h"
#include "graphics/VisitorExtent.h"
#include "graphics/formattedtext/FormTextDrawing.h"
#include "graphics/light/LightSymbols.h"
#include "model/AObj.h"
#include "model/ModelVisitors.h"
#include "model/film/AoFilm.h"
#include "model/formattedtext/FormText3D.h"

namespace {

constexpr int32_t kSectionView = 3;

void DrawBodyAreas(Ao::OTyp& object, VisitorSnap& v, const int32_t* areaLists, int32_t count,
                   const int32_t* figureLists, int32_t) {
  if (v.View().viewId == kSectionView) {
    DrawBodyCut(v, areaLists, count);
    return;
  }
  // No visibility test here: the snap's clip box decides.
  OwnerRefScope owner(object.ref);
  if ((v.drawPass & 8) != 0) {
    for (int32_t i = 0; i < count; ++i) v.VisitList(areaLists[i], owner.Extra());
    return;
  }
  // As in the drawing, the filters learn which figure list is offered (a
  // wall's long faces are 1, 2, 5, 6).
  for (int32_t i = 0; i < count; ++i) {
    v.memberIndex = count > 1 ? i + 1 : 0;
    v.VisitList(figureLists[i], owner.Extra());
  }
  v.memberIndex = 0;
}

// A formatted text is snapped on every glyph edge as drawn; the point
// visitors take only its insertion point, offered as a text whose frame
// points all lie there.
void SnapFormText(VisitorSnap& v, FormText3D& text) {
  if (v.pointsOnly == 0) {
    DrawFormText(v, text);
    return;
  }
  if ((v.drawPass & 2) == 0 || v.SetLayer(text.layer) == 0) return;
  Punkt3D p0, p1, p2;
  text.GetPoints(0, p0, p1, p2);
  Punkt3D frame[6] = {p0, p0, p0, p0, p0, p0};
  const int32_t n = text.points[0];
  const int32_t numbers[6] = {n, n, n, n, n, n};
  v.Text3D(frame, u" ", numbers);
}

}  // namespace

void InstallBodySnapOps() {
  if (!GetFormTextServices().snap) {
    FormTextServices services = GetFormTextServices();
    services.snap = SnapFormText;
    SetFormTextServices(services);
  }
  // The element kinds' own snap forms draw through the snapping visitor.
  Ao::VisitorBridge bridge = Ao::GetVisitorBridge();
  if (!bridge.snapAsGraf) {
    bridge.snapAsGraf = [](VisitorSnap& v) -> VisitorGraf* { return &v; };
    Ao::SetVisitorBridge(bridge);
  }
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  if (ops.snapSetLayer && ops.drawBodyAreas && ops.snapElementLabel && ops.snapAcceptPart && ops.snapViewId && ops.snapViewRange &&
      ops.setSnapCutHeight && ops.figureHeights && ops.snapLight && ops.snapFilmObject && ops.snapPointsOnly)
    return;
  if (!ops.snapLight)
    ops.snapLight = [](VisitorSnap& v, Ao::OTyp& light) { DrawLightSymbol(v, light, v.pointsOnly != 0 ? 2 : 1); };
  if (!ops.snapFilmObject)
    ops.snapFilmObject = [](VisitorSnap& v, Ao::OTyp& camera) {
      // A camera is caught on its line of sight.
      if (auto* k = dynamic_cast<Ao::Kamera*>(&camera); k && v.SetColourLineType(k->Pen(), 1) != 0)
        v.LineByPoints(k->eye, k->target);
    };
  if (!ops.snapPointsOnly) ops.snapPointsOnly = [](VisitorSnap& v) { return v.pointsOnly; };
  if (!ops.snapSetLayer) ops.snapSetLayer = [](VisitorSnap& v, int32_t layer) { return v.SetLayer(layer); };
  if (!ops.drawBodyAreas) ops.drawBodyAreas = DrawBodyAreas;
  if (!ops.snapElementLabel)
    ops.snapElementLabel = [](VisitorSnap& v, int32_t labelPoint, int32_t number) {
      DrawPointNumberLabel(v, labelPoint, number);
    };
  if (!ops.snapAcceptPart)
    ops.snapAcceptPart = [](VisitorSnap& v, int32_t partKind) { return v.filter ? v.filter->AcceptPart(partKind) : 0; };
  if (!ops.snapViewId) ops.snapViewId = [](VisitorSnap& v) { return v.View().viewId; };
  if (!ops.snapViewRange)
    ops.snapViewRange = [](VisitorSnap& v, double& low, double& high, double& cut) {
      low = v.View().depthLow;
      high = v.View().depthHigh;
      cut = PlanCutHeight(v);
    };
  if (!ops.setSnapCutHeight)
    ops.setSnapCutHeight = [](VisitorSnap& v, double cut) {
      // Back at the storey's own height: nothing is kept for this visitor.
      ClearPlanCutHeight();
      if (PlanCutHeight(v) != cut) SetPlanCutHeight(&v, cut);
    };
  if (!ops.figureHeights)
    ops.figureHeights = [](int32_t figures, double& low, double& high) {
      double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
      ObjListExtentInView(0, figures, xmin, ymin, low, xmax, ymax, high);
    };
  Ao::SetModelVisitorOps(ops);
}
