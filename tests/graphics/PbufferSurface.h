#pragma once
// The real-time view's surface in the GL tests: an offscreen context of the
// tests' own, drawing directly and reading back as the program's canvas does
// (through app/gui/GlOverlay), with the calls of the direct drawing counted.
#include "app/gui/GlOverlay.h"
#include "engine/GlContextFixture.h"
#include "graphics/realtime/Ogl3D.h"

#include <cstdint>

namespace vexatest {

class PbufferSurface : public GlContextSurface {
 public:
  // The client size starts as the context's own.
  explicit PbufferSurface(GlContext& context)
      : clientWidth(context.width()), clientHeight(context.height()), m_context(context) {}
  bool MakeCurrent() override { return m_context.makeCurrent(); }
  void SwapBuffers() override {}
  void DrawOverlay(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height) override {
    DrawRgbaOverFrame(rgba, x, y, width, height);
  }
  bool ClientSize(int32_t& width, int32_t& height) override {
    width = clientWidth;
    height = clientHeight;
    return true;
  }
  void DirectColour(double r, double g, double b, double a) override {
    ++colours;
    GlContextSurface::DirectColour(r, g, b, a);
  }
  void DirectTriangle(const double p[9], const double n[9], const double* st) override {
    ++triangles;
    GlContextSurface::DirectTriangle(p, n, st);
  }

  // Calls of the direct drawing.
  int32_t colours = 0, triangles = 0;
  // The window's size as the captures see it (at most the context's).
  int32_t clientWidth;
  int32_t clientHeight;

 private:
  GlContext& m_context;
};

}  // namespace vexatest
