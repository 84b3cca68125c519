#include "ParamFakes.h"
#include "kernel/KernelTestEnv.h"
#include "model/ALayerTabelle.h"
#include "model/StoreyTables.h"
#include "params/AttributeParameters.h"
#include "params/LayerParameter.h"
#include "params/ParamLayerHost.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/SwitchParameters.h"
#include "params/DrawingParameters.h"
#include "params/TextParameters.h"
#include "platform/codepage.h"
#include "store/BinFile.h"
#include "support/TempFile.h"
#include "params/ZParameter.h"
#include "store/PktMem.h"
#include "support/StoreyBand.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

TEST(SwitchKinds, ChoiceTextsAreSplitAtBarsWithAtMostTenOf254Characters) {
  EXPECT_EQ(SplitChoiceTexts("a||b|"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(SplitChoiceTexts("1|2|3|4|5|6|7|8|9|10|11").size(), 10u);
  const std::string longText(300, 'x');
  EXPECT_EQ(SplitChoiceTexts(longText.c_str())[0].size(), 254u);
  EXPECT_TRUE(SplitChoiceTexts(nullptr).empty());
}

TEST(SwitchKinds, CheckBoxValuesAndClicks) {
  for (int32_t def : {0, 3}) EXPECT_EQ(CheckboxParamDesc(def, 0).CreateParameter(5100)->GetInt(), 1);
  CheckboxParamDesc plain(1, 0);
  auto p = plain.CreateParameter(5100);
  EXPECT_EQ(p->SetDouble(1.5), 1);
  EXPECT_EQ(p->GetInt(), 2);
  EXPECT_EQ(p->SetDouble(2.4), 0);  // above the highest choice
  EXPECT_EQ(p->SetDouble(0.99), 0);
  EXPECT_EQ(p->SetInt(3), 0);
  // Ticking stores 2, or 1 for an inverted box, which shows ticked for 1.
  for (int32_t inverted : {0, 1}) {
    FakeShell shell;
    CheckboxParamDesc desc(1, inverted);
    auto q = desc.CreateParameter(5091);
    FakeControl box(5091, ParamControl::kButton);
    auto input = q->CreateInput(&box, ParamInput::kLive);
    q->RefreshInputs();
    EXPECT_EQ(box.checked, inverted == 1);
    box.checked = true;
    input->OnClicked();
    EXPECT_EQ(q->GetInt(), inverted ? 1 : 2);
    EXPECT_EQ(shell.view.posts.size(), 1u);
    EXPECT_EQ(shell.view.focused, 1);
  }
}

// The layer and storey tables reach the parameters through their host.
class RegisteredWithLayers : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    previousHost = SetLayerHost(&host);
  }
  void TearDown() override {
    SetLayerHost(previousHost);
    RegisteredDocument::TearDown();
  }
  ParamLayerHost host;
  LayerHost* previousHost = nullptr;
};

TEST_F(RegisteredWithLayers, TogglesFillTheirComboAndTakeTheChosenEntry) {
  FakeShell shell;
  auto* zoom = static_cast<VarToggleParameter*>(FindParameter(5010));
  FakeControl combo(5010, ParamControl::kComboBox);
  auto input = zoom->CreateInput(&combo, ParamInput::kLive);
  zoom->ResetToDefault();
  EXPECT_EQ(combo.items.size(), 1u);
  EXPECT_EQ(zoom->SetChoiceCount(3), 1);
  EXPECT_EQ(combo.items, (std::vector<std::string>{"0", "1", "2"}));
  const int shown = combo.shown;
  EXPECT_EQ(zoom->SetChoiceCount(3), 1);
  EXPECT_EQ(combo.shown, shown);
  EXPECT_EQ(zoom->SetChoiceCount(11), 0);

  Parameter* form = FindParameter(5063);  // Links|Rechts|Mittig
  FakeControl formCombo(5063, ParamControl::kComboBox);
  auto formInput = form->CreateInput(&formCombo, ParamInput::kLive);
  form->RefreshInputs();
  formCombo.selection = 2;
  formInput->OnSelectionChanged();
  EXPECT_EQ(form->GetInt(), 3);
  EXPECT_EQ(form->GetText(0), "Mittig");
  formCombo.selection = -1;
  formInput->OnSelectionChanged();
  EXPECT_EQ(form->GetInt(), 3);
  EXPECT_EQ(formCombo.selection, 2);
}

