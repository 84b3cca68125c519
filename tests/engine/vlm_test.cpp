#include "APIs/TirkPerContextData.h"
#include "APIs/Vlm.h"
#include "APIs/VlmContext.h"
#include "APIs/VlmFile.h"
#include "Core/CoreRuntime.h"
#include "File/File.h"
#include "File/FileManager.h"
#include "File/TempFolder.h"
#include "Image/ImageFileFormat.h"
#include "Image/VexaImage.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"
#include "PhotonMapping/PMSkyLight.h"
#include "PhotonMapping/PhotonMapper.h"
#include "PhotonMapping/RttmManager.h"
#include "Status/Exception.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace dadozur;

namespace {

RttmManager& manager() { return *TextureManager::instance()->getRttmManager(); }

class Vlm : public ::testing::Test {
protected:
    void TearDown() override { vlmClear(); }
};

// A light-map file of an empty scene: its scene, a hidden file and the
// host's block.
void writeEmptySceneFile(const std::string& path)
{
    // count, then (name length, name, size, offset) per entry, then the data
    std::string package;
    auto word = [&](uint32_t v) { package.append(reinterpret_cast<const char*>(&v), 4); };
    const std::string scene = "<scene><tirkPerContextData /></scene>";
    const std::string names[3] = {".hidden", "scene.xml", "zzz.tirk"};
    const std::string data[3] = {"dot", scene, "host"};
    word(3);
    uint32_t offset = 4;
    for (const std::string& n : names)
        offset += static_cast<uint32_t>(n.size()) + 12;
    for (int i = 0; i < 3; ++i) {
        word(static_cast<uint32_t>(names[i].size()));
        package += names[i];
        word(static_cast<uint32_t>(data[i].size()));
        word(offset);
        offset += static_cast<uint32_t>(data[i].size());
    }
    for (const std::string& d : data)
        package += d;
    std::ofstream out(path, std::ios::binary);
    out << package;
}

} // namespace

TEST_F(Vlm, LightsTakeTheLowestFreeIds)
{
    EXPECT_EQ(vlmCreateLight(0x2008), -1);
    EXPECT_TRUE(manager().lights().empty());
    const int a = vlmCreateLight(0x2001), b = vlmCreateLight(0x2005), c = vlmCreateLight(0x2007);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_TRUE(manager().getLight(b, false)->kindFlags() & PMLightInterface::kSun);
    vlmDeleteLight(0);
    EXPECT_EQ(vlmCreateLight(0x2002), 0);
    EXPECT_EQ(vlmCreateLight(0x2006), 3);
}

TEST_F(Vlm, GroupsHoldKnownLights)
{
    const int light = vlmCreateLight(0x2002);
    const int group = vlmCreateLightGroup();
    EXPECT_FALSE(vlmAddLightToGroup(group, -1));
    EXPECT_FALSE(vlmAddLightToGroup(group + 5, light));
    EXPECT_TRUE(vlmAddLightToGroup(group, light));
    vlmDisable(0x2001, group);
    EXPECT_TRUE(manager().getLightGroup(group)->enabled);
    vlmDisable(0x2000, group);
    EXPECT_FALSE(manager().getLightGroup(group)->enabled);
    vlmSet(0x5103, group, 0.25);
    EXPECT_FLOAT_EQ(manager().getLightGroup(group)->intensity, 0.25f);
    vlmDeleteLight(light);
    EXPECT_TRUE(manager().getLightGroup(group)->lights.empty());
    EXPECT_TRUE(vlmRemoveLightFromGroup(group, light));
    EXPECT_TRUE(vlmDeleteLightGroup(group));
    EXPECT_FALSE(vlmDeleteLightGroup(group));
}

TEST_F(Vlm, PerObjectKeysFollowTheParameterTarget)
{
    PhotonMapper& mapper = *manager().getLightMapper();
    vlmSet(1, 2, 17);
    vlmSet(0x1001, 500);
    EXPECT_EQ(mapper.getPerExidConfiguration(17).getInt("maxLightmapResolution"), 500);
    EXPECT_EQ(mapper.getConfiguration().getInt("maxLightmapResolution"), 512);
    vlmSet(0x1002, 5);
    EXPECT_EQ(mapper.getConfiguration().getInt("maxRecursion"), 5);
    vlmSet(1, 3);
    vlmSet(0x1001, 300);
    EXPECT_EQ(mapper.getConfiguration().getInt("maxLightmapResolution"), 300);
    vlmSet(0x5200, 0x5211);
    vlmSet(0x1020, -1.0, -2.0, -3.0);
    EXPECT_EQ(mapper.sceneBoxMin, Vec3d(-1, -2, -3));
    vlmSet(0x1009, false);
    EXPECT_FALSE(mapper.showLightmaps);
    mapper.getConfiguration().setInt("maxRecursion", 2);
    mapper.getConfiguration().setInt("maxLightmapResolution", 512);
    mapper.showLightmaps = true;
    mapper.sceneBoxMin = Vec3d(0, 0, 0);
}

