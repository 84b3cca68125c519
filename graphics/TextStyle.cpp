#include "graphics/TextStyle.h"

#include <cmath>

int TextStyle::SetFlags(int32_t f) {
  flags = f;
  const double b = (flags & 1) ? width * height : width;
  int result = 0;
  double d = 0.0;
  if (std::fabs(std::cos(slant)) < 1e-6) {
    d = 1.0;
    result = 1;
  } else {
    d = std::tan(slant);
  }
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double h = height;
  xAxis = {c * b, s * b};
  yAxis = {c * d * h - s * h, s * d * h + c * h};
  return result;
}

int32_t TextAlignFromPosition(int32_t code) {
  const int32_t m = code % 3;
  const int32_t horizontal = m == 1 ? 1 : (m == 2 ? 2 : 4);
  int32_t vertical = 64;
  if (code > 12)
    vertical = 8;
  else if (code > 9)
    vertical = 32;
  else if (code > 6)
    vertical = 128;
  else if (code > 3)
    vertical = 16;
  return horizontal | vertical;
}
