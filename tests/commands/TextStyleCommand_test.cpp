#include "commands/TextStyleCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "params/ParamFakes.h"

namespace {

class FakeHost : public TextStyleDialogHost {
 public:
  int32_t Run(int32_t withChecks) override {
    runs.push_back(withChecks);
    return 1;
  }
  std::vector<int32_t> runs;
};

class TextStyleCommands : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    previousHost = SetTextStyleDialogHost(&host);
    RegisterTableCommands(view.Manager(), {1621, 1629});
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    SetTextStyleDialogHost(previousHost);
    RegisteredDocument::TearDown();
  }
  FakeHost host;
  GraphikInput view;
  TextStyleDialogHost* previousHost = nullptr;
};

// The text bars' button opens the dialog plain, the new text parameters'
// bar with the selection check boxes; OK ends the command at once, and
// without the program's windows neither is offered.
TEST_F(TextStyleCommands, EachButtonOpensTheDialogAndOkEndsIt) {
  view.Manager().Execute(view, 1621, 0);
  view.Manager().Execute(view, 1629, 0);
  EXPECT_EQ(host.runs, (std::vector<int32_t>{0, 1}));
  EXPECT_NE(view.Manager().Current().id, 1629);
  SetTextStyleDialogHost(nullptr);
  for (int32_t id : {1621, 1629}) EXPECT_FALSE(view.Manager().IsAvailable(id)) << id;
}

}  // namespace
