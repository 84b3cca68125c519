#include "app/DialogHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogHelpersTest, ARectangleIsMovedOntoItsWorkAreaKeepingItsSize) {
  const ScreenRect work{0, 30, 1280, 1000};
  const struct {
    ScreenRect in;
    ScreenRect out;
  } cases[] = {
      {{100, 100, 300, 200}, {100, 100, 300, 200}},        // inside: unmoved
      {{1200, 950, 1400, 1050}, {1080, 900, 1280, 1000}},  // over the right and bottom edge
      {{-50, 0, 150, 100}, {0, 30, 200, 130}},             // over the left and top edge
      {{500, 500, 2000, 600}, {0, 500, 1500, 600}},        // wider than the work area: at its left edge
      {{10, 10, 110, 1500}, {10, 30, 110, 1520}},          // higher: at its top edge
  };
  for (const auto& c : cases) {
    ScreenRect r = c.in;
    EXPECT_EQ(ClampRectToWorkArea(r, work), c.out.bottom);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
}

TEST(DialogHelpersTest, DialogUnitsAndBaseUnits) {
  const DlgSize s = DlgUnitsToPixels({407, 210}, 7, 15);
  EXPECT_EQ(s.x, 712);  // 407 * 7 / 4 = 712.25
  EXPECT_EQ(s.y, 393);  // 210 * 15 / 8 = 393.75
  const DlgSize n = DlgUnitsToPixels({-3, -3}, 7, 15);
  EXPECT_EQ(n.x, -5);  // toward zero
  EXPECT_EQ(n.y, -5);
  EXPECT_EQ(HorizontalBaseUnit(338), 7);  // 338 / 26 = 13, (13 + 1) / 2
  EXPECT_EQ(MulDivRound(5, 7, 4), 9);     // 8.75
  EXPECT_EQ(MulDivRound(3, 5, 2), 8);     // 7.5 rounds up
  EXPECT_EQ(MulDivRound(-3, 5, 2), -8);
  EXPECT_EQ(MulDivRound(3, 5, 0), 0);
}

TEST(DialogHelpersTest, ControlKindsAndHelpTopics) {
  for (const auto& [name, kind] : std::initializer_list<std::pair<const char*, int>>{{"Static", -1},
                                                                                     {"EDIT", 1},
                                                                                     {"ListBox", 2},
                                                                                     {"button", 3},
                                                                                     {"ComboBox", 4},
                                                                                     {"SysTreeView32", 5},
                                                                                     {"Editor", 0},
                                                                                     {"", 0}})
    EXPECT_EQ(ControlKindOfClass(name), kind) << name;
  EXPECT_EQ(HelpTopicOfCommand(1650), 2720);
  EXPECT_EQ(HelpTopicOfCommand(1649), 2720);
  EXPECT_EQ(HelpTopicOfCommand(1050), 2100);
  EXPECT_EQ(HelpTopicOfCommand(2243), 25300);
  EXPECT_EQ(HelpTopicOfCommand(1054), 0);
  EXPECT_EQ(HelpTopicOfCommand(0), 0);
}

}  // namespace
