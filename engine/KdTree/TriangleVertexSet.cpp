#include "KdTree/TriangleVertexSet.h"

#include <algorithm>

#include "Status/Exception.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif
#include <new>

namespace dadozur {

namespace {

const char* const kSource = "KdTree/TriangleSet";

// Face bits: x, y, z below in bits 0-2, x, y, z above in bits 3-5; a
// coordinate below counts only there.
inline int32_t outcode(const double* p, const double* below, const double* above)
{
#if defined(__SSE2__)
    const __m128d xy = _mm_loadu_pd(p);
    const int32_t under = _mm_movemask_pd(_mm_cmplt_pd(xy, _mm_loadu_pd(below))) | (p[2] < below[2]) << 2;
    const int32_t over = (_mm_movemask_pd(_mm_cmpgt_pd(xy, _mm_loadu_pd(above))) | (p[2] > above[2]) << 2) & ~under;
#else
    const int32_t under = (p[0] < below[0]) | (p[1] < below[1]) << 1 | (p[2] < below[2]) << 2;
    const int32_t over = ((p[0] > above[0]) | (p[1] > above[1]) << 1 | (p[2] > above[2]) << 2) & ~under;
#endif
    return under | over << 3;
}

// Whether the triangle with vertices p touches the box lo-hi enlarged to
// grownLo-grownHi; see overlapsBox. Written into each caller: a build asks it
// for tens of millions of boxes, and a call costs a good share of one.
// The same from the vertices' outcodes against lo-hi.
[[gnu::always_inline]] inline bool touchesBoxByCodes(const double (&p)[3][3], const int32_t (&codes)[3], const double* lo,
                                                     const double* hi, const double* grownLo, const double* grownHi)
{
    if (codes[0] == 0 || codes[1] == 0 || codes[2] == 0)
        return true;
    if ((codes[0] & codes[1] & codes[2]) != 0)
        return false;

    // An edge that crosses a face plane of the box inside the face (which
    // face is found first does not matter).
    auto crossesFace = [&](int a, int b) __attribute__((always_inline)) {
        if ((codes[a] & codes[b]) != 0)
            return false;
        const double d[3] = {p[b][0] - p[a][0], p[b][1] - p[a][1], p[b][2] - p[a][2]};
        for (int32_t faces = codes[a] | codes[b]; faces != 0; faces &= faces - 1) {
            const int bit = __builtin_ctz(static_cast<uint32_t>(faces));
            const int axis = bit < 3 ? bit : bit - 3;
            const double plane = bit < 3 ? lo[axis] : hi[axis];
            const double da = d[axis];
            if (da == 0.0)
                continue;
            const double s = (plane - p[a][axis]) / da;
            const double x[3] = {p[a][0] + s * d[0], p[a][1] + s * d[1], p[a][2] + s * d[2]};
            if ((outcode(x, grownLo, grownHi) & ~(1 << bit)) == 0)
                return true;
        }
        return false;
    };
    if (crossesFace(0, 1) || crossesFace(1, 2) || crossesFace(2, 0))
        return true;

    // A triangle crossing the box with all vertices and edges outside meets
    // one of its main diagonals: the ray test's steps on scalars, the
    // triangle's edges and the products of the diagonals' components with
    // the second edge taken once for all four (a diagonal differs from the
    // first only in signs, and a sign changes a product exactly).
    const double dx = grownHi[0] - grownLo[0], dy = grownHi[1] - grownLo[1], dz = grownHi[2] - grownLo[2];
    const double e1x = p[1][0] - p[0][0], e1y = p[1][1] - p[0][1], e1z = p[1][2] - p[0][2];
    const double e2x = p[2][0] - p[0][0], e2y = p[2][1] - p[0][1], e2z = p[2][2] - p[0][2];
    const double yz = dy * e2z, zy = dz * e2y, zx = dz * e2x, xz = dx * e2z, xy = dx * e2y, yx = dy * e2x;
    const double lx = grownLo[0] - p[0][0], ly = grownLo[1] - p[0][1], lz = grownLo[2] - p[0][2];
    auto meets = [&](double ddx, double ddy, double ddz, double qx, double qy, double qz, double sx, double sy,
                     double sz) __attribute__((always_inline)) {
        const double det = e1x * qx + e1y * qy + e1z * qz;
        if (det > -1e-6 && det < 1e-6)
            return false;
        const double u = (sx * qx + sy * qy + sz * qz) / det;
        if (u < 0.0 || u > 1.0)
            return false;
        const double rx = sy * e1z - sz * e1y, ry = sz * e1x - sx * e1z, rz = sx * e1y - sy * e1x;
        const double w = (ddx * rx + ddy * ry + ddz * rz) / det;
        if (w < 0.0 || u + w > 1.0)
            return false;
        const double t = (e2x * rx + e2y * ry + e2z * rz) / det;
        return t >= 0.0 && t <= 1.0;
    };
    // From (minx, miny, minz) along (dx, dy, dz), from (maxx, miny, minz)
    // along (-dx, dy, dz), from (minx, maxy, minz) along (dx, -dy, dz), from
    // (minx, miny, maxz) along (dx, dy, -dz).
    return meets(dx, dy, dz, yz - zy, zx - xz, xy - yx, lx, ly, lz) ||
           meets(-dx, dy, dz, yz - zy, zx + xz, -xy - yx, grownHi[0] - p[0][0], ly, lz) ||
           meets(dx, -dy, dz, -yz - zy, zx - xz, xy + yx, lx, grownHi[1] - p[0][1], lz) ||
           meets(dx, dy, -dz, yz + zy, -zx - xz, xy - yx, lx, ly, grownHi[2] - p[0][2]);
}

[[gnu::always_inline]] inline bool triangleTouchesBox(const double (&p)[3][3], const double* lo, const double* hi,
                                                      const double* grownLo, const double* grownHi)
{
    const int32_t codes[3] = {outcode(p[0], lo, hi), outcode(p[1], lo, hi), outcode(p[2], lo, hi)};
    return touchesBoxByCodes(p, codes, lo, hi, grownLo, grownHi);
}

// The least float not below d and the greatest not above it: a float is
// below d exactly when it is below the first, above d when above the second.
inline float floatUp(double d)
{
    // Most bounds are floats already: the planes of the splits.
    const float same = static_cast<float>(d);
    if (static_cast<double>(same) == d)
        return same;
    if (std::isnan(d))
        return NAN; // compares false either way
    if (!(d < FLT_MAX))
        return d > FLT_MAX ? INFINITY : FLT_MAX;
    if (!(d > -FLT_MAX))
        return d == -INFINITY ? -INFINITY : -FLT_MAX;
    const float f = static_cast<float>(d);
    return static_cast<double>(f) < d ? std::nextafter(f, INFINITY) : f;
}

inline float floatDown(double d) { return -floatUp(-d); }

} // namespace

TriangleVertexSet::TestBox::TestBox(const Box3d& b, const Vec3d& epsilon)
    : box(b), grown(b.min - epsilon, b.max + epsilon)
{
    for (int axis = 0; axis < 3; ++axis) {
        lo[axis] = floatUp(b.min[axis]);
        hi[axis] = floatDown(b.max[axis]);
    }
    // A fourth lane that never counts.
    lo[3] = -INFINITY;
    hi[3] = INFINITY;
}

bool TriangleVertexSet::boundsDecide(const Box3d& box, const Vec3d& epsilon)
{
    // An edge's point on a face plane is off the edge by a few units in the
    // last place of the largest coordinate; the margin must hold it many
    // times over.
    double largest = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        largest = std::max({largest, std::fabs(box.min[axis]), std::fabs(box.max[axis])});
    const double margin = std::min({epsilon.x, epsilon.y, epsilon.z});
    return largest < DBL_MAX && margin < DBL_MAX && margin >= std::ldexp(largest, -40);
}

TriangleVertexSet::TriangleVertexSet(int32_t count) : m_count(count > 0 ? count : 0)
{
    if (m_count > 0) {
        // A large scene's vertices lie in large pages: the kd-tree's rays
        // read them all over the array. Nine floats a triangle, unpadded:
        // with each triangle on a cache line of its own the rays take
        // longer, the array's size counting more than the lines a triangle
        // spans.
        if (!m_vertexRoom.allocate(static_cast<size_t>(m_count) * 9 * sizeof(float)))
            throw new OutOfMemoryException(kSource, __LINE__);
        m_vertices = static_cast<float*>(m_vertexRoom.data());
    }
}

TriangleVertexSet::~TriangleVertexSet()
{
    delete[] m_integers;
    delete[] m_idPairs;
}

void TriangleVertexSet::allocateIntegers()
{
    if (m_count <= 0 || m_integers)
        return;
    m_integers = new (std::nothrow) int32_t[static_cast<size_t>(m_count)];
    if (!m_integers)
        throw new OutOfMemoryException(kSource, __LINE__);
}

void TriangleVertexSet::allocateIdPairs()
{
    if (m_count <= 0 || m_idPairs)
        return;
    m_idPairs = new (std::nothrow) int32_t[static_cast<size_t>(m_count) * 2]();
    if (!m_idPairs)
        throw new OutOfMemoryException(kSource, __LINE__);
}

void TriangleVertexSet::setIdPair(int32_t index, int32_t first, int32_t second)
{
    m_idPairs[2 * index] = first;
    m_idPairs[2 * index + 1] = second;
}

void TriangleVertexSet::idPair(int32_t index, int32_t pair[2]) const
{
    pair[0] = m_idPairs[2 * index];
    pair[1] = m_idPairs[2 * index + 1];
}

void TriangleVertexSet::setTriangle(int32_t index, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2)
{
    float* v = m_vertices + static_cast<size_t>(index) * 9;
    const Vec3f* points[3] = {&p0, &p1, &p2};
    for (int k = 0; k < 3; ++k)
        for (int axis = 0; axis < 3; ++axis)
            v[3 * k + axis] = (*points[k])[axis];
}

void TriangleVertexSet::triangle(int32_t index, Vec3d& p0, Vec3d& p1, Vec3d& p2) const
{
    const float* v = m_vertices + static_cast<size_t>(index) * 9;
    p0 = Vec3d(v[0], v[1], v[2]);
    p1 = Vec3d(v[3], v[4], v[5]);
    p2 = Vec3d(v[6], v[7], v[8]);
}

void TriangleVertexSet::triangle(int32_t index, Vec3f& p0, Vec3f& p1, Vec3f& p2) const
{
    const float* v = m_vertices + static_cast<size_t>(index) * 9;
    p0 = Vec3f(v[0], v[1], v[2]);
    p1 = Vec3f(v[3], v[4], v[5]);
    p2 = Vec3f(v[6], v[7], v[8]);
}

void TriangleVertexSet::boundingBox(int32_t index, Box3d& box) const
{
    Vec3d p[3];
    triangle(index, p[0], p[1], p[2]);
    box.makeEmpty();
    for (const Vec3d& q : p)
        box.extendBy(q);
}

bool TriangleVertexSet::rayTriangle(const Vec3d& o, const Vec3d& d, const Vec3d& p0, const Vec3d& p1,
                                    const Vec3d& p2, double& t, double& u, double& v, double& det)
{
    const Vec3d e1 = p1 - p0;
    const Vec3d e2 = p2 - p0;
    const Vec3d p = d.cross(e2);
    det = e1.dot(p);
    if (det > -1e-6 && det < 1e-6)
        return false;
    const Vec3d s = o - p0;
    u = s.dot(p) / det;
    if (u < 0.0 || u > 1.0)
        return false;
    const Vec3d q = s.cross(e1);
    v = d.dot(q) / det;
    if (v < 0.0 || u + v > 1.0)
        return false;
    t = e2.dot(q) / det;
    return true;
}

bool TriangleVertexSet::intersect(int32_t index, const IntersectionRay& ray, IntersectionHit& hit) const
{
    if (ray.allowedPairs && m_idPairs &&
        !ray.allowedPairs->contains(m_idPairs[2 * index], m_idPairs[2 * index + 1]))
        return false;
    Vec3d p0, p1, p2;
    triangle(index, p0, p1, p2);
    double t, u, v, det;
    if (!rayTriangle(ray.origin, ray.direction, p0, p1, p2, t, u, v, det))
        return false;
    fillHit(ray, index, t, u, v, det, hit);
    return true;
}

inline void TriangleVertexSet::fillHit(const IntersectionRay& ray, int32_t index, double t, double u, double v,
                                       double det, IntersectionHit& hit) const
{
    hit.t = t;
    hit.u = static_cast<float>(u);
    hit.v = static_cast<float>(v);
    hit.backFacing = det < 0.0;
    hit.objectIndex = index;
    hit.point = ray.origin + t * ray.direction;
    hit.hitSet = this;
    // A set without pairs reports none: the record may hold an earlier hit's.
    if (m_idPairs) {
        hit.idPair[0] = m_idPairs[2 * index];
        hit.idPair[1] = m_idPairs[2 * index + 1];
    } else {
        hit.idPair[0] = hit.idPair[1] = -1;
    }
}

namespace {
// Slightly above 1: a numerator beyond the determinant by this much is a
// miss whatever the rounding of the quotient.
constexpr double kBorderMargin = 1.0 + 1e-9;
} // namespace

bool TriangleVertexSet::intersectRun(const int32_t* indices, uint32_t count, const IntersectionRay& ray, double tNear,
                                     double tFar, IntersectionHit& hit, bool fetched) const
{
    double limit = std::min(tFar, hit.t);
    int32_t best = -1;
    double bestU = 0.0, bestV = 0.0, bestDet = 0.0;
    const bool filtered = ray.allowedPairs && m_idPairs;
    const double ox = ray.origin.x, oy = ray.origin.y, oz = ray.origin.z;
    const double dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
    // The run's triangles lie anywhere in the set: all of them are asked for
    // before the first is tested, so that they arrive together.
    for (uint32_t k = 0; !fetched && k < count; ++k) {
        const float* v = m_vertices + static_cast<size_t>(indices[k]) * 9;
        __builtin_prefetch(v, 0, 3);
        __builtin_prefetch(v + 8, 0, 3);
    }
    // One triangle, in full.
    auto test = [&](int32_t index) {
        // The same arithmetic as rayTriangle, written out on scalars.
        const float* v = m_vertices + static_cast<size_t>(index) * 9;
        const double x0 = v[0], y0 = v[1], z0 = v[2];
        const double e1x = v[3] - x0, e1y = v[4] - y0, e1z = v[5] - z0;
        const double e2x = v[6] - x0, e2y = v[7] - y0, e2z = v[8] - z0;
        const double px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
        const double det = e1x * px + e1y * py + e1z * pz;
        if (det > -1e-6 && det < 1e-6)
            return;
        const double sx = ox - x0, sy = oy - y0, sz = oz - z0;
        // Most triangles are missed: the numerators against the determinant
        // reject them without a division; the margin leaves every case near
        // the border to the exact test below.
        const double uNum = sx * px + sy * py + sz * pz;
        const double absDet = det < 0.0 ? -det : det;
        const double uScaled = det < 0.0 ? -uNum : uNum;
        if (uScaled < 0.0 || uScaled > absDet * kBorderMargin)
            return;
        const double qx = sy * e1z - sz * e1y, qy = sz * e1x - sx * e1z, qz = sx * e1y - sy * e1x;
        const double wNum = dx * qx + dy * qy + dz * qz;
        const double wScaled = det < 0.0 ? -wNum : wNum;
        if (wScaled < 0.0 || uScaled + wScaled > absDet * kBorderMargin)
            return;
        const double u = uNum / det;
        if (u < 0.0 || u > 1.0)
            return;
        const double w = wNum / det;
        if (w < 0.0 || u + w > 1.0)
            return;
        const double t = (e2x * qx + e2y * qy + e2z * qz) / det;
        if (tNear <= t && t < limit) {
            limit = t;
            best = index;
            bestU = u;
            bestV = w;
            bestDet = det;
        }
    };
    uint32_t i = 0;
#if defined(__SSE2__)
    if (!filtered) {
        // Two triangles at a time through the rejections above, in the same
        // operations lane by lane: only those they would let through are
        // tested in full, in their order. Four at a time in wider registers
        // the rays are no faster: the runs they meet hold about three, and
        // the triangles' coming from memory takes the time.
        const __m128d rdx = _mm_set1_pd(dx), rdy = _mm_set1_pd(dy), rdz = _mm_set1_pd(dz);
        const __m128d rox = _mm_set1_pd(ox), roy = _mm_set1_pd(oy), roz = _mm_set1_pd(oz);
        const __m128d sign = _mm_set1_pd(-0.0), zero = _mm_setzero_pd();
        const __m128d small = _mm_set1_pd(1e-6), minusSmall = _mm_set1_pd(-1e-6);
        const __m128d margin = _mm_set1_pd(kBorderMargin);
        const __m128d one = _mm_set1_pd(1.0), near = _mm_set1_pd(tNear);
        // A last triangle without a partner goes in both lanes, the second
        // one left out.
        for (; i < count; i += 2) {
            const bool pair = i + 1 < count;
            const int lanesUsed = pair ? 3 : 1;
            const float* a = m_vertices + static_cast<size_t>(indices[i]) * 9;
            const float* b = m_vertices + static_cast<size_t>(indices[pair ? i + 1 : i]) * 9;
            // The nine floats of both, four at a time, paired lane by lane
            // and widened two at a time (exactly, as one by one).
            const __m128 a0 = _mm_loadu_ps(a), a1 = _mm_loadu_ps(a + 4);
            const __m128 b0 = _mm_loadu_ps(b), b1 = _mm_loadu_ps(b + 4);
            const __m128 low0 = _mm_unpacklo_ps(a0, b0), high0 = _mm_unpackhi_ps(a0, b0);
            const __m128 low1 = _mm_unpacklo_ps(a1, b1), high1 = _mm_unpackhi_ps(a1, b1);
            const __m128d x0 = _mm_cvtps_pd(low0), y0 = _mm_cvtps_pd(_mm_movehl_ps(low0, low0));
            const __m128d z0 = _mm_cvtps_pd(high0);
            const __m128d x1 = _mm_cvtps_pd(_mm_movehl_ps(high0, high0)), y1 = _mm_cvtps_pd(low1);
            const __m128d z1 = _mm_cvtps_pd(_mm_movehl_ps(low1, low1));
            const __m128d x2 = _mm_cvtps_pd(high1), y2 = _mm_cvtps_pd(_mm_movehl_ps(high1, high1));
            const __m128d z2 = _mm_set_pd(static_cast<double>(b[8]), static_cast<double>(a[8]));
            const __m128d e1x = _mm_sub_pd(x1, x0), e1y = _mm_sub_pd(y1, y0), e1z = _mm_sub_pd(z1, z0);
            const __m128d e2x = _mm_sub_pd(x2, x0), e2y = _mm_sub_pd(y2, y0), e2z = _mm_sub_pd(z2, z0);
            const __m128d px = _mm_sub_pd(_mm_mul_pd(rdy, e2z), _mm_mul_pd(rdz, e2y));
            const __m128d py = _mm_sub_pd(_mm_mul_pd(rdz, e2x), _mm_mul_pd(rdx, e2z));
            const __m128d pz = _mm_sub_pd(_mm_mul_pd(rdx, e2y), _mm_mul_pd(rdy, e2x));
            const __m128d det =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(e1x, px), _mm_mul_pd(e1y, py)), _mm_mul_pd(e1z, pz));
            __m128d reject = _mm_and_pd(_mm_cmpgt_pd(det, minusSmall), _mm_cmplt_pd(det, small));
            const __m128d sx = _mm_sub_pd(rox, x0), sy = _mm_sub_pd(roy, y0), sz = _mm_sub_pd(roz, z0);
            const __m128d uNum =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(sx, px), _mm_mul_pd(sy, py)), _mm_mul_pd(sz, pz));
            // Negating flips the sign bit alone, as the scalar code does.
            const __m128d negative = _mm_and_pd(_mm_cmplt_pd(det, zero), sign);
            const __m128d absDet = _mm_xor_pd(det, negative);
            const __m128d limitScaled = _mm_mul_pd(absDet, margin);
            const __m128d uScaled = _mm_xor_pd(uNum, negative);
            reject = _mm_or_pd(reject, _mm_or_pd(_mm_cmplt_pd(uScaled, zero), _mm_cmpgt_pd(uScaled, limitScaled)));
            if ((~_mm_movemask_pd(reject) & lanesUsed) == 0)
                continue;
            const __m128d qx = _mm_sub_pd(_mm_mul_pd(sy, e1z), _mm_mul_pd(sz, e1y));
            const __m128d qy = _mm_sub_pd(_mm_mul_pd(sz, e1x), _mm_mul_pd(sx, e1z));
            const __m128d qz = _mm_sub_pd(_mm_mul_pd(sx, e1y), _mm_mul_pd(sy, e1x));
            const __m128d wNum =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(rdx, qx), _mm_mul_pd(rdy, qy)), _mm_mul_pd(rdz, qz));
            const __m128d wScaled = _mm_xor_pd(wNum, negative);
            reject = _mm_or_pd(reject, _mm_or_pd(_mm_cmplt_pd(wScaled, zero),
                                                 _mm_cmpgt_pd(_mm_add_pd(uScaled, wScaled), limitScaled)));
            int through = ~_mm_movemask_pd(reject) & lanesUsed;
            // The rest of the test, lane by lane as one by one: the same
            // divisions and comparisons, then each lane against the nearest
            // hit so far in the run's order.
            const __m128d tNum =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(e2x, qx), _mm_mul_pd(e2y, qy)), _mm_mul_pd(e2z, qz));
            const __m128d u = _mm_div_pd(uNum, det);
            const __m128d w = _mm_div_pd(wNum, det);
            const __m128d t = _mm_div_pd(tNum, det);
            const __m128d miss = _mm_or_pd(
                _mm_or_pd(_mm_or_pd(_mm_cmplt_pd(u, zero), _mm_cmpgt_pd(u, one)),
                          _mm_or_pd(_mm_cmplt_pd(w, zero), _mm_cmpgt_pd(_mm_add_pd(u, w), one))),
                _mm_cmpnle_pd(near, t));
            through &= ~_mm_movemask_pd(miss);
            if (through == 0)
                continue;
            alignas(16) double lanes[4][2];
            _mm_store_pd(lanes[0], t);
            _mm_store_pd(lanes[1], u);
            _mm_store_pd(lanes[2], w);
            _mm_store_pd(lanes[3], det);
            for (int lane = 0; lane < 2; ++lane)
                if (((through >> lane) & 1) && lanes[0][lane] < limit) {
                    limit = lanes[0][lane];
                    best = indices[i + static_cast<uint32_t>(lane)];
                    bestU = lanes[1][lane];
                    bestV = lanes[2][lane];
                    bestDet = lanes[3][lane];
                }
        }
    }
