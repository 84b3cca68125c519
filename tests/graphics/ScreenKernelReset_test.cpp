// The program's kernel services reset what the kernel's own services reset
// (style lists, line types) besides their own modules: a new drawing starts
// with empty style lists and the line-type file read again.
#include "graphics/ScreenKernelServices.h"
#include "kernel/KernelServices.h"
#include "kernel/line_types.h"
#include "kernel/startup.h"
#include "kernel/style_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingLineTypes : public LineTypeServices {
 public:
  void LTYPRELOAD() override { ++reloads; }
  int reloads = 0;
};

class RecordingStyles : public StyleTableServices {
 public:
  void ResetStyleList(int32_t tag) override { resets.push_back(tag); }
  std::vector<int32_t> resets;
};

class ScreenKernelResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousServices = SetKernelServices(&screen);
    previousLineTypes = SetLineTypeServices(&lineTypes);
    previousStyles = SetStyleTableServices(&styles);
  }
  void TearDown() override {
    SetStyleTableServices(previousStyles);
    SetLineTypeServices(previousLineTypes);
    SetKernelServices(previousServices);
  }
  ScreenKernelServices screen;
  RecordingLineTypes lineTypes;
  RecordingStyles styles;
  KernelServices* previousServices = nullptr;
  LineTypeServices* previousLineTypes = nullptr;
  StyleTableServices* previousStyles = nullptr;
};

TEST_F(ScreenKernelResetTest, ModulesOfTheKernelsOwnServicesAreReset) {
  struct Case {
    KernelModule module;
    std::vector<int32_t> styleLists;
    int reloads;
  };
  const std::vector<Case> cases = {
      {KernelModule::TextStyles, {2}, 0},       {KernelModule::DimensionStyles, {3}, 0},
      {KernelModule::HeightMarkStyles, {4}, 0}, {KernelModule::AngleStyles, {5}, 0},
      {KernelModule::LineTypes, {}, 1},         {KernelModule::Storeys, {}, 0},
  };
  for (const Case& c : cases) {
    styles.resets.clear();
    lineTypes.reloads = 0;
    screen.Reset(c.module);
    EXPECT_EQ(styles.resets, c.styleLists) << static_cast<int>(c.module);
    EXPECT_EQ(lineTypes.reloads, c.reloads) << static_cast<int>(c.module);
  }
}

TEST_F(ScreenKernelResetTest, ANewDrawingEmptiesTheStyleListsAndReloadsTheLineTypes) {
  INITSTILDATEN(0);
  EXPECT_EQ(styles.resets, (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(lineTypes.reloads, 1);
  // A drawing inserted into the open one keeps its line types.
  styles.resets.clear();
  INITSTILDATEN(1);
  EXPECT_EQ(styles.resets, (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(lineTypes.reloads, 1);
}

}  // namespace
