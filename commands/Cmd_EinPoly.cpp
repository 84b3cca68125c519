#include "commands/Cmd_EinPoly.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "commands/CommandManager.h"
#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/ParamBarControls.h"
#include "commands/ParamGroupCommands.h"
#include "commands/UndoCommands.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/ScreenDraw.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/face_work.h"
#include "kernel/marker_points.h"
#include "kernel/polyline_input.h"
#include "kernel/views.h"
#include "macro/MacroRuntime.h"
#include "params/HeightPick.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/SwitchParameters.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kFormLabel = 8009;
constexpr int32_t kTextDiameter = 12047;
constexpr int32_t kTextRadius = 12048;
constexpr double kSamePoint = 1e-6;
// What the view tells its commands once it has painted itself anew.
constexpr int32_t kRepaintNotice = -2;

// Prompts of the first point by form 1 to 5, then of states 1 to 9.
constexpr int32_t kFirstPointPrompts[5] = {13148, 13149, 13150, 13151, 13152};
constexpr int32_t kStatePrompts[10] = {0, 13155, 13156, 13157, 13158, 13159, 13160, 13161, 13153, 13154};

PolyFeedback g_feedback;

bool SameXY(const double a[2], const double b[2]) {
  return std::fabs(a[0] - b[0]) <= kSamePoint && std::fabs(a[1] - b[1]) <= kSamePoint;
}

void DrawLayerIsCurrent() { SetDrawLayer(ParInt(kParCurrentLayer)); }

double CircleDiameterRadius() { return ParDouble(kParDiameter) * 0.5 * ParDouble(kParLayerFactor); }
double CircleRadius() { return ParDouble(kParRadius) * ParDouble(kParLayerFactor); }

}  // namespace

PolyFeedback& PolyFeedbackValues() { return g_feedback; }

int32_t ArcSide3P(const double p1[2], const double p2[2], const double p3[2], double centre[2]) {
  int32_t flag = 0;
  KREISMITTE3P(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], centre[0], centre[1], flag);
  if (flag != 0) return 0;
  const double cross = (p2[0] - p1[0]) * (p3[1] - p1[1]) - (p2[1] - p1[1]) * (p3[0] - p1[0]);
  return cross >= 0 ? -1 : 1;
}

void FigureRubberBand(GraphikOutput& output, CursorTrack& track, int32_t) {
  const double c[2] = {track.effectiveX, track.effectiveY};
  const double* s = g_feedback.basePoint;
  const double* m = g_feedback.auxPoint;
  switch (g_feedback.inputState) {
    case Cmd_EinPoly::kArcEndCcw:
    case Cmd_EinPoly::kArcStartCw: {
      if (SameXY(c, m)) {
        output.DrawLine(s[0], s[1], c[0], c[1]);
        break;
      }
      const double r = std::hypot(s[0] - m[0], s[1] - m[1]);
      const double d = std::hypot(c[0] - m[0], c[1] - m[1]);
      const double e[2] = {m[0] + r * (c[0] - m[0]) / d, m[1] + r * (c[1] - m[1]) / d};
      if (g_feedback.inputState == Cmd_EinPoly::kArcEndCcw)
        output.DrawArcCcw(m[0], m[1], s[0], s[1], e[0], e[1]);
      else
        output.DrawArcCw(m[0], m[1], s[0], s[1], e[0], e[1]);
      break;
    }
    case Cmd_EinPoly::kArc3Through: {
      double centre[2] = {};
      const int32_t side = ArcSide3P(s, m, c, centre);
      if (side == 0)
        output.DrawLine(s[0], s[1], m[0], m[1]);
      else if (side < 0)
        output.DrawArcCw(centre[0], centre[1], s[0], s[1], m[0], m[1]);
      else
        output.DrawArcCcw(centre[0], centre[1], s[0], s[1], m[0], m[1]);
      break;
    }
    case Cmd_EinPoly::kCircleDiameter:
      output.DrawCircle(c[0], c[1], CircleDiameterRadius());
      break;
    case Cmd_EinPoly::kCircleRadius:
      output.DrawCircle(c[0], c[1], CircleRadius());
      break;
    default:
      break;
  }
}

Cmd_EinPoly::Cmd_EinPoly(int32_t paramBarId) : paramBarId(paramBarId) {}

