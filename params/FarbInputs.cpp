#include "params/FarbInputs.h"

#include "params/AttributeParameters.h"
#include "params/LTypeInputs.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kLastColour = 255;
constexpr int32_t kNoColour = -100;

std::string ValueText(int32_t value) {
  if (value == kNoColour) return {};
  if (value == -2 || value == -1 || value == -3) return ColourSpecialText(value);
  return std::to_string(value);
}

}  // namespace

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

const SpecialValueList kColourList = {
    &ColourChoiceCount,
    &ColourValueToIndex,
    &ColourIndexToValue,
    [] { return kLastColour; },
    &ColourLetters,
    &ColourTakeOverCommand,
    20,
    [](DrawItemRecord& record, const Parameter& parameter, bool) { DrawColourItem(record, parameter.id); },
};
