#include "app/gui/CanvasImage.h"

#include "graphics/RasterCanvas.h"

#include <cairo.h>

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

namespace {

// The canvas's pixels (0x00RRGGBB, rows without gaps) are cairo's own
// format: a context of cairo paints them as they are, without the two
// copies of the image and bitmap. False where the context is not cairo's or
// the surface cannot be made.
bool PaintWithCairo(wxDC& dc, const RasterCanvas& canvas, int x, int y) {
  // Only a context that maps the canvas's pixels one to one.
  double sx = 0, sy = 0, lx = 0, ly = 0;
  dc.GetUserScale(&sx, &sy);
  dc.GetLogicalScale(&lx, &ly);
  if (sx != 1 || sy != 1 || lx != 1 || ly != 1 || dc.GetDeviceOrigin() != wxPoint() || dc.GetLogicalOrigin() != wxPoint())
    return false;
  auto* cr = static_cast<cairo_t*>(dc.GetHandle());
  if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return false;
  const int w = canvas.Width(), h = canvas.Height();
  if (cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w) != w * 4) return false;
  // cairo only reads the pixels: the surface is finished before it returns.
  auto* pixels = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(canvas.Pixels()));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, w, h, w * 4);
  const bool made = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (made) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return made;
}

}  // namespace

void BlitCanvas(wxDC& dc, const RasterCanvas& canvas, int x, int y) {
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return;
  if (PaintWithCairo(dc, canvas, x, y)) return;
  dc.DrawBitmap(wxBitmap(CanvasToImage(canvas)), x, y, false);
}
