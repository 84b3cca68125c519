#pragma once

#include <cstdint>
#include <string>

#include "commands/CursorTrackMode.h"

class GraphikInput;

// A command object: created once per drawing view, registered under its
// command id and kind, and kept until the view's manager is destroyed. It
// keeps its own state between calls. Every operation that returns an int
// answers 0 when the command has finished.
class Command {
 public:
  virtual ~Command() = default;

  // Starts the command (previous: the id current before; restart: chosen again
  // with the restart flag). The base shows the plain cross-hair and stays.
  virtual int32_t Start(GraphikInput& view, int32_t previous, int32_t restart);
  // Told that the command ends or is replaced by the command `by` (0 when a
  // higher kind ends it through EndBelowKind).
  virtual void End(GraphikInput& view, int32_t by);
  // A command of a lower kind wants to start: exactly 1 stacks this command to
  // be resumed later; any other answer drops it without an End call.
  virtual int32_t AllowInterrupt(GraphikInput& view, int32_t id);
  virtual int32_t Resume(GraphikInput& view);
  // A parameter-bar value changed; current is 1 for the current command, 0 for
  // a stacked one (which stays on the stack only when it answers exactly 1).
  virtual int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current);
  virtual int32_t Point(GraphikInput& view, double x, double y);
  // keys: 1 Shift, 2 Ctrl, 3 both, 0 for typed points and the cross-hair point.
  virtual int32_t PointWithKeys(GraphikInput& view, double x, double y, int32_t keys);
  // A control code 500 to 599 (503 Backspace, 504 F1).
  virtual int32_t Key(GraphikInput& view, int32_t code);
  // Whether the command's work exists: a command whose back-end is not in the
  // program yet answers false, its menu entries and buttons are disabled and
  // the manager does not start it.
  virtual bool Available() const { return true; }
};

// A registry entry; it does not own its command.
struct CmdStruct {
  int32_t id = 0;
  int32_t kind = 0;
  Command* command = nullptr;

  CmdStruct() = default;
  CmdStruct(int32_t id, int32_t kind, Command* command) : id(id), kind(kind), command(command) {}
  virtual ~CmdStruct() = default;
  CmdStruct(const CmdStruct&) = default;
  CmdStruct& operator=(const CmdStruct&) = default;
};

// The environment of the current command and of every interrupted one: the
// registry entry with the command's last prompt and its cursor feedback.
struct CmdEnv : CmdStruct {
  std::u16string prompt;
  CursorTrackMode cursorMode;
};

// Command kinds, lowest first: a command interrupts a current command of a
// higher kind and ends the running commands of a lower kind.
enum CommandKind : int32_t {
  kKindImmediate = 0,  // cross-hair moves, snaps, undo, file dialogs
  kKindView = 2,       // zoom, redraw, named views, keyboard menus
  kKindSettings = 3,   // measuring, settings dialogs, parameter groups
  kKindInput = 4,      // input and editing commands
  kKindMenu = 5,       // submenus, main-menu switches, program exit
  kKindIdle = 6,       // only the idle environment
};

// The state without a command: id 0, kind 6, no command. Its prompt starts as
// "Menuewahl:" and becomes string 21000 once a manager has been constructed.
CmdEnv& IdleCmdEnv();

// The input command that does nothing (1388): it stays current until another
// command replaces it.
class EmptyCommand : public Command {};
