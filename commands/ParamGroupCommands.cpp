#include "commands/ParamGroupCommands.h"

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/UndoCommands.h"
#include "commands/VisitorSnap.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "app/ErrorReport.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "commands/VisFilter1.h"
#include "params/HeightPick.h"
#include "params/LayerParameter.h"
#include "params/ZParameter.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParLayer = 5007, kParColour = 5008, kParLineType = 5009;
constexpr int32_t kMsgNothingPicked = 10001;
constexpr int32_t kMsgLayerFrozen = 10431;  // "Ebene %s ist gefroren !"
constexpr int32_t kMsgLayerLocked = 10432;  // "Ebene [%s] ist gesperrt !"

// The path of a pick at (x, y) through no selection filter; false when
// nothing was hit.
bool PickAt(double x, double y, VSnapInfo& picked) {
  VisitorSnap visitor;
  RunVisitorFiltered(visitor, nullptr, Punkt3D(x, y, 0.0), ActiveWindowBox());
  if (visitor.foundFlag != 1) return false;
  picked = visitor.snapInfo;
  return true;
}

bool PickAt(double x, double y, int32_t& object, int32_t& figure) {
  VSnapInfo picked;
  if (!PickAt(x, y, picked)) return false;
  object = picked.GetPicked3DObject(0);
  figure = picked.GetLast2DFigure();
  return object > 0 || figure > 0;
}

void SetAndNotify(int32_t id, int32_t value) {
  if (Parameter* p = FindParameter(id)) {
    p->SetInt(value);
    p->NotifyChanged(nullptr);
  }
}

void SetLayerAndNotify(int32_t id, int32_t layer) {
  Parameter* p = FindParameter(id);
  if (!p) return;
  if (auto* layerParam = dynamic_cast<LayerParameter*>(p)) layerParam->SetIfChanged(layer);
  else p->SetInt(layer);
  p->NotifyChanged(nullptr);
}

}  // namespace

void AttributeTakeOver::Compute(const VSnapInfo& picked) {
  Clear();
  const int32_t o = picked.GetPicked3DObject(0), f = picked.GetLast2DFigure();
  const int32_t objectType = o > 0 ? GETTYP(o) : 0;
  if (o > 0 && objectType > 0) flags |= 1;
  if (f > 0) {
    static constexpr int32_t kFigureHolders[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 19, 20, 24, 25, 61, 68, 71, 72};
    bool holder = false;
    for (int32_t t : kFigureHolders) holder = holder || objectType == t;
    const int32_t figureType = GETTYP(f);
    if (holder) {
      if (figureType == 1 || figureType == 3 || figureType == 4 || figureType == 5 || figureType == 10) flags |= 6;
      else if (figureType == 11) flags |= 2;
    }
  } else if (objectType == 64 || objectType == 69) {
    flags |= 2;
  }
  if (flags & 1) layer = GETATT(o, 1);
  if (flags & 2) colour = f > 0 ? GETATT(f, 2) : GETATT(o, 2);
  if (flags & 4) lineType = GETATT(f, 3);
}

void AttributeTakeOver::Apply(int32_t mask) const {
  const int32_t parts = mask & flags;
  if (parts & 1) {
    // A locked or frozen layer is not taken, and nothing else either.
    const ALayerTabelle& table = CurrentLayerTable();
    const int32_t refused = table.IsLocked(layer) ? kMsgLayerLocked : table.IsFrozen(layer) ? kMsgLayerFrozen : 0;
    if (refused != 0) {
      ShowError(nullptr, refused, layer, LayerDisplayText(layer));
      return;
    }
    SetAndNotify(kParLayer, layer);
  }
  if (parts & 2) SetAndNotify(kParColour, colour);
  if (parts & 4) SetAndNotify(kParLineType, lineType);
}

int32_t AttributeTakeOver::GetLayer(int32_t& out) const {
  if ((flags & 1) == 0) return 0;
  out = layer;
  return 1;
}

int32_t Cmd_PG_LAYER::OnPoint(GraphikInput&, double x, double y) {
  int32_t object = 0, figure = 0;
  if (PickAt(x, y, object, figure) && object > 0) SetLayerAndNotify(paramId, GETATT(object, 1));
  return 0;
}

int32_t Cmd_PG_LTYP::OnPoint(GraphikInput&, double x, double y) {
  int32_t object = 0, figure = 0;
  if (PickAt(x, y, object, figure) && figure > 0) SetAndNotify(paramId, GETATT(figure, 3));
  return 0;
}

