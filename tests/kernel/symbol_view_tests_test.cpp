// The view tests of placed symbols: the 2D export's storey filter, the
// height test of a symbol, the selection test of its block record, and a
// dimension frame's line as it is exported.
#include "kernel/symbol_view_tests.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kernel/KernelTestEnv.h"
#include "kernel/dimension_block.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "store/MemMem.h"

namespace {

double g_low = 0, g_high = 0;
bool g_on = false;
bool Filter(double& low, double& high) {
  low = g_low;
  high = g_high;
  return g_on;
}

class SymbolViewTests : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    previous = SetExportStoreyFilter(&Filter);
    g_on = false;
  }
  void TearDown() override {
    SetExportStoreyFilter(previous);
    CLINE = KernelLineClip{};
    KernelTest::TearDown();
  }
  ExportStoreyFilter previous = nullptr;
};

TEST_F(SymbolViewTests, TheStoreyFilterTakesWhatMeetsItsRange) {
  EXPECT_EQ(EXPHOEHETEST(-100, -50), 1) << "off: everything";
  g_on = true;
  g_low = 0;
  g_high = 3;
  struct Case {
    double z1, z2;
    int32_t in;
  } cases[] = {{1, 2, 1},  {-1, 0.5, 1}, {2.5, 4, 1}, {3, 4, 0},     {-1, 0, 0},
               {3, 3, 1},  {0, 0, 1},    {-5, 10, 1}, {3.5, 3.5, 0}, {2.9999995, 5, 0}, {-0.01, -0.01, 0}};
  for (const Case& c : cases) EXPECT_EQ(EXPHOEHETEST(c.z1, c.z2), c.in) << c.z1 << " " << c.z2;
}

TEST_F(SymbolViewTests, ASymbolsHeightsInTheViewAndTheClipModes) {
  g_on = true;
  g_low = 0;
  g_high = 3;
  CALLG.view.kind = 2;
  EXPECT_EQ(HOEHESICHTBAR(10, 20), 1) << "outside the top view the filter does not count";
  CALLG.view.kind = 0;
  EXPECT_EQ(HOEHESICHTBAR(10, 20), 0);
  EXPECT_EQ(HOEHESICHTBAR(1, 2), 1);
  CLINE.windowClip = 1;
  EXPECT_EQ(HOEHESICHTBAR(-2, 0.5), 0) << "window clipping: nothing that rises above 0";
  EXPECT_EQ(HOEHESICHTBAR(-2, 0), 0) << "then the filter: it ends at the filter's bottom";
  CLINE.windowClip = 0;
  CLINE.depthClip = 1;
  CALLG.view.kind = 2;
  CALLG.view.lowerLimit = 0;
  CALLG.view.upperLimit = 5;
  EXPECT_EQ(HOEHESICHTBAR(-3, -1), 0);
  EXPECT_EQ(HOEHESICHTBAR(6, 7), 0);
  EXPECT_EQ(HOEHESICHTBAR(4, 7), 1);
}

TEST_F(SymbolViewTests, ABlockRecordIsSelectedByItsLayer) {
  auto record = [](int16_t layer) {
    char bytes[12] = {};
    std::memcpy(bytes + 8, &layer, sizeof layer);
    return MemPutBytes(bytes, sizeof bytes);
  };
  CDATEI.selectionValue = -1;
  EXPECT_EQ(WAHLTSTBLOCK(record(3), 0), 1);
  EXPECT_EQ(WAHLTSTBLOCK(record(~3), 0), 0) << "a switched-off layer";
  CDATEI.selectionValue = 3;
  EXPECT_EQ(WAHLTSTBLOCK(record(3), 0), 1);
  EXPECT_EQ(WAHLTSTBLOCK(record(4), 0), 0);
}

TEST_F(SymbolViewTests, AFramesLineIsPlacedInTheWorldAndProjected) {
  // The frame: local x along the world's y, origin (10, 20, 0).
  const double frame[12] = {0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 1, 0};
  std::copy(frame, frame + 12, CBEMA.toWorld);
  CALLG.view.kind = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t visible = -1;
  EXPLINIEP(0, 0, 2, 1, x1, y1, x2, y2, visible);
  ASSERT_EQ(visible, 1);
  EXPECT_DOUBLE_EQ(x1, 10);
  EXPECT_DOUBLE_EQ(y1, 20);
  EXPECT_DOUBLE_EQ(x2, 9);
  EXPECT_DOUBLE_EQ(y2, 22);
  // Depth clipping: a frame lying below the depth range leaves nothing.
  CBEMA.toWorld[11] = -5;
  CLINE.depthClip = 1;
  CALLG.view.lowerLimit = 0;
  CALLG.view.upperLimit = 5;
  EXPLINIEP(0, 0, 2, 1, x1, y1, x2, y2, visible);
  EXPECT_EQ(visible, 0);
}

}  // namespace
