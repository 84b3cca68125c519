#pragma once

#include <cstdint>

// The shared checks of the dimension inputs. Every argument by reference.

// Tests the value of kernel parameter n (a z coordinate) against the view's
// depth range: 0 when it is accepted, else the message number, which is
// shown (231 outside the heights of a 2D floor plan, 232 outside the
// section heights). A running macro and a view without a depth range
// accept every value.
void ZKOORDTEST(const int32_t& n, int32_t& error);
