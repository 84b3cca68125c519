#include "params/LayerInputs.h"

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "app/NumberFormat.h"
#include "app/Settings.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "model/LayerBundleFilter.h"
#include "model/LayerText.h"
#include "params/LayerParameter.h"
#include "params/ParamControl.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"

#include <cwctype>
#include <memory>

namespace {

constexpr int32_t kParBundleFilter = 5987;

int32_t g_pickerItemCount = 0;
int32_t g_faceWidth = 0;

std::string LayerName(int32_t layer) {
  const ALayer* rec = LayerTableInUse().GetLayer(layer);
  return rec ? tirk::platform::Utf16ToUtf8(rec->name) : std::string();
}

std::u16string LayerDescription16(int32_t layer) {
  const ALayer* rec = LayerTableInUse().GetLayer(layer);
  return rec ? rec->description : std::u16string();
}

int32_t HalfGap(ParamCanvas& canvas) { return (canvas.AverageCharWidth() / 2) & ~1; }

const ParamColour kGrey = ParamColour::Rgb(128, 128, 128);

// A new layer named after the number. The layer table's undo does not
// record it yet.
int32_t AddNumberedLayer(int32_t n) {
  ALayer layer;
  const std::u16string name = tirk::platform::Utf8ToUtf16(std::to_string(n));
  layer.SetName(name.c_str());
  return LayerTableInUse().Add(layer);
}

}  // namespace

int32_t LayerPickerItemCount() { return g_pickerItemCount; }

int32_t LayerNameColumnWidth(ParamCanvas& canvas) { return canvas.TextWidth("-99999") + canvas.AverageCharWidth() / 4; }

void DrawListGridLines(ParamCanvas& canvas, const ParamRect& r, int32_t x, int32_t isLast) {
  canvas.Line(x, r.bottom, x, r.top, kGrey);
  canvas.Line(r.left, r.top, r.right, r.top, kGrey);
  if (isLast != 0) canvas.Line(r.left, r.bottom, r.right, r.bottom, kGrey);
}

void DrawLayerRow(DrawItemRecord& record, int32_t x, int32_t count) {
  ParamCanvas& dc = *record.canvas;
  const bool selected = (record.state & DrawItemRecord::kSelected) != 0;
  const ParamColour fg = ParamColour::Sys(selected ? SysColour::HighlightText : SysColour::WindowText);
  const ParamColour bg = ParamColour::Sys(selected ? SysColour::Highlight : SysColour::Window);
  const int32_t gap = HalfGap(dc);
  dc.FillRect(record.rect, bg);

  ParamRect nameRect = record.rect;
  nameRect.right = x - gap;
  dc.DrawText(LayerName(record.itemData), nameRect, kTextRight | kTextVCentre | kTextSingleLine, fg, bg);
  const std::u16string description = LayerDescription16(record.itemData);
  if (!description.empty()) {
    ParamRect descRect = record.rect;
    descRect.left = x + gap;
    dc.DrawText(tirk::platform::Utf16ToUtf8(description), descRect,
                kTextLeft | kTextVCentre | kTextSingleLine | kTextEllipsis, fg, bg);
  }
  DrawListGridLines(dc, record.rect, x, record.itemId == count - 1 ? 1 : 0);
  if (record.state & DrawItemRecord::kFocus) dc.FocusRect(record.rect);
}

void DrawListCheckBox(ParamCanvas& canvas, const ParamRect& r, const ParamColour& colour, int32_t state) {
  const int32_t height = canvas.TextHeight();
  const int32_t side = height - canvas.TextDescent();
  const int32_t x0 = r.left + HalfGap(canvas);
  const int32_t y0 = r.bottom - height;
  canvas.Line(x0, y0, x0 + side, y0, colour);
  canvas.Line(x0 + side, y0, x0 + side, y0 + side, colour);
  canvas.Line(x0 + side, y0 + side, x0, y0 + side, colour);
  canvas.Line(x0, y0 + side, x0, y0, colour);
  if (state > 0) {
    const ParamColour cross = state == 1 ? colour : kGrey;
    canvas.Line(x0, y0, x0 + side, y0 + side, cross);
    canvas.Line(x0 + side, y0, x0, y0 + side, cross);
  }
}

