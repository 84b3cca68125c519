#include "PhotonMapping/CubeDirectionGrid.h"

#include <cmath>
#include <numbers>

namespace dadozur {

namespace {

const int32_t kResolutions[28] = {1,   1,   2,   3,   4,    6,    9,    13,   18,   26,   36,   52,   73,   104,
                                  147, 209, 295, 418, 591, 836, 1182, 1672, 2364, 3344, 4729, 6688, 9459, 13377};

} // namespace

int32_t CubeDirectionGrid::resolutionForBits(int32_t bits)
{
    if (bits < 5)
        return 0;
    if (bits > 32)
        bits = 32;
    return kResolutions[bits - 5];
}

CubeDirectionGrid::CubeDirectionGrid(int32_t resolution)
    : m_a(resolution > 0 ? resolution : 1), m_b(2 * m_a - 1), m_inverseA(1.0 / m_a), m_faceCells(6 * m_b * m_b),
      m_firstCorner(m_faceCells + 12 * m_b), m_tangent(static_cast<size_t>(m_b))
{
    for (int32_t i = 0; i < m_b; ++i)
        m_tangent[static_cast<size_t>(i)] = std::tan(((i + 1) * m_inverseA - 1.0) * std::numbers::pi / 4.0);
}

// Cell of face axis k (side s) at (i, j); a coordinate of -1 or b leaves the
// face onto an edge, both onto a corner.
int32_t CubeDirectionGrid::number(int k, int s, int i, int j) const
{
    const int u = (k + 1) % 3;
    const int v = (k + 2) % 3;
    const bool iOut = i < 0 || i >= m_b;
    const bool jOut = j < 0 || j >= m_b;
    if (!iOut && !jOut)
        return i + m_b * (j + m_b * (k + 3 * s));
    int positive[3];
    positive[k] = s;
    if (iOut && jOut) {
        positive[u] = i >= m_b ? 1 : 0;
        positive[v] = j >= m_b ? 1 : 0;
        return m_firstCorner + positive[0] + 2 * positive[1] + 4 * positive[2];
    }
    int along, m, other;
    if (iOut) {
        along = v;
        m = j;
        other = u;
        positive[u] = i >= m_b ? 1 : 0;
    } else {
        along = u;
        m = i;
        other = v;
        positive[v] = j >= m_b ? 1 : 0;
    }
    const int lower = k < other ? k : other;
    const int higher = k < other ? other : k;
    const int edge = 4 * along + positive[lower] + 2 * positive[higher];
    return m_faceCells + m_b * edge + m;
}

uint16_t CubeDirectionGrid::cellOf(const Vec3d& d) const
{
    const double ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z);
    int k;
    double largest;
    if (az > std::max(ax, ay)) {
        k = 2;
        largest = az;
    } else if (ay > ax) {
        k = 1;
        largest = ay;
    } else {
        k = 0;
        largest = ax;
    }
    const int s = d[k] < 0.0 ? 0 : 1;
    const double w = 1.0 / largest;
    const double alpha = std::atan(d[(k + 1) % 3] * w);
    const double beta = std::atan(d[(k + 2) % 3] * w);
    const int i = static_cast<int>((alpha * 4.0 / std::numbers::pi + 1.0) * m_a + 0.5) - 1;
    const int j = static_cast<int>((beta * 4.0 / std::numbers::pi + 1.0) * m_a + 0.5) - 1;
    return static_cast<uint16_t>(number(k, s, i, j));
}

Vec3d CubeDirectionGrid::directionOf(int32_t c) const
{
    if (c < m_faceCells) {
        const int i = c % m_b;
        const int j = (c / m_b) % m_b;
        const int f = c / (m_b * m_b);
        const int k = f % 3;
        const double sigma = f < 3 ? -1.0 : 1.0;
        const double ti = m_tangent[static_cast<size_t>(i)];
        const double tj = m_tangent[static_cast<size_t>(j)];
        const double length = std::sqrt(ti * ti + tj * tj + 1.0);
        Vec3d d;
        d[k] = sigma / length;
        d[(k + 1) % 3] = ti / length;
        d[(k + 2) % 3] = tj / length;
        return d;
    }
    if (c < m_firstCorner) {
        const int m = (c - m_faceCells) % m_b;
        const int e = (c - m_faceCells) / m_b;
        const int along = e / 4;
        static const double kFirst[4] = {-1, 1, -1, 1};
        static const double kSecond[4] = {-1, -1, 1, 1};
        const double tm = m_tangent[static_cast<size_t>(m)];
        const double length = std::sqrt(tm * tm + 2.0);
        Vec3d d;
        d[along] = tm / length;
        const int lower = along == 0 ? 1 : 0;
        const int higher = along == 2 ? 1 : 2;
        d[lower] = kFirst[e % 4] / length;
        d[higher] = kSecond[e % 4] / length;
        return d;
    }
    const int code = c - m_firstCorner;
    const double r = 1.0 / std::sqrt(3.0);
    return Vec3d(code & 1 ? r : -r, code & 2 ? r : -r, code & 4 ? r : -r);
}

int32_t CubeDirectionGrid::neighbours(int32_t c, int32_t out[8]) const
{
    if (c < 0 || c >= m_faceCells)
        return 0;
    const int i = c % m_b;
    const int j = (c / m_b) % m_b;
    const int f = c / (m_b * m_b);
    int n = 0;
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj)
            if (di != 0 || dj != 0)
                out[n++] = number(f % 3, f / 3, i + di, j + dj);
    return n;
}

} // namespace dadozur
