#include "ParamFakes.h"

#include "model/MatTable.h"
#include "params/MaterialParameter.h"

#include <gtest/gtest.h>

namespace {

class MaterialParameterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatTable::Reset();
    MatTable::FindOrAdd(u"BETON");
    MatTable::FindOrAdd(u"ZIEGEL");
  }
  void TearDown() override { MatTable::Reset(); }
  MatParamDesc desc{12, ""};
};

TEST_F(MaterialParameterTest, TextsAndTableNumbers) {
  MatParameter p(5016, &desc);
  EXPECT_EQ(p.GetKind(), 13);
  p.SetText("  oak wood \t");
  EXPECT_EQ(p.GetText(0), "OAK WOOD");
  p.SetText("zwanzig zeichen lang");  // no limit here: 20 characters kept
  EXPECT_EQ(p.GetText(0), "ZWANZIG ZEICHEN LANG");

  FakeControl combo(1, ParamControl::kComboBox);
  auto input = p.CreateInput(&combo, ParamInput::kWorkingCopy);
  EXPECT_EQ(input->mode, ParamInput::kLive);
  EXPECT_EQ(static_cast<CBInput&>(*input).f7Code, 1995);
  const int shown = combo.shown;
  EXPECT_EQ(p.SetInt(-1), 0);
  EXPECT_EQ(p.SetInt(MatTable::GetCount()), 0);
  EXPECT_EQ(combo.shown, shown);  // nothing refreshed
  EXPECT_EQ(p.SetInt(2), 1);
  EXPECT_EQ(p.GetText(0), "ZIEGEL");
  // The list is the table in order, with the value's item selected.
  ASSERT_EQ(combo.items.size(), static_cast<size_t>(MatTable::GetCount()));
  EXPECT_EQ(combo.items[1], "BETON");
  EXPECT_EQ(combo.text, "ZIEGEL");
  EXPECT_EQ(combo.selection, 2);

  // Choosing an item takes its name; a typed name is taken on leaving.
  combo.selection = 1;
  input->OnSelectionChanged();
  EXPECT_EQ(p.GetText(0), "BETON");
  combo.selection = -1;
  combo.Type("holz ");
  input->OnKillFocus();
  EXPECT_EQ(p.GetText(0), "HOLZ");
  EXPECT_EQ(combo.text, "HOLZ");
  EXPECT_EQ(combo.selection, -1);
  p.RemoveInput(input.get());
}

TEST_F(MaterialParameterTest, EmptyTableShowsTheValueOnly) {
  MatTable::Reset();
  MatParameter p(5050, &desc);
  p.SetText("glas");
  FakeControl combo(1, ParamControl::kComboBox);
  p.ShowValue(&combo);
  EXPECT_LE(combo.items.size(), 1u);  // at most the table's empty name
  EXPECT_EQ(combo.text, "GLAS");
  auto copy = p.Clone();
  EXPECT_EQ(copy->GetText(0), "GLAS");
  p.ResetToDefault();
  EXPECT_EQ(p.Assign(*copy), 1);
  EXPECT_EQ(p.Assign(*copy), 0);
}

}  // namespace
