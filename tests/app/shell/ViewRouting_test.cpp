// The drawing view's routing of menu commands, parameter toggles, command
// notifications and paints to its command manager.
#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "commands/CommandManager.h"
#include "graphics/DcOutput.h"
#include "commands/LayerSheetCommands.h"
#include "kernel/kernel_state.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "support/Installed.h"

#include "app/ErrorReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every call of a registered command, as "id:what:value".
struct Journal {
  std::vector<std::string> calls;
};

class Recorder : public Command {
 public:
  Recorder(Journal& j, int32_t id) : journal(j), id(id) {}
  int32_t Start(GraphikInput&, int32_t, int32_t) override {
    Log("start", 0);
    return 1;
  }
  int32_t Key(GraphikInput&, int32_t code) override {
    Log("key", code);
    return 1;
  }
  int32_t ParameterChanged(GraphikInput&, int32_t par, int32_t) override {
    Log("par", par);
    return 1;
  }
  void Log(const char* what, int32_t v) { journal.calls.push_back(std::to_string(id) + ":" + what + ":" + std::to_string(v)); }
  Journal& journal;
  int32_t id;
};

// A view whose main menu lists the group 2900 with the input commands 2901
// and 2903 (ids no command object of the program takes).
class TestView : public OrvEingabe {
 public:
  int32_t GetMenuEntries(int32_t menu, int32_t* entries, int32_t* key) override {
    *key = menu;
    if (menu == 3) {
      const int32_t e[] = {2900, 2, 0, 2910, 2, 1};
      std::copy(std::begin(e), std::end(e), entries);
      return 2;
    }
    if (menu == 2900) {
      const int32_t e[] = {2901, 2, 0, 2903, 2, 2, 504, 2, 9};
      std::copy(std::begin(e), std::end(e), entries);
      return 3;
    }
    *key = 0;
    return 0;
  }
  void FocusView() override { ++focused; }
  int32_t MainFrameLeftGroup() override { return leftGroup; }
  void ClientSize(int32_t& w, int32_t& h) override {
    w = 40;
    h = 30;
  }
  int32_t leftGroup = 3;
  intptr_t ForegroundWindow() override { return foreground; }
  int focused = 0;
  intptr_t foreground = 1;
};

class ViewRouting : public DocTest {
 protected:
  void SetUp() override {
    RegisterParameters();
    DocTest::SetUp();
    view = std::make_unique<TestView>();
    for (int32_t id : {2900, 2901, 2903}) {
      view->Manager().Register(id, id == 2900 ? kKindMenu : kKindInput, std::make_unique<Recorder>(journal, id));
    }
    view->Manager().Register(2936, kKindView, std::make_unique<Recorder>(journal, 2936));
    notifyTarget = view->Manager().Register(1036, kKindView, std::make_unique<Recorder>(journal, 1036));
  }
  void TearDown() override {
    view.reset();
    DocTest::TearDown();
    FreeParamDescs();
  }
  std::vector<std::string>& Calls() { return journal.calls; }

  Journal journal;
  std::unique_ptr<TestView> view;
  // Whether 1036 is the test's command (not one of the program's).
  bool notifyTarget = false;
};

TEST_F(ViewRouting, ControlCodesGoToTheRunningCommandAsKeys) {
  view->RouteCommand(2903);
  Calls().clear();
  view->RouteCommand(503);
  EXPECT_EQ(Calls(), std::vector<std::string>{"2903:key:503"});
  EXPECT_EQ(view->Manager().Current().id, 2903);
}

TEST_F(ViewRouting, AnInputCommandStartsItsGroupFirstButOnlyOnce) {
  view->RouteCommand(2903);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"2900:start:0", "2903:start:0"}));
  EXPECT_TRUE(view->Manager().IsActive(2900));
  Calls().clear();
  // The group runs already: another command of it does not start it again.
  view->RouteCommand(2901);
  EXPECT_EQ(Calls(), std::vector<std::string>{"2901:start:0"});
}

TEST_F(ViewRouting, AGroupIdItselfExecutesOnlyThatId) {
  view->RouteCommand(2900);
  EXPECT_EQ(Calls(), std::vector<std::string>{"2900:start:0"});
}

TEST_F(ViewRouting, ZoomLevelIdsNeverReachTheCommandManager) {
  view->Manager().Register(1101, kKindView, std::make_unique<Recorder>(journal, 1101));
  view->RouteCommand(1101);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(view->focused, 1);
}

