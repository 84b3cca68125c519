#include "ParamFakes.h"
#include "PickerFakes.h"
#include "params/ParamPicker.h"
#include "params/Parameter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picker button over an integer parameter whose values are 1, 12 and 15;
// the letter "x" stands for 15.
class NumberBtnInput : public ParamBtnInput {
 public:
  NumberBtnInput(Parameter& p, int32_t mode, ParamControl* c) : ParamBtnInput(p, 1069, mode, c) {}
  int32_t FillList(PickerList& list) override {
    for (int32_t v : kValues) list.AddItem(v);
    return 3;
  }
  int32_t IsValidNumber(int32_t n) override { return n == 1 || n == 12 || n == 15; }
  int32_t LetterToValue(char16_t ch, int32_t& value) override {
    if (ch != u'x') return 0;
    value = 15;
    return 1;
  }
  int32_t ValueToIndex(int32_t v) override {
    for (int32_t i = 0; i < 3; ++i) {
      if (kValues[i] == v) return i;
    }
    return -1;
  }
  int32_t IndexToValue(int32_t i) override { return i >= 0 && i < 3 ? kValues[i] : -1; }
  void OpenPicker() override {
    ++opened;
    EndTakeOverCommand(3, 1996);
    OpenPickerWindow(std::make_unique<DlgBtnParam>(*this, 10, 1996, ParamRect{}, 0));
  }
  static constexpr int32_t kValues[3] = {1, 12, 15};
  int opened = 0;
};

class Picker : public ::testing::Test {
 protected:
  Picker() : desc(1, 0, 0, 0), parameter(5009, &desc) {}
  FakeShell shell;
  FakePickerHost host;
  IntParamDesc desc;
  IntParameter parameter;
  FakeControl control{5009, ParamControl::kButton};
  NumberBtnInput button{parameter, ParamInput::kLive, &control};
};

TEST_F(Picker, ClicksOpenAndCloseOnePickerAtATime) {
  FakeControl otherControl(5008, ParamControl::kButton);
  NumberBtnInput other(parameter, ParamInput::kLive, &otherControl);
  button.OnLButtonDown();
  EXPECT_EQ(control.focusTaken, 1);
  ASSERT_EQ(IsPickerOpen(), 1);
  EXPECT_EQ(&OpenPicker()->button, &button);
  EXPECT_EQ(host.templates.back(), 1069);
  // A second click on the same button only closes its picker.
  button.OnLButtonDown();
  EXPECT_EQ(IsPickerOpen(), 0);
  EXPECT_EQ(button.opened, 1);
  // A click on another button closes the first picker and opens its own.
  button.OnLButtonDown();
  other.OnLButtonDown();
  EXPECT_TRUE(host.windows[1]->destroyed);
  EXPECT_EQ(&OpenPicker()->button, &other);
  // Space and F4 open, other keys are taken and do nothing.
  CloseOpenPicker(nullptr);
  EXPECT_TRUE(button.OnKeyDown(0x28));
  EXPECT_EQ(IsPickerOpen(), 0);
  EXPECT_TRUE(button.OnKeyDown(vk::kSpace));
  EXPECT_EQ(IsPickerOpen(), 1);
  EXPECT_TRUE(button.OnKeyDown(vk::F(4)));
  EXPECT_EQ(IsPickerOpen(), 0);
  EXPECT_TRUE(button.OnKeyDown(vk::F(4)));
  EXPECT_EQ(IsPickerOpen(), 1);
}

TEST_F(Picker, OpeningAgainEndsTheRunningTakeOverCommand) {
  shell.activeTakeOver = 1996;
  button.OnLButtonDown();
  ASSERT_EQ(shell.endedBelow.size(), 1u);
  EXPECT_EQ(shell.endedBelow[0], (std::pair<int32_t, int32_t>{3, 1}));
  CloseOpenPicker(nullptr);
  NumberBtnInput copy(parameter, ParamInput::kWorkingCopy, &control);
  copy.OnLButtonDown();
  EXPECT_EQ(shell.endedBelow.size(), 1u);
}

