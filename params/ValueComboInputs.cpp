#include "params/ValueComboInputs.h"

#include "params/AttributeParameters.h"
#include "params/ParamControl.h"

#include <algorithm>
#include <memory>

namespace {

const ParamInput* g_applying = nullptr;

// Marks the combo box that applies its selection for as long as it does.
class ApplyingScope {
 public:
  explicit ApplyingScope(const ParamInput* input) : m_previous(g_applying) { g_applying = input; }
  ~ApplyingScope() { g_applying = m_previous; }
  ApplyingScope(const ApplyingScope&) = delete;
  ApplyingScope& operator=(const ApplyingScope&) = delete;

 private:
  const ParamInput* m_previous;
};

uint8_t FlagsOf(const Parameter& p) {
  const auto* special = dynamic_cast<const SpecialValueParameter*>(&p);
  return special ? special->ValueFlags() : 0;
}

}  // namespace

ValueItemColumn DrawValueNumber(DrawItemRecord& record, const std::string& text) {
  ParamCanvas& dc = *record.canvas;
  const ParamRect item = record.rect;
  const int32_t digit = dc.TextWidth("9");
  const int32_t numberRight = item.left + std::max(3 * digit, dc.TextWidth(text) + digit);
  const bool selected = (record.state & DrawItemRecord::kSelected) != 0;
  const ParamColour fg = ParamColour::Sys(selected ? SysColour::HighlightText : SysColour::WindowText);
  const ParamColour bg = ParamColour::Sys(selected ? SysColour::Highlight : SysColour::Window);
  dc.FillRect(item, bg);
  const ParamRect number = ParamRect{item.left, item.top, numberRight, item.bottom}.Shrunk(1);
  dc.DrawText(text, number, (record.itemData >= 0 ? kTextRight : kTextLeft) | kTextVCentre | kTextSingleLine, fg, bg);
  return {digit, numberRight, fg, bg};
}

const ParamInput* ApplyingSpecialValueInput() { return g_applying; }

int32_t SpecialValueForLetter(const std::u16string& letters, uint8_t flags, char16_t ch, int32_t& value) {
  const struct {
    std::size_t first;
    uint8_t flag;
    int32_t value;
  } rules[] = {{2, kSpecialCurrent, -2}, {0, kSpecialByLayer, -1}, {4, kSpecialBySymbol, -3}};
  for (const auto& r : rules) {
    if (ch != letters[r.first] && ch != letters[r.first + 1]) continue;
    if (!(flags & r.flag)) return 0;
    value = r.value;
    return 1;
  }
  return 0;
}

void DrawFaceAsComboEdit(DrawItemRecord& record, int32_t value, const std::function<void(DrawItemRecord&)>& draw) {
  const DrawItemRecord saved = record;
  record.itemData = value;
  record.state |= DrawItemRecord::kComboBoxEdit;
  if (record.state & DrawItemRecord::kFocus)
    record.state |= DrawItemRecord::kSelected;
  else
    record.state &= ~DrawItemRecord::kSelected;
  draw(record);
  record.itemData = saved.itemData;
  record.state = saved.state;
}

// The combo box.

void SpecialValueComboInput::DrawItem(DrawItemRecord& record) { List().drawItem(record, parameter, false); }

void SpecialValueComboInput::ApplySelection() {
  ApplyingScope scope(this);
  const int32_t index = control ? control->GetSelection() : -1;
  parameter.SetInt(List().indexToValue(FlagsOf(parameter), index));
}

// The picker button.

uint8_t SpecialValueBtnInput::Flags() const { return FlagsOf(parameter); }

int32_t SpecialValueBtnInput::FillList(PickerList& list) {
  const int32_t n = List().choiceCount(Flags());
  for (int32_t i = 0; i < n; ++i) list.AddItem(List().indexToValue(Flags(), i));
  return n;
}

int32_t SpecialValueBtnInput::IsValidNumber(int32_t number) {
  return (number >= 1 && number <= List().lastNumber()) || (number == 0 && (Flags() & kSpecialZero)) ? 1 : 0;
}

int32_t SpecialValueBtnInput::LetterToValue(char16_t ch, int32_t& value) {
  return SpecialValueForLetter(List().letters(), Flags(), ch, value);
}

int32_t SpecialValueBtnInput::ValueToIndex(int32_t value) { return List().valueToIndex(Flags(), value); }

int32_t SpecialValueBtnInput::IndexToValue(int32_t index) { return List().indexToValue(Flags(), index); }

void SpecialValueBtnInput::DrawListItem(DrawItemRecord& record) { List().drawItem(record, parameter, false); }

void SpecialValueBtnInput::OpenPicker() {
  const int32_t takeOver = List().takeOverCommand();
  EndTakeOverCommand(3, takeOver);
  const ParamRect rect = control ? control->ScreenRect() : ParamRect{};
  OpenPickerWindow(std::make_unique<DlgBtnParam>(*this, List().pickerRows, takeOver, rect, 0));
}

int32_t SpecialValueBtnInput::DrawFace(DrawItemRecord& record, int32_t) {
  DrawFaceAsComboEdit(record, parameter.GetInt(),
                      [this](DrawItemRecord& r) { List().drawItem(r, parameter, true); });
  return 0;
}
