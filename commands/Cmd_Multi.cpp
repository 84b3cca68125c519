#include "commands/Cmd_Multi.h"

#include <algorithm>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "params/SwitchParameters.h"

void Cmd_Multi::SetSub(int32_t n, std::unique_ptr<Command> command) {
  if (n < 1 || n > kMaxSubs || !command) return;
  subCommands[static_cast<size_t>(n)] = command.get();
  owned_.push_back(std::move(command));
}

void Cmd_Multi::ShareSub(int32_t n, int32_t from) {
  if (n < 1 || n > kMaxSubs || from < 1 || from > kMaxSubs) return;
  subCommands[static_cast<size_t>(n)] = subCommands[static_cast<size_t>(from)];
}

bool Cmd_Multi::SubAvailable(int32_t n) const {
  const Command* sub = n >= 1 && n <= subCount ? subCommands[static_cast<size_t>(n)] : nullptr;
  return sub && sub->Available();
}

bool Cmd_Multi::Available() const {
  for (int32_t n = 1; n <= subCount; ++n)
    if (SubAvailable(n)) return true;
  return false;
}

Command* Cmd_Multi::SelectSub() {
  Command* previous = activeSub;
  subIndex = GetDrawServices().GetParInt(choiceParam);
  int32_t n = std::clamp(subIndex, std::min<int32_t>(1, subCount), subCount);
  if (n >= 1 && !SubAvailable(n)) {
    n = 0;
    for (int32_t i = 1; i <= subCount && n == 0; ++i)
      if (SubAvailable(i)) n = i;
    if (n != 0) {
      subIndex = n;
      GetDrawServices().SetParInt(choiceParam, n);
    }
  }
  activeSub = n >= 1 ? subCommands[static_cast<size_t>(n)] : nullptr;
  // A value beyond the count stands for the last entry.
  uint32_t offered = 0;
  for (int32_t choice = 1; choice <= 31; ++choice)
    if (SubAvailable(std::min(choice, subCount))) offered |= 1u << choice;
  SetOfferedChoices(choiceParam, offered);
  return previous;
}

int32_t Cmd_Multi::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  SelectSub();
  return activeSub ? activeSub->Start(view, previous, restart) : 0;
}

void Cmd_Multi::End(GraphikInput& view, int32_t by) {
  if (activeSub) activeSub->End(view, by);
}

int32_t Cmd_Multi::Resume(GraphikInput& view) { return activeSub ? activeSub->Resume(view) : 0; }

int32_t Cmd_Multi::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id != choiceParam) return activeSub ? activeSub->ParameterChanged(view, id, current) : 1;
  // Transparent commands nested on top end first; then the sub-command changes.
  view.Manager().EndBelowKind(view, kKindInput, 0);
  if (activeSub) activeSub->End(view, 0);
  SelectSub();
  if (activeSub) activeSub->Start(view, 0, 0);
  return 1;
}

int32_t Cmd_Multi::PointWithKeys(GraphikInput& view, double x, double y, int32_t keys) {
  return activeSub ? activeSub->PointWithKeys(view, x, y, keys) : 1;
}

int32_t Cmd_Multi::Key(GraphikInput& view, int32_t code) { return activeSub ? activeSub->Key(view, code) : 1; }
