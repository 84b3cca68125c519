#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"
#include "geom/Punkt3D.h"

// The input an opening and a niche share: points picked on a wall's sides
// in the first steps, then a path drawn from the first point (the polygon
// input). Between clicks the kind keeps its points in world space; a click
// is handled in the current view's space.
class WallSideInput : public Cmd_EinPoly {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t IsIdle() override;
  // The side steps' own prompts, then the polygon input's.
  void BuildPrompt() override;
  void AddPoint(double x, double y) override;

  int32_t Step() const { return step; }

 protected:
  // sideSteps prompts from firstPointPrompt on, one a side step.
  WallSideInput(int32_t paramBarId, int32_t elementText, int32_t firstPointPrompt, int32_t sideSteps);

  // A click in view space.
  virtual void PointInput(double x, double y) = 0;
  // The kind's points into view space and back.
  virtual void ToView() = 0;
  virtual void ToWorld() = 0;
  // The marker moved to a point in view space.
  static void MarkPoint(Marker& marker, const Punkt3D& point);

  int32_t step = 0;

 private:
  int32_t firstPointPrompt_;
  int32_t sideSteps_;
};
