#include "PhotonMapping/SkyFunctions.h"

#include "PhotonMapping/PhotonMapUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dadozur {

namespace {

double clamp01(double t) { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }

// Perez coefficients: constant and turbidity factor of a, b, c, d, e.
const double kPerez[3][5][2] = {
    {{-1.4630, 0.1787}, {0.4275, -0.3554}, {5.3251, -0.0227}, {-2.5771, 0.1206}, {0.3703, -0.0670}},
    {{-0.2592, -0.0193}, {0.0008, -0.0665}, {0.2125, -0.0004}, {-0.8989, -0.0641}, {0.0452, -0.0033}},
    {{-0.2608, -0.0167}, {0.0092, -0.0950}, {0.2102, -0.0079}, {-1.6537, -0.0441}, {0.0529, -0.0109}},
};

double perez(const double k[5], double cosTheta, double gamma)
{
    const double cg = std::cos(gamma);
    return (1.0 + k[0] * std::exp(k[1] / cosTheta)) * (1.0 + k[2] * std::exp(k[3] * gamma) + k[4] * cg * cg);
}

float srgb(double c)
{
    if (c <= 0.0)
        return 0.0f;
    return static_cast<float>(c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

} // namespace

void SphericalToVector::evaluate(Vec3f& out, const Vec2f& in)
{
    out = Vec3f(std::cos(in.x) * std::cos(in.y), std::sin(in.x) * std::cos(in.y), std::sin(in.y));
}

void VectorToSpherical::evaluate(Vec2f& out, const Vec3f& in)
{
    const float z = std::clamp(in.z, -1.0f, 1.0f);
    out.y = std::asin(z);
    out.x = std::abs(z) == 1.0f ? 0.0f : std::atan2(in.y, in.x);
}

void CSphericalToVector::evaluate(Vec3f& out, const Vec2f& in)
{
    const float r = std::sqrt(std::max(0.0f, 1.0f - in.y * in.y));
    out = Vec3f(std::cos(in.x) * r, std::sin(in.x) * r, in.y);
}

void VectorToCSpherical::evaluate(Vec2f& out, const Vec3f& in)
{
    out.y = in.z;
    out.x = std::abs(in.z) == 1.0f ? 0.0f : std::atan2(in.y, in.x);
}

void CylindricalToVector::evaluate(Vec3f& out, const Vec2f& in)
{
    out = Vec3f(std::cos(in.x), std::sin(in.x), in.y);
    const float l = out.length();
    if (l > 0.0f)
        out /= l;
}

void VectorToCylindrical::evaluate(Vec2f& out, const Vec3f& in)
{
    out.x = std::atan2(in.y, in.x);
    const float r = std::sqrt(std::max(0.0f, 1.0f - in.z * in.z));
    out.y = r > 0.0f ? in.z / r : (in.z > 0 ? 1e30f : -1e30f);
}

void ColorClipFunction::evaluate(Color3f& out, const Color3f& in)
{
    const float m = std::max(in.x, std::max(in.y, in.z));
    out = m > 1.0f ? in / m : in;
}

void ScaleFunction::evaluate(Color3f& out, const Color3f& in)
{
    out = Color3f(in.x * m_scale.x, in.y * m_scale.y, in.z * m_scale.z);
}

FadeOutFunction::FadeOutFunction(double lowerBound, double lowerEnd, const Color3f& lowerColor, double upperBound,
                                 double upperEnd, const Color3f& upperColor, ColorOfDirection* inner, bool ownsInner)
    : m_lowerBound(lowerBound), m_lowerEnd(lowerEnd), m_lowerColor(lowerColor), m_upperBound(upperBound),
      m_upperEnd(upperEnd), m_upperColor(upperColor), m_inner(inner), m_ownsInner(ownsInner)
{
}

FadeOutFunction::~FadeOutFunction()
{
    if (m_ownsInner)
        delete m_inner;
}

void FadeOutFunction::evaluate(Color3f& out, const Vec3f& in)
{
    Vec2f spherical;
    m_spherical.evaluate(spherical, in);
    const double psi = spherical.y;
    if (psi < m_lowerEnd) {
        out = m_lowerColor;
        return;
    }
    if (psi > m_upperEnd) {
        out = m_upperColor;
        return;
    }
    Color3f c;
    m_inner->evaluate(c, in);
    if (psi < m_lowerBound) {
        const float t = static_cast<float>(linearStep(psi, m_lowerBound, m_lowerEnd));
        out = c + (m_lowerColor - c) * t;
    } else if (psi > m_upperBound) {
        const float t = static_cast<float>(linearStep(psi, m_upperBound, m_upperEnd));
        out = c + (m_upperColor - c) * t;
    } else {
        out = c;
    }
}

void ConstantSkyLight::evaluate(Color3f& out, const Vec2f& in)
{
    const double theta = std::numbers::pi / 2 - in.y;
    if (theta <= std::numbers::pi / 2 || m_floorSeam <= 0.0) {
        out = m_skyColor;
        return;
    }
    const double t = clamp01((theta - std::numbers::pi / 2) / m_floorSeam);
    if (t == 1.0) {
        out = m_floorColor;
        return;
    }
    out = m_floorColor * static_cast<float>(t) + m_skyColor * static_cast<float>(1.0 - t);
}

void PreethamSkyLight::computeZenith()
{
    const double T = turbidity, ts = sunTheta;
    const double chi = (4.0 / 9.0 - T / 120.0) * (std::numbers::pi - 2.0 * ts);
    Y_z = std::max(0.0, (4.0453 * T - 4.9710) * std::tan(chi) - 0.2155 * T + 2.4192);
    const double t2 = ts * ts, t3 = t2 * ts;
    xz = T * T * (0.0017 * t3 - 0.0037 * t2 + 0.0021 * ts) + T * (-0.0290 * t3 + 0.0638 * t2 - 0.0320 * ts + 0.0039) +
         (0.1169 * t3 - 0.2120 * t2 + 0.0605 * ts + 0.2589);
    yz = T * T * (0.0028 * t3 - 0.0061 * t2 + 0.0032 * ts) + T * (-0.0421 * t3 + 0.0897 * t2 - 0.0415 * ts + 0.0052) +
         (0.1535 * t3 - 0.2676 * t2 + 0.0667 * ts + 0.2669);
}

void PreethamSkyLight::skyYxy(double theta, double phi, double& Y, double& x, double& y) const
{
    // y up in the model's own frame.
    const Vec3d v(std::sin(phi) * std::sin(theta), std::cos(theta), std::cos(phi) * std::sin(theta));
    const Vec3d s(std::sin(sunPhi) * std::sin(sunTheta), std::cos(sunTheta), std::cos(sunPhi) * std::sin(sunTheta));
    const double gamma = std::acos(std::clamp(v.dot(s), -1.0, 1.0));
    double values[3];
    for (int k = 0; k < 3; ++k) {
        double c[5];
        for (int i = 0; i < 5; ++i)
            c[i] = kPerez[k][i][0] + turbidity * kPerez[k][i][1];
        values[k] = perez(c, std::cos(theta), gamma) / perez(c, 1.0, sunTheta);
    }
    Y = std::numbers::pi * Y_z * values[0];
    x = xz * values[1];
    y = yz * values[2];
}

void PreethamSkyLight::evaluate(Color3f& out, const Vec2f& in)
{
    double theta = std::numbers::pi / 2 - in.y;
    double blend = 0.0;
    if (theta > std::numbers::pi / 2) {
        blend = floorSeam <= 0.0 ? 0.0 : clamp01((theta - std::numbers::pi / 2) / floorSeam);
        if (blend == 1.0) {
            out = floorColor;
            return;
        }
        theta = std::numbers::pi / 2;
    }
    double Y, x, y;
    skyYxy(theta, in.x, Y, x, y);
    const double m = 0.0241 + 0.2562 * x - 0.7341 * y;
    const double m1 = (-1.3515 - 1.7703 * x + 5.9114 * y) / m;
    const double m2 = (0.0300 - 31.4424 * x + 30.0717 * y) / m;
    const double yM1 = Y * m1, yM2 = Y * m2;
    double X = 1024.306588234592 * Y + 18.654175298360013 * yM1 + 21.26916015896 * yM2;
    double YY = 1067.6753536899998 * Y + 19.121301253999995 * yM1 + 7.588189601999999 * yM2;
    double Z = 1236.2781077242603 * Y + 347.93096916119504 * yM1 - 23.657362243251 * yM2;
    const double k = colorScale / 100.0 * 0.06 / 100.0;
    X *= k;
    YY *= k;
    Z *= k;
    const double r = 3.2406 * X - 1.5372 * YY - 0.4986 * Z;
    const double g = -0.9689 * X + 1.8758 * YY + 0.0415 * Z;
    const double b = 0.0557 * X - 0.2040 * YY + 1.0570 * Z;
    Color3f colour(srgb(r), srgb(g), srgb(b));
    if (blend > 0.0)
        colour = floorColor * static_cast<float>(blend) + colour * static_cast<float>(1.0 - blend);
    out = colour;
}

} // namespace dadozur
