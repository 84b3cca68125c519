#include "commands/EinParam.h"

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

int32_t Cmd_EinParam::Start(GraphikInput& view, int32_t, int32_t restart) {
  step = 0;
  paramId = restart;
  SetUndoInputState(undoKind);
  const int32_t r = Begin(view);
  if (r != 0) {
    if (const Parameter* p = paramId != 0 ? FindParameter(paramId) : nullptr) startValue = p->GetDouble();
    ShowPrompt(view);
  } else {
    Finish();
  }
  return r;
}

void Cmd_EinParam::End(GraphikInput&, int32_t) { Finish(); }

int32_t Cmd_EinParam::AllowInterrupt(GraphikInput&, int32_t) { return 1; }

int32_t Cmd_EinParam::Resume(GraphikInput&) { return 1; }

int32_t Cmd_EinParam::ParameterChanged(GraphikInput&, int32_t id, int32_t) {
  if (id != paramId || IsUnchanged() != 0) return 1;
  Finish();
  return 0;
}

int32_t Cmd_EinParam::Point(GraphikInput& view, double x, double y) {
  const int32_t r = OnPoint(view, x, y);
  if (r == 0)
    Finish();
  else
    ShowPrompt(view);
  return r;
}

int32_t Cmd_EinParam::Key(GraphikInput& view, int32_t code) {
  if (code != kCodeBackspace && code != kCodeF1) return 1;
  const int32_t r = code == kCodeBackspace ? OnBackspace() : OnF1();
  if (r != 0)
    ShowPrompt(view);
  else
    Finish();
  return r;
}

int32_t Cmd_EinParam::Begin(GraphikInput&) {
  if (promptId != 0) {
    prompt = tirk::res::Text16(promptId);
    cursorFlag = 1;
  }
  return Init();
}

void Cmd_EinParam::ShowPrompt(GraphikInput& view) {
  view.SetPrompt(prompt);
  view.SetCursorMode(cursorFlag, 1);
}

void Cmd_EinParam::Finish() { SetUndoInputState(-undoKind); }

int32_t Cmd_EinParam::IsUnchanged() {
  const Parameter* p = paramId != 0 ? FindParameter(paramId) : nullptr;
  return !p || p->GetDouble() == startValue ? 1 : 0;
}
