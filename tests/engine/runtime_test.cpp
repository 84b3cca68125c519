#include "DataStructures/String.h"
#include "Image/VexaImage.h"
#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureManager.h"
#include "Vexa/ConfigurationKeys.h"
#include "Vexa/GraphicsCapabilities.h"
#include "Vexa/Runtime.h"
#include "support/ScopedEnv.h"
#include "support/TempFile.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using namespace dadozur;

namespace {

struct FreshRuntime : ::testing::Test {
    void SetUp() override
    {
        destroyRuntime();
        ensureRuntime();
    }
    void TearDown() override { destroyRuntime(); }
};

GraphicsCapabilities fullDriver()
{
    GraphicsCapabilities caps;
    caps.versionString = "4.5 (Compatibility Profile) Mesa 22.3.6";
    caps.version12 = caps.version13 = caps.version14 = true;
    caps.multitexture = true;
    caps.vertexBufferObjects = true;
    caps.maxTextureCoords = 8;
    caps.maxTextureUnits = 8;
    caps.maxIndexElements = 3000;
    caps.maxVertexElements = 3000;
    return caps;
}

} // namespace

TEST_F(FreshRuntime, StartsWithTheDefaultSwitchesAndTexts)
{
    Runtime* r = runtimeInstance;
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->getClassName(), "Runtime");
    EXPECT_EQ(r->getReferenceCount(), VexaObject::kUncounted);
    const RuntimeSettings& s = r->settings;
    EXPECT_TRUE(s.cullBackFaces);
    EXPECT_FALSE(s.useDisplayLists);
    EXPECT_FALSE(s.useVertexBufferObjects);
    EXPECT_DOUBLE_EQ(s.nearPlane, 0.1);
    EXPECT_DOUBLE_EQ(s.farPlane, 20000.0);
    EXPECT_TRUE(s.useOrderingTree);
    EXPECT_FLOAT_EQ(s.clearColor[3], 1.0f);
    EXPECT_FLOAT_EQ(s.lightAmbient[0], 0.2f);
    EXPECT_FLOAT_EQ(s.lightDiffuse[2], 0.8f);
    EXPECT_TRUE(s.useLighting && s.useBaseTextures && s.useLightmaps && s.drawLines && s.drawOverlays);
    EXPECT_TRUE(s.drawPoints && s.drawReflections && s.drawShapes && s.useTextures && s.drawTriangles);
    EXPECT_TRUE(s.useVertexColors);
    EXPECT_FALSE(s.normalizeNormals || s.forcePointAttenuation || s.wireframe);
    EXPECT_EQ(r->version, "1.8.2.0");
    EXPECT_EQ(r->nameAndVersion, "Dadozur 1.8.2.0");
    EXPECT_EQ(r->defaultTexture, NoTexture::getInstance());
    EXPECT_EQ(r->defaultTexture->getReferenceCount(), VexaObject::kUncounted);
    EXPECT_NE(r->renderingContextLock, nullptr);
    EXPECT_EQ(r->currentWorld, nullptr);
    EXPECT_FALSE(r->capabilitiesReported);
}

TEST_F(FreshRuntime, ReleaseAndReinitialisationRestoreTheDefaults)
{
    Runtime* first = runtimeInstance;
    ensureRuntime();
    EXPECT_EQ(runtimeInstance, first);
    first->settings.cullBackFaces = false;
    first->settings.lightAmbient[0] = 0.7f;
    destroyRuntime();
    EXPECT_EQ(runtimeInstance, nullptr);
    ensureRuntime();
    EXPECT_TRUE(runtimeInstance->settings.cullBackFaces);
    EXPECT_FLOAT_EQ(runtimeInstance->settings.lightAmbient[0], 0.2f);
}

TEST_F(FreshRuntime, PlainTexturesAreMadeOnceAndOutliveTheirRuntime)
{
    CoreTexture* white = getWhiteTexture();
    EXPECT_EQ(getWhiteTexture(), white);
    CoreTexture* gray = getGrayTexture();
    EXPECT_NE(gray, white);
    white->addRef();
    white->release();
    white->release();
    white->dropReference();
    EXPECT_EQ(white->getReferenceCount(), VexaObject::kUncounted);

    struct Expected {
        CoreTexture* texture;
        const char* name;
        float grey;
    };
    for (const Expected& e : {Expected{white, "whiteTexture.png", 1.0f}, Expected{gray, "grayTexture.png", 0.5f}}) {
        auto* t = dynamic_cast<Texture2d*>(e.texture);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getUrl().getFileName(), e.name);
        VexaImage* image = t->getImage();
        EXPECT_EQ(image->getColorType(), ColorType::rgba_4x8bit);
        EXPECT_EQ(image->getSize(), Vec2i(2, 2));
        Color4f c;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                image->getColor(c, x, y);
                EXPECT_NEAR(c.r, e.grey, 1.0 / 255) << e.name;
                EXPECT_FLOAT_EQ(c.a, 1.0f);
            }
        EXPECT_FALSE(t->isTransparent());
    }

    // The release keeps them alive for their holders but takes them out of
    // the registry, so the next runtime's scene files do not hold them.
    TextureManager& manager = *TextureManager::instance();
    EXPECT_TRUE(manager.isRegistered(white) && manager.isRegistered(gray));
    destroyRuntime();
    ensureRuntime();
    EXPECT_FALSE(manager.isRegistered(white));
    EXPECT_FALSE(manager.isRegistered(gray));
    EXPECT_EQ(dynamic_cast<Texture2d*>(gray)->getUrl().getFileName(), "grayTexture.png");
    CoreTexture* next = getGrayTexture();
    EXPECT_NE(next, gray);
    EXPECT_TRUE(manager.isRegistered(next));
}

