// The line-type commands: Shift+F2 steps the current line type through the
// first six, the line-type management shows its sheet once the windows can.
#include "InputTestEnv.h"
#include "commands/CommandTable.h"
#include "commands/LTypCommands.h"
#include "params/AttributeParameters.h"
#include "styles/LTypSheet.h"

namespace {

class RecordingSheetHost : public LTypSheetHost {
 public:
  void RunSheet(LTypSheet&) override { ++runs; }
  int runs = 0;
};

class LTypCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommands(view.Manager(), {1048, 1311});
    // Room for the line types above the built-in ones.
    SetLineTypeCount(256, 1.0);
  }
  void TearDown() override {
    SetLTypSheetHost(nullptr);
    SetLineTypeCount(32, 1.0);
    InputTest::TearDown();
  }
};

TEST_F(LTypCommandTest, TheNextLineTypeRunsThroughTheFirstSix) {
  ExpectSteps(1311, 5009, {{1, 2}, {3, 4}, {5, 6}, {6, 1}, {40, 1}, {-1, 1}});
}

TEST_F(LTypCommandTest, TheManagementRunsItsSheetOnlyWhenTheWindowsCanShowIt) {
  RecordingSheetHost host;
  ExpectSheetOnceAHostIsInstalled<LTypCmd0>(1048, host, SetLTypSheetHost);
}

}  // namespace
