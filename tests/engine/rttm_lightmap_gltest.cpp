// Light-mapped textures: the same light maps mixed per fragment by the
// generated shader and on the processor (the fallback drawn on the
// fixed-function units), read back from Mesa and compared pixel by pixel;
// dimming a light; packing single-light maps and giving their lights slots.

#include "engine/FlatGlTest.h"

#include "Core/CoreCell.h"
#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Texture/RttmTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureCubeMap.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace dadozur;

namespace {

constexpr int kMapSize = 8;

// A smooth light map: each channel a different slope over the texels.
Pointer<Texture2d> lightmap(int32_t colourType, float r, float g, float b)
{
    Pointer<VexaImage> image = new VexaImage(colourType, Vec2i(kMapSize, kMapSize));
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            const float fx = x / float(kMapSize - 1), fy = y / float(kMapSize - 1);
            image->setColor(Color4f(r * (0.2f + 0.8f * fx), g * (0.3f + 0.7f * fy), b * (1.0f - 0.6f * fx * fy), 1),
                            x, y);
        }
    return createTexture2d(image.get(), false, false, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);
}

LightmapEntry entry(Texture2d* texture, int32_t key, bool packed, Color3f colour = Color3f(1, 1, 1))
{
    LightmapEntry e;
    e.texture = texture;
    e.lightKeys[0] = key;
    e.isPacked = packed;
    e.colours[0] = colour;
    return e;
}

class RttmLightmapGl : public vexatest::FlatGlTest {
protected:
    void SetUp() override
    {
        vexatest::FlatGlTest::SetUp();
        RttmTexture::clearCaches();
    }

    void TearDown() override
    {
        RttmTexture::setForceSoftwareFallback(false);
        RttmTexture::clearCaches();
        vexatest::FlatGlTest::TearDown();
    }

    // A quad over the viewport; its light-map coordinates run from the
    // first texel's centre to the last one's, as the atlases' do.
    std::vector<uint8_t> draw(RttmTexture& texture, bool software)
    {
        RttmTexture::setForceSoftwareFallback(software);
        glClear(GL_COLOR_BUFFER_BIT);
        texture.enable(state);
        glColor4f(1, 1, 1, 1);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const float first = 0.5f / kMapSize, last = 1.0f - first;
        glBegin(GL_QUADS);
        for (const auto& c : corners) {
            state.glCallOverrides->texCoord2f(c[0], c[1]);
            state.glCallOverrides->multiTexCoord2f(GL_TEXTURE1, first + c[0] * (last - first),
                                                   first + c[1] * (last - first));
            glVertex2f(c[0] * 2 - 1, c[1] * 2 - 1);
        }
        glEnd();
        drawnByShader = texture.drawnByShader() && !software;
        texture.disable(state);
        glFinish();
        return context().readPixels();
    }

    static double sum(const std::vector<uint8_t>& rgba)
    {
        double total = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            total += rgba[i] + rgba[i + 1] + rgba[i + 2];
        return total;
    }

    RenderState state;
    bool drawnByShader = false;
};

