#include "commands/BemaStilCommands.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"

namespace {

class FakeHost : public BemaStyleDialogHost {
 public:
  int32_t Run(int32_t templateId, int32_t withChecks) override {
    runs.emplace_back(templateId, withChecks);
    return 1;
  }
  std::vector<std::pair<int32_t, int32_t>> runs;
};

class StyleCommands : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    previousHost = SetBemaStyleDialogHost(&host);
    RegisterTableCommands(view.Manager(), {1623, 1624, 1625, 1626, 1627, 1628});
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    SetBemaStyleDialogHost(previousHost);
    RegisteredDocument::TearDown();
  }
  FakeHost host;
  GraphikInput view;
  BemaStyleDialogHost* previousHost = nullptr;
};

// Each button opens its kind's dialog, the change bars' with the check
// boxes; OK ends the command at once.
TEST_F(StyleCommands, EachButtonOpensItsDialogAndOkEndsIt) {
  for (int32_t id = 1623; id <= 1628; ++id) view.Manager().Execute(view, id, 0);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{1623, 0}, {1624, 0}, {1625, 0},
                                                             {1623, 1}, {1624, 1}, {1625, 1}};
  EXPECT_EQ(host.runs, expected);
  EXPECT_NE(view.Manager().Current().id, 1628);
}

// The chain style command picks by the dimension kind chosen for the input;
// the change bar's command keeps taking every chain-like dimension.
TEST_F(StyleCommands, TheChainStyleCommandPicksByTheChosenDimensionKind) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 11}, {4, 11}, {5, 14}, {6, 14}, {7, 23}, {8, 24}};
  Cmd_DLG_MK_STIL input(1623), change(1626);
  for (const auto& [kind, filter] : cases) {
    SetParInt(5321, kind);
    input.Prepare();
    change.Prepare();
    EXPECT_EQ(input.PickFilter(), filter) << kind;
    EXPECT_EQ(change.PickFilter(), 14) << kind;
  }
}

TEST_F(StyleCommands, WithoutADialogHostTheStyleCommandsAreNotOffered) {
  SetBemaStyleDialogHost(nullptr);
  for (int32_t id = 1623; id <= 1628; ++id) EXPECT_FALSE(view.Manager().IsAvailable(id)) << id;
}

}  // namespace
