#include "ParamFakes.h"
#include "PickerFakes.h"
#include "params/AttributeParameters.h"
#include "params/FarbInputs.h"
#include "params/ParamRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A canvas that also records the swatches it is asked for.
class SwatchCanvas : public FakeCanvas {
 public:
  struct Swatch {
    int32_t value;
    int32_t controlId;
    ParamRect rect;
  };
  void DrawColourSwatch(int32_t value, int32_t controlId, const ParamRect& r) override {
    swatches.push_back({value, controlId, r});
  }
  std::vector<Swatch> swatches;
};

class FarbInputs : public RegisteredDocument {
 protected:
  Parameter& Current() { return *FindParameter(5008); }  // flags 0x11
  FakeShell shell;
  FakePickerHost host;
};

TEST_F(FarbInputs, ColoursStandInTheListAfterTheOfferedSpecialValues) {
  // 5008 (0x11): by layer, by symbol, then 1..255; colour n at n + 1.
  const uint8_t f = 0x11;
  EXPECT_EQ(ColourChoiceCount(f), 257);
  EXPECT_EQ(ColourValueToIndex(f, -1), 0);
  EXPECT_EQ(ColourValueToIndex(f, -3), 1);
  EXPECT_EQ(ColourValueToIndex(f, 255), 256);
  EXPECT_EQ(ColourValueToIndex(f, -100), -1);  // no colour given: no entry
  EXPECT_EQ(ColourValueToIndex(f, -2), -2);    // not offered: unchanged
  for (int32_t i = 0; i < ColourChoiceCount(f); ++i) EXPECT_EQ(ColourValueToIndex(f, ColourIndexToValue(f, i)), i) << i;
  // Every special value offered (0x17): -2, -1, -3, 0, then 1..255.
  EXPECT_EQ(ColourChoiceCount(0x17), 259);
  EXPECT_EQ(ColourIndexToValue(0x17, 3), 0);
  EXPECT_EQ(ColourIndexToValue(0x17, 4), 1);
  EXPECT_EQ(ColourChoiceCount(0), 255);
}

TEST_F(FarbInputs, AComboIsFilledOnceAndAppliesItsChoice) {
  FakeControl combo(5008, ParamControl::kComboBox);
  auto input = Current().CreateInput(&combo, ParamInput::kLive);
  auto* c = dynamic_cast<FarbParamInput*>(input.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->maxVisibleItems, 20);
  EXPECT_EQ(c->f7Code, 1997);
  Current().SetInt(5);
  ASSERT_EQ(combo.ItemCount(), 257);
  EXPECT_EQ(combo.itemData[0], -1);
  EXPECT_EQ(combo.itemData[1], -3);
  EXPECT_EQ(combo.itemData[256], 255);
  EXPECT_EQ(combo.selection, 6);
  combo.selection = 1;
  c->OnSelectionChanged();
  EXPECT_EQ(Current().GetInt(), -3);
  // No colour given selects no entry; the list stays as it is.
  Current().SetInt(-100);
  EXPECT_EQ(combo.selection, -1);
  EXPECT_EQ(combo.ItemCount(), 257);
  FakeControl edit(5008, ParamControl::kEdit);
  EXPECT_EQ(Current().CreateInput(&edit, ParamInput::kLive), nullptr);
}

TEST_F(FarbInputs, ThePickerTakesNumbersUpTo255AndTheLettersOfTheOfferedValues) {
  FakeControl button(5008, ParamControl::kButton);
  auto input = Current().CreateInput(&button, ParamInput::kLive);
  auto* b = dynamic_cast<FarbParamBtnInput*>(input.get());
  ASSERT_NE(b, nullptr);
  int32_t value = 0;
  EXPECT_EQ(b->LetterToValue(u'E', value), 1);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(b->LetterToValue(u's', value), 1);
  EXPECT_EQ(value, -3);
  EXPECT_EQ(b->LetterToValue(u'a', value), 0);  // current is not offered
  std::u16string typed;
  int32_t count = 0;
  value = 0;
  for (char16_t ch : std::u16string(u"2556")) b->OnTypedChar(typed, ch, count, value);
  EXPECT_EQ(value, 255);  // the fourth digit would pass 255
  EXPECT_EQ(b->IsValidNumber(256), 0);
  EXPECT_EQ(b->IsValidNumber(0), 0);
  b->OnLButtonDown();
  ASSERT_FALSE(host.windows.empty());
  EXPECT_EQ(host.templates.back(), 1068);
  ASSERT_EQ(host.Last().list.data.size(), 257u);
  EXPECT_EQ(host.Last().list.data[2], 1);
}

TEST_F(FarbInputs, AnItemShowsTheValueAndASwatchOfItsEntry) {
  struct Case {
    int32_t value;
    int32_t right;  // item width
    const char* text;
    bool rightAligned;
    bool swatch;
  } cases[] = {
      {7, 100, "7", true, true},       {-1, 100, "E", false, true},  {-3, 100, "S", false, true},
      {0, 100, "0", true, false},      {-100, 100, "", false, false},
      {12, 28, "12", true, false},  // the swatch part is narrower than 3 pixels
  };
  for (const Case& c : cases) {
    SwatchCanvas canvas;
    DrawItemRecord r;
    r.canvas = &canvas;
    r.rect = {0, 0, c.right, 18};
    r.itemData = c.value;
    DrawColourItem(r, 5008);
    ASSERT_EQ(canvas.texts.size(), 1u) << c.value;
    EXPECT_EQ(canvas.texts[0].text, c.text);
    EXPECT_EQ((canvas.texts[0].flags & kTextRight) != 0, c.rightAligned) << c.value;
    ASSERT_EQ(canvas.swatches.size(), c.swatch ? 1u : 0u) << c.value;
    if (!c.swatch) continue;
    EXPECT_EQ(canvas.swatches[0].value, c.value);
    EXPECT_EQ(canvas.swatches[0].controlId, 5008);
    // number 3 digits (18) + a digit, shrunk by the border
    EXPECT_EQ(canvas.swatches[0].rect, (ParamRect{18 + 6 + 1, 1, c.right - 1, 17}));
  }
}

}  // namespace
