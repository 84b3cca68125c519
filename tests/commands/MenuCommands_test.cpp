#include "commands/MenuCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CommandManager.h"
#include "commands/MenuTree.h"
#include "commands/RegisterCommands.h"
#include "tests/commands/HeadlessView.h"

namespace {

// The view with the program's menu tree, or with a test's own entries.
class MenuView : public HeadlessView {
 public:
  int32_t GetMenuEntries(int32_t menu, int32_t* entries, int32_t* extra) override {
    if (own.empty()) return GetMenuGroupTriples(menu, entries, extra);
    for (size_t i = 0; i < own.size(); ++i) {
      entries[3 * i] = own[i];
      entries[3 * i + 1] = own[i] == -1 ? 1 : 2;
      entries[3 * i + 2] = 0;
    }
    if (extra) *extra = menu;
    return static_cast<int32_t>(own.size());
  }
  std::vector<int32_t> own;
};

class RecordingHost : public MenuHost {
 public:
  void SwitchMenu(GraphikInput&, int32_t set, int32_t menu) override {
    log.push_back("switch " + std::to_string(set) + " " + std::to_string(menu));
    mainMenu = set;
  }
  void ShowParamBar(int32_t id, int32_t) override { log.push_back("bar " + std::to_string(id)); }
  void SetSubmenu(int32_t id) override {
    log.push_back("submenu " + std::to_string(id));
    submenu = id;
  }
  void GetMenuState(int32_t* m, int32_t* s) override {
    *m = mainMenu;
    *s = submenu;
  }
  void FocusParamField(bool last) override { log.push_back(last ? "last field" : "first field"); }
  void ClearScene() override { log.push_back("clear scene"); }
  void UpdateCommandUI() override { log.push_back("update"); }
  void AutoSaveNow() override { log.push_back("autosave"); }
  std::vector<std::string> log;
  int32_t mainMenu = 3;
  int32_t submenu = 0;
};

class MenuCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCommands(view);
    previous = SetMenuHost(&host);
  }
  void TearDown() override { SetMenuHost(previous); }
  // An input command that stays until replaced.
  void AddInput(int32_t id) { view.Manager().Register(id, kKindInput, std::make_unique<EmptyCommand>()); }
  MenuView view;
  RecordingHost host;
  MenuHost* previous = nullptr;
};

TEST_F(MenuCommandsTest, AMainMenuSwitchesFromTheCommandItPosts) {
  // The first phase posts the command, which the manager runs after it: the
  // menu switches once, from the second phase.
  view.Manager().Execute(view, 1390, 0);
  EXPECT_EQ(host.log, (std::vector<std::string>{"switch 4 5", "clear scene"}));
  EXPECT_EQ(MenuSwitchPending(), 0);

  host.log.clear();
  view.Manager().Execute(view, 1389, 0);
  view.Manager().ProcessQueue(view);
  EXPECT_EQ(host.log, (std::vector<std::string>{"switch 3 128"}));
  EXPECT_EQ(MenuSwitchPending(), 0);
}

TEST_F(MenuCommandsTest, ASubmenuShowsItsCommandsAndStartsTheFirst) {
  // Entries no command object of the program takes: the first one has no
  // prompt of its own, so the submenu's stays.
  view.own = {2911, 2912};
  AddInput(2911);
  view.Manager().Execute(view, 1200, 0);
  EXPECT_EQ(host.log, (std::vector<std::string>{"bar 101", "submenu 1200"}));
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), u"Menüwahl");
  view.Manager().ProcessQueue(view);
  EXPECT_EQ(view.Manager().Current().id, 2911);
  ASSERT_EQ(view.Manager().StackDepth(), 1);
  EXPECT_EQ(view.Manager().StackEntry(0).id, 1200) << "the first command stacks the submenu";
}

TEST_F(MenuCommandsTest, ASubmenuWithoutEntriesOnlyShowsPromptBarAndButtons) {
  view.own = {};
  view.Manager().Execute(view, 1290, 0);  // a submenu the tree has no group for
  EXPECT_EQ(host.log, (std::vector<std::string>{"bar 101", "submenu 1290"}));
  EXPECT_EQ(view.Manager().QueueCount(), 0);
  EXPECT_EQ(view.Manager().Current().id, 1290);
}

TEST_F(MenuCommandsTest, KeyboardMenusStepOverF1AndWrapAround) {
  view.own = {1203, 504, 1204};
  AddInput(1203);
  AddInput(1204);
  host.submenu = 1200;
  view.Manager().Execute(view, 1204, 0);
  for (const int32_t key : {1083, 1082}) {  // X next, Y previous
    view.Manager().Execute(view, key, 0);
    EXPECT_EQ(view.Manager().Current().id, 1203) << key;
    view.Manager().Execute(view, 1204, 0);
  }
  // No submenu running: the next submenu key starts the first one.
  view.own = {};
  view.Manager().Execute(view, 1081, 0);
  EXPECT_EQ(host.submenu, 1200);
}

// An input command whose work is not in the program.
class NotBuiltInput : public EmptyCommand {
 public:
  bool Available() const override { return false; }
};

TEST_F(MenuCommandsTest, KeyboardMenusAndTheManagerPassOverCommandsWhoseWorkIsMissing) {
  view.own = {2920, 2921, 2922, 2923};
  AddInput(2920);
  view.Manager().Register(2921, kKindInput, std::make_unique<NotBuiltInput>());
  AddInput(2923);  // 2922 has no command object at all
  host.submenu = 1200;
  view.Manager().Execute(view, 2920, 0);
  view.Manager().Execute(view, 1083, 0);  // X: next
  EXPECT_EQ(view.Manager().Current().id, 2923);
  view.Manager().Execute(view, 1082, 0);  // Y: previous
  EXPECT_EQ(view.Manager().Current().id, 2920);
  EXPECT_FALSE(view.Manager().IsAvailable(2921));
  view.Manager().Execute(view, 2921, 0);
  EXPECT_EQ(view.Manager().Current().id, 2920) << "a command whose work is missing is not started";
  // A submenu whose first entry is missing starts nothing.
  view.own = {2921, 2923};
  view.Manager().Execute(view, 1210, 0);
  view.Manager().ProcessQueue(view);
  EXPECT_EQ(view.Manager().Current().id, 1210);
}

TEST_F(MenuCommandsTest, TheAutosaveCommandUpdatesTheCommandsFirstAndEndsAtOnce) {
  view.Manager().Execute(view, 1386, 0);
  EXPECT_EQ(host.log, (std::vector<std::string>{"update", "autosave"}));
  EXPECT_NE(view.Manager().Current().id, 1386);
}

TEST_F(MenuCommandsTest, ParameterFieldKeysGoToTheBar) {
  view.Manager().Execute(view, 1084, 0);
  view.Manager().Execute(view, 1085, 0);
  EXPECT_EQ(host.log, (std::vector<std::string>{"first field", "last field"}));
}

}  // namespace
