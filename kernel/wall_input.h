#pragma once

#include <cstdint>

// The kernel side of the wall input command: each figure of the command's
// chain becomes one wall segment, the newest is taken back on request, and
// finishing closes the run, turns the segments into walls (grouped as a
// wall run when there are several), appends them to the drawing and records
// them for undo. The run state is CALLG.wallInput; CBEFEHL.EINGZPAR gives
// the height of new input points. Every argument by reference.

// A new, empty run; input points at the bottom height (parameter 12).
void WANDINIT();
// Guide, thickness and heights from the parameters (first point of a chain).
void WANDPARAM();
// One segment for each of the newest count figures of the list; a figure
// that cannot become a segment is reported, dropped from the list and the
// current point goes back to its start. The error is always 0 on return.
void WANDSEGNEU(int32_t& figures, int32_t& current, const int32_t& count, int32_t& error);
// Takes the newest figure and the newest segment away.
void WANDSEGLOES(int32_t& figures, int32_t& current);
// Ends the run.
void WANDENDE();
// Gives a finished wall its own copies of end-face edges that four or more users share.
void WANDFIGTRENN(const int32_t& wall);