TEST_F(RegisteredWithLayers, AToggleComboLeavesOutTheChoicesItsCommandDoesNotOffer) {
  FakeShell shell;
  Parameter* form = FindParameter(5063);  // Links|Rechts|Mittig
  FakeControl combo(5063, ParamControl::kComboBox);
  auto input = form->CreateInput(&combo, ParamInput::kLive);
  SetOfferedChoices(5063, 1u << 1 | 1u << 3);
  form->SetInt(3);
  EXPECT_EQ(combo.items, (std::vector<std::string>{"Links", "Mittig"}));
  EXPECT_EQ(combo.selection, 1);
  combo.selection = 0;
  input->OnSelectionChanged();
  EXPECT_EQ(form->GetInt(), 1);
  combo.selection = 1;
  input->OnSelectionChanged();
  EXPECT_EQ(form->GetInt(), 3) << "the item carries its choice";
  SetOfferedChoices(5063, ~0u);
  form->RefreshInputs();
  EXPECT_EQ(combo.items, (std::vector<std::string>{"Links", "Rechts", "Mittig"}));
  EXPECT_EQ(combo.selection, 2);
}

// Every registered parameter, whatever its kind: a copy carries the value,
// the reset brings back what a new parameter of the id holds, and taking
// the copy's value back reports the change once.
TEST_F(RegisteredWithLayers, EveryKindCopiesResetsAndTakesBackItsValue) {
  std::map<int32_t, int32_t> changedOfKind;
  for (int32_t id = kFirstParamId; id <= kLastParamId; ++id) {
    Parameter* p = FindParameter(id);
    if (!p) continue;
    // Move off the default where the kind accepts it (a variable toggle
    // offers its second text first).
    if (p->GetKind() == 3) static_cast<VarToggleParameter*>(p)->SetChoiceCount(2);
    if (p->SetInt(p->GetInt() == 2 ? 1 : 2) == 0) p->SetText("XZ7");
    const auto copy = p->Clone();
    ASSERT_TRUE(copy) << id;
    EXPECT_EQ(copy->GetKind(), p->GetKind()) << id;
    EXPECT_EQ(copy->GetText(-1), p->GetText(-1)) << id;
    EXPECT_EQ(copy->GetInt(), p->GetInt()) << id;
    EXPECT_EQ(p->Assign(*copy), 0) << id;

    const auto fresh = GetParamDesc(id)->CreateParameter(id);
    p->ResetToDefault();
    EXPECT_EQ(p->GetText(-1), fresh->GetText(-1)) << id;
    EXPECT_EQ(p->GetInt(), fresh->GetInt()) << id;
    if (copy->GetText(-1) == fresh->GetText(-1)) continue;
    ++changedOfKind[p->GetKind()];
    EXPECT_EQ(p->Assign(*copy), 1) << id;
    EXPECT_EQ(p->GetText(-1), copy->GetText(-1)) << id;
    EXPECT_EQ(p->Assign(*copy), 0) << id;
  }
  // The numeric, switch, text and material kinds all took a changed value.
  for (const int32_t kind : {1, 2, 3, 4, 8, 9, 10, 13, 19, 21})
    EXPECT_GT(changedOfKind[kind], 0) << "kind " << kind;
}

