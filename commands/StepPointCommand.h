#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "commands/Cmd_EinPunkt.h"

// A point input that goes through numbered states as the points are picked
// (0 waits for the first pick). The frame is the same for all of them: a
// fresh start in state 0, the prompt of the state, the input open while the
// state is not 0, F1 creating what was entered and ending the command doing
// the same. A command fills in the steps that are its own.
class StepPointCommand : public Cmd_EinPunkt {
 public:
  // prompts: the prompt text of each state, when it depends on the state alone.
  StepPointCommand(int32_t paramBarId, int32_t undoKind, std::initializer_list<int32_t> prompts = {});

  int32_t State() const { return state; }

  void GetPrompt(std::u16string& text) final;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) final;
  void UndoPoint() final;
  void Finish() override;
  void Reset() override;

 protected:
  // When the command starts, before state 0: what a former input left given up.
  virtual void Begin() {}
  // The prompt text id of the current state; 0 keeps the prompt shown.
  virtual int32_t PromptId() const;
  // The prompt the command was given for a state.
  int32_t StatePrompt(int32_t s) const { return prompts_[static_cast<std::size_t>(s)]; }
  // A picked point in the current state.
  virtual void Pick(double x, double y) = 0;
  // Backspace: the last step taken back. Without one of its own, the input given up.
  virtual void Back() { Reset(); }
  // F1 and the end of the command: what was entered created, before state 0.
  virtual void Create() {}

  int32_t state = 0;

 private:
  std::vector<int32_t> prompts_;
};
