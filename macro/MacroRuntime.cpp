#include "macro/MacroRuntime.h"

#include "app/ErrorReport.h"
#include "kernel/macro_block.h"
#include "kernel/macro_variables.h"

bool MacroIsRunning() { return false; }

void MacroRunStep(CommandManager&, GraphikInput&, int32_t, int32_t) {}

void MacroEndRun() {
  MAKBLOCLEER();
  MakroProfileClose();
}

void MacroStatementFailed(int32_t code) {
  if (code <= 0) return;
  ShowError(nullptr, 10000 + code, code);
  MacroEndRun();
}
