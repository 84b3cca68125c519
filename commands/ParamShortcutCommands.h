#pragma once

#include <cstdint>

#include "commands/Command.h"

class GraphikInput;

// The keys of the parameter tool bar: they open the layer, colour or
// line-type choice, put the caret into the cursor step or open the zoom
// steps, and toggle the ortho mode (5030) and parameter 5081. Each acts in
// Start and ends at once, so the command that ran before goes on.

// The GUI's side: acts on a control of the main window's parameter tool bar;
// false when the bar has no control of that id.
class ParamBarShortcuts {
 public:
  enum class Action { OpenChoice, SelectText, DropDown };
  virtual ~ParamBarShortcuts() = default;
  virtual bool Act(int32_t controlId, Action action) = 0;
};
ParamBarShortcuts* SetParamBarShortcuts(ParamBarShortcuts* shortcuts);

// 1067 layer (5007), 1068 colour (5008), 1069 line type (5009): the
// choice opens; 1087 cursor step (5004): its text selected; 1089 zoom step
// (5010): its list dropped down.
class Cmd_ParamBarShortcut : public Command {
 public:
  explicit Cmd_ParamBarShortcut(int32_t id) : m_id(id) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;

 private:
  int32_t m_id;
};

// The next value of the parameter id: 1 after last and for any value
// outside 1 to last; the change is reported.
void StepParameter(int32_t id, int32_t last);

// 1086 ortho mode (5030), 1090 parameter 5081: 1 becomes 2, any other
// value 1; the change is reported.
class Cmd_ParamToggle : public Command {
 public:
  explicit Cmd_ParamToggle(int32_t id) : m_id(id) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

 private:
  int32_t m_id;
};
