#include "engine/GlContextFixture.h"

#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace dadozur;

namespace {

class RuntimeGl : public vexatest::GlTest {
protected:
    void SetUp() override
    {
        vexatest::GlTest::SetUp();
        destroyRuntime();
        ensureRuntime();
    }
    void TearDown() override
    {
        destroyRuntime();
        vexatest::GlTest::TearDown();
    }

    // A textured quad over the whole viewport, texels replacing the colour.
    void drawTexturedQuad(CoreTexture& texture)
    {
        RenderState state;
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        texture.enable(state);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        texture.disable(state);
        glFinish();
    }
};

} // namespace

TEST_F(RuntimeGl, FixtureGivesACompatibilityContextWithStencil)
{
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_EQ(stencil, 8);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) << profile;
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto px = context().readPixel(63, 63);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
}

// The report is printed once a process: the test runs in a process of its
// own, so no earlier test's view has printed it already.
TEST_F(RuntimeGl, FirstViewLoadsExtensionsAndReportsWhatMesaOffersOnce)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::testing::internal::CaptureStdout();
            EXPECT_TRUE(initialiseGraphicsOnce());
            const std::string report = ::testing::internal::GetCapturedStdout();
            const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            EXPECT_NE(report.find("OpenGL Version String = " + version + "\n"), std::string::npos) << report;
            EXPECT_NE(report.find("[X] OpenGL Version 1.2\n[X] OpenGL Version 1.3\n[X] OpenGL Version 1.4\n"),
                      std::string::npos) << report;
            EXPECT_NE(report.find("[X] arb_multitexture\n[X] arb_vertex_buffer_object\n"), std::string::npos) << report;
            EXPECT_NE(report.find("[X] max texture units          "), std::string::npos) << report;
            EXPECT_NE(report.find("[X] vertex buffer objects\n"), std::string::npos) << report;
            EXPECT_TRUE(runtimeInstance->capabilitiesReported);
            EXPECT_TRUE(GLEW_ARB_vertex_buffer_object);
            EXPECT_NE(glGenBuffersARB, nullptr);

            // Later views, and a fresh runtime after release, print nothing more.
            ::testing::internal::CaptureStdout();
            EXPECT_TRUE(initialiseGraphicsOnce());
            destroyRuntime();
            ensureRuntime();
            EXPECT_TRUE(initialiseGraphicsOnce());
            EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
            EXPECT_FALSE(runtimeInstance->capabilitiesReported);
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(RuntimeGl, TexturesOfEveryChannelLayoutDrawTheirColour)
{
    const Color4f colour(1.0f, 0.5f, 0.25f, 1.0f);
    struct Case {
        int32_t type;
        Color4f expected; // what the texels replace the quad's colour with
    };
    const Case cases[] = {
        {ColorType::L_1x8bit, Color4f(1.0f, 1.0f, 1.0f, 1.0f)},
        {ColorType::LL_2x8bit, Color4f(1.0f, 1.0f, 1.0f, 0.5f)},
        {ColorType::rgb_3x8bit, colour},
        {ColorType::rgba_4x8bit, colour},
        {ColorType::bgra_4x8bit, colour},
        {ColorType::rgb_3x16bit, colour},
        {ColorType::rgba_4x32bit, colour},
    };
    for (const Case& c : cases) {
        Pointer<VexaImage> image = new VexaImage(c.type, Vec2i(4, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image->setColor(colour, x, y);
        Pointer<Texture2d> texture = createTexture2d(image.get(), true, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
        drawTexturedQuad(*texture);
        EXPECT_NE(texture->getId(), 0u);
        const auto px = context().readPixel(32, 32);
        EXPECT_NEAR(px[0], c.expected.r * 255, 2) << colorTypeName(c.type);
        EXPECT_NEAR(px[1], c.expected.g * 255, 2) << colorTypeName(c.type);
        EXPECT_NEAR(px[2], c.expected.b * 255, 2) << colorTypeName(c.type);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << colorTypeName(c.type);
    }
}

TEST_F(RuntimeGl, TexturingSwitchedOffLeavesTheQuadItsOwnColour)
{
    runtimeInstance->settings.useTextures = false;
    drawTexturedQuad(*getGrayTexture());
    auto px = context().readPixel(10, 10);
    EXPECT_EQ(px[1], 255); // the quad's green, no texel
    EXPECT_EQ(px[0], 0);

    runtimeInstance->settings.useTextures = true;
    drawTexturedQuad(*getGrayTexture());
    px = context().readPixel(10, 10);
    EXPECT_NEAR(px[0], 128, 2);
    EXPECT_NEAR(px[1], 128, 2);

    drawTexturedQuad(*NoTexture::getInstance());
    px = context().readPixel(10, 10);
    EXPECT_EQ(px[1], 255);
}
