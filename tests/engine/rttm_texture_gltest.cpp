// Shader textures drawn without shaders: base and detail combined on the
// fixed-function texture units (or baked into one texture for a single
// unit), read back from Mesa and compared with colours worked out here from
// the texels; and the texture's scene-file element.

#include "engine/FlatGlTest.h"

#include "File/File.h"
#include "File/FileManager.h"
#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Texture/RttmTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureCubeMap.h"
#include "Texture/TextureManager.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"
#include "Xml/Storable.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"
#include "support/TempFile.h"
#include "engine/SavedScene.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace dadozur;

namespace {

// 2 x 2 texels, row 0 at v = 0.
Pointer<VexaImage> quadrants(const Color4f (&c)[4])
{
    Pointer<VexaImage> image = new VexaImage(ColorType::rgba_4x8bit, Vec2i(2, 2));
    for (int i = 0; i < 4; ++i)
        image->setColor(c[i], i % 2, i / 2);
    return image;
}

Texture2d* nearestTexture(const Color4f (&c)[4])
{
    return createTexture2d(quadrants(c).get(), true, true, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);
}

float clamp01(float x)
{
    return std::clamp(x, 0.0f, 1.0f);
}

// The colour of the texel of a 2 x 2 picture at (u, v) in [0, 1).
Color4f texel(const Color4f (&c)[4], float u, float v)
{
    const int x = static_cast<int>(u * 2.0f) % 2, y = static_cast<int>(v * 2.0f) % 2;
    return c[y * 2 + x];
}

const Color4f baseTexels[4] = {{0.8f, 0.2f, 0.4f, 1}, {0.3f, 0.9f, 0.1f, 1}, {0.6f, 0.6f, 0.9f, 1}, {0.1f, 0.4f, 0.7f, 1}};
const Color4f detailTexels[4] = {{0.5f, 0.5f, 0.5f, 1}, {0.9f, 0.1f, 0.6f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.7f, 0.8f, 0.2f, 1}};

class RttmFixedFunction : public vexatest::FlatGlTest {
protected:
    void SetUp() override
    {
        vexatest::FlatGlTest::SetUp();
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override
    {
        RttmTexture::overrideUnitCaps(nullptr);
        vexatest::FlatGlTest::TearDown();
    }

    // A quad over the viewport, its coordinates sent through the render
    // state's hooks as the drawing code does.
    void drawQuad(RttmTexture& texture, const Color4f& primary, bool arrays = false)
    {
        texture.enable(state);
        glColor4f(primary.r, primary.g, primary.b, primary.a);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        if (arrays) {
            const float positions[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, positions);
            state.glCallOverrides->texCoordPointer(GL_TEXTURE0, 2, GL_FLOAT, 0, corners);
            state.glCallOverrides->enableTexCoordArray(GL_TEXTURE0);
            glDrawArrays(GL_QUADS, 0, 4);
            state.glCallOverrides->disableTexCoordArray(GL_TEXTURE0);
            glDisableClientState(GL_VERTEX_ARRAY);
        } else {
            glBegin(GL_QUADS);
            for (const auto& c : corners) {
                state.glCallOverrides->texCoord2f(c[0], c[1]);
                glVertex2f(c[0] * 2 - 1, c[1] * 2 - 1);
            }
            glEnd();
        }
        texture.disable(state);
        glFinish();
    }

    RenderState state;
};

// Each case draws base + detail - 0.5, times the primary colour, with the
// shader path off; the base's coordinates are divided by its scale.
TEST_F(RttmFixedFunction, BaseAndDetailAreCombinedFromTheirTexels)
{
    const struct {
        const char* what;
        int units;
        float baseTexScale;
        Color4f primary;
        int tolerance;  // a single unit draws a baked texture with linear filtering
        bool arrays;    // coordinates from a client array instead of one call per vertex
    } cases[] = {
        {"two units", 8, 1.0f, {1, 1, 1, 1}, 2, false},
        {"two units, base scaled", 8, 2.0f, {1, 1, 1, 1}, 2, false},
        {"two units, primary colour", 8, 1.0f, {0.5f, 1.0f, 0.25f, 1}, 2, false},
        {"two units, arrays", 8, 2.0f, {1, 1, 1, 1}, 2, true},
        {"one unit, baked", 1, 1.0f, {1, 1, 1, 1}, 6, false},
    };
    for (const auto& c : cases) {
        Pointer<Texture2d> base = nearestTexture(baseTexels);
        Pointer<Texture2d> detail = nearestTexture(detailTexels);
        Pointer<RttmTexture> texture = new RttmTexture(base.get(), detail.get(), c.baseTexScale, nullptr, 0.0f,
                                                       nullptr, 0.0f, 1.0f);
        TextureUnitCaps caps;
        caps.shaders = false;
        caps.multitexture = c.units > 1;
        caps.units = c.units;
        caps.cubeMap = true;
        caps.envCombine = true;
        RttmTexture::overrideUnitCaps(&caps);

        glClear(GL_COLOR_BUFFER_BIT);
        drawQuad(*texture, c.primary, c.arrays);
        EXPECT_FALSE(texture->drawnByShader()) << c.what;

        for (int qy = 0; qy < 4; ++qy)
            for (int qx = 0; qx < 4; ++qx) {
                // Pixel centres well inside one texel of each picture.
                const int px = qx * 16 + 8, py = qy * 16 + 8;
                const float u = (px + 0.5f) / 64.0f, v = (py + 0.5f) / 64.0f;
                const Color4f b = texel(baseTexels, u / c.baseTexScale, v / c.baseTexScale);
                const Color4f d = texel(detailTexels, u, v);
                const float want[3] = {clamp01(b.r + d.r - 0.5f) * c.primary.r,
                                       clamp01(b.g + d.g - 0.5f) * c.primary.g,
                                       clamp01(b.b + d.b - 0.5f) * c.primary.b};
                const auto got = context().readPixel(px, py);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(got[k], want[k] * 255.0f, c.tolerance)
                        << c.what << " pixel " << px << "," << py << " channel " << k;
            }
        RttmTexture::overrideUnitCaps(nullptr);
    }
}

// After drawing, every unit is back at the default environment and the
// render state at the default hooks.
TEST_F(RttmFixedFunction, DisableRestoresTheUnitsAndTheDefaultHooks)
{
    Pointer<Texture2d> base = nearestTexture(baseTexels);
    Pointer<Texture2d> detail = nearestTexture(detailTexels);
    Pointer<RttmTexture> texture = new RttmTexture(base.get(), detail.get(), 3.0f, nullptr, 0.0f, nullptr, 0.0f, 1.0f);
    TextureUnitCaps caps;
    caps.shaders = false;
    caps.multitexture = true;
    caps.units = 8;
    caps.cubeMap = true;
    caps.envCombine = true;
    RttmTexture::overrideUnitCaps(&caps);

    texture->enable(state);
    EXPECT_EQ(state.glCallOverrides, static_cast<const GLCallOverrides*>(&texture->glCallOverrides()));
    // Set 0 feeds base and detail; units 2 and 3 keep their own sets.
    const int* sets = texture->glCallOverrides().unitCoordSet;
    EXPECT_EQ((std::vector<int>{sets[0], sets[1], sets[2], sets[3]}), (std::vector<int>{0, 0, 2, 3}));
    texture->disable(state);

    EXPECT_EQ(state.glCallOverrides, static_cast<GLCallOverrides*>(&GLCallOverridesDefault::instance()));
    for (int unit = 0; unit < 2; ++unit) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_MODULATE) << unit;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << unit;
        float m[16];
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(m[k], k % 5 == 0 ? 1.0f : 0.0f) << unit << " " << k;
    }
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

// An environment map of one colour on every side: the picture is the base
// texel mixed with it by the reflectivity, whatever the reflection vector.
TEST_F(RttmFixedFunction, EnvironmentIsMixedInByReflectivity)
{
    const Color4f sky(0.2f, 0.4f, 1.0f, 1.0f);
    Pointer<VexaImage> images[6];
    VexaImage* raw[6];
    for (int i = 0; i < 6; ++i) {
        const Color4f same[4] = {sky, sky, sky, sky};
        images[i] = quadrants(same);
        raw[i] = images[i].get();
    }
    Pointer<TextureCubeMap> cube = new TextureCubeMap(raw, false, false, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);
    Pointer<Texture2d> base = nearestTexture(baseTexels);
    const float reflectivity = 0.25f;
    // The shader lights each pixel with light 0: all ambient, so that both
    // paths give the same picture.
    const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, black);
    for (bool shaders : {false, true}) {
        Pointer<RttmTexture> texture =
            new RttmTexture(base.get(), nullptr, 1.0f, cube.get(), reflectivity, nullptr, 0.0f, 1.0f);
        TextureUnitCaps caps;
        caps.shaders = shaders;
        caps.multitexture = true;
        caps.units = 8;
        caps.cubeMap = true;
        caps.envCombine = true;
        RttmTexture::overrideUnitCaps(&caps);
        glClear(GL_COLOR_BUFFER_BIT);
        glNormal3f(0, 0, 1);
        drawQuad(*texture, Color4f(1, 1, 1, 1));
        for (int q = 0; q < 4; ++q) {
            const int px = (q % 2) * 32 + 16, py = (q / 2) * 32 + 16;
            const Color4f b = baseTexels[q];
            const float want[3] = {sky.r * reflectivity + b.r * (1 - reflectivity),
                                   sky.g * reflectivity + b.g * (1 - reflectivity),
                                   sky.b * reflectivity + b.b * (1 - reflectivity)};
            const auto got = context().readPixel(px, py);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[k], want[k] * 255.0f, 2) << "texel " << q << " channel " << k << " shaders " << shaders;
        }
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// How many units each texture gets when the card has few.
TEST_F(RttmFixedFunction, TexturesAreCombinedOrDroppedWhenUnitsRunShort)
{
    Pointer<Texture2d> base = nearestTexture(baseTexels);
    Pointer<Texture2d> detail = nearestTexture(detailTexels);
    Pointer<TextureCubeMap> cube = createTextureCubeMap();
    Pointer<RttmTexture> texture = new RttmTexture(base.get(), detail.get(), 1.0f, cube.get(), 0.5f, nullptr, 0.0f, 1.0f);
    const struct {
        bool multitexture;
        int units;
        bool base, detail, combined, environment;
        int count;
    } cases[] = {
        {true, 4, true, true, false, true, 3},
        {true, 2, false, false, true, true, 2},
        {false, 1, false, false, true, false, 1},
    };
    for (const auto& c : cases) {
        TextureUnitCaps caps;
        caps.multitexture = c.multitexture;
        caps.units = c.units;
        caps.cubeMap = true;
        bool b = true, d = true, combined = true, lightmap = true, environment = true;
        EXPECT_EQ(texture->chooseTextureUnits(caps, b, d, combined, lightmap, environment, 0), c.count) << c.units;
        EXPECT_EQ(b, c.base) << c.units;
        EXPECT_EQ(d, c.detail) << c.units;
        EXPECT_EQ(combined, c.combined) << c.units;
        // A shader texture never binds a light map.
        EXPECT_FALSE(lightmap) << c.units;
        EXPECT_EQ(environment, c.environment) << c.units;
    }
}

class RttmSceneFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureRuntime();
        folder = MakeFreshFolder("rttm_test").string();
        ASSERT_FALSE(folder.empty());
    }
    // The cache of light-mapped textures keeps what a test made (and with it
    // their handles) until the light maps are reset: the test resets it, as
    // the end of a light-map run does, so no later scene holds them.
    void TearDown() override
    {
        RttmTexture::clearCaches();
        std::remove((folder + "/scene.xml").c_str());
        rmdir(folder.c_str());
    }

    std::string saved(RttmTexture& texture) { return vexatest::savedSceneText(texture, folder + "/scene.xml"); }

    std::string folder;
};

