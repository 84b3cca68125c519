#include "commands/PlanViewInput.h"

#include <algorithm>
#include <cmath>

#include "commands/GraphikInput.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

PlanViewInput::PlanViewInput(int32_t paramBarId, int32_t firstPrompt, int32_t lastState,
                             std::initializer_list<Field> fields, Feedback feedback)
    : Cmd_EinPunkt(paramBarId, 2),
      firstPrompt_(firstPrompt),
      lastState_(lastState),
      fields_(fields),
      feedback_(feedback) {}

// The view is needed for the commands a point posts; the base hands
// AddPoint only the coordinates.
int32_t PlanViewInput::Point(GraphikInput& view, double x, double y) {
  m_view = &view;
  const int32_t result = Cmd_EinPunkt::Point(view, x, y);
  m_view = nullptr;
  return result;
}

void PlanViewInput::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(firstPrompt_ + std::min(m_state, lastState_));
  view.SetPrompt(prompt);
  for (const Field& f : fields_) DisableParameter(f.param, m_state < f.openFrom ? 1 : 0);
  if (m_state != 1) {
    view.SetCursorMode(m_state == 0 ? 1 : 0, 1);
    return;
  }
  ShowFigureFeedback(view, feedback_.base, feedback_.colour, feedback_.draw);
}

void PlanViewInput::TakeBase(double x, double y) {
  const double p[2] = {x, y};
  m_marker.Set(p);
  ReadBase();
  m_state = 1;
  inputActive = 1;
}

void PlanViewInput::ReadBase() { m_marker.GetPoint(feedback_.base[0], feedback_.base[1]); }

void PlanViewInput::UndoPoint() {
  if (m_state != 1) return;
  m_marker.Clear();
  m_state = 0;
  inputActive = 0;
}

// The fields the prompts disabled are given back to the next command.
void PlanViewInput::End(GraphikInput& view, int32_t by) {
  Cmd_EinPunkt::End(view, by);
  for (const Field& f : fields_) DisableParameter(f.param, 0);
}

void PlanViewInput::Reset() {
  m_marker.Clear();
  m_state = 0;
  Cmd_EinPunkt::Reset();
}

void PlanViewInput::CameraPlaced(int32_t state) {
  m_marker.Clear();
  if (Parameter* name = FindParameter(kParPerspectiveName)) name->ResetToDefault();
  if (m_view) m_view->PostCommand(kRedraw);
  m_state = state;
  inputActive = 0;
}

ViewCone PlanViewCone(const Vektor2& eye, const Vektor2& target) {
  const double t = std::tan(ParDouble(kParPerspectiveOpening) / 2);
  const Vektor2 w{t * (target.x - eye.x), t * (target.y - eye.y)};
  return {eye, target, {target.x - w.y, target.y + w.x}, {target.x + w.y, target.y - w.x}};
}
