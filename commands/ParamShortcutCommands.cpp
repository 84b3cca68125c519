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

int32_t Cmd_ParamToggle::Start(GraphikInput&, int32_t, int32_t) {
  const int32_t parameter = m_id == 1086 ? 5030 : 5081;
  if (Parameter* p = FindParameter(parameter)) {
    p->SetInt(p->GetInt() == 1 ? 2 : 1);
    p->NotifyChanged(nullptr);
  }
  return 0;
}
