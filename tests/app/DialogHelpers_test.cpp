#include "app/DialogHelpers.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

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
  for (const auto& [command, topic] : std::initializer_list<std::pair<int, int>>{{1650, 2720},
                                                                                 {1649, 2720},
                                                                                 {1050, 2100},
                                                                                 {2243, 25300},
                                                                                 {1054, 0},
                                                                                 {0, 0}})
    EXPECT_EQ(HelpTopicOfCommand(command), topic) << command;
}

}  // namespace

namespace {

struct FakePage {
  std::map<int32_t, int32_t> values;
  int32_t GetParInt(int32_t id, int32_t def) const {
    const auto it = values.find(id);
    return it == values.end() ? def : it->second;
  }
  void SetParInt(int32_t id, int32_t v) { values[id] = v; }
};

TEST(DialogHelpersTest, TextFlagsGoToTheStyleParametersAndBack) {
  FakePage page;
  TextFlagsToParams(page, 0x80 | 0x10 | 0x02);  // bold, framed, underlined
  EXPECT_EQ(page.values[5671], 3);
  EXPECT_EQ(page.values[5672], 1);
  EXPECT_EQ(page.values[5674], 2);
  EXPECT_EQ(page.values[5676], 2);
  EXPECT_EQ(ParamsToTextFlags(page), 0x92);
  for (unsigned f = 0; f < 256; ++f) {
    TextFlagsToParams(page, static_cast<uint8_t>(f));
    EXPECT_EQ(ParamsToTextFlags(page), f & ~0x20u) << f;  // bit 5 is not carried
  }
  page.values[5671] = 9;  // out of range: standard
  page.values[5672] = 3;
  EXPECT_EQ(ParamsToTextFlags(page) & 0xC1, 0);
}

TEST(DialogHelpersTest, FileAndNumberListsAndCommas) {
  const TempDir tmp("dlghelp");
  const std::filesystem::path dir = tmp.Path();
  ASSERT_FALSE(dir.empty());
  std::filesystem::create_directories(dir / "sub.avd");
  for (const char* name : {"a b.avd", "HAUS.avd", "x.AVD", "y.avd.bak", ".avd"}) std::ofstream(dir / name) << "x";
  std::vector<std::string> entries = FileListEntries(dir.string(), "avd");
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Ab", "Haus", "X"}));

  const std::vector<NumberEntry> numbers = NumberListEntries(3, 5, true, true);
  ASSERT_EQ(numbers.size(), 5u);
  EXPECT_EQ(numbers[0].text, "Ebene");
  EXPECT_EQ(numbers[0].data, -1);
  EXPECT_EQ(numbers[1].text, "Aktuell");
  EXPECT_EQ(numbers[1].data, 0);
  EXPECT_EQ(numbers[4].text, "5");
  EXPECT_EQ(numbers[4].data, 5);
  EXPECT_TRUE(NumberListEntries(5, 3, false, false).empty());

  std::string typed = "1,5,2";
  CommaToPoint(typed);
  EXPECT_EQ(typed, "1.5.2");
}

}  // namespace