struct Parsed {
    explicit Parsed(const std::string& text)
    {
        XmlParser parser;
        node = parser.createAsgFromMemory(text.c_str());
        if (node)
            node->addRef();
    }
    ~Parsed()
    {
        if (node)
            node->release();
    }
    XmlNode* element() const { return dynamic_cast<XmlNode*>(node); }
    NodeInterface* node;
};

std::string handleOf(CoreTexture* texture)
{
    return std::to_string(TextureManager::getHandle(texture));
}

TEST_F(RttmSceneFile, AShaderTextureIsReadBackAsItWasSaved)
{
    const Color4f grey[4] = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}};
    Pointer<Texture2d> base = nearestTexture(baseTexels);
    Pointer<Texture2d> detail = nearestTexture(detailTexels);
    Pointer<Texture2d> normal = nearestTexture(grey);
    Pointer<TextureCubeMap> cube = createTextureCubeMap();
    Pointer<RttmTexture> original =
        new RttmTexture(base.get(), detail.get(), 2.5f, cube.get(), 0.25f, normal.get(), 0.75f, 3.0f);
    original->setFactor(RttmTexture::kLocalAmbientLight, 0.125f);
    const std::string text = saved(*original);

    Parsed parsed(text);
    ASSERT_NE(parsed.element(), nullptr) << text;
    SaveContext context;
    context.node = parsed.element();
    CoreTexture* read = TextureManager::instance()->asCoreTexture(parsed.element(), context);
    Pointer<RttmTexture> copy = dynamic_cast<RttmTexture*>(read);
    ASSERT_NE(copy.get(), nullptr) << text;
    EXPECT_TRUE(copy->noLightmaps());
    for (int32_t key : {RttmTexture::kBase, RttmTexture::kDetail, RttmTexture::kEnvironment, RttmTexture::kNormal})
        EXPECT_EQ(copy->getComponent(key), original->getComponent(key)) << std::hex << key;
    for (int32_t key : {RttmTexture::kBaseTexScale, RttmTexture::kReflectivity, RttmTexture::kBumpiness,
                        RttmTexture::kBumpScale, RttmTexture::kLocalAmbientLight})
        EXPECT_EQ(copy->getFactor(key), original->getFactor(key)) << std::hex << key;
    EXPECT_EQ(copy->getUrl().toString(), original->getUrl().toString());
}

