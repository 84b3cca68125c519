#pragma once

#include <cstdint>

#include "geom/Box.h"
#include "geom/Punkt3D.h"

// The wall picks of the opening and niche commands, through the snap
// visitor: the first point with the wall-side filter over the model, the
// further points with the normal filter over one face group of the wall.
// Coordinates are those of the current view; the snapped point lies in the
// picture plane (FromPicturePlane takes it back into view space).
struct WallSideHit {
  Punkt3D point;       // the snapped point (picture plane)
  int32_t figure = 0;  // the wall figure it lies on
  int32_t wall = 0;    // the wall (object class 2, type 61)
};

// The first point of an opening or niche at a click: the snap visitor with
// the wall-side filter within the active window and the pick tolerance.
// Where the wall draws its storey section instead of its figures, the wall
// alone is snapped again at the snapped point within 10, drawn as in the
// plan. group: the figure's face group (0, 4, 1 or 5). False when nothing is
// found or the figure lies on no long side.
bool PickWallSidePoint(double x, double y, WallSideHit& pick, int32_t& group);
// A point on one figure list of the wall (a face group), the normal filter
// within the box and tolerance, whatever the view's height limits.
bool PickOnFigureList(int32_t wall, int32_t list, double x, double y, const Box& box, double tolerance,
                      WallSideHit& pick);
// A snapped point taken back from the picture plane into view space.
Punkt3D FromPicturePlane(const Punkt3D& p);

// The first point of an opening or niche at a click, as PickWallSidePoint,
// its figure marked: the wall, the side's face group, the figure and the
// point in view space. False when nothing is taken.
bool TakeFirstSidePoint(double x, double y, int32_t& wall, int32_t& side, int32_t& figure, Punkt3D& point);
