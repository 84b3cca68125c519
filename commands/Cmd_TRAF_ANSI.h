#pragma once

#include <cstdint>
#include <initializer_list>

#include "commands/Cmd_Multi.h"
#include "commands/StepPointCommand.h"

// Command 1211: a general view onto a plane. The mode parameter 5320
// chooses the input: "Linie" (a line of two points at height 5786, the plane
// tilted by 5036 when the line is drawn in the plan) or "3 Punkte" (three
// point elements of the model: the plane through them). F1 makes the view
// current; the command stays for the next one.
class Cmd_TRAF_ANSI : public Cmd_Multi {
 public:
  Cmd_TRAF_ANSI();
};

// The inputs of a view (or a section) onto a plane: numbered states take
// its points, the cross-hair shows while they are asked, and the last state
// waits for F1, which makes the view and starts the next one in state 0.
class ViewPlaneInput : public StepPointCommand {
 public:
  void ShowPrompt(GraphikInput& view) override;
  void OnF1(GraphikInput& view) override;

 protected:
  // prompts: those of states 0 to the last.
  ViewPlaneInput(int32_t bar, std::initializer_list<int32_t> prompts);
  // Makes the defined plane's view current: 0 done, else the input stays.
  virtual int32_t Generate(GraphikInput& view);

 private:
  int32_t lastState_;
};

// The view by a line: states 0 and 1 take its points, state 2 waits for
// F1. The section by a line takes the same line with its own bar, height
// and prompts.
class Cmd_TRAF_ANSI_Line : public ViewPlaneInput {
 public:
  Cmd_TRAF_ANSI_Line();
  ~Cmd_TRAF_ANSI_Line() override;

  void ShowPrompt(GraphikInput& view) override;
  void Reset() override;

 protected:
  // The bar, the height parameter of the line and the prompt of state 0
  // (those of states 1 and 2 follow it).
  Cmd_TRAF_ANSI_Line(int32_t bar, int32_t zParam, int32_t firstPrompt);
  void Pick(double x, double y) override;
  void Back() override;
  // The kernel takes the line: 0 accepted, else the input stays.
  virtual int32_t DefineLine(double x1, double y1, double x2, double y2);

  Marker m_marker;
  double m_first[2] = {};
};

// The view onto the plane through three picked point elements: states 0 to
// 2 pick, state 3 waits for F1. The section by three points takes the same
// input with its own bar, prompts and generation.
class Cmd_TRAF_ANSI_3P : public ViewPlaneInput {
 public:
  Cmd_TRAF_ANSI_3P();

  void Reset() override;

 protected:
  // The prompts of states 0 to 3.
  Cmd_TRAF_ANSI_3P(int32_t bar, const int32_t (&prompts)[4]);
  void Pick(double x, double y) override;
  void Back() override;
};