// A light-mapped texture comes back with its light maps, its lights'
// colours and both slot tables; its intensities wait for the manager.
TEST_F(RttmSceneFile, ALightMappedTextureIsReadBackWithItsLightMaps)
{
    std::vector<Pointer<Texture2d>> maps;
    std::vector<LightmapEntry> entries;
    for (int k = 0; k < 3; ++k) {
        Pointer<VexaImage> image = new VexaImage(k < 2 ? ColorType::L_1x8bit : ColorType::rgb_3x8bit, Vec2i(4, 4));
        maps.push_back(createTexture2d(image.get(), false, false, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0));
        LightmapEntry e;
        e.texture = maps.back().get();
        e.lightKeys[0] = 7 + k;
        e.isPacked = k < 2;
        e.colours[0] = Color3f(0, 0, 2.0f + k);
        entries.push_back(e);
    }
    Pointer<Texture2d> base = nearestTexture(baseTexels);
    Pointer<RttmTexture> original = RttmTexture::create(base.get(), entries);
    original->setLightIntensity(9, 2.0f);
    const std::string text = saved(*original);
    Parsed parsed(text);
    ASSERT_NE(parsed.element(), nullptr) << text;
    Pointer<RttmTexture> copy = new RttmTexture();
    SaveContext context;
    context.node = parsed.element();
    copy->initFromXml(context);
    EXPECT_FALSE(copy->noLightmaps());
    EXPECT_EQ(copy->packedByteLightmaps().size(), 1u);
    ASSERT_EQ(copy->unpackedByteLightmaps().size(), 1u);
    EXPECT_EQ(copy->unpackedByteLightmaps()[0].get(), maps[2].get());
    EXPECT_EQ(copy->packedByteLightmaps()[0].get(), original->packedByteLightmaps()[0].get());
    EXPECT_EQ(copy->shaderSlots(), original->shaderSlots());
    EXPECT_EQ(copy->fallbackSlots(), original->fallbackSlots());
    EXPECT_EQ(copy->slotCount(), original->slotCount());
    EXPECT_EQ(copy->getUrl().toString(), original->getUrl().toString());
    EXPECT_EQ(copy->textureSize(), Vec2i(4, 4));
    // The colours (unit length) are back, the intensities are not.
    EXPECT_NE(copy->fallbackKeyText(), original->fallbackKeyText());
    copy->setLightIntensity(9, 2.0f);
    EXPECT_EQ(copy->fallbackKeyText(), original->fallbackKeyText());
}

