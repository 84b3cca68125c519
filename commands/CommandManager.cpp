#include "commands/CommandManager.h"

#include <utility>

#include "commands/GraphikInput.h"
#include "macro/MacroRuntime.h"
#include "resources/StringTable.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMacroStepId = 1041;
constexpr int32_t kIdlePromptText = 21000;

int32_t g_autoSaveHold = 0;
AutoSaveCommandFn g_autoSaveHook = nullptr;

}  // namespace

CommandManager::CommandManager() {
  stack_.reserve(kStackSize);
  registry_.reserve(10);
  tirk::res::LoadText16(IdleCmdEnv().prompt, kIdlePromptText);
  current_ = IdleCmdEnv();
}

CommandManager::~CommandManager() {
  // Newest registration first, as the registry list runs.
  while (!registry_.empty()) registry_.pop_back();
}

bool CommandManager::Register(int32_t id, int32_t kind, std::unique_ptr<Command> command) {
  if (!command || index_.count(id)) return false;
  index_.emplace(id, registry_.size());
  Entry entry;
  entry.registration = CmdStruct(id, kind, command.get());
  entry.owned = std::move(command);
  registry_.push_back(std::move(entry));
  return true;
}

int32_t CommandManager::Lookup(int32_t id, CmdEnv* env) const {
  CmdEnv found = IdleCmdEnv();
  const auto it = index_.find(id);
  int32_t result = 0;
  if (it != index_.end()) {
    const CmdStruct& reg = registry_[it->second].registration;
    found.id = reg.id;
    found.kind = reg.kind;
    found.command = reg.command;
    result = 1;
  }
  if (env) *env = found;
  return result;
}

bool CommandManager::IsAvailable(int32_t id) const {
  const auto it = index_.find(id);
  return it != index_.end() && registry_[it->second].registration.command->Available();
}

std::vector<int32_t> CommandManager::RegisteredIds() const {
  std::vector<int32_t> ids;
  ids.reserve(registry_.size());
  for (const Entry& entry : registry_) ids.push_back(entry.registration.id);
  return ids;
}

void CommandManager::Execute(GraphikInput& view, int32_t id, int32_t restart) {
  if (id == kMacroStepId) {
    MacroRunStep(*this, view, id, restart);
    return;
  }
  CursorTrackGuard guard(view);
  Dispatch(view, id, restart);
  ProcessQueue(view);
  view.ShowStatus(nullptr);
}

void CommandManager::Dispatch(GraphikInput& view, int32_t id, int32_t restart) {
  // Chosen again without restart: it keeps running untouched.
  if (id == current_.id && restart == 0) return;
  CmdEnv env;
  // A command whose work is not in the program yet is not started, as if it
  // were not registered.
  if (!Lookup(id, &env) || !env.command->Available()) return;

  if (env.kind < current_.kind) {
    if (current_.id != 0) {
      if (current_.command->AllowInterrupt(view, id) == 1) {
        view.Track().GetMode(current_.cursorMode);
        Push(current_);
      }
      // Any other answer drops the command: neither ended nor stacked.
    }
    Replace(view, env, restart);
    return;
  }

  while (env.kind > current_.kind) {
    if (current_.id != 0) current_.command->End(view, id);
    EndCurrent(view, 0);
  }
  if (env.kind < current_.kind) {
    // The interrupted command popped above had agreed before; its
    // environment still holds its cursor mode. The idle environment has no
    // command to resume and is never stacked.
    if (current_.id != 0) Push(current_);
    Replace(view, env, restart);
    return;
  }

  if (id == current_.id && restart == 0) {
    if (current_.command->Resume(view) == 0) EndCurrent(view, 1);
    return;
  }
  if (current_.id != 0) current_.command->End(view, id);
  Replace(view, env, restart);
}

void CommandManager::Replace(GraphikInput& view, const CmdEnv& env, int32_t restart) {
  const int32_t previous = current_.id;
  current_ = env;
  CommandStartHook(env.id, env.kind, view, previous, restart);
  if (env.command->Start(view, previous, restart) == 0) EndCurrent(view, 1);
}

void CommandManager::Push(const CmdEnv& env) {
  // Kinds fall strictly from the bottom of the stack to the current command,
  // so it never holds more than four entries.
  if (stack_.size() < static_cast<size_t>(kStackSize)) stack_.push_back(env);
}

void CommandManager::EndCurrent(GraphikInput& view, int32_t resume) {
  for (;;) {
    if (stack_.empty()) {
      current_ = IdleCmdEnv();
      break;
    }
    current_ = stack_.back();
    stack_.pop_back();
    if (resume && current_.command->Resume(view) == 0) continue;
    break;
  }
  restoring_ = 1;
  const std::u16string prompt = current_.prompt;
  const CursorTrackMode mode = current_.cursorMode;
  view.SetPrompt(prompt);
  view.Track().SetMode(view, mode, 0);
  restoring_ = 0;
}

