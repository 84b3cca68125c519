#pragma once

#include <cstdint>

#include "geom/Punkt3D.h"

// Picking a point on the outline of a wall for the opening and niche
// commands: the point of the visited wall figures nearest in plan to the
// click within a tolerance (the foot of the perpendicular on a line, the
// radial point on an arc, else the nearer end), together with the figure it
// lies on and its wall. Coordinates are those of the current view.
//
// This stands in for the snap visitor with the wall-side filter and the
// normal filter until the snap services serve the commands.
struct WallPick {
  Punkt3D point;       // the snapped point (view coordinates)
  int32_t figure = 0;  // the wall figure it lies on
  int32_t wall = 0;    // the wall (object class 2, type 61)
};

// Every present wall of the model, walls of wall runs included, with all
// its outline figures. Of equally near figures the first visited wins.
bool PickWallOutline(double x, double y, double tolerance, WallPick& pick);
// Only the outline figures of one wall.
bool PickOnWall(int32_t wall, double x, double y, double tolerance, WallPick& pick);
// Only the figures of one list of a wall (a face group).
bool PickOnFigureList(int32_t wall, int32_t list, double x, double y, double tolerance, WallPick& pick);
// The first present wall whose base face holds the plan point (view
// coordinates), 0 when none does.
int32_t WallAtPoint(double x, double y);

// The first point of an opening or niche at a click: a wall outline figure
// within the tolerance, or, for a click inside a wall, that wall's nearest
// outline figure within 10; the figure's face group (0, 4, 1 or 5) in group.
// False when nothing is found or the figure lies on no long side.
bool PickWallSidePoint(double x, double y, double tolerance, WallPick& pick, int32_t& group);
// A snapped point taken back from the picture plane into view space.
Punkt3D FromPicturePlane(const Punkt3D& p);