TEST_F(FreshRuntime, ReportListsTheDriverAndKeepsBufferObjectsOff)
{
    std::ostringstream out;
    writeCapabilityReport(out, fullDriver(), *runtimeInstance);
    const std::string text = out.str();
    EXPECT_NE(text.find(std::string(78, '-') + "\nDadozur 1.8.2.0\n"), std::string::npos);
    EXPECT_NE(text.find("compiled for TIRK\n"), std::string::npos);
    EXPECT_NE(text.find("OpenGL Version String = 4.5 (Compatibility Profile) Mesa 22.3.6\n"), std::string::npos);
    EXPECT_NE(text.find("[X] OpenGL Version 1.4\n"), std::string::npos);
    EXPECT_NE(text.find("[X] max texture units          8\n"), std::string::npos);
    EXPECT_NE(text.find("[X] max vertex elements        3000\n"), std::string::npos);
    EXPECT_NE(text.find("[ ] nv_occlusion_query\n"), std::string::npos);
    EXPECT_NE(text.find("[X] vertex buffer objects\n[X] xml support\n"), std::string::npos);
    // Present buffer objects are reported, not switched on.
    EXPECT_FALSE(runtimeInstance->settings.useVertexBufferObjects);
    EXPECT_FALSE(runtimeInstance->settings.useDisplayLists);
}

TEST_F(FreshRuntime, DriverWithoutBufferObjectsFallsBackToDisplayLists)
{
    GraphicsCapabilities caps = fullDriver();
    caps.vertexBufferObjects = false;
    caps.multitexture = false;
    for (bool before : {false, true}) {
        runtimeInstance->settings.useVertexBufferObjects = before;
        runtimeInstance->settings.useDisplayLists = !before;
        std::ostringstream out;
        writeCapabilityReport(out, caps, *runtimeInstance);
        EXPECT_NE(out.str().find("[ ] vertex buffer objects -> using display lists\n"), std::string::npos);
        EXPECT_NE(out.str().find("[ ] max texture coords\n[ ] max texture units\n"), std::string::npos);
        EXPECT_EQ(runtimeInstance->settings.useDisplayLists, before);
        EXPECT_FALSE(runtimeInstance->settings.useVertexBufferObjects);
    }
}

TEST(ConfigurationKeys, TablesHoldInternedKeysWithDefaultsAndEndInNull)
{
    EXPECT_EQ(photonMapperSwitches[0].key, internName("mergeLightmaps"));
    EXPECT_TRUE(photonMapperSwitches[0].value);
    EXPECT_EQ(photonMapperSwitches[2].key, internName("perExidConfiguration"));
    EXPECT_FALSE(photonMapperSwitches[2].value);
    EXPECT_EQ(photonMapperSwitches[8].key, nullptr);
    EXPECT_EQ(photonMapperIntegers[0].key, internName("photonCount"));
    EXPECT_EQ(photonMapperIntegers[0].value, 100000);
    EXPECT_EQ(photonMapperIntegers[5].key, nullptr);
    EXPECT_EQ(photonMapperReals[0].key, internName("maxGatherDistance"));
    EXPECT_DOUBLE_EQ(photonMapperReals[0].value, 0.75);
    EXPECT_EQ(photonMapperReals[9].key, nullptr);
    EXPECT_EQ(triangleClusteringIntegers[0].key, nullptr);
    EXPECT_DOUBLE_EQ(triangleClusteringReals[0].value, 0.9999);
    EXPECT_EQ(perObjectIntegerKeys[1], internName("maxLightmapResolution"));
    EXPECT_EQ(perObjectRealKeys[2], nullptr);
}

TEST(ConfigurationKeys, PlainKeysAreFoundOnlyByTheirOwnAddress)
{
    EXPECT_EQ(photonMapperSwitches[3].key, clusterTrianglesKey);
    EXPECT_STREQ(photonMapperSwitches[3].key, "clusterTriangles");
    EXPECT_NE(photonMapperSwitches[3].key, internName("clusterTriangles"));
    EXPECT_EQ(photonMapperReals[4].key, regionFeelerOffsetKey);
    EXPECT_EQ(photonMapperReals[5].key, regionEpsilonKey);
    EXPECT_EQ(photonMapperReals[7].key, normalCorrectionAreaThresholdKey);
}

