// Textures without OpenGL: handles of the texture manager, 2D texture
// sampling and hashes, the scene element round trip, the exported
// registration and normal-map conversion, and the function objects.

#include "engine/TestImages.h"

#include "APIs/TirkTextures.h"
#include "File/File.h"
#include "File/FileManager.h"
#include "File/TempFolder.h"
#include "Image/ImageFileFormat.h"
#include "Image/VexaImage.h"
#include "Scene/FunctionObjects.h"
#include "Scene/SkyBox.h"
#include "Texture/RttmTexture.h"
#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureCubeMap.h"
#include "Texture/TextureManager.h"
#include "Texture/TexturePacker.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"
#include "support/ScopedEnv.h"
#include "engine/SavedScene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace dadozur;

namespace {

using vexatest::solidImage;

Texture2d* plainTexture(VexaImage* image, bool repeat = true)
{
    return createTexture2d(image, repeat, repeat, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
}

// A fresh runtime: the plain textures an earlier test had the runtime make
// leave the registry with it, so the handles and scene elements here are the
// test's own textures'.
class Textures : public ::testing::Test {
protected:
    void SetUp() override
    {
        destroyRuntime();
        ensureRuntime();
    }
};

} // namespace

TEST_F(Textures, HandlesAreReusedLowestFirstAndResolveToTheDefaultWhenUnknown)
{
    TextureManager& manager = *TextureManager::instance();
    EXPECT_EQ(TextureManager::getHandle(getNoTexture()), 0);
    EXPECT_EQ(TextureManager::getTexture(0), runtimeInstance->defaultTexture);

    Pointer<VexaImage> image = solidImage(ColorType::rgb_3x8bit, 2, 2, Color4f(1, 0, 0, 1));
    Pointer<Texture2d> a = plainTexture(image.get());
    Pointer<Texture2d> b = plainTexture(image.get());
    Pointer<Texture2d> c = plainTexture(image.get());
    const int32_t ha = TextureManager::getHandle(a.get());
    const int32_t hb = TextureManager::getHandle(b.get());
    const int32_t hc = TextureManager::getHandle(c.get());
    EXPECT_EQ(hb, ha + 1);
    EXPECT_EQ(hc, ha + 2);
    EXPECT_EQ(TextureManager::getHandle(b.get()), hb); // asking again changes nothing
    EXPECT_EQ(TextureManager::getTexture(hb), b.get());

    // The last release takes the texture out; its number comes back next.
    b = nullptr;
    EXPECT_EQ(TextureManager::getTexture(hb), runtimeInstance->defaultTexture);
    Pointer<Texture2d> d = plainTexture(image.get());
    EXPECT_EQ(TextureManager::getHandle(d.get()), hb);
    Pointer<Texture2d> e = plainTexture(image.get());
    EXPECT_GT(TextureManager::getHandle(e.get()), hc); // numbers in use are skipped

    EXPECT_EQ(TextureManager::getTexture(123456), runtimeInstance->defaultTexture);
    EXPECT_EQ(TextureManager::getTexture(-5), runtimeInstance->defaultTexture);
    EXPECT_TRUE(manager.isRegistered(e.get()));
}

TEST_F(Textures, TwoDTextureSamplesWrapsHashesAndFindsPartialTransparency)
{
    Pointer<VexaImage> image = solidImage(ColorType::rgba_4x8bit, 4, 1, Color4f(0, 0, 0, 1));
    image->setColor(Color4f(1, 0, 0, 1), 1, 0);
    Pointer<Texture2d> repeat = plainTexture(image.get(), true);
    Pointer<Texture2d> clamp = plainTexture(image.get(), false);
    EXPECT_EQ(repeat->sample(1.25f, 0.5f).r, 1.0f); // wraps to 0.25: texel 1
    const Color4f outside = clamp->sample(1.25f, 0.5f);
    EXPECT_EQ(outside.a, 0.0f);
    EXPECT_EQ(outside.r, 1.0f);

    // Same image and settings hash alike; another image does not.
    Pointer<Texture2d> again = plainTexture(image.get(), true);
    EXPECT_EQ(again->hash(), repeat->hash());
    Pointer<VexaImage> other = solidImage(ColorType::rgba_4x8bit, 4, 1, Color4f(0, 0, 0, 1));
    Pointer<Texture2d> elsewhere = plainTexture(other.get(), true);
    EXPECT_NE(elsewhere->hash(), repeat->hash());

    // Alpha 0 and 1 only: opaque. One half-transparent texel: transparent.
    image->setColor(Color4f(0, 0, 0, 0), 2, 0);
    EXPECT_FALSE(repeat->isTransparent());
    other->setColor(Color4f(0, 0, 0, 0.5f), 3, 0);
    EXPECT_TRUE(elsewhere->isTransparent());
    // The answer is kept after the image changes.
    other->setColor(Color4f(0, 0, 0, 1), 3, 0);
    EXPECT_TRUE(elsewhere->isTransparent());

    EXPECT_EQ(getNoTexture()->sampleLightmap(0.5f, 0.5f), Color4f(1, 1, 1, 0));
    EXPECT_EQ(repeat->getBaseTexture(), repeat.get());
    EXPECT_FALSE(repeat->maySubsampleOnLoad());
    EXPECT_EQ(repeat->getOpenGLId(), 0u); // no context: nothing uploaded
}

TEST_F(Textures, RegisteredPicturesGetPowerOfTwoSidesAndNormalMaps)
{
    struct Case {
        int w, h, expectW, expectH;
    };
    for (const Case c : {Case{300, 100, 256, 128}, Case{400, 100, 512, 128}, Case{64, 32, 64, 32}}) {
        std::vector<unsigned char> pixels(static_cast<size_t>(c.w) * c.h * 4, 200);
        CoreTexture* handle = tirk_register_texture_bgra(pixels.data(), c.w, c.h, true, false, "wall.png");
        CoreTexture* texture = TextureManager::getTexture(reinterpret_cast<intptr_t>(handle));
        auto* t2d = dynamic_cast<Texture2d*>(texture);
        ASSERT_NE(t2d, nullptr);
        EXPECT_EQ(t2d->getImage()->getSize(), Vec2i(c.expectW, c.expectH)) << c.w << "x" << c.h;
        EXPECT_EQ(t2d->getMinFilter(), static_cast<GLenum>(GL_LINEAR)); // not both repeating
        EXPECT_EQ(std::string(t2d->getUrl().getFileName().c_str()), "wall.png");
        // Uniform colour: a flat normal map.
        EXPECT_TRUE(tirk_convert_to_normal_map(handle));
        Color4f n;
        t2d->getImage()->getColor(n, 3, 3);
        EXPECT_NEAR(n.r, 0.5f, 0.01f);
        EXPECT_NEAR(n.g, 0.5f, 0.01f);
        EXPECT_NEAR(n.b, 1.0f, 0.01f);
        tirk_delete_texture32(handle);
        EXPECT_EQ(TextureManager::getTexture(reinterpret_cast<intptr_t>(handle)), runtimeInstance->defaultTexture);
    }
    std::vector<unsigned char> pixels(16 * 16 * 4, 9);
    CoreTexture* a = tirk_register_texture_bgra(pixels.data(), 16, 16, true, true, "a");
    CoreTexture* b = tirk_register_texture_bgra(pixels.data(), 16, 16, true, true, "a");
    EXPECT_NE(a, b);
    EXPECT_FALSE(tirk_convert_to_normal_map(nullptr)); // the empty texture
    tirk_delete_texture32(a);
    tirk_delete_texture32(b);
    tirk_delete_texture32(nullptr); // the default texture is never freed
}

TEST_F(Textures, SceneElementRoundTripKeepsHandlesImagesAndCubeFaces)
{
    const String folder = makeTempFolder();
    ASSERT_GT(folder.length(), 0u);
    FileSystemFileManager files(folder);
    TextureManager& manager = *TextureManager::instance();

    Pointer<VexaImage> shared = solidImage(ColorType::rgb_3x8bit, 4, 2, Color4f(1, 0, 0, 1));
    shared->setColor(Color4f(0, 0, 1, 1), 3, 1);
    Pointer<VexaImage> grey = solidImage(ColorType::L_1x8bit, 2, 2, Color4f(0.5f, 0.5f, 0.5f, 1));
    Pointer<Texture2d> first = plainTexture(shared.get());
    Pointer<Texture2d> second = plainTexture(shared.get());
    Pointer<Texture2d> gray = plainTexture(grey.get());
    VexaImage* faces[6];
    Pointer<VexaImage> faceImages[6];
    for (int i = 0; i < 6; ++i) {
        faceImages[i] = solidImage(ColorType::rgba_4x8bit, 2, 2, Color4f(i / 5.0f, 0, 0, 1));
        faces[i] = faceImages[i].get();
    }
    Pointer<TextureCubeMap> cube = new TextureCubeMap(faces, false, false, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    const int32_t hFirst = TextureManager::getHandle(first.get());
    const int32_t hSecond = TextureManager::getHandle(second.get());
    const int32_t hGray = TextureManager::getHandle(gray.get());
    const int32_t hCube = TextureManager::getHandle(cube.get());
    const uint32_t cubeHash = cube->hash();

    const String scenePath = folder + "/scene.xml";
    const std::string written = vexatest::savedSceneText(manager, scenePath.toStdString(), &files);
    // The shared image is written once (two images of our own and six cube
    // faces); the cube map comes after the plain textures.
    size_t inMemory = 0;
    for (size_t at = written.find("<inMemory"); at != std::string::npos; at = written.find("<inMemory", at + 1))
        ++inMemory;
    EXPECT_EQ(inMemory, 8u) << written;
    EXPECT_LT(written.rfind("<texture2d"), written.find("<TextureCubeMap")) << written;

    XmlParser parser;
    Pointer<NodeInterface> root = parser.createAsg(scenePath.c_str());
    auto* element = dynamic_cast<XmlNode*>(root.get());
    ASSERT_NE(element, nullptr);
    manager.clear();
    SaveContext load;
    load.node = element;
    load.fileManager = &files;
    manager.initFromXml(load);
    EXPECT_EQ(load.node, element);

    auto* readFirst = dynamic_cast<Texture2d*>(TextureManager::getTexture(hFirst));
    auto* readSecond = dynamic_cast<Texture2d*>(TextureManager::getTexture(hSecond));
    auto* readGray = dynamic_cast<Texture2d*>(TextureManager::getTexture(hGray));
    auto* readCube = dynamic_cast<TextureCubeMap*>(TextureManager::getTexture(hCube));
    // What the reader made belongs to nobody yet: the test holds it.
    const Pointer<CoreTexture> holders[] = {readFirst, readSecond, readGray, readCube};
    ASSERT_TRUE(readFirst && readSecond && readGray && readCube);
    EXPECT_NE(readFirst, first.get());
    EXPECT_EQ(readFirst->hash(), first->hash());
    ASSERT_NE(readFirst->getImage(), nullptr);
    Color4f c;
    readFirst->getImage()->getColor(c, 3, 1);
    EXPECT_EQ(c, Color4f(0, 0, 1, 1));
    EXPECT_EQ(readSecond->getImage(), nullptr); // its image went with the first
    ASSERT_NE(readGray->getImage(), nullptr);
    EXPECT_EQ(readGray->getImage()->getColorType(), ColorType::L_1x8bit);
    EXPECT_EQ(readCube->hash(), cubeHash);
    EXPECT_FALSE(readCube->getAutoUpdate());

    // Put the live textures back under their numbers for the tests that follow.
    manager.clear();
    for (CoreTexture* t : {static_cast<CoreTexture*>(getNoTexture())})
        TextureManager::getHandle(t);
    deletePath(folder);
}

// Without a temporary folder of the system (TMPDIR names one that does not
// exist) an image still goes into the package and comes back from it: the
// step works in a fresh folder of its own in the working folder, which goes
// afterwards, and a folder "_tmp" the user keeps there stays as it was.
TEST_F(Textures, AnImageTravelsThroughThePackageWithoutATemporaryFolder)
{
    const String package = makeTempFolder();
    const String work = makeTempFolder();
    ASSERT_GT(package.length(), 0u);
    ASSERT_GT(work.length(), 0u);
    const std::filesystem::path workPath(work.c_str());
    std::filesystem::create_directory(workPath / "_tmp");
    std::ofstream(workPath / "_tmp" / "plan.txt") << "meins\n";
    FileSystemFileManager files(package);
    Pointer<VexaImage> image = solidImage(ColorType::rgb_3x8bit, 4, 2, Color4f(1, 0, 0, 1));
    image->setColor(Color4f(0, 0, 1, 1), 3, 1);
    Pointer<Texture2d> original = plainTexture(image.get());
    Pointer<Texture2d> copy = createTexture2d();

    char previous[PATH_MAX];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(work.c_str()), 0);
    {
        struct Back {
            const char* folder;
            ~Back() { EXPECT_EQ(::chdir(folder), 0); }
        } back{previous};
        ScopedEnv noTemp("TMPDIR", workPath.string() + "/gibt-es-nicht");
        const String scenePath = package + "/scene.xml";
        {
            File scene(scenePath.c_str(), 2);
            SaveContext context;
            context.file = &scene;
            context.fileManager = &files;
            original->save(context);
            scene.close();
        }
        XmlParser parser;
        Pointer<NodeInterface> root = parser.createAsg(scenePath.c_str());
        SaveContext load;
        load.node = dynamic_cast<XmlNode*>(root.get());
        ASSERT_NE(load.node, nullptr);
        load.fileManager = &files;
        copy->initFromXml(load);
    }
    ASSERT_NE(copy->getImage(), nullptr) << "the image came back from the package";
    Color4f c;
    copy->getImage()->getColor(c, 3, 1);
    EXPECT_EQ(c, Color4f(0, 0, 1, 1));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(workPath))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"_tmp"}) << "the step's own folder is gone";
    std::ifstream kept(workPath / "_tmp" / "plan.txt");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "meins");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(workPath / "_tmp"),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(work.c_str());
    deletePath(package);
}

