#pragma once

#include <cstdint>

#include "commands/Command.h"

// The two dialogs of the view menu, which the program's windows make: each
// runs modally and answers the 0-based list position to switch to, or -1
// (cancelled, nothing chosen). Without them 1116 and 1119 are not offered.
class ViewNameDialogs {
 public:
  virtual ~ViewNameDialogs() = default;
  virtual int32_t ChooseSection() = 0;
  virtual int32_t ChooseNamedView() = 0;
};
// Installs the dialogs (nullptr: none); answers the previous ones.
ViewNameDialogs* SetViewNameDialogs(ViewNameDialogs* dialogs);

// Switching the drawing window's view by a code: 0 top view, 1 left,
// 2 right, 3 back, 4 front, 5 perspective, 6 named section number argument
// (1-based), 7 view defined by a line, 8 floor plan of the current storey,
// 9 named view number argument (1-based). Answers 1 when the view was
// switched (then the height parameters are shown again, the view is redrawn
// and parameter 5031 reports its change), else 0.
int32_t SwitchView(int32_t code, int32_t argument);
// The height parameters show their values anew (they depend on the view
// and the current storey).
void RefreshHeights();

// The view menu's commands: transparent one-shots that switch the view and
// end at once, so that an interrupted input command resumes in the new view.
class TrafoCommand : public Command {
 public:
  explicit TrafoCommand(int32_t code) : code(code) {}
  // Applies the switch and ends at once.
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  virtual void Apply();

  int32_t code;
};

// 1116 opens the sections dialog, 1121 to 1155 switch to the section at
// that place of the sorted section list.
class CmdSchnittNamen : public TrafoCommand {
 public:
  explicit CmdSchnittNamen(int32_t id) : TrafoCommand(6), id(id) {}
  void Apply() override;
  // The dialog needs its window.
  bool Available() const override;

  int32_t id;
};

// 1118: the floor plan of the current storey.
class CmdGrundrissNamen : public TrafoCommand {
 public:
  explicit CmdGrundrissNamen(int32_t id) : TrafoCommand(8), id(id) {}
  void Apply() override;

  int32_t id;
};

// 1119 opens the named-view dialog, 1161 to 1195 switch to the named view at
// that place of the list.
class CmdEmNamen : public TrafoCommand {
 public:
  explicit CmdEmNamen(int32_t id) : TrafoCommand(9), id(id) {}
  void Apply() override;
  bool Available() const override;

  int32_t id;
};
