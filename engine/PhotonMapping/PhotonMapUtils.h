#pragma once

#include "Vexa/Types.h"

#include <cstdint>
#include <vector>

// The quasi-random numbers that drive photon shooting and sampling, and the
// direction draws built on them.
namespace dadozur {

class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;
    // The next number of the dimension's sequence, in [0, 1).
    virtual double value(int32_t dimension) = 0;
};

// The minimal standard generator (16807, 2^31 - 1) with a shuffle table of 32.
class MinimalStandardGenerator {
public:
    explicit MinimalStandardGenerator(int32_t seed = 0) { seed_(seed); }
    void seed_(int32_t seed);
    double next();

private:
    int32_t advance();
    int32_t m_state = 0;
    int32_t m_last = 0;
    int32_t m_table[32] = {};
};

// Halton sequences in the bases 2, 3, 5, 7, ... for the first `dimensions`
// dimensions, the fallback generator (seeded seed x 1729) above them.
class HaltonRandomGenerator : public RandomGenerator {
public:
    HaltonRandomGenerator(int32_t dimensions, int32_t seed);
    double value(int32_t dimension) override;
    void setValue(int32_t dimension, double v);

    // The incremental radical inverse: the value after x in base b.
    static double haltonStep(double x, int32_t base);

private:
    std::vector<double> m_values;
    std::vector<int32_t> m_bases;
    MinimalStandardGenerator m_fallback;
};

// phi = 2 pi g(a), z = 1 - 2 g(a + 1).
Vec3d uniformDirection(RandomGenerator& g, int32_t a);
// Cosine-weighted about the unit axis n: n + a uniform direction, normalised.
Vec3d directionAbout(const Vec3d& n, RandomGenerator& g, int32_t a);
// Rows X, Y, Z: X = D x H, Y = D x X, Z = D, H the axis of D's smallest component.
void frameFromDirection(const Vec3d& d, Vec3d& x, Vec3d& y, Vec3d& z);

// 0 on the e0 side of e0, 1 beyond e1, linear between.
double linearStep(double x, double e0, double e1);

// An approximation of atan2(y, x) within 0.005 radians, for sector lookups.
double fastAngle(double y, double x);

// A star-shaped outline around a centre in n equal angular sectors, each with
// a radius; the radius runs linearly from one sector's to the next's.
struct RadialOutline {
    Vec2d centre{0.0, 0.0};
    std::vector<double> radii; // one per sector

    int32_t sectorCount() const { return static_cast<int32_t>(radii.size()); }
    // The sector of the offset (dx, dy) from the centre and how far into it.
    int32_t sectorOf(double dx, double dy, double& fraction) const;
    bool inside(const Vec2d& p) const;
    // The outline at the fraction t of sector i.
    Vec2d point(int32_t sector, double t) const;
    std::vector<Vec2d> corners() const;
    // Every sector edge sampled at t = j / k, j = 0 .. k - 1.
    std::vector<Vec2d> edgeSamples(int32_t k) const;
    // The unit vector at the angle 2 pi t / n.
    Vec2d unitAt(double t) const;
};

// The same sectors, each bounded by a half-plane a x + b y > c of the offset
// from the centre.
struct SectorPolygon {
    Vec2d centre{0.0, 0.0};
    std::vector<Vec3d> halfPlanes; // (a, b, c) per sector

    bool inside(const Vec2d& p) const;
};

// a x + b y > c.
inline bool inHalfPlane(double a, double b, double c, double x, double y) { return a * x + b * y > c; }
// Where the segment p0 -> p1 meets the plane n . p = x: false when it runs
// parallel; t is the parameter along the segment (hit when 0 <= t <= 1).
bool segmentMeetsPlane(const Vec3d& p0, const Vec3d& p1, const Vec3d& n, double x, Vec3d& point, double& t);
// Even-odd rule; a point on a left or lower edge counts as inside.
bool pointInPolygon(const std::vector<Vec2d>& polygon, const Vec2d& p);
template <class T> T lerp(const T& a, const T& b, double t) { return a * (1.0 - t) + b * t; }
inline Vec3d boxCentre(const Vec3d& lower, const Vec3d& upper) { return (lower + upper) * 0.5; }

// The plane of a perfect mirror: a point, a unit normal and the reflection
// through it, also as a row-major 4 x 4 matrix for row vectors.
class MirrorPlane {
public:
    MirrorPlane() { set(Vec3f(0.0f, 0.0f, 0.0f), Vec3f(1.0f, 0.0f, 0.0f)); }
    MirrorPlane(const Vec3f& point, const Vec3f& normal) { set(point, normal); }
    void set(const Vec3f& point, const Vec3f& normal);
    // Point x, y, z and normal x, y, z.
    void set(const float values[6]);

    const Vec3f& point() const { return m_point; }
    const Vec3f& normal() const { return m_normal; }
    double offset() const { return m_d; }
    const float* matrix() const { return m_matrix; }

    double signedDistance(const Vec3d& p) const { return m_normalD.dot(p) + m_d; }
    double normalDot(const Vec3d& v) const { return m_normalD.dot(v); }
    Vec3d reflectPoint(const Vec3d& p) const { return p - 2.0 * signedDistance(p) * m_normalD; }
    Vec3d reflectVector(const Vec3d& v) const { return v - 2.0 * normalDot(v) * m_normalD; }
    bool operator==(const MirrorPlane& o) const { return m_normal == o.m_normal && m_d == o.m_d; }
    bool operator!=(const MirrorPlane& o) const { return !(*this == o); }

private:
    Vec3f m_point;
    Vec3f m_normal;
    Vec3d m_normalD;
    double m_d = 0.0;
    float m_matrix[16] = {};
};

} // namespace dadozur