// Two coloured single-light maps, three luminance maps (packed into one
// texture) and a base texture, with intensities, colours, ambient light
// and exposure: the shader's picture and the processor's agree within a
// few steps of 8 bits everywhere, and neither is black.
TEST_F(RttmLightmapGl, ShaderMixingMatchesTheProcessorsPixelByPixel)
{
    Pointer<Texture2d> roomA = lightmap(ColorType::rgb_3x8bit, 0.6f, 0.4f, 0.2f);
    Pointer<Texture2d> roomB = lightmap(ColorType::rgb_3x8bit, 0.1f, 0.3f, 0.5f);
    Pointer<Texture2d> lamp1 = lightmap(ColorType::L_1x8bit, 0.25f, 0, 0);
    Pointer<Texture2d> lamp2 = lightmap(ColorType::L_1x8bit, 0.15f, 0, 0);
    Pointer<Texture2d> lamp3 = lightmap(ColorType::L_1x8bit, 0.3f, 0, 0);
    Pointer<VexaImage> baseImage = new VexaImage(ColorType::rgb_3x8bit, Vec2i(2, 2));
    const Color3f baseTexels[4] = {{0.9f, 0.8f, 0.7f}, {0.6f, 0.9f, 0.8f}, {1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.9f}};
    for (int i = 0; i < 4; ++i)
        baseImage->setColor(baseTexels[i], i % 2, i / 2);
    Pointer<Texture2d> base = createTexture2d(baseImage.get(), true, true, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);

    const std::vector<LightmapEntry> entries = {
        entry(roomA.get(), 1, false), entry(lamp1.get(), 2, true, Color3f(1, 0.8f, 0.5f)),
        entry(roomB.get(), 3, false), entry(lamp2.get(), 4, true, Color3f(0.3f, 0.6f, 1)),
        entry(lamp3.get(), 5, true, Color3f(1, 1, 1))};
    Pointer<RttmTexture> texture = RttmTexture::create(base.get(), entries);
    ASSERT_EQ(texture->packedByteLightmaps().size(), 1u) << "three lamps in one rgb texture";
    ASSERT_EQ(texture->unpackedByteLightmaps().size(), 2u);
    EXPECT_EQ(texture->slotCount(), 6u);
    const float intensities[5] = {1.0f, 2.5f, 0.7f, 3.0f, 1.5f};
    for (int key = 1; key <= 5; ++key)
        texture->setLightIntensity(key, intensities[key - 1]);
    texture->setAmbientColour(Color3f(0.05f, 0.04f, 0.03f));
    texture->setExposure(1.3f);

    // Exponential tone mapping, then the adaptive logarithm.
    for (int toneMapping : {0, 1}) {
        texture->setToneMappingType(toneMapping);
        const auto gpu = draw(*texture, false);
        ASSERT_TRUE(drawnByShader) << "Mesa runs the generated shader";
        const auto cpu = draw(*texture, true);
        ASSERT_NE(texture->fallbackTexture(), nullptr);
        int worst = 0;
        for (size_t i = 0; i < gpu.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(gpu[i + c]) - int(cpu[i + c])));
        std::printf("tone mapping %d: largest difference of a channel: %d\n", toneMapping, worst);
        EXPECT_LE(worst, 4) << "largest difference of a channel between the shader and the processor, tone mapping "
                            << toneMapping;
        EXPECT_GT(sum(gpu), 0.1 * 255.0 * 3 * gpu.size() / 4) << "the surface is lit, tone mapping " << toneMapping;
    }
    // Two lamps in one two-channel map: the shader reads the second from
    // alpha, the processor from the second channel.
    Pointer<RttmTexture> two = RttmTexture::create(
        base.get(), {entry(lamp1.get(), 2, true, Color3f(1, 0.8f, 0.5f)), entry(lamp2.get(), 4, true, Color3f(0.3f, 0.6f, 1))});
    ASSERT_EQ(two->packedByteLightmaps().size(), 1u);
    two->setLightIntensity(2, 4.0f);
    two->setLightIntensity(4, 6.0f);
    const auto gpu = draw(*two, false);
    ASSERT_TRUE(drawnByShader);
    const auto cpu = draw(*two, true);
    int worst = 0;
    for (size_t i = 0; i < gpu.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(gpu[i + c]) - int(cpu[i + c])));
    EXPECT_LE(worst, 4) << "two lamps in one map";
    EXPECT_GT(sum(gpu), 0.1 * 255.0 * 3 * gpu.size() / 4);
}

