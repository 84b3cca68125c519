#pragma once

#include <cstdint>

class CadReadRun;

// A point record of the drawing file taken from a run of values at hand
// (its number, and the coordinates of a number not read before; the run
// must hold 28 bytes): as PKTLESEN, the point, or -1 when the record
// cannot be taken.
inline constexpr int32_t kFilePointMostBytes = 4 + 3 * 8;
int32_t ReadFilePoint(CadReadRun& run);
