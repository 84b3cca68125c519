#pragma once

#include "geom/Vektor2.h"

#include <type_traits>

// An axis-parallel rectangle. The empty box has its minima at +1e20 and its
// maxima at -1e20, so that the first point extended into it becomes the box.
struct Box {
  static constexpr double kEmptyMin = 1e20;
  static constexpr double kEmptyMax = -1e20;

  double xmin = kEmptyMin;
  double ymin = kEmptyMin;
  double xmax = kEmptyMax;
  double ymax = kEmptyMax;

  constexpr Box() = default;
  Box(double x1, double y1, double x2, double y2);
  Box(const Vektor2& a, const Vektor2& b);

  void Extend(double x, double y);
  void Extend(const Vektor2& v) { Extend(v.x, v.y); }
  void SetEmpty();
  // Only xmax tells emptiness.
  int IsEmpty() const { return xmax == kEmptyMax ? 1 : 0; }
};

static_assert(sizeof(Box) == 32);
static_assert(std::is_standard_layout_v<Box> && std::is_trivially_copyable_v<Box>);

void BoxUnion(Box& box, const Box& other);
// The box of the circular arc from a counter-clockwise to b about centre.
void ArcBox2D(Box& out, const Vektor2& centre, const Vektor2& a, const Vektor2& b);
