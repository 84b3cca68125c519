#pragma once

#include "geom/Box.h"

#include <cstdint>

class GraphikOutput;

// The sample of one hatch pattern in a cell of the pattern choice, drawn on
// the output in its world coordinates. Line families and tiles show in hatch
// units anchored at the cell's lower-left corner, turned by angle (radians)
// and enlarged by scale; a path pattern runs as one band between two guide
// lines across the cell's middle.
void DrawLinePatternPreview(GraphikOutput& out, int32_t patternNumber, const Box& cell, double angle, double scale);
void DrawTilePatternPreview(GraphikOutput& out, int32_t patternNumber, const Box& cell, double angle, double scale);
void DrawPathPatternPreview(GraphikOutput& out, int32_t patternNumber, const Box& cell);