#endif
    for (; i < count; ++i) {
        const int32_t index = indices[i];
        if (filtered && !ray.allowedPairs->contains(m_idPairs[2 * index], m_idPairs[2 * index + 1]))
            continue;
        test(index);
    }
    if (best < 0)
        return false;
    fillHit(ray, best, limit, bestU, bestV, bestDet, hit);
    return true;
}

void TriangleVertexSet::surfaceAt(const IntersectionHit& hit, HitSurface& surface) const
{
    triangle(hit.objectIndex, surface.p0, surface.p1, surface.p2);
    surface.edge1 = surface.p1 - surface.p0;
    surface.edge2 = surface.p2 - surface.p0;
    Vec3d n = surface.edge1.cross(surface.edge2);
    const double length = n.length();
    if (length > 0.0)
        n /= length;
    surface.normal = Vec3f(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z));
    surface.mask = HitSurface::kTriangleFields;
}

bool TriangleVertexSet::overlapsBox(int32_t index, const Box3d& box, const Vec3d& epsilon) const
{
    const float* v = m_vertices + static_cast<size_t>(index) * 9;
    const double p[3][3] = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}};
    const Box3d grown(box.min - epsilon, box.max + epsilon);
    return triangleTouchesBox(p, &box.min[0], &box.max[0], &grown.min[0], &grown.max[0]);
}

