#include "app/shell/AboutFigures.h"

#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>

AboutFigures ComputeAboutFigures(const StoreUse stores[3]) {
  AboutFigures f;
  int64_t beyond = 0;
  for (int i = 0; i < 3; ++i) {
    const StoreUse& s = stores[i];
    int32_t percent = 0;
    if (s.used > s.reserved) {
      percent = 100;
      beyond += int64_t(s.used) - s.reserved;
    } else if (s.reserved > 0) {
      percent = static_cast<int32_t>(double(s.used) * 100.0 / s.reserved + 0.49);
    }
    f.fillPercent = std::max(f.fillPercent, std::max(percent, 0));
  }
  f.swappedKB = static_cast<int32_t>(beyond / 1024);
  return f;
}

AboutFigures KernelAboutFigures() {
  StoreUse s[3];
  IdxMemStats(s[0].reserved, s[0].used);
  PktMemStats(s[1].reserved, s[1].used);
  MemStats(s[2].reserved, s[2].used);
  return ComputeAboutFigures(s);
}
