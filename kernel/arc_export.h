#pragma once

#include <cstdint>

// Four-point arcs (a start, two intermediate points and an end on one
// circle) in the 2D drawing: a true arc where the four points lie on one
// circle in the drawing plane, chords where they do not; the pieces of one
// circle that follow each other are joined into one arc record through the
// pending arc (CZNG2D). Every argument by reference.

// Exports the four-point arc figure: pen and line type from kernel integer
// parameters 79 and 80 when the override flag is set.
void ZNGBOG4P(const int32_t& figure, const int32_t& layer, const int32_t& override);
// Adds an arc piece to the pending arc: joined when pen, line type, centre
// and radius agree and an end is shared, else the pending arc is written
// and the piece becomes the pending one (clockwise when the middle point
// lies left of the chord start to end).
void EXPBOGPUF(const double& sx, const double& sy, const double& ex, const double& ey, const double& cx,
               const double& cy, const double& r, const double& mx, const double& my, const int32_t& layer,
               const int32_t& pen, const int32_t& lineType);
// Writes the pending arc, if any.
void EXPBOGFLUSH();
// Drops the pending arc unwritten.
void EXPBOGRES();
// The centre and radius of the circle through the four points (view
// coordinates); all 0 when there is none.
void BOG4PMITTE(const int32_t* points, double& cx, double& cy, double& r);