// A dimmed light darkens every pixel on both paths, with the same light
// maps (nothing is computed again).
TEST_F(RttmLightmapGl, ADimmedLightDarkensTheSurface)
{
    Pointer<Texture2d> room = lightmap(ColorType::rgb_3x8bit, 0.7f, 0.6f, 0.5f);
    Pointer<Texture2d> lamp = lightmap(ColorType::L_1x8bit, 0.3f, 0, 0);
    Pointer<RttmTexture> texture =
        RttmTexture::create(nullptr, {entry(room.get(), 10, false), entry(lamp.get(), 11, true)});
    texture->setLightIntensity(10, 1.0f);
    texture->setLightIntensity(11, 0.3f);
    const CoreTexture* map = texture->unpackedByteLightmaps()[0].get();
    for (bool software : {false, true}) {
        texture->setLightIntensity(10, 1.0f);
        const auto bright = draw(*texture, software);
        texture->setLightIntensity(10, 0.2f);
        EXPECT_TRUE(texture->fallbackDirty());
        const auto dim = draw(*texture, software);
        EXPECT_LT(sum(dim), 0.8 * sum(bright)) << (software ? "processor" : "shader");
        for (size_t i = 0; i < dim.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(dim[i + c], bright[i + c]) << (software ? "processor" : "shader");
    }
    EXPECT_EQ(texture->unpackedByteLightmaps()[0].get(), map);
}

// Half-transparent triangles of a cell are drawn one by one in their own
// pass: on the fixed-function path their light-map coordinates still reach
// the light map's unit, so the surface shows the same light at half
// strength as when it is opaque.
TEST_F(RttmLightmapGl, TransparentSurfacesShowTheirLightMapsToo)
{
    Pointer<Texture2d> room = lightmap(ColorType::rgb_3x8bit, 0.9f, 0.7f, 0.5f);
    Pointer<RttmTexture> texture = RttmTexture::create(nullptr, {entry(room.get(), 1, false)});
    texture->setLightIntensity(1, 1.0f);
    RttmTexture::setForceSoftwareFallback(true);
    const auto frame = [&](float alpha) {
        Pointer<CoreCell> cell = new CoreCell(nullptr);
        const float first = 0.5f / kMapSize, last = 1.0f - first;
        const auto corner = [&](float x, float y) {
            CoreVertexF v(Vec3f(x * 2 - 1, y * 2 - 1, 0), Color4f(1, 1, 1, alpha), Vec3f(0, 0, 1), Vec2f(0, 0));
            v.t2 = Vec2f(first + x * (last - first), first + y * (last - first));
            return v;
        };
        const CoreTriangleClusterProperties props(texture.get(), CullingMode(0x22));
        cell->addTriangle(props, CoreTriangleF(1, corner(0, 0), corner(1, 0), corner(1, 1)));
        cell->addTriangle(props, CoreTriangleF(1, corner(0, 0), corner(1, 1), corner(0, 1)));
        glClear(GL_COLOR_BUFFER_BIT);
        RenderState cellState;
        cell->renderGL(cellState);
        glFinish();
        return context().readPixels();
    };
    const auto opaque = frame(1.0f);
    const auto half = frame(0.5f);
    int worst = 0;
    for (size_t i = 0; i < opaque.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(opaque[i + c]) - 2 * int(half[i + c])));
    EXPECT_LE(worst, 4) << "largest difference between the opaque picture and twice the half-transparent one";
    EXPECT_GT(sum(opaque), 0.3 * 255.0 * 3 * opaque.size() / 4);
}

