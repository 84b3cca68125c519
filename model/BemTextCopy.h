#pragma once

#include <cstdint>

// A dimension chain built anew keeps the texts of the chain it replaces:
// every segment of the new chain that joins the same two points as a
// segment with a text of the old one (in either direction) gets a copy of
// that text record, its offsets reset when the segment's length changed.
// Entry i (1 <= i < count) of points, positions and texts belongs to the
// segment from point i - 1 to point i. 1 when a text was carried over;
// unmatched entries of texts2 stay as they are.
int32_t BEMTXTKOPIE(const int32_t& count1, const int32_t* points1, const double* positions1, const int32_t* texts1,
                    const int32_t& count2, const int32_t* points2, const double* positions2, int32_t* texts2);