// The texture manager writes light-mapped textures after the textures they
// are made of, whatever their handles, and counts their software mixes once.
TEST_F(RttmSceneFile, LightMappedTexturesFollowTheirLightMapsInTheManagersElement)
{
    RttmTexture::clearCaches();  // no light-mapped texture of an earlier test is left
    Pointer<Texture2d> placeholder = nearestTexture(baseTexels);
    Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x8bit, Vec2i(4, 2));
    Pointer<Texture2d> map = createTexture2d(image.get(), false, false, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);
    const int32_t freed = TextureManager::getHandle(placeholder.get());
    placeholder = nullptr;  // its handle is free again, below the map's
    LightmapEntry e;
    e.texture = map.get();
    e.lightKeys[0] = 1;
    Pointer<RttmTexture> texture = RttmTexture::create(nullptr, {e});
    Pointer<RttmTexture> twin = RttmTexture::create(getWhiteTexture(), {e});
    ASSERT_LT(TextureManager::getHandle(texture.get()), TextureManager::getHandle(map.get()))
        << "handle " << freed << " taken again";
    const std::string path = folder + "/scene.xml";
    std::string text;
    {
        FileSystemFileManager payloads(folder.c_str());
        text = vexatest::savedSceneText(*TextureManager::instance(), path, &payloads);
    }
    std::filesystem::remove_all(folder);
    const size_t mapEntry = text.find("number=\"" + handleOf(map.get()) + "\"");
    const size_t litEntry = text.find("number=\"" + handleOf(texture.get()) + "\"");
    ASSERT_NE(mapEntry, std::string::npos);
    ASSERT_NE(litEntry, std::string::npos);
    EXPECT_LT(mapEntry, litEntry);
    const size_t memory = text.find("memRttmFallbackTextures=");
    ASSERT_NE(memory, std::string::npos);
    EXPECT_EQ(text.substr(memory, 28), "memRttmFallbackTextures=\"24\"") << "4 x 2 texels x 3, once for both";
}

