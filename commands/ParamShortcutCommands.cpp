#include "commands/ParamShortcutCommands.h"

#include <utility>

#include "params/ParamRegistry.h"
#include "params/Parameter.h"

namespace {

ParamBarShortcuts* g_shortcuts = nullptr;

struct Shortcut {
  int32_t command;
  int32_t control;
  ParamBarShortcuts::Action action;
};
constexpr Shortcut kShortcuts[] = {
    {1067, 5007, ParamBarShortcuts::Action::OpenChoice}, {1068, 5008, ParamBarShortcuts::Action::OpenChoice},
    {1069, 5009, ParamBarShortcuts::Action::OpenChoice}, {1087, 5004, ParamBarShortcuts::Action::SelectText},
    {1089, 5010, ParamBarShortcuts::Action::DropDown},
};

}  // namespace

ParamBarShortcuts* SetParamBarShortcuts(ParamBarShortcuts* shortcuts) { return std::exchange(g_shortcuts, shortcuts); }

int32_t Cmd_ParamBarShortcut::Start(GraphikInput&, int32_t, int32_t) {
  if (!g_shortcuts) return 0;
  for (const Shortcut& s : kShortcuts)
    if (s.command == m_id) g_shortcuts->Act(s.control, s.action);
  return 0;
}

bool Cmd_ParamBarShortcut::Available() const { return g_shortcuts != nullptr; }

void StepParameter(int32_t id, int32_t last) {
  Parameter* p = FindParameter(id);
  if (!p) return;
  const int32_t next = p->GetInt() + 1;
  p->SetInt(next >= 1 && next <= last ? next : 1);
  p->NotifyChanged(nullptr);
}

int32_t Cmd_ParamToggle::Start(GraphikInput&, int32_t, int32_t) {
  StepParameter(m_id == 1086 ? 5030 : 5081, 2);
  return 0;
}
