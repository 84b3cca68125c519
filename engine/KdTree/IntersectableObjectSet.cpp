#include "KdTree/IntersectableObjectSet.h"

#include "Status/Exception.h"

#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dadozur {

namespace {
const char* const kSource = "KdTree/IdPairSet";
}

IdPairSet::IdPairSet(int32_t bucketCount) : m_buckets(static_cast<size_t>(bucketCount > 0 ? bucketCount : 1), nullptr) {}

IdPairSet::~IdPairSet() { clear(); }

size_t IdPairSet::bucketOf(int32_t first, int32_t second) const
{
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(second)) << 32) | static_cast<uint32_t>(first);
    return static_cast<size_t>(key % m_buckets.size());
}

void IdPairSet::insert(int32_t first, int32_t second)
{
    if (contains(first, second))
        return;
    Entry*& head = m_buckets[bucketOf(first, second)];
    Entry* entry = new (std::nothrow) Entry{first, second, head};
    if (!entry)
        throw new OutOfMemoryException(kSource, __LINE__);
    head = entry;
    ++m_count;
}

bool IdPairSet::contains(int32_t first, int32_t second) const
{
    for (const Entry* e = m_buckets[bucketOf(first, second)]; e; e = e->next)
        if (e->first == first && e->second == second)
            return true;
    return false;
}

void IdPairSet::clear()
{
    for (Entry*& head : m_buckets) {
        while (head) {
            Entry* next = head->next;
            delete head;
            head = next;
        }
    }
    m_count = 0;
}

void IntersectionRay::prepare()
{
    constexpr double kTiny = 2.220446049250313e-16; // 2^-52
    // Without branches: the signs of the directions a light mapper casts
    // cannot be foreseen. A component 0 divides to an infinity that the
    // mask then clears.
    int32_t signs = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double d = direction[axis];
        signs |= (static_cast<int32_t>(d < -kTiny) | static_cast<int32_t>(d > kTiny) << 1) << (2 * axis);
    }
    directionClass = signs;
#if defined(__SSE2__)
    const __m128d one = _mm_set1_pd(1.0), zero = _mm_setzero_pd();
    const __m128d xy = _mm_loadu_pd(&direction.x), z = _mm_load_sd(&direction.z);
    _mm_storeu_pd(&inverseDirection.x, _mm_andnot_pd(_mm_cmpeq_pd(xy, zero), _mm_div_pd(one, xy)));
    _mm_store_sd(&inverseDirection.z, _mm_andnot_pd(_mm_cmpeq_sd(z, zero), _mm_div_sd(one, z)));
#else
    for (int axis = 0; axis < 3; ++axis) {
        const double d = direction[axis];
        inverseDirection[axis] = d == 0.0 ? 0.0 : 1.0 / d;
    }
#endif
}

} // namespace dadozur
