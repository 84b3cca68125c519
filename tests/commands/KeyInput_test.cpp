#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CommandManager.h"
#include "commands/CoordinateEntry.h"
#include "commands/GraphikInput.h"
#include "commands/KeyTable.h"
#include "commands/VirtualKeys.h"
#include "resources/Accelerators.h"

namespace {

class KeyView : public GraphikInput {
 public:
  void Beep() override { ++beeps; }
  void ShowStatus(const char16_t* text) override {
    GraphikInput::ShowStatus(text);
    if (text) shown = text;
  }
  int beeps = 0;
  std::u16string shown;
};

class KeyCommand : public Command {
 public:
  explicit KeyCommand(std::vector<std::string>& log) : log_(log) {}
  int32_t Key(GraphikInput&, int32_t code) override {
    log_.push_back("Key " + std::to_string(code));
    return 1;
  }
  int32_t PointWithKeys(GraphikInput&, double x, double y, int32_t) override {
    log_.push_back("Point " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    return 1;
  }

 private:
  std::vector<std::string>& log_;
};

int32_t Type(CoordinateEntry& entry, std::u16string_view text) {
  int32_t accepted = 0;
  for (char16_t c : text) accepted += entry.AddChar(c);
  return accepted;
}

TEST(CoordinateEntryTest, GrammarAcceptsAndRejectsCharacterByCharacter) {
  struct Case {
    std::u16string typed;
    std::u16string text;  // what stands in the entry afterwards
  };
  const Case cases[] = {
      {u"12\b", u"1"},      // Backspace restores the state before
      {u"1-", u"1"},        // a minus after a digit is refused
      {u"V;5", u"V;5"},     // a semicolon right after the prefix
      {u"v1,5", u"V1.5"},   // lower-case prefix and comma are stored as "V" and "."
      {u"1.2.3", u"1.23"},  // a second point in x is refused
      {u"-;-3", u"-3"},     // nothing but digits after a lone minus
      {u"1;-2.5", u"1;-2.5"},
      {u"1;2;3", u"1;23"},
      {u"1V", u"1"},  // the prefix only at the start
      {u"a", u""},
  };
  for (const Case& c : cases) {
    CoordinateEntry entry;
    Type(entry, c.typed);
    EXPECT_EQ(entry.GetText(), c.text) << std::string(c.typed.begin(), c.typed.end());
  }
  CoordinateEntry empty;
  EXPECT_EQ(empty.AddChar(8), 0);
}

TEST(CoordinateEntryTest, TwentyFirstCharacterIsRefusedAndResetsTheState) {
  CoordinateEntry entry;
  EXPECT_EQ(Type(entry, u"12345678901234567890"), 20);
  EXPECT_EQ(entry.AddChar(u'1'), 0);
  EXPECT_EQ(entry.State(), 0);
}

TEST(CoordinateEntryTest, ParsesAbsoluteRelativeAndSingleCoordinates) {
  struct Case {
    std::u16string typed;
    double x, y;
    int32_t result;
  };
  const Case cases[] = {
      {u"V10;5", 10, 5, -1}, {u";5", 0, 5, 1},  {u"2.5", 2.5, 0, 1}, {u"-1;-2", -1, -2, 1},
      {u"V", 0, 0, -1},      {u".;5", 0, 0, 1}, {u"3;", 3, 0, 1},
  };
  for (const Case& c : cases) {
    CoordinateEntry entry;
    Type(entry, c.typed);
    double x = 99, y = 99;
    EXPECT_EQ(entry.Parse(x, y), c.result);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

class KeyInputTest : public ::testing::Test {
 protected:
  KeyInputTest() {
    view.Manager().Register(1203, 4, std::make_unique<KeyCommand>(log));
    view.Keys().SetCode(vk::kBack, 0, kCodeBackspace);
    view.Keys().SetCode(vk::kReturn, 0, kCodeCursorPoint);
    view.Keys().SetCode(vk::kF1, 0, kCodeF1);
    view.Keys().SetCode(vk::F(12), 0, 1203);
  }
  std::vector<std::string> log;
  KeyView view;
};

TEST_F(KeyInputTest, BackspaceEditsTypedCharactersAndOtherwiseReachesTheCommand) {
  ASSERT_TRUE(view.OnKeyDown(vk::F(12), 0, false));  // starts the wall input
  EXPECT_FALSE(view.OnKeyDown(vk::Letter('1'), 0, false));
  view.OnChar(u'1', false);
  view.OnChar(u'2', false);
  EXPECT_EQ(view.shown, u"12");
  EXPECT_FALSE(view.OnKeyDown(vk::kBack, 0, false));  // not consumed: comes back as a character
  view.OnChar(8, false);
  EXPECT_EQ(view.Entry().GetText(), u"1");
  EXPECT_TRUE(log.empty());
  view.Entry().Clear();
  EXPECT_TRUE(view.OnKeyDown(vk::kBack, 0, false));
  view.OnChar(8, false);  // ignored after a consumed key
  EXPECT_EQ(log, (std::vector<std::string>{"Key 503"}));
}

TEST_F(KeyInputTest, EnterDeliversTheCrossHairPointAndRejectedCharactersBeep) {
  view.OnKeyDown(vk::F(12), 0, false);
  view.MoveCursorTo(3, 4, 0);
  view.OnKeyDown(vk::kReturn, 0, false);
  EXPECT_EQ(log, (std::vector<std::string>{"Point 3,4"}));
  EXPECT_FALSE(view.OnKeyDown(vk::Letter('X'), 0, false));
  view.OnChar(u'x', false);
  EXPECT_EQ(view.beeps, 1);
}

TEST_F(KeyInputTest, KeysWithAltOrWithoutAnEntryAreNotConsumed) {
  EXPECT_FALSE(view.OnKeyDown(vk::F(12), 0, true));
  EXPECT_FALSE(view.OnKeyDown(vk::F(11), 0, false));
  EXPECT_FALSE(view.OnKeyDown(300, 0, false));
  EXPECT_EQ(view.TranslateKey(vk::F(12), 4), 0);
}

TEST(KeyTableTest, AcceleratorTableBindsWithoutAltAndEscapeSettingEmptiesEscape) {
  KeyTable table;
  table.SetCode(vk::kEscape, 0, kCodeCursorPoint);
  const AcceleratorEntry accelerators[] = {
      {kAccelControl, vk::kTab, 1016}, {kAccelShift, vk::kInsert, 1564}, {kAccelAlt, vk::Letter('Q'), 1018}};
  BuildKeyTableFrom(table, accelerators, 1);
  ASSERT_NE(table.GetCodes(vk::kTab, kKeyCtrl), nullptr);
  EXPECT_EQ(*table.GetCodes(vk::kTab, kKeyCtrl), (KeyTable::Codes{1016}));
  EXPECT_EQ(*table.GetCodes(vk::kInsert, kKeyShift), (KeyTable::Codes{1564}));
  EXPECT_EQ(table.GetCodes(vk::Letter('Q'), 0), nullptr);
  ASSERT_NE(table.GetCodes(vk::kEscape, 0), nullptr);
  EXPECT_TRUE(table.GetCodes(vk::kEscape, 0)->empty());
}

TEST(KeyTableTest, WithoutAcceleratorsTheBuiltInListBindsUnregisteredIdsHarmlessly) {
  KeyView view;
  BuildKeyTableFrom(view.Keys(), {}, 3);
  ASSERT_NE(view.Keys().GetCodes(vk::F(3), kKeyCtrl), nullptr);
  EXPECT_EQ(*view.Keys().GetCodes(vk::F(3), kKeyCtrl), (KeyTable::Codes{1070}));
  EXPECT_TRUE(view.OnKeyDown(vk::F(3), kKeyCtrl, false));
  EXPECT_EQ(view.Manager().Current().id, 0);
}

TEST(KeyTableTest, ProgramTableCarriesTheViewBindings) {
  KeyTable table;
  BuildKeyTableFrom(table, ViewAccelerators(), 3);
  struct Case {
    int32_t key, state, id;
  };
  const Case cases[] = {{vk::F(3), 0, 1013},           {vk::Letter('C'), kKeyCtrl, 1565},
                        {vk::kInsert, kKeyCtrl, 1565}, {vk::Letter('W'), kKeyCtrl, 2196},
                        {vk::kMultiply, 0, 1080},      {vk::kTab, kKeyShift, 1089}};
  for (const Case& c : cases) {
    const KeyTable::Codes* codes = table.GetCodes(c.key, c.state);
    ASSERT_NE(codes, nullptr) << c.id;
    EXPECT_EQ(*codes, (KeyTable::Codes{c.id}));
  }
  EXPECT_EQ(table.GetCodes(vk::F(3), kKeyCtrl), nullptr);  // only in the built-in list
}

TEST(KeyTableTest, ExchangeHandsBackThePreviousList) {
  KeyTable table;
  table.SetCode(vk::kRButton, 0, 502);
  auto previous = table.ExchangeCodes(vk::kRButton, 0, std::make_unique<KeyTable::Codes>(KeyTable::Codes{504, 502}));
  ASSERT_TRUE(previous);
  EXPECT_EQ(*previous, (KeyTable::Codes{502}));
  EXPECT_EQ(*table.GetCodes(vk::kRButton, 0), (KeyTable::Codes{504, 502}));
  EXPECT_EQ(table.GetCodes(256, 0), nullptr);
}

}  // namespace
