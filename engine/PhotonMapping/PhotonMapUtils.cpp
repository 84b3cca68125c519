#include "PhotonMapping/PhotonMapUtils.h"

#include <cmath>

namespace dadozur {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

int32_t nthPrime(int32_t index)
{
    static std::vector<int32_t> primes = {2};
    for (int32_t candidate = primes.back() + 1; static_cast<int32_t>(primes.size()) <= index; ++candidate) {
        bool prime = true;
        for (int32_t p : primes) {
            if (p * p > candidate)
                break;
            if (candidate % p == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            primes.push_back(candidate);
    }
    return primes[static_cast<size_t>(index)];
}

Vec3d normalisedOrZero(const Vec3d& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

} // namespace

void MinimalStandardGenerator::seed_(int32_t seed)
{
    m_state = seed == 0x755382AD ? seed : (seed ^ 0x755382AD);
    if (m_state == 0)
        m_state = 1;
    for (int k = 0; k < 40; ++k) {
        advance();
        if (k >= 8)
            m_table[39 - k] = m_state;
    }
    m_last = m_table[0];
}

int32_t MinimalStandardGenerator::advance()
{
    // Schrage's method: 16807 x state mod 2^31 - 1 without overflow.
    const int32_t hi = m_state / 127773;
    const int32_t lo = m_state % 127773;
    m_state = 16807 * lo - 2836 * hi;
    if (m_state < 0)
        m_state += 2147483647;
    return m_state;
}

double MinimalStandardGenerator::next()
{
    advance();
    const int32_t slot = m_last / (1 << 26);
    m_last = m_table[slot];
    m_table[slot] = m_state;
    return m_last * (1.0 / 2147483648.0);
}

HaltonRandomGenerator::HaltonRandomGenerator(int32_t dimensions, int32_t seed)
    : m_values(static_cast<size_t>(dimensions > 0 ? dimensions : 0), 0.0),
      m_bases(static_cast<size_t>(dimensions > 0 ? dimensions : 0)), m_fallback(seed * 1729)
{
    for (size_t k = 0; k < m_bases.size(); ++k)
        m_bases[k] = nthPrime(static_cast<int32_t>(k));
}

double HaltonRandomGenerator::haltonStep(double x, int32_t base)
{
    const double r = 1.0 - x - 1e-10;
    const double inverse = 1.0 / base;
    if (inverse < r)
        return x + inverse;
    double hh = inverse;
    double h = inverse * inverse;
    while (h >= r) {
        hh = h;
        h *= inverse;
    }
    return x + hh + h - 1.0;
}

double HaltonRandomGenerator::value(int32_t k)
{
    if (k >= 0 && k < static_cast<int32_t>(m_values.size())) {
        double& v = m_values[static_cast<size_t>(k)];
        v = haltonStep(v, m_bases[static_cast<size_t>(k)]);
        return v;
    }
    return m_fallback.next();
}

void HaltonRandomGenerator::setValue(int32_t k, double v)
{
    if (k >= 0 && k < static_cast<int32_t>(m_values.size()))
        m_values[static_cast<size_t>(k)] = v;
}

Vec3d uniformDirection(RandomGenerator& g, int32_t a)
{
    const double phi = kTwoPi * g.value(a);
    const double z = 1.0 - 2.0 * g.value(a + 1);
    const double r = std::sqrt(std::max(1.0 - z * z, 0.0));
    return Vec3d(r * std::cos(phi), r * std::sin(phi), z);
}

Vec3d directionAbout(const Vec3d& n, RandomGenerator& g, int32_t a)
{
    for (;;) {
        const Vec3d p = n + uniformDirection(g, a);
        const double l2 = p.length2();
        if (l2 >= 1e-6)
            return p / std::sqrt(l2);
    }
}

void frameFromDirection(const Vec3d& d, Vec3d& x, Vec3d& y, Vec3d& z)
{
    const double ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z);
    Vec3d h;
    if (ax < ay)
        h = ax < az ? Vec3d(1, 0, 0) : Vec3d(0, 0, 1);
    else
        h = ay < az ? Vec3d(0, 1, 0) : Vec3d(0, 0, 1);
    x = normalisedOrZero(d.cross(h));
    y = normalisedOrZero(d.cross(x));
    z = normalisedOrZero(d);
}

double linearStep(double x, double e0, double e1)
{
    if (e0 == e1)
        return x < e0 ? 0.0 : 1.0;
    const double t = (x - e0) / (e1 - e0);
    return t <= 0.0 ? 0.0 : (t >= 1.0 ? 1.0 : t);
}

} // namespace dadozur
