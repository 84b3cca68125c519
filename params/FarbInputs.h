#pragma once

#include "params/ValueComboInputs.h"

#include <cstdint>

// The inputs of the colour kind. Every row and face shows the value (a
// number or the text of a special value) and a swatch of its palette entry.

// Draws one item for the value in the record's item data; controlId names
// the control the special values are resolved for.
void DrawColourItem(DrawItemRecord& record, int32_t controlId);

// The order of the offered values and the index of each: -2 (flag 0x02),
// -1 (0x01), -3 (0x10), 0 (0x04), then 1..255; -100 has no entry (-1), and
// a special value that is not offered comes back unchanged.
int32_t ColourValueToIndex(uint8_t flags, int32_t value);
int32_t ColourIndexToValue(uint8_t flags, int32_t index);
int32_t ColourChoiceCount(uint8_t flags);

extern const SpecialValueList kColourList;

using FarbParamInput = SpecialValueComboOf<kColourList>;
using FarbParamBtnInput = SpecialValueBtnOf<kColourList>;
