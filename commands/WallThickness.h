#pragma once

#include <cstdint>
#include <vector>

// The thickness change of marked walls: one long face of each wall (or
// both, about the middle line) moves parallel to the other so that the
// faces end up at the new thickness. The moved points are replaced by new
// points at their new places and every element using them is re-linked,
// so end faces, vertical edges and neighbouring walls that share a corner
// follow; a corner point that two changed walls share goes to where their
// moved faces meet. One undo step.

struct MarkedWall {
  int32_t object = 0;  // a wall, or a wall run that speaks for all its walls
  int32_t side = 0;    // -1 the left face stays, +1 the right face, 0 the middle line
};

// The walls of the marked objects, each once: a wall marked alone and in a
// marked run takes the run's side.
std::vector<MarkedWall> WallsOfMarks(const std::vector<MarkedWall>& marks);

// Gives every wall the thickness; the number of points moved.
int32_t ChangeWallThickness(const std::vector<MarkedWall>& walls, double thickness);
