#include "params/FarbInputs.h"

#include "params/AttributeParameters.h"
#include "params/LTypeInputs.h"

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
  const ParamRect item = record.rect;
  const ValueItemColumn column = DrawValueNumber(record, ValueText(value));
  const ParamRect swatch = ParamRect{column.numberRight + column.digit, item.top, item.right, item.bottom}.Shrunk(1);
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
