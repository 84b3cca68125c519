#include "kernel/view_switches.h"

#include "kernel/startup.h"
#include "kernel/views.h"

// The on/off bytes are the kernel's view flags (SETANSFLAG, GETANSFLAG),
// which the drawing file keeps and the walk's view test reads.

void SETANSICHTEIN(const int32_t& view, const int32_t& flag) { SETANSFLAG(view, flag); }

void GETANSICHTEIN(const int32_t& view, int32_t& flag) { GETANSFLAG(view, flag); }

void ResetViewSwitches() {
  RESANSFLAGS();
  for (int32_t view = 1; view <= 5; ++view) SETANSFLAG(view, 1);
}
