// The light-map lights written as their scene-file elements and read back.
#include "File/File.h"
#include "PhotonMapping/PMLights.h"
#include "PhotonMapping/PMSkyLight.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"
#include "support/TempFile.h"
#include "engine/SavedScene.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace dadozur;

namespace {

std::string written(PMLightInterface& light, const std::string& path)
{
    return vexatest::savedSceneText(light, path);
}

Pointer<PMLightInterface> readBack(const std::string& text)
{
    XmlParser parser;
    NodeInterface* node = parser.createAsgFromMemory(text.c_str());
    if (!node)
        return nullptr;
    node->addRef();
    SaveContext context;
    context.node = dynamic_cast<XmlNode*>(node);
    Pointer<PMLightInterface> light(createLightFromElement(context));
    if (light)
        light->release(); // the factory's reference; the Pointer keeps its own
    node->release();
    return light;
}

// Reads an element into an existing light; false when the text is no element.
bool readInto(PMLightInterface& light, const char* text)
{
    XmlParser parser;
    NodeInterface* node = parser.createAsgFromMemory(text);
    if (!node)
        return false;
    node->addRef();
    SaveContext context;
    context.node = dynamic_cast<XmlNode*>(node);
    light.initFromXml(context);
    node->release();
    return true;
}

} // namespace

