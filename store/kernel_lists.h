#pragma once

#include <cstdint>

// The kernel's list walkers that the stores themselves need.

// Frees every cell of the list; the list ends 0.
void DELLIS(int32_t& list);
// Reverses the list in place: every cell is popped and pushed onto a new
// chain, whose head the list receives. An empty list (below 1) ends 0.
void REVLIS(int32_t& list);
