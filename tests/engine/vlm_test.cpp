#include "APIs/Vlm.h"
#include "PhotonMapping/PMSkyLight.h"
#include "PhotonMapping/RttmManager.h"
#include "Status/Exception.h"
#include "Texture/TextureManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace dadozur;

namespace {

RttmManager& manager() { return *TextureManager::instance()->getRttmManager(); }

class Vlm : public ::testing::Test {
protected:
    void TearDown() override { vlmClear(); }
};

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

} // namespace

TEST_F(Vlm, ComputationLightsEveryGroupAndRefusesWhatMemoryCannotHold)
{
    RttmManager& m = manager();
    PhotonMapper& mapper = *m.getLightMapper();
    mapper.getConfiguration().setInt("photonCount", 20000);
    mapper.getConfiguration().setInt("photonSamples", 200);
    mapper.getConfiguration().setDouble("pixelSize", 0.5);
    const int lamp = vlmCreateLight(0x2002);
    vlmSet(0x2100, lamp, 2.0, 2.0, 1.5);
    vlmSet(0x2101, lamp, 20.0, 20.0, 20.0);
    vlmSet(0x2102, lamp, 0.05);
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
