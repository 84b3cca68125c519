#include "PhotonMapping/PhotonMap.h"

#include "PhotonMapping/CubeDirectionGrid.h"
#include "Status/Exception.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <numbers>

namespace dadozur {

namespace {

const char* const kSource = "PhotonMapping/PhotonMap";
const double kSqrt2 = std::sqrt(2.0);

template <typename Vector>
void resizeOrThrow(Vector& v, size_t n)
{
    try {
        v.resize(n);
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(kSource, __LINE__);
    }
}

// The kernel weight of the unit disc beyond a chord at distance t.
double chordWeight(double t)
{
    t = std::clamp(t, -1.0, 1.0);
    return (3.0 * std::acos(t) + t * (2.0 * t * t - 5.0) * std::sqrt(std::max(0.0, 1.0 - t * t))) / 6.0;
}

double cornerTerm(double a, double c, double b)
{
    return (2 * a * a * a * a - 4 * a * a * a * b + 3 * a * a * (b * b - 1) - 2 * a * b * (b * b - 3) +
            c * (b * (4 * c * c - 6 - 3 * b * c + 2 * b * b) + 3 * c - 2 * c * c * c)) /
           6.0;
}

// What an edge at distance a cuts off, together with its preceding edge of value b.
double cutOff(double a, double b)
{
    if (b <= -kSqrt2 || a >= 1.0)
        return 0.0;
    if (b >= kSqrt2)
        return std::numbers::pi / 2 - chordWeight(-a);
    const double s = std::sqrt(std::max(2.0 - b * b, 0.0));
    const double c = (s + b) / 2;
    if (a < c && a <= (b - s) / 2)
        return (std::numbers::pi / 2 - chordWeight(-a)) - chordWeight(b / kSqrt2);
    if (a < c && b <= 1.0)
        return chordWeight(a) / 2 - chordWeight(c) / 2 - cornerTerm(a, c, b);
    return chordWeight(a) / 2 + chordWeight(c) / 2 - cornerTerm(a, c, b);
}

void squaredDistance(const NearestPhotons& s, const Photon& p, float& d2)
{
    const float dx = s.position[0] - p.position[0];
    const float dy = s.position[1] - p.position[1];
    const float dz = s.position[2] - p.position[2];
    d2 = dx * dx + dy * dy + dz * dz;
}

// The unit axis along the smallest absolute component.
Vec3d smallestAxis(const Vec3d& d)
{
    const double x = std::abs(d.x), y = std::abs(d.y), z = std::abs(d.z);
    if (x < y)
        return x < z ? Vec3d(1, 0, 0) : Vec3d(0, 0, 1);
    return y < z ? Vec3d(0, 1, 0) : Vec3d(0, 0, 1);
}

Vec3d normalisedOrZero(const Vec3d& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

} // namespace

void NearestPhotons::prepare(int32_t count)
{
    if (count != max || distance2.size() != static_cast<size_t>(count) + 1) {
        resizeOrThrow(distance2, static_cast<size_t>(count) + 1);
        resizeOrThrow(photons, static_cast<size_t>(count) + 1);
        max = count;
    }
    found = 0;
    heapBuilt = false;
}

TangentOctagon::TangentOctagon() { std::fill(support, support + 8, -DBL_MAX); }

void TangentOctagon::add(double x, double y)
{
    const double v[8] = {x, x + y, y, y - x, -x, -x - y, -y, x - y};
    for (int k = 0; k < 8; ++k)
        support[k] = std::max(support[k], v[k]);
    ++count;
}

bool TangentOctagon::empty() const
{
    for (int k = 0; k < 4; ++k)
        if (-support[k + 4] > support[k])
            return true;
    return false;
}

double TangentOctagon::kernelArea(double r) const
{
    if (empty() || r <= 0.0)
        return 0.0;
    double a[8];
    for (int k = 0; k < 8; ++k)
        a[k] = support[k] / r;
    const double bracket = std::numbers::pi / 2 - cutOff(a[0], a[7]) - cutOff(a[1] / kSqrt2, a[0] * kSqrt2) -
                           cutOff(a[2], a[1]) - cutOff(a[3] / kSqrt2, a[2] * kSqrt2) - cutOff(a[4], a[3]) -
                           cutOff(a[5] / kSqrt2, a[4] * kSqrt2) - cutOff(a[6], a[5]) -
                           cutOff(a[7] / kSqrt2, a[6] * kSqrt2);
    return r * r * bracket;
}

PhotonMap::PhotonMap(int32_t maxPhotons, const CubeDirectionGrid* grid)
    : m_max(maxPhotons > 0 ? maxPhotons : 0), m_grid(grid)
{
    resizeOrThrow(m_photons, static_cast<size_t>(m_max) + 1);
}

void PhotonMap::store(float r, float g, float b, float x, float y, float z, float dx, float dy, float dz,
                      int32_t region, uint16_t normalCell, uint8_t depth, uint8_t flag)
{
    if (m_stored >= m_max)
        return;
    Photon& p = m_photons[static_cast<size_t>(++m_stored)];
    const float position[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        p.position[k] = position[k];
        m_boxMin[k] = std::min(m_boxMin[k], position[k]);
        m_boxMax[k] = std::max(m_boxMax[k], position[k]);
    }
    p.power[0] = r;
    p.power[1] = g;
    p.power[2] = b;
    p.region = region;
    p.normalCell = normalCell;
    p.depth = depth;
    p.flag = flag;
    const int theta = static_cast<int>(std::acos(std::clamp(dz, -1.0f, 1.0f)) * (256.0 / std::numbers::pi));
    p.theta = static_cast<uint8_t>(std::min(theta, 255));
    int phi = static_cast<int>(std::atan2(dy, dx) * (256.0 / (2.0 * std::numbers::pi)));
    if (phi < 0)
        phi += 256;
    p.phi = static_cast<uint8_t>(phi & 255);
}

void PhotonMap::scalePower(float factor)
{
    for (int32_t i = m_previousScale; i <= m_stored; ++i)
        for (float& c : m_photons[static_cast<size_t>(i)].power)
            c *= factor;
    m_previousScale = m_stored + 1;
}

void PhotonMap::balanceSegment(std::vector<Photon*>& pbal, std::vector<Photon*>& porg, int32_t index, int32_t start,
                               int32_t end, float bmin[3], float bmax[3])
{
    const int32_t n = end - start + 1;
    int32_t m = 1;
    while (4 * m <= n)
        m += m;
    const int32_t median = 3 * m <= n ? 2 * m + start - 1 : end - m + 1;

    int axis = 2;
    if (bmax[0] - bmin[0] > bmax[1] - bmin[1] && bmax[0] - bmin[0] > bmax[2] - bmin[2])
        axis = 0;
    else if (bmax[1] - bmin[1] > bmax[2] - bmin[2])
        axis = 1;

    std::nth_element(porg.begin() + start, porg.begin() + median, porg.begin() + end + 1,
                     [axis](const Photon* a, const Photon* b) { return a->position[axis] < b->position[axis]; });
    pbal[static_cast<size_t>(index)] = porg[static_cast<size_t>(median)];
    pbal[static_cast<size_t>(index)]->plane = static_cast<int16_t>(axis);
    const float split = porg[static_cast<size_t>(median)]->position[axis];

    if (median > start) {
        if (start < median - 1) {
            const float saved = bmax[axis];
            bmax[axis] = split;
            balanceSegment(pbal, porg, 2 * index, start, median - 1, bmin, bmax);
            bmax[axis] = saved;
        } else {
            pbal[static_cast<size_t>(2 * index)] = porg[static_cast<size_t>(start)];
        }
    }
    if (median < end) {
        if (median + 1 < end) {
            const float saved = bmin[axis];
            bmin[axis] = split;
            balanceSegment(pbal, porg, 2 * index + 1, median + 1, end, bmin, bmax);
            bmin[axis] = saved;
        } else {
            pbal[static_cast<size_t>(2 * index + 1)] = porg[static_cast<size_t>(end)];
        }
    }
}

void PhotonMap::balance()
{
    if (m_stored > 1) {
        std::vector<Photon*> porg, pbal;
        resizeOrThrow(porg, static_cast<size_t>(m_stored) + 1);
        resizeOrThrow(pbal, static_cast<size_t>(m_stored) + 1);
        for (int32_t i = 0; i <= m_stored; ++i)
            porg[static_cast<size_t>(i)] = &m_photons[static_cast<size_t>(i)];
        float bmin[3] = {m_boxMin[0], m_boxMin[1], m_boxMin[2]};
        float bmax[3] = {m_boxMax[0], m_boxMax[1], m_boxMax[2]};
        balanceSegment(pbal, porg, 1, 1, m_stored, bmin, bmax);

        // Into heap order in place, following the permutation's cycles.
        Photon* const base = m_photons.data();
        int32_t j = 1, hole = 1;
        Photon held = m_photons[1];
        for (int32_t i = 1; i <= m_stored; ++i) {
            const int32_t d = static_cast<int32_t>(pbal[static_cast<size_t>(j)] - base);
            pbal[static_cast<size_t>(j)] = nullptr;
            if (d != hole) {
                m_photons[static_cast<size_t>(j)] = m_photons[static_cast<size_t>(d)];
                j = d;
                continue;
            }
            m_photons[static_cast<size_t>(j)] = held;
            if (i < m_stored) {
                while (hole <= m_stored && !pbal[static_cast<size_t>(hole)])
                    ++hole;
                held = m_photons[static_cast<size_t>(hole)];
                j = hole;
            }
        }
    }
    m_halfStored = m_stored / 2;
}

void PhotonMap::locate(NearestPhotons& s, int32_t i) const
{
    const Photon& p = m_photons[static_cast<size_t>(i)];
    float d = 0.0f;
    int32_t second = 0;
    if (i <= m_halfStored) {
        d = s.position[p.plane] - p.position[p.plane];
        const int32_t first = d > 0.0f ? 2 * i + 1 : 2 * i;
        second = d > 0.0f ? 2 * i : 2 * i + 1;
        if (first <= m_stored)
            locate(s, first);
    }

    float d2;
    squaredDistance(s, p, d2);
    if (d2 < s.distance2[0] && p.depth >= s.minDepth && p.depth <= s.maxDepth && (s.region < 0 || p.region == s.region)) {
        if (s.found < s.max) {
            ++s.found;
            s.distance2[static_cast<size_t>(s.found)] = d2;
            s.photons[static_cast<size_t>(s.found)] = &p;
        } else {
            float* dist = s.distance2.data();
            const Photon** ph = s.photons.data();
            if (!s.heapBuilt) {
                const int32_t half = s.found >> 1;
                for (int32_t k = half; k >= 1; --k) {
                    int32_t parent = k;
                    const Photon* photon = ph[k];
                    const float dst = dist[k];
                    while (parent <= half) {
                        int32_t c = parent + parent;
                        if (c < s.found && dist[c] < dist[c + 1])
                            ++c;
                        if (dst >= dist[c])
                            break;
                        dist[parent] = dist[c];
                        ph[parent] = ph[c];
                        parent = c;
                    }
                    dist[parent] = dst;
                    ph[parent] = photon;
                }
                s.heapBuilt = true;
                // The radius shrinks to the farthest kept photon at once: a
                // photon farther than all kept ones must not replace one.
                dist[0] = dist[1];
            }
            if (d2 < dist[1]) {
                int32_t parent = 1, c = 2;
                while (c <= s.found) {
                    if (c < s.found && dist[c] < dist[c + 1])
                        ++c;
                    if (d2 > dist[c])
                        break;
                    dist[parent] = dist[c];
                    ph[parent] = ph[c];
                    parent = c;
                    c += c;
                }
                dist[parent] = d2;
                ph[parent] = &p;
                dist[0] = dist[1];
            }
        }
    }

    if (i <= m_halfStored && second <= m_stored && d * d < s.distance2[0])
        locate(s, second);
}

Color3f PhotonMap::estimate(const Vec3d& position, const Vec3d& normal, const PhotonEstimateParams& params,
                            int32_t& used) const
{
    used = 0;
    const Color3f black(0.0f, 0.0f, 0.0f);
    if (m_stored < 1 || params.maxPhotons < 1)
        return black;
    NearestPhotons& s = m_nearest;
    s.prepare(params.maxPhotons);
    resizeOrThrow(m_scratch, 2 * (static_cast<size_t>(params.maxPhotons) + 1));
    for (int k = 0; k < 3; ++k) {
        s.position[k] = static_cast<float>(position[k]);
        s.normal[k] = static_cast<float>(normal[k]);
    }
    s.region = params.region;
    s.distance2[0] = static_cast<float>(params.radius * params.radius);
    s.minDepth = params.minDepth;
    s.maxDepth = params.maxDepth;
    locate(s, 1);
    if (s.found <= 3)
        return black;

    const Vec3d t1 = normalisedOrZero(normal.cross(smallestAxis(normal)));
    const Vec3d t2 = normalisedOrZero(normal.cross(t1));
    const GatherPolygon& polygon = params.polygon;

    int32_t inside = 0;
    double meanSum = 0.0;
    float largest = 0.0f;
    std::vector<char> isInside(static_cast<size_t>(s.found) + 1, 0);
    for (int32_t k = 1; k <= s.found; ++k) {
        const Photon& p = *s.photons[static_cast<size_t>(k)];
        const Vec3d q = Vec3d(p.position[0], p.position[1], p.position[2]) - position;
        const double x = t1.dot(q), y = t2.dot(q);
        m_scratch[2 * static_cast<size_t>(k)] = x;
        m_scratch[2 * static_cast<size_t>(k) + 1] = y;
        if (polygon.contains(x, y)) {
            isInside[static_cast<size_t>(k)] = 1;
            const float d2 = static_cast<float>(x * x + y * y);
            s.distance2[static_cast<size_t>(k)] = d2;
            largest = std::max(largest, d2);
            ++inside;
            meanSum += (p.power[0] + p.power[1] + p.power[2]) / 3.0;
        }
    }
    if (inside == 0)
        return black;
    const double powerLimit = 100.0 * (meanSum / inside);
    const double r = s.found == params.maxPhotons ? std::sqrt(static_cast<double>(largest)) : params.radius;
    if (r <= 0.0)
        return black;

    TangentOctagon octants[8];
    TangentOctagon overall;
    double octantSum[8][3] = {};
    double sum[3] = {0.0, 0.0, 0.0};
    for (int32_t k = 1; k <= s.found; ++k) {
        if (!isInside[static_cast<size_t>(k)])
            continue;
        const Photon& p = *s.photons[static_cast<size_t>(k)];
        if ((p.power[0] + p.power[1] + p.power[2]) / 3.0 > powerLimit)
            continue;
        const double x = m_scratch[2 * static_cast<size_t>(k)];
        const double y = m_scratch[2 * static_cast<size_t>(k) + 1];
        int o = y < 0.0 ? 7 : 0;
        if (x < 0.0)
            o ^= 3;
        if (std::abs(x) < std::abs(y))
            o ^= 1;
        octants[o].add(x, y);
        overall.add(x, y);
        double w = 1.0 - s.distance2[static_cast<size_t>(k)] / (r * r);
        if (w <= 0.0)
            w = 0.0;
        const double agreement =
            m_grid && p.normalCell != 0xFFFF ? m_grid->directionOf(p.normalCell).dot(normal) : 1.0;
        const double weight = w * agreement;
        for (int c = 0; c < 3; ++c) {
            sum[c] += p.power[c] * weight;
            octantSum[o][c] += p.power[c] * weight;
        }
    }
    used = overall.count;
    if (used <= 3)
        return black;

    double octantTotal[3] = {0.0, 0.0, 0.0};
    double areaTotal = 0.0;
    int32_t densest = 0;
    for (int o = 0; o < 8; ++o) {
        // An octant's photons bound its outer part; its two sides are the
        // octant's own. Bounding those by the photons too would leave out a
        // strip along every side and make sparse estimates too bright.
        if (octants[o].count > 0) {
            double& first = octants[o].support[(o + 6) % 8];
            double& second = octants[o].support[(o + 3) % 8];
            first = std::max(first, 0.0);
            second = std::max(second, 0.0);
        }
        double area = octants[o].kernelArea(r);
        const int32_t n = octants[o].count;
        densest = std::max(densest, n);
        if (n < 16) {
            const double f = std::clamp((n - 4) / 12.0, 0.0, 1.0);
            area *= f;
            for (double& c : octantSum[o])
                c *= f;
        }
        if (area > 0.0) {
            areaTotal += area;
            for (int c = 0; c < 3; ++c)
                octantTotal[c] += octantSum[o][c];
        }
    }
    const double allArea = overall.kernelArea(r);
    const double blend = std::clamp((densest - 8) / 56.0, 0.0, 1.0);
    Color3f result;
    for (int c = 0; c < 3; ++c) {
        const double eOct = areaTotal > 0.0 ? octantTotal[c] / areaTotal : 0.0;
        const double eAll = allArea > 0.0 ? sum[c] / allArea : 0.0;
        result[c] = static_cast<float>(eAll + blend * (eOct - eAll));
    }
    return result;
}

} // namespace dadozur
