#pragma once

#include <cstdint>

// Lays a picture (RGBA bytes, rows bottom-up, alpha 0 where the frame is to
// show) over the frame being drawn in the current GL context, with its lower
// left corner at (x, y) of the window; the GL state is left as it was.
void DrawRgbaOverFrame(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height);
