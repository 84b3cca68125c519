#pragma once

#include "commands/Cmd_Select.h"

// Defining a block (1274, "Verbund definieren"): the user selects elements;
// F1 groups them into one block (one undo step), and the command waits for
// the next selection.
class Cmd_ATTR_VDEF : public Cmd_Select {
 public:
  Cmd_ATTR_VDEF();
  void Finish() override;
};

// Editing blocks' attribute values (1275, "Verbund editieren"): the user
// selects blocks made outside a macro; F1 runs the attribute dialog for
// each of them (one undo step).
class Cmd_ATTR_VEDT : public Cmd_Select {
 public:
  Cmd_ATTR_VEDT();
  void Finish() override;
};

// Dissolving blocks (1277, "Verbund lösen"): the user selects blocks; F1
// puts their members back into the drawing (one undo step).
class Cmd_ATTR_LOES : public Cmd_Select {
 public:
  Cmd_ATTR_LOES();
  void Finish() override;
};
