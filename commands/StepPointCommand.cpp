#include "commands/StepPointCommand.h"

#include "resources/StringTable.h"

StepPointCommand::StepPointCommand(int32_t paramBarId, int32_t undoKind, std::initializer_list<int32_t> prompts)
    : Cmd_EinPunkt(paramBarId, undoKind), prompts_(prompts) {}

void StepPointCommand::GetPrompt(std::u16string&) {
  Begin();
  state = 0;
}

int32_t StepPointCommand::PromptId() const {
  if (prompts_.empty()) return 0;
  return prompts_[state >= 0 && state < static_cast<int32_t>(prompts_.size()) ? state : 0];
}

void StepPointCommand::ShowPrompt(GraphikInput& view) {
  if (const int32_t id = PromptId(); id != 0) prompt = tirk::res::Text16(id);
  Cmd_EinPunkt::ShowPrompt(view);
}

void StepPointCommand::AddPoint(double x, double y) {
  Pick(x, y);
  inputActive = state != 0 ? 1 : 0;
}

void StepPointCommand::UndoPoint() {
  Back();
  inputActive = state != 0 ? 1 : 0;
}

void StepPointCommand::Finish() {
  Create();
  state = 0;
  Cmd_EinPunkt::Finish();
}

void StepPointCommand::Reset() {
  Finish();
  Cmd_EinPunkt::Reset();
}
