#pragma once

#include <cstdint>

#include "commands/PlanViewInput.h"

class GraphikOutput;
class CursorTrack;

// Command 2217: the camera circles around an object. In the top view the
// user gives the object's centre (height 5717) and the eye's start (height
// 5720); the view becomes the real-time perspective from the eye at the
// centre. Each F1 then turns the eye around the centre, one turn in the
// time of 5721 minutes and 5722 seconds, until the progress is cancelled;
// the next F1 goes on from there. 5723 ticked (2) turns the eye
// counter-clockwise in the plan.
class Cmd_TRAF_DREH : public PlanViewInput {
 public:
  Cmd_TRAF_DREH();

  void AddPoint(double x, double y) override;
  void OnF1(GraphikInput& view) override;
};

// The eye's circle around the centre through the cursor and the field of
// view from the cursor at the centre.
void OrbitFeedback(GraphikOutput& output, CursorTrack& track, int32_t draw);

// The turn reached so far (0 to 1, in the sense of an increasing angle); it
// lasts from one use of the command to the next.
double OrbitFraction();
void SetOrbitFraction(double fraction);

// The clock of the turn in milliseconds (a steady wall clock); tests install
// their own. Answers the previous one.
using OrbitClock = double (*)();
OrbitClock SetOrbitClock(OrbitClock clock);
