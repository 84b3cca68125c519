#pragma once

#include "commands/Cmd_EinPunkt.h"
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

// "Farbe, Linientyp zwischen Schnittpunkten" (1278): the point input with
// its bar (the colour and line type between intersection points, their two
// switches, the layers) and its prompt; its points are counted and change
// nothing, since what the colour and line type between intersection points
// are to do is not defined. It stays unavailable (disabled) for that reason.
class Cmd_ATTR_FSS : public Cmd_EinPunkt {
 public:
  Cmd_ATTR_FSS();
  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  bool Available() const override { return false; }
};

// The "Typ:" button of bar 1274 (command 1645): the attribute-type dialog,
// whose type and values the next block defined takes; ends at once.
// Offered while the program has the dialog.
class Cmd_DLG_ATTR_VDEF : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};
