#pragma once

#include "commands/Cmd_Select.h"

// New text parameters (1223): the user selects text groups and text blocks;
// F1 gives them the current text parameters whose apply switches are on
// (one undo step), and the command waits for the next selection.
class Cmd_TEXT_NEUP : public SelectionRoutineCommand {
 public:
  Cmd_TEXT_NEUP();
};

// Dissolving text blocks (1225): the user selects text blocks (and text
// lines); F1 turns every block into one one-line text per line (one undo
// step), and the command waits for the next selection.
class Cmd_TEXT_LOES : public SelectionRoutineCommand {
 public:
  Cmd_TEXT_LOES();
};
