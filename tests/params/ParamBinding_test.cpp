#include "params/ParamBinding.h"

#include "ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

namespace {

class Dialog : public RegisteredDocument {
 protected:
  FakeShell shell;
};

TEST_F(Dialog, WorkingCopiesReachTheDocumentOnlyOnApplyAndOnceForSharedEntries) {
  // The distance dialog: parts count and the two mode buttons of one parameter.
  for (bool apply : {false, true}) {
    FakeControl parts(5649), twoPoints(8119, ParamControl::kButton), figure(8120, ParamControl::kButton);
    shell.view.posts.clear();
    ParamBinding binding(true);
    ASSERT_NE(binding.Bind(&parts), nullptr);
    ASSERT_NE(binding.Bind(&twoPoints), nullptr);
    ParamInput* figureInput = binding.Bind(&figure);
    ASSERT_NE(figureInput, nullptr);
    binding.RefreshAll();
    EXPECT_EQ(parts.text, "2");
    EXPECT_TRUE(twoPoints.checked);

    // The document's parameter has no dialog inputs; its copy has them.
    EXPECT_TRUE(FindParameter(5649)->Inputs().empty());
    parts.Type("7");
    binding.Working(5649)->Inputs().front()->OnKillFocus();
    figure.checked = true;
    figureInput->OnClicked();
    EXPECT_EQ(parts.parentPosts.size(), 1u);
    EXPECT_EQ(FindParameter(5649)->GetInt(), 2);
    EXPECT_EQ(binding.GetParInt(5649, 0), 7);
    EXPECT_EQ(binding.GetParInt(8120, 0), 2);
    EXPECT_TRUE(shell.view.posts.empty());

    binding.Release(apply);
    EXPECT_EQ(FindParameter(5649)->GetInt(), apply ? 7 : 2);
    EXPECT_EQ(FindParameter(5648)->GetInt(), apply ? 2 : 1);
    EXPECT_EQ(shell.view.posts.size(), apply ? 2u : 0u);
    EXPECT_EQ(binding.InputCount(), 0);
    EXPECT_EQ(binding.GetParInt(5649, -5), -5);
  }
}

TEST_F(Dialog, LiveDialogChangesTheDocumentAtOnce) {
  FakeControl parts(5649);
  ParamBinding binding(false);
  ParamInput* input = binding.Bind(&parts);
  ASSERT_NE(input, nullptr);
  parts.Type("9");
  input->OnKillFocus();
  EXPECT_EQ(FindParameter(5649)->GetInt(), 9);
  EXPECT_EQ(shell.view.posts.size(), 1u);
  binding.Release(false);
  EXPECT_EQ(FindParameter(5649)->GetInt(), 9);
  EXPECT_TRUE(FindParameter(5649)->Inputs().empty());
}

}  // namespace
