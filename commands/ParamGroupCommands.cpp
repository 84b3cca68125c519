#include "commands/ParamGroupCommands.h"

#include "commands/CommandManager.h"
#include "commands/CursorTrack.h"
#include "commands/VisitorSetAttribs.h"
#include "model/AoBemassung.h"
#include "model/DimensionStyle.h"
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
#include "resources/StringTable.h"

#include <cstring>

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
    const ALayerTabelle& table = LayerTableInUse();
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
  if (!snap_(x, y, point)) return 0;
  Parameter* p = FindParameter(paramId);
  if (!p) return 0;
  p->SetDouble(point.z);
  p->NotifyChanged(nullptr);
  view.PostCursorMove(point.x, point.y, 0);
  return 1;
}

namespace {

bool SnapStoredPoint(double x, double y, Punkt3D& point) { return SnapPointAt(Punkt3D(x, y, 0.0), point, 1) != 0; }

bool SnapIntersectionAt(double x, double y, Punkt3D& point) {
  const Punkt3D at(x, y, 0.0);
  return SnapIntersection(&at, &point, 1) != 0;
}

bool SnapOnFigure(double x, double y, Punkt3D& point) {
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

bool SnapMidpointAt(double x, double y, Punkt3D& point) {
  const Punkt3D at(x, y, 0.0);
  return SnapMidpoint(&at, &point, 1) != 0;
}

}  // namespace

Cmd_PGZ_SNAPPKT::Cmd_PGZ_SNAPPKT() : Cmd_PGZ_(13514, SnapStoredPoint) {}
Cmd_PGZ_SNAPSP::Cmd_PGZ_SNAPSP() : Cmd_PGZ_(13516, SnapIntersectionAt) {}
Cmd_PGZ_SNAP::Cmd_PGZ_SNAP() : Cmd_PGZ_(13518, SnapOnFigure) {}
Cmd_PGZ_SNAPH::Cmd_PGZ_SNAPH() : Cmd_PGZ_(13520, SnapMidpointAt) {}

namespace {

constexpr int32_t kPromptTakeOver = 13853, kPromptTakeOverOld = 13507;
constexpr int32_t kEmptyBar = 101;
constexpr int32_t kRenderMenu = 4;

// The program-wide take-over: the bar that is to take the parameters over
// (-1 none) and the pick that chose the element.
struct TakeOverState {
  int32_t pendingBar = -1;
  VSnapInfo pick;
};

TakeOverState& TakeOver() {
  static TakeOverState state;
  return state;
}

int32_t ParIntOr(int32_t id, int32_t fallback) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetInt() : fallback;
}

void SetIntParam(int32_t id, int32_t value) {
  if (Parameter* p = FindParameter(id)) p->SetInt(value);
}

// What the element's kind switches to: the bar left pending, one parameter
// set (0 for none) and the command posted.
struct InputSwitch {
  int32_t bar = 0, param = 0, value = 0, command = 0;
};

// The dimension kind of a chain (1 to 4) from byte 78 of its style record.
int32_t ChainDimensionKind(int32_t element) {
  ObjRef r(element, 0);
  Ao::MK mk(&r);
  BemPar style(mk.fields[Ao::MK::kStyle]);
  uint8_t kind = 0;
  std::memcpy(&kind, reinterpret_cast<const char*>(style.words) + 78, 1);
  return kind + 1;
}

// The switch of an element of class 2; command 0 for a kind without input.
InputSwitch SwitchOf(int32_t element, int32_t type) {
  switch (type) {
    case 1:
    case 7: return {ParIntOr(5519, 0) > 2 ? 1401 : 1201, 0, 0, 1201};
    case 2: return {ParIntOr(5443, 0) == 1 ? 1204 : 1403, 0, 0, 1204};
    case 3:
    case 61: return {1203, 6021, 1, 1203};
    case 4: return {ParIntOr(5519, 0) > 2 ? 1402 : 1202, 0, 0, 1202};
    case 5: return {1205, 0, 0, 1205};
    case 6: return {1282, 0, 0, 1282};
    case 9:
    case 10: return {1221, 5784, 1, 1221};
    case 11: return {1424, 5321, ChainDimensionKind(element), 1241};
    case 12: return {1427, 5321, 5, 1241};
    case 13: return {1428, 5321, 6, 1241};
    case 14: return {1429, 5321, 7, 1241};
    case 15: return {1430, 5321, 8, 1241};
    case 16: return {ParIntOr(5508, 0) == 1 ? 1420 : 1421, 0, 0, 1231};
    case 19: return {1413, 5449, 1, 1208};
    case 20: return {1405, 5568, 2, 1206};
    case 25: return {ParIntOr(5828, 0) > 2 ? 1434 : 1433, 0, 0, 1345};
    case 64: return {1226, 5784, 2, 1221};
    case 65: return {1544, 0, 0, 1544};
    case 68: return {1346, 0, 0, 1346};
    case 70: return {1337, 0, 0, 1337};
    case 71: return {ParIntOr(5863, 0) == 1 ? 1356 : 1357, 0, 0, 1351};
    case 73: return {1286, 0, 0, 1286};
    default: return {};
  }
}

}  // namespace