TEST_F(ViewRouting, TheViewTakesTheFocusUnlessACommandBroughtAnotherWindowUp) {
  view->RouteCommand(2936);
  EXPECT_EQ(view->focused, 1);
  // A dialog command that leaves its window in the foreground keeps it there.
  class DialogCommand : public Command {
   public:
    explicit DialogCommand(TestView& v) : v(v) {}
    int32_t Start(GraphikInput&, int32_t, int32_t) override {
      v.foreground = 2;
      return 0;
    }
    TestView& v;
  };
  view->Manager().Register(2960, kKindSettings, std::make_unique<DialogCommand>(*view));
  view->RouteCommand(2960);
  EXPECT_EQ(view->focused, 1);
}

TEST_F(ViewRouting, CommandNotificationsAreMappedOrIgnored) {
  if (!notifyTarget) GTEST_SKIP() << "1036 is a command of the program";
  EXPECT_EQ(view->OnCommandNotify(0, 1900), 1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"1036:start:0"});
  Calls().clear();
  EXPECT_EQ(view->OnCommandNotify(0, 1986), 1);
  EXPECT_EQ(view->OnCommandNotify(0, 2903), 1);
  EXPECT_TRUE(Calls().empty());
  // The controls offer a code only while its command is registered.
  EXPECT_TRUE(view->NotifiedCommandAvailable(1900));
  EXPECT_TRUE(view->NotifiedCommandAvailable(1998));
  EXPECT_TRUE(view->NotifiedCommandAvailable(1999));
  EXPECT_FALSE(view->NotifiedCommandAvailable(2903));  // not a notified code
}

TEST_F(ViewRouting, ACheckBoxToggledTwiceFromTheMenuIsBackAndARadioOptionSelectsItsPosition) {
  Parameter* ortho = FindParameter(kParOrthoMode);
  ASSERT_NE(ortho, nullptr);
  const int32_t before = ortho->GetInt();
  view->RouteCommand(5030);
  EXPECT_NE(ortho->GetInt(), before);
  EXPECT_EQ(view->OnUpdateParamCommand(5030).checked, ortho->GetInt() == 2 ? 1 : 0);
  view->RouteCommand(5030);
  EXPECT_EQ(ortho->GetInt(), before);

  Parameter* radio = FindParameter(5065);
  ASSERT_NE(radio, nullptr);
  view->RouteCommand(8097);
  EXPECT_EQ(radio->GetInt(), 3);
  EXPECT_EQ(view->OnUpdateParamCommand(8097).checked, 1);
  EXPECT_EQ(view->OnUpdateParamCommand(8095).checked, 0);
}

TEST_F(ViewRouting, ADisabledParameterDisablesItsEntriesAndCommands) {
  Parameter* layer = FindParameter(kParCurrentLayer);
  ASSERT_NE(layer, nullptr);
  // The layer management needs the program's windows: a host that shows
  // nothing stands in for them.
  EXPECT_FALSE(view->OnUpdateCommand(1046).enabled);
  struct NoSheets : LayerSheetHost {
    bool RunLayerSheet(LayerSheetSession&) override { return false; }
    bool RunStoreySheet() override { return false; }
  } sheets;
  struct Restore {
    LayerSheetHost* previous;
    ~Restore() { SetLayerSheetHost(previous); }
  } restore{SetLayerSheetHost(&sheets)};
  EXPECT_TRUE(view->OnUpdateCommand(1046).enabled);
  layer->SetDisabled(1);
  EXPECT_FALSE(view->OnUpdateCommand(1046).enabled);
  layer->SetDisabled(0);
  // A running command is checked.
  view->RouteCommand(2936);
  EXPECT_EQ(view->OnUpdateCommand(2936).checked, 1);
  EXPECT_EQ(view->OnUpdateCommand(2903).checked, 0);
}

TEST_F(ViewRouting, AParameterChangeReachesTheRunningCommandByItsOwner) {
  view->RouteCommand(2903);
  Calls().clear();
  EXPECT_EQ(view->OnParamChanged(8096), 1);
  // The current command first, then the stacked group.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"2903:par:5065", "2900:par:5065"}));
}

TEST_F(ViewRouting, APaintWithAnEmptyClipBoxStillTellsTheCommand) {
  view->CreateOutput();
  view->RouteCommand(2903);
  Calls().clear();
  view->PaintCanvas({10, 10, 10, 20});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"2903:par:-2", "2900:par:-2"}));
}