// A damaged element raises FileException and leaves the texture as it was;
// unknown children and missing attributes take the defaults.
TEST_F(RttmSceneFile, DamagedElementsAreRefused)
{
    Pointer<Texture2d> base = nearestTexture(baseTexels);
    Pointer<TextureCubeMap> cube = createTextureCubeMap();
    const std::string tex = "<texRef id=\"" + handleOf(base.get()) + "\"/>";
    const std::string cubeRef = "<texRef id=\"" + handleOf(cube.get()) + "\"/>";
    const struct {
        std::string xml;
        bool refused;
    } cases[] = {
        {"<rttmTexture baseTexScale=\"abc\"><texture>" + tex + "</texture></rttmTexture>", true},
        {"<rttmTexture baseTexScale=\"1.5x\"/>", true},
        {"<rttmTexture baseTexScale=\"\"/>", true},
        {"<rttmTexture baseTexScale=\"0\"/>", true},
        {"<rttmTexture reflectivity=\"nan\"/>", true},
        {"<rttmTexture bumpScale=\"1e99\"/>", true},
        {"<rttmTexture bumpiness=\"inf\"/>", true},
        {"<rttmTexture><texture>" + cubeRef + "</texture></rttmTexture>", true},
        {"<rttmTexture><envTex>" + tex + "</envTex></rttmTexture>", true},
        {"<rttmTexture><texture>" + tex + "</texture><unknown/><texture/></rttmTexture>", false},
        {"<rttmTexture><texture><texRef id=\"99999\"/></texture></rttmTexture>", false},
        {"<rttmTexture><texture></texture><detailTex/></rttmTexture>", false},
    };
    for (const auto& c : cases) {
        Parsed parsed(c.xml);
        ASSERT_NE(parsed.element(), nullptr) << c.xml;
        Pointer<RttmTexture> texture = new RttmTexture(nullptr, nullptr, 4.0f, nullptr, 0.0f, nullptr, 0.0f, 1.0f);
        SaveContext context;
        context.node = parsed.element();
        std::string raised;
        try {
            texture->initFromXml(context);
        } catch (Exception* e) {
            raised = e->getName().toStdString();
            delete e;
        }
        EXPECT_EQ(raised, c.refused ? "FileException" : "") << c.xml;
        if (c.refused)
            EXPECT_EQ(texture->getFactor(RttmTexture::kBaseTexScale), 4.0f) << c.xml;
        else
            EXPECT_EQ(texture->getFactor(RttmTexture::kBaseTexScale), 1.0f) << c.xml;
    }
}

} // namespace