void TriangleVertexSet::overlapsBoxes(int32_t index, const Box3d& first, const Box3d& second, const Vec3d& epsilon,
                                      bool& inFirst, bool& inSecond) const
{
    const Box3d firstGrown(first.min - epsilon, first.max + epsilon);
    const Box3d secondGrown(second.min - epsilon, second.max + epsilon);
    overlapsBoxes(index, first, second, firstGrown, secondGrown, inFirst, inSecond);
}

void TriangleVertexSet::overlapsBoxes(int32_t index, const Box3d& first, const Box3d& second, const Box3d& firstGrown,
                                      const Box3d& secondGrown, bool& inFirst, bool& inSecond) const
{
    // The kd-tree's build asks this for every object that straddles a
    // plane, for the halves on both sides: the vertices are read once.
    const float* v = m_vertices + static_cast<size_t>(index) * 9;
    const double p[3][3] = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}};
    inFirst = triangleTouchesBox(p, &first.min[0], &first.max[0], &firstGrown.min[0], &firstGrown.max[0]);
    inSecond = triangleTouchesBox(p, &second.min[0], &second.max[0], &secondGrown.min[0], &secondGrown.max[0]);
}

uint32_t TriangleVertexSet::boxesTouched(int32_t index, const double (&vertices)[3][3], const TestBox& first,
                                         const TestBox& second) const
{
    int32_t firstCodes[3], secondCodes[3];
#if defined(__SSE2__)
    // The outcodes from the vertices as they are stored, four lanes at a
    // time against the boxes' bounds as floats: the same bits as in double.
    const float* v = m_vertices + static_cast<size_t>(index) * 9;
    const __m128 q0 = _mm_loadu_ps(v), q1 = _mm_loadu_ps(v + 3), q2 = _mm_loadu_ps(v + 5);
    const __m128 points[3] = {q0, q1, _mm_shuffle_ps(q2, q2, _MM_SHUFFLE(3, 3, 2, 1))};
    const __m128 firstLo = _mm_load_ps(first.lo), firstHi = _mm_load_ps(first.hi);
    const __m128 secondLo = _mm_load_ps(second.lo), secondHi = _mm_load_ps(second.hi);
    auto code = [](__m128 point, __m128 lo, __m128 hi) __attribute__((always_inline)) {
        // The fourth lane compares with -inf and +inf: its bit is never set,
        // whatever the lane holds.
        const int32_t under = _mm_movemask_ps(_mm_cmplt_ps(point, lo));
        const int32_t over = _mm_movemask_ps(_mm_cmpgt_ps(point, hi)) & ~under;
        return under | over << 3;
    };
    firstCodes[0] = code(points[0], firstLo, firstHi);
    firstCodes[1] = code(points[1], firstLo, firstHi);
    firstCodes[2] = code(points[2], firstLo, firstHi);
    secondCodes[0] = code(points[0], secondLo, secondHi);
    secondCodes[1] = code(points[1], secondLo, secondHi);
    secondCodes[2] = code(points[2], secondLo, secondHi);
#else
    (void)index;
    for (int k = 0; k < 3; ++k) {
        firstCodes[k] = outcode(vertices[k], &first.box.min[0], &first.box.max[0]);
        secondCodes[k] = outcode(vertices[k], &second.box.min[0], &second.box.max[0]);
    }
#endif
    const bool inFirst = touchesBoxByCodes(vertices, firstCodes, &first.box.min[0], &first.box.max[0],
                                           &first.grown.min[0], &first.grown.max[0]);
    const bool inSecond = touchesBoxByCodes(vertices, secondCodes, &second.box.min[0], &second.box.max[0],
                                            &second.grown.min[0], &second.grown.max[0]);
    return static_cast<uint32_t>(inFirst) | static_cast<uint32_t>(inSecond) << 1;
}

