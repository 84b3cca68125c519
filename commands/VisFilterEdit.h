#pragma once

#include <cstdint>

#include "commands/VisFilter.h"
#include "commands/VisFilter1.h"

// The selection filters of the deleting, moving and trimming commands are
// named with the other coded filters in VisFilter1.h; their routines are in
// VisFilterEdit.cpp.

// The figure (class 1), element (class 2) and group (class 3) of a picked
// path, each -1 when the path holds none.
void SplitSnapPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group);
// The same for a trim pick: a figure of a wall container must be the first
// or the last figure of the outline list that holds it (all three -1 else).
void SplitTrimPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group);
