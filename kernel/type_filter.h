#pragma once

#include <cstdint>

// The type-enable table of the general state: one entry per type code 1 to
// 100, +1 enabled and -1 disabled (0 before the first reset counts as
// enabled). The drawing writer and the selection tests skip disabled types.

// -1 disables all entries, 0 enables all, any other code 1..100 negates that
// entry and returns its new value (0 for a code outside the table).
int32_t SETTYPFLT(const int32_t& typeCode);
// Stores the mode and loads its set; modes above 59 and below 0 disable all.
void SETTYPMOD(const int32_t& mode);
// Mode 0, all enabled, the selection value of the drawing-file context -1.
void RESTYPMOD();
// Selection-group modes 0 to 7; other values are stored and change nothing.
void SETTYPGRP(const int32_t& group);
// True when the entry of the type code is not negative (codes outside
// 1..100 have no entry and count as enabled).
bool TypeEnabled(int32_t typeCode);
