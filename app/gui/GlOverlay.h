#pragma once

#include <cstdint>

#include "graphics/realtime/Ogl3D.h"

// Lays a picture (RGBA bytes, rows bottom-up, alpha 0 where the frame is to
// show) over the frame being drawn in the current GL context, with its lower
// left corner at (x, y) of the window; the GL state is left as it was.
void DrawRgbaOverFrame(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height);

// A surface whose context is current while it draws: its direct drawing
// goes through the immediate-mode calls, its read-back takes the back buffer
// with the pack settings left at their defaults.
class GlContextSurface : public OglSurface {
 public:
  void DirectColour(double r, double g, double b, double a) override;
  void DirectTriangle(const double p[9], const double n[9], const double* st) override;
  void DirectDepthWrites(bool on) override;
  void ReadBackPixels(uint8_t* target, int32_t width, int32_t height, int32_t rowLength, int32_t skipPixels,
                      int32_t skipRows) override;
};
