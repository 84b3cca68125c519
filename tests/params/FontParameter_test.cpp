#include "ParamFakes.h"
#include "params/DrawingParameters.h"
#include "params/ParamRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TwelveFonts : public FontList {
 public:
  int32_t Count() const override { return 12; }
  std::string Name(int32_t n) const override { return "Schrift " + std::to_string(n); }
};

class FontParameters : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    previousList = SetFontList(&fonts);
  }
  void TearDown() override {
    SetFontList(previousList);
    RegisteredDocument::TearDown();
  }
  Parameter& Font() { return *FindParameter(5174); }
  TwelveFonts fonts;
  const FontList* previousList = nullptr;
};

// Numbers 1 to the number of fonts are taken, a fraction cut; others are
// refused and the inputs show the stored number again.
TEST_F(FontParameters, OnlyNumbersOfTheFontTableAreTaken) {
  Parameter& p = Font();
  EXPECT_EQ(p.GetKind(), 17);
  FakeControl edit(5174);
  auto input = p.CreateInput(&edit, ParamInput::kLive);
  EXPECT_EQ(input, nullptr) << "only combo boxes";
  const struct {
    double value;
    int32_t ok, stored;
  } cases[] = {{0, 0, 1}, {13, 0, 1}, {12, 1, 12}, {2.9, 1, 2}, {-1, 0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(p.SetDouble(c.value), c.ok) << c.value;
    EXPECT_EQ(p.GetInt(), c.stored) << c.value;
  }
  EXPECT_EQ(p.GetText(0), "2");
}

// Two combo boxes on one parameter: each lists the twelve fonts by name;
// a choice in one shows in the other, the chosen one keeps its selection.
TEST_F(FontParameters, ComboBoxesListTheFontsAndFollowAChoice) {
  Parameter& p = Font();
  FakeControl first(5174, ParamControl::kComboBox), second(5174, ParamControl::kComboBox);
  auto a = p.CreateInput(&first, ParamInput::kLive);
  auto b = p.CreateInput(&second, ParamInput::kLive);
  ASSERT_NE(a, nullptr);
  p.SetInt(3);
  ASSERT_EQ(first.items.size(), 12u);
  EXPECT_EQ(first.items[0], "Schrift 1");
  EXPECT_EQ(first.GetItemData(11), 12);
  EXPECT_EQ(second.GetSelection(), 2);
  const int32_t shownBefore = first.shown;
  first.selection = 9;
  a->OnSelectionChanged();
  EXPECT_EQ(p.GetInt(), 10);
  EXPECT_EQ(second.GetSelection(), 9);
  EXPECT_EQ(first.shown, shownBefore) << "the chosen combo box is left alone";
  p.RemoveInput(a.get());
  p.RemoveInput(b.get());
}

}  // namespace
