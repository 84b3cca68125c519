#pragma once

#include <cstdint>

class CommandManager;
class GraphikInput;

// The macro run-time as the command framework calls it. Compiled macros are
// not run yet: no macro is ever running, and the step command does nothing.

// True while a compiled macro runs (messages and dialogs are suppressed then).
bool MacroIsRunning();
// The run-time's step, to which the dispatcher hands command 1041 unchanged.
void MacroRunStep(CommandManager& manager, GraphikInput& view, int32_t id, int32_t restart);

// The next macro of the renewal queue (kernel/macro_renewal.h) started
// again; nonzero when a run started. Compiled macros are not run: a queued
// macro block is reported (10091, its macro record) and the rest of the
// queue is dropped, so this answers 0.
int32_t RunQueuedMacro(GraphikInput& view);

// The end of a run, whether it finished or was stopped: the block arrays are
// emptied (their points lose the references they held) and the macro
// profile is closed.
void MacroEndRun();
// A statement answered a positive error code: message 10000 + code is shown
// and the run ends.
void MacroStatementFailed(int32_t code);