// Each key of one value reaches its setting: the light mapper's
// configuration (the parameter target's where the setting is per object,
// else the run's), its display switches and the sky light's fields (angles
// given in degrees).
TEST_F(Vlm, EveryValueKeyReachesItsSetting)
{
    PhotonMapper& mapper = *manager().getLightMapper();
    struct Setting {
        int key;
        const char* name;
        bool perObject;
    };
    const Setting ints[] = {{0x1001, "maxLightmapResolution", true},
                            {0x1002, "maxRecursion", false},
                            {0x1004, "photonCount", false},
                            {0x1005, "photonSamples", true}};
    const Setting doubles[] = {{0x1003, "minTextureDeviation", true}, {0x1006, "pixelSize", true}};
    vlmSet(1, 2, 17);
    // The run's settings are given back afterwards; the target's are its own.
    for (const Setting& s : ints) {
        const int32_t kept = mapper.getConfiguration().getInt(s.name);
        vlmSet(s.key, 77);
        Configuration& target = s.perObject ? mapper.getPerExidConfiguration(17) : mapper.getConfiguration();
        EXPECT_EQ(target.getInt(s.name), 77) << s.name;
        EXPECT_EQ(mapper.getConfiguration().getInt(s.name), s.perObject ? kept : 77) << s.name;
        mapper.getConfiguration().setInt(s.name, kept);
    }
    for (const Setting& s : doubles) {
        const double kept = mapper.getConfiguration().getDouble(s.name);
        if (s.perObject)
            vlmSet(1, 2, 17);
        else
            vlmSet(1, 3);
        vlmSet(s.key, 0.75);
        Configuration& target = s.perObject ? mapper.getPerExidConfiguration(17) : mapper.getConfiguration();
        EXPECT_DOUBLE_EQ(target.getDouble(s.name), 0.75) << s.name;
        EXPECT_DOUBLE_EQ(mapper.getConfiguration().getDouble(s.name), s.perObject ? kept : 0.75) << s.name;
        mapper.getConfiguration().setDouble(s.name, kept);
    }
    vlmSet(1, 3);

    const std::pair<int, bool PhotonMapper::*> switches[] = {
        {0x1008, &PhotonMapper::showColors},   {0x1009, &PhotonMapper::showLightmaps},
        {0x100A, &PhotonMapper::showPhotons},  {0x100C, &PhotonMapper::showTextures},
        {0x100D, &PhotonMapper::showTriangles}, {0x100E, &PhotonMapper::targetLightSources},
    };
    for (const auto& [key, field] : switches) {
        const bool kept = mapper.*field;
        vlmSet(key, !kept);
        EXPECT_EQ(mapper.*field, !kept) << key;
        vlmSet(key, kept);
        EXPECT_EQ(mapper.*field, kept) << key;
    }

    const int sky = vlmCreateLight(0x2006);
    auto* light = dynamic_cast<PMSkyLight*>(manager().getLight(sky, false));
    ASSERT_NE(light, nullptr);
    const std::pair<int, double PMSkyLight::*> skyFields[] = {
        {0x2115, &PMSkyLight::yHorizon}, {0x2116, &PMSkyLight::yScale},
        {0x2118, &PMSkyLight::skySeam},  {0x2119, &PMSkyLight::zRotate},
    };
    for (const auto& [key, field] : skyFields) {
        vlmSet(key, sky, 30.0);
        const bool angle = key >= 0x2118;
        EXPECT_NEAR(light->*field, angle ? M_PI / 6 : 30.0, 1e-12) << key;
    }
}

TEST_F(Vlm, SkyKeysAndPicture)
{
    const int sky = vlmCreateLight(0x2006);
    auto* light = dynamic_cast<PMSkyLight*>(manager().getLight(sky, false));
    ASSERT_NE(light, nullptr);
    for (auto [given, stored] : {std::pair{0.5, 1.9}, {40.0, 15.0}, {5.0, 5.0}}) {
        vlmSet(0x2111, sky, given);
        EXPECT_DOUBLE_EQ(light->preetham.turbidity, stored);
    }
    vlmSet(0x2113, sky, 18.0);
    EXPECT_NEAR(light->floorSeam, M_PI / 10, 1e-12);
    EXPECT_NEAR(light->preetham.floorSeam, M_PI / 10, 1e-12);
    vlmSet(0x2300, sky, 0x2302);
    EXPECT_EQ(light->skyLightType, PMSkyLight::kPreetham);
    vlmSet(0x2300, sky, 0x2304);
    EXPECT_EQ(light->skyLightType, PMSkyLight::kPreetham);
    vlmSet(0x2103, sky, 64);
    EXPECT_EQ(light->imageResolution[0], 64);

    unsigned char pixels[2 * 2 * 4] = {};
    EXPECT_FALSE(vlmSetImage(0x2114, sky, pixels, 2, 2, 0x4100, 0x4000));
    EXPECT_TRUE(vlmSetImage(0x2114, sky, pixels, 2, 2, 0x4000, 0x4100));
    const int lamp = vlmCreateLight(0x2002);
    EXPECT_FALSE(vlmSetImage(0x2114, lamp, pixels, 2, 2, 0x4000, 0x4100));
    EXPECT_TRUE(vlmCreateSkyBox(lamp, 0, 1, 1, 1)) << "size 0 only removes the sky box";
}