TEST_F(Textures, MissingOrDamagedImageFilesLeaveTheTextureWithoutImage)
{
    const String folder = makeTempFolder();
    FileSystemFileManager files(folder);
    {
        std::ofstream damaged((folder + "/broken.png").c_str(), std::ios::binary);
        damaged << "\x89PNG\r\n\x1a\n garbage";
    }
    for (const char* name : {"broken.png", "missing.png"}) {
        const std::string xml = std::string("<texture2d size=\"4 4\" colorType=\"4\"><inMemory filename=\"") + name
            + "\" grayToRGB=\"true\"></inMemory></texture2d>";
        XmlParser parser;
        Pointer<NodeInterface> root = parser.createAsgFromMemory(xml.c_str());
        SaveContext load;
        load.node = dynamic_cast<XmlNode*>(root.get());
        load.fileManager = &files;
        ::testing::internal::CaptureStderr();
        Pointer<Texture2d> texture = createTexture2d();
        texture->initFromXml(load);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture->getImage(), nullptr) << name;
        EXPECT_FALSE(errors.empty()) << name;
        EXPECT_EQ(texture->sample(0.5f, 0.5f), Color4f(1, 1, 1, 1)) << name;
    }
    deletePath(folder);
}

TEST_F(Textures, UnknownTextureElementsAreReportedAndYieldNothing)
{
    XmlParser parser;
    Pointer<NodeInterface> root = parser.createAsgFromMemory("<bumpTexture />");
    SaveContext context;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(TextureManager::instance()->asCoreTexture(dynamic_cast<XmlNode*>(root.get()), context), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Unknown texture name= BUMPTEXTURE in TextureManager::asCoreTexture().\n");
    // A texture with a light map is made, whatever the case of its name.
    root = parser.createAsgFromMemory("<TextureWithLightmap />");
    Pointer<CoreTexture> lit(TextureManager::instance()->asCoreTexture(dynamic_cast<XmlNode*>(root.get()), context));
    EXPECT_NE(dynamic_cast<TextureWithLightmap*>(lit.get()), nullptr);
    root = parser.createAsgFromMemory("<NOTEXTURE />");
    EXPECT_EQ(TextureManager::instance()->asCoreTexture(dynamic_cast<XmlNode*>(root.get()), context),
              runtimeInstance->defaultTexture);
}

TEST_F(Textures, EachTextureElementIsReadAsItsOwnKindWhateverTheCase)
{
    const struct {
        const char* element;
        const char* kind;
    } cases[] = {
        {"<texture2d />", "Texture2d"},
        {"<TEXTURE2D />", "Texture2d"},
        {"<textureCubeMap />", "TextureCubeMap"},
        {"<rttmTexture />", "RttmTexture"},
        {"<RttmTexture />", "RttmTexture"},
        {"<textureWithLightmap />", "TextureWithLightmap"},
    };
    for (const auto& c : cases) {
        XmlParser parser;
        Pointer<NodeInterface> root = parser.createAsgFromMemory(c.element);
        SaveContext context;
        ::testing::internal::CaptureStderr();
        Pointer<CoreTexture> texture(
            TextureManager::instance()->asCoreTexture(dynamic_cast<XmlNode*>(root.get()), context));
        ::testing::internal::GetCapturedStderr();
        ASSERT_NE(texture.get(), nullptr) << c.element;
        EXPECT_STREQ(texture->getClassName(), c.kind) << c.element;
        EXPECT_NE(texture.get(), runtimeInstance->defaultTexture) << c.element;
    }
}

TEST_F(Textures, SharedTexturesWithLightmapsAreOnePerPairAndOutliveTheirTableWhenHeld)
{
    Pointer<VexaImage> image = solidImage(ColorType::rgb_3x8bit, 2, 2, Color4f(1, 0, 0, 1));
    Pointer<Texture2d> base = plainTexture(image.get());
    Pointer<Texture2d> map = plainTexture(image.get());
    TextureWithLightmap* a = TextureWithLightmap::getShared(base.get(), map.get());
    EXPECT_EQ(TextureWithLightmap::getShared(base.get(), map.get()), a);
    EXPECT_EQ(a->hash(), static_cast<uint32_t>(TextureManager::getHandle(base.get()) |
                                               (TextureManager::getHandle(map.get()) << 22)));
    // Null stands for the default texture, so both spellings share one.
    TextureWithLightmap* b = TextureWithLightmap::getShared(base.get(), nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(TextureWithLightmap::getShared(base.get(), getNoTexture()), b);
    EXPECT_EQ(b->lightmap(), getNoTexture());
    EXPECT_EQ(TextureWithLightmap::sharedCount(), 2u);
    Pointer<TextureWithLightmap> held = a;
    TextureWithLightmap::releaseShared();
    EXPECT_EQ(TextureWithLightmap::sharedCount(), 0u);
    EXPECT_EQ(held->lightmap(), map.get()) << "a held instance lives on";
    EXPECT_EQ(held->getReferenceCount(), 1);
    // A new request makes a new instance: the table forgot the old one.
    TextureWithLightmap* again = TextureWithLightmap::getShared(base.get(), map.get());
    EXPECT_NE(again, held.get());
    held = nullptr;
    EXPECT_EQ(TextureWithLightmap::sharedCount(), 1u);
    TextureWithLightmap::releaseShared();
}

TEST(FunctionObjects, FaceMappingsGiveTheirDirectionsAndMapCoordinates)
{
    const float pi = 3.14159265f;
    Vec3f d;
    CubicToVector<float, float>(0).evaluate(d, Vec2f(0, 0));
    EXPECT_EQ(d, Vec3f(0, 1, 0));
    CubicToVector<float, float>(0).evaluate(d, Vec2f(1, 1));
    EXPECT_NEAR(d.x, 1 / std::sqrt(3.0f), 1e-6f);
    EXPECT_NEAR(d.y, 1 / std::sqrt(3.0f), 1e-6f);
    EXPECT_NEAR(d.z, 1 / std::sqrt(3.0f), 1e-6f);
    Vec2f m;
    CubicToSpherical<float, float>(3).evaluate(m, Vec2f(0, 0));
    EXPECT_NEAR(m.x, 0, 1e-6f);
    EXPECT_NEAR(m.y, 0, 1e-6f);
    CubicToSpherical<float, float>(4).evaluate(m, Vec2f(0, 0));
    EXPECT_NEAR(m.y, pi / 2, 1e-6f);
    CubicToCylindrical<float, float>(1).evaluate(m, Vec2f(0, 1));
    EXPECT_NEAR(m.x, pi, 1e-6f);
    EXPECT_NEAR(m.y, std::sqrt(0.5f), 1e-6f);
}

TEST(FunctionObjects, ImageSamplerFiltersAndWraps)
{
    Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x8bit, Vec2i(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image->setColor(Color3f(x / 3.0f, y / 3.0f, 1), x, y);
    Color3f c;
    ImageSampleFunction nearest(image.get(), Vec2f(0, 0), Vec2f(1, 1), 0, 0, 0);
    nearest.evaluate(c, Vec2f(0.4f, 0.4f));
    EXPECT_NEAR(c.x, 1 / 3.0f, 0.01f);
    nearest.evaluate(c, Vec2f(0.2f, 0.2f));
    EXPECT_NEAR(c.x, 0.0f, 0.01f);
    // Linear at the left edge with a border: half the first texel, half black.
    ImageSampleFunction border(image.get(), Vec2f(0, 0), Vec2f(1, 1), 1, 2, 2);
    border.evaluate(c, Vec2f(0.0f, 0.5f));
    EXPECT_NEAR(c.z, 0.5f, 0.01f);
    ImageSampleFunction clamp(image.get(), Vec2f(0, 0), Vec2f(1, 1), 1, 0, 0);
    clamp.evaluate(c, Vec2f(0.0f, 0.5f));
    EXPECT_NEAR(c.z, 1.0f, 0.01f);
    // The cubic weights sum to one: a flat channel stays flat.
    ImageSampleFunction cubic(image.get(), Vec2f(0, 0), Vec2f(1, 1), 2, 1, 1);
    cubic.evaluate(c, Vec2f(0.37f, 0.61f));
    EXPECT_NEAR(c.z, 1.0f, 1e-5f);
}

TEST_F(Textures, SkyBoxElementDefaultsAndFacesFromADirectionFunction)
{
    XmlParser parser;
    Pointer<NodeInterface> root = parser.createAsgFromMemory(
        "<skyBox id=\"3\" center=\"1 2 3\" dim=\"10 10 10\" followCamera=\"false\" ></skyBox>");
    Pointer<SkyBox> box = new SkyBox();
    SaveContext context;
    context.node = dynamic_cast<XmlNode*>(root.get());
    box->initFromXml(context);
    EXPECT_EQ(box->getObjectId(), 3);
    EXPECT_EQ(box->getCenter(), Vec3f(1, 2, 3));
    EXPECT_EQ(box->getDim(), Vec3f(10, 10, 10));
    EXPECT_FALSE(box->getFollowCamera());
    EXPECT_FALSE(box->getFlipVertical());
    EXPECT_FALSE(box->getRenderPainters());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box->getFace(i), runtimeInstance->defaultTexture);

    // Each face's centre pixel shows the colour of the direction it faces,
    // seen through the box: (x, y, z) appears at (-x, -y, z).
    struct Sky : Function<Color3f, Vec3f> {
        void evaluate(Color3f& out, const Vec3f& d) override
        {
            out = Color3f(d.x * 0.5f + 0.5f, d.y * 0.5f + 0.5f, d.z * 0.5f + 0.5f);
        }
    } sky;
    box->createFacesFromFunction(sky, Vec2i(3, 3));
    const Vec3f outward[6] = {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        Color4f c;
        box->getFace(f)->getImage()->getColor(c, 1, 1);
        const Vec3f seen(-outward[f].x, -outward[f].y, outward[f].z);
        EXPECT_NEAR(c.r, seen.x * 0.5f + 0.5f, 0.01f) << f;
        EXPECT_NEAR(c.g, seen.y * 0.5f + 0.5f, 0.01f) << f;
        EXPECT_NEAR(c.b, seen.z * 0.5f + 0.5f, 0.01f) << f;
    }
}

// The bump-mapped normal of a shader texture in the tangent frame of the
// triangle (0,0,0)-(1,0,0)-(0,1,0) with texture coordinates (0,0), (1,0),
// (0,1): tangent +x, bitangent -y. A flat texel (0.5, 0.5, 1) leaves the
// interpolated vertex normal; a texel leaning one way tilts it by 45 degrees
// at bumpiness 2.
TEST_F(Textures, AShaderTextureBendsTheShadingNormalByItsNormalMap)
{
    auto map = [](const Color4f& left, const Color4f& right) {
        Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x8bit, Vec2i(4, 1));
        for (int x = 0; x < 4; ++x)
            image->setColor(Color3f(x < 2 ? left.r : right.r, x < 2 ? left.g : right.g, x < 2 ? left.b : right.b), x, 0);
        return Pointer<Texture2d>(plainTexture(image.get(), false));
    };
    const Color4f flat(0.5f, 0.5f, 1.0f, 1.0f);
    const Color4f towardsU(0.75f, 0.5f, 1.0f, 1.0f);
    const Color4f towardsV(0.5f, 0.75f, 1.0f, 1.0f);
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Pointer<Texture2d> normalMap;
        float bumpiness, bumpScale;
        Vec3f n1;         // vertex normal of corner 1 (the others point up)
        float b0, b1, b2; // weights
        bool answer;
        Vec3f normal;
    };
    const Case cases[] = {
        {"no normal map", nullptr, 1.0f, 1.0f, {0, 0, 1}, 1, 0, 0, false, {9, 9, 9}},
        {"no bumpiness", map(towardsU, towardsU), 0.0f, 1.0f, {0, 0, 1}, 1, 0, 0, false, {9, 9, 9}},
        {"flat texel", map(flat, flat), 1.0f, 1.0f, {1, 0, 0}, 0.5f, 0.5f, 0, true, {h, 0, h}},
        {"leaning along u", map(towardsU, towardsU), 2.0f, 1.0f, {0, 0, 1}, 0.5f, 0.25f, 0.25f, true, {h, 0, h}},
        {"leaning along v", map(towardsV, towardsV), 2.0f, 1.0f, {0, 0, 1}, 0.5f, 0.25f, 0.25f, true, {0, -h, h}},
        // u = 0.1 lies on the flat half; scaled by 8 it lies on the leaning one.
        {"unscaled", map(flat, towardsU), 2.0f, 1.0f, {0, 0, 1}, 0.9f, 0.1f, 0, true, {0, 0, 1}},
        {"scaled", map(flat, towardsU), 2.0f, 8.0f, {0, 0, 1}, 0.9f, 0.1f, 0, true, {h, 0, h}},
    };
    for (const Case& c : cases) {
        CoreVertexF v0(Vec3f(0, 0, 0), Color4f(1, 1, 1, 1), Vec3f(0, 0, 1), Vec2f(0, 0));
        CoreVertexF v1(Vec3f(1, 0, 0), Color4f(1, 1, 1, 1), c.n1, Vec2f(1, 0));
        CoreVertexF v2(Vec3f(0, 1, 0), Color4f(1, 1, 1, 1), Vec3f(0, 0, 1), Vec2f(0, 1));
        const CoreTriangleF triangle(v0, v1, v2);
        Pointer<RttmTexture> texture =
            new RttmTexture(nullptr, nullptr, 1.0f, nullptr, 0.0f, c.normalMap.get(), c.bumpiness, c.bumpScale);
        Vec3f normal(9, 9, 9);
        EXPECT_EQ(texture->perturbNormal(normal, triangle, c.b0, c.b1, c.b2), c.answer) << c.what;
        // 8-bit texels: 0.5 is stored as 128 / 255.
        EXPECT_NEAR((normal - c.normal).length(), 0.0f, 2e-2f) << c.what << " " << normal;
    }
    // The other textures have no normal map.
    Vec3f normal(9, 9, 9);
    const CoreTriangleF any;
    EXPECT_FALSE(getNoTexture()->perturbNormal(normal, any, 1, 0, 0));
    EXPECT_EQ(normal, Vec3f(9, 9, 9));
}
