#pragma once
// Cairo's side of the drawing benchmarks: an RGB image surface and its
// context, antialiasing off and a one-pixel pen.
#include <cairo.h>

namespace tirk::bench {

struct CairoPicture {
  CairoPicture(int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr(cairo_create(surface)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
  }
  ~CairoPicture() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  CairoPicture(const CairoPicture&) = delete;
  CairoPicture& operator=(const CairoPicture&) = delete;

  cairo_surface_t* surface;
  cairo_t* cr;
};

// Font options for texts drawn as our texts are: the design outlines scaled,
// without antialiasing, neither grid-fitted nor on whole-pixel advances.
// The caller destroys them.
inline cairo_font_options_t* UnhintedFontOptions() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  return options;
}

}  // namespace tirk::bench
