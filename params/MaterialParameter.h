#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

#include <string>

// The material kind (13): the name of a material, chosen in a combo box
// whose list is the material name table, or typed. F7 in the combo takes
// the material of a picked object.
class MatParamDesc : public ParamDesc {
 public:
  MatParamDesc(int32_t maxLength, const std::string& defaultValue)
      : defaultValue(defaultValue), maxLength(maxLength) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  const std::string defaultValue;
  const int32_t maxLength;
};

class MatParameter : public ParameterOf<MatParamDesc, ValueParameter<std::string>> {
 public:
  static constexpr int32_t kKind = 13;
  // The command that takes the material from a picked object.
  static constexpr int32_t kTakeOverCommand = 1995;

  using ParameterOf::ParameterOf;
  // The table's names in order, the value as edit text, the equal item selected.
  void ShowValue(ParamControl* control) override;
  // Always a live material combo.
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t GetInt() const override { return 0; }
  double GetDouble() const override { return 0.0; }
  std::string GetText(int32_t) const override { return value; }
  // The table's name of that number; 0 for a number outside the table.
  int32_t SetInt(int32_t index) override;
  int32_t SetDouble(double) override { return 0; }
  // Upper case, without leading and trailing white space; no length limit.
  int32_t SetText(const std::string& text) override;
  // The drawing file's parameter record: the kind byte and the name.
  void Write(BinFile& file) const override;
  int32_t GetKind() const override { return kKind; }
};

class ParInputMaterial : public CBInput {
 public:
  using CBInput::CBInput;
  void ApplySelection() override;
  // A typed name (no item selected) is taken when the combo loses the focus.
  void OnKillFocus() override;
};
