#pragma once

#include <cstdint>

// The on/off bytes of the 2D views as the display options see them: one
// signed byte for each view number 0 to 100 (above 0 shown, -1 a free
// number), the kernel's view flags (kernel/views.h), which the drawing file
// keeps and the walk's 2D-view test reads.

// Stores the flag's low byte for the view number; a number outside 0 to 100
// goes to index 100.
void SETANSICHTEIN(const int32_t& view, const int32_t& flag);
// The byte of view numbers 1 to 100; any other number leaves the output as
// it is.
void GETANSICHTEIN(const int32_t& view, int32_t& flag);
// Every number free, the fixed views 1 to 5 (left, right, back, front,
// floor plan) shown.
void ResetViewSwitches();
