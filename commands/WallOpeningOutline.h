#pragma once

#include <cstdint>

#include "geom/Punkt3D.h"

class AFigur;

// The outline of a wall opening or niche: picked points on a wall's plan
// outline, the paths drawn from them into or through the wall, and the
// pieces of the wall's own outline between them closed into one loop that
// becomes the base face of a void attached to the wall.
//
// Face groups of a wall (its nine figure lists): 0 bottom left, 1 bottom
// right, 2 bottom front, 3 bottom back, 4 to 7 the same at the top, 8 the
// rest. Openings and niches use the long sides 0, 1, 4 and 5; 0 and 1, 4
// and 5 face each other.

// The centre of a four-point arc (world): the line through its second point
// and the midpoint of its first and third meets the line through its third
// point and the midpoint of its second and fourth. 1 when they meet.
int32_t FourPointArcCentre(const AFigur& arc, Punkt3D& centre);

// When the figure is a four-point arc, moves the picked point radially onto
// the arc's chord and the matching end of the path (its first figure's
// start, or with atStart 0 its last figure's end) with it.
void AdjustPathEnd(int32_t figure, Punkt3D& viewPoint, Punkt3D& worldPoint, int32_t path, int32_t atStart);

// New figures following the wall outline from the start point on figure A
// to the end point on figure B: one figure on a single line or arc, else a
// chain of lines through the outline's corners. Newest figure at the head.
int32_t ExtractSidePath(int32_t figureA, int32_t figureB, int32_t startPoint, int32_t endPoint, int32_t sideList);

// 1 when point A comes before point B along the side (world points).
int32_t IsBeforeOnSide(const Punkt3D& pointA, const Punkt3D& pointB, int32_t figureA, int32_t figureB,
                       int32_t sideList);

// Ends a drawn path (newest figure at the head) exactly at the target with
// a line from its last point (or from start for an empty path); the line's
// height is the input bottom z. View points.
void ClosePathToPoint(int32_t& path, const Punkt3D& start, const Punkt3D& target, double bottomZ);

// What the outline of an opening needs from the opening command.
struct WallOpeningFields {
  Punkt3D viewPoints[4];
  Punkt3D worldPoints[4];
  int32_t pathEnds[4] = {0, 0, 0, 0};
  int32_t wall = 0;
  int32_t side = 0;
  int32_t oppositeSide = 1;
  int32_t pickedFigures[4] = {0, 0, 0, 0};
  int32_t pathA = 0;  // point 0 to point 2, drawing order
  int32_t pathB = 0;  // point 1 to point 3, drawing order
};

// What the outline of a niche needs from the niche command.
struct WallNicheFields {
  Punkt3D viewPoints[2];
  Punkt3D worldPoints[2];
  int32_t wall = 0;
  int32_t side = 0;
  int32_t pickedFigures[2] = {0, 0};
};

// Closes the opening's outline and makes the void in the wall between the
// input heights (parameters 5012 and 5013). Both paths are handed over (or
// released on the message "Wand mit Kreisen muß parallel sein !"); the
// void, or 0.
int32_t BuildOpeningOutline(WallOpeningFields& f);
// Closes the niche's outline with the polygon (point 0 to point 1, newest
// figure at the head; handed over) and makes the void; the void, or 0.
int32_t BuildNicheOutline(WallNicheFields& f, int32_t& polygon);

// The face group of the wall that holds the figure: 0, 4, 1 or 5 (in this
// order of search), -1 in none of them.
int32_t WallSideOf(int32_t wall, int32_t figure);
// The figure list of a face group of the wall (0 for none).
int32_t WallSideList(int32_t wall, int32_t group);
