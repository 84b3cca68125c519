#include "commands/Cmd_TRAF_ANSI.h"

#include <memory>

#include "commands/GraphikInput.h"
#include "commands/ThreePointPlane.h"
#include "graphics/KernelDrawing.h"
#include "model/SectionDefinition.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kBar = 1211;
constexpr int32_t kParMode = 5320;
constexpr int32_t kParViewZ = 5786;
constexpr int32_t kFirstPrompt = 13312;    // ... 13314
constexpr int32_t k3PPrompts[4] = {13315, 13316, 13317, 13314};

// The new view made current and shown: 0 done.
int32_t GenerateView(GraphikInput& view) {
  int32_t error = 1;
  ANSIENDE(error);
  if (error != 0) return error;
  ActiveViewNotify();
  view.PostCommand(kRedraw);
  return 0;
}

}  // namespace

Cmd_TRAF_ANSI::Cmd_TRAF_ANSI() { SetSubs<Cmd_TRAF_ANSI_Line, Cmd_TRAF_ANSI_3P>(kParMode); }

ViewPlaneInput::ViewPlaneInput(int32_t bar, std::initializer_list<int32_t> prompts)
    : StepPointCommand(bar, 2, prompts), lastState_(static_cast<int32_t>(prompts.size()) - 1) {}

void ViewPlaneInput::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(PromptId());
  view.SetPrompt(prompt);
  view.SetCursorMode(state < lastState_ ? 1 : 0, 1);
}

void ViewPlaneInput::OnF1(GraphikInput& view) {
  if (state != lastState_ || Generate(view) != 0) return;
  state = 0;
  inputActive = 0;
}

int32_t ViewPlaneInput::Generate(GraphikInput& view) { return GenerateView(view); }

Cmd_TRAF_ANSI_Line::Cmd_TRAF_ANSI_Line() : Cmd_TRAF_ANSI_Line(kBar, kParViewZ, kFirstPrompt) {}

Cmd_TRAF_ANSI_Line::Cmd_TRAF_ANSI_Line(int32_t bar, int32_t zParam, int32_t firstPrompt)
    : ViewPlaneInput(bar, {firstPrompt, firstPrompt + 1, firstPrompt + 2}) {
  m_marker.SetZParam(zParam);
}

Cmd_TRAF_ANSI_Line::~Cmd_TRAF_ANSI_Line() = default;

int32_t Cmd_TRAF_ANSI_Line::DefineLine(double x1, double y1, double x2, double y2) {
  int32_t error = 1;
  ANSILINEING(x1, y1, x2, y2, error);
  return error;
}

void Cmd_TRAF_ANSI_Line::ShowPrompt(GraphikInput& view) {
  ViewPlaneInput::ShowPrompt(view);
  if (state == 1) view.SetRubberBand(2, m_first[0], m_first[1], 1, 1, 1);
}

void Cmd_TRAF_ANSI_Line::Pick(double x, double y) {
  if (state == 0) {
    const double p[2] = {x, y};
    m_marker.Set(p);
    m_marker.GetPoint(m_first[0], m_first[1]);
    state = 1;
  } else if (state == 1) {
    m_marker.GetPoint(m_first[0], m_first[1]);
    if (DefineLine(m_first[0], m_first[1], x, y) != 0) return;
    m_marker.Clear();
    state = 2;
  }
}

void Cmd_TRAF_ANSI_Line::Back() {
  if (state == 1) m_marker.Clear();
  if (state == 2) ANSIHILFLOES();
  state = 0;
}

void Cmd_TRAF_ANSI_Line::Reset() {
  ANSIHILFLOES();
  m_marker.Clear();
  ViewPlaneInput::Reset();
}

Cmd_TRAF_ANSI_3P::Cmd_TRAF_ANSI_3P() : Cmd_TRAF_ANSI_3P(kBar, k3PPrompts) {}

Cmd_TRAF_ANSI_3P::Cmd_TRAF_ANSI_3P(int32_t bar, const int32_t (&prompts)[4])
    : ViewPlaneInput(bar, {prompts[0], prompts[1], prompts[2], prompts[3]}) {}

void Cmd_TRAF_ANSI_3P::Pick(double x, double y) {
  if (state > 2) return;
  int32_t error = 1;
  ANSI3PPKT(x, y, error);
  if (error == 0 && state == 2) ANSI3PEBENE(error);
  if (error != 0) return;
  ++state;
}

void Cmd_TRAF_ANSI_3P::Back() {
  if (state == 1 || state == 2) {
    ANSI3PZURUECK();
    --state;
  } else if (state == 3) {
    ANSIHILFLOES();
    state = 0;
  }
}

void Cmd_TRAF_ANSI_3P::Reset() {
  ANSIHILFLOES();
  ViewPlaneInput::Reset();
}