TEST_F(Picker, TypeAheadExtendsAndShortensTheNumber) {
  std::u16string text;
  int32_t count = 0, value = 0;
  std::vector<int32_t> values;
  for (char16_t ch : {u'1', u'2', char16_t(vk::kBack), u'5'}) {
    button.OnTypedChar(text, ch, count, value);
    values.push_back(value);
  }
  EXPECT_EQ(values, (std::vector<int32_t>{1, 12, 1, 15}));
  EXPECT_EQ(text, u"15");
  // 153 is no value: the digit is ignored; a letter sets its value.
  button.OnTypedChar(text, u'3', count, value);
  EXPECT_EQ(text, u"15");
  EXPECT_EQ(count, 2);
  button.OnTypedChar(text, u'x', count, value);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(value, 15);
}

TEST_F(Picker, TypingSelectsTheValueAndShowsTheText) {
  button.OnLButtonDown();
  DlgBtnParam& picker = *OpenPicker();
  FakePickerWindow& w = host.Last();
  EXPECT_EQ(w.typed, u"");
  EXPECT_EQ(w.list.selection, 0);  // the value 1
  picker.OnListChar(u'1');
  picker.OnListChar(u'2');
  EXPECT_EQ(w.list.selection, 1);
  EXPECT_EQ(w.typed, u"12");
  picker.OnListChar(char16_t(vk::kBack));
  picker.OnListChar(char16_t(vk::kBack));
  EXPECT_EQ(w.typed, u"");
  EXPECT_EQ(picker.value, 1);
  picker.OnListChar(u'1');
  picker.OnListChar(u'5');
  picker.OnOK();
  EXPECT_EQ(parameter.GetInt(), 15);
  EXPECT_EQ(shell.view.posts.size(), 1u);  // live: reported without source
  EXPECT_EQ(IsPickerOpen(), 0);
}

TEST_F(Picker, ReleasingInsideTheListAppliesTheRowOutsideCancels) {
  button.OnLButtonDown();
  FakePickerWindow* w = &host.Last();
  // Dragging from the button into the list starts the list's tracking once.
  EXPECT_TRUE(OpenPicker()->OnListMouseMove(true));
  EXPECT_FALSE(OpenPicker()->OnListMouseMove(true));
  w->list.selection = 2;
  OpenPicker()->OnListSelectionChange();
  OpenPicker()->OnListButtonUp(true);
  EXPECT_EQ(parameter.GetInt(), 1);  // applied when the posted OK arrives
  w->Deliver();
  EXPECT_EQ(parameter.GetInt(), 15);

  button.OnLButtonDown();
  w = &host.Last();
  w->list.selection = 1;
  OpenPicker()->OnListSelectionChange();
  OpenPicker()->OnListButtonUp(false);
  w->Deliver();
  EXPECT_EQ(parameter.GetInt(), 15);
  EXPECT_TRUE(w->destroyed);
}

TEST_F(Picker, KeysOfTheOpenPicker) {
  button.OnLButtonDown();
  DlgBtnParam& picker = *OpenPicker();
  FakePickerWindow& w = host.Last();
  EXPECT_FALSE(picker.PreTranslateKey(vk::kEscape));  // the dialog cancels
  SetPickerEscapeAccepts(1);
  EXPECT_TRUE(picker.PreTranslateKey(vk::kEscape));
  SetPickerEscapeAccepts(0);
  EXPECT_TRUE(picker.PreTranslateKey(vk::F(4)));
  EXPECT_TRUE(picker.PreTranslateKey(vk::F(7)));
  EXPECT_FALSE(picker.PreTranslateKey(0x28));
  EXPECT_EQ(w.posted, (std::vector<int32_t>{kPickerOk, kPickerCancel, kPickerTakeOver}));
  EXPECT_TRUE(picker.ShowsTakeOver(1));
  EXPECT_FALSE(picker.ShowsTakeOver(2));
  // The take-over button closes the picker and has the view start 1996.
  w.posted = {kPickerTakeOver};
  w.Deliver();
  ASSERT_EQ(shell.view.posts.size(), 1u);
  EXPECT_EQ(shell.view.posts[0].message, kMsgCommandNotify);
  EXPECT_EQ(shell.view.posts[0].w, 5009);
  EXPECT_EQ(shell.view.posts[0].l, 1996);
  EXPECT_EQ(w.posted, (std::vector<int32_t>{kPickerCancel}));
  w.Deliver();
  EXPECT_EQ(IsPickerOpen(), 0);
  EXPECT_EQ(parameter.GetInt(), 1);
}

