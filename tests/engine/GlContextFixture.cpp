#include "engine/GlContextFixture.h"

#include <GL/glew.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>

namespace vexatest {

struct GlContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

std::string eglFailure(const char* what)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%x)", what, static_cast<unsigned>(eglGetError()));
    return text;
}

} // namespace

GlContext::GlContext(int width, int height) : egl_(std::make_unique<Egl>()), width_(width), height_(height)
{
    // Without a platform of its own choice, Mesa would look for an X or
    // Wayland display; surfaceless needs neither.
    setenv("EGL_PLATFORM", "surfaceless", 0);

    egl_->display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (egl_->display == EGL_NO_DISPLAY) {
        error_ = eglFailure("eglGetDisplay");
        return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(egl_->display, &major, &minor)) {
        error_ = eglFailure("eglInitialize");
        egl_->display = EGL_NO_DISPLAY;
        return;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = eglFailure("eglBindAPI");
        return;
    }
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(egl_->display, configAttributes, &config, 1, &count) || count < 1) {
        error_ = count < 1 ? std::string("no EGL config with RGBA8, depth 24, stencil 8") : eglFailure("eglChooseConfig");
        return;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl_->surface = eglCreatePbufferSurface(egl_->display, config, surfaceAttributes);
    if (egl_->surface == EGL_NO_SURFACE) {
        error_ = eglFailure("eglCreatePbufferSurface");
        return;
    }
    const EGLint contextAttributes[] = {
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
        EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl_->context == EGL_NO_CONTEXT) {
        error_ = eglFailure("eglCreateContext");
        return;
    }
    if (!makeCurrent()) {
        error_ = eglFailure("eglMakeCurrent");
        return;
    }
    // GLEW answers GLEW_ERROR_NO_GLX_DISPLAY on EGL after loading everything.
    const GLenum glew = glewInit();
    const GLubyte* version = glGetString(GL_VERSION);
    if (glew != GLEW_OK && version == nullptr) {
        error_ = "glewInit failed and no GL version string";
        return;
    }
    glViewport(0, 0, width, height);
    valid_ = true;
}

GlContext::~GlContext()
{
    if (egl_->display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl_->context != EGL_NO_CONTEXT)
        eglDestroyContext(egl_->display, egl_->context);
    if (egl_->surface != EGL_NO_SURFACE)
        eglDestroySurface(egl_->display, egl_->surface);
    // The display stays initialised: Mesa's surfaceless display is shared by
    // every context of the process, and terminating it under a later test
    // costs a full driver reload.
}

bool GlContext::makeCurrent()
{
    return eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context) == EGL_TRUE;
}

std::vector<uint8_t> GlContext::readPixels() const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::array<uint8_t, 4> GlContext::readPixel(int x, int y) const
{
    std::array<uint8_t, 4> pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

void GlTest::SetUp()
{
    context_ = std::make_unique<GlContext>();
    ASSERT_TRUE(context_->valid()) << "no OpenGL context: " << context_->error();
}

void GlTest::TearDown()
{
    glFinish();
    context_.reset();
}

} // namespace vexatest