Cmd_EinPoly::Cmd_EinPoly(int32_t paramBarId, const Setup& setup)
    : paramBarId(paramBarId),
      promptPrefix(tirk::res::Text16(setup.promptText)),
      rejectDuplicate(setup.rejectDuplicate),
      heightParam(setup.heightParam),
      heightWhileInput(setup.heightWhileInput),
      menuLayerParam(setup.menuLayerParam),
      heightPickParam1(setup.heightParam) {}

// ---- the command's operations

int32_t Cmd_EinPoly::Start(GraphikInput& view, int32_t, int32_t) {
  view_ = &view;
  ApplyCommandLayer(menuLayerParam, kParCurrentLayer);
  if (ApplyTakeOver(paramBarId) != 0) SyncCommandLayer(menuLayerParam, kParCurrentLayer);
  Parameter* formPar = FindParameter(formParam);
  form = formPar ? formPar->GetInt() : 1;
  bool toFirst = form > formCount || form < 1;
  if (!MacroIsRunning() && IniReadAllgemeinInt("ResetInputMode", 0) == 1) toFirst = true;
  if (toFirst) {
    if (formPar) formPar->SetInt(1);
    form = 1;
  }
  Reset(1);
  SetForm(view, form);
  Refresh(view);
  return 1;
}

void Cmd_EinPoly::End(GraphikInput& view, int32_t) {
  DrawLayerIsCurrent();
  ClearPolygon();
  DeleteMarker(auxMarkerSlot);
  DeleteMarker(startMarkerSlot);
  Reset(0);
  view.SetCursorMode(0, 1);
  SetUndoInputState(-2);
  SetHeightPickParams(0, 0);
  EINGHOEHE(0);
  // The height field greyed out while an outline was open is usable again.
  if (heightWhileInput && heightParam > 0) DisableParameter(heightParam, 0);
}

int32_t Cmd_EinPoly::Resume(GraphikInput& view) {
  view_ = &view;
  if (refreshPending) {
    refreshPending = 0;
    Refresh(view);
  }
  return 1;
}

int32_t Cmd_EinPoly::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  // A view painted from the drawing lacks the path entered so far and what
  // the input keeps besides it: they are drawn again on top (also below a
  // command stacked on this one, such as a zoom).
  if (id == kRepaintNotice) {
    RedrawKept();
    if (segmentList > 0) ZEIGELEMLIS(segmentList, 1);
  }
  if (id == kParCurrentLayer) {
    SyncCommandLayer(menuLayerParam, kParCurrentLayer);
  } else if (id == formParam) {
    const int32_t value = ParInt(formParam);
    if (value != form) SetForm(view, value);
  }
  if (current == 0)
    refreshPending = 1;
  else
    Refresh(view);
  return 1;
}

int32_t Cmd_EinPoly::Point(GraphikInput& view, double x, double y) {
  view_ = &view;
  layerCheck.CheckPoint(view);
  DrawLayerIsCurrent();
  AddPoint(x, y);
  SetForm(view, form);
  Refresh(view);
  return 1;
}

int32_t Cmd_EinPoly::Key(GraphikInput& view, int32_t code) {
  view_ = &view;
  if (code == kCodeBackspace) {
    DrawLayerIsCurrent();
    OnBackspace(view);
    SetForm(view, form);
    Refresh(view);
  } else if (code == kCodeF1) {
    DrawLayerIsCurrent();
    if (CanFinish() != 0) {
      Finish();
      SetForm(view, ParInt(formParam));
      Refresh(view);
    }
  }
  return 1;
}

void Cmd_EinPoly::Reset(int32_t showBar) {
  segmentList = 0;
  lastPoint = 0;
  inputState = kNoStart;
  startMarkerSlot = 0;
  auxMarkerSlot = 0;
  SetHeightPickParams(heightPickParam1, heightPickParam2);
  EINGHOEHE(KernelHeightParam());
  if (showBar && view_) view_->ShowParamBar(paramBarId);
  ShowFormControls(form);
  layerCheck.Reset();
}

int32_t Cmd_EinPoly::IsIdle() { return lastPoint == 0 ? 1 : 0; }

void Cmd_EinPoly::BuildPrompt() {
  int32_t id = 0;
  if (inputState == kNoStart)
    id = form >= 1 && form <= 5 ? kFirstPointPrompts[form - 1] : 0;
  else if (inputState >= 1 && inputState <= 9)
    id = kStatePrompts[inputState];
  prompt = promptPrefix;
  if (id) prompt += tirk::res::Text16(id);
}

