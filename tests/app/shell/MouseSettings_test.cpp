// The mouse-button lists, the wheel settings and the wheel's notches.
#include "app/Settings.h"
#include "app/shell/FreshSettings.h"
#include "app/shell/MouseSettings.h"
#include "commands/KeyTable.h"
#include "commands/ViewCommands.h"
#include "commands/VirtualKeys.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MouseSettings : public FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    ResetMouseSettings();
    file = ProgramIniPath;
  }
  void TearDown() override { ResetMouseSettings(); }
  void Write(const char* key, const char* text) {
    tirk::platform::ProfileWriteString(file, "Einstellungen", key, std::string(text));
  }
  std::string Read(const char* key) { return tirk::platform::ProfileGetString(file, "Einstellungen", key, "?"); }
  std::vector<int32_t> List(int32_t button) {
    int32_t codes[10];
    const int32_t n = GetMouseButtonList(button, codes);
    return {codes, codes + n};
  }

  std::string file;
};

TEST_F(MouseSettings, OnlyAFirstCode1025MakesAPanButton) {
  Write("RBUTTON", "1025");
  ReadMouseButtonLists(file, "Einstellungen");
  EXPECT_TRUE(RightButtonPans());
  EXPECT_EQ(List(kButtonRight), std::vector<int32_t>{1025});
  Write("RBUTTON", "1013 1025");
  ReadMouseButtonLists(file, "Einstellungen");
  EXPECT_FALSE(RightButtonPans());
  EXPECT_EQ(List(kButtonRight), (std::vector<int32_t>{1013, 1025}));
}

TEST_F(MouseSettings, UnreadableOrNonPositiveNumbersKeepTheList) {
  // Absent: the defaults stay.
  EXPECT_EQ(ReadMouseButtonLists(file, "Einstellungen"), 0);
  EXPECT_EQ(List(kButtonMiddle), std::vector<int32_t>{1014});
  EXPECT_EQ(List(kButtonRight), (std::vector<int32_t>{1013, 502}));
  Write("MBUTTON", "abc");
  ReadMouseButtonLists(file, "Einstellungen");
  EXPECT_EQ(List(kButtonMiddle), std::vector<int32_t>{1014});
  // 0 keeps the entry at its position, the second becomes 1014.
  const int32_t three[3] = {1017, 1018, 1019};
  SetMouseButtonList(kButtonMiddle, 3, three);
  Write("MBUTTON", "0 1014");
  ReadMouseButtonLists(file, "Einstellungen");
  EXPECT_EQ(List(kButtonMiddle), (std::vector<int32_t>{1017, 1014}));
}

TEST_F(MouseSettings, ListsAreWrittenUpToTheFirstZero) {
  WriteMouseButtonLists(file, "Einstellungen");
  EXPECT_EQ(Read("RBUTTON"), "1013 502");
  EXPECT_EQ(Read("MBUTTON"), "1014");
  const int32_t none[10] = {};
  SetMouseButtonList(kButtonRight, 10, none);
  WriteMouseButtonLists(file, "Einstellungen");
  EXPECT_EQ(Read("RBUTTON"), "");
  // Another button and a count outside 1..10 change nothing.
  const int32_t one[1] = {7};
  SetMouseButtonList(3, 1, one);
  SetMouseButtonList(kButtonMiddle, 11, one);
  EXPECT_EQ(List(kButtonMiddle), std::vector<int32_t>{1014});
  int32_t codes[10];
  EXPECT_EQ(GetMouseButtonList(3, codes), 0);
}

TEST_F(MouseSettings, TheListsBindTheButtonsInTheKeyTable) {
  KeyTable keys;
  ApplyMouseButtonsToKeyTable(keys);
  ASSERT_NE(keys.GetCodes(vk::kRButton, 0), nullptr);
  EXPECT_EQ(*keys.GetCodes(vk::kRButton, 0), (KeyTable::Codes{1013, 502}));
  EXPECT_EQ(*keys.GetCodes(vk::kMButton, 0), KeyTable::Codes{1014});
}

TEST_F(MouseSettings, WheelNotchesCollectBelowOneNotchAndKeepTheSign) {
  EXPECT_EQ(TakeWheelNotches(60), 0);
  EXPECT_EQ(TakeWheelNotches(60), 1);
  EXPECT_EQ(WheelRemainder(), 0);
  EXPECT_EQ(TakeWheelNotches(-200), -1);
  EXPECT_EQ(WheelRemainder(), -80);
}

TEST_F(MouseSettings, EqualWheelModesFallBackToTheDefaultsAndStepsAreFractions) {
  IniWriteAllgemeinInt("MausradOhne", 3);
  IniWriteAllgemeinInt("MausradShift", 3);
  int32_t none = 0, shift = 0, ctrl = 0;
  ReadWheelModes(&none, &shift, &ctrl);
  EXPECT_EQ(none, 1);
  EXPECT_EQ(shift, 2);
  EXPECT_EQ(ctrl, 3);
  WriteWheelModes(3, 1, 2);
  SetWheelEvent(0, -2, 5, 6);
  EXPECT_EQ(WheelInput().mode, 3);
  EXPECT_EQ(WheelInput().count, -2);
  EXPECT_EQ(ReadMouseDeltaZ(), 5);
  WriteMouseDeltaV(10);
  EXPECT_DOUBLE_EQ(WheelScrollStep(), 0.1);
  EXPECT_EQ(ReadMouseDeltaV(), 10);
}

}  // namespace
