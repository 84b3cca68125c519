#include "PhotonMapping/GatherPolygon.h"

#include "PhotonMapping/PhotonMapUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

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
    const float theta = static_cast<float>(fastAngle(y - m_centre[1], x - m_centre[0]));
    const int32_t k = static_cast<int32_t>(m_n + m_n * theta / kTwoPi + shift);
    return k % m_n;
}

bool GatherPolygon::contains(double x, double y) const
{
    const Edge& e = m_edges[static_cast<size_t>(rayAt(x, y, 0.0))];
    return inHalfPlane(e.a, e.b, e.c, x, y);
}

void GatherPolygon::makeRegular(double r)
{
    std::fill(m_radii.begin(), m_radii.end(), r);
    computeEdges();
}

} // namespace dadozur

namespace dadozur {

GatherPolygonBuilder::GatherPolygonBuilder(Feeler feeler, const Vec3d& t1, const Vec3d& t2, double maxRadius)
    : m_feeler(std::move(feeler)), m_t1(t1), m_t2(t2), m_radius(maxRadius)
{
}

void GatherPolygonBuilder::castFeeler(FeelerSample& s, int32_t k)
{
    const int32_t n = m_polygon->size();
    const float theta = rayAngle(k % n, n);
    const double c = std::cos(theta), sn = std::sin(theta);
    s.index = k;
    s.direction = c * m_t1 + sn * m_t2;
    Vec3d normal(0.0, 0.0, 0.0);
    s.hitId = -1;
    s.backFacing = false;
    s.distance = m_feeler(m_origin, s.direction, s.hitId, normal, s.backFacing);
    ++m_feelers;
    if (s.distance == DBL_MAX)
        s.hitId = -1;
    s.hit[0] = c * (s.hitId >= 0 ? s.distance : 0.0);
    s.hit[1] = sn * (s.hitId >= 0 ? s.distance : 0.0);
    double wx = normal.dot(m_t1), wy = normal.dot(m_t2);
    if (wx * c + wy * sn < 0.0) {
        wx = -wx;
        wy = -wy;
    }
    const double l = std::sqrt(wx * wx + wy * wy);
    s.wallNormal[0] = l > 0.0 ? wx / l : 0.0;
    s.wallNormal[1] = l > 0.0 ? wy / l : 0.0;
    m_polygon->setRadius(k % n, s.distance);
}

void GatherPolygonBuilder::build(GatherPolygon& polygon, double firstRadii[8], const Vec3d& origin)
{
    m_polygon = &polygon;
    m_origin = origin;
    ++m_builds;
    const int32_t n = polygon.size();
    const int32_t step = n / 8;
    FeelerSample samples[9];
    for (int k = 0; k < 8; ++k) {
        castFeeler(samples[k], k * step);
        firstRadii[k] = (samples[k].hitId < 0 || samples[k].backFacing) ? DBL_MAX : samples[k].distance;
    }
    samples[8] = samples[0];
    samples[8].index = n;
    for (int k = 0; k < 8; ++k)
        refine(samples[k], samples[k + 1]);
    polygon.clampRadii(m_radius + 0.01);
    polygon.computeEdges();
}

int32_t GatherPolygonBuilder::rayBetween(const FeelerSample& a, const FeelerSample& b, double x, double y,
                                         double shift) const
{
    int32_t k = m_polygon->rayAt(x, y, shift);
    if (k == 0 && b.index == m_polygon->size())
        k = b.index;
    return (k >= a.index && k <= b.index) ? k : -1;
}

// Where sample s's wall line meets the circle of the maximum radius, as a ray number.
int32_t GatherPolygonBuilder::crossing(const FeelerSample& s, const FeelerSample& a, const FeelerSample& b,
                                       bool backward) const
{
    if (s.hitId < 0)
        return -1;
    const double wx = s.wallNormal[0], wy = s.wallNormal[1];
    const double tx = -wy, ty = wx;
    const double c = s.hit[0] * wx + s.hit[1] * wy;
    if (m_radius <= c)
        return -1;
    const double h = std::sqrt(m_radius * m_radius - c * c);
    const double pt = s.hit[0] * tx + s.hit[1] * ty;
    const double s1 = -pt - h, s2 = -pt + h;
    double param;
    if (!backward) {
        if (s1 > 0)
            param = s1;
        else if (s2 > 0)
            param = s2;
        else
            return -1;
    } else {
        if (s2 < 0)
            param = s2;
        else if (s1 < 0)
            param = s1;
        else
            return -1;
    }
    const double x = s.hit[0] + param * tx, y = s.hit[1] + param * ty;
    const double shift = backward == (m_radius > s.distance) ? 1.0 : 0.0;
    return rayBetween(a, b, x, y, shift);
}

void GatherPolygonBuilder::fillFromLine(const FeelerSample& a, const FeelerSample& b)
{
    const int32_t n = m_polygon->size();
    const double xi = a.hit[0], yi = a.hit[1], xj = b.hit[0], yj = b.hit[1];
    for (int32_t k = a.index + 1; k < b.index; ++k) {
        const float theta = rayAngle(k % n, n);
        const double denominator = std::cos(theta) * (yi - yj) + std::sin(theta) * (xj - xi);
        const double r = denominator != 0.0 ? (xj * yi - yj * xi) / denominator : DBL_MAX;
        m_polygon->setRadius(k % n, r > 0.0 ? r : DBL_MAX);
    }
}

void GatherPolygonBuilder::refine(const FeelerSample& a, const FeelerSample& b)
{
    if (b.index - a.index < 2)
        return;
    if (a.hitId == b.hitId) {
        if (a.hitId >= 0)
            fillFromLine(a, b);
        else
            m_polygon->fillOpen(a.index, b.index, DBL_MAX);
        return;
    }
    // The two wall lines: parallel (0), the same line (2) or meeting at a corner (1).
    int result = 0;
    double cx = 0.0, cy = 0.0;
    if (a.hitId >= 0 && b.hitId >= 0) {
        const double a1 = a.wallNormal[0], b1 = a.wallNormal[1], c1 = a1 * a.hit[0] + b1 * a.hit[1];
        const double a2 = b.wallNormal[0], b2 = b.wallNormal[1], c2 = a2 * b.hit[0] + b2 * b.hit[1];
        const double det = a1 * b2 - a2 * b1;
        if (std::abs(det) > 1e-8) {
            result = 1;
            cx = (c1 * b2 - c2 * b1) / det;
            cy = (a1 * c2 - a2 * c1) / det;
        } else if (std::abs(c1 - c2 * (a1 * a2 + b1 * b2)) < 1e-8) {
            result = 2;
        }
    }
    if (result == 2) {
        fillFromLine(a, b);
        return;
    }
    const bool farA = a.hitId < 0 || a.distance >= m_radius;
    const bool farB = b.hitId < 0 || b.distance >= m_radius;
    int32_t next;
    if (result == 1) {
        const bool inside = std::sqrt(cx * cx + cy * cy) < m_radius;
        if (farA && farB && !inside) {
            m_polygon->fillOpen(a.index, b.index, DBL_MAX);
            return;
        }
        if (farA && !inside) {
            next = rayBetween(a, b, cx, cy, 1.0);
            if (next == -1)
                next = crossing(b, a, b, true);
        } else if (farB && !inside) {
            next = rayBetween(a, b, cx, cy, 0.0);
            if (next == -1)
                next = crossing(a, a, b, false);
        } else {
            next = rayBetween(a, b, cx, cy, 0.5);
        }
        if (next == -1)
            next = (a.index + b.index) / 2;
    } else {
        const int32_t r1 = crossing(a, a, b, false);
        const int32_t r2 = crossing(b, a, b, true);
        const double m = (a.index + b.index) / 2.0;
        if (r1 < 0 && r2 < 0) {
            if (farA && farB) {
                m_polygon->fillOpen(a.index, b.index, DBL_MAX);
                return;
            }
            next = static_cast<int32_t>(m);
        } else if (r1 < 0) {
            next = r2;
        } else if (r2 < 0) {
            next = r1;
        } else {
            next = std::abs(r2 - m) <= std::abs(r1 - m) ? r2 : r1;
        }
    }
    if (next == a.index)
        next = a.index + 1;
    else if (next == b.index)
        next = b.index - 1;
    if (next <= a.index || next >= b.index)
        next = (a.index + b.index) / 2;
    FeelerSample middle;
    castFeeler(middle, next);
    refine(a, middle);
    refine(middle, b);
}

} // namespace dadozur
