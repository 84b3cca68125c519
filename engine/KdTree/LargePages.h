#pragma once

#include <cstddef>
#include <new>

// Room for the large arrays the kd-tree's rays and its build read all over
// (the tree, the triangles' vertices, the build's boxes of the objects):
// from 4 MB on in 2 MB pages, so that a ray's walk or a node's pass over its
// objects does not wait on the address cache at every fetch.
namespace dadozur {

// Room for bytes, aligned to a cache line at least; null when there is
// none. It goes back by releaseLargePages with the same size.
void* allocateLargePages(size_t bytes);
void releaseLargePages(void* data, size_t bytes);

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
    size_t m_bytes = 0;
};

// The same room for the elements of a standard container.
template <typename T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        void* data = allocateLargePages(n * sizeof(T));
        if (!data)
            throw std::bad_alloc();
        return static_cast<T*>(data);
    }
    void deallocate(T* data, size_t n) noexcept { releaseLargePages(data, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace dadozur