namespace {

InputTriangle flat(Vec3f a, Vec3f b, Vec3f c)
{
    InputTriangle t;
    t.positions[0] = a;
    t.positions[1] = b;
    t.positions[2] = c;
    for (int k = 0; k < 3; ++k) {
        t.normals[k] = Vec3f(0, 0, 1);
        t.colors[k] = Color3f(0.6f, 0.6f, 0.6f);
    }
    t.objectId = 5;
    return t;
}

// A 4 x 4 floor of two triangles.
void feedFloor(LightMapper* mapper, void*)
{
    mapper->setTriangleCount(2);
    mapper->setTriangle(0, flat(Vec3f(0, 0, 0), Vec3f(4, 0, 0), Vec3f(4, 4, 0)));
    mapper->setTriangle(1, flat(Vec3f(0, 0, 0), Vec3f(4, 4, 0), Vec3f(0, 4, 0)));
}

// Few photons and samples and large texels for the scope's lifetime.
class QuickRun {
public:
    explicit QuickRun(PhotonMapper& mapper) : m_config(mapper.getConfiguration())
    {
        m_config.setInt("photonCount", 20000);
        m_config.setInt("photonSamples", 200);
        m_config.setDouble("pixelSize", 0.5);
    }
    ~QuickRun()
    {
        m_config.setInt("photonCount", 100000);
        m_config.setInt("photonSamples", 1000);
        m_config.setDouble("pixelSize", 0.1);
    }
    QuickRun(const QuickRun&) = delete;
    QuickRun& operator=(const QuickRun&) = delete;

private:
    Configuration& m_config;
};

// A small lamp above the floor.
int FloorLamp()
{
    const int lamp = vlmCreateLight(0x2002);
    vlmSet(0x2100, lamp, 2.0, 2.0, 1.5);
    vlmSet(0x2101, lamp, 20.0, 20.0, 20.0);
    vlmSet(0x2102, lamp, 0.05);
    return lamp;
}

} // namespace

TEST_F(Vlm, ComputationLightsEveryGroupAndRefusesWhatMemoryCannotHold)
{
    RttmManager& m = manager();
    PhotonMapper& mapper = *m.getLightMapper();
    const QuickRun quick(mapper);
    const int lamp = FloorLamp();
    const int ambient = vlmCreateLight(0x2007);
    vlmSet(0x2101, ambient, 0.1, 0.2, 0.3);

    // Without groups one group of all lights is made.
    m.computeLightmaps(feedFloor, nullptr);
    ASSERT_EQ(m.lightGroups().size(), 1u);
    const LightGroup* all = m.getLightGroup(-1);
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->rendered);
    EXPECT_FALSE(all->dirty);
    EXPECT_EQ(all->ambientColor, Color3f(0.1f, 0.2f, 0.3f));
    ASSERT_EQ(m.layers().size(), 2u);
    ASSERT_EQ(m.layers()[0].size(), 1u);
    const TriangleLightmap& map = m.layers()[0][0].lightmap;
    EXPECT_GE(map.width, 2);
    float brightest = 0;
    for (const Color3f& t : map.texels)
        brightest = std::max(brightest, t.x);
    EXPECT_GT(brightest, 0.1f) << "the floor under the lamp is lit";
    EXPECT_EQ(mapper.getTriangleCount(), 0) << "the input is released after the run";
    EXPECT_EQ(m.memoryNeeds().sizeOfPhoton, 36u);
    EXPECT_EQ(m.memoryNeeds().photonCount, 20000u);

    // Two groups: the lamp's and the ambient light's; the default group goes.
    const int g0 = vlmCreateLightGroup(), g1 = vlmCreateLightGroup();
    ASSERT_GE(g0, 0);
    vlmAddLightToGroup(g0, lamp);
    vlmAddLightToGroup(g1, ambient);
    m.computeLightmaps(feedFloor, nullptr);
    EXPECT_EQ(m.getLightGroup(-1), nullptr);
    ASSERT_EQ(m.layers()[1].size(), 1u) << "a group of only ambient light computes no light map";
    EXPECT_EQ(m.layers()[1][0].groupId, g0);

    // Too little memory: refused before the photons, the groups untouched.
    RttmManager::setAvailableMemoryOverride(1000);
    bool refused = false;
    try {
        m.computeLightmaps(feedFloor, nullptr);
    } catch (NotEnoughMemoryException* e) {
        refused = true;
        EXPECT_EQ(e->getNeeded(), static_cast<uint64_t>(m.memoryNeeds().neededMemory));
        delete e;
    }
    RttmManager::setAvailableMemoryOverride(-2);
    EXPECT_TRUE(refused);
    EXPECT_GT(m.memoryNeeds().neededMemory, 31457280);
    EXPECT_EQ(mapper.getTriangleCount(), 0);
}