// Every registered parameter of a value kind but the height writes its
// record: the kind byte, then the value (a 32-bit integer, a double or the
// text in UTF-16); a variable toggle adds its count of choices.
TEST_F(RegisteredWithLayers, EveryValueKindWritesItsKindByteAndValue) {
  const TempFile file("param_records", ".bin");
  std::vector<const Parameter*> written;
  {
    BinFile out(file.Path(), "wb");
    for (int32_t id = kFirstParamId; id <= kLastParamId; ++id) {
      Parameter* p = FindParameter(id);
      // A height's record is written by the drawing file's own code.
      if (!p || dynamic_cast<const ZParameter*>(p)) continue;
      if (p->SetInt(p->GetInt() == 2 ? 1 : 2) == 0) p->SetText("XZ7");
      if (dynamic_cast<const TextValueParameter*>(p) || dynamic_cast<const DoubleParameter*>(p) ||
          dynamic_cast<const IntParameter*>(p) || dynamic_cast<const SwitchParameter*>(p) ||
          dynamic_cast<const LayerParameter*>(p) || dynamic_cast<const SpecialValueParameter*>(p) ||
          dynamic_cast<const NumberParameter*>(p)) {
        p->Write(out);
        written.push_back(p);
      }
    }
  }
  BinFile in(file.Path(), "rb");
  std::map<char, int> records;
  for (const Parameter* p : written) {
    ASSERT_EQ(in.ReadByte(), p->GetKind()) << p->id;
    if (const auto* text = dynamic_cast<const TextValueParameter*>(p)) {
      EXPECT_EQ(in.ReadString(), tirk::platform::Utf8ToUtf16(text->GetString())) << p->id;
      ++records['t'];
    } else if (dynamic_cast<const DoubleParameter*>(p)) {
      EXPECT_EQ(in.ReadDouble(), p->GetDouble()) << p->id;
      ++records['d'];
    } else {
      EXPECT_EQ(in.ReadInt(), p->GetInt()) << p->id;
      ++records['i'];
    }
    if (const auto* toggle = dynamic_cast<const VarToggleParameter*>(p)) {
      EXPECT_EQ(in.ReadInt(), toggle->GetChoiceCount()) << p->id;
    }
  }
  EXPECT_EQ(in.BytesLeft(), 0);
  EXPECT_GT(records['i'], 0);
  EXPECT_GT(records['d'], 0);
  EXPECT_GT(records['t'], 0);
}

TEST_F(RegisteredWithLayers, LayerAndMenuLayerValues) {
  ALayerTabelle layers;
  for (int i = 1; i < 12; ++i) {
    ALayer l;
    l.name = u"L" + std::u16string(1, static_cast<char16_t>(u'a' + i));
    if (i == 3) l.description = u"Wände";
    layers.Add(l);
  }
  CurrentLayerTableScope scope(&layers);
  ASSERT_EQ(layers.GetLayerCount(), 12);
  Parameter* layer = FindParameter(5007);
  EXPECT_EQ(layer->SetInt(11), 1);
  EXPECT_EQ(layer->SetInt(12), 0);
  EXPECT_EQ(layer->SetDouble(10.5), 1);
  EXPECT_EQ(layer->GetInt(), 11);
  EXPECT_EQ(layer->SetDouble(-0.2), 0);
  EXPECT_EQ(layer->SetText(" 7 "), 1);
  EXPECT_EQ(layer->GetInt(), 7);
  EXPECT_EQ(layer->SetText("Wand"), 0);
  EXPECT_EQ(layer->SetText("99"), 1);
  EXPECT_EQ(layer->GetInt(), 7);
  EXPECT_EQ(layer->GetText(3), "Ld [Wände]");
  EXPECT_EQ(layer->GetText(500), "");

  FakeShell shell;
  Parameter* menu = FindParameter(5288);
  FakeControl box(5288, ParamControl::kButton);
  box.text = "E: ";
  auto input = menu->CreateInput(&box, ParamInput::kLive);
  menu->RefreshInputs();
  EXPECT_FALSE(box.checked);
  EXPECT_EQ(box.text, "E: " + LayerDisplayText(0));
  for (auto [tick, stored] : {std::pair{true, 0}, std::pair{false, -1}}) {
    box.checked = tick;
    input->OnClicked();
    EXPECT_EQ(menu->GetInt(), stored);
  }
  layer->SetInt(0);
  EXPECT_EQ(FindLayerParameterId(0), 5007);
}

