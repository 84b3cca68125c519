// Quads, overlays and the parallel projection drawn into an EGL pbuffer
// (Mesa): where they land and how they blend is read back from GL, the
// expected colours and areas are worked out from the geometry here.

#include "engine/GlContextFixture.h"
#include "engine/TestImages.h"

#include "Image/VexaImage.h"
#include "Scene/OrthogonalProjection.h"
#include "Scene/Overlay.h"
#include "Scene/Quad.h"
#include "Scene/RenderState.h"
#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace dadozur;

namespace {

class ShapesGl : public vexatest::GlTest {
protected:
    void SetUp() override
    {
        vexatest::GlTest::SetUp();
        ensureRuntime();
        initialiseGraphicsOnce();
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 1, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Pixels whose colour is within 2 of (r, g, b).
    int countColour(int r, int g, int b)
    {
        glFinish();
        const std::vector<uint8_t> px = context().readPixels();
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            if (std::abs(px[i] - r) <= 2 && std::abs(px[i + 1] - g) <= 2 && std::abs(px[i + 2] - b) <= 2)
                ++n;
        return n;
    }

    static bool near(const std::array<uint8_t, 4>& px, int r, int g, int b)
    {
        return std::abs(px[0] - r) <= 2 && std::abs(px[1] - g) <= 2 && std::abs(px[2] - b) <= 2;
    }

    RenderState state;
};

} // namespace

TEST_F(ShapesGl, AnOverlayCoversItsRectangleOverEverythingAndBlendsOnlyWhenTranslucent)
{
    struct Case {
        float alpha;
        int red, blue; // the red overlay over the blue background
    };
    const Case cases[] = {{1.0f, 255, 0}, {0.5f, 128, 128}};
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A depth buffer that lets nothing through: the overlay draws anyway.
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        glEnable(GL_DEPTH_TEST);
        OrthogonalProjection(0, 1, 0, 1, -1, 1).renderGL(state);
        Pointer<BoxOverlay> overlay = new BoxOverlay(0, 0.25f, 0.0f, 0.75f, 0.5f, 1, 0, 0, c.alpha, nullptr, 1.0);
        state.textureStateChanged = false;
        overlay->renderGL(state);
        EXPECT_TRUE(state.textureStateChanged);
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.alpha;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << c.alpha;
        // Half the width, half the height of the 64 x 64 viewport.
        EXPECT_EQ(countColour(c.red, 0, c.blue), 32 * 32) << c.alpha;
        EXPECT_TRUE(near(context().readPixel(40, 10), c.red, 0, c.blue)) << c.alpha;
        EXPECT_TRUE(near(context().readPixel(40, 40), 0, 0, 255)) << c.alpha;
    }

    // Blending is asked for only while drawing a translucent one.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    Pointer<BoxOverlay> opaque = new BoxOverlay(0, 0, 0, 1, 1, 1, 0, 0, 1, nullptr, 1.0);
    opaque->renderGL(state);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glDisable(GL_BLEND);
}

TEST_F(ShapesGl, ADisabledOverlayDrawsNothingAndLeavesTheTextureState)
{
    glDisable(GL_DEPTH_TEST);
    OrthogonalProjection(0, 1, 0, 1, -1, 1).renderGL(state);
    Pointer<BoxOverlay> overlay = new BoxOverlay(0, 0, 0, 1, 1, 1, 0, 0, 1, nullptr, 1.0);
    overlay->enabled = false;
    state.textureStateChanged = false;
    overlay->renderGL(state);
    EXPECT_FALSE(state.textureStateChanged);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(countColour(0, 0, 255), 64 * 64);
}

TEST_F(ShapesGl, ABackgroundPictureLiesUprightInItsRectangle)
{
    // Texels: lower left red, lower right green, upper left white, upper right black.
    Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x8bit, Vec2i(2, 2));
    image->setColor(Color3f(1, 0, 0), 0, 0);
    image->setColor(Color3f(0, 1, 0), 1, 0);
    image->setColor(Color3f(1, 1, 1), 0, 1);
    image->setColor(Color3f(0, 0, 0), 1, 1);
    Pointer<Texture2d> picture = createTexture2d(image.get(), false, false, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);
    OrthogonalProjection(0, 1, 0, 1, -1, 1).renderGL(state);
    Pointer<BoxOverlay> overlay = new BoxOverlay(0, 0, 0, 1, 1, 1, 1, 1, 1, picture.get(), -1000.0);
    overlay->renderGL(state);
    EXPECT_TRUE(near(context().readPixel(10, 10), 255, 0, 0));
    EXPECT_TRUE(near(context().readPixel(50, 10), 0, 255, 0));
    EXPECT_TRUE(near(context().readPixel(10, 50), 255, 255, 255));
    EXPECT_TRUE(near(context().readPixel(50, 50), 0, 0, 0));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(ShapesGl, CullingFollowsTheModeAndSwapsSidesInAMirroredPass)
{
    struct Case {
        int mode;
        bool mirrored;
        bool culling;
        GLint face;
    };
    const Case cases[] = {
        {1, false, true, GL_BACK},  {1, true, true, GL_FRONT}, {3, false, true, GL_FRONT},
        {3, true, true, GL_BACK},   {4, false, true, GL_FRONT_AND_BACK}, {4, true, true, GL_FRONT_AND_BACK},
        {2, false, false, GL_BACK}, {2, true, false, GL_BACK},
    };
    for (const Case& c : cases) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        state.mirrored = c.mirrored;
        setCullingMode(CullingMode(0x20 | c.mode), state);
        GLint face = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &face);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.culling) << c.mode << " " << c.mirrored;
        if (c.culling) {
            EXPECT_EQ(face, c.face) << c.mode << " " << c.mirrored;
        }
    }
}

TEST_F(ShapesGl, AQuadFillsItsCornersInTheParallelProjectionAndCullsByItsMode)
{
    // The box 0..4 by 0..2 over the 64 x 64 viewport: the quad 0..2 by 0..1
    // covers the lower left quarter. A leftover model-view matrix must not
    // move it: the projection loads the identity.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 1, 0);
    OrthogonalProjection projection;
    projection.set(0, 4, 0, 2, -1, 1);
    projection.renderGL(state);
    const Vec3d ccw[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    const Vec3d cw[4] = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
    const Vec3d up[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const Vec2f tex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const Vec3d* corners;
        int mode;
        bool mirrored;
        int covered;
    };
    const Case cases[] = {
        {ccw, 1, false, 32 * 32}, // front face, back culled
        {cw, 1, false, 0},        // back face, back culled
        {cw, 1, true, 32 * 32},   // in a mirror the back face is the front
        {cw, 2, false, 32 * 32},  // no culling
        {ccw, 4, false, 0},       // both sides culled
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 0);
        Pointer<Quad> quad = new Quad(1, c.corners, up, tex, Color4f(1, 0, 0, 1), getNoTexture(), CullingMode(0x20 | c.mode));
        state.mirrored = c.mirrored;
        state.secondTexCoords = true;
        state.textureStateChanged = false;
        quad->renderGL(state);
        // The current colour draws, not the quad's own.
        EXPECT_EQ(countColour(255, 255, 0), c.covered) << c.mode << " " << c.mirrored;
        EXPECT_TRUE(state.secondTexCoords);
        EXPECT_TRUE(state.textureStateChanged);
    }
    glDisable(GL_CULL_FACE);
}
