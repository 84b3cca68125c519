// Layer management in the table: texts for messages, switching, the name
// rules, the take-over with its undo list and removing deleted layers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "app/shell/FreshSettings.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "model/LayerSavedState.h"
#include "model/LayerTestRecords.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"
#include "store/kernel_lists.h"

namespace {

TEST(LayerTexts, DisplayNameRightAlignsTheNumber) {
  ALayerTabelle t;
  t.Add(Layer(u"7"));
  t.Add(Layer(u"1234"));
  t.Add(Layer(u"12345", u"Wand"));
  t.Add(Layer(u""));
  EXPECT_EQ(t.GetDisplayName(1), u"   7");
  EXPECT_EQ(t.GetDisplayName(2), u"1234");
  EXPECT_EQ(t.GetDisplayName(3), u"12345 [Wand]");
  EXPECT_EQ(t.GetDisplayName(4), u"    ");
  // Outside the table the texts of the last lookups come back.
  t.GetDisplayName(3);
  EXPECT_EQ(t.GetDisplayName(99), u"12345 [Wand]");
  const std::u16string& name = t.GetName(1);
  t.GetDisplayName(2);
  EXPECT_EQ(name, u"1234");
}

class LayerSwitching : public FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    for (int i = 1; i <= 8; ++i) table.Add(Layer(std::u16string(1, static_cast<char16_t>(u'0' + i))));
  }
  ALayerTabelle table;
};

TEST_F(LayerSwitching, FrozenLayersAreRefusedAndReportedFiveTimes) {
  for (int i = 1; i <= 7; ++i) {
    table.SetFrozen(i, 1);
  }
  int counter = 0;
  std::string text;
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(table.SwitchOn(i, counter, text, 0), 0);
  EXPECT_EQ(counter, 7);
  std::size_t lines = 0;
  for (std::size_t p = text.find("ist gefroren"); p != std::string::npos; p = text.find("ist gefroren", p + 1)) ++lines;
  EXPECT_EQ(lines, 5u);
  EXPECT_NE(text.find("Ebene    1 ist gefroren !\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "...\n");
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(table.IsOff(i));

  IniWriteAllgemeinInt("LayerErrorFrozenOn", 1);
  counter = 0;
  text.clear();
  EXPECT_EQ(table.SwitchOn(1, counter, text, 0), 0);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(text.empty());
}

TEST_F(LayerSwitching, PlainAndAlternativeFormsTouchTheirOwnBits) {
  int counter = 0;
  std::string text;
  ALayer* l = table.GetLayer(1);
  l->flags |= ALayer::kVisibleMark;
  EXPECT_EQ(table.SwitchOff(1, counter, text, 0), 1);
  EXPECT_EQ(l->flags & (ALayer::kOff | ALayer::kVisibleMark | ALayer::kTreeOff), ALayer::kOff);
  l->flags |= ALayer::kVisibleMark;
  EXPECT_EQ(table.SwitchOff(1, counter, text, 0), 0);
  EXPECT_TRUE(l->flags & ALayer::kVisibleMark);
  EXPECT_EQ(table.SwitchOff(1, counter, text, 1), 1);
  EXPECT_EQ(table.SwitchOn(1, counter, text, 1), 1);
  EXPECT_TRUE(l->flags & ALayer::kOff);
  EXPECT_EQ(table.SwitchOn(1, counter, text, 0), 1);
  EXPECT_EQ(table.SwitchOn(1, counter, text, 0), 0);
  EXPECT_EQ(table.SwitchOn(99, counter, text, 0), 0);
  EXPECT_EQ(l->flags & (ALayer::kOff | ALayer::kTreeOff), 0);
}

TEST(LayerNames, StrictAndLooseRules) {
  struct Case {
    std::u16string name;
    int mode;
    int message;
  };
  const Case cases[] = {
      {u"", 1, 10442},
      {std::u16string(31, u'A'), 1, 0},
      {std::u16string(32, u'A'), 1, 10443},
      {u"Wand-1$", 1, 0},
      {u"wand_a", 1, 0},
      {u"Wand 1", 1, 10444},
      {u"W\u00e4nde", 1, 10444},
      {u"", 2, 10442},
      {u"Wand (alt)", 2, 0},
      {u"a:b", 2, 10445},
      {u"a\tb", 2, 10445},
      {u"a=b", 2, 10445},
      {std::u16string(200, u'x'), 2, 0},
      {u"a:b", 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckLayerName(c.name, c.mode), c.message) << c.name.size() << "/" << c.mode;
}

TEST(LayerNames, RuleZeroReadsTheNamingParameter) {
  struct Host : LayerHost {
    int32_t GetParameterInt(int32_t id) override { return id == 5988 ? 1 : 0; }
  } host;
  SetLayerHost(&host);
  EXPECT_EQ(CheckLayerName(u"Wand 1", 0), 10444);
  SetLayerHost(nullptr);
}

TEST(LayerNames, NumberRange) {
  EXPECT_EQ(ClassifyLayerNumber(-100000), -1);
  EXPECT_EQ(ClassifyLayerNumber(-99999), 0);
  EXPECT_EQ(ClassifyLayerNumber(99999), 0);
  EXPECT_EQ(ClassifyLayerNumber(100000), 1);
}

TEST(LayerSortOrder, NumbersAndDescriptions) {
  ALayerTabelle t;
  t.GetLayer(0)->description = u"zzz";
  t.Add(Layer(u"10", u"Wand"));
  t.Add(Layer(u"9", u"wand"));
  t.Add(Layer(u"100", u"Decke"));
  t.SortIndex();
  std::vector<int32_t> order;
  for (int i = 0; i < 4; ++i) order.push_back(t.GetSortedIndex(i, 0));
  EXPECT_EQ(order, (std::vector<int32_t>{0, 2, 1, 3}));
  t.SetSortMode(2);
  order.clear();
  for (int i = 0; i < 4; ++i) order.push_back(t.GetSortedIndex(i, 0));
  EXPECT_EQ(order, (std::vector<int32_t>{0, 3, 2, 1}));
  g_SortLayerTable = &t;
  EXPECT_EQ(CompareTreeLayers(2, 1), -1);
  EXPECT_EQ(CompareTreeLayers(1, 0), 1);
}

class LayerTakeOver : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    for (int i = 1; i < 3; ++i) here.Add(Layer(std::u16string(1, static_cast<char16_t>(u'0' + i)), u"L"));
  }
  // Every field of every record, so that two tables compare byte for byte;
  // but the mapping target, a scratch field of file reading and writing that
  // deleting sets to 0 and restoring leaves.
  static std::vector<std::u16string> Image(const ALayerTabelle& t) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < t.GetLayerCount(); ++i) {
      const ALayer& l = *t.GetLayer(i);
      std::u16string s = l.name + u'|' + l.description + u'|';
      const int32_t ints[] = {l.flags, l.colour, l.lineType, l.defaultColour, l.defaultLineType};
      const double doubles[] = {l.factor, l.zMin, l.zMax};
      s.append(reinterpret_cast<const char16_t*>(ints), sizeof ints / 2);
      s.append(reinterpret_cast<const char16_t*>(doubles), sizeof doubles / 2);
      out.push_back(s);
    }
    return out;
  }
  ALayerTabelle here;
};

