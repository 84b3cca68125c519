#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

// F7 (1030) opens a popup menu of the four point constructions at the
// cross-hair and ends at once; the chosen entry starts its construction.
class Cmd_PKons : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

// The base of the constructions: a command that nests on the running input,
// asks for one or two figures, has the kernel construct the point and hands
// it back by moving the cross-hair there.
class Cmd_PKons0 : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  virtual void ShowPrompt(GraphikInput& view);
  // 1 to go on, 0 to end.
  virtual int32_t Begin(GraphikInput& view);
  virtual int32_t Construct(GraphikInput& view, double x, double y);
  virtual int32_t StepBack();
  virtual void Finish();

  int32_t undoKind = 4;
  int32_t state = 0;
  std::u16string prompt;
  int32_t cursorFlag = 1;
  double referenceX = 0.0, referenceY = 0.0;

 protected:
  void SetPromptId(int32_t id);
  // The construction's count of results: one is where the cursor goes and
  // the command ends; two leave the choice between them to a pick (state
  // 1); none ends it.
  int32_t Results(GraphikInput& view, double x, double y, int32_t count);
  // The pick that chooses one of two results: the cursor goes there; ends.
  int32_t Choose(GraphikInput& view, double x, double y);
};

class Cmd_PKons_Mittelpunkt : public Cmd_PKons0 {
 public:
  int32_t Begin(GraphikInput& view) override;
  int32_t Construct(GraphikInput& view, double x, double y) override;
};

class Cmd_PKons_Schnittpunkt : public Cmd_PKons0 {
 public:
  void ShowPrompt(GraphikInput& view) override;
  int32_t Construct(GraphikInput& view, double x, double y) override;
  int32_t StepBack() override;
};

class Cmd_PKons_Normale : public Cmd_PKons0 {
 public:
  void ShowPrompt(GraphikInput& view) override;
  int32_t Begin(GraphikInput& view) override;
  int32_t Construct(GraphikInput& view, double x, double y) override;
};

class Cmd_PKons_Verlaengern : public Cmd_PKons0 {
 public:
  void ShowPrompt(GraphikInput& view) override;
  int32_t Begin(GraphikInput& view) override;
  int32_t Construct(GraphikInput& view, double x, double y) override;
  double secondX = 0.0, secondY = 0.0;
};

// What the menu stored when it opened: 1 when a line was being drawn (a
// rubber band of kind 1, 2 or 6); "Verlängern bis" is enabled only then.
int32_t PointConstructionLineInput();
