#include "PhotonMapping/PMLights.h"

#include "File/File.h"
#include "PhotonMapping/PMSkyLight.h"
#include "Status/Reporter.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <sstream>

namespace dadozur {

namespace {

constexpr double kDegree = 0.017453292519943295;

Vec3d normalisedOrZero(const Vec3d& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

// Whether the ray from the origin along d meets the box.
bool rayMeetsBox(const Vec3d& d, const Box3d& b)
{
    double t0 = 0.0, t1 = DBL_MAX;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0) {
            if (b.min[a] > 0.0 || b.max[a] < 0.0)
                return false;
            continue;
        }
        double lo = b.min[a] / d[a], hi = b.max[a] / d[a];
        if (lo > hi)
            std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Minimum and maximum of azimuths in one convention.
struct AngleRange {
    double lo = DBL_MAX, hi = -DBL_MAX;
    void add(double a)
    {
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
};

} // namespace

void PMPointLight::emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d)
{
    ray.origin = m_position;
    ray.direction = uniformDirection(g, d);
    photonPower = emittedPower();
}

void PMSphereLight::emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d)
{
    const Vec3d q = uniformDirection(g, d);
    ray.origin = m_position + radius * q;
    // The direction draws on dimensions of its own: the next numbers of q's
    // sequences follow q's too closely and bend the light to one side.
    ray.direction = directionAbout(q, g, d + 2);
    photonPower = emittedPower();
}

PMAreaLight::PMAreaLight() { m_normal = Vec3d(0.0, 0.0, 1.0); }

PMAreaLight::PMAreaLight(const Vec3d& corner, const Vec3d& vx, const Vec3d& vy, const Color3f& power)
    : m_corner(corner), m_vx(vx), m_vy(vy), m_normal(normalisedOrZero(vx.cross(vy)))
{
    m_power = power;
}

void PMAreaLight::emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d)
{
    const double s = g.value(d + 2), t = g.value(d + 3);
    ray.origin = m_corner + s * m_vx + t * m_vy;
    ray.direction = directionAbout(m_normal, g, d);
    photonPower = emittedPower();
}

Color3f PMAreaSpotLight::emittedPower() const
{
    const float f = static_cast<float>(scale * m_coverage);
    return m_power * f;
}

void PMAreaSpotLight::setSun(bool sun)
{
    if (sun)
        type |= kSun;
    else
        type &= ~kSun;
}

Vec3d PMAreaSpotLight::position() const
{
    const double k = shape == 1 ? 1.0 / 3.0 : 0.5;
    return corner + k * edgeOne + k * edgeTwo;
}

void PMAreaSpotLight::prepare()
{
    if (type & 0xFF)
        return;
    if (edgeOne.length() < 0.3 && edgeTwo.length() < 0.3)
        type |= kSmall;
    const bool one = edgeOne.length2() > 0.0, two = edgeTwo.length2() > 0.0;
    if (one && two) {
        type |= kAreaEmitter;
        maxAngle = std::min(maxAngle, 90.0);
    } else if (one || two) {
        type |= kLineEmitter;
    } else {
        type |= kPointEmitter;
    }
    if (type & kSun) {
        corner = normalisedOrZero(direction);
        direction = Vec3d(0.0, 0.0, -1.0);
    }
    if (direction.length2() < 1e-6) {
        direction = edgeOne.cross(edgeTwo);
        if (direction.length2() < 1e-6)
            direction = Vec3d(0.0, 0.0, -1.0);
    }
    direction = normalisedOrZero(direction);
    if ((type & kAreaEmitter) && maxAngle > 89.0)
        lambert = true;
    double limit;
    if (lambert) {
        maxAngle = std::min(maxAngle, 90.0);
        limit = 90.0;
    } else {
        maxAngle = std::min(maxAngle, 180.0);
        limit = (type & kAreaEmitter) ? 90.0 : 180.0;
    }
    if (limit > maxAngle)
        type |= kConeLimited;
    if (maxAngle < minAngle)
        minAngle = maxAngle;
    zMax = std::cos(minAngle * kDegree);
    zMin = std::cos(maxAngle * kDegree);
    if (lambert) {
        zMax *= zMax;
        zMin *= zMin;
    }
    zFull = 1.0 - (zMax + zMin) / 2.0;
    zHalfRamp = (zMax - zMin) / 2.0;
    if (lambert) {
        zFull *= 2.0;
        zHalfRamp *= 2.0;
    }
    zRange = zFull;
    zShift = 0.0;
    phiRange = 2.0 * std::numbers::pi;
    phiShift = 0.0;
    m_coverage = zFull / 2.0;
    frameFromDirection(direction, frameX, frameY, frameZ);
}

