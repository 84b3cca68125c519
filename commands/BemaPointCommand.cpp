#include "commands/BemaPointCommand.h"

#include "resources/StringTable.h"

BemaPointCommand::BemaPointCommand(int32_t paramBarId, int32_t undoKind, std::initializer_list<int32_t> prompts)
    : Cmd_EinPunkt(paramBarId, undoKind), prompts_(prompts) {}

void BemaPointCommand::GetPrompt(std::u16string&) {
  Begin();
  state = 0;
}

int32_t BemaPointCommand::PromptId() const {
  if (prompts_.empty()) return 0;
  return prompts_[state >= 0 && state < static_cast<int32_t>(prompts_.size()) ? state : 0];
}

void BemaPointCommand::ShowPrompt(GraphikInput& view) {
  if (const int32_t id = PromptId(); id != 0) prompt = tirk::res::Text16(id);
  Cmd_EinPunkt::ShowPrompt(view);
}

void BemaPointCommand::AddPoint(double x, double y) {
  Pick(x, y);
  inputActive = state != 0 ? 1 : 0;
}

void BemaPointCommand::UndoPoint() {
  Back();
  inputActive = state != 0 ? 1 : 0;
}

void BemaPointCommand::Finish() {
  Create();
  state = 0;
  Cmd_EinPunkt::Finish();
}

void BemaPointCommand::Reset() {
  Finish();
  Cmd_EinPunkt::Reset();
}