TEST_F(RegisteredWithLayers, ColourAndLineTypeTakeOnlyTheSpecialValuesTheirFlagsOffer) {
  Parameter* division = FindParameter(6006);  // flags 0x02
  EXPECT_EQ(division->GetInt(), -2);
  EXPECT_EQ(division->SetInt(-1), 0);
  EXPECT_EQ(division->SetInt(-100), 1);
  EXPECT_EQ(division->SetInt(256), 0);
  EXPECT_EQ(division->SetDouble(254.6), 1);
  EXPECT_EQ(division->GetInt(), 255);
  EXPECT_EQ(division->SetDouble(255.4), 0);
  EXPECT_EQ(division->SetDouble(-99.6), 0);
  EXPECT_EQ(division->SetDouble(-100.0), 1);  // no colour given
  EXPECT_EQ(FindParameter(5095)->SetInt(0), 1);  // flags 0x04
  Parameter* lineType = FindParameter(5009);     // flags 0x19
  EXPECT_EQ(lineType->SetInt(-3), 1);
  EXPECT_EQ(lineType->SetInt(0), 0);
  EXPECT_EQ(lineType->SetInt(LineTypeCount() + 1), 0);
  EXPECT_EQ(lineType->SetInt(-100), 0);  // a colour's value only
  EXPECT_EQ(lineType->SetDouble(-100.0), 0);
  EXPECT_EQ(lineType->SetDouble(2.5), 1);
  EXPECT_EQ(lineType->GetInt(), 3);
  EXPECT_EQ(lineType->GetText(-2), "Aktuell");
}

TEST_F(RegisteredWithLayers, HeightsFollowTheStoreyWhenSwitchedToRelative) {
  AGeschoss floor;
  floor.floorLevel = 3.0;
  floor.floorBuildUp = 0.12;
  OneStoreyTable storeys(floor);

  Parameter* bottom = FindParameter(5012);
  bottom->SetDouble(1.0);
  Parameter* mode = FindParameter(5307);
  mode->SetInt(2);
  mode->NotifyChanged(nullptr);  // rebases every height
  EXPECT_EQ(bottom->GetText(-1), "-2");
  EXPECT_DOUBLE_EQ(bottom->GetDouble(), 1.0);
  FindParameter(5308)->SetInt(2);
  EXPECT_NEAR(bottom->GetDouble(), 1.12, 1e-12);

  // A typed height is the shown one; a refused one keeps the value.
  FakeShell shell;
  FakeControl edit(5012);
  auto input = bottom->CreateInput(&edit, ParamInput::kLive);
  edit.Type("0,5");
  input->OnKillFocus();
  EXPECT_EQ(edit.text, "0.5");
  EXPECT_NEAR(bottom->GetDouble(), 3.62, 1e-12);
  edit.Type("-200000");
  input->OnKillFocus();
  EXPECT_NEAR(bottom->GetDouble(), 3.62, 1e-12);
  EXPECT_EQ(shell.view.posts.size(), 2u);

  // The value menu offers the storey heights in the plan; the wall heights
  // go to both heights.
  EXPECT_EQ(input->ValueMenuItems().size(), 11u);
  Parameter* other = FindParameter(5029);
  auto otherInput = other->CreateInput(nullptr, ParamInput::kLive);
  EXPECT_EQ(otherInput->ValueMenuItems().size(), 9u);
  other->RemoveInput(otherInput.get());
  storeys.table.GetGeschoss(1)->wallHeight = 2.5;
  ApplyStoreyHeight(1983, 5029);
  EXPECT_NEAR(FindParameter(5012)->GetDouble(), 3.0, 1e-12);
  EXPECT_NEAR(FindParameter(5013)->GetDouble(), 5.5, 1e-12);
}