TEST_F(LayerTakeOver, UndoListRestoresTheTableExactly) {
  ALayerTabelle edited;
  edited.CopyFrom(here);
  const auto before = Image(here);
  edited.GetLayer(1)->colour = 7;
  edited.GetLayer(1)->description = u"Wand";
  edited.GetLayer(2)->flags |= ALayer::kDeleted;
  edited.GetLayer(2)->mapping = 0;
  edited.Add(Layer(u"3"));
  edited.Add(Layer(u"4"));
  int32_t list = 0;
  EXPECT_EQ(here.AssignWithUndo(edited, list), 0);
  EXPECT_EQ(here.GetLayerCount(), 5);
  EXPECT_EQ(here.GetLayer(1)->colour, 7);
  EXPECT_TRUE(here.IsDeleted(2));
  const auto pairs = Pairs(list);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0], std::make_pair(4, 0));
  EXPECT_EQ(pairs[1], std::make_pair(3, 0));
  EXPECT_EQ(pairs[2], std::make_pair(-2, 0));
  EXPECT_EQ(pairs[3].first, 1);
  EXPECT_GE(pairs[3].second, 1);

  here.SwapUndoList(&list);
  here.FreeUndoList(&list);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(Image(here), before);
}

TEST_F(LayerTakeOver, OnOffStateIsKeptAndLockingIsFlagged) {
  ALayerTabelle edited;
  edited.CopyFrom(here);
  edited.GetLayer(1)->flags |= ALayer::kOff;
  edited.GetLayer(2)->mapping = 5;
  int32_t list = 0;
  EXPECT_EQ(here.AssignWithUndo(edited, list), 0);
  EXPECT_EQ(list, 0);
  EXPECT_FALSE(here.IsOff(1));
  EXPECT_EQ(here.GetLayer(2)->mapping, 5);

  edited.GetLayer(2)->flags |= ALayer::kLocked;
  EXPECT_EQ(here.AssignWithUndo(edited, list), 2);
  here.FreeUndoList(&list);
  edited.GetLayer(2)->flags &= ~ALayer::kLocked;
  EXPECT_EQ(here.AssignWithUndo(edited, list), 0);
  here.FreeUndoList(&list);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  here.GetLayer(1)->factor = nan;
  edited.GetLayer(1)->factor = nan;
  EXPECT_EQ(here.AssignWithUndo(edited, list), 0);
  EXPECT_EQ(Pairs(list).size(), 1u);
  here.FreeUndoList(&list);
}

TEST_F(LayerTakeOver, RemoveDeletedCompactsTableAndIndex) {
  for (int i = 3; i <= 5; ++i) here.Add(Layer(std::u16string(1, static_cast<char16_t>(u'0' + i))));
  here.SortIndex();
  here.DeleteLayer(3);
  here.DeleteLayer(4);
  here.SortIndex();
  EXPECT_EQ(here.RemoveDeleted(2), 4);
  EXPECT_EQ(here.GetLayer(3)->name, u"5");
  bool found = false;
  for (int32_t e = 0; e < here.GetIndexCount(); ++e) found |= here.GetSortedIndex(e, 0) == 3;
  EXPECT_TRUE(found);
  EXPECT_EQ(here.RemoveDeleted(9), 4);
}

TEST_F(LayerTakeOver, FreeingAListOfAppendedLayersShrinksTheTable) {
  for (int i = 3; i <= 5; ++i) here.Add(Layer(u"x"));
  int32_t list = LISPUSH(LISPUSH(0, 0), -5);
  here.FreeUndoList(&list);
  EXPECT_EQ(here.GetLayerCount(), 5);
  here.Add(Layer(u"y"));
  here.Add(Layer(u"z"));
  list = LISPUSH(LISPUSH(0, 0), -5);
  here.FreeUndoList(&list);
  EXPECT_EQ(here.GetLayerCount(), 7);
}

}  // namespace
