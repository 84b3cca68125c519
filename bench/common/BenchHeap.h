#pragma once
// The allocator's thresholds, fixed for the whole binary that includes this
// header. Left to themselves they move as large blocks are freed, so whether
// the blocks of a growing array came from the heap (pages touched before) or
// from fresh mappings (a page fault per page, on every run) depended on the
// benchmarks run before, and separate runs of ours and of a peer gave other
// ratios than the two timed in turns in one process. Fixed, every block
// comes from the heap and freed pages stay with it, for both sides.
#include <malloc.h>

namespace tirk::bench {

[[maybe_unused]] inline const bool kFixedHeapThresholds = [] {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  return true;
}();

}  // namespace tirk::bench
