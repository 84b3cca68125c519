// Textures on OpenGL (EGL pbuffer, Mesa): what is drawn is read back and
// compared with the pictures given, so GL itself is the judge of where
// texels, cube faces and sky-box sides land.

#include "engine/FlatGlTest.h"
#include "engine/TestImages.h"

#include "APIs/TirkTextures.h"
#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Scene/SkyBox.h"
#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureCubeMap.h"
#include "Texture/TextureManager.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace dadozur;

namespace {

const Color4f sideColours[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

std::array<uint8_t, 3> bytes(const Color4f& c)
{
    return {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255)};
}

void expectPixel(const std::array<uint8_t, 4>& px, const Color4f& c, const char* what, int i)
{
    const auto want = bytes(c);
    EXPECT_NEAR(px[0], want[0], 2) << what << " " << i;
    EXPECT_NEAR(px[1], want[1], 2) << what << " " << i;
    EXPECT_NEAR(px[2], want[2], 2) << what << " " << i;
}

Pointer<VexaImage> solid(const Color4f& c, int side)
{
    return vexatest::solidImage(ColorType::rgba_4x8bit, side, side, c);
}

class TexturesGl : public vexatest::FlatGlTest {
protected:
    void SetUp() override
    {
        vexatest::FlatGlTest::SetUp();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // A quad over the viewport, texels replacing the colour.
    void drawQuad(CoreTexture& texture)
    {
        texture.enable(state);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBegin(GL_QUADS);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners) {
            glTexCoord2f(c[0], c[1]);
            glVertex2f(c[0] * 2 - 1, c[1] * 2 - 1);
        }
        glEnd();
        texture.disable(state);
        glFinish();
    }

    RenderState state;
};

} // namespace

TEST_F(TexturesGl, ATextureShowsItsTexelsOneToOne)
{
    // Every texel its own colour, so a flip, shift or swap shows.
    Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x8bit, Vec2i(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image->setColor(Color3f(x / 63.0f, y / 63.0f, ((x + y) % 2) ? 1.0f : 0.0f), x, y);
    Pointer<Texture2d> texture = createTexture2d(image.get(), true, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    drawQuad(*texture);
    const std::vector<uint8_t> pixels = context().readPixels();
    int wrong = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint8_t* texel = image->getPixel(x, y);
            const uint8_t* px = &pixels[static_cast<size_t>(y * 64 + x) * 4];
            for (int k = 0; k < 3; ++k)
                if (std::abs(int(px[k]) - int(texel[k])) > 1)
                    ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(texture->getSize(), Vec2i(64, 64));
    EXPECT_EQ(texture->getUploadedColorType(), ColorType::rgb_3x8bit);

    // The chain of smaller levels exists: a fine checker seen from afar is grey.
    GLint level2 = 0;
    glBindTexture(GL_TEXTURE_2D, texture->getId());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &level2);
    EXPECT_EQ(level2, 16);
    Pointer<VexaImage> checker = new VexaImage(ColorType::L_1x8bit, Vec2i(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker->setColor(Color3f((x + y) % 2, (x + y) % 2, (x + y) % 2), x, y);
    Pointer<Texture2d> fine = createTexture2d(checker.get(), true, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    glViewport(0, 0, 13, 13);
    drawQuad(*fine);
    const auto px = context().readPixel(6, 6);
    EXPECT_NEAR(px[0], 128, 24);
}

TEST_F(TexturesGl, OddSizedPicturesAreResampledToPowerOfTwoSides)
{
    // 48 x 40: 48/32 = 1.5 and 40/32 = 1.25 stay 32 x 32. Red left half, blue right half.
    std::vector<unsigned char> bgra(48 * 40 * 4);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            unsigned char* p = &bgra[static_cast<size_t>(y * 48 + x) * 4];
            const bool left = x < 24;
            p[0] = left ? 0 : 255;
            p[1] = 0;
            p[2] = left ? 255 : 0;
            p[3] = 255;
        }
    }
    CoreTexture* handle = tirk_register_texture_bgra(bgra.data(), 48, 40, true, true, "odd");
    CoreTexture* texture = TextureManager::getTexture(reinterpret_cast<intptr_t>(handle));
    glViewport(0, 0, 32, 32);
    drawQuad(*texture);
    EXPECT_EQ(texture->getSize(), Vec2i(32, 32));
    expectPixel(context().readPixel(2, 16), Color4f(1, 0, 0, 1), "left", 0);
    expectPixel(context().readPixel(29, 16), Color4f(0, 0, 1, 1), "right", 0);

    // tirk_enable_texture binds it for the host's own drawing.
    glViewport(0, 0, 64, 64);
    glClear(GL_COLOR_BUFFER_BIT);
    tirk_enable_texture(handle);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), dynamic_cast<Texture2d*>(texture)->getId());
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    tirk_disable_texture(handle);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    tirk_delete_texture32(handle);
}

