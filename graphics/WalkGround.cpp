#include "graphics/WalkGround.h"

#include <algorithm>
#include <cmath>

#include "graphics/VisitorGehTest.h"
#include "kernel/face_pick.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"

namespace {

// Virtual-key codes of the walk keys.
constexpr int32_t kKeyPrior = 0x21, kKeyNext = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24;
constexpr int32_t kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;

// The walk test in the top view with parallel projection; the view comes
// back. Faces below the ceiling are floors, those above it ceilings.
FloorHit Search(double x, double y, double ceiling) {
  const int32_t kind = CALLG.view.kind;
  const int32_t projection = CALLG.view.projection;
  SETANS(0, 0);
  const KernelWalkState outer = GEHZUSTAND;
  GEHZUSTAND = KernelWalkState{};
  GEHZUSTAND.x = x;
  GEHZUSTAND.y = y;
  GEHZUSTAND.stepLimit = ceiling;
  RunGehTest();
  FloorHit hit;
  hit.foundBelow = GEHZUSTAND.floorFace != 0;
  hit.foundAbove = GEHZUSTAND.ceilingFace != 0;
  if (hit.foundBelow) hit.below = GEHZUSTAND.floor;
  if (hit.foundAbove) hit.above = GEHZUSTAND.ceiling;
  GEHZUSTAND = outer;
  SETANS(kind, projection);
  return hit;
}

}  // namespace

FloorHit BODENSUCHE(double x, double y, double ceiling) { return Search(x, y, ceiling); }

void GEHBODEN(const double& x1, const double& y1, const double& x2, const double& y2, double& eyeZ,
              int32_t& status) {
  status = kNoFloor;
  const double step = std::max(std::hypot(x2 - x1, y2 - y1), 1.6);
  const double floor = eyeZ - kEyeHeight;
  const FloorHit hit = Search(x2, y2, floor + step);
  if (hit.foundBelow) {
    eyeZ = hit.below + kEyeHeight;
    status = std::fabs(hit.below - floor) < kEyeHeight ? 0 : 1;
  } else if (hit.foundAbove && std::fabs(hit.above - floor) <= 4 * step) {
    eyeZ = hit.above + kEyeHeight;
    status = 0;
  }
}

void BODENHOEHE(const double& x, const double& y, const double& z, double& floor, int32_t& status) {
  status = kNoFloorLibrary;
  floor = z;
  const FloorHit hit = Search(x, y, z + 0.01);
  if (hit.foundBelow) {
    floor = hit.below;
    status = 0;
  } else if (hit.foundAbove) {
    floor = hit.above;
    status = 0;
  }
}

StepDirection WalkDirection(int32_t key) {
  switch (key) {
    case kKeyUp: return {1, 0};
    case kKeyDown: return {-1, 0};
    case kKeyLeft: return {0, -1};
    case kKeyRight: return {0, 1};
    case kKeyPrior: return {1, 1};
    case kKeyNext: return {-1, 1};
    case kKeyEnd: return {-1, -1};
    case kKeyHome: return {1, -1};
    default: return {};
  }
}

WalkStepResult WalkStep(const Punkt3D& eye, const Punkt3D& target, int32_t key, double v, bool gravity) {
  double ux = target.x - eye.x, uy = target.y - eye.y;
  const double len = std::hypot(ux, uy);
  if (len > 0) {
    ux /= len;
    uy /= len;
  } else {
    ux = 1;
    uy = 0;
  }
  const StepDirection d = WalkDirection(key);
  const double f = d.f * v, s = d.s * v;
  WalkStepResult r;
  r.next = Punkt3D{eye.x + f * ux + s * uy, eye.y + f * uy - s * ux, eye.z};
  if (gravity) GEHBODEN(eye.x, eye.y, r.next.x, r.next.y, r.next.z, r.outcome);
  return r;
}

void FallMotion::Begin(const Punkt3D& eye, const Punkt3D& next) {
  m_state = 0;
  m_eye = eye;
  m_next = next;
  m_startZ = eye.z;
}

FallMotion::Frame FallMotion::Next(double sinceStartMs, double sinceLastMs) {
  Frame frame;
  switch (m_state) {
    case 0:
      frame.move = Punkt3D{m_next.x - m_eye.x, m_next.y - m_eye.y, 0};
      m_eye.x = m_next.x;
      m_eye.y = m_next.y;
      m_state = 1;
      return frame;
    case 1: {
      const double t = sinceStartMs / 1000;
      if (t >= 1) {
        frame.move.z = m_next.z - m_startZ;
        m_eye.z = m_next.z;
        m_state = 0;
        frame.done = true;
        return frame;
      }
      const double d = (m_next.z - m_startZ) * t;
      frame.move.z = d;
      m_eye.z += d;
      m_state = 2;
      return frame;
    }
    default: {
      if (sinceStartMs >= 1000) {
        frame.move.z = m_next.z - m_eye.z;
        m_eye.z = m_next.z;
        m_state = 0;
        frame.done = true;
        return frame;
      }
      double d = (m_next.z - m_startZ) * sinceLastMs / 1000;
      // Falling never passes below the floor.
      if (m_eye.z + d < m_next.z) {
        d = m_next.z - m_eye.z;
        m_state = 0;
        frame.done = true;
      }
      frame.move.z = d;
      m_eye.z += d;
      return frame;
    }
  }
}
