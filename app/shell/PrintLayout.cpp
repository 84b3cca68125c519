#include "app/shell/PrintLayout.h"

#include <algorithm>

namespace {

// MulDiv: a * b / c rounded half away from zero, 64 bits in between; -1
// for c = 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t p = int64_t(a) * b;
  int64_t q = p / c;
  const int64_t rem = p % c;
  if (2 * (rem < 0 ? -rem : rem) >= (c < 0 ? -int64_t(c) : int64_t(c))) q += (p < 0) != (c < 0) ? -1 : 1;
  return static_cast<int32_t>(q);
}

}  // namespace

PrintRect GetPrintableRect(const PrinterMetrics& m, const PageMargins& g) {
  PrintRect r{0, 0, m.width, m.height};
  if (m.widthMM == 0 || m.heightMM == 0) return r;
  const int32_t unprintableRight = m.physicalWidth - m.width - m.offsetX;
  const int32_t unprintableBottom = m.physicalHeight - m.height - m.offsetY;
  const int32_t cutBottom = std::max(0, MulDiv(g.bottom, m.height, m.heightMM) - unprintableBottom);
  const int32_t cutRight = std::max(0, MulDiv(g.right, m.width, m.widthMM) - unprintableRight);
  r.x = std::max(0, MulDiv(g.left, m.width, m.widthMM) - m.offsetX);
  r.y = std::max(0, MulDiv(g.top, m.height, m.heightMM) - m.offsetY);
  r.width = m.width - cutRight;
  r.height = m.height - cutBottom;
  return r;
}

PrintRect PlacePrintPicture(const PrinterMetrics& m, const PageMargins& margins, int32_t pictureWidth,
                            int32_t pictureHeight, bool centreH, bool centreV) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  const PrintRect area = GetPrintableRect(m, margins);
  const int32_t aw = area.width - area.x, ah = area.height - area.y;
  if (aw <= 0 || ah <= 0) return {};
  const double s = std::min(double(aw) / pictureWidth, double(ah) / pictureHeight);
  PrintRect r{area.x, area.y, static_cast<int32_t>(pictureWidth * s), static_cast<int32_t>(pictureHeight * s)};
  if (centreH) r.x += std::max(0, (aw - r.width) / 2);
  if (centreV) r.y += std::max(0, (ah - r.height) / 2);
  return r;
}

double PrintPictureFactor(int32_t quality, int32_t areaWidth, int32_t areaHeight, int32_t screenWidth,
                          int32_t screenHeight) {
  if (quality <= 1 || screenWidth <= 0 || screenHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return 1.0;
  double r = std::min(double(areaWidth) / screenWidth, double(areaHeight) / screenHeight);
  const double pixels = double(screenWidth) * screenHeight;
  while (r * r * pixels > 50'000'000.0) r /= 2;
  const double share = quality == 2 ? 0.25 : quality == 3 ? 0.5 : 1.0;
  return std::max(1.0, share * r);
}
