#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commands/Command.h"

class GraphikInput;

// Input codes of the queue and the key table; below 500 and from 600 on a
// code is a command id.
enum InputCode : int32_t {
  kCodeMoveCursor = 500,      // cross-hair to the entry's point
  kCodeMoveCursorKeep = 501,  // the same, keeping a placement
  kCodeCursorPoint = 502,     // the effective cross-hair point as a point (Enter, Escape)
  kCodeBackspace = 503,       // take back the last input
  kCodeF1 = 504,              // finish the input
  kCodeLastControl = 599,
};

// One per drawing view: the registry of its command objects, the current
// command with up to five interrupted ones below it, and the queue of input
// that commands post while they are called (last posted, first run).
class CommandManager {
 public:
  static constexpr int32_t kStackSize = 5;
  static constexpr int32_t kQueueSize = 20;
  static constexpr int32_t kQueueAccepted = 19;

  CommandManager();
  ~CommandManager();
  CommandManager(const CommandManager&) = delete;
  CommandManager& operator=(const CommandManager&) = delete;

  // Registers a command object under its id and kind; the manager owns it.
  // The first registration of an id wins: a later object for the same id is
  // freed at once and false returned.
  bool Register(int32_t id, int32_t kind, std::unique_ptr<Command> command);
  // 1 and the entry in env when the id is registered; else 0 with the idle
  // values. The prompt and cursor mode are always the idle ones.
  int32_t Lookup(int32_t id, CmdEnv* env) const;

  void Execute(GraphikInput& view, int32_t id, int32_t restart);
  void EndCurrent(GraphikInput& view, int32_t resume);
  void ProcessQueue(GraphikInput& view);
  // 1 when queued, 0 when 19 entries already wait (the entry is lost).
  int32_t PostInput(int32_t code, double x = 0.0, double y = 0.0);
  // Queues a command to be started again with the restart flag, also when it
  // is the one running then; 0 when the queue is full.
  int32_t PostRestart(int32_t id);
  void InputPoint(GraphikInput& view, double x, double y, int32_t keys);
  void InputKey(GraphikInput& view, int32_t code);
  void InputParameter(GraphikInput& view, int32_t id);
  int32_t FindActiveOfKind(int32_t kind) const;
  void EndBelowKind(GraphikInput& view, int32_t kind, int32_t endSame);
  int32_t IsActive(int32_t id) const;
  // Whether the id names a registered command whose work exists; the
  // manager starts no other command.
  bool IsAvailable(int32_t id) const;
  // The registered ids, oldest registration first.
  std::vector<int32_t> RegisteredIds() const;
  std::u16string GetCurrentPrompt() const;
  void SetCurrentPrompt(std::u16string_view text);

  const CmdEnv& Current() const { return current_; }
  int32_t StackDepth() const { return static_cast<int32_t>(stack_.size()); }
  const CmdEnv& StackEntry(int32_t i) const { return stack_[static_cast<size_t>(i)]; }
  int32_t QueueCount() const { return queueCount_; }

 private:
  struct QueueEntry {
    int32_t code = 0;
    double x = 0.0;
    double y = 0.0;
    int32_t restart = 0;
  };
  struct Entry {
    CmdStruct registration;
    std::unique_ptr<Command> owned;
  };

  void Dispatch(GraphikInput& view, int32_t id, int32_t restart);
  void Replace(GraphikInput& view, const CmdEnv& env, int32_t restart);
  void Push(const CmdEnv& env);

  int32_t restoring_ = 0;
  CmdEnv current_;
  std::vector<CmdEnv> stack_;
  std::vector<Entry> registry_;  // in registration order
  std::unordered_map<int32_t, size_t> index_;
  std::array<QueueEntry, kQueueSize> queue_{};
  int32_t queueCount_ = 0;
};

// Run for every command the dispatcher starts, after it became current and
// before its Start: an input command (kind 4) begins a new point and index
// stamp, and unless a macro runs or automatic saving is held, the automatic
// save is told the command id.
void CommandStartHook(int32_t id, int32_t kind, GraphikInput& view, int32_t previous, int32_t restart);
// n 1 raises the hold on automatic saving, -1 lowers it (not below 0), 0 clears it.
void AutoSaveHold(int32_t n);
int32_t AutoSaveHoldCount();
// Where the application's automatic save learns of a started input command;
// none until the shell installs it. Returns the previous one.
using AutoSaveCommandFn = void (*)(int32_t id);
AutoSaveCommandFn SetAutoSaveCommandHook(AutoSaveCommandFn fn);
