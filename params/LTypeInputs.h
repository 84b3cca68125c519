#pragma once

#include "params/ValueComboInputs.h"

#include <cstdint>

// The inputs of the line-type kind. Every combo row, picker row and button
// face shows the same picture: the value (a number or the text of a special
// value), optionally the line type's name, and a sample of its pattern.

// Draws one item for the value in the record's item data.
void DrawLineTypeItem(DrawItemRecord& record, bool showName);

// The order of the offered values and the index of each: -2 (flag 0x02),
// -1 (0x01), -3 (0x10), 0 (0x04), then 1..count. A special value that is
// not offered comes back unchanged.
int32_t LineTypeValueToIndex(uint8_t flags, int32_t value);
int32_t LineTypeIndexToValue(uint8_t flags, int32_t index);
// The number of offered values.
int32_t LineTypeChoiceCount(uint8_t flags);

extern const SpecialValueList kLineTypeList;

using LTypeParamInput = SpecialValueComboOf<kLineTypeList>;
using LTypeParamBtnInput = SpecialValueBtnOf<kLineTypeList>;
