#pragma once

#include "geom/Box.h"
#include "geom/Vektor2.h"

#include <cstdint>

// Clips polygons, fed one vertex at a time, against an axis-parallel box:
// Sutherland-Hodgman as a pipeline of four stages (x >= xmin, x <= xmax,
// y >= ymin, y <= ymax; edges count as inside), each passing its points
// straight on to the next, so no intermediate polygon is stored. Every vertex
// of a clipped polygon reaches OutputPoint in order; each polygon ends with
// its own first output point repeated. Several polygons may follow one
// another between SetBox and End, each finished by ClosePolygon.
class PolygonClipping {
 public:
  PolygonClipping() = default;
  virtual ~PolygonClipping() = default;

  // Stores the box and starts afresh.
  virtual void SetBox(const Box& box);
  virtual void AddPoint(const Vektor2& p);
  // Closes the current polygon and readies the stages for the next one.
  virtual void ClosePolygon();
  virtual void End();
  virtual void OutputPoint(const Vektor2& p) = 0;

  int IsActive() const { return m_active; }

 private:
  struct Stage {
    Vektor2 previous;
    Vektor2 firstOut;
    uint8_t flags = 0;  // 1 has a previous point, 2 has passed a point on
  };

  bool Inside(int stage, const Vektor2& p) const;
  bool StrictlyOutside(int stage, const Vektor2& p) const;
  Vektor2 Crossing(int stage, const Vektor2& s, const Vektor2& p) const;
  void Pass(int stage, const Vektor2& p);
  void Step(int stage, const Vektor2& p);
  void CloseEdge(int stage, const Vektor2& to);

  double m_edge[4] = {0, 0, 0, 0};  // xmin, xmax, ymin, ymax
  int m_active = 0;
  int m_first = 1;
  Vektor2 m_firstPoint;
  Stage m_stages[4];
};

// 1 when every point lies in the box (also for n < 1), 2 when the closed
// polygon and the box meet (a point inside, an edge crossing or touching),
// 0 when they have nothing in common.
int PolygonSchneidetBox(const Vektor2* pts, int n, const Box& box);
