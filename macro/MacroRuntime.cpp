#include "macro/MacroRuntime.h"

bool MacroIsRunning() { return false; }

void MacroRunStep(CommandManager&, GraphikInput&, int32_t, int32_t) {}
