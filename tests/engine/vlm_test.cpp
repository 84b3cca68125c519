#include "APIs/Vlm.h"
#include "PhotonMapping/PMSkyLight.h"
#include "PhotonMapping/RttmManager.h"
#include "Texture/TextureManager.h"

#include <gtest/gtest.h>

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
