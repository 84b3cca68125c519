#include "app/gui/CanvasImage.h"

#include "graphics/RasterCanvas.h"

wxImage CanvasToImage(const RasterCanvas& canvas) {
  const int w = canvas.Width(), h = canvas.Height();
  wxImage image(w, h, false);
  if (!image.IsOk()) return image;
  unsigned char* rgb = image.GetData();
  const uint32_t* p = canvas.Pixels();
  for (std::size_t i = 0, n = std::size_t(w) * h; i < n; ++i) {
    rgb[3 * i] = static_cast<unsigned char>(p[i] >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(p[i] >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(p[i]);
  }
  return image;
}

void BlitCanvas(wxDC& dc, const RasterCanvas& canvas, int x, int y) {
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return;
  dc.DrawBitmap(wxBitmap(CanvasToImage(canvas)), x, y, false);
}
