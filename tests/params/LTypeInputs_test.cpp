#include "ParamFakes.h"
#include "PickerFakes.h"
#include "params/AttributeParameters.h"
#include "params/LTypeInputs.h"
#include "params/ParamRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A canvas that also records the line samples it is asked for.
class SampleCanvas : public FakeCanvas {
 public:
  struct Sample {
    int32_t value;
    ParamRect rect;
    double scale;
  };
  void DrawLineTypeSample(int32_t value, const ParamRect& r, double scale) override { samples.push_back({value, r, scale}); }
  std::vector<Sample> samples;
};

class LTypeInputs : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    SetLineTypeCount(40, 4.2);
  }
  void TearDown() override {
    SetLineTypeCount(32, 0.0);
    RegisteredDocument::TearDown();
  }
  Parameter& Current() { return *FindParameter(5009); }  // flags 0x19
  FakeShell shell;
  FakePickerHost host;
};

TEST_F(LTypeInputs, TheNumberOfLineTypesOfferedIsThirtyTwoAtLeast) {
  const struct {
    int32_t in, count;
  } cases[] = {{20, 32}, {300, 32}, {33, 33}, {256, 256}, {257, 32}};
  for (const auto& c : cases) {
    SetLineTypeCount(c.in, 1.5);
    EXPECT_EQ(LineTypeCount(), c.count) << c.in;
  }
  EXPECT_DOUBLE_EQ(LineTypeSampleScale(), 1.5);
}

TEST_F(LTypeInputs, ValuesStandInTheListAfterTheOfferedSpecialValues) {
  // 5009 (0x19): by layer, by symbol, then 1..count; value n at n + 1.
  const uint8_t f = 0x19;
  EXPECT_EQ(LineTypeValueToIndex(f, -1), 0);
  EXPECT_EQ(LineTypeValueToIndex(f, -3), 1);
  EXPECT_EQ(LineTypeValueToIndex(f, 7), 8);
  EXPECT_EQ(LineTypeValueToIndex(f, -2), -2);  // not offered: unchanged
  EXPECT_EQ(LineTypeValueToIndex(f, 0), 0);
  for (int32_t i = 0; i < LineTypeChoiceCount(f); ++i)
    EXPECT_EQ(LineTypeValueToIndex(f, LineTypeIndexToValue(f, i)), i) << i;
  EXPECT_EQ(LineTypeChoiceCount(f), 42);
  // Every special value offered: -2, -1, -3, 0, then 1.
  EXPECT_EQ(LineTypeIndexToValue(0x17, 4), 1);
  EXPECT_EQ(LineTypeIndexToValue(0x17, 0), -2);
  EXPECT_EQ(LineTypeIndexToValue(0x17, 3), 0);
}

TEST_F(LTypeInputs, AComboListsEveryValueAndAppliesItsChoice) {
  FakeControl combo(5009, ParamControl::kComboBox);
  auto input = Current().CreateInput(&combo, ParamInput::kLive);
  auto* c = dynamic_cast<LTypeParamInput*>(input.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->maxVisibleItems, 10);
  EXPECT_EQ(c->f7Code, 1996);
  Current().SetInt(5);
  ASSERT_EQ(combo.ItemCount(), 42);
  EXPECT_EQ(combo.itemData[0], -1);
  EXPECT_EQ(combo.itemData[1], -3);
  EXPECT_EQ(combo.itemData[41], 40);
  EXPECT_EQ(combo.selection, 6);
  combo.selection = 1;
  c->OnSelectionChanged();
  EXPECT_EQ(Current().GetInt(), -3);
  // A new count reaches the combo at its next refresh.
  SetLineTypeCount(33, 4.2);
  Current().RefreshInputs();
  EXPECT_EQ(combo.ItemCount(), 35);
  FakeControl edit(5009, ParamControl::kEdit);
  EXPECT_EQ(Current().CreateInput(&edit, ParamInput::kLive), nullptr);
}

TEST_F(LTypeInputs, ThePickerTakesNumbersAndTheLettersOfTheOfferedValues) {
  FakeControl button(5009, ParamControl::kButton);
  auto input = Current().CreateInput(&button, ParamInput::kLive);
  auto* b = dynamic_cast<LTypeParamBtnInput*>(input.get());
  ASSERT_NE(b, nullptr);
  int32_t value = 0;
  EXPECT_EQ(b->LetterToValue(u'e', value), 1);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(b->LetterToValue(u'S', value), 1);
  EXPECT_EQ(value, -3);
  EXPECT_EQ(b->LetterToValue(u'a', value), 0);  // current is not offered
  EXPECT_EQ(b->LetterToValue(u'v', value), 0);
  std::u16string typed;
  int32_t count = 0;
  b->OnTypedChar(typed, u'3', count, value);
  b->OnTypedChar(typed, u'2', count, value);
  EXPECT_EQ(value, 32);
  EXPECT_EQ(b->IsValidNumber(41), 0);
  EXPECT_EQ(b->IsValidNumber(0), 0);
  b->OnLButtonDown();
  ASSERT_FALSE(host.windows.empty());
  EXPECT_EQ(host.templates.back(), 1069);
  EXPECT_EQ(host.Last().list.data.size(), 42u);
  EXPECT_EQ(host.Last().list.data[2], 1);
}

TEST_F(LTypeInputs, AnItemShowsTheValueItsNameAndASample) {
  SampleCanvas canvas;
  DrawItemRecord r;
  r.canvas = &canvas;
  r.rect = {0, 0, 300, 18};
  r.itemData = 7;
  DrawLineTypeItem(r, true);
  // Without a table installed the line types have no names: the number and
  // the sample, which takes the space right of the name column.
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "7");
  EXPECT_TRUE(canvas.texts[0].flags & kTextRight);
  ASSERT_EQ(canvas.samples.size(), 1u);
  EXPECT_EQ(canvas.samples[0].value, 7);
  EXPECT_DOUBLE_EQ(canvas.samples[0].scale, 4.2);
  // number 3 digits (18) + a digit + (300 - 24) / 2, shrunk by the border
  EXPECT_EQ(canvas.samples[0].rect.left, 18 + 6 + 138 + 1);

  // The special values show their texts left-aligned; 0 draws no sample; a
  // sample too narrow is left out.
  for (const int32_t v : {-1, 0}) {
    SampleCanvas c;
    r.canvas = &c;
    r.itemData = v;
    DrawLineTypeItem(r, false);
    EXPECT_EQ(c.texts[0].text, v == -1 ? "E" : "0");
    EXPECT_EQ((c.texts[0].flags & kTextRight) == 0, v < 0);
    EXPECT_EQ(c.samples.size(), v == 0 ? 0u : 1u);
  }
  SampleCanvas narrow;
  r.canvas = &narrow;
  r.rect = {0, 0, 30, 18};
  r.itemData = 12;
  DrawLineTypeItem(r, false);
  EXPECT_TRUE(narrow.samples.empty());
}

}  // namespace
