#include "PhotonMapping/PMSkyLight.h"

#include "File/File.h"
#include "Image/VexaImage.h"
#include "Xml/XmlNode.h"
#include "Scene/FunctionObjects.h"
#include "Status/Reporter.h"
#include "Vexa/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace dadozur {

PMSkyLight::PMSkyLight() = default;

PMSkyLight::~PMSkyLight()
{
    if (m_image)
        m_image->release();
}

void PMSkyLight::setImage(VexaImage* image)
{
    if (image)
        image->addRef();
    if (m_image)
        m_image->release();
    m_image = image;
}

void PMSkyLight::setSunDirection(const Vec3d& lightDirection)
{
    const Vec3d d = lightDirection.length() > 0.0 ? lightDirection.normalized() : Vec3d(0, 0, -1);
    preetham.sunTheta = std::acos(std::clamp(-d.z, -1.0, 1.0));
    // The azimuth of the sun itself, against the light's travel: the sky
    // glows around the sun, not on the opposite side.
    preetham.sunPhi = std::atan2(-d.y, -d.x);
}

void PMSkyLight::setTurbidity(double t) { preetham.turbidity = std::clamp(t, 1.9, 15.0); }

void PMSkyLight::setFloorColor(const Color3f& c)
{
    floorColor = c;
    preetham.floorColor = c;
}

void PMSkyLight::setFloorSeam(double radians)
{
    floorSeam = radians;
    preetham.floorSeam = radians;
}

Color3f PMSkyLight::power() const
{
    if (m_table.empty())
        return m_power;
    return Color3f(m_power.x * m_average.x, m_power.y * m_average.y, m_power.z * m_average.z);
}

ColorOfDirection* PMSkyLight::makeSkyFunction(const Color3f& scale)
{
    if (skyLightType == kConstant) {
        auto* sky = new ConstantSkyLight(preetham.floorSeam, preetham.floorColor, scale);
        return new FunctionChain<Color3f, Vec2f, Vec3f>(sky, new VectorToSpherical(), true, true);
    }
    if (skyLightType == kPreetham) {
        preetham.computeZenith();
        auto* toSky = new FunctionChain<Color3f, Vec2f, Vec3f>(&preetham, new VectorToSpherical(), false, true);
        auto* scaled = new FunctionChain<Color3f, Color3f, Vec3f>(new ScaleFunction(scale.x, scale.y, scale.z),
                                                                  toSky, true, true);
        return new FunctionChain<Color3f, Color3f, Vec3f>(new ColorClipFunction(), scaled, true, true);
    }
    if (skyLightType == kImage && m_image && imageMappingType >= kSpherical && imageMappingType <= kCylindrical) {
        const Vec2i size = m_image->getSize();
        if (size.x <= 0 || size.y <= 0)
            return nullptr;
        const double f = static_cast<double>(size.y) / size.x * yScale * 2.0 * std::numbers::pi;
        const Vec2f lo(static_cast<float>(zRotate), static_cast<float>(-f * yHorizon));
        const Vec2f hi(static_cast<float>(zRotate - 2.0 * std::numbers::pi), static_cast<float>(f - f * yHorizon));
        Function<Vec2f, Vec3f>* fromVector;
        Function<Vec3f, Vec2f>* toVector;
        if (imageMappingType == kSpherical) {
            fromVector = new VectorToSpherical();
            toVector = new SphericalToVector();
        } else if (imageMappingType == kCSpherical) {
            fromVector = new VectorToCSpherical();
            toVector = new CSphericalToVector();
        } else {
            fromVector = new VectorToCylindrical();
            toVector = new CylindricalToVector();
        }
        // The elevations of the picture's lower and upper edge.
        VectorToSpherical spherical;
        Vec3f d;
        Vec2f e;
        toVector->evaluate(d, Vec2f(lo.x, lo.y));
        spherical.evaluate(e, d);
        double lower = e.y;
        toVector->evaluate(d, Vec2f(lo.x, hi.y));
        spherical.evaluate(e, d);
        double upper = e.y;
        delete toVector;
        Vec2f zenith, nadir;
        fromVector->evaluate(zenith, Vec3f(0, 0, 1));
        fromVector->evaluate(nadir, Vec3f(0, 0, -1));
        if (zenith.y <= std::max(lo.y, hi.y))
            upper = std::numbers::pi / 2;
        if (nadir.y >= std::min(lo.y, hi.y))
            lower = -std::numbers::pi / 2;
        auto* sampler = new ImageSampleFunction(m_image, lo, hi, 1, 1, 0);
        auto* sampled = new FunctionChain<Color3f, Vec2f, Vec3f>(sampler, fromVector, true, true);
        auto* scaled = new FunctionChain<Color3f, Color3f, Vec3f>(new ScaleFunction(scale.x, scale.y, scale.z),
                                                                  sampled, true, true);
        auto* clipped = new FunctionChain<Color3f, Color3f, Vec3f>(new ColorClipFunction(), scaled, true, true);
        return new FadeOutFunction(lower, lower - floorSeam, floorColor, upper, upper + skySeam, skyColor, clipped,
                                   true);
    }
    return nullptr;
}