void TriangleVertexSet::boxesTouched(const int32_t* indices, const int32_t* positions, uint32_t count,
                                     const double* widened, const TestBox& first, const TestBox& second,
                                     int32_t splitAxis, uint8_t* __restrict touched) const
{
    // A vertex in one half and another within the box on the other two axes
    // but beyond the far half's far face: the edge between them crosses the
    // plane within the far half, its point off the exact one by a rounding
    // that the margin holds many times over. The far half's outcode of such
    // a vertex is its far face's bit alone; with no split axis, none is.
    const int32_t beyondFirst = splitAxis >= 0 ? 1 << splitAxis : -1;
    const int32_t beyondSecond = splitAxis >= 0 ? 8 << splitAxis : -1;
    const float* const vertices = m_vertices;
#if defined(__SSE2__)
    const __m128 firstLo = _mm_load_ps(first.lo), firstHi = _mm_load_ps(first.hi);
    const __m128 secondLo = _mm_load_ps(second.lo), secondHi = _mm_load_ps(second.hi);
#endif
    for (uint32_t k = 0; k < count; ++k) {
        const int32_t position = positions[k];
        const int32_t index = indices[position];
        const double(&p)[3][3] = *reinterpret_cast<const double(*)[3][3]>(widened + static_cast<size_t>(index) * 9);
#if defined(__SSE2__)
        // As in the single triangle's test above.
        const float* v = vertices + static_cast<size_t>(index) * 9;
        const __m128 q0 = _mm_loadu_ps(v), q1 = _mm_loadu_ps(v + 3), q2 = _mm_loadu_ps(v + 5);
        const __m128 q2s = _mm_shuffle_ps(q2, q2, _MM_SHUFFLE(3, 3, 2, 1));
        auto code = [](__m128 point, __m128 lo, __m128 hi) __attribute__((always_inline)) {
            const int32_t under = _mm_movemask_ps(_mm_cmplt_ps(point, lo));
            const int32_t over = _mm_movemask_ps(_mm_cmpgt_ps(point, hi)) & ~under;
            return under | over << 3;
        };
        const int32_t firstCodes[3] = {code(q0, firstLo, firstHi), code(q1, firstLo, firstHi),
                                       code(q2s, firstLo, firstHi)};
        const int32_t secondCodes[3] = {code(q0, secondLo, secondHi), code(q1, secondLo, secondHi),
                                        code(q2s, secondLo, secondHi)};
#else
        (void)vertices;
        const int32_t firstCodes[3] = {outcode(p[0], &first.box.min[0], &first.box.max[0]),
                                       outcode(p[1], &first.box.min[0], &first.box.max[0]),
                                       outcode(p[2], &first.box.min[0], &first.box.max[0])};
        const int32_t secondCodes[3] = {outcode(p[0], &second.box.min[0], &second.box.max[0]),
                                        outcode(p[1], &second.box.min[0], &second.box.max[0]),
                                        outcode(p[2], &second.box.min[0], &second.box.max[0])};
#endif
        const bool inFirstByVertex = firstCodes[0] == 0 || firstCodes[1] == 0 || firstCodes[2] == 0;
        const bool inSecondByVertex = secondCodes[0] == 0 || secondCodes[1] == 0 || secondCodes[2] == 0;
        if (inFirstByVertex != inSecondByVertex &&
            (inFirstByVertex ? secondCodes[0] == beyondSecond || secondCodes[1] == beyondSecond ||
                                   secondCodes[2] == beyondSecond
                             : firstCodes[0] == beyondFirst || firstCodes[1] == beyondFirst ||
                                   firstCodes[2] == beyondFirst)) {
            touched[position] = 3;
            continue;
        }
        const bool inFirst = touchesBoxByCodes(p, firstCodes, &first.box.min[0], &first.box.max[0],
                                               &first.grown.min[0], &first.grown.max[0]);
        const bool inSecond = touchesBoxByCodes(p, secondCodes, &second.box.min[0], &second.box.max[0],
                                                &second.grown.min[0], &second.grown.max[0]);
        touched[position] = static_cast<uint8_t>(static_cast<uint32_t>(inFirst) | static_cast<uint32_t>(inSecond) << 1);
    }
}

void TriangleVertexSet::widenVertices(int32_t index, double vertices[9]) const
{
    const float* v = m_vertices + static_cast<size_t>(index) * 9;
    for (int k = 0; k < 9; ++k)
        vertices[k] = v[k];
}

void TriangleVertexSet::overlapsBoxes(const double (&vertices)[3][3], const Box3d& first, const Box3d& second,
                                      const Box3d& firstGrown, const Box3d& secondGrown, bool& inFirst,
                                      bool& inSecond)
{
    inFirst = triangleTouchesBox(vertices, &first.min[0], &first.max[0], &firstGrown.min[0], &firstGrown.max[0]);
    inSecond =
        triangleTouchesBox(vertices, &second.min[0], &second.max[0], &secondGrown.min[0], &secondGrown.max[0]);
}

} // namespace dadozur
