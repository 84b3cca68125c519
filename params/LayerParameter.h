#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

#include <string>

// Layer parameters: a layer number of the current layer table (5007 is the
// current layer) and menu layers, which give a group of input commands a
// layer of their own while switched on (n >= 0) and remember layer ~n while
// switched off (n < 0).

// The take-over command and the picker template of the layer inputs.
void SetLayerParamIds(int32_t takeOverCommand, int32_t pickerTemplate);
int32_t LayerTakeOverCommand();
int32_t LayerPickerTemplate();
// The layer's name, with " [description]" when it has one; empty for a
// number the current table does not know.
std::string LayerDisplayText(int32_t layer);

class LayerParamDesc : public ParamDesc {
 public:
  LayerParamDesc(int16_t defaultValue, int32_t currentLayerMark)
      : defaultValue(defaultValue), currentLayerMark(currentLayerMark) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  const int16_t defaultValue;
  const int32_t currentLayerMark;
};

class LayerParameter : public ParameterOf<LayerParamDesc, ValueParameter<int16_t>> {
 public:
  using ParameterOf::ParameterOf;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t GetInt() const override { return value; }
  double GetDouble() const override { return value; }
  std::string GetText(int32_t layer) const override { return LayerDisplayText(layer < 0 ? value : layer); }
  int32_t SetInt(int32_t n) override;
  int32_t SetDouble(double x) override;
  int32_t SetText(const std::string& text) override;
  int32_t GetKind() const override { return 14; }
  // SetInt and a report without source when n differs from the value.
  void SetIfChanged(int32_t n);
};

class MenuLayerParamDesc : public IntParamDesc {
 public:
  using IntParamDesc::IntParamDesc;
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
};

class MenuLayerParameter : public IntParameter {
 public:
  MenuLayerParameter(int32_t id, const MenuLayerParamDesc* desc) : IntParameter(id, desc) {}
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  std::unique_ptr<Parameter> Clone() const override;
  std::string GetText(int32_t index) const override;
  int32_t SetText(const std::string&) override { return 0; }
  int32_t GetKind() const override { return 22; }

  std::string label;  // the check box's text in front of the layer name
};

// The check box of a menu layer: ticking switches it on with its layer.
class MenuLayerParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void OnClicked() override;
};

// The first id 5001..7000 of a layer or menu-layer parameter holding the
// layer; 0 when none.
int32_t FindLayerParameterId(int32_t layer);
// Shows the layer parameters again (names may have changed).
void RefreshLayerParameters();
// Brings the layer factor (5825) and, with withDefaults, the current colour
// and line type (the layer's presets) in line with the current layer 5007.
void ApplyCurrentLayer(Parameter& p, int32_t withDefaults);
// The change callback of the current layer 5007.
void OnCurrentLayerChanged(Parameter& parameter);
