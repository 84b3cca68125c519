#pragma once

#include <cstdint>

#include "commands/Command.h"
#include "commands/PlanViewInput.h"

class GraphikOutput;
class CursorTrack;

// Command 2216: the walk-through's start. In the top view the user gives
// the eye (height 5724) and a target; the real-time perspective then looks
// level from the eye towards the target. F1 starts walking (2196) in the
// perspective, elsewhere it switches to the current perspective (1115).
class Cmd_TRAF_GEH : public PlanViewInput {
 public:
  Cmd_TRAF_GEH();

  void AddPoint(double x, double y) override;
  void OnF1(GraphikInput& view) override;
};

// The field of view from the eye towards the cursor.
void WalkConeFeedback(GraphikOutput& output, CursorTrack& track, int32_t draw);

// One walk step of the walk keys (ids 2177 to 2194): mode 0 a step of 5725
// along the key's direction, 1 up or down by 5729 (the jump), 2 a turn by
// 5730; a value typed before the key replaces the parameter. With gravity
// (5726 ticked) the eye keeps 1.7 above the floor, and a step over an edge
// of 1.7 or more falls (2195). Ends at once.
class Cmd_Gehen : public Command {
 public:
  explicit Cmd_Gehen(int32_t id);
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

  int32_t Mode() const { return m_mode; }
  int32_t WalkKey() const { return m_key; }

 private:
  int32_t m_mode = 0;
  int32_t m_key = 0;
};

// One frame of the one-second fall after a step over an edge (2195); it
// posts itself again until the eye stands on the floor.
class Cmd_Fallen : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

// Command 2196: walk mode in the real-time perspective. The walk keys take
// the place of the view's keys (every other key does nothing) until F1
// or Ctrl+W ends it.
class Cmd_Gehen_Start : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

 private:
  void UpdateState(GraphikInput& view);
};

// The walk options dialog ("Optionen": step, turn angle, gravity, level
// turns, the jump's height), which the program shows on a click or ESC in
// walk mode. It answers the id that ended it: 2185 ("Springen") and 2175
// ("--> Blickrichtung Horizontal") after taking over the edited values, 0
// for OK or cancel.
class WalkOptionsHost {
 public:
  virtual ~WalkOptionsHost() = default;
  virtual int32_t RunOptions() = 0;
};
WalkOptionsHost* SetWalkOptionsHost(WalkOptionsHost* host);

// Whether walk mode is on (the view's mouse steers the eye).
bool WalkModeOn();
// The mouse at (x, y) of the view turns the head: a move of half the view's
// width from its centre turns by 45 degrees, up and down on the same scale
// (only sideways while 5727 is ticked); a walk key held down meanwhile
// steps by 5725 as well. The view puts the mouse back to the centre
// afterwards.
void WalkMouseStep(GraphikInput& view, int32_t x, int32_t y);

// The fall's clock in milliseconds (a steady wall clock); tests install
// their own. Answers the previous one.
using WalkClock = double (*)();
WalkClock SetWalkClock(WalkClock clock);
