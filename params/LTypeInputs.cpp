#include "params/LTypeInputs.h"

#include "kernel/line_types.h"
#include "params/AttributeParameters.h"
#include "params/ParamControl.h"
#include "platform/codepage.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr uint8_t kOffers[4] = {kSpecialCurrent, kSpecialByLayer, kSpecialBySymbol, kSpecialZero};
constexpr int32_t kOfferedValue[4] = {-2, -1, -3, 0};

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

std::string ValueText(int32_t value) {
  if (value == -2 || value == -1 || value == -3) return LineTypeSpecialText(value);
  return std::to_string(value);
}

uint8_t FlagsOf(const Parameter& p) {
  const auto* lt = dynamic_cast<const LTypeParameter*>(&p);
  return lt ? lt->ValueFlags() : 0;
}

}  // namespace

const ParamInput* ApplyingLineTypeInput() { return g_applying; }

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

int32_t LineTypeChoiceCount(uint8_t flags) {
  int32_t n = LineTypeCount();
  for (uint8_t f : kOffers) n += (flags & f) ? 1 : 0;
  return n;
}

int32_t LineTypeValueToIndex(uint8_t flags, int32_t value) {
  int32_t index = 0;
  for (int i = 0; i < 4; ++i) {
    if (value == kOfferedValue[i]) return (flags & kOffers[i]) ? index : value;
    if (flags & kOffers[i]) ++index;
  }
  return value - 1 + index;
}

int32_t LineTypeIndexToValue(uint8_t flags, int32_t index) {
  for (int i = 0; i < 4; ++i) {
    if (!(flags & kOffers[i])) continue;
    if (index == 0) return kOfferedValue[i];
    --index;
  }
  return index + 1;
}

void DrawLineTypeItem(DrawItemRecord& record, bool showName) {
  ParamCanvas& dc = *record.canvas;
  const int32_t value = record.itemData;
  const std::string text = ValueText(value);
  constexpr int32_t border = 1;
  const ParamRect item = record.rect;
  const int32_t width = item.Width();
  const int32_t digit = dc.TextWidth("9");
  const int32_t numberWidth = std::max(3 * digit, dc.TextWidth(text) + digit);
  ParamRect number{item.left, item.top, item.left + numberWidth, item.bottom};
  ParamRect name{number.right + digit, item.top, number.right + digit, item.bottom};
  if (showName) name.right = name.left + (width - 4 * digit) / 2;
  ParamRect sample{name.right, item.top, item.right, item.bottom};
  number = number.Shrunk(border);
  name = name.Shrunk(border);
  sample = sample.Shrunk(border);

  const bool selected = (record.state & DrawItemRecord::kSelected) != 0;
  const ParamColour fg = ParamColour::Sys(selected ? SysColour::HighlightText : SysColour::WindowText);
  const ParamColour bg = ParamColour::Sys(selected ? SysColour::Highlight : SysColour::Window);
  dc.FillRect(item, bg);
  dc.DrawText(text, number, (value >= 0 ? kTextRight : kTextLeft) | kTextVCentre | kTextSingleLine, fg, bg);
  if (value > 0 && showName && !(record.state & DrawItemRecord::kComboBoxEdit)) {
    const std::u16string n = LineTypes().LTypGetName(value);
    if (!n.empty()) dc.DrawText(tirk::platform::Utf16ToUtf8(n), name, kTextLeft | kTextVCentre | kTextSingleLine, fg, bg);
  }
  if (value != 0 && sample.Width() > width / 3) dc.DrawLineTypeSample(value, sample, LineTypeSampleScale());
  if (record.state & DrawItemRecord::kFocus) dc.FocusRect(item);
}

// The combo box.

void LTypeParamInput::DrawItem(DrawItemRecord& record) {
  DrawLineTypeItem(record, (FlagsOf(parameter) & 0x08) != 0);
}

void LTypeParamInput::ApplySelection() {
  ApplyingScope scope(this);
  const int32_t index = control ? control->GetSelection() : -1;
  parameter.SetInt(LineTypeIndexToValue(FlagsOf(parameter), index));
}

// The picker button.

uint8_t LTypeParamBtnInput::Flags() const { return FlagsOf(parameter); }

int32_t LTypeParamBtnInput::FillList(PickerList& list) {
  const int32_t n = LineTypeChoiceCount(Flags());
  for (int32_t i = 0; i < n; ++i) list.AddItem(LineTypeIndexToValue(Flags(), i));
  return n;
}

int32_t LTypeParamBtnInput::IsValidNumber(int32_t number) {
  return (number >= 1 && number <= LineTypeCount()) || (number == 0 && (Flags() & kSpecialZero)) ? 1 : 0;
}

int32_t LTypeParamBtnInput::LetterToValue(char16_t ch, int32_t& value) {
  return SpecialValueForLetter(LineTypeLetters(), Flags(), ch, value);
}

int32_t LTypeParamBtnInput::ValueToIndex(int32_t value) { return LineTypeValueToIndex(Flags(), value); }

int32_t LTypeParamBtnInput::IndexToValue(int32_t index) { return LineTypeIndexToValue(Flags(), index); }

void LTypeParamBtnInput::DrawListItem(DrawItemRecord& record) { DrawLineTypeItem(record, (Flags() & 0x08) != 0); }

void LTypeParamBtnInput::OpenPicker() {
  const int32_t takeOver = LineTypeTakeOverCommand();
  EndTakeOverCommand(3, takeOver);
  const ParamRect rect = control ? control->ScreenRect() : ParamRect{};
  OpenPickerWindow(std::make_unique<DlgBtnParam>(*this, 10, takeOver, rect, 0));
}

int32_t LTypeParamBtnInput::DrawFace(DrawItemRecord& record, int32_t) {
  DrawFaceAsComboEdit(record, parameter.GetInt(), [](DrawItemRecord& r) { DrawLineTypeItem(r, false); });
  return 0;
}
