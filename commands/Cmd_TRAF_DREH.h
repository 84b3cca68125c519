#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"

class GraphikOutput;
class CursorTrack;

// Command 2217: the camera circles around an object. In the top view the
// user gives the object's centre (height 5717) and the eye's start (height
// 5720); the view becomes the real-time perspective from the eye at the
// centre. Each F1 then turns the eye around the centre, one turn in the
// time of 5721 minutes and 5722 seconds, until the progress is cancelled;
// the next F1 goes on from there. 5723 ticked (2) turns the eye
// counter-clockwise in the plan.
class Cmd_TRAF_DREH : public Cmd_EinPunkt {
 public:
  Cmd_TRAF_DREH();
  ~Cmd_TRAF_DREH() override;

  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void OnF1(GraphikInput& view) override;
  void End(GraphikInput& view, int32_t by) override;
  void Reset() override;
  int32_t Point(GraphikInput& view, double x, double y) override;

  int32_t State() const { return m_state; }

 private:
  Marker m_marker;
  int32_t m_state = 0;
  GraphikInput* m_view = nullptr;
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