// A group given every light (-1) lights with the lights made after it;
// dimming a computed group keeps its light maps.
TEST_F(Vlm, AGroupOfEveryLightAndItsIntensity)
{
    RttmManager& m = manager();
    const QuickRun quick(*m.getLightMapper());
    const int group = vlmCreateLightGroup();
    ASSERT_TRUE(m.addLight(group, -1));
    const int lamp = FloorLamp();
    EXPECT_TRUE(m.getLightGroup(group)->dirty);
    m.computeLightmaps(feedFloor, nullptr);
    ASSERT_EQ(m.layers().size(), 2u);
    ASSERT_EQ(m.layers()[0].size(), 1u) << "the group's lamp lit the floor";
    EXPECT_EQ(m.layers()[0][0].groupId, group);
    EXPECT_FALSE(m.getLightGroup(group)->dirty);
    vlmSet(0x5103, group, 0.5);
    EXPECT_FLOAT_EQ(m.getLightGroup(group)->intensity, 0.5f);
    EXPECT_FALSE(m.getLightGroup(group)->dirty) << "a new intensity needs no new light maps";
    vlmSet(0x2101, lamp, 10.0, 10.0, 10.0);
    EXPECT_TRUE(m.getLightGroup(group)->dirty) << "a changed light of every light";
}

namespace {

struct Seen {
    int phase;
    double progress;
    int inquiry;
};
std::vector<Seen> seen;
int cancelAtPhase = -1;

int recordProgress(int phase, void* data)
{
    char record[32];
    seen.push_back({phase, *static_cast<double*>(data), vlmGetProgressInfo(1, record)});
    return phase == cancelAtPhase ? 0x3105 : 0;
}

} // namespace

// The host follows one run from 0.01 to 1: the phases weighted into their
// light group, the groups into the run; answering 0x3105 stops it.
TEST_F(Vlm, TheHostSeesTheWholeRunOnceAndCanStopIt)
{
    RttmManager& m = manager();
    PhotonMapper& mapper = *m.getLightMapper();
    mapper.getConfiguration().setInt("photonCount", 5000);
    mapper.getConfiguration().setInt("photonSamples", 100);
    mapper.getConfiguration().setDouble("pixelSize", 0.5);
    const int lamp = vlmCreateLight(0x2002);
    vlmSet(0x2100, lamp, 2.0, 2.0, 1.5);
    const int other = vlmCreateLight(0x2001);
    vlmSet(0x2100, other, 1.0, 1.0, 2.0);
    const int g0 = vlmCreateLightGroup(), g1 = vlmCreateLightGroup();
    vlmAddLightToGroup(g0, lamp);
    vlmAddLightToGroup(g1, other);
    vlmRegisterCallback(recordProgress);
    seen.clear();
    m.computeLightmaps(feedFloor, nullptr);
    ASSERT_FALSE(seen.empty());
    double last = 0.0;
    bool shooting = false, creating = false;
    for (const Seen& s : seen) {
        EXPECT_GE(s.progress, last - 1e-6) << "phase " << s.phase; // float levels
        EXPECT_GE(s.progress, 0.01 - 1e-9);
        EXPECT_LE(s.progress, 1.0 + 1e-9);
        EXPECT_EQ(s.inquiry, 0x3100) << "the record is there inside the callback";
        last = s.progress;
        shooting = shooting || s.phase == 5;
        creating = creating || s.phase == 10;
    }
    EXPECT_TRUE(shooting);
    EXPECT_TRUE(creating);
    EXPECT_GT(last, 0.99) << "the run ends at its end";
    const auto midway = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.phase == 10; });
    EXPECT_LT(midway->progress, 0.8) << "the first group's textures come before the second group";

    // A stop during the second phase of shooting photons ends the run.
    seen.clear();
    cancelAtPhase = 5;
    bool stopped = false;
    try {
        m.computeLightmaps(feedFloor, nullptr);
    } catch (UserBreakException* e) {
        stopped = true;
        delete e;
    }
    cancelAtPhase = -1;
    vlmRegisterCallback(nullptr);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(seen.back().phase, 5);
    EXPECT_EQ(mapper.getTriangleCount(), 0) << "the input is released";
    mapper.getConfiguration().setInt("photonCount", 100000);
    mapper.getConfiguration().setInt("photonSamples", 1000);
    mapper.getConfiguration().setDouble("pixelSize", 0.1);
}