void PMAreaSpotLight::emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t d)
{
    double s = 0.0, t = 0.0;
    if (shape == 0 || shape == 1) {
        s = g.value(d + 2);
        t = g.value(d + 3);
        if (shape == 1 && s + t > 1.0) {
            s = 1.0 - s;
            t = 1.0 - t;
        }
    } else if (shape == 2) {
        do {
            s = g.value(d + 2);
            t = g.value(d + 3);
        } while ((s - 0.5) * (s - 0.5) + (t - 0.5) * (t - 0.5) > 0.25);
    }
    ray.origin = corner + s * edgeOne + t * edgeTwo;

    const double phi = g.value(d) * phiRange + phiShift;
    double z = (1.0 - g.value(d + 1)) * zRange + zShift;
    if (z < zHalfRamp)
        z = (std::sqrt(z / zHalfRamp) - 0.5) * 2.0 * zHalfRamp;
    z += 1.0 - zFull;
    const double rho = std::sqrt(std::max(0.0, 1.0 - z * z));
    if (lambert)
        z += 1.0;
    Vec3d w = frameX * (std::cos(phi) * rho) + frameY * (std::sin(phi) * rho) + frameZ * z;
    if (lambert)
        w = normalisedOrZero(w);
    ray.direction = w;
    photonPower = emittedPower();
}

Color3f PMAreaSpotLight::powerToward(const Vec3d& w) const
{
    const double c = direction.dot(w);
    double f;
    if (c >= zMax)
        f = 1.0;
    else if (c > zMin)
        f = (c - zMin) / (zMax - zMin);
    else
        f = 0.0;
    return m_power * static_cast<float>(f * scale * m_coverage);
}

void PMAreaSpotLight::aimAtBox(const Box3d& box)
{
    if (lambert || minAngle != maxAngle || box.isEmpty())
        return;
    if (type & kSun) {
        const double b = 100.0 * (box.max - box.min).length();
        corner = (box.min + box.max) * 0.5 - b * corner;
        scale = b * b * scale;
    }
    Box3d rel(box.min - corner - Vec3d(1e-4, 1e-4, 1e-4), box.max - corner + Vec3d(1e-4, 1e-4, 1e-4));
    for (const Vec3d& e : {edgeOne, edgeTwo})
        for (int a = 0; a < 3; ++a) {
            if (e[a] < 0.0)
                rel.max[a] -= e[a];
            else if (e[a] > 0.0)
                rel.min[a] -= e[a];
        }
    if (rel.min.x < 0 && 0 < rel.max.x && rel.min.y < 0 && 0 < rel.max.y && rel.min.z < 0 && 0 < rel.max.z)
        return;

    auto local = [&](const Vec3d& v) { return normalisedOrZero(Vec3d(frameX.dot(v), frameY.dot(v), frameZ.dot(v))); };
    double zLow = DBL_MAX, zHigh = -DBL_MAX;
    AngleRange centred, positive;
    auto addDirection = [&](const Vec3d& l) {
        zLow = std::min(zLow, l.z);
        zHigh = std::max(zHigh, l.z);
        if (l.x == 0.0 && l.y == 0.0)
            return;
        const double a = std::atan2(l.y, l.x);
        centred.add(a);
        if (a < -std::numbers::pi + 0.01)
            centred.add(a + 2 * std::numbers::pi);
        if (a > std::numbers::pi - 0.01)
            centred.add(a - 2 * std::numbers::pi);
        const double b = a < 0.0 ? a + 2 * std::numbers::pi : a;
        positive.add(b);
        if (b < 0.01)
            positive.add(b + 2 * std::numbers::pi);
        if (b > 2 * std::numbers::pi - 0.01)
            positive.add(b - 2 * std::numbers::pi);
    };
    Vec3d corners[8];
    for (int k = 0; k < 8; ++k) {
        corners[k] = local(Vec3d(k & 1 ? rel.max.x : rel.min.x, k & 2 ? rel.max.y : rel.min.y,
                                 k & 4 ? rel.max.z : rel.min.z));
        addDirection(corners[k]);
    }
    // The box edges: the points of extreme z on each edge's arc.
    for (int k = 0; k < 8; ++k)
        for (int bit : {1, 2, 4}) {
            if (k & bit)
                continue;
            const Vec3d& c1 = corners[k];
            const Vec3d& c2 = corners[k | bit];
            Vec3d m = c1.cross(c2);
            if (m.length2() == 0.0)
                continue;
            m.normalize();
            const Vec3d e(-m.x * m.z, -m.y * m.z, 1.0 - m.z * m.z);
            if (e.length2() <= 1e-6)
                continue;
            for (const Vec3d& p : {e.normalized(), -e.normalized()})
                if (c1.cross(p).dot(m) >= 0.0 && p.cross(c2).dot(m) >= 0.0)
                    addDirection(p);
        }
    bool aroundAxis = false;
    for (double sign : {1.0, -1.0})
        if (rayMeetsBox(frameZ * sign, rel)) {
            zLow = std::min(zLow, sign);
            zHigh = std::max(zHigh, sign);
            aroundAxis = true;
        }

    // Every azimuth is needed when the box lies around the frame's axis.
    if (aroundAxis) {
        phiRange = 2 * std::numbers::pi;
        phiShift = 0.0;
    } else if (centred.hi - centred.lo <= positive.hi - positive.lo) {
        phiRange = centred.hi - centred.lo;
        phiShift = centred.lo;
    } else {
        phiRange = positive.hi - positive.lo;
        phiShift = positive.lo;
    }
    auto sampling = [&](double z) {
        double v = zFull - 1.0 + z;
        if (v < zHalfRamp)
            v = v > -zHalfRamp ? zHalfRamp * (v / zHalfRamp + 1.0) * (v / zHalfRamp + 1.0) / 4.0 : 0.0;
        return v;
    };
    zShift = sampling(zLow);
    zRange = sampling(zHigh) - zShift;
    m_coverage = (zRange / zFull) * (phiRange / (2 * std::numbers::pi));
}