int32_t Cmd_PG_FARBE::OnPoint(GraphikInput&, double x, double y) {
  int32_t object = 0, figure = 0;
  if (!PickAt(x, y, object, figure)) return 0;
  const int32_t from = figure > 0 ? figure : object;
  if (from <= 0) return 0;
  const int32_t colour = GETATT(from, 2);
  const Parameter* p = FindParameter(paramId);
  if (p && p->GetInt() != colour) SetAndNotify(paramId, colour);
  return 0;
}

int32_t Cmd_PG_MATERIAL::Begin(GraphikInput& view) {
  Cmd_EinParam::Begin(view);
  const Parameter* p = FindParameter(paramId);
  startName = p ? p->GetText(0) : std::string();
  return 1;
}

int32_t Cmd_PG_MATERIAL::OnPoint(GraphikInput&, double x, double y) {
  int32_t object = 0, figure = 0;
  if (!PickAt(x, y, object, figure) || object <= 0) return 0;
  const int32_t material = GETATT(object, 4);
  if (material >= 0) SetAndNotify(paramId, material);
  return 0;
}

int32_t Cmd_PG_MATERIAL::IsUnchanged() {
  const Parameter* p = FindParameter(paramId);
  return !p || p->GetText(0) == startName ? 1 : 0;
}

int32_t Cmd_PG_EFL::OnPoint(GraphikInput&, double x, double y) {
  VSnapInfo picked;
  if (!PickAt(x, y, picked)) {
    ShowError(nullptr, kMsgNothingPicked, 0);
    return 0;
  }
  AttributeTakeOver takeOver;
  takeOver.Compute(picked);
  takeOver.Apply(takeOverMask);
  return 0;
}

int32_t Cmd_PG_ZU::OnPoint(GraphikInput&, double x, double y) {
  auto* height = dynamic_cast<ZParameter*>(FindParameter(paramId));
  if (!height) return 0;
  const double z = height->GetDouble();
  height->SetDouble(0.0);
  height->BindPoint(x, y, z);
  height->RefreshInputs();
  height->NotifyChanged(nullptr);
  return 0;
}

int32_t Cmd_PGZ_::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  if (restart != 0) return Cmd_EinParam::Start(view, previous, restart);
  // A key in the drawing: the running input's height, at the cross-hair.
  paramId = PeekHeightPickParam();
  const Parameter* target = paramId > 0 ? FindParameter(paramId) : nullptr;
  if (!target || target->IsDisabled()) return 0;
  double x = 0.0, y = 0.0;
  view.GetCursorPoint(x, y);
  if (SnapZ(view, x, y) == 1) NextHeightPickParam();
  return 0;
}

int32_t Cmd_PGZ_::OnPoint(GraphikInput& view, double x, double y) {
  SnapZ(view, x, y);
  return 0;
}

int32_t Cmd_PGZ_::SnapZ(GraphikInput& view, double x, double y) {
  Punkt3D point;
  if (!Snap(x, y, point)) return 0;
  Parameter* p = FindParameter(paramId);
  if (!p) return 0;
  p->SetDouble(point.z);
  p->NotifyChanged(nullptr);
  view.PostCursorMove(point.x, point.y, 0);
  return 1;
}

bool Cmd_PGZ_SNAPPKT::Snap(double x, double y, Punkt3D& point) {
  return SnapPointAt(Punkt3D(x, y, 0.0), point, 1) != 0;
}

bool Cmd_PGZ_SNAPSP::Snap(double x, double y, Punkt3D& point) {
  const Punkt3D at(x, y, 0.0);
  return SnapIntersection(&at, &point, 1) != 0;
}

bool Cmd_PGZ_SNAP::Snap(double x, double y, Punkt3D& point) {
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  visitor.ReadDisplayOptions();
  visitor.SnapAt(x, y, ActiveWindowBox());
  RunVisitor(visitor);
  CmdTwoPointsFromKernel(visitor);
  if (visitor.foundFlag != 1) return false;
  visitor.snapInfo.GetPoint(&point.x, &point.y, &point.z);
  return true;
}

bool Cmd_PGZ_SNAPH::Snap(double x, double y, Punkt3D& point) {
  const Punkt3D at(x, y, 0.0);
  return SnapMidpoint(&at, &point, 1) != 0;
}
