#pragma once

#include <cstdint>

// The on/off table of the 2D views: one signed byte for each view number 0
// to 100 (above 0 shown, -1 a free number). The fixed views 1 to 5 (left,
// right, back, front, floor plan) start shown, every other number free.

// Stores the flag's low byte for the view number; a number outside 0 to 100
// goes to index 100.
void SETANSICHTEIN(const int32_t& view, const int32_t& flag);
// The byte of view numbers 1 to 100; any other number leaves the output as
// it is.
void GETANSICHTEIN(const int32_t& view, int32_t& flag);
// Back to the state of program start.
void ResetViewSwitches();
