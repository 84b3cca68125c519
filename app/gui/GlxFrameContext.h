#pragma once

#include <cstdint>

class wxGLCanvas;

// The OpenGL context of the real-time view, made with the configuration of
// its canvas. It is current on the canvas's window while the canvas is
// shown, and on an offscreen buffer of the same configuration while it is
// hidden, so that film frames and the camera's preview render from the
// plan as well; the engine's scene, made in this one context, serves both.
class GlxFrameContext {
 public:
  // The offscreen buffer is at least 640 x 480 pixels and at least as large
  // as the size given (the view's window when the context is made).
  GlxFrameContext(const wxGLCanvas& canvas, int32_t width, int32_t height);
  ~GlxFrameContext();
  GlxFrameContext(const GlxFrameContext&) = delete;
  GlxFrameContext& operator=(const GlxFrameContext&) = delete;

  bool IsOK() const { return m_context != nullptr; }
  // Current on the canvas's window (false when it has none yet).
  bool MakeCurrentOnWindow(const wxGLCanvas& canvas);
  // Current on the offscreen buffer, made the first time.
  bool MakeCurrentOffscreen();
  // True while current on the offscreen buffer.
  bool Offscreen() const { return m_offscreenCurrent; }
  int32_t OffscreenWidth() const { return m_width; }
  int32_t OffscreenHeight() const { return m_height; }

 private:
  void* m_display = nullptr;
  void* m_config = nullptr;
  void* m_context = nullptr;
  unsigned long m_pbuffer = 0;
  int32_t m_width = 640;
  int32_t m_height = 480;
  bool m_offscreenCurrent = false;
};
