#include "commands/ParamShortcutCommands.h"

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "HeadlessView.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/ParamFakes.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The parameter tool bar's keys: the toggles flip 1 and 2 (anything else
// becomes 1); the others act on their control of the bar and end at once.

namespace {

class RecordingShortcuts : public ParamBarShortcuts {
 public:
  bool Act(int32_t controlId, Action action) override {
    acts.emplace_back(controlId, action);
    return true;
  }
  std::vector<std::pair<int32_t, Action>> acts;
};

using ParamShortcutTest = RegisteredDocument;

TEST_F(ParamShortcutTest, TogglesFlipOneAndTwo) {
  HeadlessView view;
  RegisterTableCommands(view.Manager(), {1086, 1090});
  Parameter* p = FindParameter(5030);
  ASSERT_NE(p, nullptr);
  const struct { int32_t before, after; } cases[] = {{1, 2}, {2, 1}};
  for (const auto& c : cases) {
    p->SetInt(c.before);
    view.Manager().Execute(view, 1086, 0);
    EXPECT_EQ(p->GetInt(), c.after);
  }
  Parameter* q = FindParameter(5081);
  ASSERT_NE(q, nullptr);
  q->SetInt(1);
  view.Manager().Execute(view, 1090, 0);
  EXPECT_EQ(q->GetInt(), 2);
}

TEST_F(ParamShortcutTest, TheBarKeysActOnTheirControlsOnlyWithABar) {
  HeadlessView view;
  RegisterTableCommands(view.Manager(), {1067, 1087, 1089});
  EXPECT_FALSE(view.Manager().IsAvailable(1067));
  RecordingShortcuts bar;
  SetParamBarShortcuts(&bar);
  EXPECT_TRUE(view.Manager().IsAvailable(1067));
  for (int32_t id : {1067, 1087, 1089}) view.Manager().Execute(view, id, 0);
  ASSERT_EQ(bar.acts.size(), 3u);
  EXPECT_EQ(bar.acts[0], std::make_pair(5007, ParamBarShortcuts::Action::OpenChoice));
  EXPECT_EQ(bar.acts[1], std::make_pair(5004, ParamBarShortcuts::Action::SelectText));
  EXPECT_EQ(bar.acts[2], std::make_pair(5010, ParamBarShortcuts::Action::DropDown));
  SetParamBarShortcuts(nullptr);
}

}  // namespace
