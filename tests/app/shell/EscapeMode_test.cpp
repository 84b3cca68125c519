// The escape-key modes: the key filter's decisions and the view's binding.
#include "app/shell/EscapeMode.h"
#include "app/shell/OrvEingabe.h"
#include "commands/KeyTable.h"
#include "commands/VirtualKeys.h"
#include "params/ParamPicker.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

namespace {

KeyFilterEvent Key(int32_t key, bool release = false, bool repeat = false) {
  KeyFilterEvent e;
  e.key = key;
  e.release = release;
  e.repeat = repeat;
  return e;
}

TEST(EscapeMode, TheFilterTurnsEscapeIntoEnterOrAClickAndCtrlUIntoBreak) {
  using A = KeyFilterAction;
  struct Case {
    int32_t mode, popup;
    KeyFilterEvent e;
    A expected;
  } cases[] = {
      {2, 0, Key(vk::kEscape), A::Pass},
      {3, 0, Key(vk::kEscape), A::Pass},
      {4, 0, Key(vk::kEscape), A::Enter},
      {4, 0, Key(vk::kEscape, true), A::Enter},
      {4, 0, Key(vk::kEscape, false, true), A::Enter},
      {5, 0, Key(vk::kEscape), A::Click},
      {5, 0, Key(vk::kEscape, false, true), A::Swallow},
      {5, 0, Key(vk::kEscape, true), A::Swallow},
      {5, 1, Key(vk::kEscape), A::Enter},
      {4, 0, Key(vk::kReturn), A::Pass},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterKeyEvent(c.mode, c.popup, c.e), c.expected) << c.mode;
  KeyFilterEvent held = Key(vk::kEscape);
  held.leftButtonDown = true;
  EXPECT_EQ(FilterKeyEvent(5, 0, held), A::Swallow);
  KeyFilterEvent ctrlU = Key('U');
  ctrlU.ctrl = true;
  for (int32_t mode : {1, 3, 5}) EXPECT_EQ(FilterKeyEvent(mode, 0, ctrlU), A::Cancel);
  EXPECT_EQ(FilterKeyEvent(1, 0, Key('U')), A::Pass);
}

// A held Escape gives key-downs without key-ups: only the first one is a
// fresh press, and after its release the next press is fresh again; another
// key held meanwhile does not count for it.
TEST(EscapeMode, KeyDownsOfAHeldKeyAreRepeatsUntilItsRelease) {
  KeyRepeatTracker keys;
  struct Step {
    int32_t key;
    bool release, repeat;
  } steps[] = {
      {vk::kEscape, false, false}, {vk::kEscape, false, true},  {'U', false, false},
      {vk::kEscape, false, true},  {'U', true, false},          {vk::kEscape, false, true},
      {vk::kEscape, true, false},  {vk::kEscape, false, false}, {vk::kEscape, true, false},
      {vk::kEscape, true, false},  {vk::kEscape, false, false},
  };
  int i = 0;
  for (const Step& s : steps) EXPECT_EQ(keys.Repeat(s.key, s.release), s.repeat) << "step " << i++;
  // Losing the keyboard forgets what was held.
  keys.Clear();
  EXPECT_FALSE(keys.Repeat(vk::kEscape, false));
  // In mode 5 only the fresh press clicks.
  KeyRepeatTracker mode5;
  int clicks = 0;
  for (bool release : {false, false, false, true}) {
    KeyFilterEvent e = Key(vk::kEscape, release, mode5.Repeat(vk::kEscape, release));
    clicks += FilterKeyEvent(5, 0, e) == KeyFilterAction::Click;
  }
  EXPECT_EQ(clicks, 1);
}

TEST(EscapeMode, TheModeBindsEscapeInTheActiveViewAndAnInvalidModeKeepsIt) {
  ShellServices shell;
  EXPECT_EQ(shell.SetEscapeMode(7), 0);
  EXPECT_EQ(shell.GetEscapeMode(), 0);
  OrvEingabe view;
  const Installed active(OrvEingabe::SetActive, &view);
  EXPECT_EQ(shell.SetEscapeMode(1), 1);
  const KeyTable::Codes* codes = view.Keys().GetCodes(vk::kEscape, 0);
  EXPECT_TRUE(codes == nullptr || codes->empty() || (*codes)[0] == 0);
  shell.SetEscapeMode(3);
  ASSERT_NE(view.Keys().GetCodes(vk::kEscape, 0), nullptr);
  EXPECT_EQ((*view.Keys().GetCodes(vk::kEscape, 0))[0], 502);
  EXPECT_EQ(PickerEscapeAccepts(), 1);
  shell.SetEscapeMode(7);
  EXPECT_EQ(shell.GetEscapeMode(), 3);
  // The popup flag follows the picker only in mode 5.
  shell.SetPopupEscapeFlag(1);
  EXPECT_EQ(shell.PopupEscapeFlag(), 0);
  shell.SetEscapeMode(5);
  EXPECT_EQ(PickerEscapeAccepts(), 0);
  shell.SetPopupEscapeFlag(1);
  EXPECT_EQ(shell.PopupEscapeFlag(), 1);
}

}  // namespace
