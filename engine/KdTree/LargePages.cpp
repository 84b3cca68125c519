#include "KdTree/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace dadozur {

namespace {
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kThreshold = size_t(4) << 20;
} // namespace

bool LargePageArray::allocate(size_t bytes)
{
    release();
    if (bytes < kThreshold) {
        m_data = std::aligned_alloc(64, (std::max<size_t>(bytes, 1) + 63) / 64 * 64);
        return m_data != nullptr;
    }
    // Mapped afresh: memory the heap hands out again already has its small
    // pages, and asking for large ones afterwards does not change them.
    const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    const size_t span = rounded + kLargePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return false;
    // Cut the mapping down to whole large pages.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (begin + kLargePage - 1) / kLargePage * kLargePage;
    if (start > begin)
        munmap(raw, start - begin);
    if (start + rounded < begin + span)
        munmap(reinterpret_cast<void*>(start + rounded), begin + span - (start + rounded));
    m_data = reinterpret_cast<void*>(start);
    m_mapped = rounded;
    madvise(m_data, rounded, MADV_HUGEPAGE); // a hint: without it the pages stay small
    return true;
}

void LargePageArray::release()
{
    if (m_mapped > 0)
        munmap(m_data, m_mapped);
    else
        std::free(m_data);
    m_data = nullptr;
    m_mapped = 0;
}

} // namespace dadozur
