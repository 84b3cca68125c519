#include "ParamFakes.h"
#include "PickerFakes.h"
#include "app/MessageRecorder.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "params/LayerInputs.h"
#include "params/LayerParameter.h"
#include "params/ParamRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A registered document on a layer table of layers "0", "3", "12", "X"
// ("Wände") and "5" (frozen).
class LayerInputs : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    for (const char16_t* name : {u"3", u"12", u"X", u"5"}) {
      ALayer l;
      l.SetName(name);
      if (name[0] == u'X') l.description = u"Wände";
      layers.Add(l);
    }
    layers.SetFrozen(4, 1);
    layers.SetSortMode(1);
  }
  Parameter& Current() { return *FindParameter(5007); }
  // Opens the picker of a button bound to 5007.
  LayerParamBtnInput& OpenButton(int32_t mode = ParamInput::kLive) {
    input = Current().CreateInput(&button, mode);
    auto* b = dynamic_cast<LayerParamBtnInput*>(input.get());
    b->OnLButtonDown();
    return *b;
  }
  std::vector<int32_t> Listed() { return host.Last().list.data; }
  // The listed layers in the table's sorted order.
  std::vector<int32_t> Sorted() {
    std::vector<int32_t> order;
    for (int32_t pos = 0; layers.GetSortedIndex(pos, 1) >= 0; ++pos) order.push_back(layers.GetSortedIndex(pos, 1));
    return order;
  }
  static int32_t IndexOf(const std::vector<int32_t>& v, int32_t x) {
    return static_cast<int32_t>(std::find(v.begin(), v.end(), x) - v.begin());
  }

  ALayerTabelle layers;
  CurrentLayerTableScope scope{&layers};
  FakeShell shell;
  FakePickerHost host;
  MessageRecorder messages;
  FakeControl button{5007, ParamControl::kButton};
  std::unique_ptr<ParamInput> input;
};

TEST_F(LayerInputs, ComboAndButtonControlsGetTheirInputs) {
  FakeControl combo(5007, ParamControl::kComboBox);
  auto comboInput = FindParameter(5007)->CreateInput(&combo, ParamInput::kLive);
  auto* c = dynamic_cast<LayerParamInput*>(comboInput.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->maxVisibleItems, 20);
  EXPECT_EQ(c->f7Code, 1998);
  const std::vector<int32_t> order = Sorted();
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(combo.itemData, order);
  // The selection follows the value; choosing an entry sets it.
  FindParameter(5007)->SetInt(2);
  EXPECT_EQ(combo.selection, IndexOf(order, 2));
  combo.selection = IndexOf(order, 3);
  c->OnSelectionChanged();
  EXPECT_EQ(FindParameter(5007)->GetInt(), 3);
  // A button of the same kind: the picker button; the window text keeps the number.
  auto buttonInput = FindParameter(5007)->CreateInput(&button, 1);
  EXPECT_NE(dynamic_cast<LayerParamBtnInput*>(buttonInput.get()), nullptr);
  FindParameter(5007)->RefreshInputs();
  EXPECT_EQ(button.text, "3");
  FakeControl edit(5007, ParamControl::kEdit);
  EXPECT_EQ(FindParameter(5007)->CreateInput(&edit, 1), nullptr);
}

// The layer take-over (the picker's button and F7, F7 in the combo box)
// starts its command only while the program has it.
TEST_F(LayerInputs, TakeOverStartsOnlyACommandTheProgramHas) {
  FakeControl combo(5007, ParamControl::kComboBox);
  auto comboInput = FindParameter(5007)->CreateInput(&combo, ParamInput::kLive);
  auto* c = dynamic_cast<CBInput*>(comboInput.get());
  ASSERT_NE(c, nullptr);
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "command present" : "command missing");
    shell.missing.clear();
    if (!present) shell.missing.insert(1998);
    shell.view.posts.clear();
    OpenButton();
    DlgBtnParam& picker = *OpenPicker();
    FakePickerWindow& w = host.Last();
    EXPECT_TRUE(picker.ShowsTakeOver(1));
    EXPECT_EQ(picker.TakeOverAvailable(), present);
    EXPECT_TRUE(picker.PreTranslateKey(vk::F(7)));  // taken either way
    EXPECT_EQ(w.posted, present ? std::vector<int32_t>{kPickerTakeOver} : std::vector<int32_t>{});
    picker.OnTakeOver();
    EXPECT_EQ(shell.view.posts.size(), present ? 1u : 0u);
    CloseOpenPicker(nullptr);
    c->OnF7();
    ASSERT_EQ(shell.view.posts.size(), present ? 2u : 0u);
    for (const auto& post : shell.view.posts) EXPECT_EQ(post.l, 1998);
  }
  FindParameter(5007)->RemoveInput(comboInput.get());
}

TEST_F(LayerInputs, PickerListsTheLayersInTheTablesOrder) {
  Current().SetInt(2);
  OpenButton();
  EXPECT_EQ(host.templates.back(), 1067);
  const std::vector<int32_t> order = Sorted();
  EXPECT_EQ(Listed(), order);
  EXPECT_EQ(host.Last().list.selection, IndexOf(order, 2));
  // A layer outside the bundle the filter (5987) names is not offered.
  LayerBuendel* bundle = g_LayerBundles.AddNew();
  bundle->name = u"Ohne3";
  bundle->Resize(4);
  for (int32_t j = 0, n = 0; n <= 4; ++n)
    if (n != 3) bundle->SetLayer(j++, n);
  FindParameter(5987)->SetText("Ohne3");
  CloseOpenPicker(nullptr);
  static_cast<LayerParamBtnInput*>(input.get())->OnLButtonDown();
  EXPECT_EQ(Listed().size(), 4u);
  EXPECT_EQ(IndexOf(Listed(), 3), 4);
  g_LayerBundles.Clear();
}

