#include "kernel/dimension_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "kernel/KernelTestEnv.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"

namespace {

class DimensionInputTest : public KernelTest {
 protected:
  int32_t Test(double z) {
    services.doubleParams = {{332, z}};
    int32_t error = -1;
    ZKOORDTEST(332, error);
    return error;
  }
};

// A picked height is taken inside the view's depth range (its limits within
// 1e-6 included); outside it the message of the range's kind is shown.
TEST_F(DimensionInputTest, AHeightOutsideTheDepthRangeIsRefusedWithItsMessage) {
  struct Case {
    int32_t mode;
    double z;
    int32_t error;
  };
  const Case cases[] = {
      {1, 1.5, 0},   {1, 3.0000005, 0}, {1, 3.1, 232}, {1, -0.1, 232}, {2, 0.0, 0},
      {2, 1.5, 232}, {3, 3.1, 231},     {3, 2.0, 0},   {0, 99.0, 0},
  };
  for (const Case& c : cases) {
    SETANSGRENZ(c.mode, 0.0, 3.0);
    services.messages.clear();
    EXPECT_EQ(Test(c.z), c.error) << c.mode << " " << c.z;
    EXPECT_EQ(services.messages, c.error ? std::vector<int32_t>{c.error} : std::vector<int32_t>{}) << c.z;
  }
}

TEST_F(DimensionInputTest, ARunningMacroIsNotAsked) {
  SETANSGRENZ(1, 0.0, 3.0);
  CMAKRO.words[4] = 1;
  EXPECT_EQ(Test(10.0), 0);
  EXPECT_TRUE(services.messages.empty());
  CMAKRO.words[4] = 0;
}

}  // namespace