void Cmd_EinPoly::ShowCursor(GraphikInput& view) {
  const int32_t colour = ResolveColour(ParInt(kParCurrentColour), 0, 1);
  const int32_t lineType = ResolveLineType(ParInt(kParCurrentLineType), 0, 1);
  double e[2] = {0.0, 0.0};
  PKTANSICHT(lastPoint, e[0], e[1]);
  CursorTrackMode mode;
  mode.colour = colour;
  mode.lineType = lineType;
  mode.callback = FigureRubberBand;
  switch (inputState) {
    case kLineEnd:
    case kArcCentre:
    case kArc3End:
      view.SetRubberBand(2, e[0], e[1], colour, lineType, 1);
      break;
    case kRectCorner:
      view.SetRubberBand(3, e[0], e[1], colour, lineType, 1);
      break;
    case kArcEndCcw:
    case kArcStartCw:
    case kArc3Through:
      MarkerPoint(auxMarkerSlot, auxPoint[0], auxPoint[1]);
      g_feedback.inputState = inputState;
      g_feedback.basePoint[0] = e[0], g_feedback.basePoint[1] = e[1];
      g_feedback.auxPoint[0] = auxPoint[0], g_feedback.auxPoint[1] = auxPoint[1];
      mode.kind = 5;
      mode.baseX = mode.placementX = auxPoint[0];
      mode.baseY = mode.placementY = auxPoint[1];
      mode.placementMode = 4;
      view.Track().SetMode(view, mode, 1);
      break;
    case kCircleDiameter:
    case kCircleRadius:
      g_feedback.inputState = inputState;
      mode.kind = 8;
      mode.placementMode = 1;
      view.Track().SetMode(view, mode, 1);
      break;
    default:
      view.SetCursorMode(1, 1);
      break;
  }
}

void Cmd_EinPoly::ClearPolygon() { EINGLOESCH(); }

double Cmd_EinPoly::InputHeight() const {
  return heightParam > 0 ? Services().GETPAR(heightParam - 5000) : 0.0;
}

int32_t Cmd_EinPoly::SetMarkerAt(double x, double y) {
  double px = x, py = y, pz = InputHeight();
  RPROJPKT(px, py, pz);
  int32_t slot = 0;
  MARKPKTSETZ(px, py, pz, slot);
  return slot;
}

void Cmd_EinPoly::AddPoint(double x, double y) {
  double p[2] = {x, y};
  switch (inputState) {
    case kNoStart:
      if (AcceptStartPoint(x, y) == 0) return;
      startMarkerSlot = SetMarkerAt(x, y);
      GETMARKPKT(startMarkerSlot, lastPoint);
      if (lastPoint > 0) inputState = kLineEnd;
      return;
    case kLineEnd:
      AddLine(lastPoint, x, y);
      return;
    case kArcCentre:
    case kArc3End: {
      auxMarkerSlot = SetMarkerAt(x, y);
      double aux[2] = {}, last[2] = {};
      MarkerPoint(auxMarkerSlot, aux[0], aux[1]);
      PKTANSICHT(lastPoint, last[0], last[1]);
      if (auxMarkerSlot == 0 || SameXY(aux, last)) {
        DeleteMarker(auxMarkerSlot);
        return;
      }
      if (inputState == kArc3End)
        inputState = kArc3Through;
      else
        inputState = form == 2 ? kArcEndCcw : kArcStartCw;
      return;
    }
    case kArcEndCcw:
    case kArcStartCw: {
      MarkerPoint(auxMarkerSlot, auxPoint[0], auxPoint[1]);
      if (SameXY(p, auxPoint)) return;
      double last[2] = {};
      PKTANSICHT(lastPoint, last[0], last[1]);
      const double r = std::hypot(last[0] - auxPoint[0], last[1] - auxPoint[1]);
      const double d = std::hypot(p[0] - auxPoint[0], p[1] - auxPoint[1]);
      p[0] = auxPoint[0] + r * (p[0] - auxPoint[0]) / d;
      p[1] = auxPoint[1] + r * (p[1] - auxPoint[1]) / d;
      int32_t second = 0;
      GETMARKPKT(auxMarkerSlot, second);
      if (AddArc(inputState == kArcEndCcw ? 1 : 0, lastPoint, second, p[0], p[1]) != 0) {
        DeleteMarker(auxMarkerSlot);
        inputState = kArcCentre;
      }
      return;
    }
    case kArc3Through: {
      int32_t end = 0;
      GETMARKPKT(auxMarkerSlot, end);
      if (AddArc3(lastPoint, end, x, y) != 0) {
        DeleteMarker(auxMarkerSlot);
        inputState = kArc3End;
      }
      return;
    }
    case kRectCorner:
      if (AddRectangle(lastPoint, x, y) != 0) Finish();
      return;
    case kCircleDiameter:
      if (AddCircle(x, y, CircleDiameterRadius()) != 0) Finish();
      return;
    case kCircleRadius:
      if (AddCircle(x, y, CircleRadius()) != 0) Finish();
      return;
    default:
      return;
  }
}

