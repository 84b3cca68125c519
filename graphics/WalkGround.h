#pragma once

#include <cstdint>

#include "geom/Punkt3D.h"

// The walk-through's geometry: the floor under a walking eye, the step a
// walk key makes, and the one-second fall over an edge. The eye stays 1.7
// above the floor.

inline constexpr double kEyeHeight = 1.7;
inline constexpr int32_t kNoFloor = 317;        // "Warnung OGL 006: Kein Boden !"
inline constexpr int32_t kNoFloorLibrary = 424;

// The floor probe: over the faces of the drawing's bodies and walls (world
// coordinates, in plan), the highest face height at (x, y) not above the
// ceiling and the lowest above it; 1 in found when there is one.
struct FloorHit {
  double below = -1e20;
  double above = 1e20;
  bool foundBelow = false;
  bool foundAbove = false;
};
FloorHit BODENSUCHE(double x, double y, double ceiling);

// Keeps the walking eye above the floor on a step from (x1, y1) to (x2, y2):
// status 0 (eye height set to the floor + 1.7), 1 (the floor found lies 1.7
// or more from the current one: a fall or a climb; eye height set) or 317
// (no floor; eye height unchanged). The search reaches the step length (at
// least 1.6) above the current floor; a floor above that is taken when it
// lies within 4 steps.
void GEHBODEN(const double& x1, const double& y1, const double& x2, const double& y2, double& eyeZ,
              int32_t& status);
// The floor height at a point (library insertion): status 0, or 424 and z.
void BODENHOEHE(const double& x, const double& y, const double& z, double& floor, int32_t& status);

// The walk keys' directions: forward f and to the right s, in steps.
struct StepDirection {
  double f = 0;
  double s = 0;
};
// By the virtual-key code of Up, Down, Left, Right, PageUp, PageDown, End,
// Home; zero for any other key.
StepDirection WalkDirection(int32_t key);

// One step of length v from eye E looking at T: the new eye point N (at E's
// height). With gravity the floor decides N.z and the outcome: 0 move, 1 a
// fall to N.z, any other value the message to show (the move is done).
struct WalkStepResult {
  Punkt3D next;
  int32_t outcome = 0;
};
WalkStepResult WalkStep(const Punkt3D& eye, const Punkt3D& target, int32_t key, double v, bool gravity);

// A fall at constant speed over one second from the start height z0 to the
// floor's eye height: the state machine of its frames, each given the time
// since the fall began and since the last frame (milliseconds).
class FallMotion {
 public:
  // E the eye at the step, N the new point with N.z the floor's eye height.
  void Begin(const Punkt3D& eye, const Punkt3D& next);
  // The movement of one frame (the horizontal part in the first); done
  // once the eye stands at the floor's eye height.
  struct Frame {
    Punkt3D move;
    bool done = false;
  };
  Frame Next(double sinceStartMs, double sinceLastMs);
  int32_t State() const { return m_state; }
  const Punkt3D& Eye() const { return m_eye; }

 private:
  int32_t m_state = 0;
  Punkt3D m_eye;
  Punkt3D m_next;
  double m_startZ = 0;
};
