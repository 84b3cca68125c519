#include "io/TextHeightConversion.h"

#include <cmath>

#include "io/DrawingParameters.h"

void ConvertOldTextHeight(int32_t height, int32_t width, int32_t extent, int32_t font, int32_t flag) {
  DrawingParameters& p = GetDrawingParameters();
  const double h = p.GetDouble(height);
  const double w = p.GetDouble(width);
  double ascent = 0.0, leading = 0.0;
  p.CadFontMetrics(p.GetInt(font), ascent, leading);
  const double t = h * ascent / (ascent + leading);
  const double r = std::round(t);
  if (std::isfinite(r) && r > 0) {
    p.SetDouble(height, r);
    p.SetDouble(extent, w / r);
  }
  p.SetInt(flag, 0);
}
