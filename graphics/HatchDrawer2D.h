#pragma once

#include "geom/Trafo2D.h"
#include "kernel/hatch_drawer.h"

class GraphikOutput;

// The hatch drawer onto a 2D output: hatch coordinates reach the output's
// world through the hatch transform, pushed on the output's transform stack.
class SchraffurDrawer2D : public SchraffurDrawer {
 public:
  // The output and the hatch transform (the identity when none is given).
  void Init(GraphikOutput* out, const Trafo2D* transform);

  int32_t SetPen(int32_t colour, int32_t lineType) override;
  void SetTransform(const Trafo3D& m) override;
  void PushTransform() override;
  void PopTransform() override;
  void PushRotation(double c, double s) override;
  void PopRotation() override;
  void DrawLine(const Vektor2& a, const Vektor2& b) override;
  void DrawCircle(const Vektor2& centre, const Vektor2& point) override;
  void DrawArc(const Vektor2& centre, const Vektor2& start, const Vektor2& end) override;
  void FillOutline(SchraffurUmriss& outline) override;

  GraphikOutput* output = nullptr;
  Trafo2D trafo;
};
