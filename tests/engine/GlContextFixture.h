#pragma once

// Offscreen OpenGL for the engine's GL tests (label gl): an EGL pbuffer
// context on Mesa, compatibility profile with depth 24 and stencil 8, no X
// server needed (EGL_PLATFORM=surfaceless is set when the environment has no
// choice of its own).
//
// Use from any engine GL test:
//   #include "engine/GlContextFixture.h"
//   class MyGlTest : public vexatest::GlTest {};      // context current in every TEST_F
//   TEST_F(MyGlTest, DrawsSomething) { ...; auto px = context().readPixel(3, 4); }
// or hold a vexatest::GlContext yourself (GlContext ctx(32, 32); ctx.makeCurrent();).
//
// GLEW is initialised on the context. Debian's GLEW is built for GLX, so on
// an EGL context glewInit answers GLEW_ERROR_NO_GLX_DISPLAY although every
// entry point and extension flag is loaded; that answer is accepted when the
// driver gives a GL version string. The engine's own start-up
// (initialiseGraphicsOnce) does the same, so tests may call either.
//
// Register GL test binaries with vexa_gl_test (tests/engine/CMakeLists.txt):
// it links the vexa_gl_fixture library of tests/engine/gl_tests.cmake and
// gives the label gl.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexatest {

class GlContext {
public:
    GlContext(int width = 64, int height = 64);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool valid() const { return valid_; }
    // Why the context could not be made (empty when valid).
    const std::string& error() const { return error_; }
    bool makeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }

    // Pixels of the pbuffer as RGBA bytes, bottom row first (glReadPixels order).
    std::vector<uint8_t> readPixels() const;
    std::array<uint8_t, 4> readPixel(int x, int y) const;

private:
    struct Egl;
    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
    bool valid_ = false;
    std::string error_;
};

// The one context of the size for the whole test process, made on first
// use: the engine keeps to the context it first started on until tirk_free.
template <int Width, int Height>
GlContext& ProcessContext()
{
    static GlContext context(Width, Height);
    return context;
}

// A GoogleTest fixture whose tests run with a fresh current context of
// 64 x 64 pixels; a context that cannot be made fails the test.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    GlContext& context() { return *context_; }

private:
    std::unique_ptr<GlContext> context_;
};

} // namespace vexatest