TEST_F(Vlm, ProgressTimesAndInquiryOutsideTheCallback)
{
    const ProgressTimes quarter = vlmFillTimes(1000, 30, 0.25f);
    EXPECT_EQ(quarter.total, 120);
    EXPECT_EQ(quarter.remaining, 90);
    EXPECT_EQ(quarter.end, 1120);
    const ProgressTimes none = vlmFillTimes(1000, 30, 0.0f);
    EXPECT_EQ(none.total, -1);
    EXPECT_EQ(none.remaining, -1);
    EXPECT_EQ(none.end, -1);
    EXPECT_EQ(vlmFillTimes(1000, 30, 2.0f).total, 30);
    char buffer[40];
    EXPECT_EQ(vlmGetProgressInfo(1, buffer), 0x3103);
    EXPECT_EQ(vlmCreateLightmaps(), 0x3100);
}

// The memory check of a package read on a machine with less memory: fixed
// need W = 40,000,000 (payload only), scalable need Y = 80,000,000.
TEST(VlmFile, SubsamplingFactorFitsTheSceneIntoTheAvailableMemory)
{
    SceneMemory need;
    need.payloadBytes = 3417088;      // 2.5 S + 30 MiB = 40,000,000
    need.subsampleTextures = 24000000; // 8/3 T x 1.25 = 80,000,000
    EXPECT_EQ(sceneSubsampleFactor(need, true, 60000001), 2);
    EXPECT_EQ(sceneSubsampleFactor(need, true, 60000000), 4);
    EXPECT_EQ(sceneSubsampleFactor(need, true, 40000001), 0) << "even 1/32 does not fit";
    EXPECT_EQ(sceneSubsampleFactor(need, true, 39999999), 0);
    EXPECT_EQ(sceneSubsampleFactor(need, true, 1000000000), 1);
    // Half-float textures count twice more without the extensions.
    SceneMemory half;
    half.subsampleTexturesHalf = 10000000; // Y = 2H x 1.25, or 4H x 1.25
    EXPECT_EQ(sceneSubsampleFactor(half, true, 31457280 + 25000001), 1);
    EXPECT_EQ(sceneSubsampleFactor(half, false, 31457280 + 25000001), 2);
}

namespace {

Pointer<NodeInterface> parse(XmlParser& parser, const char* text)
{
    return Pointer<NodeInterface>(parser.createAsgFromMemory(text));
}

} // namespace

// The light-map context's element: two attributes, and the optional light
// table that only a reader understands.
TEST_F(Vlm, ContextElementWritesItsTargetAndReadsALightTable)
{
    VlmContext context;
    // A context of its own takes the light-map manager's reports while it
    // lives and leaves the manager without a reporter when it goes: they go
    // back to the drawing's context, which later runs report through.
    struct GiveReportsBack {
        ~GiveReportsBack() { manager().setReporter(getVlmContext().reporter); }
    } giveBack;
    context.paramTarget = 2;
    context.paramTargetKey = 17;
    const String folder = makeTempFolder();
    ASSERT_GT(folder.length(), 0u);
    const String path = folder + "/context.xml";
    {
        File file(path.c_str(), File::kWrite);
        SaveContext save;
        save.file = &file;
        save.cancelled = true; // written all the same
        context.save(save);
        file.close();
    }
    std::ifstream in(path.c_str());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "<vlmcontext \nparamTarget=\"2\" paramTargetKey=\"17\" >\n</vlmcontext>\n");
    deletePath(folder);

    XmlParser parser;
    Pointer<NodeInterface> root = parse(parser,
        "<vlmcontext paramTargetKey=\"5\"><lights>"
        "<entry id=\"3\" enabled=\"no\"><pointLight position=\"1 2 3\" /></entry>"
        "<entry id=\"4\"><sphereLight radius=\"0.5\" /></entry>"
        "<entry id=\"6\" />"
        "<entry id=\"7\"><teapot /></entry>"
        "</lights></vlmcontext>");
    SaveContext load;
    load.node = dynamic_cast<XmlNode*>(root.get());
    ::testing::internal::CaptureStderr(); // the beep of the empty entry
    context.initFromXml(load);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(load.node, root.get());
    EXPECT_EQ(context.paramTarget, 0) << "a missing attribute reads as 0";
    EXPECT_EQ(context.paramTargetKey, 5);
    ASSERT_EQ(context.lights.size(), 2u);
    EXPECT_EQ(context.lights[3]->position(), Vec3d(1, 2, 3));
    EXPECT_FALSE(context.lightEnabled[3]);
    EXPECT_TRUE(context.lightEnabled[4]);
    EXPECT_DOUBLE_EQ(dynamic_cast<PMSphereLight*>(context.lights[4].get())->radius, 0.5);
}