// The crash file is made new in the user's private temporary folder,
// readable by the user alone; the message, in German, says where it is.
TEST(CrashDump, WritesABacktraceToANewPrivateCrashFileAndTellsWhere)
{
    const TempDir temp("crash");
    const std::filesystem::path& folder = temp.Path();
    ASSERT_FALSE(folder.empty());
    const ScopedEnv tmp("TMPDIR", folder.string());
    installCrashHandler();
    const std::filesystem::path own = folder / ("Tirk3d-" + std::to_string(::geteuid()));
    EXPECT_EQ(crashDumpFolder(), own.string());
    for (int round = 0; round < 2; ++round) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(writeCrashDump(SIGSEGV), 1);
        const std::string message = ::testing::internal::GetCapturedStderr();
        const std::string dump = lastCrashDump();
        EXPECT_EQ(std::filesystem::path(dump).parent_path(), own);
        EXPECT_NE(message.find("Ein Bericht wurde in '" + dump + "' gespeichert"), std::string::npos) << message;
        EXPECT_NE(FileBytes(dump).find("signal 11"), std::string::npos);
        struct stat st {};
        ASSERT_EQ(::lstat(dump.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        struct stat dir {};
        ASSERT_EQ(::lstat(own.c_str(), &dir), 0);
        EXPECT_EQ(dir.st_mode & 0777, 0700u);
    }
    // Every crash gets a file of its own: the second did not replace the first.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(own), std::filesystem::directory_iterator()), 2);

    // A fatal signal ends the process after the dump.
    std::filesystem::remove_all(own);
    EXPECT_EXIT(raise(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "gespeichert");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(own), std::filesystem::directory_iterator()), 1);
}

// A crash file is never written through a link planted at its name or into
// a folder that is not the user's own: the old fixed name in the shared
// temporary folder, a link standing for the private folder, a folder others
// may enter, another user's folder. When the private folder's name is
// taken so, the crash file goes into a fresh folder of the user's own
// beside it, and the message names it.
TEST(CrashDump, NeverWritesThroughAPlantedLinkOrIntoAForeignFolder)
{
    const TempDir temp("crash-links");
    const std::filesystem::path& folder = temp.Path();
    ASSERT_FALSE(folder.empty());
    const ScopedEnv tmp("TMPDIR", folder.string());
    const std::filesystem::path victim = folder / "victim.txt";
    {
        std::FILE* f = std::fopen(victim.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("VICTIM", f);
        std::fclose(f);
    }
    std::filesystem::create_symlink(victim, folder / "vexa.dmp");
    const std::filesystem::path own = folder / ("Tirk3d-" + std::to_string(::geteuid()));
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    std::filesystem::create_symlink(elsewhere, own);
    installCrashHandler();

    // The dump of one case: in a fresh private folder beside the taken name.
    const auto dumpBeside = [&](const char* taken) {
        SCOPED_TRACE(taken);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(writeCrashDump(SIGSEGV), 1);
        const std::string message = ::testing::internal::GetCapturedStderr();
        const std::filesystem::path dump = lastCrashDump();
        const std::filesystem::path fresh = dump.parent_path();
        EXPECT_EQ(fresh.parent_path(), folder);
        EXPECT_EQ(fresh.filename().string().rfind(own.filename().string() + "-", 0), 0u) << fresh;
        EXPECT_NE(message.find("Ein Bericht wurde in '" + dump.string() + "' gespeichert"), std::string::npos)
            << message;
        EXPECT_NE(FileBytes(dump.string()).find("signal 11"), std::string::npos);
        struct stat st {};
        EXPECT_EQ(::lstat(fresh.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::filesystem::remove_all(fresh);
    };
    dumpBeside("a link");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));

    std::filesystem::remove(own);
    std::filesystem::create_directory(own);
    ::chmod(own.c_str(), 0777);
    dumpBeside("a folder others may enter");
    EXPECT_TRUE(std::filesystem::is_empty(own));

    // Another user's folder; only the superuser can make one here.
    if (::geteuid() == 0) {
        ::chmod(own.c_str(), 0700);
        ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
        dumpBeside("another user's folder");
        EXPECT_TRUE(std::filesystem::is_empty(own));
    }
    EXPECT_EQ(FileBytes(victim.string()), "VICTIM");
}

TEST(CrashDump, AnUnwritableFolderIsReportedAndNotHandled)
{
    const ScopedEnv tmp("TMPDIR", "/nonexistent/vexa");
    installCrashHandler();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(writeCrashDump(SIGSEGV), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "Der Absturzbericht konnte im Ordner '/nonexistent/vexa/Tirk3d-" + std::to_string(::geteuid()) +
                  "' nicht angelegt werden (Fehler 2)"),
              std::string::npos);
}