void CommandManager::ProcessQueue(GraphikInput& view) {
  while (queueCount_ > 0) {
    const QueueEntry entry = queue_[static_cast<size_t>(--queueCount_)];
    if (entry.code == kCodeMoveCursor || entry.code == kCodeMoveCursorKeep) {
      view.MoveCursorTo(entry.x, entry.y, entry.code - kCodeMoveCursor);
    } else if (entry.code == kCodeCursorPoint) {
      double x = 0.0, y = 0.0;
      view.GetCursorPoint(x, y);
      if (current_.id != 0) {
        CursorTrackGuard guard(view);
        if (current_.command->PointWithKeys(view, x, y, 0) == 0) EndCurrent(view, 1);
      }
      ProcessQueue(view);
      view.ShowStatus(nullptr);
    } else if (entry.code > kCodeCursorPoint && entry.code <= kCodeLastControl) {
      if (current_.id != 0) {
        CursorTrackGuard guard(view);
        if (entry.code == kCodeF1 && !view.HasKeyboardFocus()) view.TakeKeyboardFocus();
        if (current_.command->Key(view, entry.code) == 0) EndCurrent(view, 1);
      }
      ProcessQueue(view);
      view.ShowStatus(nullptr);
    } else {
      Execute(view, entry.code, entry.restart);
    }
  }
}

int32_t CommandManager::PostInput(int32_t code, double x, double y) {
  if (queueCount_ >= kQueueAccepted) return 0;
  queue_[static_cast<size_t>(queueCount_++)] = QueueEntry{code, x, y};
  return 1;
}

int32_t CommandManager::PostRestart(int32_t id) {
  if (queueCount_ >= kQueueAccepted) return 0;
  queue_[static_cast<size_t>(queueCount_++)] = QueueEntry{id, 0.0, 0.0, 1};
  return 1;
}

void CommandManager::InputPoint(GraphikInput& view, double x, double y, int32_t keys) {
  CursorTrackGuard guard(view);
  if (current_.id != 0 && current_.command->PointWithKeys(view, x, y, keys) == 0) EndCurrent(view, 1);
  ProcessQueue(view);
  view.ShowStatus(nullptr);
}

void CommandManager::InputKey(GraphikInput& view, int32_t code) {
  CursorTrackGuard guard(view);
  if (current_.id != 0) {
    if (code == kCodeF1 && !view.HasKeyboardFocus()) view.TakeKeyboardFocus();
    if (current_.command->Key(view, code) == 0) EndCurrent(view, 1);
  }
  ProcessQueue(view);
  view.ShowStatus(nullptr);
}

void CommandManager::InputParameter(GraphikInput& view, int32_t id) {
  CursorTrackGuard guard(view);
  if (current_.id != 0) {
    while (current_.id != 0 && current_.command->ParameterChanged(view, id, 1) == 0) EndCurrent(view, 1);
    // Stacked commands from the bottom up; those that do not answer exactly 1
    // leave the stack without any further call. A command may itself end the
    // commands above it (and so leave the stack) while it is called.
    size_t i = 0;
    while (i < stack_.size()) {
      const Command* command = stack_[i].command;
      const int32_t entryId = stack_[i].id;
      const int32_t answer = stack_[i].command->ParameterChanged(view, id, 0);
      if (i >= stack_.size() || stack_[i].command != command || stack_[i].id != entryId) continue;
      if (answer == 1) {
        ++i;
      } else {
        stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  ProcessQueue(view);
  view.ShowStatus(nullptr);
}

int32_t CommandManager::FindActiveOfKind(int32_t kind) const {
  if (kind == kKindIdle || current_.id == 0 || current_.kind == kind) return current_.id;
  for (const CmdEnv& env : stack_) {
    if (env.kind == kind) return env.id;
  }
  return 0;
}

void CommandManager::EndBelowKind(GraphikInput& view, int32_t kind, int32_t endSame) {
  if (current_.id == 0) return;
  while (current_.id != 0 && current_.kind < kind) {
    current_.command->End(view, 0);
    EndCurrent(view, 0);
  }
  if (current_.id == 0 || current_.kind != kind) return;
  if (endSame) {
    current_.command->End(view, 0);
    EndCurrent(view, 1);
  } else {
    current_.command->Resume(view);
  }
}

int32_t CommandManager::IsActive(int32_t id) const {
  if (current_.id == id) return 1;
  for (const CmdEnv& env : stack_) {
    if (env.id == id) return 1;
  }
  return 0;
}

std::u16string CommandManager::GetCurrentPrompt() const {
  return current_.id != 0 ? current_.prompt : std::u16string();
}

void CommandManager::SetCurrentPrompt(std::u16string_view text) {
  if (restoring_ || current_.id == 0) return;
  current_.prompt.assign(text);
}

void CommandStartHook(int32_t id, int32_t kind, GraphikInput&, int32_t, int32_t) {
  if (kind != kKindInput) return;
  PktMemNewStamp(0);
  const int32_t zero = 0;
  IDXSETTAG(zero, zero);
  if (MacroIsRunning() || g_autoSaveHold > 0) return;
  if (g_autoSaveHook) g_autoSaveHook(id);
}

void AutoSaveHold(int32_t n) {
  if (n == 1) {
    ++g_autoSaveHold;
  } else if (n == -1) {
    if (g_autoSaveHold > 0) --g_autoSaveHold;
  } else if (n == 0) {
    g_autoSaveHold = 0;
  }
}

int32_t AutoSaveHoldCount() { return g_autoSaveHold; }

AutoSaveCommandFn SetAutoSaveCommandHook(AutoSaveCommandFn fn) { return std::exchange(g_autoSaveHook, fn); }
