#include "commands/MessCommands.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/MessKernel.h"
#include "commands/UndoCommands.h"
#include "params/ParamRegistry.h"
#include "params/WinkelParameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPlacementHeld = 3;

constexpr int32_t kParDistanceMode = 5648;
constexpr int32_t kParAngleMode = 5650;

constexpr int32_t kDistanceTemplate = 1031;
constexpr int32_t kAngleTemplate = 1044;

constexpr int32_t kPromptFirst = 13124;   // "Distanz messen 1.Punkt (Figur):"
constexpr int32_t kPromptSecond = 13125;  // "Distanz messen 2.Punkt:"
constexpr int32_t kLabelRadius = 13529;
constexpr int32_t kLabelAngle = 13788;
constexpr int32_t kPromptDirectionFigure = 13506;
constexpr int32_t kPromptFigure1 = 13338;
constexpr int32_t kPromptFigure2 = 13339;
constexpr int32_t kPromptPoint1 = 13340;
constexpr int32_t kPromptPoint2 = 13341;
constexpr int32_t kPromptPoint3 = 13342;
constexpr int32_t kTextParallel = 13343;
constexpr int32_t kTextDistance = 13344;
constexpr int32_t kTextAngle = 13345;
constexpr int32_t kPromptDirectionPoint = 13346;

MeasureDialogHost* g_host = nullptr;

std::u16string Wide(const std::string& text) { return tirk::platform::Utf8ToUtf16(text); }

void Prompt(GraphikInput& view, int32_t id) { view.SetPrompt(tirk::res::Text16(id)); }

}  // namespace

MeasureDialogHost* SetMeasureDialogHost(MeasureDialogHost* host) { return std::exchange(g_host, host); }

std::string MeasureValueText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%6lf", value);
  return text;
}

std::string ParallelDistanceText(double value) {
  if (value > 1e-6) return MeasureValueText(value);
  if (value <= 1e-10) return "0.00";
  char text[64];
  std::snprintf(text, sizeof text, "%.2le", value);
  return text;
}

// ---- the shared frame

bool MeasureCommand::Available() const { return g_host != nullptr; }

int32_t MeasureCommand::Start(GraphikInput& view, int32_t, int32_t) {
  m_dialog.reset();
  if (g_host) m_dialog = g_host->Open(view, dialogTemplate_);
  Begin();
  ShowState(view);
  return 1;
}

void MeasureCommand::End(GraphikInput&, int32_t) {
  SetUndoInputState(-3);
  m_dialog.reset();
  Restart();
}

int32_t MeasureCommand::Resume(GraphikInput& view) {
  ShowState(view);
  return 1;
}

int32_t MeasureCommand::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == modeParam_ && ModeChanged() && current != 0) ShowState(view);
  return 1;
}

int32_t MeasureCommand::Point(GraphikInput& view, double x, double y) {
  Pick(x, y);
  ShowState(view);
  return 1;
}

int32_t MeasureCommand::Key(GraphikInput& view, int32_t code) {
  Press(view, code);
  ShowState(view);
  return 1;
}

void MeasureCommand::ShowStep(GraphikInput& view, int32_t prompt, bool band) {
  Prompt(view, prompt);
  if (band)
    view.SetRubberBand(1, m_firstX, m_firstY, 1, 1, 1);
  else
    view.SetCursorMode(1, 1);
}

// ---- distance

Cmd_Distanz::Cmd_Distanz() : MeasureCommand(kDistanceTemplate, kParDistanceMode) {}

void Cmd_Distanz::ShowState(GraphikInput& view) {
  // While the result is shown the undo state stays as the measuring left it.
  if (m_state != 2) SetUndoInputState(m_state == 1 ? 3 : -3);
  ShowStep(view, m_state == 1 ? kPromptSecond : kPromptFirst, m_state == 1);
}

void Cmd_Distanz::Restart() {
  if (m_dialog) {
    for (int32_t control = measure_ids::kLength; control < measure_ids::kLength + 4; ++control)
      m_dialog->SetText(control, u"");
  }
  DISTENDE();
  m_state = 0;
}

void Cmd_Distanz::Begin() {
  m_state = 0;
  DISTINIT();
}

void Cmd_Distanz::Evaluate(bool figureMode) {
  double values[4] = {};
  int32_t code = 0;
  DISTMESS(values[0], values[1], values[2], values[3], code);
  if (code < 1) {
    if (figureMode) Restart();
    return;
  }
  if (m_dialog) {
    using namespace measure_ids;
    const bool line = code == 1 || code == 10;
    m_dialog->SetText(kLength, Wide(MeasureValueText(values[0])));
    m_dialog->SetText(kLabelDx, line ? u"dX:" : tirk::res::Text16(kLabelRadius));
    m_dialog->SetText(kLength + 1, Wide(MeasureValueText(values[1])));
    m_dialog->SetText(kLabelDy, line ? u"dY:" : tirk::res::Text16(kLabelAngle));
    m_dialog->SetText(kLength + 2, Wide(MeasureValueText(line ? values[2] : AngleToDisplay(values[2]))));
    m_dialog->ShowControl(kLabelDz, line);
    if (line) m_dialog->SetText(kLength + 3, Wide(MeasureValueText(values[3])));
    m_dialog->FocusCount();
  }
  m_state = 2;
}

