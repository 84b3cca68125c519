#pragma once

#include "commands/Cmd_Select.h"

// The attribute commands that change what the selected elements look like:
// material (1271), colour and line type (1272) and layer (1273). Each marks
// elements by picks and windows; its mode 4 (and 5, 6 for the colour
// command) takes every element in the visible window that shares the
// picked one's material, colour, line type or type. F1 changes the marked
// elements and records one undo step; the command stays current.

class Cmd_ATTR_MATR : public Cmd_Select {
 public:
  Cmd_ATTR_MATR();
  int32_t AddToSelection(int32_t found) override;
  void Finish() override;
};

class Cmd_ATTR_FLT : public Cmd_Select {
 public:
  Cmd_ATTR_FLT();
  int32_t AddToSelection(int32_t found) override;
  void Finish() override;
};

class Cmd_ATTR_EBNR : public Cmd_Select {
 public:
  Cmd_ATTR_EBNR();
  int32_t AddToSelection(int32_t found) override;
  void Finish() override;
};
