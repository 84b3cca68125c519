#include "commands/AngleTakingCommands.h"

#include <cmath>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/MessKernel.h"
#include "commands/UndoCommands.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/WinkelParameter.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParCoordinateAngle = 5005;
constexpr int32_t kPickDirection = 2;
constexpr int32_t kPickTwoFigures = 1;
constexpr double kPi = 3.14159265358979323846;

constexpr int32_t kPromptDirectionFigure = 13506;  // "Winkelmessen: Richtungsfigur:"
constexpr int32_t kPromptFigure1 = 13338;          // "Winkel messen 1.Figur:"
constexpr int32_t kPromptFigure2 = 13339;
constexpr int32_t kPromptPoint1 = 13340;           // "Winkel messen 1.Punkt:"

}  // namespace

bool SetMeasuredAngle(int32_t paramId, bool direction) {
  double a = 0;
  int32_t parallel = 0;
  WINKMESS(a, parallel);
  if (parallel != 0) return false;
  if (direction || paramId == kParCoordinateAngle) {
    while (a > kPi / 2) a -= kPi;
    while (a < -kPi / 2) a += kPi;
  } else {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
  }
  RememberAngle(a);
  if (Parameter* p = paramId != 0 ? FindParameter(paramId) : nullptr) {
    p->SetDouble(a);
    p->RefreshInputs();
    p->NotifyChanged(nullptr);
  }
  return true;
}

int32_t AngleMeasurement::Init() {
  cursorFlag = 1;
  WINKINIT(mode_);
  return 1;
}

void AngleMeasurement::Finish() {
  WINKENDE();
  Cmd_EinParam::Finish();
}

// ------------------------------------------------------------ 1036

int32_t Cmd_WinkelFigur::Init() {
  AngleMeasurement::Init();
  tirk::res::LoadText16(prompt, kPromptDirectionFigure);
  return 1;
}

int32_t Cmd_WinkelFigur::OnPoint(GraphikInput&, double x, double y) {
  int32_t refused = 1;
  WINKFIG(x, y, kPickDirection, refused);
  if (refused == 0) SetMeasuredAngle(paramId, true);
  return 0;
}

// ------------------------------------------------------------ 1038

void Cmd_Winkel2Figur::ShowPrompt(GraphikInput& view) {
  tirk::res::LoadText16(prompt, step == 0 ? kPromptFigure1 : kPromptFigure2);
  Cmd_EinParam::ShowPrompt(view);
}

int32_t Cmd_Winkel2Figur::OnPoint(GraphikInput&, double x, double y) {
  int32_t refused = 1;
  WINKFIG(x, y, kPickTwoFigures, refused);
  if (refused != 0) return 1;
  if (step == 0) {
    step = 1;
    return 1;
  }
  SetMeasuredAngle(paramId, false);
  return 0;
}

int32_t Cmd_Winkel2Figur::OnBackspace() {
  if (step != 1) return 0;
  WINKENDE();
  WINKINIT(1);
  step = 0;
  return 1;
}

// ------------------------------------------------------------ 1032, 1037

void Cmd_Winkel2Punkte::ShowPrompt(GraphikInput& view) {
  if (step < 3) tirk::res::LoadText16(prompt, kPromptPoint1 + step);
  Cmd_EinParam::ShowPrompt(view);
}

int32_t Cmd_Winkel2Punkte::Init() {
  step = 0;
  return AngleMeasurement::Init();
}

int32_t Cmd_Winkel2Punkte::OnPoint(GraphikInput&, double x, double y) {
  if (step >= Points()) return 1;
  int32_t refused = 1;
  WINKPKT(x, y, refused);
  if (refused != 0) return 1;
  if (step == 0) {
    firstX = x;
    firstY = y;
  }
  if (++step < Points()) return 1;
  SetMeasuredAngle(paramId, false);
  return 0;
}

int32_t Cmd_Winkel2Punkte::OnBackspace() {
  if (step < 1) return 0;
  WINKENDE();
  Init();
  return 1;
}

// ------------------------------------------------------------ 1039

int32_t Cmd_CursorWinkel::Start(GraphikInput& view, int32_t, int32_t) {
  WINKINIT(0);
  double x = 0, y = 0;
  view.GetRawPoint(x, y);
  int32_t refused = 1;
  WINKFIG(x, y, kPickDirection, refused);
  if (refused == 0) SetMeasuredAngle(kParCoordinateAngle, true);
  WINKENDE();
  return 0;
}

// ------------------------------------------------------------ 1060

namespace {

CoordinateAngleDialogHost* g_angleDialogHost = nullptr;
constexpr int32_t kTakeFigureDirection = 1036;
constexpr int32_t kTakeTwoPoints = 1032;

}  // namespace

void SetCoordinateAngleDialogHost(CoordinateAngleDialogHost* host) { g_angleDialogHost = host; }

bool Cmd_Cursorwinkel1::Available() const { return g_angleDialogHost != nullptr; }

int32_t Cmd_Cursorwinkel1::Start(GraphikInput&, int32_t, int32_t) {
  if (!g_angleDialogHost) return 0;
  const int32_t result = g_angleDialogHost->Run();
  // The angle-taking command starts for the coordinate angle once this one has ended.
  if (result == -1) PostToActiveViewAndFocus(kMsgCommandNotify, kParCoordinateAngle, kTakeFigureDirection);
  if (result == -2) PostToActiveViewAndFocus(kMsgCommandNotify, kParCoordinateAngle, kTakeTwoPoints);
  return 0;
}
