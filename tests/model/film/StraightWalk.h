#pragma once

#include "model/film/FilmPfad.h"

// A one-element path: a straight walk at eye height from a span left of the
// line 1.5 spans in front of (cx, cy) along it, the camera turning to look
// at (cx, cy).
inline FilmPfad StraightWalkTowards(double cx, double cy, double span) {
  FilmPfad path;
  path.count = 1;
  PfadElement& e = path.elements[0];
  e.key = PfadGeometrie{1, {cx - span, cy - 1.5 * span, 1.7}, {cx, cy - 1.5 * span, 1.7}, {}};
  e.angle[0] = e.angle[1] = 1.0;
  e.distance[0] = e.distance[1] = 0.5;
  path.BuildStraight(0, 0);
  e.straight.target = PfadGeometrie{1, {cx, cy, 1.7}, {cx, cy, 1.7}, {}};
  return path;
}