// The kernel's and the macros' switch of 5307 rebases the heights: they
// keep their values and show them in the new mode.
TEST_F(RegisteredWithLayers, TheKernelSwitchOfRelativeHeightsRebasesOnlyOnAChange) {
  AGeschoss floor;
  floor.floorLevel = 3.0;
  const OneStoreyTable storeys(floor);
  Parameter* bottom = FindParameter(5012);
  bottom->SetDouble(1.0);
  const int32_t relative = 2, absolute = 1;
  SetZRelativeMode(&relative);
  EXPECT_EQ(FindParameter(5307)->GetInt(), 2);
  EXPECT_EQ(bottom->GetText(-1), "-2");
  SetZRelativeMode(&relative);
  EXPECT_EQ(FindParameter(5307)->GetInt(), 2);
  EXPECT_EQ(bottom->GetText(-1), "-2");
  SetZRelativeMode(&absolute);
  EXPECT_EQ(FindParameter(5307)->GetInt(), 1);
  EXPECT_DOUBLE_EQ(bottom->GetDouble(), 1.0);
  EXPECT_EQ(bottom->GetText(-1), "1");
}

// F7 of a height and the commands of its value menu start only commands the
// program has; the others are shown disabled.
TEST_F(RegisteredWithLayers, HeightCommandsMissingFromTheProgramAreNotOffered) {
  FakeShell shell;
  shell.missing = {1999, 1993};
  FakeControl edit(5012);
  auto input = FindParameter(5012)->CreateInput(&edit, ParamInput::kLive);
  auto* z = dynamic_cast<ZParamInput*>(input.get());
  ASSERT_NE(z, nullptr);
  for (const auto& item : z->ValueMenuItems()) {
    EXPECT_EQ(item.enabled, !shell.missing.count(static_cast<int32_t>(item.id))) << item.id;
  }
  EXPECT_EQ(z->OnFunctionKey(118), 1);  // F7: taken, nothing starts
  z->OnValueMenuCommand(1993);
  EXPECT_TRUE(shell.view.posts.empty());
  z->OnFunctionKey(114);  // F3
  ASSERT_EQ(shell.view.posts.size(), 1u);
  EXPECT_EQ(shell.view.posts[0].l, 1994);
  FindParameter(5012)->RemoveInput(input.get());
}

// A height bound to a picked point follows the point until a value is set;
// the binding holds one reference of the point and is never copied.
using BoundHeights = RegisteredDocumentOn<KernelTest>;

TEST_F(BoundHeights, FollowThePointUntilSetAndReleaseIt) {
  auto& top = static_cast<ZParameter&>(*FindParameter(5013));
  top.SetDouble(2.6);
  top.BindPoint(1.0, 2.0, 4.25);
  const int32_t n = top.BoundPoint();
  ASSERT_GT(n, 0);
  EXPECT_EQ(PKTGETREF(n), 1);
  EXPECT_DOUBLE_EQ(top.GetDouble(), 4.25);
  EXPECT_EQ(top.GetText(-1), "4.25");
  EXPECT_DOUBLE_EQ(top.GetStoredValue(1), 4.25);
  PKTPUT(n, 1.0, 2.0, 5.0);  // the point moves, the height follows
  EXPECT_DOUBLE_EQ(top.GetDouble(), 5.0);
  EXPECT_EQ(top.Clone()->GetDouble(), 2.6);  // the shown value, unbound

  // Binding again releases the first point (its number is free again and
  // taken by the new one); setting a value releases the binding.
  top.BindPoint(0.0, 0.0, 1.0);
  EXPECT_EQ(top.BoundPoint(), n);
  EXPECT_EQ(PKTGETREF(n), 1);
  EXPECT_DOUBLE_EQ(top.GetDouble(), 1.0);
  EXPECT_EQ(top.SetDouble(3.0), 1);
  EXPECT_EQ(top.BoundPoint(), 0);
  EXPECT_EQ(PKTGETREF(n), 0);
  EXPECT_DOUBLE_EQ(top.GetDouble(), 3.0);
}

}  // namespace
