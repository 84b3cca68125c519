#pragma once

#include "geom/Box.h"
#include "geom/Vektor2.h"

#include <cstdint>

class SchraffurUmriss;
struct Trafo3D;

// The hatch drawer: every hatch generator computes in hatch coordinates and
// puts out its lines, circles, arcs and fills only through these operations.
// The base draws nothing, finds every box visible and no length too fine.
class SchraffurDrawer {
 public:
  SchraffurDrawer() = default;
  virtual ~SchraffurDrawer() = default;
  SchraffurDrawer(const SchraffurDrawer&) = delete;
  SchraffurDrawer& operator=(const SchraffurDrawer&) = delete;

  virtual int32_t SetPen(int32_t /*colour*/, int32_t /*lineType*/) { return 1; }
  virtual void SetTransform(const Trafo3D& /*m*/) {}
  virtual void PushTransform() {}
  virtual void PopTransform() {}
  virtual void PushRotation(double /*c*/, double /*s*/) {}
  virtual void PopRotation() {}
  virtual void DrawLine(const Vektor2& /*a*/, const Vektor2& /*b*/) {}
  virtual void DrawCircle(const Vektor2& /*centre*/, const Vektor2& /*point*/) {}
  virtual void DrawArc(const Vektor2& /*centre*/, const Vektor2& /*start*/, const Vektor2& /*end*/) {}
  virtual void FillOutline(SchraffurUmriss& /*outline*/) {}
  // Hatches the outline with pattern number `pattern`: 0 fills it, line,
  // path and tile patterns run their generators, which may ask for a fill
  // instead. The mode and the value behind `value` place the path patterns:
  // mode 1 a straight band through (value, 0), modes 3 (counter-clockwise)
  // and 4 (clockwise) a ring of radius value about the hatch origin, or the
  // sector of it that sees the outline, mode 5 the whole ring.
  virtual void Draw(SchraffurUmriss& outline, int32_t pattern, int32_t mode, double* value);
  // 0 invisible, 1 wholly visible, 2 partly visible.
  virtual int32_t ClipTest(const Box& /*box*/) { return 1; }
  // Nonzero when a length is too small to be drawn on the device.
  virtual int32_t IsTooFine(double /*length*/) { return 0; }
  virtual void BeginFamily(const Box& /*box*/) {}
};

// A drawer that turns what it is given back itself: it keeps the rotation
// the generators push for a line family (none after the pop), and Unturned
// takes a point of the family's frame back into hatch coordinates.
class TurningSchraffurDrawer : public SchraffurDrawer {
 public:
  void PushRotation(double c, double s) override {
    m_cos = c;
    m_sin = s;
  }
  void PopRotation() override {
    m_cos = 1;
    m_sin = 0;
  }
  Vektor2 Unturned(const Vektor2& p) const { return {m_cos * p.x - m_sin * p.y, m_sin * p.x + m_cos * p.y}; }

 private:
  double m_cos = 1, m_sin = 0;
};