TEST_F(LayerInputs, TypingFindsNamesFirstThenDescriptions) {
  LayerParamBtnInput& b = OpenButton();
  std::u16string text;
  int32_t count = 0, value = 0;
  b.OnTypedChar(text, u'1', count, value);
  EXPECT_EQ(value, 2);  // "12"
  b.OnTypedChar(text, u'w', count, value);
  EXPECT_EQ(value, -1);  // "1w" names nothing
  b.OnTypedChar(text, char16_t(vk::kBack), count, value);
  b.OnTypedChar(text, char16_t(vk::kBack), count, value);
  EXPECT_EQ(value, Sorted()[0]);  // the empty text: the first listed layer
  b.OnTypedChar(text, u'x', count, value);
  EXPECT_EQ(value, 3);  // the name "X"
  b.OnTypedChar(text, char16_t(vk::kBack), count, value);
  b.OnTypedChar(text, u'W', count, value);
  EXPECT_EQ(value, 3);  // no name begins with "w": the description "Wände"
  b.OnTypedChar(text, u'!', count, value);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(text, u"W");
}

TEST_F(LayerInputs, TypedNumbersNameOrCreateLayers) {
  OpenButton();
  DlgBtnParam& picker = *OpenPicker();
  for (char16_t ch : std::u16string(u"0012")) picker.OnListChar(ch);
  picker.OnOK();
  EXPECT_EQ(Current().GetInt(), 2);  // the layer named "12"
  // A number that names no layer is created (LayerCreateAuto 2).
  auto& b = static_cast<LayerParamBtnInput&>(*input);
  b.SetValue(-1, u"77");
  ASSERT_EQ(layers.GetLayerCount(), 6);
  EXPECT_EQ(LayerDisplayText(5), "77");
  EXPECT_EQ(Current().GetInt(), 5);
  EXPECT_TRUE(messages.boxes.empty());
  // No number: the selected layer, or a message when none is selected.
  b.SetValue(1, u"100000");
  EXPECT_EQ(Current().GetInt(), 1);
  b.SetValue(-1, u"Wand");
  EXPECT_EQ(Current().GetInt(), 1);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Ebene [Wand] existiert nicht !\n");
  EXPECT_EQ(layers.GetLayerCount(), 6);
}

TEST_F(LayerInputs, FrozenAndLockedLayersAreRefused) {
  OpenButton();
  auto& b = static_cast<LayerParamBtnInput&>(*input);
  shell.view.posts.clear();
  b.SetValue(-1, u"5");
  layers.SetLocked(3, 1);
  b.SetValue(3, u"");
  EXPECT_EQ(Current().GetInt(), 0);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0].text, "Ebene 5 ist gefroren !\n");
  EXPECT_EQ(messages.boxes[1].text, "Ebene [X [Wände]] ist gesperrt !\n");
  EXPECT_TRUE(shell.view.posts.empty());
  // The value it has already: reported once all the same.
  b.SetValue(0, u"");
  ASSERT_FALSE(shell.view.posts.empty());
  EXPECT_EQ(std::count_if(shell.view.posts.begin(), shell.view.posts.end(),
                          [](const FakeControl::Post& p) { return p.w == 5007; }),
            1);
}

TEST_F(LayerInputs, RowsAndFaces) {
  FakeCanvas canvas;
  DrawItemRecord row;
  row.canvas = &canvas;
  row.rect = {0, 0, 200, 16};
  row.itemData = 3;
  row.itemId = 4;
  row.state = DrawItemRecord::kSelected | DrawItemRecord::kFocus;
  const int32_t x = LayerNameColumnWidth(canvas);
  EXPECT_EQ(x, 37);
  DrawLayerRow(row, x, 5);
  ASSERT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.texts[0].text, "X");
  EXPECT_EQ(canvas.texts[0].clip.right, 35);
  EXPECT_EQ(canvas.texts[0].flags & kTextRight, kTextRight);
  EXPECT_TRUE(canvas.texts[0].fg == ParamColour::Sys(SysColour::HighlightText));
  EXPECT_EQ(canvas.texts[1].text, "Wände");
  EXPECT_EQ(canvas.texts[1].clip.left, 39);
  EXPECT_EQ(canvas.texts[1].flags & kTextEllipsis, kTextEllipsis);
  EXPECT_EQ(canvas.lines.size(), 3u);  // the last row is closed at the bottom
  EXPECT_EQ(canvas.focus.size(), 1u);
  canvas = FakeCanvas();
  row.itemId = 0;
  row.itemData = 1;
  DrawLayerRow(row, x, 5);
  EXPECT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.lines.size(), 2u);

  // A face narrower than " -99999..." shows two blanks and the name.
  Current().SetInt(3);
  FakeControl face(5007, ParamControl::kButton);
  LayerParamBtnInput b(Current(), 1067, 1, &face);
  for (auto [width, shown] : {std::pair{50, "  X"}, std::pair{100, "X [Wände]"}}) {
    canvas = FakeCanvas();
    DrawItemRecord r;
    r.canvas = &canvas;
    r.rect = {0, 0, width, 16};
    EXPECT_EQ(b.DrawFace(r, 0), 1);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, shown);
  }
}

}  // namespace
