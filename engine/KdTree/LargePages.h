#pragma once

#include <cstddef>

// Room for the large arrays the kd-tree's rays read all over (the tree, the
// triangles' vertices): from 4 MB on in 2 MB pages, so that a ray's walk
// does not wait on the address cache at every fetch.
namespace dadozur {

class LargePageArray {
public:
    LargePageArray() = default;
    ~LargePageArray() { release(); }
    LargePageArray(const LargePageArray&) = delete;
    LargePageArray& operator=(const LargePageArray&) = delete;

    // Room for bytes (its old room is freed), aligned to a cache line at
    // least; false when there is none.
    bool allocate(size_t bytes);
    void release();
    void* data() const { return m_data; }

private:
    void* m_data = nullptr;
    size_t m_mapped = 0; // bytes mapped for it, 0 when it is on the heap
};

} // namespace dadozur