void PMSkyLight::prepareTable()
{
    if (skyLightType == kConstant) {
        m_table.clear();
        m_tableWidth = m_tableHeight = 0;
        return;
    }
    std::unique_ptr<ColorOfDirection> f(makeSkyFunction(Color3f(1.0f, 1.0f, 1.0f)));
    if (!f)
        return;
    const int32_t w = imageResolution[0], h = imageResolution[1];
    if (w <= 0 || h <= 0) {
        showMessageBox("", "null sized image for SkyLight.");
        return;
    }
    std::vector<Color3f> table(static_cast<size_t>(w) * static_cast<size_t>(h));
    CSphericalToVector toVector;
    Color3f sum(0.0f, 0.0f, 0.0f);
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) {
            const Vec2f parameter(static_cast<float>(-std::numbers::pi + (i + 0.5) * 2.0 * std::numbers::pi / w),
                                  static_cast<float>((j + 0.5) / h));
            Vec3f d;
            toVector.evaluate(d, parameter);
            Color3f c;
            f->evaluate(c, d);
            table[static_cast<size_t>(j * w + i)] = c;
            sum += c;
        }
    m_table = std::move(table);
    m_tableWidth = w;
    m_tableHeight = h;
    m_average = sum / static_cast<float>(w * h);
}