TEST_F(Picker, ButtonFaceAndArrowSquare) {
  FakeCanvas canvas;
  control.text = "12";
  DrawItemRecord r;
  r.canvas = &canvas;
  r.rect = {0, 0, 100, 20};
  r.state = DrawItemRecord::kFocus;
  r.action = DrawItemRecord::kDrawEntire | DrawItemRecord::kDrawFocus;
  button.DrawItem(r);
  ASSERT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.texts[0].text, "12");
  EXPECT_EQ(canvas.texts[0].clip, (ParamRect{2, 2, 82, 18}));
  EXPECT_EQ(canvas.texts[0].y, 2);
  EXPECT_EQ(canvas.texts[1].text, "...");
  EXPECT_EQ(canvas.texts[1].clip, (ParamRect{82, 2, 98, 18}));
  EXPECT_EQ(canvas.texts[1].x, 90);
  EXPECT_EQ(canvas.lines.size(), 16u);  // the square's border and the sunken frame
  ASSERT_EQ(canvas.focus.size(), 1u);
  EXPECT_EQ(canvas.focus[0], (ParamRect{4, 4, 82, 16}));
  EXPECT_EQ(r.rect, (ParamRect{0, 0, 100, 20}));
}

TEST(PickerPlacement, UnderAboveAndInsideTheWorkArea) {
  const ParamRect work{0, 0, 1000, 800};
  EXPECT_EQ(PlacePicker({100, 100, 200, 120}, 150, 300, work), (ParamRect{100, 120, 250, 420}));
  EXPECT_EQ(PlacePicker({100, 700, 200, 720}, 150, 300, work), (ParamRect{100, 400, 250, 700}));
  // No room above either: it stays below.
  EXPECT_EQ(PlacePicker({100, 200, 200, 220}, 150, 700, work).top, 220);
  EXPECT_EQ(PlacePicker({900, 100, 990, 120}, 150, 300, work).left, 850);
  EXPECT_EQ(PlacePicker({-20, 100, 80, 120}, 150, 300, work).left, 0);
}

TEST(OwnerDrawnCombo, ListHeightAndPlace) {
  const ParamRect limit{0, 0, 1000, 800};
  const ParamRect combo{10, 100, 110, 120};
  const ParamRect list{10, 120, 110, 500};
  EXPECT_EQ(ComboListRect(list, limit, combo, 20, 30, 15), (ParamRect{10, 120, 110, 422}));
  EXPECT_EQ(ComboListRect(list, limit, combo, 20, 5, 15), (ParamRect{10, 120, 110, 197}));
  EXPECT_EQ(ComboListRect(list, limit, combo, 0, 30, 15), list);
  // Too low: the list goes above the combo.
  const ParamRect lowCombo{10, 600, 110, 620};
  EXPECT_EQ(ComboListRect({10, 620, 110, 800}, limit, lowCombo, 20, 30, 15), (ParamRect{10, 298, 110, 600}));
}

TEST(OwnerDrawnCombo, ClosingAfterOnlyBrowsingPutsTheTextBack) {
  FakeShell shell;
  IntParamDesc desc(3, 0, 0, 0);
  IntParameter p(5100, &desc);
  FakeControl combo(5100, ParamControl::kComboBox);
  combo.text = "drei";
  ParInputCbOwnerDraw input(p, ParamInput::kLive, &combo);
  input.OnDropDown();
  combo.text = "vier";
  input.OnCloseUp();
  EXPECT_EQ(combo.text, "drei");
  EXPECT_EQ(shell.view.focused, 1);
  input.OnDropDown();
  combo.text = "vier";
  p.SetInt(4);
  input.OnCloseUp();
  EXPECT_EQ(combo.text, "vier");
}

}  // namespace
