#include "KdTree/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace dadozur {

namespace {
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kThreshold = size_t(4) << 20;

size_t mappedSize(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }
} // namespace

void* allocateLargePages(size_t bytes)
{
    if (bytes < kThreshold)
        return std::aligned_alloc(64, (std::max<size_t>(bytes, 1) + 63) / 64 * 64);
    // Mapped afresh: memory the heap hands out again already has its small
    // pages, and asking for large ones afterwards does not change them.
    const size_t rounded = mappedSize(bytes);
    const size_t span = rounded + kLargePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    // Cut the mapping down to whole large pages.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (begin + kLargePage - 1) / kLargePage * kLargePage;
    if (start > begin)
        munmap(raw, start - begin);
    if (start + rounded < begin + span)
        munmap(reinterpret_cast<void*>(start + rounded), begin + span - (start + rounded));
    void* const data = reinterpret_cast<void*>(start);
    madvise(data, rounded, MADV_HUGEPAGE); // a hint: without it the pages stay small
    return data;
}

void releaseLargePages(void* data, size_t bytes)
{
    if (!data)
        return;
    if (bytes < kThreshold)
        std::free(data);
    else
        munmap(data, mappedSize(bytes));
}

bool LargePageArray::allocate(size_t bytes)
{
    release();
    m_data = allocateLargePages(bytes);
    m_bytes = bytes;
    return m_data != nullptr;
}

void LargePageArray::release()
{
    releaseLargePages(m_data, m_bytes);
    m_data = nullptr;
    m_bytes = 0;
}

} // namespace dadozur