void PMSkyLight::fitToScene(const Box3d& box)
{
    if (box.isEmpty())
        return;
    const Vec3d delta = box.max - box.min;
    m_position = Vec3d((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, box.min.z);
    radius = std::sqrt(delta.x * delta.x / 4 + delta.y * delta.y / 4 + delta.z * delta.z);
    prepareTable();
}

Color3f PMSkyLight::scaledPower(const Vec3d& direction) const
{
    if (m_table.empty())
        return m_power;
    Vec3d d = direction.length() > 0.0 ? direction.normalized() : Vec3d(0, 0, 1);
    if (d.z < 0.0 || d.z > 1.0) {
        showMessageBox("", "dir.z is out of range in PMSkyLight::scaledPower.");
        d.z = std::clamp(d.z, 0.0, 1.0);
    }
    const double phi = std::atan2(d.y, d.x);
    const int32_t column = std::clamp(static_cast<int32_t>((phi + std::numbers::pi) / (2 * std::numbers::pi) * m_tableWidth), 0, m_tableWidth - 1);
    const int32_t row = std::clamp(static_cast<int32_t>(d.z * m_tableHeight), 0, m_tableHeight - 1);
    const Color3f& pixel = m_table[static_cast<size_t>(row * m_tableWidth + column)];
    return Color3f(m_power.x * pixel.x, m_power.y * pixel.y, m_power.z * pixel.z);
}

void PMSkyLight::emit(PhotonRay& ray, Color3f& photonPower, RandomGenerator& g, int32_t a)
{
    auto onSphere = [&](int32_t dim) {
        const double phi = 2 * std::numbers::pi * g.value(dim);
        const double z = 2 * g.value(dim + 1) - 1;
        const double r = std::sqrt(std::max(0.0, 1 - z * z));
        return Vec3d(std::cos(phi) * r, std::sin(phi) * r, z);
    };
    Vec3d A, B;
    do {
        A = onSphere(a + 2);
        B = onSphere(a);
    } while (!(A.z >= 0.0 && B.z <= A.z));
    ray.origin = m_position + radius * A;
    const Vec3d d = B - A;
    ray.direction = d.length() > 0.0 ? d.normalized() : Vec3d(0, 0, -1);
    photonPower = scaledPower(-ray.direction) * static_cast<float>(radius * radius);
}

void PMSkyLight::report(Reporter* reporter)
{
    if (!reporter)
        return;
    reporter->beginSection("SkyLight");
    reporter->printVector3("floorColor", floorColor.x, floorColor.y, floorColor.z);
    reporter->printDouble("floorSeam", floorSeam);
    reporter->printVector3("imageAvg", m_average.x, m_average.y, m_average.z);
    reporter->printInt("imageH", m_tableHeight);
    reporter->printInt("imageResolution.x", imageResolution[0]);
    reporter->printInt("imageResolution.y", imageResolution[1]);
    reporter->printInt("imageW", m_tableWidth);
    reporter->printVector3("position", m_position.x, m_position.y, m_position.z);
    reporter->printVector3("power", m_power.x, m_power.y, m_power.z);
    reporter->printDouble("radius", radius);
    reporter->printVector3("skyColor", skyColor.x, skyColor.y, skyColor.z);
    reporter->printDouble("skySeam", skySeam);
    reporter->printDouble("yHorizon", yHorizon);
    reporter->printDouble("yScale", yScale);
    reporter->printDouble("zRotate", zRotate);
    reporter->printInt("imageMappingType (0=sph,1=csph,2=cyl)", imageMappingType);
    reporter->printInt("skyLightType (0=const,1=preeth,2=img)", skyLightType);
    reporter->endSection();
}

namespace {
const char* const kTypeNames[3] = {"Constant", "Preetham", "Image"};
const char* const kMappingNames[3] = {"Spherical", "CSpherical", "Cylindrical"};

const char* nameOf(const char* const names[3], int32_t value) { return value >= 0 && value < 3 ? names[value] : "unknown"; }

void readName(const XmlNode& e, const char* attribute, const char* const names[3], int32_t& value)
{
    if (!e.getAttribute(attribute))
        return;
    const std::string text = e.getAttributeString(attribute, "").c_str();
    for (int32_t k = 0; k < 3; ++k)
        if (text == names[k])
            value = k;
}
// The Preetham model's fields in the scene file, for writing and reading.
template <class Sky, class Field> void preethamFields(Sky& p, Field field)
{
    field("colorScale", p.colorScale);
    field("floorColor", p.floorColor);
    field("floorSeam", p.floorSeam);
    field("sunPhi", p.sunPhi);
    field("sunTheta", p.sunTheta);
    field("turbidity", p.turbidity);
    field("xz", p.xz);
    field("Y_z", p.Y_z);
    field("yz", p.yz);
}
} // namespace

void PMSkyLight::attributes(LightAttributes& io)
{
    if (io.writing())
        writeAttributes(io.file());
    else
        readAttributes(io.element());
}

void PMSkyLight::writeAttributes(File& f)
{
    f.writeAttribute("enabled", m_enabled);
    f.writeAttribute("floorColor", floorColor);
    f.writeAttribute("floorSeam", floorSeam);
    f.writeAttribute("imageAvg", m_average);
    f.writeAttribute("imageH", m_tableHeight);
    f.writeAttribute("imageResolution", Vec2i(imageResolution[0], imageResolution[1]));
    f.writeAttribute("imageW", m_tableWidth);
    f.writeAttribute("position", m_position);
    f.writeAttribute("power", m_power);
    f.writeAttribute("radius", radius);
    f.writeAttribute("skyColor", skyColor);
    f.writeAttribute("skySeam", skySeam);
    f.writeAttribute("yHorizon", yHorizon);
    f.writeAttribute("yScale", yScale);
    f.writeAttribute("zRotate", zRotate);
    f.writeAttribute("imageMappingType", nameOf(kMappingNames, imageMappingType));
    f.writeAttribute("skyLightType", nameOf(kTypeNames, skyLightType));
}

void PMSkyLight::save(SaveContext& context)
{
    if (context.cancelled || !context.file)
        return;
    File& f = *context.file;
    f.writeLine("<skyLight ");
    writeAttributes(f);
    f.writeLine(">");
    f.writeLine("<preethamSkyLight ");
    preethamFields(preetham, [&f](const char* name, const auto& value) { f.writeAttribute(name, value); });
    f.writeLine("/>");
    f.writeLine("</skyLight>");
}

void PMSkyLight::readAttributes(const XmlNode& e)
{
    m_enabled = e.getAttribute("enabled") ? e.getAttributeString("enabled", "") == String("true") : m_enabled;
    floorColor = e.getAttributeColor3f("floorColor", floorColor);
    floorSeam = e.getAttributeDouble("floorSeam", floorSeam);
    m_average = e.getAttributeColor3f("imageAvg", m_average);
    const int32_t h = e.getAttributeInt("imageH", m_tableHeight);
    const Vec2i resolution = e.getAttributeInt2("imageResolution", Vec2i(imageResolution[0], imageResolution[1]));
    imageResolution[0] = resolution.x;
    imageResolution[1] = resolution.y;
    const int32_t w = e.getAttributeInt("imageW", m_tableWidth);
    m_position = e.getAttributeVec3d("position", m_position);
    m_power = e.getAttributeColor3f("power", m_power);
    radius = e.getAttributeDouble("radius", radius);
    skyColor = e.getAttributeColor3f("skyColor", skyColor);
    skySeam = e.getAttributeDouble("skySeam", skySeam);
    yHorizon = e.getAttributeDouble("yHorizon", yHorizon);
    yScale = e.getAttributeDouble("yScale", yScale);
    zRotate = e.getAttributeDouble("zRotate", zRotate);
    readName(e, "imageMappingType", kMappingNames, imageMappingType);
    readName(e, "skyLightType", kTypeNames, skyLightType);
    // The table comes back zero-filled; the next fit fills it.
    if (w > 0 && h > 0 && static_cast<int64_t>(w) * h <= (int64_t(1) << 26)) {
        m_table.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color3f(0.0f, 0.0f, 0.0f));
        m_tableWidth = w;
        m_tableHeight = h;
    } else {
        m_table.clear();
        m_tableWidth = m_tableHeight = 0;
    }
}

void PMSkyLight::initFromXml(SaveContext& context)
{
    if (!context.node || context.node->getName() != "skyLight")
        return;
    readAttributes(*context.node);
    for (int i = 0; i < context.node->getChildCount(); ++i) {
        const XmlNode* child = dynamic_cast<const XmlNode*>(context.node->getChildAt(i));
        if (!child || child->getName() != "preethamSkyLight")
            continue;
        preethamFields(preetham, [child](const char* name, auto& value) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Color3f>)
                value = child->getAttributeColor3f(name, value);
            else
                value = child->getAttributeDouble(name, value);
        });
    }
}

} // namespace dadozur