TEST_F(ViewRouting, TheRenderMenuPaintsItsOwnBackground) {
  view->CreateOutput();
  const RasterCanvas::Rect whole{0, 0, 40, 30};
  // The construction menu erases through the output: white.
  view->PaintCanvas(whole);
  EXPECT_EQ(view->Canvas().Pixel(5, 5), 0xFFFFFFu);
  view->leftGroup = 4;
  for (auto [id, value] : {std::pair{5217, 2}, {5101, 255}, {5102, 128}, {5103, 0}}) FindParameter(id)->SetInt(value);
  view->PaintCanvas(whole);
  EXPECT_EQ(view->Canvas().Pixel(5, 5), 0xFF8000u);
  // Render mode 4: nothing is erased.
  FindParameter(kParBackgroundKind)->SetInt(1);
  FindParameter(kParRenderMode)->SetInt(4);
  EXPECT_EQ(view->CanEraseBackground(), 0);
  EXPECT_EQ(view->Canvas().Pixel(5, 5), 0xFF8000u);
}

TEST_F(ViewRouting, ABackgroundPictureThatCannotBeHadLeavesTheColourAndNoMessage) {
  view->CreateOutput();
  view->leftGroup = 4;
  for (auto [id, value] : {std::pair{5217, 3}, {5101, 0}, {5102, 0}, {5103, 255}}) FindParameter(id)->SetInt(value);
  const RasterCanvas::Rect whole{0, 0, 40, 30};
  for (const char* name : {"../outside.png", "missing-background.png"}) {
    SCOPED_TRACE(name);
    FindParameter(5218)->SetText(name);
    view->Canvas().Clear(0xFFFFFF);
    view->PaintCanvas(whole);
    EXPECT_EQ(view->Canvas().Pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(GetPendingErrorId(), 0);
  }
}

TEST_F(ViewRouting, ThePaletteSetsTheBackgroundSignAndTheCursorColourFollowsItsParameter) {
  view->CreateOutput();
  RGBQUAD palette[256] = {};
  palette[0] = {1, 0, 0, 0};  // blue 1
  view->ApplyPalette(palette);
  EXPECT_EQ(view->BackgroundSign(), 1);
  palette[0] = {0, 0, 0, 0};
  view->ApplyPalette(palette);
  EXPECT_EQ(view->BackgroundSign(), -1);
  // Without a palette the user's screen colours ("Grundeinstellung").
  TempFolders::Write(ProgramIniPath, "[screencolors]\ncolor_0=0 0 0\ncolor_5=10 20 30\n");
  view->ApplyPalette(nullptr);
  EXPECT_EQ(view->BackgroundSign(), -1);
  RasterCanvas::Palette* screen = DcOutput::AcquireOutputPalette();
  EXPECT_EQ(screen->entries[5].rgbRed, 10);
  EXPECT_EQ(screen->entries[5].rgbGreen, 20);
  EXPECT_EQ(screen->entries[5].rgbBlue, 30);
  DcOutput::ReleaseOutputPalette();
  TempFolders::Write(ProgramIniPath, "[screencolors]\ncolor_0=255 255 255\n");
  view->ApplyPalette(nullptr);
  EXPECT_EQ(view->BackgroundSign(), 1);
  FindParameter(kParCursorColour)->SetInt(0);
  view->ApplyCursorColour();
  EXPECT_EQ(view->CursorColour(), -2);
  view->leftGroup = 4;
  FindParameter(kParCursorColour)->SetInt(7);
  view->ApplyCursorColour();
  EXPECT_EQ(view->CursorColour(), -2);
  view->leftGroup = 3;
  view->ApplyCursorColour();
  EXPECT_EQ(view->CursorColour(), 7);
}

TEST_F(ViewRouting, TheTransformationMenuChecksTheCurrentViewType) {
  CALLG.view.kind = 2;
  EXPECT_EQ(view->RouteUpdate(1112).checked, 1);
  EXPECT_EQ(view->RouteUpdate(1110).checked, 0);
  EXPECT_EQ(view->RouteUpdate(1116).checked, 0);
  // Without a current storey there is no floor plan to choose.
  const CommandUi plan = view->RouteUpdate(1118);
  EXPECT_EQ(plan.checked, 0);
  EXPECT_FALSE(plan.enabled);
  CALLG.view.kind = 8;
  EXPECT_EQ(view->RouteUpdate(1118).checked, 1);
  EXPECT_TRUE(view->RouteUpdate(1118).enabled);
  FindParameter(kParViewKind)->SetDisabled(1);
  EXPECT_FALSE(view->RouteUpdate(1112).enabled);
  FindParameter(kParViewKind)->SetDisabled(0);
  CALLG.view.kind = 0;
}

TEST_F(ViewRouting, GetCurrentCommandIdEndsTheInputCommandAndReturnsIt) {
  EXPECT_EQ(GetCurrentCommandId(), 0);
  const Installed active(OrvEingabe::SetActive, view.get());
  view->RouteCommand(2903);
  EXPECT_EQ(GetCurrentCommandId(), 2903);
  EXPECT_FALSE(view->Manager().IsActive(2903));
}

}  // namespace
