#pragma once

#include <cstdint>

// Lights are switched off by negating their kind and state (attribute 22);
// a positive value shines. Every light of the list is turned over and
// redrawn: the undo and the redo of a switch (record 9010), each its own
// inverse.
void LQUEINAUSUNDO(const int32_t& list);
