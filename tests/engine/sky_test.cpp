#include "PhotonMapping/PMSkyLight.h"
#include "PhotonMapping/SkyFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace dadozur;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The sky's luminance and chromaticity against values that a script written
// from the published model computed (tests/data/lightmap/preetham_sky.py). The
// engine's luminance is pi times the model's.
TEST(PreethamSkyLight, AgreesWithThePublishedModel)
{
    std::ifstream in(std::string(TIRK_TEST_DATA_DIR) + "/lightmap/preetham_sky.csv");
    ASSERT_TRUE(in.good());
    std::string line;
    std::getline(in, line);
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double v[7];
        char comma;
        for (int k = 0; k < 7; ++k) {
            fields >> v[k];
            if (k < 6)
                fields >> comma;
        }
        PreethamSkyLight sky;
        sky.turbidity = v[0];
        sky.sunTheta = (90.0 - v[1]) * kPi / 180;
        sky.sunPhi = 30.0 * kPi / 180;
        sky.computeZenith();
        double Y, x, y;
        sky.skyYxy(v[2] * kPi / 180, v[3] * kPi / 180, Y, x, y);
        SCOPED_TRACE(line);
        EXPECT_NEAR(Y / kPi, v[4], 0.002 * v[4]);
        // The paper prints the zenith chromaticity matrices to five places,
        // the engine keeps four: up to 3 % apart at turbidity 6.
        EXPECT_NEAR(x, v[5], 0.04 * v[5]);
        EXPECT_NEAR(y, v[6], 0.04 * v[6]);
        ++rows;
    }
    EXPECT_EQ(rows, 144);
}

TEST(PMSkyLight, TheSkyGlowsAroundTheSun)
{
    PMSkyLight light;
    light.skyLightType = PMSkyLight::kPreetham;
    light.setTurbidity(3.0);
    const Vec3d toScene = Vec3d(-1, -0.5, -0.8).normalized(); // the light travels this way
    light.setSunDirection(toScene);
    std::unique_ptr<ColorOfDirection> f(light.makeSkyFunction(Color3f(1, 1, 1)));
    ASSERT_TRUE(f);
    auto brightness = [&](const Vec3d& d) {
        Color3f c;
        f->evaluate(c, Vec3f(float(d.x), float(d.y), float(d.z)));
        return c.x + c.y + c.z;
    };
    const Vec3d towardSun = -toScene;
    const Vec3d away(-towardSun.x, -towardSun.y, towardSun.z);
    EXPECT_GT(brightness(towardSun), brightness(away));
    EXPECT_GT(brightness(towardSun), brightness(Vec3d(0, 0, 1)));

    // Below the horizon without a floor seam: the horizon's colour.
    light.setFloorSeam(0.0);
    light.setFloorColor(Color3f(1, 0, 0));
    f.reset(light.makeSkyFunction(Color3f(1, 1, 1)));
    Color3f below, horizon;
    f->evaluate(below, Vec3f(1, 0, -0.5f).normalized());
    f->evaluate(horizon, Vec3f(1, 0, 0));
    EXPECT_EQ(below, horizon);
}

TEST(PMSkyLight, FitsTheSceneAndWeightsItsPhotons)
{
    PMSkyLight light;
    light.setTurbidity(1.0);
    EXPECT_DOUBLE_EQ(light.preetham.turbidity, 1.9);
    light.setTurbidity(20.0);
    EXPECT_DOUBLE_EQ(light.preetham.turbidity, 15.0);

    light.fitToScene(Box3d(Vec3d(0, 0, 0), Vec3d(10, 20, 5)));
    EXPECT_EQ(light.position(), Vec3d(5, 10, 0));
    EXPECT_NEAR(light.radius, std::sqrt(150.0), 1e-12);
    EXPECT_EQ(light.scaledPower(Vec3d(0.3, 0.1, 0.9)), Color3f(1, 1, 1));
    EXPECT_NEAR(light.emittedPower().x, 150.0, 1e-4);

    // Photons start on the dome and head down into it.
    HaltonRandomGenerator g(4, 0);
    for (int k = 0; k < 200; ++k) {
        PhotonRay ray;
        Color3f power;
        light.emit(ray, power, g, 0);
        EXPECT_NEAR((ray.origin - light.position()).length(), light.radius, 1e-9);
        EXPECT_GE(ray.origin.z, 0.0);
        EXPECT_LE(ray.direction.z, 1e-12);
    }

    PMSkyLight sky;
    sky.skyLightType = PMSkyLight::kPreetham;
    sky.setTurbidity(3);
    sky.setSunDirection(Vec3d(0, -1, -1));
    sky.fitToScene(Box3d(Vec3d(0, 0, 0), Vec3d(10, 10, 3)));
    ASSERT_EQ(sky.tableWidth(), 200);
    ASSERT_EQ(sky.tableHeight(), 100);
    // The zenith reads the last row, the horizon the first.
    EXPECT_GT(sky.power().x, 0.0f);
    EXPECT_NE(sky.scaledPower(Vec3d(0, 0, 1)), sky.scaledPower(Vec3d(1, 0, 0)));
}

TEST(SkyFunctions, MappingsClipAndFade)
{
    VectorToSpherical toSpherical;
    Vec2f s;
    toSpherical.evaluate(s, Vec3f(0, 0, 1));
    EXPECT_EQ(s, Vec2f(0, float(kPi / 2)));
    toSpherical.evaluate(s, Vec3f(0, 0, -1));
    EXPECT_EQ(s, Vec2f(0, float(-kPi / 2)));
    ColorClipFunction clip;
    Color3f c;
    clip.evaluate(c, Color3f(2, 1, 0.5f));
    EXPECT_EQ(c, Color3f(1, 0.5f, 0.25f));
    clip.evaluate(c, Color3f(0.5f, 0.2f, 0.9f));
    EXPECT_EQ(c, Color3f(0.5f, 0.2f, 0.9f));

    struct White : ColorOfDirection {
        void evaluate(Color3f& out, const Vec3f&) override { out = Color3f(1, 1, 1); }
    } white;
    FadeOutFunction fade(0.0, -0.1, Color3f(0, 0, 0), 1.0, 1.2, Color3f(0, 0, 1), &white, false);
    const float psi = -0.05f;
    fade.evaluate(c, Vec3f(std::cos(psi), 0, std::sin(psi)));
    EXPECT_NEAR(c.x, 0.5f, 1e-4);
}
