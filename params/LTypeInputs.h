#pragma once

#include "params/ParamCanvas.h"
#include "params/ParamInput.h"
#include "params/ParamPicker.h"

#include <cstdint>
#include <functional>
#include <string>

// The inputs of the line-type kind: an owner-drawn combo box and a picker
// button. Every combo row, picker row and button face shows the same
// picture: the value (a number or the text of a special value), optionally
// the line type's name, and a sample of its pattern.

class LTypeParameter;

// Draws one item for the value in the record's item data.
void DrawLineTypeItem(DrawItemRecord& record, bool showName);

// The order of the offered values and the index of each: -2 (flag 0x02),
// -1 (0x01), -3 (0x10), 0 (0x04), then 1..count. A special value that is
// not offered comes back unchanged.
int32_t LineTypeValueToIndex(uint8_t flags, int32_t value);
int32_t LineTypeIndexToValue(uint8_t flags, int32_t index);
// The number of offered values.
int32_t LineTypeChoiceCount(uint8_t flags);

class LTypeParamInput : public ParInputCbOwnerDraw {
 public:
  using ParInputCbOwnerDraw::ParInputCbOwnerDraw;
  void DrawItem(DrawItemRecord& record) override;
  void ApplySelection() override;
};

class LTypeParamBtnInput : public ParamBtnInput {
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

// Shared by the colour and line-type pickers: the special value a typed
// letter stands for (letters 1-2 by layer, 3-4 current, 5-6 by symbol; 0
// when the letter is none of them or its value is not offered), and a
// button face drawn as the edit part of a combo box showing value, selected
// while it has the focus.
int32_t SpecialValueForLetter(const std::u16string& letters, uint8_t flags, char16_t ch, int32_t& value);
void DrawFaceAsComboEdit(DrawItemRecord& record, int32_t value, const std::function<void(DrawItemRecord&)>& draw);

// The combo box that is applying its own selection at this moment, if any
// (its refresh then leaves it alone).
const ParamInput* ApplyingLineTypeInput();
