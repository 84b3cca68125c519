#pragma once

#include <cstdint>
#include <vector>

#include "commands/GraphikInput.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/RasterCanvas.h"

// A drawing view without a window: a white 101 x 101 canvas showing the
// world (0, 0)-(100, 100) at one pixel per unit, so that world (x, y) lies
// in client column x, row 100 - y. Redraws are counted and the cursor step
// is kept.
class HeadlessView : public GraphikInput {
 public:
  HeadlessView() {
    canvas.Clear(0xFFFFFF);
    output.AttachDC(&canvas);
    output.SetDeviceSize(101, 101);
    SetOutput(&output);
    SetWindow(Box(0, 0, 100, 100));
  }
  // The view gets the focus and the mouse comes in at world (x, y).
  void Enter(int32_t x, int32_t y) {
    OnSetFocus();
    MoveMouse(x, y);
  }
  void MoveMouse(int32_t x, int32_t y) { OnMouseMove(x, 100 - y); }
  void Click(int32_t x, int32_t y, int32_t flags = 0) { OnLButtonDown(x, 100 - y, flags); }
  std::vector<uint32_t> Pixels() const { return {canvas.Pixels(), canvas.Pixels() + 101 * 101}; }
  bool Blank() const {
    for (uint32_t p : Pixels())
      if (p != 0xFFFFFF) return false;
    return true;
  }
  // Whether the pixel at world (x, y) differs from the white background.
  bool Marked(int32_t x, int32_t y) const { return canvas.Pixel(x, 100 - y) != 0xFFFFFF; }

  void Redraw() override { ++redraws; }
  double GetCursorStep() override { return step; }
  void SetCursorStep(double value) override { step = value; }

  int redraws = 0;
  double step = 1.0;
  RasterCanvas canvas{101, 101};
  OrvEingabeGO output;
};
