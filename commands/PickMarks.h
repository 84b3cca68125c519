#pragma once

#include <cstdint>

// The marks of wall figures picked by the opening and niche commands: a
// global pair of kernel lists (figures and their walls, newest at the head)
// whose figures are drawn in the marking colour until they are unmarked.

// Pushes the pair and draws the figure marked.
void MarkPick(int32_t figure, int32_t wall);
// Pops the newest pair into the arguments (0 each when there is none) and
// draws that figure normally.
void UnmarkLastPick(int32_t& figure, int32_t& wall);
// Pops every pair and draws each figure normally.
void UnmarkAllPicks();
// The number of pairs held (for the commands' checks and the tests).
int32_t PickMarkCount();
// Forgets the pairs without drawing (the stores of a new drawing).
void ResetPickMarks();
