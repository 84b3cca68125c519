#include "params/FarbInputs.h"

#include "params/AttributeParameters.h"
#include "params/LTypeInputs.h"
#include "params/ParamControl.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int32_t kLastColour = 255;
constexpr int32_t kNoColour = -100;

const ParamInput* g_applying = nullptr;

std::string ValueText(int32_t value) {
  if (value == kNoColour) return {};
  if (value == -2 || value == -1 || value == -3) return ColourSpecialText(value);
  return std::to_string(value);
}

uint8_t FlagsOf(const Parameter& p) {
  const auto* colour = dynamic_cast<const FarbParameter*>(&p);
  return colour ? colour->ValueFlags() : 0;
}

}  // namespace

const ParamInput* ApplyingColourInput() { return g_applying; }

int32_t ColourChoiceCount(uint8_t flags) { return kLastColour + (LineTypeChoiceCount(flags) - LineTypeCount()); }

int32_t ColourValueToIndex(uint8_t flags, int32_t value) {
  return value == kNoColour ? -1 : LineTypeValueToIndex(flags, value);
}

int32_t ColourIndexToValue(uint8_t flags, int32_t index) { return LineTypeIndexToValue(flags, index); }

void DrawColourItem(DrawItemRecord& record, int32_t controlId) {
  ParamCanvas& dc = *record.canvas;
  const int32_t value = record.itemData;
  const std::string text = ValueText(value);
  constexpr int32_t border = 1;
  const ParamRect item = record.rect;
  const int32_t digit = dc.TextWidth("9");
  const int32_t numberWidth = std::max(3 * digit, dc.TextWidth(text) + digit);
  const ParamRect number = ParamRect{item.left, item.top, item.left + numberWidth, item.bottom}.Shrunk(border);
  const ParamRect swatch = ParamRect{item.left + numberWidth + digit, item.top, item.right, item.bottom}.Shrunk(border);

  const bool selected = (record.state & DrawItemRecord::kSelected) != 0;
  const ParamColour fg = ParamColour::Sys(selected ? SysColour::HighlightText : SysColour::WindowText);
  const ParamColour bg = ParamColour::Sys(selected ? SysColour::Highlight : SysColour::Window);
  dc.FillRect(item, bg);
  dc.DrawText(text, number, (value >= 0 ? kTextRight : kTextLeft) | kTextVCentre | kTextSingleLine, fg, bg);
  if (value != 0 && value != kNoColour && swatch.Width() >= 3) dc.DrawColourSwatch(value, controlId, swatch);
  if (record.state & DrawItemRecord::kFocus) dc.FocusRect(item);
}

// The combo box.

void FarbParamInput::DrawItem(DrawItemRecord& record) { DrawColourItem(record, parameter.id); }

void FarbParamInput::ApplySelection() {
  const ParamInput* previous = g_applying;
  g_applying = this;
  const int32_t index = control ? control->GetSelection() : -1;
  parameter.SetInt(ColourIndexToValue(FlagsOf(parameter), index));
  g_applying = previous;
}

// The picker button.

uint8_t FarbParamBtnInput::Flags() const { return FlagsOf(parameter); }

int32_t FarbParamBtnInput::FillList(PickerList& list) {
  const int32_t n = ColourChoiceCount(Flags());
  for (int32_t i = 0; i < n; ++i) list.AddItem(ColourIndexToValue(Flags(), i));
  return n;
}

int32_t FarbParamBtnInput::IsValidNumber(int32_t number) {
  return (number >= 1 && number <= kLastColour) || (number == 0 && (Flags() & kSpecialZero)) ? 1 : 0;
}

int32_t FarbParamBtnInput::LetterToValue(char16_t ch, int32_t& value) {
  return SpecialValueForLetter(ColourLetters(), Flags(), ch, value);
}

int32_t FarbParamBtnInput::ValueToIndex(int32_t value) { return ColourValueToIndex(Flags(), value); }

int32_t FarbParamBtnInput::IndexToValue(int32_t index) { return ColourIndexToValue(Flags(), index); }

void FarbParamBtnInput::DrawListItem(DrawItemRecord& record) { DrawColourItem(record, parameter.id); }

void FarbParamBtnInput::OpenPicker() {
  const int32_t takeOver = ColourTakeOverCommand();
  EndTakeOverCommand(3, takeOver);
  const ParamRect rect = control ? control->ScreenRect() : ParamRect{};
  OpenPickerWindow(std::make_unique<DlgBtnParam>(*this, 20, takeOver, rect, 0));
}

int32_t FarbParamBtnInput::DrawFace(DrawItemRecord& record, int32_t) {
  DrawFaceAsComboEdit(record, parameter.GetInt(), [this](DrawItemRecord& r) { DrawColourItem(r, parameter.id); });
  return 0;
}
