#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "NamedPattern.h"

#include "params/AttributeParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LTypTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    LTypTableRefresh();
  }
  void TearDown() override {
    GetLTypTable().InitBuiltins();
    InitScreenLineStylesFor(3);
  }
  static LinienMuster Named(const char16_t* name, std::initializer_list<double> lengths) {
    return NamedPattern(name, lengths);
  }
  static std::vector<double> Lengths(int number) {
    std::vector<double> out;
    const LinienMuster* p = GetLTypTable().At(number - 1);
    for (int i = 0; p && i < p->elementCount; ++i) out.push_back(p->elements[i].value);
    return out;
  }
};

TEST_F(LTypTableTest, TheBuiltInPatternsFillTheFixedSlots) {
  EXPECT_EQ(GetLTypTable().count, 32);
  EXPECT_EQ(GetLinienMusterCount(), 32);
  const struct {
    int number;
    std::vector<double> lengths;
  } cases[] = {
      {1, {}},
      {2, {0.3, 0.1}},
      {3, {0.1, 0.1, 0, 0.1}},
      {9, {0.2, 0.1, 0.2, 0.1, 0, 0.1}},
      {12, {0.4, 0.2}},
      {20, {0.1, 0.05}},
      {26, {}},
      {32, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lengths(c.number), c.lengths) << c.number;
    EXPECT_EQ(GetLTypTable().At(c.number - 1)->BuiltinNumber(), c.number);
  }
  // Dashes first, then gaps and dashes in turn; the period is their sum.
  const LinienMuster* mitte = GetLTypTable().At(6);
  EXPECT_EQ(mitte->elements[0].kind, 1);
  EXPECT_EQ(mitte->elements[1].kind, 0);
  EXPECT_DOUBLE_EQ(mitte->period, 1.0);
  EXPECT_DOUBLE_EQ(mitte->extraValue, 0.1);
  EXPECT_DOUBLE_EQ(GetLTypTable().PreviewLength(), 2.6 * 1.5);  // number 16, phantom doubled
  EXPECT_STREQ(BuiltinDxfName(15), "MITTEX2");
  EXPECT_STREQ(BuiltinDxfName(25), "RAND2");
}

TEST_F(LTypTableTest, NamesAreKeysWithoutRegardToCase) {
  LTypTable& t = GetLTypTable();
  EXPECT_EQ(t.Add(Named(u"KANTE", {0.5, 0.1})), 32);
  EXPECT_EQ(t.Add(Named(u"Kante", {0.7, 0.2})), 32);
  EXPECT_EQ(t.count, 33);
  EXPECT_EQ(Lengths(33), (std::vector<double>{0.7, 0.2}));
  EXPECT_EQ(t.Find(u"kAnTe"), 32);
  EXPECT_EQ(t.Find(u"Zaun"), -17);
  // First units beyond ASCII fold too; a longer or empty name is another key.
  EXPECT_EQ(t.Add(Named(u"\u00d6lleitung", {0.3, 0.1})), 33);
  EXPECT_EQ(t.Find(u"\u00f6LLEITUNG"), 33);
  EXPECT_EQ(t.Find(u"Kanten"), -17);
  EXPECT_EQ(t.Find(u""), -17);
  EXPECT_EQ(t.Add(Named(u"_rand", {0.3, 0.1})), 34);
  EXPECT_EQ(t.Find(u"_RAND"), 34);
  EXPECT_EQ(LTypFindNumber(u"kante"), 33);
  EXPECT_EQ(LTypFindNumber(u"Zaun"), 1);
  EXPECT_EQ(t.GetDisplayName(32), u"Kante");
  std::u16string name;
  LTypGetName(33, name);
  EXPECT_EQ(name, u"Kante");
  LTypGetName(36, name);
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(std::u16string(LTypNameForMacro(99)), u"???");
}

