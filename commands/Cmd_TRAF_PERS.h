#pragma once

#include <cstdint>

#include "commands/PlanViewInput.h"

class GraphikOutput;
class CursorTrack;

// Command 1212: a perspective given in the plan by the eye point (height
// 5037) and the target point (height 5038) with the opening angle 5960. F1
// makes it the current view and, when parameter 5788 names it, stores it as
// a named view (asking before it replaces one).
class Cmd_TRAF_PERS : public PlanViewInput {
 public:
  Cmd_TRAF_PERS();

  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void OnF1(GraphikInput& view) override;
  void Reset() override;
};

// The horizontal field of view while the target is picked: the triangle
// from the eye to the two ends of the picture's width at the cursor.
void PerspectiveConeFeedback(GraphikOutput& output, CursorTrack& track, int32_t draw);
