#include "KdTree/IntersectableObjectSet.h"

#include "Status/Exception.h"

#include <new>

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

} // namespace dadozur
