#pragma once

#include <cstdint>
#include <vector>

#include "kernel/element_records.h"
#include "kernel/face_work.h"

// Cutting a wall along the cut line of the cut work table (its segment
// between the two points). The long edges at the bottom and the top are
// split where the line crosses them; the pieces on a side, with the end
// edges that lie wholly on it, become a new wall whose open end is closed
// along the line. The old wall is left as it is.
//
// A receives the wall of side +1; unless oneSide is 1, B receives the wall
// of side -1. A line that crosses none of the wall's edges makes nothing.
// When the cut cannot leave walls (the line crosses an end face, or leaves
// a long side on one side of the line only), message 78 warns that the
// pieces become solids, and the wall is cut as a body into solids. Error 47
// when a face cannot be cut, as when the line ends inside the wall (the
// wall is then unchanged).
void SCHNWAND(const int32_t& wall, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error);

// -1 or +1 when every point of the element's figure lists lies on that side
// of the cut line (or on it), 0 when they lie on both sides or there are none.
int32_t CutSideOfElement(int32_t element);

// The figures of a wall's edge list in the running order of the wall input
// (the right and the front edges of a finished wall run backwards; reversed
// turns them, arcs changing their sense).
std::vector<facework::Fig> WallEdgeList(int32_t list, bool reversed);
// A new wall from its eight edge lists in running order (bottom left, right,
// front, back, then the same at the top), made like a wall of the wall
// input; its object number, 0 when none could be made. The lists' points
// take one more reference each.
int32_t WallFromRunningLists(int32_t layer, int32_t material, const std::vector<facework::Fig> running[8]);
// Each face of the new wall that lies in the plane of a face of the old
// one with a material of its own (a coloured or textured side) takes a
// copy of that material.
void KeepFaceMaterials(const WallFields& from, int32_t wall);
