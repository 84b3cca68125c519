#include "commands/Cmd_TRAF_ANSI.h"

#include <algorithm>
#include <iterator>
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

Cmd_TRAF_ANSI_Line::Cmd_TRAF_ANSI_Line() : Cmd_TRAF_ANSI_Line(kBar, kParViewZ, kFirstPrompt) {}

Cmd_TRAF_ANSI_Line::Cmd_TRAF_ANSI_Line(int32_t bar, int32_t zParam, int32_t firstPrompt)
    : Cmd_EinPunkt(bar, 2), m_firstPrompt(firstPrompt) {
  m_marker.SetZParam(zParam);
}

Cmd_TRAF_ANSI_Line::~Cmd_TRAF_ANSI_Line() = default;

int32_t Cmd_TRAF_ANSI_Line::DefineLine(double x1, double y1, double x2, double y2) {
  int32_t error = 1;
  ANSILINEING(x1, y1, x2, y2, error);
  return error;
}

void Cmd_TRAF_ANSI_Line::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(m_firstPrompt + std::min(m_state, 2));
  view.SetPrompt(prompt);
  if (m_state == 1) {
    view.SetCursorMode(1, 1);
    view.SetRubberBand(2, m_first[0], m_first[1], 1, 1, 1);
  } else {
    view.SetCursorMode(m_state == 0 ? 1 : 0, 1);
  }
}

void Cmd_TRAF_ANSI_Line::AddPoint(double x, double y) {
  if (m_state == 0) {
    const double p[2] = {x, y};
    m_marker.Set(p);
    m_marker.GetPoint(m_first[0], m_first[1]);
    m_state = 1;
    inputActive = 1;
  } else if (m_state == 1) {
    m_marker.GetPoint(m_first[0], m_first[1]);
    if (DefineLine(m_first[0], m_first[1], x, y) != 0) return;
    m_marker.Clear();
    m_state = 2;
  }
}

void Cmd_TRAF_ANSI_Line::UndoPoint() {
  if (m_state == 1) m_marker.Clear();
  if (m_state == 2) ANSIHILFLOES();
  m_state = 0;
  inputActive = 0;
}

void Cmd_TRAF_ANSI_Line::OnF1(GraphikInput& view) {
  if (m_state != 2 || GenerateView(view) != 0) return;
  m_state = 0;
  inputActive = 0;
}

void Cmd_TRAF_ANSI_Line::Reset() {
  ANSIHILFLOES();
  m_marker.Clear();
  m_state = 0;
  Cmd_EinPunkt::Reset();
}

Cmd_TRAF_ANSI_3P::Cmd_TRAF_ANSI_3P() : Cmd_TRAF_ANSI_3P(kBar, k3PPrompts) {}

Cmd_TRAF_ANSI_3P::Cmd_TRAF_ANSI_3P(int32_t bar, const int32_t (&prompts)[4]) : Cmd_EinPunkt(bar, 2) {
  std::copy(std::begin(prompts), std::end(prompts), m_prompts);
}

int32_t Cmd_TRAF_ANSI_3P::Generate(GraphikInput& view) { return GenerateView(view); }

void Cmd_TRAF_ANSI_3P::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(m_prompts[std::min(m_state, 3)]);
  view.SetPrompt(prompt);
  view.SetCursorMode(m_state < 3 ? 1 : 0, 1);
}

void Cmd_TRAF_ANSI_3P::AddPoint(double x, double y) {
  if (m_state > 2) return;
  int32_t error = 1;
  ANSI3PPKT(x, y, error);
  if (error == 0 && m_state == 2) ANSI3PEBENE(error);
  if (error != 0) return;
  ++m_state;
  inputActive = 1;
}

void Cmd_TRAF_ANSI_3P::UndoPoint() {
  if (m_state == 1 || m_state == 2) {
    ANSI3PZURUECK();
    --m_state;
  } else if (m_state == 3) {
    ANSIHILFLOES();
    m_state = 0;
  }
  inputActive = m_state > 0 ? 1 : 0;
}

void Cmd_TRAF_ANSI_3P::OnF1(GraphikInput& view) {
  if (m_state != 3 || Generate(view) != 0) return;
  m_state = 0;
  inputActive = 0;
}

void Cmd_TRAF_ANSI_3P::Reset() {
  ANSIHILFLOES();
  m_state = 0;
  Cmd_EinPunkt::Reset();
}
