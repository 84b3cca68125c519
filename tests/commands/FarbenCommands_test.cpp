// The colour commands: F2 steps the current colour, the colour management
// shows its sheet, and the sheet's drawing page edits a working palette
// through the current colour.
#include "InputTestEnv.h"
#include "commands/CommandTable.h"
#include "commands/FarbenCommands.h"

namespace {

class RecordingHost : public FarbenSheetHost {
 public:
  void RunSheet(FarbenSheet& sheet) override {
    ++runs;
    sheet.OpenDrawingPage();
    firstRow = sheet.RowText(1);
  }
  int runs = 0;
  std::string firstRow;
};

class FarbenCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommands(view.Manager(), {1047, 1310});
    FarbenCurrentColour() = {};
  }
  void TearDown() override {
    SetFarbenSheetHost(nullptr);
    FarbenCurrentColour() = {};
    InputTest::TearDown();
  }
};

TEST_F(FarbenCommandTest, F2StepsTheCurrentColourThroughTheFirstSeven) {
  ExpectSteps(1310, 5008, {{3, 4}, {6, 7}, {7, 1}, {-1, 1}, {200, 1}});
}

TEST_F(FarbenCommandTest, TheManagementRunsItsSheetOnlyWhenTheWindowsCanShowIt) {
  RecordingHost host;
  ExpectSheetOnceAHostIsInstalled<FarbenCmd0>(1047, host, SetFarbenSheetHost);
  // The page shows the palette in use, the user's colours without a screen.
  EXPECT_EQ(host.firstRow, "  1:  255, 255, 255");
}

TEST_F(FarbenCommandTest, TheDrawingPageEditsTheWorkingPaletteThroughTheCurrentColour) {
  FarbenSheet sheet;
  sheet.LoadScheme(1);  // "Hintergrund Weiß"
  EXPECT_EQ(sheet.RowText(0), "  0:  255, 255, 255");
  sheet.TakeEntry(2);
  EXPECT_EQ(FarbenCurrentColour().red, 255);
  EXPECT_EQ(FarbenCurrentColour().green, 0);
  // A component takes a number 0..255; anything else puts the old one back.
  const struct {
    const char* typed;
    const char* shown;
  } edits[] = {{"12", "12"}, {"300", "12"}, {"-1", "12"}, {"abc", "12"}, {"0", "0"}, {"255", "255"}};
  for (const auto& e : edits) EXPECT_EQ(sheet.ComponentChanged(0, e.typed), e.shown) << e.typed;
  sheet.ComponentChanged(1, "128");
  sheet.ReplaceEntry(9);
  EXPECT_EQ(sheet.RowText(9), "  9:  255, 128,   0");
  // Without a selected row nothing changes.
  const ScreenPalette before = sheet.work;
  sheet.ReplaceEntry(-1);
  sheet.TakeEntry(256);
  EXPECT_EQ(sheet.work, before);
  EXPECT_EQ(FarbenCurrentColour().green, 128);
}

}  // namespace