int32_t FillLayerListBox(PickerList& list, int32_t onlyUsed, int32_t onlyDescribed) {
  ALayerTabelle& table = LayerTableInUse();
  int32_t added = 0;
  for (int32_t pos = 0;; ++pos) {
    const int32_t n = table.GetSortedIndex(pos, 0);
    if (n < 0) break;
    if (onlyUsed != 0 ? !table.IsUsed(n) : !table.IsListed(n)) continue;
    if (onlyDescribed != 0 && n != 0 && LayerDescription16(n).empty()) continue;
    list.AddItem(n);
    ++added;
  }
  return added;
}

// The combo box.

void LayerParamInput::DrawItem(DrawItemRecord& record) {
  DrawLayerRow(record, LayerNameColumnWidth(*record.canvas), control ? control->ItemCount() : 0);
}

void LayerParamInput::ApplySelection() {
  const int32_t layer = control ? control->GetItemData(control->GetSelection()) : -1;
  if (layer != parameter.GetInt()) {
    parameter.SetInt(layer);
    parameter.NotifyChanged(nullptr);
  }
}

void LayerParamInput::FillEntries() {
  // The combo's entries as a list without texts.
  class Entries : public PickerList {
   public:
    explicit Entries(ParamControl& c) : c(c) {}
    void Clear() override { c.ClearItems(); }
    void AddItem(int32_t data) override { c.AddItemData(std::string(), data); }
    int32_t Count() const override { return c.ItemCount(); }
    int32_t ItemData(int32_t index) const override { return c.GetItemData(index); }
    int32_t GetSelection() const override { return c.GetSelection(); }
    void SetSelection(int32_t index) override { c.SetSelection(index); }
    ParamControl& c;
  };
  if (!control) return;
  Entries entries(*control);
  entries.Clear();
  FillLayerListBox(entries, 0, 0);
}

// The picker button.

int32_t LayerParamBtnInput::FillList(PickerList& l) {
  list = &l;
  g_pickerItemCount = FillLayerListBox(l, 0, 0);
  return g_pickerItemCount;
}

int32_t LayerParamBtnInput::ValueToIndex(int32_t layer) {
  for (int32_t i = 0; list && i < g_pickerItemCount; ++i) {
    if (list->ItemData(i) == layer) return i;
  }
  return -1;
}

int32_t LayerParamBtnInput::IndexToValue(int32_t index) {
  return list && index >= 0 && index < g_pickerItemCount ? list->ItemData(index) : -1;
}

void LayerParamBtnInput::OnTypedChar(std::u16string& text, char16_t ch, int32_t& count, int32_t& value) {
  if (ch == vk::kBack) {
    if (text.empty()) {
      count = 0;
      return;
    }
    text.pop_back();
    count = static_cast<int32_t>(text.size());
  } else {
    count = static_cast<int32_t>(text.size());
    const bool allowed = std::iswalnum(static_cast<wint_t>(ch)) || ch == u'-' || ch == u'_' || ch == u' ';
    if (text.size() >= 255 || !allowed) return;
    text += ch;
    ++count;
  }
  value = -1;
  if (!list) return;
  const ALayerTabelle& table = LayerTableInUse();
  for (const bool byName : {true, false}) {
    for (int32_t i = 0; i < g_pickerItemCount; ++i) {
      const int32_t layer = list->ItemData(i);
      const ALayer* rec = table.GetLayer(layer);
      if (!rec) continue;
      const std::u16string& field = byName ? rec->name : rec->description;
      if (tirk::model::EqualNoCase(std::u16string_view(field).substr(0, static_cast<size_t>(count)), text)) {
        value = layer;
        return;
      }
    }
  }
}

void LayerParamBtnInput::DrawListItem(DrawItemRecord& record) {
  DrawLayerRow(record, LayerNameColumnWidth(*record.canvas), g_pickerItemCount);
}