void Cmd_EinPoly::UndoPoint() {
  switch (inputState) {
    case kArcEndCcw:
    case kArcStartCw:
      DeleteMarker(auxMarkerSlot);
      inputState = kArcCentre;
      return;
    case kArc3Through:
      DeleteMarker(auxMarkerSlot);
      inputState = kArc3End;
      return;
    case kLineEnd:
    case kArcCentre:
    case kArc3End:
    case kRectCorner:
      if (segmentList == 0) {
        RemoveLastSegment(lastPoint);
        DeleteMarker(startMarkerSlot);
        lastPoint = 0;
        inputState = kNoStart;
      } else {
        RemoveLastSegment(lastPoint);
      }
      return;
    default:
      return;
  }
}

void Cmd_EinPoly::OnBackspace(GraphikInput&) { UndoPoint(); }

void Cmd_EinPoly::Finish() {
  DeleteMarker(auxMarkerSlot);
  DeleteMarker(startMarkerSlot);
  Reset(0);
}

int32_t Cmd_EinPoly::AcceptStartPoint(double, double) { return 1; }

int32_t Cmd_EinPoly::SegmentsAdded(int32_t) { return 1; }

void Cmd_EinPoly::RemoveLastSegment(int32_t& last) { EINGLETZTLOES(segmentList, last); }

int32_t Cmd_EinPoly::AddLine(int32_t& last, double x, double y) {
  int32_t error = 1;
  EINGLINIE(rejectDuplicate, segmentList, last, x, y, error);
  return error != 0 ? 0 : SegmentsAdded(1);
}

int32_t Cmd_EinPoly::AddArc(int32_t counterClockwise, int32_t& last, int32_t second, double x, double y) {
  int32_t error = 1;
  const int32_t kind = counterClockwise ? 3 : 4;
  EINGBOGEN(segmentList, kind, last, second, x, y, error);
  return error != 0 ? 0 : SegmentsAdded(1);
}

int32_t Cmd_EinPoly::AddArc3(int32_t& last, int32_t end, double x, double y) {
  int32_t error = 1;
  const int32_t kind = 0;
  EINGBOGEN(segmentList, kind, last, end, x, y, error);
  return error != 0 ? 0 : SegmentsAdded(1);
}

int32_t Cmd_EinPoly::AddRectangle(int32_t& last, double x, double y) {
  int32_t error = 1;
  EINGRECHTECK(segmentList, last, x, y, error);
  return error != 0 ? 0 : SegmentsAdded(4);
}

int32_t Cmd_EinPoly::AddCircle(double x, double y, double radius) {
  EINGHOEHE(KernelHeightParam());
  int32_t error = 1;
  EINGKREIS(segmentList, x, y, radius, error);
  return error != 0 ? 0 : SegmentsAdded(1);
}

int32_t Cmd_EinPoly::CanFinish() { return 1; }

