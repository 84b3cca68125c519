#include "params/LTypeInputs.h"

#include "kernel/line_types.h"
#include "params/AttributeParameters.h"
#include "platform/codepage.h"

#include <string>

namespace {

constexpr uint8_t kOffers[4] = {kSpecialCurrent, kSpecialByLayer, kSpecialBySymbol, kSpecialZero};
constexpr int32_t kOfferedValue[4] = {-2, -1, -3, 0};

std::string ValueText(int32_t value) {
  if (value == -2 || value == -1 || value == -3) return LineTypeSpecialText(value);
  return std::to_string(value);
}

}  // namespace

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
  const ParamRect item = record.rect;
  const int32_t width = item.Width();
  const auto [digit, numberRight, fg, bg] = DrawValueNumber(record, ValueText(value));
  ParamRect name{numberRight + digit, item.top, numberRight + digit, item.bottom};
  if (showName) name.right = name.left + (width - 4 * digit) / 2;
  const ParamRect sample = ParamRect{name.right, item.top, item.right, item.bottom}.Shrunk(1);
  name = name.Shrunk(1);
  if (value > 0 && showName && !(record.state & DrawItemRecord::kComboBoxEdit)) {
    const std::u16string n = LineTypes().LTypGetName(value);
    if (!n.empty()) dc.DrawText(tirk::platform::Utf16ToUtf8(n), name, kTextLeft | kTextVCentre | kTextSingleLine, fg, bg);
  }
  if (value != 0 && sample.Width() > width / 3) dc.DrawLineTypeSample(value, sample, LineTypeSampleScale());
  if (record.state & DrawItemRecord::kFocus) dc.FocusRect(item);
}

const SpecialValueList kLineTypeList = {
    &LineTypeChoiceCount,
    &LineTypeValueToIndex,
    &LineTypeIndexToValue,
    &LineTypeCount,
    &LineTypeLetters,
    &LineTypeTakeOverCommand,
    10,
    [](DrawItemRecord& record, const Parameter& parameter, bool face) {
      const auto* lineType = dynamic_cast<const LTypeParameter*>(&parameter);
      DrawLineTypeItem(record, !face && lineType && (lineType->ValueFlags() & 0x08) != 0);
    },
};
