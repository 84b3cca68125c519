#pragma once

#include "KdTree/IntersectableObjectSet.h"
#include "PhotonMapping/PhotonMapUtils.h"
#include "Vexa/Object.h"
#include "Vexa/Types.h"
#include "Xml/Storable.h"

#include <cstdint>

// The light sources of the photon mapper: their power, where they sit, how
// they emit photons and whether the direct-light pass may treat them as
// points.
namespace dadozur {

class Reporter;

struct PhotonRay {
    Vec3d origin{0.0, 0.0, 0.0};
    Vec3d direction{0.0, 0.0, 1.0};
};

class File;
class XmlNode;
struct RenderState;

// One pass over a light's attributes in its scene-file element, in either
// direction: writing puts each on the element's line in the order listed;
// reading takes each the element has and leaves a missing one as it is
// (a flag is set only by the text true).
class LightAttributes {
public:
    explicit LightAttributes(File& file) : m_file(&file) {}
    explicit LightAttributes(const XmlNode& element) : m_element(&element) {}

    bool writing() const { return m_file != nullptr; }
    File& file() const { return *m_file; }
    const XmlNode& element() const { return *m_element; }

    void operator()(const char* name, Color3f& value);
    void operator()(const char* name, Vec3d& value);
    void operator()(const char* name, double& value);
    void operator()(const char* name, bool& value);
    void operator()(const char* name, int32_t& value);

private:
    File* m_file = nullptr;
    const XmlNode* m_element = nullptr;
};

class PMLightInterface : public VexaObject, public Storable {
public:
    enum KindFlags : int32_t {
        kPointEmitter = 0x01,
        kLineEmitter = 0x02,
        kAreaEmitter = 0x04,
        kConeLimited = 0x10,
        kSmall = 0x20,
        kSun = 0x100,
        kSky = 0x200,
        kAmbient = 0x1000,
    };

    VEXA_CLASS_NAME(PMLightInterface)

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    virtual int32_t kindFlags() const = 0;
    // One photon: its ray and its power (always emittedPower), from the
    // generator's dimensions d (direction) and d + 2 (point on the emitter).
    virtual void emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& generator, int32_t d) = 0;
    virtual Color3f power() const { return m_power; }
    virtual Color3f emittedPower() const { return m_power; }
    virtual double coverage() const { return 1.0; }
    virtual void setPower(const Color3f& power) { m_power = power; }
    virtual void setSun(bool) {}
    virtual Vec3d position() const = 0;
    virtual void setPosition(const Vec3d& p) = 0;
    virtual void aimAtBox(const Box3d&) {}
    virtual void prepare() {}
    virtual void report(Reporter*) {}
    virtual bool isSmall() const { return (kindFlags() & kSmall) != 0; }
    // Draws the light itself into the frame (its emitter, not its light);
    // most kinds draw nothing.
    virtual void renderGL(RenderState&) {}
    // The light's element of the light-map scene; an element of another
    // kind's name is not read, a missing attribute keeps its value.
    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;
    virtual const char* elementName() const = 0;

protected:
    // The kind's attributes, for writing and reading alike.
    virtual void attributes(LightAttributes& io) = 0;

protected:
    bool m_enabled = true;
    Color3f m_power{1.0f, 1.0f, 1.0f};
};

// A light that stands at a point of its own.
class PMPositionedLight : public PMLightInterface {
public:
    Vec3d position() const override { return m_position; }
    void setPosition(const Vec3d& p) override { m_position = p; }

protected:
    Vec3d m_position{0.0, 0.0, 0.0};
};

class PMPointLight : public PMPositionedLight {
public:
    VEXA_CLASS_NAME(PMPointLight)
    const char* elementName() const override { return "pointLight"; }

protected:
    void attributes(LightAttributes& io) override;

public:
    int32_t kindFlags() const override { return kPointEmitter | kSmall; }
    void emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d) override;
    double renderRadius = 0.0;
};

class PMSphereLight : public PMPositionedLight {
public:
    VEXA_CLASS_NAME(PMSphereLight)
    const char* elementName() const override { return "sphereLight"; }

protected:
    void attributes(LightAttributes& io) override;

public:
    int32_t kindFlags() const override { return 0; }
    void emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d) override;
    double radius = 1.0;
};