TEST_F(TexturesGl, ReuploadsMakeNewNamesAndTheLastReleaseFreesTheName)
{
    Pointer<VexaImage> image = solid(Color4f(0, 1, 0, 1), 4);
    Pointer<Texture2d> texture = createTexture2d(image.get(), true, true, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    ASSERT_TRUE(texture->isLoaded());
    const GLuint first = texture->getId();
    texture->invalidate();
    drawQuad(*texture);
    const GLuint second = texture->getId();
    EXPECT_NE(second, first);
    EXPECT_FALSE(glIsTexture(first));
    const int32_t handle = TextureManager::getHandle(texture.get());
    texture = nullptr; // the last user
    EXPECT_FALSE(glIsTexture(second));
    EXPECT_EQ(TextureManager::getTexture(handle), runtimeInstance->defaultTexture);

    // The empty texture switches texturing off.
    glEnable(GL_TEXTURE_2D);
    getNoTexture()->enable(state);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
}

TEST_F(TexturesGl, CubeMapFacesLandOnTheirSides)
{
    Pointer<VexaImage> images[6];
    VexaImage* raw[6];
    for (int i = 0; i < 6; ++i) {
        images[i] = solid(sideColours[i], 8);
        raw[i] = images[i].get();
    }
    Pointer<TextureCubeMap> cube = new TextureCubeMap(raw, false, false, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    const float directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        cube->enable(state);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBegin(GL_QUADS);
        glTexCoord3fv(directions[i]);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        cube->disable(state);
        expectPixel(context().readPixel(32, 32), sideColours[i], "face", i);
        EXPECT_EQ(cube->face(i)->getImageTarget(), static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i));
        EXPECT_EQ(cube->face(i)->getId(), cube->face(0)->getId());
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {
// A box of six coloured walls around the origin, wall i on side i of the cube map's order.
void drawColouredRoom(RenderState&)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_LIGHTING);
    const float s = 5;
    const float walls[6][4][3] = {
        {{s, -s, -s}, {s, s, -s}, {s, s, s}, {s, -s, s}},     {{-s, -s, -s}, {-s, s, -s}, {-s, s, s}, {-s, -s, s}},
        {{-s, s, -s}, {s, s, -s}, {s, s, s}, {-s, s, s}},     {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}},
        {{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}},     {{-s, -s, -s}, {s, -s, -s}, {s, s, -s}, {-s, s, -s}},
    };
    for (int i = 0; i < 6; ++i) {
        glColor3f(sideColours[i].r, sideColours[i].g, sideColours[i].b);
        glBegin(GL_QUADS);
        for (const auto& v : walls[i])
            glVertex3fv(v);
        glEnd();
    }
}
} // namespace

TEST_F(TexturesGl, EnvironmentCubeMapRendersEachSideIntoItsFace)
{
    TextureCubeMap::setSceneRenderer(drawColouredRoom);
    // 32: read straight into the faces; 128 (larger than the 64-pixel view): read at 64 and resampled.
    for (int edge : {32, 128}) {
        glViewport(0, 0, 64, 64);
        Pointer<TextureCubeMap> cube =
            new TextureCubeMap(Vec3f(0, 0, 0), edge, false, false, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
        TextureManager::instance()->prepareTextures(state);
        for (int i = 0; i < 6; ++i) {
            Color4f c;
            cube->face(i)->getImage()->getColor(c, edge / 2, edge / 2);
            EXPECT_NEAR(c.r, sideColours[i].r, 0.02f) << edge << " face " << i;
            EXPECT_NEAR(c.g, sideColours[i].g, 0.02f) << edge << " face " << i;
            EXPECT_NEAR(c.b, sideColours[i].b, 0.02f) << edge << " face " << i;
        }
        EXPECT_EQ(cube->face(0)->getImage()->getSize(), Vec2i(edge, edge));
    }
    TextureCubeMap::setSceneRenderer(nullptr);
}

TEST_F(TexturesGl, SkyBoxFillsTheBackgroundAroundTheEye)
{
    Pointer<SkyBox> box = new SkyBox(7, Vec3f(0, 0, 0), Vec3f(10, 10, 10), false);
    Pointer<Texture2d> faces[6];
    for (int i = 0; i < 6; ++i)
        faces[i] = createTexture2d(solid(sideColours[i], 4).get(), false, false, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    box->setFace0(faces[0].get());
    box->setFace1(faces[1].get());
    box->setFace2(faces[2].get());
    box->setFace3(faces[3].get());
    box->setFace4(faces[4].get());
    box->setFace5(faces[5].get());
    box->setRenderPainters(true);
    // Looking from far off centre: the box follows the eye, so every side is still around it.
    state.eye[0] = 500;
    state.eye[1] = -300;
    state.eye[2] = 40;
    struct View {
        float dx, dy, dz, ux, uy, uz;
        int face;
    };
    const View views[] = {{0, 0, -1, 0, 1, 0, 0}, {0, -1, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 1, 2},
                          {0, 1, 0, 0, 0, 1, 3},  {-1, 0, 0, 0, 0, 1, 4}, {0, 0, 1, 0, 1, 0, 5}};
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    for (const View& v : views) {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60, 1, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(state.eye[0], state.eye[1], state.eye[2], state.eye[0] + v.dx, state.eye[1] + v.dy,
                  state.eye[2] + v.dz, v.ux, v.uy, v.uz);
        box->renderGL(state);
        glFinish();
        const std::vector<uint8_t> pixels = context().readPixels();
        int background = 0;
        for (size_t p = 0; p < pixels.size(); p += 4)
            if (pixels[p] == 128 && pixels[p + 1] == 128 && pixels[p + 2] == 128)
                ++background;
        EXPECT_EQ(background, 0) << "face " << v.face;
        expectPixel(context().readPixel(32, 32), sideColours[v.face], "looking at face", v.face);
    }
    // The state is as before.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_EQ(box->getCorner(6), Vec3f(510, -290, 50));
}
