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

} // namespace dadozur