class PMAreaLight : public PMLightInterface {
public:
    VEXA_CLASS_NAME(PMAreaLight)
    const char* elementName() const override { return "areaLight"; }

protected:
    void attributes(LightAttributes& io) override;

public:
    PMAreaLight();
    PMAreaLight(const Vec3d& corner, const Vec3d& vx, const Vec3d& vy, const Color3f& power);
    int32_t kindFlags() const override { return 0; }
    void emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d) override;
    Vec3d position() const override { return m_corner + m_vx * 0.5 + m_vy * 0.5; }
    void setPosition(const Vec3d& p) override { m_corner = p; }
    const Vec3d& normal() const { return m_normal; }

private:
    Vec3d m_corner{0.0, 0.0, 0.0};
    Vec3d m_vx{1.0, 0.0, 0.0};
    Vec3d m_vy{0.0, 1.0, 0.0};
    Vec3d m_normal{0.0, 0.0, 1.0};
};

class PMAmbientLight : public PMLightInterface {
public:
    VEXA_CLASS_NAME(PMAmbientLight)
    const char* elementName() const override { return "ambientLight"; }

protected:
    void attributes(LightAttributes& io) override;

public:
    explicit PMAmbientLight(const Color3f& power) { m_power = power; }
    int32_t kindFlags() const override { return kAmbient | kSmall; }
    void emit(PhotonRay&, Color3f&, RandomGenerator&, int32_t) override {}
    Color3f emittedPower() const override { return Color3f(0.0f, 0.0f, 0.0f); }
    Vec3d position() const override { return Vec3d(0.0, 0.0, 0.0); }
    void setPosition(const Vec3d&) override {}
};

// The general emitter: a point, segment, parallelogram, triangle or ellipse
// emitting into a cone, optionally cosine-weighted; also the sun.
class PMAreaSpotLight : public PMLightInterface {
public:
    VEXA_CLASS_NAME(PMAreaSpotLight)
    const char* elementName() const override { return "areaSpotLight"; }

protected:
    void attributes(LightAttributes& io) override;

public:

    int32_t kindFlags() const override { return type; }
    void emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d) override;
    Color3f emittedPower() const override;
    double coverage() const override { return m_coverage; }
    void setSun(bool sun) override;
    bool isSun() const { return (type & kSun) != 0; }
    Vec3d position() const override;
    void setPosition(const Vec3d& p) override { corner = p; }
    void aimAtBox(const Box3d& box) override;
    void prepare() override;
    void report(Reporter* reporter) override;
    // The power sent toward a unit direction from the light (direct light of cone-limited lights).
    Color3f powerToward(const Vec3d& w) const;
    // In a hundredth of its power, unlit: a cone-limited light as a fan of
    // its outer cone, render radius long; an area emitter as its
    // parallelogram or triangle; any other as a disc of render radius
    // across its direction. A sun draws nothing.
    void renderGL(RenderState& state) override;

    Vec3d corner{0.0, 0.0, 0.0};
    Vec3d edgeOne{0.0, 0.0, 0.0};
    Vec3d edgeTwo{0.0, 0.0, 0.0};
    Vec3d direction{0.0, 0.0, 0.0};
    int32_t shape = 0; // 0 parallelogram, 1 triangle, 2 ellipse
    int32_t type = 0;
    double minAngle = 180.0;
    double maxAngle = 180.0;
    bool lambert = false;
    Vec3d frameX{1.0, 0.0, 0.0}, frameY{0.0, 1.0, 0.0}, frameZ{0.0, 0.0, 1.0};
    double zFull = 0.0, zHalfRamp = 0.0, zRange = 0.0, zShift = 0.0;
    double phiRange = 0.0, phiShift = 0.0, zMin = 0.0, zMax = 0.0;
    double scale = 1.0;
    double renderRadius = 0.0;

private:
    double m_coverage = 1.0;
};

// The light an element of the scene file describes (a new light with one
// reference for the caller), or null for another element name.
PMLightInterface* createLightFromElement(SaveContext& context);

} // namespace dadozur