// Packing: five luminance maps become one four-channel and one
// one-channel texture; equal entries give the same texture; a two-channel
// texture's second light is read from alpha by the shader; maps of
// different sizes are refused.
TEST_F(RttmLightmapGl, SingleLightMapsArePackedAndGivenSlots)
{
    std::vector<Pointer<Texture2d>> lamps;
    std::vector<LightmapEntry> entries;
    for (int k = 0; k < 5; ++k) {
        lamps.push_back(lightmap(ColorType::L_1x8bit, 0.1f * (k + 1), 0, 0));
        entries.push_back(entry(lamps.back().get(), 20 + k, true));
    }
    Pointer<RttmTexture> five = RttmTexture::create(nullptr, entries);
    ASSERT_EQ(five->packedByteLightmaps().size(), 2u);
    EXPECT_EQ(five->packedByteLightmaps()[0]->getImage()->getColorType(), ColorType::rgba_4x8bit);
    EXPECT_EQ(five->packedByteLightmaps()[1]->getImage()->getColorType(), ColorType::L_1x8bit);
    EXPECT_EQ(five->slotCount(), 8u);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(five->shaderSlots().at(20 + k), static_cast<uint32_t>(k));
    // The fifth map's luminance went to the second texture unchanged.
    Color4f packed, single;
    five->packedByteLightmaps()[1]->getImage()->getColor(packed, 3, 5);
    lamps[4]->getImage()->getColor(single, 3, 5);
    EXPECT_FLOAT_EQ(packed.r, single.r);
    EXPECT_EQ(RttmTexture::create(nullptr, entries), five.get());

    Pointer<RttmTexture> two =
        RttmTexture::create(nullptr, {entry(lamps[0].get(), 7, true), entry(lamps[1].get(), 9, true)});
    EXPECT_EQ(two->shaderSlots().at(7), 0u);
    EXPECT_EQ(two->fallbackSlots().at(9), 1u);
    EXPECT_EQ(two->shaderSlots().at(9), 3u);

    // Built on a shader texture, the light-mapped texture draws that
    // texture's components with its light maps.
    Pointer<Texture2d> base = lightmap(ColorType::rgb_3x8bit, 1, 1, 1);
    Pointer<Texture2d> detail = lightmap(ColorType::rgb_3x8bit, 0.5f, 0.5f, 0.5f);
    Pointer<RttmTexture> shaderTexture =
        new RttmTexture(base.get(), detail.get(), 2.0f, nullptr, 0.0f, nullptr, 0.5f, 3.0f);
    Pointer<RttmTexture> onShader = RttmTexture::create(shaderTexture.get(), {entry(lamps[0].get(), 7, true)});
    EXPECT_FALSE(onShader->noLightmaps());
    EXPECT_EQ(onShader->getBaseTexture(), base.get());
    EXPECT_EQ(onShader->getComponent(RttmTexture::kDetail), detail.get());
    EXPECT_EQ(onShader->getFactor(RttmTexture::kBaseTexScale), 2.0f);
    EXPECT_EQ(onShader->getFactor(RttmTexture::kBumpScale), 3.0f);

    Pointer<VexaImage> small = new VexaImage(ColorType::L_1x8bit, Vec2i(4, 4));
    Pointer<Texture2d> other = createTexture2d(small.get(), false, false, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);
    try {
        RttmTexture::create(nullptr, {entry(lamps[0].get(), 1, true), entry(other.get(), 2, true)});
        ADD_FAILURE() << "maps of different sizes were packed";
    } catch (InvalidArgumentException* e) {
        EXPECT_EQ(std::string(e->getDetails().c_str()), "Color Types or Sizes of Textures to be packed do not match!");
        delete e;
    }
}

// Two surfaces with the same light maps and lights share one mix on the
// processor; it lives as long as one of them uses it, and a change of one
// surface's light gives that surface a mix of its own.
TEST_F(RttmLightmapGl, EqualMixesAreShared)
{
    Pointer<Texture2d> room = lightmap(ColorType::rgb_3x8bit, 0.5f, 0.5f, 0.5f);
    Pointer<Texture2d> baseA = lightmap(ColorType::rgb_3x8bit, 1, 1, 1);
    Pointer<Texture2d> baseB = lightmap(ColorType::rgb_3x8bit, 1, 0, 1);
    Pointer<RttmTexture> a = RttmTexture::create(baseA.get(), {entry(room.get(), 1, false)});
    Pointer<RttmTexture> b = RttmTexture::create(baseB.get(), {entry(room.get(), 1, false)});
    ASSERT_NE(a.get(), b.get());
    a->setLightIntensity(1, 0.5f);
    b->setLightIntensity(1, 0.5f);
    a->updateFallbackTexture();
    b->updateFallbackTexture();
    ASSERT_NE(a->fallbackTexture(), nullptr);
    EXPECT_EQ(a->fallbackTexture(), b->fallbackTexture());
    Pointer<CoreTexture> shared = a->fallbackTexture();
    RttmTexture::clearCaches();
    a = nullptr;
    EXPECT_EQ(b->fallbackTexture(), shared.get()) << "still used by the other surface";
    b->setLightIntensity(1, 0.25f);
    b->updateFallbackTexture();
    EXPECT_NE(b->fallbackTexture(), shared.get());
}

