#include "commands/ViewSwitch.h"

#include <gtest/gtest.h>

#include <memory>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/RunningInput.h"
#include "io/NamedViews.h"
#include "kernel/kernel_state.h"
#include "kernel/view_reset.h"
#include "kernel/view_store.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "store/StoreTestEnv.h"

namespace {

class ViewSwitch : public RegisteredDocumentOn<StoreTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn::SetUp();
    int32_t result = 0;
    ANSICHTRESET(0, result);
    EMNAMENINIT();
    RegisterTableCommands(view.Manager(), {1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1121, 1161});
    input = StartRunningInput(view);
  }
  void TearDown() override {
    ENDEANSDAT();
    RegisteredDocumentOn::TearDown();
  }
  GraphikInput view;
  RunningInput* input = nullptr;
};

// Each view command switches and ends at once; the input command goes on
// in the new view.
TEST_F(ViewSwitch, MenuCommandsSwitchTheViewAndGiveTheInputBack) {
  struct Case {
    int32_t command, kind;
  };
  const Case cases[] = {{1114, 4}, {1111, 1}, {1112, 2}, {1113, 3}, {1110, 0}, {1114, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const int resumed = input->resumed;
    view.Manager().Execute(view, c.command, 0);
    EXPECT_EQ(CALLG.view.kind, c.kind);
    EXPECT_EQ(view.Manager().Current().id, 1203);
    EXPECT_EQ(input->resumed, resumed + 1);
  }
  // The view kept for each kind is found again: the front view's record.
  int32_t position = -1, error = -1;
  SUCHANSDAT(4, position, error);
  EXPECT_EQ(GetViewStoreState().recordNumber, position);
}

TEST_F(ViewSwitch, SwitchesThatFindNothingToDoAnswerZero) {
  EXPECT_EQ(SwitchView(10, 0), 0);
  EXPECT_EQ(SwitchView(-1, 0), 0);
  EXPECT_EQ(SwitchView(0, 0), 0) << "the top view is current already";
  EXPECT_EQ(SwitchView(7, 0), 0) << "no view by a line was defined";
  EXPECT_EQ(CALLG.view.kind, 0);
  // A named view that is not there: the current view is stored, nothing switches.
  view.Manager().Execute(view, 1161, 0);
  EXPECT_EQ(CALLG.view.kind, 0);
  EXPECT_EQ(view.Manager().Current().id, 1203);
  // The dialogs need the program's windows.
  EXPECT_FALSE(view.Manager().IsAvailable(1116));
  EXPECT_FALSE(view.Manager().IsAvailable(1119));
  EXPECT_TRUE(view.Manager().IsAvailable(1121));
  EXPECT_TRUE(view.Manager().IsAvailable(1161));
}

TEST_F(ViewSwitch, NamedViewIsRecalledByItsMenuId) {
  view.Manager().Execute(view, 1113, 0);
  SaveNamedView(u"Hinten");
  view.Manager().Execute(view, 1110, 0);
  ASSERT_EQ(CALLG.view.kind, 0);
  view.Manager().Execute(view, 1161, 0);
  EXPECT_EQ(CALLG.view.kind, 3);
}

}  // namespace
