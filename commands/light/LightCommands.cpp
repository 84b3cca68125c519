#include "commands/light/LightCommands.h"

#include <cmath>
#include <memory>

#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/render/RenderDialogHost.h"
#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"
#include "graphics/ForegroundObjects.h"
#include "graphics/GraphikOutput.h"
#include "kernel/light/sun.h"
#include "model/light/LightInput.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPromptPosition = 13192;
constexpr int32_t kPromptDirection = 13193;
constexpr int32_t kPromptSunTowards = 13547;
constexpr int32_t kPromptSunFrom = 13548;
constexpr int32_t kPromptSunTakeOver = 13549;

constexpr int32_t kBarSpot = 2303;
constexpr int32_t kBarPoint = 2304;
constexpr int32_t kBarArea = 2305;
constexpr int32_t kBarNewSpot = 2316;
constexpr int32_t kBarNewPoint = 2317;
constexpr int32_t kBarNewArea = 2318;
constexpr int32_t kBarSun = 2251;
constexpr int32_t kBarSwitch = 2254;

constexpr int32_t kFilterLights = 16;
constexpr int32_t kFilterSpot = 50;
constexpr int32_t kFilterPoint = 51;
constexpr int32_t kFilterArea = 52;

constexpr double kTol = 1e-6;

bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kTol && std::fabs(y1 - y2) < kTol;
}

}  // namespace

// ---- the shared two-point input

LightTwoPointInput::LightTwoPointInput(int32_t paramBarId, int32_t firstPrompt, int32_t secondPrompt)
    : Cmd_EinPunkt(paramBarId, 2), prompts{firstPrompt, secondPrompt} {
  menuLayerParam = kParLightMenuLayer;
  heightParam1 = kParLightElevation;
  cursorFlag = 1;
}

void LightTwoPointInput::SetStep(int32_t s) {
  step = s;
  inputActive = s;
}

void LightTwoPointInput::TakeFirst(double x, double y) {
  marker.SetZParam(heightParam1);
  marker.SetXY(x, y);
  SetStep(1);
}

void LightTwoPointInput::ReleaseFirst(double& x, double& y) {
  marker.GetPoint(x, y);
  marker.Clear();
}

void LightTwoPointInput::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(prompts[step == 0 ? 0 : 1]);
  view.SetPrompt(prompt);
  if (step == 0) {
    view.SetCursorMode(1, 1);
    return;
  }
  double first[2] = {0.0, 0.0};
  marker.GetPoint(first[0], first[1]);
  ShowSecondFeedback(view, first);
}

void LightTwoPointInput::ShowSecondFeedback(GraphikInput& view, const double first[2]) {
  view.SetCursorMode(1, 1);
  view.SetRubberBand(2, first[0], first[1], 1, 1, 1);
}

void LightTwoPointInput::UndoPoint() {
  if (step == 1) {
    marker.Clear();
    SetStep(0);
  }
}

void LightTwoPointInput::Reset() {
  marker.Clear();
  SetStep(0);
  Cmd_EinPunkt::Reset();
}

// ---- spot and point lights

Cmd_EING_LQU_Punkt::Cmd_EING_LQU_Punkt(int32_t paramBarId)
    : LightTwoPointInput(paramBarId, kPromptPosition, kPromptDirection) {}

void Cmd_EING_LQU_Punkt::AddPoint(double x, double y) {
  int32_t done = 0;
  if (step == 0) {
    LQUSPEING(x, y, x, y, done);
    if (done == 0) TakeFirst(x, y);
    return;
  }
  double fx = 0, fy = 0;
  marker.GetPoint(fx, fy);
  LQUSPEING(fx, fy, x, y, done);
  if (done == 1) {
    marker.Clear();
    SetStep(0);
  }
}

Cmd_EING_LQU_SPOT::Cmd_EING_LQU_SPOT() : Cmd_EING_LQU_Punkt(kBarSpot) {}
Cmd_EING_LQU_PUNKT::Cmd_EING_LQU_PUNKT() : Cmd_EING_LQU_Punkt(kBarPoint) {}

// ---- area lights

namespace {

// The area light's outline about the first point (the base) while the
// cursor gives the direction of its length.
void AreaLightFeedback(GraphikOutput& out, CursorTrack& track, int32_t) {
  const double bx = track.Mode().baseX, by = track.Mode().baseY;
  const double cx = track.effectiveX, cy = track.effectiveY;
  double dx = cx - bx, dy = cy - by;
  const double length = std::hypot(dx, dy);
  if (length > kTol) {
    dx /= length, dy /= length;
  } else {
    dx = 1.0, dy = 0.0;
  }
  const double hl = ParDouble(kParAreaLightLength) / 2.0;
  const double hw = ParDouble(kParAreaLightWidth) / 2.0 * std::sin(ParDouble(kParLightInclination));
  const Vektor2 l{dx * hl, dy * hl}, w{-dy * hw, dx * hw};
  const Vektor2 c[4] = {{bx - l.x - w.x, by - l.y - w.y},
                        {bx + l.x - w.x, by + l.y - w.y},
                        {bx + l.x + w.x, by + l.y + w.y},
                        {bx - l.x + w.x, by - l.y + w.y}};
  if (std::fabs(hw) > out.PixelsToWorld(2)) {
    for (int i = 0; i < 4; ++i) out.DrawLineP(c[i], c[(i + 1) % 4]);
    out.DrawLineP(c[0], c[2]);
  }
  out.DrawLineP(c[1], c[3]);
  out.DrawLineP(Vektor2{bx, by}, Vektor2{cx, cy});
}

}  // namespace

