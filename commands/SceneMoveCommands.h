#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "commands/Command.h"
#include "commands/KeyTable.h"

// Command 1216: moving the camera of the real-time view. F1 prepares the
// scene (1073) while the render display is off; while it is on, the eight
// navigation keys step the camera (2151 to 2174): plain keys walk by 5684,
// Shift pans by 5684, Ctrl turns by 5683. A nested command gets the keys'
// own meaning back.
class Cmd_TRAF_VIEW : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t AllowInterrupt(GraphikInput& view, int32_t id) override;
  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  int32_t Moving() const { return m_realtime; }

 private:
  void UpdateState(GraphikInput& view);
  // Puts the step bindings in place (on) or the view's own back.
  void Bind(GraphikInput& view, bool on);

  KeyTable m_keys;
  bool m_filled = false;
  bool m_bound = false;
  int32_t m_realtime = 0;
};

// One camera step (2151 to 2176): by the key's pad direction, walking (mode
// 0), panning (1) or turning (2); 2175 levels the line of sight, 2176 does
// nothing. A value typed before the key replaces the parameter. Ends at once.
class Cmd_MoveOView : public Command {
 public:
  explicit Cmd_MoveOView(int32_t id);
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

 private:
  int32_t m_mode = 0;
  int32_t m_key = 0;
};

// The navigation keys (virtual-key codes) in the order of their step
// commands: Left, End, Down, PageDown, Right, PageUp, Up, Home.
inline constexpr int32_t kCameraStepKeys[8] = {0x25, 0x23, 0x28, 0x22, 0x27, 0x21, 0x26, 0x24};

// The numeric pad's direction (dx, dy) of a navigation key (virtual-key
// code 33 to 40); (0, 0) for any other key.
void CameraKeyDirection(int32_t key, double& dx, double& dy);

// The direction pad of the scene move's bar: the one-step command that a
// change (delta) of the pad's up-down control spin (4461 top row, 4462 right
// column, 4463 left column, 4464 bottom row) runs, by the movement kind
// (1 turn, 2 walk, 3 pan); 0 for another control.
int32_t CameraPadCommand(int32_t spin, int32_t delta, int32_t kind);
