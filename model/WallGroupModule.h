#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The kernel's element module for wall chains (Ao::MZug, object class 3,
// type code 3, drawing-file record 31): the record with its member walls
// inside, and the generic element operations, which pass on to the
// members; the kernel reaches them through the kind's table. Every argument
// by reference.

// The chain's body records in the point file: those of its members in
// turn; error 0, or that of the first member that failed.
void MZUGPKT(int32_t& record, int32_t& file, int32_t& error);

// Enters the module's routines in the kind's table; its other routines stay.
void AddWallGroupModuleRoutines(KindRoutines& r);