void PMAreaSpotLight::report(Reporter* reporter)
{
    if (!reporter)
        return;
    reporter->beginSection("AreaSpotLight");
    reporter->printDouble("minAngle", minAngle);
    reporter->printDouble("maxAngle", maxAngle);
    reporter->printDouble("zRange", zRange);
    reporter->printDouble("zHalfRamp", zHalfRamp);
    reporter->printInt("isSmall", isSmall() ? 1 : 0);
    reporter->endSection();
}

void LightAttributes::operator()(const char* name, Color3f& value)
{
    if (m_file)
        m_file->writeAttribute(name, value);
    else
        value = m_element->getAttributeColor3f(name, value);
}

void LightAttributes::operator()(const char* name, Vec3d& value)
{
    if (m_file)
        m_file->writeAttribute(name, value);
    else
        value = m_element->getAttributeVec3d(name, value);
}

void LightAttributes::operator()(const char* name, double& value)
{
    if (m_file)
        m_file->writeAttribute(name, value);
    else
        value = m_element->getAttributeDouble(name, value);
}

void LightAttributes::operator()(const char* name, bool& value)
{
    if (m_file)
        m_file->writeAttribute(name, value);
    else if (m_element->getAttribute(name))
        value = m_element->getAttributeString(name, "") == String("true");
}

void LightAttributes::operator()(const char* name, int32_t& value)
{
    if (m_file)
        m_file->writeAttribute(name, value);
    else
        value = m_element->getAttributeInt(name, value);
}

void PMLightInterface::save(SaveContext& context)
{
    if (context.cancelled || !context.file)
        return;
    File& file = *context.file;
    file.write((String("<") + elementName() + " ").c_str());
    LightAttributes io(file);
    attributes(io);
    file.writeLine("/>");
}

void PMLightInterface::initFromXml(SaveContext& context)
{
    if (!context.node || !(context.node->getName() == elementName()))
        return;
    LightAttributes io(*context.node);
    attributes(io);
}

void PMPointLight::attributes(LightAttributes& io)
{
    io("power", m_power);
    io("enabled", m_enabled);
    io("renderRadius", renderRadius);
    io("position", m_position);
}

void PMSphereLight::attributes(LightAttributes& io)
{
    io("power", m_power);
    io("enabled", m_enabled);
    io("position", m_position);
    io("radius", radius);
}

void PMAreaLight::attributes(LightAttributes& io)
{
    io("n", m_normal);
    io("power", m_power);
    io("enabled", m_enabled);
    io("position", m_corner);
    io("vx", m_vx);
    io("vy", m_vy);
}

void PMAmbientLight::attributes(LightAttributes& io)
{
    io("power", m_power);
    io("enabled", m_enabled);
}