Cmd_EING_LQU_FLACH::Cmd_EING_LQU_FLACH() : LightTwoPointInput(kBarArea, kPromptPosition, kPromptDirection) {}

void Cmd_EING_LQU_FLACH::AddPoint(double x, double y) {
  if (step == 0) {
    TakeFirst(x, y);
    return;
  }
  double fx = 0, fy = 0;
  ReleaseFirst(fx, fy);
  LQUFLEING(fx, fy, x, y);
  SetStep(0);
}

void Cmd_EING_LQU_FLACH::ShowSecondFeedback(GraphikInput& view, const double first[2]) {
  ShowFigureFeedback(view, first, 1, AreaLightFeedback);
}

Cmd_EING_LQU::Cmd_EING_LQU() { SetSubs<Cmd_EING_LQU_SPOT, Cmd_EING_LQU_PUNKT, Cmd_EING_LQU_FLACH>(kParLightKind); }

int32_t Cmd_EING_LQU::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  // A start that answers 0 ends the command without its End.
  const int32_t running = Cmd_Multi::Start(view, previous, restart);
  SetLightInputRunning(running);
  return running;
}

void Cmd_EING_LQU::End(GraphikInput& view, int32_t by) {
  Cmd_Multi::End(view, by);
  SetLightInputRunning(0);
}

// ---- new parameters

CmdR_LQU_NEU::CmdR_LQU_NEU(int32_t paramBarId, int32_t filter)
    : SelectionRoutineCommand({paramBarId, kParLightSelectionMode, 13194, 13195, 13196, filter, LQUNEU}) {}

CmdR_LQU_NEU_SPOT::CmdR_LQU_NEU_SPOT() : CmdR_LQU_NEU(kBarNewSpot, kFilterSpot) {}
CmdR_LQU_NEU_PUNKT::CmdR_LQU_NEU_PUNKT() : CmdR_LQU_NEU(kBarNewPoint, kFilterPoint) {}
CmdR_LQU_NEU_FLACH::CmdR_LQU_NEU_FLACH() : CmdR_LQU_NEU(kBarNewArea, kFilterArea) {}

Cmd_EING_LQU_NEU::Cmd_EING_LQU_NEU() {
  SetSubs<CmdR_LQU_NEU_SPOT, CmdR_LQU_NEU_PUNKT, CmdR_LQU_NEU_FLACH>(kParLightsToChange);
}

// ---- dialogs

void Cmd_DLG_LQU::Run(GraphikInput&, RenderDialogHost& host) { host.RunLightParameters(m_kind, m_mode); }

void Cmd_DLG_LQU_SONN::Run(GraphikInput&, RenderDialogHost& host) { host.RunSunPosition(); }

// ---- the sun by two points

CmdR_LQU_SONN::CmdR_LQU_SONN() : LightTwoPointInput(kBarSun, kPromptSunTowards, kPromptSunFrom) {
  menuLayerParam = 0;
  heightParam1 = 0;
}

void CmdR_LQU_SONN::ShowPrompt(GraphikInput& view) {
  // The azimuth comes from the line or the dialog, never typed.
  DisableParameter(kParSunAzimuth, 1);
  if (step < 2) {
    LightTwoPointInput::ShowPrompt(view);
    return;
  }
  prompt = tirk::res::Text16(kPromptSunTakeOver);
  view.SetPrompt(prompt);
  view.SetCursorMode(0, 1);
}

void CmdR_LQU_SONN::AddPoint(double x, double y) {
  if (step == 0) {
    TakeFirst(x, y);
    return;
  }
  if (step != 1) return;
  double fx = 0, fy = 0;
  marker.GetPoint(fx, fy);
  if (SamePoint(fx, fy, x, y)) return;
  marker.Clear();
  // The line runs from the point the sun shines towards to the one it comes from.
  HGLINIE(fx, fy, x, y);
  SetStep(2);
}

void CmdR_LQU_SONN::UndoPoint() {
  if (step == 1) {
    marker.Clear();
  } else if (step == 2) {
    SONNHILFLOES();
  }
  SetStep(0);
}

void CmdR_LQU_SONN::Finish() {
  if (step != 2) return;
  SONNLINIE();
  SetStep(0);
}

void CmdR_LQU_SONN::Reset() {
  if (step == 2) SONNHILFLOES();
  LightTwoPointInput::Reset();
}

// ---- switching

CmdR_LQU_LEIN::CmdR_LQU_LEIN()
    : SelectionRoutineCommand({kBarSwitch, kParLightSelectionMode, 13544, 13545, 13546, kFilterLights, LQUEINAUS}) {}