void Cmd_Distanz::Pick(double x, double y) {
  if (m_state == 2) Restart();
  if (m_state == 0) {
    m_firstX = x;
    m_firstY = y;
    DISTPKT1(x, y);
    m_state = 1;
    if (ParInt(kParDistanceMode) == 2) {
      DISTPKT2(x, y);
      Evaluate(true);
    }
  } else {
    DISTPKT2(x, y);
    Evaluate(false);
  }
}

void Cmd_Distanz::Press(GraphikInput& view, int32_t code) {
  if (code == kCodeBackspace) {
    if (!(m_state == 1 && view.GetPlacementMode() == kPlacementHeld)) Restart();
  } else if (code == kCodeF1 && m_state == 2) {
    DISTTEIL();
    Restart();
  }
}

bool Cmd_Distanz::ModeChanged() {
  if (m_state == 1) Restart();
  return true;
}

// ---- angle

Cmd_WinkelMessen::Cmd_WinkelMessen() : MeasureCommand(kAngleTemplate, kParAngleMode) {}

void Cmd_WinkelMessen::ShowState(GraphikInput& view) {
  SetUndoInputState(m_count != 0 ? 3 : -3);
  int32_t prompt = kPromptPoint1;
  bool band = false;
  if (m_mode == 1) {
    prompt = kPromptDirectionFigure;
  } else if (m_mode == 2) {
    prompt = m_count == 1 ? kPromptFigure2 : kPromptFigure1;
  } else if (m_count == 1) {
    prompt = m_mode == 3 ? kPromptDirectionPoint : kPromptPoint2;
    band = true;
  } else if (m_count == 2) {
    prompt = kPromptPoint3;
    band = true;
  }
  ShowStep(view, prompt, band);
}

void Cmd_WinkelMessen::Clear() {
  if (!m_dialog) return;
  m_dialog->SetText(measure_ids::kParallel, u"");
  m_dialog->SetText(measure_ids::kAngleLabel, tirk::res::Text16(kTextAngle));
  m_dialog->SetText(measure_ids::kAngleValue, u"");
}

void Cmd_WinkelMessen::Restart() {
  Clear();
  WINKENDE();
  m_count = 0;
}

void Cmd_WinkelMessen::Evaluate() {
  double value = 0.0;
  int32_t parallel = 0;
  WINKMESS(value, parallel);
  if (parallel == 0) {
    RememberAngle(value);
    value = AngleToDisplay(value);
  }
  if (!m_dialog) return;
  m_dialog->SetText(measure_ids::kParallel, parallel != 0 ? tirk::res::Text16(kTextParallel) : u"");
  m_dialog->SetText(measure_ids::kAngleLabel, tirk::res::Text16(parallel != 0 ? kTextDistance : kTextAngle));
  m_dialog->SetText(measure_ids::kAngleValue,
                    Wide(parallel != 0 ? ParallelDistanceText(value) : MeasureValueText(value)));
  m_dialog->FocusCount();
}

void Cmd_WinkelMessen::Begin() {
  m_count = 0;
  m_mode = ParInt(kParAngleMode, 2);
  WINKINIT(1);
  Clear();
}

void Cmd_WinkelMessen::Pick(double x, double y) {
  int32_t refused = 0;
  if (m_mode == 1 || m_mode == 2) {
    if (m_count == 2) Restart();
    WINKFIG(x, y, m_mode, refused);
    if (refused == 0) {
      ++m_count;
      if (m_mode == 1 || m_count == 2) {
        Evaluate();
        m_count = 2;
      }
    }
  } else {
    if (m_count == 3) Restart();
    WINKPKT(x, y, refused);
    if (refused == 0) {
      if (m_count == 0) {
        m_firstX = x;
        m_firstY = y;
      }
      ++m_count;
      if ((m_mode == 3 && m_count == 2) || m_count == 3) {
        Evaluate();
        m_count = 3;
      }
    }
  }
}

void Cmd_WinkelMessen::Press(GraphikInput&, int32_t code) {
  if (code == kCodeF1) {
    Clear();
    WINKTEIL();
    m_count = 0;
  } else if (code == kCodeBackspace) {
    Restart();
  }
}

bool Cmd_WinkelMessen::ModeChanged() {
  const int32_t mode = ParInt(kParAngleMode, 2);
  if (mode == m_mode) return false;
  Restart();
  m_mode = mode;
  return true;
}
