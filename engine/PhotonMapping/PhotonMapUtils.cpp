#include "PhotonMapping/PhotonMapUtils.h"

#include "OrbelOld/Basics/Primes.h"

#include <algorithm>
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

double HaltonRandomGenerator::haltonStep(double x, int32_t base) { return haltonNext(1.0 / base, x); }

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

double fastAngle(double y, double x)
{
    const double ax = std::abs(x), ay = std::abs(y);
    const double big = std::max(ax, ay);
    if (big == 0.0)
        return 0.0;
    const double m = std::min(ax, ay) / big;
    double a = m < 1.0 ? m / (1.0 + 0.28 * m * m) : kTwoPi / 4.0 - 1.0 / 1.28;
    if (ax < ay)
        a = kTwoPi / 4.0 - a;
    if (x < 0.0)
        a = kTwoPi / 2.0 - a;
    return y < 0.0 ? -a : a;
}

int32_t RadialOutline::sectorOf(double dx, double dy, double& fraction) const
{
    const int32_t n = sectorCount();
    if (n <= 0) {
        fraction = 0.0;
        return 0;
    }
    const double e = n + fastAngle(dy, dx) / kTwoPi * n;
    const double whole = std::floor(e);
    fraction = e - whole;
    return static_cast<int32_t>(whole) % n;
}

bool RadialOutline::inside(const Vec2d& p) const
{
    if (radii.empty())
        return false;
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    double t;
    const int32_t i = sectorOf(dx, dy, t);
    const double r = lerp(radii[static_cast<size_t>(i)], radii[static_cast<size_t>((i + 1) % sectorCount())], t);
    return dx * dx + dy * dy < r * r;
}

Vec2d RadialOutline::point(int32_t sector, double t) const
{
    const int32_t n = sectorCount();
    const int32_t i = ((sector % n) + n) % n;
    const double r = lerp(radii[static_cast<size_t>(i)], radii[static_cast<size_t>((i + 1) % n)], t);
    return centre + unitAt(i + t) * r;
}

std::vector<Vec2d> RadialOutline::corners() const
{
    std::vector<Vec2d> out;
    for (int32_t i = 0; i < sectorCount(); ++i)
        out.push_back(point(i, 0.0));
    return out;
}

std::vector<Vec2d> RadialOutline::edgeSamples(int32_t k) const
{
    std::vector<Vec2d> out;
    if (k <= 0)
        return out;
    for (int32_t i = 0; i < sectorCount(); ++i)
        for (int32_t j = 0; j < k; ++j)
            out.push_back(point(i, static_cast<double>(j) / k));
    return out;
}

Vec2d RadialOutline::unitAt(double t) const
{
    const double angle = kTwoPi * t / std::max(sectorCount(), 1);
    return Vec2d(std::cos(angle), std::sin(angle));
}

bool SectorPolygon::inside(const Vec2d& p) const
{
    const int32_t n = static_cast<int32_t>(halfPlanes.size());
    if (n == 0)
        return false;
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    const double e = n + fastAngle(dy, dx) / kTwoPi * n;
    const Vec3d& h = halfPlanes[static_cast<size_t>(static_cast<int32_t>(std::floor(e)) % n)];
    return inHalfPlane(h.x, h.y, h.z, dx, dy);
}

bool segmentMeetsPlane(const Vec3d& p0, const Vec3d& p1, const Vec3d& n, double x, Vec3d& point, double& t)
{
    const double s = n.dot(p0), q = n.dot(p1) - s;
    if (std::abs(q) < 1e-10)
        return false;
    t = (x - s) / q;
    point = p0 * (1.0 - t) + p1 * t;
    return true;
}

bool pointInPolygon(const std::vector<Vec2d>& polygon, const Vec2d& p)
{
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2d& a = polygon[i];
        const Vec2d& b = polygon[(i + 1) % n];
        if (a.y == b.y)
            continue;
        const double lowerY = std::min(a.y, b.y), upperY = std::max(a.y, b.y);
        if (!(p.y > lowerY && p.y <= upperY))
            continue;
        if (p.x > std::max(a.x, b.x))
            continue;
        if (a.x != b.x && p.x > a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            continue;
        inside = !inside;
    }
    return inside;
}

void MirrorPlane::set(const Vec3f& point, const Vec3f& normal)
{
    m_point = point;
    m_normal = normal;
    m_normalD = Vec3d(normal.x, normal.y, normal.z);
    m_d = -m_normalD.dot(Vec3d(point.x, point.y, point.z));
    const double nx = m_normalD.x, ny = m_normalD.y, nz = m_normalD.z, d = m_d;
    const double rows[16] = {1 - 2 * nx * nx, -2 * nx * ny,    -2 * nx * nz,    0,
                             -2 * nx * ny,    1 - 2 * ny * ny, -2 * ny * nz,    0,
                             -2 * nx * nz,    -2 * ny * nz,    1 - 2 * nz * nz, 0,
                             -2 * d * nx,     -2 * d * ny,     -2 * d * nz,     1};
    for (int i = 0; i < 16; ++i)
        m_matrix[i] = static_cast<float>(rows[i]);
}

void MirrorPlane::set(const float values[6])
{
    set(Vec3f(values[0], values[1], values[2]), Vec3f(values[3], values[4], values[5]));
}

} // namespace dadozur