// Short of texture units, the fixed-function path first combines base and
// detail, then drops the environment map, and keeps the light map; a light
// map is bound with the second coordinate set.
TEST_F(RttmLightmapGl, TheLightMapKeepsAUnitWhenUnitsRunShort)
{
    Pointer<Texture2d> base = lightmap(ColorType::rgb_3x8bit, 1, 1, 1);
    Pointer<Texture2d> detail = lightmap(ColorType::rgb_3x8bit, 0.5f, 0.5f, 0.5f);
    Pointer<TextureCubeMap> cube = createTextureCubeMap();
    Pointer<RttmTexture> shaderTexture =
        new RttmTexture(base.get(), detail.get(), 1.0f, cube.get(), 0.5f, nullptr, 0.0f, 1.0f);
    Pointer<Texture2d> room = lightmap(ColorType::rgb_3x8bit, 0.5f, 0.5f, 0.5f);
    Pointer<RttmTexture> texture = RttmTexture::create(shaderTexture.get(), {entry(room.get(), 1, false)});
    TextureUnitCaps caps;
    caps.shaders = false;
    caps.multitexture = true;
    caps.cubeMap = true;
    caps.envCombine = true;
    const struct {
        int units;
        bool base, detail, combined, lightmap, environment;
    } cases[] = {{8, true, true, false, true, true}, {3, false, false, true, true, true}, {2, false, false, true, true, false}};
    for (const auto& c : cases) {
        caps.units = c.units;
        bool b = true, d = true, combined = false, l = true, e = true;
        texture->chooseTextureUnits(caps, b, d, combined, l, e, 0);
        EXPECT_EQ((std::vector<bool>{b, d, combined, l, e}),
                  (std::vector<bool>{c.base, c.detail, c.combined, c.lightmap, c.environment}))
            << c.units << " units";
    }
    caps.units = 2;
    RttmTexture::overrideUnitCaps(&caps);
    texture->enable(state);
    const int* sets = texture->glCallOverrides().unitCoordSet;
    EXPECT_EQ((std::vector<int>{sets[0], sets[1], sets[2], sets[3]}), (std::vector<int>{0, 1, 2, 3}));
    texture->disable(state);
    RttmTexture::overrideUnitCaps(nullptr);
    EXPECT_NE(texture->fallbackTexture(), nullptr);
}

// The processor's operators at the values worked out by hand.
TEST_F(RttmLightmapGl, ToneMapsOfTheFallback)
{
    EXPECT_NEAR(RttmTexture::inverseToneMap(1.0f), 5.738f, 1e-3f) << "clamped, never infinite";
    EXPECT_NEAR(RttmTexture::inverseToneMap(0.5f), std::log(2.0f), 1e-6f);
    Pointer<RttmTexture> texture = RttmTexture::create(nullptr, {});
    EXPECT_NEAR(texture->toneMap(Color3f(1, 0, 1)).x, 1.0f - std::exp(-1.0f), 1e-6f);
    EXPECT_EQ(texture->toneMap(Color3f(0, 0, 0)).y, 0.0f);
    texture->setToneMappingType(1);
    EXPECT_NEAR(texture->toneMap(Color3f(1, 1, 1)).x, std::log(2.0) / (std::log10(101.0) * std::log(10.0)), 1e-4);
    EXPECT_EQ(texture->toneMap(Color3f(0, 0, 0)).x, 0.0f) << "black stays black";
}

} // namespace
