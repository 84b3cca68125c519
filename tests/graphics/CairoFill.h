#pragma once

// Cairo's aliased drawing on a white RGB image, the reference the canvas's
// own fills, clip regions, strokes and glyphs are checked with.
#include <cairo.h>

#include <cstdint>
#include <utility>
#include <vector>

// A white RGB image of the size and a context on it that draws without
// antialiasing; the caller destroys both.
inline cairo_t* NewWhiteAliasedCairo(int width, int height, cairo_surface_t** surface) {
  *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(*surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

// The even-odd fill of polygon contours.
class CairoFill {
 public:
  using Contour = std::vector<std::pair<double, double>>;

  // The contours filled black, in device coordinates (y downwards).
  CairoFill(int width, int height, const std::vector<Contour>& contours) {
    cairo_t* cr = NewWhiteAliasedCairo(width, height, &surface_);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Contour& c : contours) {
      if (c.empty()) continue;
      cairo_move_to(cr, c[0].first, c[0].second);
      for (std::size_t i = 1; i < c.size(); ++i) cairo_line_to(cr, c[i].first, c[i].second);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  ~CairoFill() { cairo_surface_destroy(surface_); }
  CairoFill(const CairoFill&) = delete;
  CairoFill& operator=(const CairoFill&) = delete;

  // Whether the pixel was filled.
  bool Filled(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == 0;
  }

 private:
  cairo_surface_t* surface_;
};