Cmd_PG_Menu::Cmd_PG_Menu() { TakeOver().pendingBar = -1; }

int32_t Cmd_PG_Menu::Start(GraphikInput& view, int32_t previous, int32_t) {
  previousId = previous;
  view.ShowParamBar(kEmptyBar);
  ShowPrompt(view);
  return 1;
}

void Cmd_PG_Menu::ShowPrompt(GraphikInput& view) {
  const int32_t id = tirk::res::HasText(kPromptTakeOver) ? kPromptTakeOver : kPromptTakeOverOld;
  view.SetPrompt(tirk::res::Text16(id));
  view.SetCursorMode(1, 1);
}

int32_t Cmd_PG_Menu::Point(GraphikInput& view, double x, double y) {
  VSnapInfo picked;
  if (view.MainFrameLeftGroup() == kRenderMenu || !PickAt(x, y, picked) || picked.GetPathElem(0) <= 0) {
    ShowError(view.BoxOwner(), kMsgNothingPicked, 0);
    End(view, 0);
    return 0;
  }
  TakeOver().pick = picked;
  SwitchToInputCommand(view, picked.GetPathElem(0));
  return 1;
}

void Cmd_PG_Menu::SwitchToInputCommand(GraphikInput& view, int32_t element) {
  // Nested groups hand on to the picked 3D object; the depth bounds a
  // damaged path that would lead back to itself.
  for (int depth = 0; element > 0 && depth < 8; ++depth) {
    const ObjRef r(element, 0);
    const int32_t picked3D = TakeOver().pick.GetPicked3DObject(0);
    const bool group = (r.objClass == 3 && r.typeCode == 3) || (r.objClass == 6 && (r.typeCode == 22 || r.typeCode == 23));
    if (group || (r.objClass == 2 && r.typeCode == 24 && picked3D != element)) {
      if (picked3D == element) return;
      element = picked3D;
      continue;
    }
    if (r.objClass != 2) return;
    if (r.typeCode == 17) {  // a room's deduction switches as its room
      const int32_t owner = GETATT(element, 8);
      if (owner == element) return;
      element = owner;
      continue;
    }
    InputSwitch s = r.typeCode == 24 ? InputSwitch{1203, 6021, 1, 1203} : SwitchOf(element, r.typeCode);
    // A kind whose input the program does not have yet switches nowhere.
    if (s.command == 0 || !view.Manager().IsAvailable(s.command)) return;
    TakeOver().pendingBar = s.bar;
    if (s.param != 0) SetIntParam(s.param, s.value);
    view.PostCommand(s.command);
    return;
  }
}

int32_t Cmd_PG_Menu::Key(GraphikInput& view, int32_t code) {
  if (code == 503) {
    CursorTrackMode mode;
    view.Track().GetMode(mode);
    if (mode.placementMode > 2) {
      mode.placementMode = 1;
      view.Track().SetMode(view, mode, 1);
      return 1;
    }
    code = 504;
  }
  if (code == 504) {
    End(view, 0);
    return 0;
  }
  return 1;
}

void Cmd_PG_Menu::End(GraphikInput& view, int32_t by) {
  if (by == 0 && previousId != 0) {
    const int32_t previous = previousId;
    previousId = 0;
    view.PostCommand(previous);
  }
}

int32_t ApplyTakeOver(int32_t barId) {
  TakeOverState& state = TakeOver();
  if (barId != state.pendingBar) return 0;
  state.pendingBar = -1;
  const int32_t element = state.pick.GetPathElem(0);
  if (element <= 0) return 0;
  VisitorSetAttribs visitor(1, &state.pick);
  visitor.VisitObject(element, 0);
  return 1;
}

void ResetTakeOver() { TakeOver().pendingBar = -1; }

int32_t PendingTakeOverBar() { return TakeOver().pendingBar; }
