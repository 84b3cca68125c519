#pragma once

#include "params/ParamCanvas.h"
#include "params/ParamInput.h"
#include "params/ParamPicker.h"

#include <cstdint>
#include <functional>
#include <string>

// The inputs of the kinds whose values are the special values a parameter
// offers followed by the numbers 1..n (colours, line types): an owner-drawn
// combo box and a picker button. A kind says what differs in one
// SpecialValueList; the inputs work alike for every kind.
struct SpecialValueList {
  int32_t (*choiceCount)(uint8_t flags);
  int32_t (*valueToIndex)(uint8_t flags, int32_t value);
  int32_t (*indexToValue)(uint8_t flags, int32_t index);
  int32_t (*lastNumber)();
  // The letters typed for the special values (see SpecialValueForLetter).
  const std::u16string& (*letters)();
  int32_t (*takeOverCommand)();
  int32_t pickerRows;
  // Draws one item for the value in the record's item data; face: the
  // picker button's face.
  void (*drawItem)(DrawItemRecord& record, const Parameter& parameter, bool face);
};

class SpecialValueComboInput : public ParInputCbOwnerDraw {
 public:
  using ParInputCbOwnerDraw::ParInputCbOwnerDraw;
  void DrawItem(DrawItemRecord& record) override;
  void ApplySelection() override;

 protected:
  virtual const SpecialValueList& List() const = 0;
};

class SpecialValueBtnInput : public ParamBtnInput {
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

 protected:
  virtual const SpecialValueList& List() const = 0;

 private:
  uint8_t Flags() const;
};

// The two inputs of one kind.
template <const SpecialValueList& kList>
class SpecialValueComboOf final : public SpecialValueComboInput {
 public:
  using SpecialValueComboInput::SpecialValueComboInput;

 protected:
  const SpecialValueList& List() const override { return kList; }
};

template <const SpecialValueList& kList>
class SpecialValueBtnOf final : public SpecialValueBtnInput {
 public:
  using SpecialValueBtnInput::SpecialValueBtnInput;

 protected:
  const SpecialValueList& List() const override { return kList; }
};

// The special value a typed letter stands for (letters 1-2 by layer, 3-4
// current, 5-6 by symbol; 0 when the letter is none of them or its value is
// not offered), and a button face drawn as the edit part of a combo box
// showing value, selected while it has the focus.
int32_t SpecialValueForLetter(const std::u16string& letters, uint8_t flags, char16_t ch, int32_t& value);
void DrawFaceAsComboEdit(DrawItemRecord& record, int32_t value, const std::function<void(DrawItemRecord&)>& draw);

// What every value item starts with: the item filled in its selection
// colours and the value's text in a number column at its left, at least
// three digits wide, a number right-aligned. The caller draws the rest
// right of numberRight and then the focus.
struct ValueItemColumn {
  int32_t digit;        // the width of "9"
  int32_t numberRight;  // the right edge of the number column
  ParamColour fg;
  ParamColour bg;
};
ValueItemColumn DrawValueNumber(DrawItemRecord& record, const std::string& text);

// The combo box that is applying its own selection at this moment, if any
// (its refresh then leaves it alone).
const ParamInput* ApplyingSpecialValueInput();
