#pragma once

#include "commands/Cmd_Select.h"

// Defining a block (1274, "Verbund definieren"): the user selects elements;
// F1 groups them into one block (one undo step), and the command waits for
// the next selection.
class Cmd_ATTR_VDEF : public SelectionRoutineCommand {
 public:
  Cmd_ATTR_VDEF();
};

// Editing blocks' attribute values (1275, "Verbund editieren"): the user
// selects blocks made outside a macro; F1 runs the attribute dialog for
// each of them (one undo step).
class Cmd_ATTR_VEDT : public SelectionRoutineCommand {
 public:
  Cmd_ATTR_VEDT();
};

// Running the macros of macro blocks again (1276, "Makro(s) neu"): the
// first pick chooses a macro block (a single pick in every mode), further
// picks and windows add only macro blocks of its type (and with parameter
// 5638 "Nur Gleiche" of its designation); F1 makes the selection the
// renewal queue and starts the first queued macro, and every start of the
// command runs the next one while the queue holds any.
class Cmd_ATTR_MNEU : public Cmd_Select {
 public:
  Cmd_ATTR_MNEU();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  void GetPrompt(std::u16string& text) override;
  void ShowCursor(GraphikInput& view) override;
  void PickAt(GraphikInput& view, double x, double y) override;
  void SelectWindow(double x1, double y1, double x2, double y2) override;
  void Finish() override;

 private:
  // The macro block selected first, which the others must match.
  int32_t Reference() const;
  std::u16string firstPrompt;
};

// Dissolving blocks (1277, "Verbund lösen"): the user selects blocks; F1
// puts their members back into the drawing (one undo step).
class Cmd_ATTR_LOES : public SelectionRoutineCommand {
 public:
  Cmd_ATTR_LOES();
};
