#include "app/gui/GlxFrameContext.h"

#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <algorithm>

// Xlib's macros (None, Status, ...) come last: nothing of wx follows.
#include <GL/glx.h>

namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// A configuration of the canvas's kind that also draws into offscreen
// buffers: the canvas's own when it does, else one with the same colour,
// depth and stencil sizes.
GLXFBConfig PbufferConfig(Display* display, GLXFBConfig canvasConfig) {
  int drawables = 0;
  glXGetFBConfigAttrib(display, canvasConfig, GLX_DRAWABLE_TYPE, &drawables);
  if ((drawables & GLX_PBUFFER_BIT) != 0) return canvasConfig;
  int value[6] = {};
  const int names[6] = {GLX_RED_SIZE, GLX_GREEN_SIZE, GLX_BLUE_SIZE, GLX_ALPHA_SIZE, GLX_DEPTH_SIZE, GLX_STENCIL_SIZE};
  for (int i = 0; i < 6; ++i) glXGetFBConfigAttrib(display, canvasConfig, names[i], &value[i]);
  const int wanted[] = {GLX_DRAWABLE_TYPE,
                        GLX_WINDOW_BIT | GLX_PBUFFER_BIT,
                        GLX_RENDER_TYPE,
                        GLX_RGBA_BIT,
                        GLX_DOUBLEBUFFER,
                        True,
                        GLX_RED_SIZE,
                        value[0],
                        GLX_GREEN_SIZE,
                        value[1],
                        GLX_BLUE_SIZE,
                        value[2],
                        GLX_ALPHA_SIZE,
                        value[3],
                        GLX_DEPTH_SIZE,
                        value[4],
                        GLX_STENCIL_SIZE,
                        value[5],
                        None};
  int count = 0;
  GLXFBConfig* found = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
  GLXFBConfig config = found && count > 0 ? found[0] : nullptr;
  if (found) XFree(found);
  return config;
}

}  // namespace

GlxFrameContext::GlxFrameContext(const wxGLCanvas& canvas, int32_t width, int32_t height)
    : m_width(std::clamp(width, 640, 4096)), m_height(std::clamp(height, 480, 4096)) {
  Display* display = wxGetX11Display();
  GLXFBConfig* canvasConfigs = canvas.GetGLXFBConfig();
  if (!display || !canvasConfigs || !canvasConfigs[0]) return;
  // A context of the old kind: Mesa gives it the compatibility profile of
  // its highest version. It is made for the canvas's window; the offscreen
  // buffer takes a configuration of the same sizes when the canvas's own
  // draws into none.
  GLXContext context = glXCreateNewContext(display, canvasConfigs[0], GLX_RGBA_TYPE, nullptr, True);
  if (!context) return;
  m_display = display;
  m_config = PbufferConfig(display, canvasConfigs[0]);
  m_context = context;
}

GlxFrameContext::~GlxFrameContext() {
  if (!m_context) return;
  Display* display = Dpy(m_display);
  if (glXGetCurrentContext() == static_cast<GLXContext>(m_context)) glXMakeContextCurrent(display, None, None, nullptr);
  if (m_pbuffer != 0) glXDestroyPbuffer(display, m_pbuffer);
  glXDestroyContext(display, static_cast<GLXContext>(m_context));
}

bool GlxFrameContext::MakeCurrentOnWindow(const wxGLCanvas& canvas) {
  const unsigned long window = canvas.GetXWindow();
  if (!m_context || window == 0) return false;
  m_offscreenCurrent = false;
  return glXMakeContextCurrent(Dpy(m_display), window, window, static_cast<GLXContext>(m_context)) == True;
}

bool GlxFrameContext::MakeCurrentOffscreen() {
  if (!m_context || !m_config) return false;
  Display* display = Dpy(m_display);
  if (m_pbuffer == 0) {
    const int attributes[] = {
        GLX_PBUFFER_WIDTH, m_width, GLX_PBUFFER_HEIGHT, m_height, GLX_PRESERVED_CONTENTS, True, None};
    m_pbuffer = glXCreatePbuffer(display, static_cast<GLXFBConfig>(m_config), attributes);
    if (m_pbuffer == 0) return false;
  }
  m_offscreenCurrent = glXMakeContextCurrent(display, m_pbuffer, m_pbuffer, static_cast<GLXContext>(m_context)) == True;
  return m_offscreenCurrent;
}
