// The drawing view's routing of menu commands, parameter toggles, command
// notifications and paints to its command manager.
#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "commands/CommandManager.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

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

// A view whose main menu lists group 1330 (no submenu command is registered
// for it) with the wall command 1297.
class TestView : public OrvEingabe {
 public:
  int32_t GetMenuEntries(int32_t menu, int32_t* entries, int32_t* key) override {
    *key = menu;
    if (menu == 3) {
      const int32_t e[] = {1330, 2, 0, 1210, 2, 1};
      std::copy(std::begin(e), std::end(e), entries);
      return 2;
    }
    if (menu == 1330) {
      const int32_t e[] = {1201, 2, 0, 1297, 2, 2, 504, 2, 9};
      std::copy(std::begin(e), std::end(e), entries);
      return 3;
    }
    *key = 0;
    return 0;
  }
  void FocusView() override { ++focused; }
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
    for (int32_t id : {1330, 1036, 1201, 1297}) {
      view->Manager().Register(id, id == 1036 ? kKindView : (id == 1330 ? kKindMenu : kKindInput),
                               std::make_unique<Recorder>(journal, id));
    }
  }
  void TearDown() override {
    view.reset();
    DocTest::TearDown();
    FreeParamDescs();
  }
  std::vector<std::string>& Calls() { return journal.calls; }

  Journal journal;
  std::unique_ptr<TestView> view;
};

TEST_F(ViewRouting, ControlCodesGoToTheRunningCommandAsKeys) {
  view->RouteCommand(1297);
  Calls().clear();
  view->RouteCommand(503);
  EXPECT_EQ(Calls(), std::vector<std::string>{"1297:key:503"});
  EXPECT_EQ(view->Manager().Current().id, 1297);
}

TEST_F(ViewRouting, AnInputCommandStartsItsGroupFirstButOnlyOnce) {
  view->RouteCommand(1297);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"1330:start:0", "1297:start:0"}));
  EXPECT_TRUE(view->Manager().IsActive(1330));
  Calls().clear();
  // The group runs already: another command of it does not start it again.
  view->RouteCommand(1201);
  EXPECT_EQ(Calls(), std::vector<std::string>{"1201:start:0"});
}

TEST_F(ViewRouting, AGroupIdItselfExecutesOnlyThatId) {
  view->RouteCommand(1330);
  EXPECT_EQ(Calls(), std::vector<std::string>{"1330:start:0"});
}

TEST_F(ViewRouting, ZoomLevelIdsNeverReachTheCommandManager) {
  view->Manager().Register(1101, kKindView, std::make_unique<Recorder>(journal, 1101));
  view->RouteCommand(1101);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(view->focused, 1);
}

TEST_F(ViewRouting, TheViewTakesTheFocusUnlessACommandBroughtAnotherWindowUp) {
  view->RouteCommand(1036);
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
  view->Manager().Register(1060, kKindSettings, std::make_unique<DialogCommand>(*view));
  view->RouteCommand(1060);
  EXPECT_EQ(view->focused, 1);
}

TEST_F(ViewRouting, CommandNotificationsAreMappedOrIgnored) {
  EXPECT_EQ(view->OnCommandNotify(0, 1900), 1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"1036:start:0"});
  Calls().clear();
  EXPECT_EQ(view->OnCommandNotify(0, 1986), 1);
  EXPECT_EQ(view->OnCommandNotify(0, 1297), 1);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ViewRouting, ACheckBoxToggledTwiceFromTheMenuIsBackAndARadioOptionSelectsItsPosition) {
  Parameter* ortho = FindParameter(5030);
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
  Parameter* layer = FindParameter(5007);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(view->OnUpdateCommand(1046).enabled);
  layer->SetDisabled(1);
  EXPECT_FALSE(view->OnUpdateCommand(1046).enabled);
  layer->SetDisabled(0);
  // A running command is checked.
  view->RouteCommand(1036);
  EXPECT_EQ(view->OnUpdateCommand(1036).checked, 1);
  EXPECT_EQ(view->OnUpdateCommand(1297).checked, 0);
}

TEST_F(ViewRouting, AParameterChangeReachesTheRunningCommandByItsOwner) {
  view->RouteCommand(1297);
  Calls().clear();
  EXPECT_EQ(view->OnParamChanged(8096), 1);
  // The current command first, then the stacked group.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"1297:par:5065", "1330:par:5065"}));
}

TEST_F(ViewRouting, APaintWithAnEmptyClipBoxStillTellsTheCommand) {
  view->CreateOutput();
  view->RouteCommand(1297);
  Calls().clear();
  view->PaintCanvas({10, 10, 10, 20});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"1297:par:-2", "1330:par:-2"}));
}

TEST_F(ViewRouting, GetCurrentCommandIdEndsTheInputCommandAndReturnsIt) {
  EXPECT_EQ(GetCurrentCommandId(), 0);
  OrvEingabe::SetActive(view.get());
  view->RouteCommand(1297);
  EXPECT_EQ(GetCurrentCommandId(), 1297);
  EXPECT_FALSE(view->Manager().IsActive(1297));
  OrvEingabe::SetActive(nullptr);
}

}  // namespace
