#pragma once

#include "params/ParamCanvas.h"
#include "params/ParamInput.h"
#include "params/ParamPicker.h"

#include <cstdint>

// The inputs of the colour kind: an owner-drawn combo box and a picker
// button, built like the line type's. Every row and face shows the value (a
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

class FarbParamInput : public ParInputCbOwnerDraw {
 public:
  using ParInputCbOwnerDraw::ParInputCbOwnerDraw;
  void DrawItem(DrawItemRecord& record) override;
  void ApplySelection() override;
};

class FarbParamBtnInput : public ParamBtnInput {
 public:
  using ParamBtnInput::ParamBtnInput;
  int32_t FillList(PickerList& list) override;
  int32_t IsValidNumber(int32_t number) override;
  int32_t LetterToValue(char16_t ch, int32_t& value) override;
  int32_t ValueToIndex(int32_t value) override;
  int32_t IndexToValue(int32_t index) override;
  void DrawListItem(DrawItemRecord& record) override;
  void OpenPicker() override;
  int32_t DrawFace(DrawItemRecord& record, int32_t textY) override;

 private:
  uint8_t Flags() const;
};

// The colour combo box that is applying its own selection at this moment.
const ParamInput* ApplyingColourInput();
