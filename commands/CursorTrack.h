#pragma once

#include <cstdint>

#include "commands/CursorTrackMode.h"

class GraphikInput;

// Program-wide looks of the feedback, set from the settings and the palette.
// Cross-hair colour: below 1 inverts (-2 draws colour -2 in XOR); from 1 on
// XOR in that colour, in two passes (colour 0 first) while the second value
// is 1 or more.
void SetCrossHairColour(int32_t colour);
void SetCrossHairTwoPass(int32_t value);
// The placement marker kind: 1 or 2; other values are ignored.
void SetPlacementMarker(int32_t kind);
// Shows or hides the system mouse cursor, telling the window layer only when
// the state changes so that its show count stays balanced.
void ShowMouseCursor(bool show);
bool MouseCursorShown();
using MouseCursorFn = void (*)(bool show);
// The shapes of the system's mouse cursors a mode shows over the view, and
// the window layer's setter of the shape.
enum class MouseCursorShape : int32_t { Arrow = 0, SizeAll = 1, SizeWestEast = 2 };
using MouseCursorShapeFn = void (*)(MouseCursorShape shape);
MouseCursorShapeFn SetMouseCursorShapeHook(MouseCursorShapeFn fn);
void ShowMouseCursorShape(MouseCursorShape shape);
MouseCursorShape CurrentMouseCursorShape();
// The window layer's show and hide; returns the previous one.
MouseCursorFn SetMouseCursorHook(MouseCursorFn fn);

// The cross-hair feedback of one view: the mouse position in device pixels,
// the raw world point under it, the effective point delivered as input, the
// show counter (the feedback is on the screen while it is 1), the
// coordinate-system rotation, ortho and the current mode. Everything is drawn
// in XOR on the view's output, so erasing restores the pixels exactly.
class CursorTrack {
 public:
  void GetMode(CursorTrackMode& mode) const { mode = mode_; }
  const CursorTrackMode& Mode() const { return mode_; }
  // apply 1 takes a requested mode, 0 restores a saved mode word for word.
  void SetMode(GraphikInput& view, const CursorTrackMode& mode, int32_t apply);
  // The mouse moved to device (x, y); force 1 after a window change.
  void MoveTo(GraphikInput& view, int32_t x, int32_t y, int32_t force);
  // Moves the raw point to a world point: action 1 holds it as the
  // placement, 2 keeps the mode, 3 lets the effective point follow the mouse.
  void SetPoint(GraphikInput& view, double x, double y, int32_t action);
  void Show(GraphikInput& view);
  void Hide(GraphikInput& view);
  void SetAxisAngle(GraphikInput& view, double angle);
  void SetOrtho(GraphikInput& view, int32_t flag);
  // 0 when ortho would leave the window (the effective point then stays).
  int32_t ApplyOrtho(GraphikInput& view);
  // 1 full, 2 short cross-hair; -1, -2 the same for erasing.
  void DrawCrossHair(GraphikInput& view, int32_t step);
  void DrawRubberBand(GraphikInput& view, int32_t draw);
  // The whole feedback on the output: drawn, or erased with the output's
  // attributes kept.
  void Draw(GraphikInput& view);
  void Erase(GraphikInput& view);
  int32_t ShowCounter() const { return shown_; }
  int32_t OrthoOn() const { return ortho_; }

  int32_t deviceX = 0, deviceY = 0;
  double rawX = 0.0, rawY = 0.0;
  double effectiveX = 0.0, effectiveY = 0.0;
  int32_t rotation = 0;
  double axisAngle = 0.0, axisCos = 1.0, axisSin = 0.0;

 private:
  void UpdateEffective(GraphikInput& view);
  bool ShortCrossHair() const { return mode_.kind == 3 || mode_.kind == 7; }

  CursorTrackMode mode_;
  int32_t shown_ = 0;
  int32_t ortho_ = 0;
};

// Brackets every call into a command: the feedback is off the screen while the
// command runs and comes back afterwards. Guards nest; only the outermost one
// erases and redraws.
class CursorTrackGuard {
 public:
  explicit CursorTrackGuard(GraphikInput& view);
  ~CursorTrackGuard();
  CursorTrackGuard(const CursorTrackGuard&) = delete;
  CursorTrackGuard& operator=(const CursorTrackGuard&) = delete;

 private:
  GraphikInput& view_;
};
