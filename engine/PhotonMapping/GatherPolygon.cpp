#include "PhotonMapping/GatherPolygon.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace dadozur {

namespace {
constexpr double kTwoPi = 6.28318530717958647692;

float rayAngle(int32_t k, int32_t n) { return static_cast<float>(kTwoPi * k / n); }
} // namespace

GatherPolygon::GatherPolygon(int32_t n)
    : m_n(n < 8 ? 8 : n), m_radii(static_cast<size_t>(m_n), DBL_MAX), m_edges(static_cast<size_t>(m_n), Edge{0, 0, 0})
{
}

void GatherPolygon::fillOpen(int32_t i, int32_t j, double value)
{
    for (int32_t k = i + 1; k < j; ++k)
        m_radii[static_cast<size_t>(k % m_n)] = value;
}

void GatherPolygon::clampRadii(double value)
{
    for (double& r : m_radii)
        r = std::min(r, value);
}

void GatherPolygon::vertex(int32_t k, double& x, double& y) const
{
    const float theta = rayAngle(k % m_n, m_n);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const double r = m_radii[static_cast<size_t>(k % m_n)];
    x = m_centre[0] + r * c;
    y = m_centre[1] + r * s;
}

void GatherPolygon::computeEdges()
{
    for (int32_t k = 0; k < m_n; ++k) {
        double px, py, qx, qy;
        vertex(k, px, py);
        vertex(k + 1, qx, qy);
        Edge& e = m_edges[static_cast<size_t>(k)];
        e.a = -(qy - py);
        e.b = qx - px;
        e.c = e.a * px + e.b * py;
    }
}

int32_t GatherPolygon::rayAt(double x, double y, double shift) const
{
    const float theta = std::atan2(static_cast<float>(y - m_centre[1]), static_cast<float>(x - m_centre[0]));
    const int32_t k = static_cast<int32_t>(m_n + m_n * theta / kTwoPi + shift);
    return k % m_n;
}

bool GatherPolygon::contains(double x, double y) const
{
    const Edge& e = m_edges[static_cast<size_t>(rayAt(x, y, 0.0))];
    return e.a * x + e.b * y > e.c;
}

void GatherPolygon::makeRegular(double r)
{
    std::fill(m_radii.begin(), m_radii.end(), r);
    computeEdges();
}

} // namespace dadozur
