#pragma once

#include "PhotonMapping/PMLights.h"
#include "PhotonMapping/SkyFunctions.h"

#include <cstdint>
#include <memory>
#include <vector>

// Daylight from the sky dome: a constant colour, the Preetham sky or a
// picture. The same description gives the sky's colour of a direction (for
// sky boxes and cube maps) and the table over the upper hemisphere that
// weights the photons the sky emits.
namespace dadozur {

class VexaImage;

class PMSkyLight : public PMLightInterface {
public:
    VEXA_CLASS_NAME(PMSkyLight)

    enum Type : int32_t { kConstant = 0, kPreetham = 1, kImage = 2 };
    enum Mapping : int32_t { kSpherical = 0, kCSpherical = 1, kCylindrical = 2 };

    PMSkyLight();
    ~PMSkyLight() override;

    const char* elementName() const override { return "skyLight"; }
    // "<skyLight ...>", the Preetham element, "</skyLight>"; the picture and the
    // table are not written (the table is made again at the next fit).
    void save(SaveContext& context) override;
    void initFromXml(SaveContext& context) override;
    int32_t kindFlags() const override { return kSky; }
    bool isSmall() const override { return true; }
    void emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d) override;
    // power x the table's average when there is a table.
    Color3f power() const override;
    Color3f emittedPower() const override { return power() * static_cast<float>(radius * radius); }
    Vec3d position() const override { return m_position; }
    void setPosition(const Vec3d& p) override { m_position = p; }
    // The dome stands on the scene's floor and reaches its top corners.
    void aimAtBox(const Box3d& box) override { fitToScene(box); }
    void fitToScene(const Box3d& box);
    void report(Reporter* reporter) override;
    // The power toward the sky in direction -d, from the table.
    Color3f scaledPower(const Vec3d& direction) const;

    // The sky as a colour of a world direction (the caller deletes it); null
    // for a picture sky without picture.
    ColorOfDirection* makeSkyFunction(const Color3f& scale);
    void setImage(VexaImage* image);

    // Values the host sets by key (angles in radians here).
    void setSunDirection(const Vec3d& lightDirection);
    void setTurbidity(double t);
    void setFloorColor(const Color3f& c);
    void setFloorSeam(double radians);

    int32_t skyLightType = kConstant;
    int32_t imageMappingType = kCSpherical;
    double radius = 0.0;
    double yHorizon = 0.5, yScale = 1.0;
    double floorSeam = 0.31415926535897931, skySeam = 0.31415926535897931, zRotate = 0.0;
    Color3f floorColor{0.0f, 0.0f, 0.0f}, skyColor{0.0f, 0.0f, 0.0f};
    int32_t imageResolution[2] = {200, 100};
    PreethamSkyLight preetham;

    int32_t tableWidth() const { return m_tableWidth; }
    int32_t tableHeight() const { return m_tableHeight; }
    const Color3f& tableAverage() const { return m_average; }

protected:
    void attributes(LightAttributes& io) override;

private:
    void writeAttributes(File& file);
    void readAttributes(const XmlNode& element);
    void prepareTable();

    Vec3d m_position{0.0, 0.0, 0.0};
    VexaImage* m_image = nullptr; // counted
    std::vector<Color3f> m_table;
    int32_t m_tableWidth = 0, m_tableHeight = 0;
    Color3f m_average{0.0f, 0.0f, 0.0f};
};

} // namespace dadozur
