// The program's kernel services reset what the kernel's own services reset
// (style lists, line types) besides their own modules: a new drawing starts
// with empty style lists and the line types as the line-type file makes
// them, on the program's style lists and line-type table.
#include "graphics/ScreenKernelServices.h"
#include "kernel/KernelServices.h"
#include "kernel/startup.h"
#include "kernel/style_tables.h"
#include "styles/LTypTable.h"
#include "styles/Stil_Bema.h"
#include "styles/Stil_Text.h"
#include "support/Installed.h"
#include "support/ProgramLineTypes.h"
#include "tests/styles/NamedPattern.h"
#include "tests/styles/OneStyleEach.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ScreenKernelResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousStyles = SetStyleTableServices(nullptr);
    InstallStyleTables();
    InstallProgramLineTypes();
  }
  void TearDown() override {
    EmptyStyleLists();
    SetStyleTableServices(previousStyles);
  }
  // One style in each list, and a line type of the drawing's own.
  static void FillDrawing() {
    OneStyleInEachList();
    ASSERT_GE(GetLTypTable().Add(NamedPattern(u"Eigene", {0.5, 0.25})), 0);
  }
  // The styles in the lists (text, dimension chains, height marks, angles).
  static std::vector<int32_t> Counts() {
    return {TextStilListe().Count(), MkStilListe().Count(), HkStilListe().Count(), WkStilListe().Count()};
  }
  static bool OwnLineType() { return GetLTypTable().Find(u"Eigene") >= 0; }

  KeptLineTypeServices keptLineTypes;
  ScreenKernelServices screen;
  const Installed kernel{SetKernelServices, &screen};
  StyleTableServices* previousStyles = nullptr;
};

TEST_F(ScreenKernelResetTest, ModulesOfTheKernelsOwnServicesAreReset) {
  struct Case {
    KernelModule module;
    std::vector<int32_t> styles;
    bool ownLineType;
  };
  const std::vector<Case> cases = {
      {KernelModule::TextStyles, {0, 1, 1, 1}, true},       {KernelModule::DimensionStyles, {1, 0, 1, 1}, true},
      {KernelModule::HeightMarkStyles, {1, 1, 0, 1}, true}, {KernelModule::AngleStyles, {1, 1, 1, 0}, true},
      {KernelModule::LineTypes, {1, 1, 1, 1}, false},       {KernelModule::Storeys, {1, 1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    FillDrawing();
    ASSERT_TRUE(OwnLineType());
    screen.Reset(c.module);
    EXPECT_EQ(Counts(), c.styles) << static_cast<int>(c.module);
    EXPECT_EQ(OwnLineType(), c.ownLineType) << static_cast<int>(c.module);
  }
}

TEST_F(ScreenKernelResetTest, ANewDrawingEmptiesTheStyleListsAndReloadsTheLineTypes) {
  FillDrawing();
  INITSTILDATEN(0);
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_FALSE(OwnLineType());
  EXPECT_GE(GetLTypTable().count, LTypTable::kFixed) << "the built-in types stay";
  // A drawing inserted into the open one keeps its line types.
  FillDrawing();
  INITSTILDATEN(1);
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_TRUE(OwnLineType());
}

}  // namespace
