#pragma once

#include <cstddef>
#include <cstdint>

class CadReadRun;

// A point record of the drawing file taken from a run of values at hand
// (its number, and the coordinates of a number not read before; the run
// must hold 28 bytes): as PKTLESEN, the point, or -1 when the record
// cannot be taken.
inline constexpr int32_t kFilePointMostBytes = 4 + 3 * 8;
int32_t ReadFilePoint(CadReadRun& run);

// A line record after its code from a run that holds kLineMostBytes: as
// LESLIN, the line or -1.
inline constexpr std::size_t kLineMostBytes = 12 + 2 * kFilePointMostBytes;
void ReadLineFrom(CadReadRun& run, int32_t& obj);