bool Cmd_EinPoly::EnclosesArea() const {
  std::vector<facework::Xyz> points;
  if (lastPoint != 0) points.push_back(facework::At(lastPoint));
  for (int32_t cursor = segmentList, fig = 0; LISNEXT(cursor, fig) != 0;) {
    if (fig <= 0) continue;
    const facework::Fig f = facework::ReadFig(fig);
    // An arc or a circle spans an area with its chord.
    if (f.sub >= 3) return true;
    for (int32_t k = 0; k < f.count && k < 4; ++k) points.push_back(facework::At(f.p[k]));
  }
  if (points.size() < 3) return false;
  // The point farthest from the first, then one off the line through both.
  const facework::Xyz& a = points[0];
  auto minus = [](const facework::Xyz& p, const facework::Xyz& q) { return facework::Xyz{p.x - q.x, p.y - q.y, p.z - q.z}; };
  auto length = [](const facework::Xyz& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
  facework::Xyz far = a;
  double reach = 0.0;
  for (const facework::Xyz& p : points)
    if (const double d = length(minus(p, a)); d > reach) {
      reach = d;
      far = p;
    }
  constexpr double kTol = 1e-6;
  if (reach <= kTol) return false;
  const facework::Xyz axis = minus(far, a);
  for (const facework::Xyz& p : points) {
    const facework::Xyz v = minus(p, a);
    const facework::Xyz c{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x};
    if (length(c) / reach > kTol) return true;
  }
  return false;
}

int32_t Cmd_EinPoly::RefuseOutlineWithoutArea() {
  if ((segmentList == 0 && lastPoint == 0) || EnclosesArea()) return 1;
  constexpr int32_t kMsgNoArea = 10105;
  ShowError(nullptr, kMsgNoArea, 0);
  return 0;
}

// ---- non-virtual operations

void Cmd_EinPoly::SetForm(GraphikInput&, int32_t f) {
  const auto drop = [this](int32_t next) {
    DeleteMarker(auxMarkerSlot);
    inputState = next;
  };
  switch (inputState) {
    case kNoStart:
    case kCircleDiameter:
    case kCircleRadius:
      inputState = f == 6 ? kCircleDiameter : f == 7 ? kCircleRadius : kNoStart;
      break;
    case kLineEnd:
    case kArcCentre:
    case kArc3End:
    case kRectCorner:
      if (f == 1) inputState = kLineEnd;
      if (f == 2 || f == 3) inputState = kArcCentre;
      if (f == 4) inputState = kArc3End;
      if (f == 5) inputState = kRectCorner;
      break;
    case kArcEndCcw:
    case kArcStartCw:
      if (f == 1) drop(kLineEnd);
      if (f == 2) inputState = kArcEndCcw;
      if (f == 3) inputState = kArcStartCw;
      if (f == 4) drop(kArc3End);
      if (f == 5) drop(kRectCorner);
      break;
    case kArc3Through:
      if (f == 1) drop(kLineEnd);
      if (f == 2 || f == 3) drop(kArcCentre);
      if (f == 5) drop(kRectCorner);
      break;
    default:
      break;
  }
  form = f;
  ShowFormControls(f);
}

void Cmd_EinPoly::ShowFormControls(int32_t f) {
  ParamBarControls& bar = GetParamBarControls();
  bar.ShowControl(kFormLabel, 0);
  bar.ShowControl(kParDiameter, 0);
  bar.ShowControl(kParRadius, 0);
  if (f == 6 || f == 7) {
    bar.SetControlText(kFormLabel, f == 6 ? kTextDiameter : kTextRadius);
    bar.ShowControl(kFormLabel, 1);
    bar.ShowControl(f == 6 ? kParDiameter : kParRadius, 1);
  }
}

void Cmd_EinPoly::Refresh(GraphikInput& view) {
  BuildPrompt();
  view.SetPrompt(prompt);
  ShowCursor(view);
  int32_t n = formCount;
  if (segmentList != 0)
    n = std::min(formCount, 4);
  else if (inputState != kNoStart && inputState != kCircleDiameter && inputState != kCircleRadius)
    n = std::min(formCount, 5);
  if (auto* toggle = dynamic_cast<VarToggleParameter*>(FindParameter(formParam))) toggle->SetChoiceCount(n);
  if (heightWhileInput && heightParam > 0) DisableParameter(heightParam, lastPoint > 0 ? 1 : 0);
  SetUndoInputState(IsIdle() ? -2 : 2);
}

void Cmd_EinPoly::DeleteMarker(int32_t& slot) { MARKPKTLOES(slot); }

void Cmd_EinPoly::MarkerPoint(int32_t slot, double& x, double& y) {
  x = y = 0.0;
  int32_t point = 0;
  GETMARKPKT(slot, point);
  if (point > 0) PKTANSICHT(point, x, y);
}
