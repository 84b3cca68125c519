#pragma once

#include <cstdint>

// The memory figures of the About box from the kernel's three record stores
// (object table, point store, word store), each reserved and used bytes:
// the highest fill level in percent (used * 100 / reserved + 0.49, 100 when
// a store is over its reservation, at least 0) and the bytes beyond the
// reservations in KB.
struct StoreUse {
  int32_t reserved = 0;
  int32_t used = 0;
};

struct AboutFigures {
  int32_t fillPercent = 0;
  int32_t swappedKB = 0;
};

AboutFigures ComputeAboutFigures(const StoreUse stores[3]);
// The same from the kernel's stores.
AboutFigures KernelAboutFigures();
