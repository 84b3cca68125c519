#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The foreground object (Ao::VGrd, object class 6, type code 58, record 58):
// a list of 2D figures laid over the picture. The kernel reaches its record
// and element operations through the kind's table. Every argument by
// reference.

// By-layer colour and line type: -1 takes the current drawing layer's, -3 becomes 1.
void EBFARBLT(int32_t& colour, int32_t& lineType);

KindRoutines ForegroundModuleRoutines();
