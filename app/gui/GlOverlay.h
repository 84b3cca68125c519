#pragma once

#include <cstdint>

// Lays a picture (RGBA bytes, rows bottom-up, alpha 0 where the frame is to
// show) over the frame being drawn in the current GL context, with its lower
// left corner at (x, y) of the window; the GL state is left as it was.
void DrawRgbaOverFrame(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height);

// The immediate-mode calls of a frame drawn directly, without a kept scene,
// in the current GL context.
// The colour of the faces that follow.
void GlDirectColour(double r, double g, double b, double a);
// One triangle: three corners, their normals and, when st is given, their
// texture coordinates (s, t each).
void GlDirectTriangle(const double p[9], const double n[9], const double* st);
// Depth writes on or off (off during the transparent pass).
void GlDirectDepthWrites(bool on);
// Reads width x height pixels from (0, 0) of the back buffer (RGBA bytes,
// rows bottom-up) into a picture whose rows are rowLength pixels long, from
// its pixel (skipPixels, skipRows) on; the pack settings are left at their
// defaults.
void GlReadBackPixels(uint8_t* target, int32_t width, int32_t height, int32_t rowLength, int32_t skipPixels,
                      int32_t skipRows);
