#pragma once

#include <cstdint>

#include "commands/VisFilter.h"
#include "commands/VisFilterKinds.h"

// The selection filters of the deleting, moving and trimming commands: they
// decide which level of a nested object (a group or a wall in it, a wall
// container or one of its openings, a block or one of its members) the
// command works on.
namespace VisFilter1 {

extern const FilterRoutines kLSCH_LGF, kLSCH_LTF, kMANP_VER, kMANP_PVER, kTRIM_VERS1, kTRIM_WEND_FLT;

// Deleting whole elements, and parts of elements.
using LSCH_LGF = Coded<kLSCH_LGF>;
using LSCH_LTF = Coded<kLSCH_LTF>;
// Moving, copying and mirroring.
using MANP_VER = Coded<kMANP_VER>;
// Moving points: the window mode and the text switch follow the object
// decided last.
using MANP_PVER = Coded<kMANP_PVER>;
// Trimming.
using TRIM_VERS1 = Coded<kTRIM_VERS1>;
// Takes 2D figures into a window selection (every figure that the groups
// and wall containers it enters draw) and answers the last 2D figure of a pick.
using TRIM_WEND_FLT = Coded<kTRIM_WEND_FLT>;

}  // namespace VisFilter1

// The figure (class 1), element (class 2) and group (class 3) of a picked
// path, each -1 when the path holds none.
void SplitSnapPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group);
// The same for a trim pick: a figure of a wall container must be the first
// or the last figure of the outline list that holds it (all three -1 else).
void SplitTrimPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group);
