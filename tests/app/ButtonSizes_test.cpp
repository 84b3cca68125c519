#include "app/ButtonSizes.h"

#include "app/Settings.h"
#include "app/TempFolders.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

namespace {

class ButtonSizesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetButtonSizesForTest();
    SetScreenWidthSource(nullptr);
    SetStripExistsSource(nullptr);
    profile_ = dirs_.Root() + "/Tirk3d.ini";
    TempFolders::Write(profile_, "");
    BindAppProfile(profile_);
  }
  void TearDown() override {
    SetScreenWidthSource(nullptr);
    SetStripExistsSource(nullptr);
    ResetButtonSizesForTest();
  }
  void Load(const std::string& text) {
    TempFolders::Write(profile_, "[Einstellungen]\n" + text);
    BindAppProfile(profile_);
    LoadButtonSizes("Einstellungen");
  }
  TempFolders dirs_;
  std::string profile_;
};

struct Recorder : BarSizeTarget {
  void SetSizes(BarSize b, BarSize i) override {
    button = b;
    image = i;
    ++calls;
  }
  BarSize button, image;
  int calls = 0;
};

TEST_F(ButtonSizesTest, WithoutAnEntryTheScreenWidthChoosesThePreset) {
  const struct {
    int width;
    BarSize left, top;
  } cases[] = {
      {1023, {46, 46}, {23, 22}}, {1024, {48, 48}, {26, 24}}, {1280, {48, 48}, {26, 24}}, {1281, {56, 56}, {31, 30}}};
  for (const auto& c : cases) {
    ResetButtonSizesForTest();
    SetScreenWidthSource([w = c.width] { return w; });
    Load("");
    EXPECT_EQ(GetButtonSizeMode(), kSizeAuto) << c.width;
    EXPECT_EQ(*GetButtonSize(kBarLeft), c.left) << c.width;
    EXPECT_EQ(*GetButtonSize(kBarTop), c.top) << c.width;
  }
}

TEST_F(ButtonSizesTest, UserSizesAreTakenEachOnlyWhenLargeEnough) {
  Load("MenuButtonSize=5 50 50 50 40 30 30\n");
  EXPECT_EQ(GetButtonSizeMode(), kSizeUser);
  EXPECT_EQ(*GetButtonSize(kBarLeft), (BarSize{50, 50}));
  EXPECT_EQ(*GetButtonSize(kBarBottom), (BarSize{50, 40}));
  EXPECT_EQ(*GetButtonSize(kBarTop), (BarSize{30, 30}));
  EXPECT_EQ(*GetButtonSize(kBarAngle), (BarSize{50, 40}));
  EXPECT_EQ(GetImageSize(kBarAngle), (BarSize{44, 34}));

  // A left size below 46 wide is ignored; the others still count.
  SetButtonSizes(kSizeUser, {40, 60}, {60, 50}, {25, 25});
  EXPECT_EQ(*GetButtonSize(kBarLeft), (BarSize{50, 50}));
  EXPECT_EQ(*GetButtonSize(kBarBottom), (BarSize{60, 50}));
  EXPECT_EQ(*GetButtonSize(kBarAngle), (BarSize{50, 50}));

  // 150 or more rejects all six values but keeps the mode; the save writes the kept sizes.
  SetButtonSizes(kSizeUser, {150, 60}, {60, 50}, {30, 30});
  EXPECT_EQ(GetButtonSizeMode(), kSizeUser);
  EXPECT_EQ(*GetButtonSize(kBarTop), (BarSize{25, 25}));
  SaveButtonSizes("Einstellungen");
  EXPECT_EQ(AppGetProfileString("Einstellungen", "MenuButtonSize", ""), "5 50 50 60 50 25 25");
}

TEST_F(ButtonSizesTest, BadProfileTextFallsBackToTheAutomaticMode) {
  SetScreenWidthSource([] { return 800; });
  for (const char* text : {"MenuButtonSize=5 50 50\n", "MenuButtonSize=gross\n"}) {
    ResetButtonSizesForTest();
    Load(text);
    EXPECT_EQ(GetButtonSizeMode(), kSizeAuto) << text;
    EXPECT_EQ(*GetButtonSize(kBarLeft), (BarSize{46, 46})) << text;
  }
  Load("MenuButtonSize=4\nToolbarStyle=0\n");
  EXPECT_EQ(GetFlatToolBarSwitch(), 0);
  SaveButtonSizes("Einstellungen");
  EXPECT_EQ(AppGetProfileInt("Einstellungen", "MenuButtonSize", -1), 4);
}

TEST_F(ButtonSizesTest, LargerStripsOnlyForButtonsBigEnoughForThem) {
  BarSize image;
  SetButtonSizes(kSizeSmall, {}, {}, {});
  EXPECT_EQ(ChooseTopBitmap(128, &image), 128);
  EXPECT_EQ(image, (BarSize{16, 16}));
  SetButtonSizes(kSizeLarge, {}, {}, {});
  EXPECT_EQ(ChooseTopBitmap(5, &image), 134);
  EXPECT_EQ(image, (BarSize{24, 24}));
  SetButtonSizes(kSizeExtraLarge, {}, {}, {});
  EXPECT_EQ(ChooseTopBitmap(128, &image), 132);
  EXPECT_EQ(image, (BarSize{32, 32}));
  SetStripExistsSource([](int32_t id) { return id != 132; });
  EXPECT_EQ(ChooseTopBitmap(128, &image), 130);

  Recorder bar;
  EXPECT_EQ(ChooseBarBitmap(bar, 3), 6);
  EXPECT_EQ(bar.image, (BarSize{60, 60}));
  EXPECT_EQ(ChooseBarBitmap(bar, 1250), 1446);
  EXPECT_EQ(bar.button, (BarSize{66, 56}));
  EXPECT_EQ(bar.image, (BarSize{60, 50}));
  EXPECT_EQ(ChooseBarBitmap(bar, 9999), 9999);  // no large strip: normal images
  EXPECT_EQ(bar.image, (BarSize{40, 30}));
  SetButtonSizes(kSizeLarge, {}, {}, {});
  const int before = bar.calls;
  EXPECT_EQ(ChooseBarBitmap(bar, 1250), 1250);
  EXPECT_EQ(bar.calls, before);
}

}  // namespace
