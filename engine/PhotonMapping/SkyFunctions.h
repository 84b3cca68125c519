#pragma once

#include "Image/Function.h"
#include "Vexa/Types.h"

#include <memory>

// The colour functions a sky is built from: direction mappings, colour
// clipping and scaling, the fade into floor and sky colours, and the constant
// and Preetham skies as functions of (azimuth, elevation). z is up.
namespace dadozur {

using ColorOfDirection = Function<Color3f, Vec3f>;

class SphericalToVector : public Function<Vec3f, Vec2f> {
public:
    void evaluate(Vec3f& out, const Vec2f& in) override;
};
class VectorToSpherical : public Function<Vec2f, Vec3f> {
public:
    void evaluate(Vec2f& out, const Vec3f& in) override;
};
class CSphericalToVector : public Function<Vec3f, Vec2f> {
public:
    void evaluate(Vec3f& out, const Vec2f& in) override;
};
class VectorToCSpherical : public Function<Vec2f, Vec3f> {
public:
    void evaluate(Vec2f& out, const Vec3f& in) override;
};
class CylindricalToVector : public Function<Vec3f, Vec2f> {
public:
    void evaluate(Vec3f& out, const Vec2f& in) override;
};
class VectorToCylindrical : public Function<Vec2f, Vec3f> {
public:
    void evaluate(Vec2f& out, const Vec3f& in) override;
};

// Divides by the largest component when it exceeds 1 (the hue stays).
class ColorClipFunction : public Function<Color3f, Color3f> {
public:
    void evaluate(Color3f& out, const Color3f& in) override;
};

class ScaleFunction : public Function<Color3f, Color3f> {
public:
    ScaleFunction(float r, float g, float b) : m_scale(r, g, b) {}
    void evaluate(Color3f& out, const Color3f& in) override;

private:
    Color3f m_scale;
};

// Below the lower bound the colour fades into the lower colour, reaching it
// at the lower fade end; above the upper bound likewise into the upper colour.
class FadeOutFunction : public Function<Color3f, Vec3f> {
public:
    FadeOutFunction(double lowerBound, double lowerEnd, const Color3f& lowerColor, double upperBound, double upperEnd,
                    const Color3f& upperColor, ColorOfDirection* inner, bool ownsInner);
    ~FadeOutFunction() override;
    FadeOutFunction(const FadeOutFunction&) = delete;
    FadeOutFunction& operator=(const FadeOutFunction&) = delete;
    void evaluate(Color3f& out, const Vec3f& in) override;

private:
    double m_lowerBound, m_lowerEnd;
    Color3f m_lowerColor;
    double m_upperBound, m_upperEnd;
    Color3f m_upperColor;
    ColorOfDirection* m_inner;
    bool m_ownsInner;
    VectorToSpherical m_spherical;
};

// A sky of one colour above the horizon, blending into the floor colour over
// the floor seam below it.
class ConstantSkyLight : public Function<Color3f, Vec2f> {
public:
    ConstantSkyLight(double floorSeam, const Color3f& floorColor, const Color3f& skyColor)
        : m_floorSeam(floorSeam), m_floorColor(floorColor), m_skyColor(skyColor)
    {
    }
    void evaluate(Color3f& out, const Vec2f& in) override;

private:
    double m_floorSeam;
    Color3f m_floorColor;
    Color3f m_skyColor;
};

// The analytic daylight model of Preetham, Shirley and Smits (1999).
class PreethamSkyLight : public Function<Color3f, Vec2f> {
public:
    double sunTheta = 0.0;
    double sunPhi = 0.0;
    double turbidity = 0.0;
    double colorScale = 1.0;
    double Y_z = 0.0, xz = 0.0, yz = 0.0;
    double floorSeam = 0.31415926535897931;
    Color3f floorColor{0.0f, 0.0f, 0.0f};

    // Zenith luminance and chromaticity from the sun and the turbidity.
    void computeZenith();
    // Luminance Y and chromaticity x, y at zenith angle theta and azimuth phi (above the horizon).
    void skyYxy(double theta, double phi, double& Y, double& x, double& y) const;
    // sRGB of (azimuth, elevation).
    void evaluate(Color3f& out, const Vec2f& in) override;
};

} // namespace dadozur
