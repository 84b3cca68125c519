#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "commands/StepPointCommand.h"
#include "commands/Cmd_Multi.h"

// Command 1241 "Bemaßung eingeben": the dimension inputs, chosen by the
// dimension kind of parameter 5321 ("Maß", "Maß <", "Laufmaß",
// "Laufmaß <", "Höhenkote", "Winkelmaß", "Bogenmaß", "Fenstermaß"). Entries
// whose input is not built are not offered.
class Cmd_BEMA_EING : public Cmd_Multi {
 public:
  Cmd_BEMA_EING();
};

// How a chain or a height mark input lays out its line before it takes
// element points. Its layout fields of the bar are chosen before the first
// pick: a field at its value byPoints has the line taken by its points from
// the first pick on (which leads to the field's state), else the first pick
// places a free line (the work of placingState) and leads to the element
// points (entriesState). Each pick of a laying-out state hands the point to
// the input's line routine and, taken, leads to the step's next state;
// backspace takes the state's last marked point back and returns to back.
struct BemaLine {
  struct Field {
    int32_t id;
    int32_t byPoints;
    int32_t state;
  };
  struct Step {
    int32_t state;
    int32_t next;
    int32_t back;
  };
  std::vector<Field> fields;
  int32_t placingState;
  int32_t entriesState;
  void (*point)(const int32_t& state, const double& x, const double& y, int32_t& err);
  std::vector<Step> steps;
};

// The base of the dimension inputs: their menu-layer parameter holds the
// dimension layer, picked points take the chain's height (5332), and each
// input starts on a fresh dimension work block. An input with a line shows
// the first prompt anew when a layout field changes: the prompt of state 0
// when a field asks for the line's points, else the prompt of placingState;
// the first pick locks the layout fields until the input is done.
class BemaInputCommand : public StepPointCommand {
 public:
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void ShowPrompt(GraphikInput& view) override;
  // The markers of the points picked so far and the preview of the
  // dimension.
  void RedrawKept() override;

 protected:
  BemaInputCommand(int32_t paramBarId, int32_t undoKind, std::initializer_list<int32_t> prompts, int32_t menuLayer,
                   const BemaLine* line = nullptr);

  void Begin() override;
  int32_t PromptId() const override;
  // A pick or backspace in a state that lays out the line, done; false in
  // the input's other states.
  bool LinePick(double x, double y);
  bool LineBack();

  // The lists the input fills: the figures it picked (lines, an arc), and
  // its steps (how many element points each pick took, for backspace);
  // they live in the drawing's word store and go with it.
  int32_t figures = 0;
  int32_t steps = 0;

 private:
  // The state the first pick leads to.
  int32_t FirstState() const;
  const BemaLine::Step* LineStep() const;

  const BemaLine* line_;
};

// The dimension chain input (1424, entries 1 to 4): the chain is laid out
// by its first picks (states 0 to 3), then takes one element point per pick
// (state 4), or with "Linie" (parameter 5323) every point a section line of
// two picks cuts (states 4 and 5); F1 creates it, backspace takes back the last step, and ending
// the command creates the chain that was being entered.
class Cmd_BEMA_EING_MK : public BemaInputCommand {
 public:
  Cmd_BEMA_EING_MK();

  void ShowPrompt(GraphikInput& view) override;

 private:
  void Pick(double x, double y) override;
  void Back() override;
  void Create() override;

  int32_t chainKind = 1;
  double sectionX = 0, sectionY = 0;  // the section line's first point (state 5)
};

// The height mark input (1427, entry 5): the reference line by its first
// picks (states 0 to 2), then one element point per pick (state 3); F1 asks
// for a new place of the whole mark (state 4), a second F1 creates it, and
// ending the command creates the mark that was being entered.
class Cmd_BEMA_EING_HK : public BemaInputCommand {
 public:
  Cmd_BEMA_EING_HK();

  void Finish() override;
  void Reset() override;

 private:
  void Pick(double x, double y) override;
  void Back() override;
  void Create() override;
};

// The arc dimension input (1429, entry 7): the arc first, then the position
// of the dimension arc, then one element point per pick; F1 creates it.
class Cmd_BEMA_EING_BK : public BemaInputCommand {
 public:
  Cmd_BEMA_EING_BK();

  void ShowPrompt(GraphikInput& view) override;

 private:
  void Pick(double x, double y) override;
  void Back() override;
  void Create() override;

  int32_t picked = -1;  // the arc's piece
};

// The angle dimension input (1428, entry 6): two lines (states 1 to 3) or
// an arc (states 4 and 5), the radius of the dimension arc, then the text
// position, which creates the dimension. F1 does nothing.
class Cmd_BEMA_EING_WK : public BemaInputCommand {
 public:
  Cmd_BEMA_EING_WK();

  void Finish() override {}
  void Reset() override;

 private:
  void Pick(double x, double y) override;
  void Back() override;
};

// The window dimension input (1430, entry 8): every second point creates a
// dimension between the two picked element points; backspace gives up the
// first one.
class Cmd_BEMA_EING_FK : public BemaInputCommand {
 public:
  Cmd_BEMA_EING_FK();

 private:
  void Pick(double x, double y) override;
  void Back() override { Finish(); }
  void Create() override;
};
