#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

#include <string>
#include <vector>

// Switch parameters: a small 1-based choice held in 16 bits. Check boxes
// (1 off, 2 on), check boxes with more states, toggles among fixed texts,
// variable toggles offering the first n texts, and radio-button groups.

// Splits a choice text at its vertical bars: at most 10 texts of at most 254
// characters; a trailing bar adds an empty last text.
std::vector<std::string> SplitChoiceTexts(const char* text);
// The choice texts of a string-table id (one empty text when it is missing).
std::vector<std::string> LoadChoiceTexts(int32_t textId);

// The choices of a toggle that the command showing it can carry out (bit n
// for choice n): a choice whose work is not in the program is left out of
// the toggle's combo box. Every choice is offered until a command says
// otherwise.
void SetOfferedChoices(int32_t paramId, uint32_t choices);
bool IsChoiceOffered(int32_t paramId, int32_t choice);

class SwitchParameter : public ValueParameter<int16_t> {
 public:
  using ValueParameter::ValueParameter;
  int32_t GetInt() const override { return value; }
  double GetDouble() const override { return value; }
  // The choice's number; the toggles give its text.
  std::string GetText(int32_t index) const override;
  int32_t SetInt(int32_t v) override;
  int32_t SetDouble(double x) override;
  // The highest choice that SetInt accepts.
  virtual int32_t Limit() const = 0;

 protected:
  // Choice index (1-based) of the texts, or the current choice for an
  // index beyond Limit(); empty beyond the texts.
  std::string ChoiceText(const std::vector<std::string>& texts, int32_t index) const;
};

class CheckboxParamDesc : public ParamDesc {
 public:
  CheckboxParamDesc(int32_t defaultValue, int32_t inverted)
      : defaultValue(defaultValue == 2 ? 2 : 1), inverted(inverted) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  const int32_t defaultValue;
  const int32_t inverted;
};

class CheckboxParameter : public ParameterOf<CheckboxParamDesc, SwitchParameter> {
 public:
  using ParameterOf::ParameterOf;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t GetKind() const override { return 9; }
  int32_t Limit() const override { return 2; }
  int32_t IsChecked() const;
  int32_t IsInverted() const { return Desc().inverted; }
  // Non-zero when the stored 1 means checked, 0 when 2 does.
  int32_t CheckedIsOne() const { return Desc().inverted; }
};

class CheckboxExParamDesc : public ParamDesc {
 public:
  CheckboxExParamDesc(int32_t defaultValue, int32_t stateCount, int32_t textId);
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  std::vector<std::string> texts;
  const int32_t stateCount;
  const int32_t defaultValue;
};

class CheckboxExParameter : public ParameterOf<CheckboxExParamDesc, SwitchParameter> {
 public:
  using ParameterOf::ParameterOf;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t GetKind() const override { return 21; }
  int32_t Limit() const override { return Desc().stateCount; }
};

class ToggleParamDesc : public ParamDesc {
 public:
  ToggleParamDesc(int32_t defaultValue, int32_t textId, const int32_t* optionIds);
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  std::vector<std::string> texts;
  const int32_t defaultValue;
  std::vector<int32_t> optionIds;  // one per choice text, or none
  const int32_t textId;
};

class ToggleParameter : public ParameterOf<ToggleParamDesc, SwitchParameter> {
 public:
  using ParameterOf::ParameterOf;
  int32_t GetOptionIndex(int32_t optionId) const override;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  std::string GetText(int32_t index) const override;
  int32_t GetKind() const override { return 8; }
  int32_t Limit() const override { return static_cast<int32_t>(Desc().texts.size()); }
};

class VarToggleParamDesc : public ParamDesc {
 public:
  VarToggleParamDesc(int32_t unused, int32_t textId);
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  std::vector<std::string> texts;
  const int32_t defaultValue = 1;
  const int32_t textId;
};

class VarToggleParameter : public ParameterOf<VarToggleParamDesc, SwitchParameter> {
 public:
  using ParameterOf::ParameterOf;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  // The choices offered go with the value, as in Clone.
  int32_t Assign(const Parameter& other) override;
  std::unique_ptr<Parameter> Clone() const override;
  std::string GetText(int32_t index) const override;
  void ResetToDefault() override;
  void Write(BinFile& file) const override;
  int32_t GetKind() const override { return 3; }
  int32_t Limit() const override { return choiceCount; }
  int32_t GetChoiceCount() const { return choiceCount; }
  int32_t SetChoiceCount(int32_t n);

 private:
  int16_t choiceCount = 1;
};

class RadioButtonParamDesc : public ParamDesc {
 public:
  RadioButtonParamDesc(int32_t defaultValue, int32_t optionCount, const int32_t* optionIds);
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  const int32_t defaultValue;
  std::vector<int32_t> optionIds;
};

class RadioButtonParameter : public ParameterOf<RadioButtonParamDesc, SwitchParameter> {
 public:
  using ParameterOf::ParameterOf;
  int32_t GetOptionIndex(int32_t optionId) const override;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t GetKind() const override { return 10; }
  int32_t Limit() const override { return static_cast<int32_t>(Desc().optionIds.size()); }
};

// Inputs of the switch kinds.
class CheckboxParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void OnClicked() override;
};

class CheckboxExParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void OnClicked() override;
};

class RadioButtonParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void OnClicked() override;
  // Focus moved onto the button: its automatic check is applied but the
  // focus stays on the button.
  void OnSetFocusClick();
};

// A combo box of a toggle: the 1-based index of the chosen text.
class ToggleParamInput : public CBInput {
 public:
  using CBInput::CBInput;
  void ApplySelection() override;
};
