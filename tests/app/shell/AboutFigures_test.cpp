// The About box's memory figures.
#include "app/shell/AboutFigures.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutFigures, TheFullestStoreCountsAndOverflowIsReportedInKilobytes) {
  struct Case {
    StoreUse s[3];
    int32_t percent, kb;
  } cases[] = {
      {{{100, 50}, {100, 10}, {100, 0}}, 50, 0},
      {{{3, 2}, {0, 0}, {10, 0}}, 67, 0},  // 66.7 + 0.49 truncated
      {{{1000, 3048}, {100, 99}, {10, 10}}, 100, 2},
      {{{1000, 1512}, {1000, 1536}, {0, 0}}, 100, 1},
  };
  for (const Case& c : cases) {
    const AboutFigures f = ComputeAboutFigures(c.s);
    EXPECT_EQ(f.fillPercent, c.percent);
    EXPECT_EQ(f.swappedKB, c.kb);
  }
}

}  // namespace
