#pragma once

#include "geom/USchnitt.h"
#include "geom/Vektor2.h"

#include <cstdint>

// Where the contours of an outline cross a circular arc, sorted along the
// arc, so that the stretches of the arc between consecutive points lie
// wholly inside or wholly outside the outline.
class USchnittKreisbogen : public USchnitt {
 public:
  using USchnitt::USchnitt;

  // Cuts the iterator's next contour, its closing segment included, with the
  // arc from start to end about centre (ccw 1 counter-clockwise, 0
  // clockwise); 0 when there is no further contour. Neither resets nor
  // sorts the table.
  int32_t Cut(const Vektor2& centre, const Vektor2& start, const Vektor2& end, int32_t ccw);
  // Sorts the table along the arc from its start and drops the points
  // beyond its end (all stay when start and end coincide: a full circle).
  void SortAlongArc();

 private:
  void LineCut(const Vektor2& p, const Vektor2& q);
  void ArcCut(const Vektor2& p, const Vektor2& q, const Vektor2& centre, int32_t ccw);
  void EllipticCut(const Vektor2& p, const Vektor2& q, const Vektor2& centre, const Vektor2& a, const Vektor2& b);
  // Angle from the arc's start to p in the arc's direction, in [0, 2 pi).
  double AlongArc(const Vektor2& p) const;

  Vektor2 centre_, start_, end_;
  double radius_ = 0;
  int32_t ccw_ = 1;
};