// The manager's element: a fresh manager's defaults, then a round trip of
// lights and groups, and the tolerated gaps of a hand-written element.
TEST_F(Vlm, ManagerElementKeepsLightsGroupsAndToneMapping)
{
    const String folder = makeTempFolder();
    ASSERT_GT(folder.length(), 0u);
    auto written = [&] {
        const String path = folder + "/manager.xml";
        File file(path.c_str(), File::kWrite);
        FileSystemFileManager files(folder);
        SaveContext save;
        save.file = &file;
        save.fileManager = &files;
        manager().save(save);
        file.close();
        std::ifstream in(path.c_str());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string fresh = written();
    EXPECT_NE(fresh.find("<toneMappingParams adaptiveLog_bias=\"0.850000\" adaptiveLog_ldmax=\"100.000000\" "
                         "adaptiveLog_lwmax=\"1.000000\" correctInterpolation=\"true\" exponential_exposure=\"1.000000\" "
                         "forceSoftwareFallback=\"false\" toneMappingType=\"exponential\" />"),
              std::string::npos)
        << fresh;
    EXPECT_NE(fresh.find("<rttmParamsDefault floatTexture=\"false\" intensity=\"1.000000\" packedTexture=\"false\" />"),
              std::string::npos);
    EXPECT_NE(fresh.find("<lights>\n</lights>\n<rttmTextures>\n</rttmTextures>\n<lightMapper>\n<photonmapper"),
              std::string::npos);
    EXPECT_NE(fresh.find("<lightGroups>\n</lightGroups>\n</rttmManager>"), std::string::npos);

    const int lamp = vlmCreateLight(0x2002);
    vlmSet(0x2102, lamp, 0.25);
    const int sky = vlmCreateLight(0x2006);
    const int group = vlmCreateLightGroup();
    vlmAddLightToGroup(group, lamp);
    vlmAddLightToGroup(group, sky);
    vlmSet(0x5103, group, 0.5);
    vlmSet(0x5102, group, true);
    vlmSet(0x5211, 2.5);
    const std::string text = written();
    vlmClear();
    XmlParser parser;
    Pointer<NodeInterface> root = parser.createAsgFromMemory(text.c_str());
    SaveContext load;
    FileSystemFileManager files(folder);
    load.fileManager = &files;
    load.node = dynamic_cast<XmlNode*>(root.get());
    manager().initFromXml(load);
    ASSERT_EQ(manager().lights().size(), 2u);
    EXPECT_DOUBLE_EQ(dynamic_cast<PMSphereLight*>(manager().getLight(lamp, false))->radius, 0.25);
    EXPECT_NE(dynamic_cast<PMSkyLight*>(manager().getLight(sky, false)), nullptr);
    const LightGroup* g = manager().getLightGroup(group);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->lights, (std::set<int32_t>{lamp, sky}));
    EXPECT_FLOAT_EQ(g->intensity, 0.5f);
    EXPECT_TRUE(g->packedTexture);
    EXPECT_TRUE(g->dirty);
    EXPECT_FLOAT_EQ(manager().exposure(), 2.5f);
    deletePath(folder);

    // A group without id is group -1; a light reference without id adds
    // nothing, one to an unknown light neither; an unknown type name keeps the type.
    root = parser.createAsgFromMemory(
        "<rttmManager><toneMappingParams toneMappingType=\"gamma\" /><lights><light><pointLight /></light></lights>"
        "<lightGroups><lightGroup><lightID /><lightID id=\"9\" /></lightGroup></lightGroups></rttmManager>");
    load.node = dynamic_cast<XmlNode*>(root.get());
    manager().initFromXml(load);
    EXPECT_EQ(manager().toneMappingType(), 0);
    EXPECT_TRUE(manager().lights().empty());
    EXPECT_EQ(manager().anonymousLights().size(), 1u);
    ASSERT_NE(manager().getLightGroup(-1), nullptr);
    EXPECT_TRUE(manager().getLightGroup(-1)->lights.empty());
}

