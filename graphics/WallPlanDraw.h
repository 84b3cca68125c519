#pragma once

#include <cstdint>

class VisitorGraf;

// A wall in the storey section view: its floor plan cut at the current
// storey's section height, drawn through the drawing visitor with the
// output kind the visitor supplies.
void DrawWallSection(VisitorGraf& visitor, int32_t wall, int32_t kind);
