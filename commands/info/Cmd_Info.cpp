#include "commands/info/Cmd_Info.h"

#include <utility>

#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisitorSnap.h"
#include "kernel/kernel_state.h"
#include "kernel/pick_context.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPrompt = 13421;  // "Info: Element wählen"

InfoDialogHost* g_host = nullptr;

}  // namespace

InfoDialogHost* SetInfoDialogHost(InfoDialogHost* host) { return std::exchange(g_host, host); }

bool Cmd_Info::Available() const { return g_host != nullptr; }

void Cmd_Info::Prompt(GraphikInput& view) {
  view.SetPrompt(tirk::res::Text16(kPrompt));
  view.SetCursorMode(1, 1);
}

int32_t Cmd_Info::Start(GraphikInput& view, int32_t, int32_t) {
  m_dialog.reset();
  m_lines.Clear();
  if (g_host) m_dialog = g_host->Open(view);
  if (m_dialog) m_dialog->Show(m_lines);
  Prompt(view);
  return 1;
}

void Cmd_Info::End(GraphikInput&, int32_t) { m_dialog.reset(); }

int32_t Cmd_Info::Resume(GraphikInput& view) {
  Prompt(view);
  return 1;
}

int32_t Cmd_Info::Point(GraphikInput& view, double x, double y) {
  VSnapInfo picked;
  // Seen from the side or in depth the body whose face is front-most is
  // described; otherwise the element whose edge lies nearest.
  const KernelView& v = CALLG.view;
  int32_t body = -1, hit = -1, status = 0;
  if (!((v.kind == 0 || v.kind == 8) && v.projection == 0)) PICK3D(1, x, y, body, hit, status);
  if (body > 0) {
    picked.path[0] = body;
  } else {
    VisitorSnap visitor;
    RunVisitorFiltered(visitor, nullptr, Punkt3D(x, y, 0.0), ActiveWindowBox());
    if (visitor.foundFlag == 1) picked = visitor.snapInfo;
  }
  m_lines.ShowObject(picked, x, y);
  if (m_dialog) m_dialog->Show(m_lines);
  Prompt(view);
  return 1;
}