void LayerParamBtnInput::SetValue(int32_t layer, const std::u16string& text16) {
  const std::string text = tirk::platform::Utf16ToUtf8(text16);
  DebugLog("LayerParamBtnInput::SetValue: %d: %s\n", layer, text.c_str());
  ALayerTabelle& table = LayerTableInUse();
  if (!text.empty()) {
    int n = 0;
    int32_t low = 0, high = 0;
    table.GetNumberRange(low, high);
    if (ParseIntStrict(text, &n) && n >= low && n <= high) {
      layer = table.FindNumber(n);
    } else {
      n = 0;
    }
    if (layer < 0) {
      if (n == 0) {
        ShowError(nullptr, 10430, 0, text);
        return;
      }
      if (IniReadAllgemeinInt("LayerCreateAuto", 2) == 2 || AskYesNoId(nullptr, false, 13825, text.c_str()) != 0) {
        layer = AddNumberedLayer(n);
        // A full table adds nothing (and answers layer 0).
        if (layer == 0) return;
      }
    }
  }
  if (layer < 0) return;
  if (table.IsFrozen(layer)) {
    ShowError(nullptr, 10431, 0, LayerDisplayText(layer));
    return;
  }
  if (table.IsLocked(layer)) {
    ShowError(nullptr, 10432, 0, LayerDisplayText(layer));
    return;
  }
  if (layer != parameter.GetInt()) {
    parameter.SetInt(layer);
    parameter.NotifyChanged(nullptr);
  }
  Notify();
}

void LayerParamBtnInput::OpenPicker() {
  EndTakeOverCommand(3, LayerTakeOverCommand());
  const ParamRect rect = control ? control->ScreenRect() : ParamRect{};
  OpenPickerWindow(std::make_unique<DlgBtnLayer>(*this, 20, LayerTakeOverCommand(), rect, 1));
}

int32_t LayerParamBtnInput::DrawFace(DrawItemRecord& record, int32_t) {
  ParamCanvas& dc = *record.canvas;
  const ParamColour fg = ParamColour::Sys(SysColour::WindowText);
  const ParamColour bg = ParamColour::Sys(SysColour::Window);
  dc.FillRect(record.rect, bg);
  if (g_faceWidth == 0) g_faceWidth = dc.TextWidth(" -99999...");
  const int32_t layer = parameter.GetInt();
  if (record.rect.Width() < g_faceWidth) {
    dc.DrawText("  " + LayerName(layer), record.rect, kTextLeft | kTextSingleLine | kTextVCentre, fg, bg);
  } else {
    dc.DrawText(LayerDisplayText(layer), record.rect, kTextLeft | kTextSingleLine | kTextVCentre | kTextEllipsis, fg,
                bg);
  }
  return 1;
}

void DlgBtnLayer::SetListOrder(int32_t order) {
  LayerTableInUse().SetSortMode(order);
  Refill();
}

void DlgBtnLayer::Refill() {
  if (!window) return;
  window->List().Clear();
  button.FillList(window->List());
  SelectValue();
}

int32_t DlgBtnLayer::OnInitDialog(PickerWindow& w) {
  if (const Parameter* filter = FindParameter(kParBundleFilter))
    g_LayerBundles.SelectByName(tirk::platform::Utf8ToUtf16(filter->GetText(0)));
  ApplyBundleFilter(g_LayerBundles, BundleFilterChoice(g_LayerBundles), LayerTableInUse());
  return DlgBtnParam::OnInitDialog(w);
}

void DlgBtnLayer::OnOK() {
  if (Parameter* filter = FindParameter(kParBundleFilter))
    filter->SetText(tirk::platform::Utf16ToUtf8(CurrentBundleName(g_LayerBundles)));
  DlgBtnParam::OnOK();
}

std::vector<std::u16string> DlgBtnLayer::BundleEntries() const { return BundleFilterEntries(g_LayerBundles); }

int32_t DlgBtnLayer::BundleChoice() const { return BundleFilterChoice(g_LayerBundles); }

void DlgBtnLayer::ChooseBundle(int32_t choice) {
  ApplyBundleFilter(g_LayerBundles, choice, LayerTableInUse());
  Refill();
}
