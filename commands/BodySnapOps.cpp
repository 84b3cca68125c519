#include "commands/BodySnapOps.h"

#include "commands/VisFilter.h"
#include "commands/VisitorSnap.h"
#include "graphics/BodyPlanDraw.h"
#include "graphics/ElementLabels.h"
#include "graphics/Visitor3D.h"
#include "graphics/VisitorExtent.h"
#include "graphics/light/LightSymbols.h"
#include "model/AObj.h"
#include "model/ModelVisitors.h"
#include "model/film/AoFilm.h"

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
  const int32_t* lists = (v.drawPass & 8) != 0 ? areaLists : figureLists;
  for (int32_t i = 0; i < count; ++i) v.VisitList(lists[i], owner.Extra());
}

}  // namespace

void InstallBodySnapOps() {
  // The element kinds' own snap forms draw through the snapping visitor.
  Ao::VisitorBridge bridge = Ao::GetVisitorBridge();
  if (!bridge.snapAsGraf) {
    bridge.snapAsGraf = [](VisitorSnap& v) -> VisitorGraf* { return &v; };
    Ao::SetVisitorBridge(bridge);
  }
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  if (ops.snapSetLayer && ops.drawBodyAreas && ops.snapElementLabel && ops.snapAcceptPart && ops.snapViewId && ops.snapViewRange &&
      ops.setSnapCutHeight && ops.figureHeights && ops.snapLight && ops.snapFilmObject)
    return;
  if (!ops.snapLight)
    ops.snapLight = [](VisitorSnap& v, Ao::OTyp& light) { DrawLightSymbol(v, light, v.pointsOnly != 0 ? 2 : 1); };
  if (!ops.snapFilmObject)
    ops.snapFilmObject = [](VisitorSnap& v, Ao::OTyp& camera) {
      // A camera is caught on its line of sight.
      if (auto* k = dynamic_cast<Ao::Kamera*>(&camera); k && v.SetColourLineType(k->Pen(), 1) != 0)
        v.LineByPoints(k->eye, k->target);
    };
  if (!ops.snapSetLayer) ops.snapSetLayer = [](VisitorSnap& v, int32_t layer) { return v.SetLayer(layer); };
  if (!ops.drawBodyAreas) ops.drawBodyAreas = DrawBodyAreas;
  if (!ops.snapElementLabel)
    ops.snapElementLabel = [](VisitorSnap& v, int32_t labelPoint, int32_t number) {
      DrawPointNumberLabel(v, labelPoint, number);
    };
  if (!ops.snapAcceptPart)
    ops.snapAcceptPart = [](VisitorSnap& v, int32_t partKind) { return v.filter ? v.filter->AcceptPart(partKind) : 1; };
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