// Loading unpacks into a temporary folder of its own and leaves nothing
// behind, also of entries whose names begin with '.'.
TEST_F(Vlm, LoadingLeavesNoTemporaryFolderBehind)
{
    const String scratch = makeTempFolder();
    ASSERT_GT(scratch.length(), 0u);
    const std::string folder(scratch.c_str());
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    setenv("TMPDIR", folder.c_str(), 1);
    const std::string path = folder + "/../" + std::string(std::filesystem::path(folder).filename()) + ".vlm";
    writeEmptySceneFile(path);
    ::testing::internal::CaptureStdout(); // the unpacker lists what it writes
    EXPECT_EQ(vlmLoadFromFile(path.c_str()), 0x3100);
    ::testing::internal::GetCapturedStdout();
    unsigned char block[8] = {};
    EXPECT_EQ(vlmLoadInfo(path.c_str(), block, 8), 0x3100);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "host");
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the load's own folder is gone";
    if (saved)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::filesystem::remove(path);
    std::filesystem::remove_all(folder);
}

// Loading a light-map file forgets the handles of the drawing before it;
// the default texture keeps 0, so a texture made afterwards gets a number
// of its own and a saved reference to it comes back as that texture.
TEST_F(Vlm, TexturesMadeAfterALoadKeepHandlesOfTheirOwn)
{
    const String scratch = makeTempFolder();
    ASSERT_GT(scratch.length(), 0u);
    const std::string path = std::string(scratch.c_str()) + "/leer.vlm";
    writeEmptySceneFile(path);
    coreDefaultTexture(); // made (and numbered) before the load
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(vlmLoadFromFile(path.c_str()), 0x3100);
    ::testing::internal::GetCapturedStdout();

    Pointer<Texture2d> first = createTexture2d();
    Pointer<Texture2d> second = createTexture2d();
    const int32_t h1 = TextureManager::getHandle(first.get());
    const int32_t h2 = TextureManager::getHandle(second.get());
    EXPECT_GT(h1, 0);
    EXPECT_NE(h2, h1);
    EXPECT_EQ(TextureManager::getTexture(h1), first.get());
    EXPECT_EQ(TextureManager::getTexture(h2), second.get());
    EXPECT_EQ(TextureManager::getHandle(coreDefaultTexture()), 0);
    std::filesystem::remove_all(scratch.c_str());
}

namespace {

// A light-map package of the named members, in their order.
std::string package(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string out;
    auto word = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    word(static_cast<uint32_t>(members.size()));
    uint32_t offset = 4;
    for (const auto& m : members)
        offset += static_cast<uint32_t>(m.first.size()) + 12;
    for (const auto& m : members) {
        word(static_cast<uint32_t>(m.first.size()));
        out += m.first;
        word(static_cast<uint32_t>(m.second.size()));
        word(offset);
        offset += static_cast<uint32_t>(m.second.size());
    }
    for (const auto& m : members)
        out += m.second;
    return out;
}

std::map<std::string, std::string> unpacked(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return static_cast<size_t>(v);
    };
    std::map<std::string, std::string> out;
    if (bytes.size() < 4)
        return out;
    size_t at = 4;
    for (size_t i = word(0); i > 0; --i) {
        const size_t length = word(at);
        const std::string name = bytes.substr(at + 4, length);
        out[name] = bytes.substr(word(at + 8 + length), word(at + 4 + length));
        at += 12 + length;
    }
    return out;
}

std::string pngOfTwoByTwo(const std::string& folder)
{
    Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x8bit, Vec2i(2, 2));
    std::memset(image->getData(), 0x5a, 12);
    const std::string path = folder + "/bild.png";
    EXPECT_TRUE(FilePngImage::save(path.c_str(), image.get(), true));
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string sceneWithTexture(const std::string& name)
{
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\n<scene app=\"tirk\">\n"
           "<tirkPerContextData>\n<textureManager>\n<entry number=\"0\" >\n<noTexture />\n</entry>\n"
           "<entry number=\"1\" >\n<texture2d id=\"1\" size=\"2 2\" colorType=\"3\" url=\"FILE://" +
           name + "\" >\n<inMemory grayToRGB=\"true\" filename=\"" + name +
           "\" >\n</inMemory>\n</texture2d>\n</entry>\n</textureManager>\n</tirkPerContextData>\n</scene>\n";
}

std::string withoutIds(const std::string& scene)
{
    return std::regex_replace(scene, std::regex("id=\"[0-9]+\""), "id=\"\"");
}

} // namespace

