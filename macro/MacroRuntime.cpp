#include "macro/MacroRuntime.h"

#include "app/ErrorReport.h"
#include "kernel/macro_block.h"
#include "kernel/macro_renewal.h"
#include "kernel/macro_variables.h"

#include <string>

namespace {

// "Fehler beim Öffnen der Datei %s [%d] !": the compiled macro is not opened.
constexpr int32_t kMsgCannotStart = 10091;

}  // namespace

bool MacroIsRunning() { return false; }

void MacroRunStep(CommandManager&, GraphikInput&, int32_t, int32_t) {}

int32_t RunQueuedMacro(GraphikInput&) {
  int32_t macro = 0;
  if (MAKRONAECHST(macro) <= 0) return 0;
  ShowError(nullptr, kMsgCannotStart, 0, std::to_string(macro));
  while (MAKRONAECHST(macro) > 0) {
  }
  return 0;
}

void MacroEndRun() {
  MAKBLOCLEER();
  MakroProfileClose();
}

void MacroStatementFailed(int32_t code) {
  if (code <= 0) return;
  ShowError(nullptr, 10000 + code, code);
  MacroEndRun();
}