void PMAreaSpotLight::attributes(LightAttributes& io)
{
    io("power", m_power);
    io("coverage", m_coverage);
    io("direction", direction);
    io("lambert", lambert);
    if (io.writing()) {
        const Matrix33d frame(frameX.x, frameX.y, frameX.z, frameY.x, frameY.y, frameY.z, frameZ.x, frameZ.y,
                              frameZ.z);
        io.file().writeAttribute("localFrame", frame);
    } else if (io.element().getAttribute("localFrame")) {
        std::istringstream numbers(io.element().getAttributeString("localFrame", "").c_str());
        double m[9] = {frameX.x, frameY.x, frameZ.x, frameX.y, frameY.y, frameZ.y, frameX.z, frameY.z, frameZ.z};
        for (double& v : m)
            numbers >> v;
        frameX = Vec3d(m[0], m[3], m[6]);
        frameY = Vec3d(m[1], m[4], m[7]);
        frameZ = Vec3d(m[2], m[5], m[8]);
    }
    io("enabled", m_enabled);
    io("renderRadius", renderRadius);
    io("scale", scale);
    io("shape", shape);
    io("maxAngle", maxAngle);
    io("minAngle", minAngle);
    io("phiRange", phiRange);
    io("phiShift", phiShift);
    io("position", corner);
    io("type", type);
    io("edgeOne", edgeOne);
    io("edgeTwo", edgeTwo);
    io("zFull", zFull);
    io("zHalfRamp", zHalfRamp);
    io("zMax", zMax);
    io("zMin", zMin);
    io("zRange", zRange);
    io("zShift", zShift);
    // Unlike the other flags, a missing sun attribute means no sun.
    if (io.writing())
        io.file().writeAttribute("sun", isSun());
    else
        setSun(io.element().getAttributeString("sun", "") == String("true"));
}

PMLightInterface* createLightFromElement(SaveContext& context)
{
    if (!context.node)
        return nullptr;
    const std::string name = context.node->getName();
    Pointer<PMLightInterface> light;
    if (name == "areaSpotLight")
        light = new PMAreaSpotLight();
    else if (name == "pointLight")
        light = new PMPointLight();
    else if (name == "sphereLight")
        light = new PMSphereLight();
    else if (name == "areaLight")
        light = new PMAreaLight();
    else if (name == "ambientLight")
        light = new PMAmbientLight(Color3f(1.0f, 1.0f, 1.0f));
    else if (name == "skyLight")
        light = new PMSkyLight();
    else
        return nullptr;
    light->initFromXml(context);
    light->addRef(); // the caller's reference
    return light.get();
}

void PMAreaSpotLight::renderGL(RenderState&)
{
    prepare();
    if (type & kSun)
        return;
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    const Color3f c = m_power * 0.01f;
    glColor3f(c.x, c.y, c.z);
    const auto vertex = [](const Vec3d& v) { glVertex3d(v.x, v.y, v.z); };
    constexpr int kSteps = 36; // 10 degrees each
    if ((type & kConeLimited) && !(type & kAreaEmitter)) {
        // Apex at the emitter, rim where the outer cone is render radius long.
        const Vec3d apex = position();
        const double a = maxAngle * kDegree;
        const Vec3d axis = frameZ * (renderRadius * std::cos(a));
        const double across = renderRadius * std::sin(a);
        glBegin(GL_TRIANGLE_FAN);
        vertex(apex);
        for (int i = 0; i <= kSteps; ++i) {
            const double phi = 2.0 * std::numbers::pi * i / kSteps;
            vertex(apex + axis + (frameX * std::cos(phi) + frameY * std::sin(phi)) * across);
        }
        glEnd();
    } else if (type & kAreaEmitter) {
        glBegin(GL_POLYGON);
        vertex(corner);
        vertex(corner + edgeOne);
        if (shape != 1)
            vertex(corner + edgeOne + edgeTwo);
        vertex(corner + edgeTwo);
        glEnd();
    } else {
        const Vec3d centre = position();
        glBegin(GL_TRIANGLE_FAN);
        vertex(centre);
        for (int i = 0; i <= kSteps; ++i) {
            const double phi = 2.0 * std::numbers::pi * i / kSteps;
            vertex(centre + (frameX * std::cos(phi) + frameY * std::sin(phi)) * renderRadius);
        }
        glEnd();
    }
    if (texturing)
        glEnable(GL_TEXTURE_2D);
    if (culling)
        glEnable(GL_CULL_FACE);
    if (lighting)
        glEnable(GL_LIGHTING);
}

} // namespace dadozur