TEST_F(LTypTableTest, AFullTableRefusesThe257thPattern) {
  LTypTable& t = GetLTypTable();
  for (int i = 33; i <= 256; ++i) {
    const std::string name = "P" + std::to_string(i);
    ASSERT_EQ(t.Add(Named(std::u16string(name.begin(), name.end()).c_str(), {0.5, 0.1})), i - 1);
  }
  EXPECT_EQ(t.Add(Named(u"Zuviel", {0.5, 0.1})), -6);
  EXPECT_EQ(t.count, 256);
  EXPECT_EQ(t.Find(u"Zuviel"), -17);
  // The symbol library's previews take what they brought away again.
  t.InitBuiltins();
  LTypTableMark();
  t.Add(Named(u"Vorschau", {0.5, 0.1}));
  LTypTableRestore();
  EXPECT_EQ(t.count, 32);
  EXPECT_EQ(LineTypeCount(), 32);
}

TEST_F(LTypTableTest, PatternsFinishAndCompare) {
  // Lengths that sum to nothing make a solid line.
  LinienMuster dots = Named(u"Nichts", {0, 0, 0, 0});
  EXPECT_EQ(dots.elementCount, 0);
  const struct {
    const char16_t* name;
    int number;
  } names[] = {{u"007", 7}, {u"32", 32}, {u"33", 0}, {u"123456", 0}, {u"2a", 0}, {u"", 0}, {u"0", 0}};
  for (const auto& n : names) {
    LinienMuster p;
    p.SetName(n.name);
    EXPECT_EQ(p.BuiltinNumber(), n.number) << std::string(n.name, n.name + std::char_traits<char16_t>::length(n.name));
  }
  const LinienMuster a = Named(u"A", {0.5, 0.1}), b = Named(u"B", {0.5, 0.1}), c = Named(u"A", {0.5, 0.2});
  EXPECT_EQ(PatternsEqual(&a, &b), 1);
  EXPECT_EQ(PatternsEqual(&a, &c), 0);
  EXPECT_EQ(PatternsEqual(&a, nullptr), 0);
  EXPECT_EQ(GetLTypTable().GetDisplayName(1), u"2");
}

TEST_F(LTypTableTest, NumbersMapAfterTheMarksWereReset) {
  const struct {
    int32_t in, out;
  } cases[] = {{-1, -1}, {0, 0}, {17, 17}, {300, 1}, {40, 1}};
  LTypTableReset();
  for (const auto& c : cases) EXPECT_EQ(LTYPMAP(c.in), c.out) << c.in;
  GetLTypTable().Add(Named(u"KANTE", {0.5, 0.1}));
  LTYPUSED(33);
  LTYPUSED(34);  // beyond the count: not marked
  EXPECT_EQ(LTypIsUsed(33), 1);
  EXPECT_EQ(LTypIsUsed(34), 0);
}

TEST_F(LTypTableTest, ScreenPensFollowTheModeAndThePixelSize) {
  SetScreenPixelSize(0.25);
  InitScreenLineStylesFor(2);
  uint32_t lengths[20];
  ASSERT_EQ(ScreenDashes(2, lengths), 2);
  EXPECT_EQ(lengths[0], 12u);
  EXPECT_EQ(lengths[1], 4u);
  ASSERT_EQ(ScreenDashes(6, lengths), 2);
  EXPECT_EQ(lengths[0], 1u);
  EXPECT_EQ(lengths[1], 4u);
  EXPECT_EQ(ScreenDashes(1, lengths), 0);
  int32_t cachedNumber = 0, cachedColour = 0;
  auto pen = CreateLinePen(2, 5, cachedNumber, cachedColour);
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->style, RasterCanvas::kUserStyle);
  EXPECT_EQ(pen->userCount, 2);
  EXPECT_EQ(CreateLinePen(2, 5, cachedNumber, cachedColour), nullptr);
  EXPECT_EQ(CreateLinePen(40, 5, cachedNumber, cachedColour)->style, 0);  // taken as 1
  InitScreenLineStylesFor(7);
  EXPECT_EQ(GetScreenLineStyleMode(), 3);
  SetScreenPixelSize(1.0);
}

}  // namespace
