#pragma once

#include "geom/Vektor2.h"

#include <cstdint>

// The style of text drawing and text measuring: font, alignment bits, text
// flags, size, slant and direction, and the two glyph axes derived from them.
// Alignment bits: horizontal 2 centre, 4 right, else left (1 customary);
// vertical 8 top of the extended box, 128 cap top, 16 middle, 32 bottom of
// the extended box, else baseline (64 customary). Flag 1: width is a factor
// of the height.
struct TextStyle {
  int32_t font = 1;
  int32_t align = 65;
  int32_t flags = 0;
  double height = 1.0;
  double width = 1.0;
  double spacing = 0.0;
  double slant = 0.0;
  double angle = 0.0;
  Vektor2 xAxis{1.0, 0.0};
  Vektor2 yAxis{0.0, 1.0};

  void SetFont(int32_t f) { font = f; }
  void SetAlign(int32_t a) { align = a; }
  // Stores the flags and recomputes both axes; 1 when the slant is a right
  // angle (then no shear is applied), else 0.
  int SetFlags(int32_t f);
  // Axes known to the caller (a transformed text frame, say) are taken as
  // they are; the third value is the spacing.
  void SetAxes(const Vektor2& x, const Vektor2& y, double s) {
    xAxis = x;
    yAxis = y;
    spacing = s;
  }
};

// Alignment bits of a kernel justification code 1..15 (code mod 3 gives the
// horizontal part, the band of three the vertical part).
int32_t TextAlignFromPosition(int32_t code);
