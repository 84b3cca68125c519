#pragma once

#include "Vexa/Types.h"

#include <ImathBox.h>

#include <cfloat>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The records of a ray query through the kd-tree and the interface through
// which the tree asks about the objects it indexes: the tree only knows
// object numbers, the set knows their geometry.
namespace dadozur {

using Box3d = Imath::Box3d;

class IntersectableObjectSet;

// A chained hash set of (first, second) id pairs, both non-negative. A ray
// carrying one meets only the triangles whose pair is in it.
class IdPairSet {
public:
    explicit IdPairSet(int32_t bucketCount = 251);
    ~IdPairSet();
    IdPairSet(const IdPairSet&) = delete;
    IdPairSet& operator=(const IdPairSet&) = delete;

    void insert(int32_t first, int32_t second);
    bool contains(int32_t first, int32_t second) const;
    int32_t count() const { return m_count; }
    void clear();

private:
    struct Entry {
        int32_t first;
        int32_t second;
        Entry* next;
    };
    size_t bucketOf(int32_t first, int32_t second) const;

    std::vector<Entry*> m_buckets;
    int32_t m_count = 0;
};

struct IntersectionRay {
    Vec3d origin{0.0, 0.0, 0.0};
    // Need not be unit length: t counts in multiples of it.
    Vec3d direction{0.0, 0.0, 1.0};
    // Optional, owned by the record; the query only reads it.
    IdPairSet* allowedPairs = nullptr;
    // Filled by the query from the direction.
    int32_t directionClass = 0;
    Vec3d inverseDirection{0.0, 0.0, 0.0};
    const IntersectableObjectSet* objectSet = nullptr;

    IntersectionRay() = default;
    IntersectionRay(const Vec3d& o, const Vec3d& d) : origin(o), direction(d) {}
    ~IntersectionRay() { delete allowedPairs; }
    // A copy shares no pair set: the working copy of a query borrows it.
    IntersectionRay(const IntersectionRay&) = delete;
    IntersectionRay& operator=(const IntersectionRay&) = delete;

    // Bits 1/2 x negative/positive, 4/8 y, 16/32 z; a component within
    // +-2^-52 sets neither. The inverse is 0 for a component exactly 0.
    // Inline: every ray through the tree is prepared.
    void prepare();
};

inline void IntersectionRay::prepare()
{
    constexpr double kTiny = 2.220446049250313e-16; // 2^-52
    // Without branches: the signs of the directions a light mapper casts
    // cannot be foreseen. A component 0 divides to an infinity that the
    // mask then clears.
    int32_t signs = 0;
#pragma GCC unroll 3
    for (int axis = 0; axis < 3; ++axis) {
        const double d = direction[axis];
        signs |= (static_cast<int32_t>(d < -kTiny) | static_cast<int32_t>(d > kTiny) << 1) << (2 * axis);
    }
    directionClass = signs;
#if defined(__SSE2__)
    const __m128d one = _mm_set1_pd(1.0), zero = _mm_setzero_pd();
    // The direction's parts one by one: a copy of the ray made just before
    // stores them in pieces that one load across them would wait for.
    const __m128d xy = _mm_unpacklo_pd(_mm_load_sd(&direction.x), _mm_load_sd(&direction.y));
    const __m128d z = _mm_load_sd(&direction.z);
    _mm_storeu_pd(&inverseDirection.x, _mm_andnot_pd(_mm_cmpeq_pd(xy, zero), _mm_div_pd(one, xy)));
    _mm_store_sd(&inverseDirection.z, _mm_andnot_pd(_mm_cmpeq_sd(z, zero), _mm_div_sd(one, z)));
#else
    for (int axis = 0; axis < 3; ++axis) {
        const double d = direction[axis];
        inverseDirection[axis] = d == 0.0 ? 0.0 : 1.0 / d;
    }
#endif
}

struct IntersectionHit {
    double t = DBL_MAX;
    int32_t objectIndex = -1;
    Vec3d point{0.0, 0.0, 0.0};
    // Weights of the second and third vertex.
    float u = 0.0f;
    float v = 0.0f;
    int32_t idPair[2] = {-1, -1};
    bool backFacing = false;
    const IntersectableObjectSet* hitSet = nullptr;
};

// The surface at a hit, as the set that made the hit describes it.
struct HitSurface {
    static constexpr int32_t kTriangleFields = 311;
    int32_t mask = 0;
    Vec3f normal{0.0f, 0.0f, 0.0f};
    Vec3d p0{0.0, 0.0, 0.0};
    Vec3d p1{0.0, 0.0, 0.0};
    Vec3d p2{0.0, 0.0, 0.0};
    Vec3d edge1{0.0, 0.0, 0.0};
    Vec3d edge2{0.0, 0.0, 0.0};
};

class IntersectableObjectSet {
public:
    virtual ~IntersectableObjectSet() = default;
    virtual int32_t count() const = 0;
    virtual void boundingBox(int32_t index, Box3d& box) const = 0;
    // True on a hit of object index, with the hit record filled; the caller's
    // interval decides on t.
    virtual bool intersect(int32_t index, const IntersectionRay& ray, IntersectionHit& hit) const = 0;
    virtual void surfaceAt(const IntersectionHit& hit, HitSurface& surface) const = 0;
    // True when the object touches the box enlarged by epsilon on every side.
    virtual bool overlapsBox(int32_t index, const Box3d& box, const Vec3d& epsilon) const = 0;
};

} // namespace dadozur