TEST(LightsXml, EveryKindComesBackWithItsValues)
{
    TempFile file("light", ".xml");
    PMAreaSpotLight spot;
    spot.corner = Vec3d(1, 2, 3);
    spot.edgeOne = Vec3d(0.5, 0, 0);
    spot.direction = Vec3d(0, 0, -1);
    spot.minAngle = spot.maxAngle = 30;
    spot.setPower(Color3f(2, 3, 4));
    spot.setSun(true);
    spot.prepare();
    const std::string text = written(spot, file.Name());
    EXPECT_EQ(text.rfind("<areaSpotLight power=\"", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
    Pointer<PMLightInterface> back = readBack(text);
    auto* spotBack = dynamic_cast<PMAreaSpotLight*>(back.get());
    ASSERT_NE(spotBack, nullptr) << text;
    EXPECT_EQ(spotBack->kindFlags(), spot.kindFlags());
    EXPECT_TRUE(spotBack->isSun());
    EXPECT_NEAR((spotBack->corner - spot.corner).length(), 0.0, 1e-5);
    EXPECT_NEAR((spotBack->frameX - spot.frameX).length(), 0.0, 1e-5);
    EXPECT_NEAR(spotBack->zMin, spot.zMin, 1e-5);
    EXPECT_EQ(spotBack->power(), Color3f(2, 3, 4));

    PMSphereLight sphere;
    sphere.radius = 0.25;
    sphere.setPosition(Vec3d(4, 5, 6));
    sphere.setEnabled(false);
    back = readBack(written(sphere, file.Name()));
    auto* sphereBack = dynamic_cast<PMSphereLight*>(back.get());
    ASSERT_NE(sphereBack, nullptr);
    EXPECT_DOUBLE_EQ(sphereBack->radius, 0.25);
    EXPECT_FALSE(sphereBack->isEnabled());
    EXPECT_EQ(sphereBack->position(), Vec3d(4, 5, 6));

    PMSkyLight sky;
    sky.skyLightType = PMSkyLight::kPreetham;
    sky.setTurbidity(4.0);
    sky.setSunDirection(Vec3d(0, -1, -1));
    sky.fitToScene(Box3d(Vec3d(0, 0, 0), Vec3d(10, 20, 5)));
    sky.preetham.colorScale = 0.75;
    sky.preetham.floorColor = Color3f(0.125f, 0.25f, 0.5f);
    sky.preetham.floorSeam = 0.5;
    back = readBack(written(sky, file.Name()));
    auto* skyBack = dynamic_cast<PMSkyLight*>(back.get());
    ASSERT_NE(skyBack, nullptr);
    EXPECT_EQ(skyBack->skyLightType, PMSkyLight::kPreetham);
    EXPECT_NEAR(skyBack->preetham.turbidity, 4.0, 1e-6);
    const std::pair<double, double> preetham[] = {
        {skyBack->preetham.sunTheta, sky.preetham.sunTheta}, {skyBack->preetham.sunPhi, sky.preetham.sunPhi},
        {skyBack->preetham.colorScale, 0.75},                {skyBack->preetham.floorSeam, 0.5},
        {skyBack->preetham.Y_z, sky.preetham.Y_z},           {skyBack->preetham.xz, sky.preetham.xz},
        {skyBack->preetham.yz, sky.preetham.yz},
    };
    for (const auto& [read, kept] : preetham)
        EXPECT_NEAR(read, kept, 1e-5);
    EXPECT_EQ(skyBack->preetham.floorColor, Color3f(0.125f, 0.25f, 0.5f));
    EXPECT_NEAR(skyBack->radius, sky.radius, 1e-5);
    EXPECT_EQ(skyBack->tableWidth(), 200) << "the table comes back empty, of its size";
}

TEST(LightsXml, OtherElementsAndMissingAttributes)
{
    EXPECT_EQ(readBack("<spotLight power=\"1 1 1\"/>").get(), nullptr);
    Pointer<PMLightInterface> point = readBack("<pointLight enabled=\"yes\"/>");
    ASSERT_NE(point.get(), nullptr);
    EXPECT_FALSE(point->isEnabled()) << "only the text true enables";
    EXPECT_EQ(point->power(), Color3f(1, 1, 1));
    // An element of another kind leaves a light as it is.
    PMSphereLight sphere;
    sphere.radius = 3;
    ASSERT_TRUE(readInto(sphere, "<pointLight radius=\"9\"/>"));
    EXPECT_DOUBLE_EQ(sphere.radius, 3.0);
}

// The element each kind writes, attribute for attribute, and the same text
// once it has been read back and written again.
TEST(LightsXml, EachKindWritesItsElementAndReadsItBackUnchanged)
{
    TempFile file("light", ".xml");
    PMPointLight point;
    point.setPosition(Vec3d(1, 2, 3));
    point.renderRadius = 0.5;
    point.setPower(Color3f(5, 6, 7));
    PMSphereLight sphere;
    sphere.setPosition(Vec3d(-1, 0, 2));
    sphere.radius = 0.75;
    sphere.setEnabled(false);
    PMAreaLight area(Vec3d(1, 1, 3), Vec3d(2, 0, 0), Vec3d(0, 1.5, 0), Color3f(8, 8, 9));
    PMAmbientLight ambient(Color3f(0.25f, 0.5f, 1));
    PMAreaSpotLight spot;
    spot.corner = Vec3d(0, 0, 4);
    spot.edgeOne = Vec3d(1, 0, 0);
    spot.edgeTwo = Vec3d(0, 2, 0);
    spot.direction = Vec3d(0, 0, -1);
    spot.minAngle = 20;
    spot.maxAngle = 40;
    spot.lambert = true;
    spot.setPower(Color3f(1, 2, 3));
    spot.prepare();
    const struct {
        PMLightInterface* light;
        const char* text;
    } cases[] = {
        {&point,
         R"(<pointLight power="5.000000 6.000000 7.000000" enabled="true" renderRadius="0.500000" position="1.000000 2.000000 3.000000" />)"
         "\n"},
        {&sphere,
         R"(<sphereLight power="1.000000 1.000000 1.000000" enabled="false" position="-1.000000 0.000000 2.000000" radius="0.750000" />)"
         "\n"},
        {&area,
         R"(<areaLight n="0.000000 0.000000 1.000000" power="8.000000 8.000000 9.000000" enabled="true" position="1.000000 1.000000 3.000000" vx="2.000000 0.000000 0.000000" vy="0.000000 1.500000 0.000000" />)"
         "\n"},
        {&ambient,
         R"(<ambientLight power="0.250000 0.500000 1.000000" enabled="true" />)"
         "\n"},
        {&spot,
         R"(<areaSpotLight power="1.000000 2.000000 3.000000" coverage="0.265077" direction="0.000000 0.000000 -1.000000" lambert="true" localFrame="1.000000 0.000000 0.000000 -0.000000 -1.000000 0.000000 0.000000 -0.000000 -1.000000" enabled="true" renderRadius="0.000000" scale="1.000000" shape="0" maxAngle="40.000000" minAngle="20.000000" phiRange="6.283185" phiShift="0.000000" position="0.000000 0.000000 4.000000" type="20" edgeOne="1.000000 0.000000 0.000000" edgeTwo="0.000000 2.000000 0.000000" zFull="0.530154" zHalfRamp="0.296198" zMax="0.883022" zMin="0.586824" zRange="0.530154" zShift="0.000000" sun="false" />)"
         "\n"},
    };
    for (const auto& c : cases) {
        const std::string text = written(*c.light, file.Name());
        EXPECT_EQ(text, c.text);
        Pointer<PMLightInterface> back = readBack(text);
        ASSERT_NE(back.get(), nullptr) << text;
        EXPECT_EQ(written(*back, file.Name()), text);
    }
}

TEST(LightsXml, ASpotWithoutTheSunAttributeIsNoSun)
{
    PMAreaSpotLight spot;
    spot.setSun(true);
    ASSERT_TRUE(readInto(spot, "<areaSpotLight minAngle=\"10\"/>"));
    EXPECT_FALSE(spot.isSun());
    EXPECT_DOUBLE_EQ(spot.minAngle, 10.0);
}

// The program may run under a German number locale (decimal comma); the
// scene file's numbers are read with a point all the same.
TEST(LightsXml, NumbersReadWithAPointUnderACommaLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    const double commaRead = std::atof("0,5");
    PMSphereLight sphere;
    const bool read = readInto(sphere, R"(<sphereLight radius="0.75" position="1.5 0 0"/>)");
    PMAreaSpotLight spot;
    readInto(spot, R"(<areaSpotLight minAngle="12.5" zMin="0.25"/>)");
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(commaRead, 0.5) << "the locale reads a decimal comma";
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(sphere.radius, 0.75);
    EXPECT_DOUBLE_EQ(spot.minAngle, 12.5);
    EXPECT_DOUBLE_EQ(spot.zMin, 0.25);
}