// A texture whose file name holds characters beyond ASCII keeps its name
// through saves and loads: the scene file stores it in Windows-1252, as it
// declares, and the image under the file system's UTF-8 name. A file of an
// earlier save, which stored the UTF-8 bytes unconverted, still finds its
// image.
TEST_F(Vlm, TextureNamesBeyondAsciiSurviveSaveAndLoad)
{
    const String scratch = makeTempFolder();
    ASSERT_GT(scratch.length(), 0u);
    const std::string folder(scratch.c_str());
    const std::string png = pngOfTwoByTwo(folder);
    const std::string utf8 = "Stoff\xc3\xbc\xc3\x9f\xc3\xa9.png";          // Stoffüßé.png
    const std::string windows1252 = "Stoff\xfc\xdf\xe9.png";
    const std::string inFile = "filename=\"" + windows1252 + "\"";
    const struct {
        const char* what;
        std::string storedName;
    } cases[] = {{"as declared", windows1252}, {"by an earlier save", utf8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = folder + "/alt.vlm";
        {
            std::ofstream out(original, std::ios::binary);
            out << package({{utf8, png}, {"scene.xml", sceneWithTexture(c.storedName)}, {"zzz.tirk", "host"}});
        }
        const std::string first = folder + "/eins.vlm";
        const std::string second = folder + "/zwei.vlm";
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(vlmLoadFromFile(original.c_str()), 0x3100);
        EXPECT_EQ(vlmSaveToFile(first.c_str()), 0x3100);
        EXPECT_EQ(vlmLoadFromFile(first.c_str()), 0x3100);
        EXPECT_EQ(vlmSaveToFile(second.c_str()), 0x3100);
        ::testing::internal::GetCapturedStdout();
        const auto once = unpacked(first);
        const auto twice = unpacked(second);
        ASSERT_TRUE(once.count("scene.xml"));
        ASSERT_TRUE(twice.count("scene.xml"));
        const std::string& scene = once.at("scene.xml");
        EXPECT_NE(scene.find(inFile), std::string::npos) << scene;
        EXPECT_NE(scene.find("url=\"FILE://" + windows1252 + "\""), std::string::npos) << scene;
        EXPECT_EQ(withoutIds(twice.at("scene.xml")), withoutIds(scene));
        for (const auto* saved : {&once, &twice}) {
            ASSERT_TRUE(saved->count(utf8)) << "the image is stored under its name";
            EXPECT_TRUE(saved->at(utf8).compare(0, 4, "\x89PNG") == 0);
        }
    }
    vlmClear();
    std::filesystem::remove_all(folder);
}

// A texture number taken twice in a scene file is damage: the later entry
// would take the number from a texture the lit texture still refers to,
// which the scene would then save without. With numbers of their own the
// same textures load and save with the reference to the picture.
TEST_F(Vlm, ATextureNumberTakenTwiceRefusesTheLoad)
{
    const String scratch = makeTempFolder();
    ASSERT_GT(scratch.length(), 0u);
    const std::string folder(scratch.c_str());
    const std::string png = pngOfTwoByTwo(folder);
    const auto scene = [](const char* litNumber) {
        return std::string("<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\n<scene app=\"tirk\">\n"
                           "<tirkPerContextData>\n<textureManager>\n<entry number=\"0\" >\n<noTexture />\n</entry>\n"
                           "<entry number=\"1\" >\n<texture2d id=\"1\" size=\"2 2\" colorType=\"3\" "
                           "url=\"FILE://bild.png\" >\n<inMemory grayToRGB=\"true\" filename=\"bild.png\" >\n"
                           "</inMemory>\n</texture2d>\n</entry>\n<entry number=\"") +
               litNumber +
               "\" >\n<textureWithLightmap>\n<texture>\n<texRef id=\"0\" />\n</texture>\n<lightmap>\n"
               "<texRef id=\"1\" />\n</lightmap>\n</textureWithLightmap>\n</entry>\n</textureManager>\n"
               "</tirkPerContextData>\n</scene>\n";
    };
    const std::string path = folder + "/licht.vlm", saved = folder + "/gespeichert.vlm";
    const struct {
        const char* number;
        int result;
    } cases[] = {{"1", 0x3103}, {"2", 0x3100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        {
            std::ofstream out(path, std::ios::binary);
            out << package({{"bild.png", png}, {"scene.xml", scene(c.number)}, {"zzz.tirk", "host"}});
        }
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(vlmLoadFromFile(path.c_str()), c.result);
        if (c.result == 0x3100) {
            EXPECT_EQ(vlmSaveToFile(saved.c_str()), 0x3100);
        }
        ::testing::internal::GetCapturedStdout();
        if (c.result != 0x3100)
            continue;
        const auto members = unpacked(saved);
        ASSERT_TRUE(members.count("scene.xml"));
        const std::string& text = members.at("scene.xml");
        // The picture and the lit texture that refers to it by the
        // picture's number are both saved.
        std::smatch picture, lit;
        ASSERT_TRUE(std::regex_search(text, picture, std::regex("number=\"([0-9]+)\" >\\s*<texture2d"))) << text;
        ASSERT_TRUE(std::regex_search(text, lit, std::regex("<lightmap>\\s*<texRef id=\"([0-9]+)\""))) << text;
        EXPECT_EQ(lit[1].str(), picture[1].str()) << text;
        ASSERT_TRUE(members.count("bild.png"));
    }
    vlmClear();
    std::filesystem::remove_all(folder);
}
