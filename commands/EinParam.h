#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

// A command that works for one parameter, started for it (the parameter id
// arrives as the restart argument of Start), and ends as soon as that
// parameter takes a new value. The steps are the subclass's: the angle
// measurements that set an angle parameter, and the take-over commands that
// copy a picked object's attribute into a parameter.
class Cmd_EinParam : public Command {
 public:
  // promptId, when given, is the text shown from the start, with the point
  // cursor.
  explicit Cmd_EinParam(int32_t undoKind, int32_t promptId = 0) : undoKind(undoKind), promptId(promptId) {}

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t AllowInterrupt(GraphikInput& view, int32_t id) override;
  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  virtual void ShowPrompt(GraphikInput& view);
  // At the start: the prompt of promptId, then Init. Non-zero to go on; 0
  // ends the command at once.
  virtual int32_t Begin(GraphikInput& view);
  virtual int32_t Init() { return 1; }
  // Non-zero to go on; 0 ends the command.
  virtual int32_t OnPoint(GraphikInput&, double, double) { return 1; }
  virtual int32_t OnBackspace() { return 0; }
  virtual int32_t OnF1() { return 1; }
  virtual void Finish();
  // 1 while the parameter still holds its value from the start.
  virtual int32_t IsUnchanged();

  int32_t ParamId() const { return paramId; }
  int32_t Step() const { return step; }
  const std::u16string& Prompt() const { return prompt; }

 protected:
  int32_t undoKind = 0;
  int32_t promptId = 0;
  int32_t paramId = 0;
  int32_t step = 0;
  int32_t cursorFlag = 0;
  std::u16string prompt;
  double startValue = 0;
};
