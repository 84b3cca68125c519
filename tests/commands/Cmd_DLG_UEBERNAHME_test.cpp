// The take-over dialog command: the dialog at Start, the pick through the
// command's filter kind, the dialog again after a take-over, Backspace.
#include "commands/Cmd_DLG_UEBERNAHME.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "SnapDrawing.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "kernel/undo_journal.h"
#include "platform/codepage.h"

namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kTakeOver = Cmd_DLG_UEBERNAHME::kTakeOverButton;

// A dialog that closes with the buttons given in turn and takes over every
// element while `accept` is set.
class TakeOverCommand : public Cmd_DLG_UEBERNAHME {
 public:
  TakeOverCommand() : Cmd_DLG_UEBERNAHME(1) {}
  void Prepare() override { ++prepared; }
  int32_t RunDialog() override {
    ++dialogs;
    const int32_t button = buttons.empty() ? kOk : buttons.front();
    if (!buttons.empty()) buttons.pop_front();
    return button;
  }
  int32_t TakeOver(int32_t element) override {
    offered.push_back(element);
    return accept;
  }
  std::deque<int32_t> buttons;
  std::vector<int32_t> offered;
  int32_t accept = 1, prepared = 0, dialogs = 0;
};

class TakeOverTest : public SnapDrawingTest {
 protected:
  void SetUp() override {
    SnapDrawingTest::SetUp();
    BuildDrawing();
    CUNDO.inputState = 0;
    auto owned = std::make_unique<TakeOverCommand>();
    command = owned.get();
    view.Manager().Register(kId, kKindSettings, std::move(owned));
  }
  static constexpr int32_t kId = 9901;
  static int32_t InputState() { return CUNDO.inputState; }
  GraphikInput view;
  TakeOverCommand* command = nullptr;
};

TEST_F(TakeOverTest, OnlyTheTakeOverButtonKeepsTheCommandForAPick) {
  command->buttons = {kOk};
  EXPECT_EQ(command->Start(view, 0, 0), 0);
  EXPECT_EQ(command->prepared, 1);
  EXPECT_EQ(InputState(), 0);

  // Started by the view's command manager, which keeps the prompt.
  command->buttons = {kTakeOver};
  view.Manager().Execute(view, kId, 0);
  EXPECT_EQ(view.Manager().Current().id, kId);
  EXPECT_EQ(command->prepared, 2);
  EXPECT_EQ(InputState(), 3);
  EXPECT_EQ(tirk::platform::Utf16ToUtf8(view.Manager().GetCurrentPrompt()), "Definiere Element zur Übernahme");
}

TEST_F(TakeOverTest, APickTakesOverAndShowsTheDialogAgain) {
  command->buttons = {kTakeOver};
  ASSERT_EQ(command->Start(view, 0, 0), 1);
  // Nothing near: the user picks again, the dialog stays closed.
  EXPECT_EQ(command->Point(view, 30, 90), 1);
  EXPECT_TRUE(command->offered.empty());
  EXPECT_EQ(command->dialogs, 1);
  // Refused by the dialog: no dialog either.
  command->accept = 0;
  EXPECT_EQ(command->Point(view, 20, 12), 1);
  EXPECT_EQ(command->offered, std::vector<int32_t>{h});
  EXPECT_EQ(command->dialogs, 1);
  // Taken and left with the take-over button again: one more pick.
  command->accept = 1;
  command->buttons = {kTakeOver};
  EXPECT_EQ(command->Point(view, 32, 30), 1);
  EXPECT_EQ(command->offered, (std::vector<int32_t>{h, v}));
  EXPECT_EQ(command->dialogs, 2);
  EXPECT_EQ(InputState(), 3);
  // Taken and closed with another button: the command ends.
  command->buttons = {kOk};
  EXPECT_EQ(command->Point(view, 20, 12), 0);
  EXPECT_EQ(command->dialogs, 3);
  EXPECT_EQ(InputState(), 0);
}

TEST_F(TakeOverTest, BackspaceAndEndCloseThePick) {
  command->buttons = {kTakeOver};
  ASSERT_EQ(command->Start(view, 0, 0), 1);
  EXPECT_EQ(command->Key(view, kCodeF1), 1);
  EXPECT_EQ(InputState(), 3);
  EXPECT_EQ(command->Key(view, kCodeBackspace), 0);
  EXPECT_EQ(InputState(), 0);

  command->buttons = {kTakeOver};
  ASSERT_EQ(command->Start(view, 0, 0), 1);
  command->End(view, 0);
  EXPECT_EQ(InputState(), 0);
  // Ending without a pick leaves another input's state alone.
  CUNDO.inputState = 2;
  command->End(view, 0);
  EXPECT_EQ(InputState(), 2);
}

}  // namespace
