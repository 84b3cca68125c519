#include "params/LayerParameter.h"

#include "app/NumberFormat.h"
#include "model/ALayerTabelle.h"
#include "params/LayerInputs.h"
#include "params/ParamControl.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "platform/codepage.h"
#include "store/BinFile.h"

#include <cmath>

namespace {

int32_t g_takeOverCommand = 0;
int32_t g_pickerTemplate = 0;

}  // namespace

void SetLayerParamIds(int32_t takeOverCommand, int32_t pickerTemplate) {
  g_takeOverCommand = takeOverCommand;
  g_pickerTemplate = pickerTemplate;
}
int32_t LayerTakeOverCommand() { return g_takeOverCommand; }
int32_t LayerPickerTemplate() { return g_pickerTemplate; }

std::string LayerDisplayText(int32_t layer) {
  const ALayerTabelle& table = LayerTableInUse();
  if (layer < 0 || layer >= table.GetLayerCount()) return {};
  const ALayer* rec = table.GetLayer(layer);
  if (!rec) return {};
  std::string text = tirk::platform::Utf16ToUtf8(rec->name);
  if (!rec->description.empty()) text += " [" + tirk::platform::Utf16ToUtf8(rec->description) + "]";
  return text;
}

std::unique_ptr<Parameter> LayerParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<LayerParameter>(id, this);
}

void LayerParameter::ShowValue(ParamControl* control) {
  if (!control) return;
  if (control->ControlKind() == ParamControl::kButton) {
    // The face draws the layer's name; the window text keeps the number.
    control->SetText(std::to_string(value));
    control->Redraw();
  } else if (control->ControlKind() == ParamControl::kComboBox) {
    // The combo's selection follows the value (its entries carry the layer
    // numbers); its text is left alone.
    int32_t index = -1;
    for (int32_t i = 0; i < control->ItemCount() && index < 0; ++i) {
      if (control->GetItemData(i) == value) index = i;
    }
    control->SetSelection(index);
  }
}

std::unique_ptr<ParamInput> LayerParameter::CreateInput(ParamControl* control, int32_t mode) {
  if (!control) return nullptr;
  std::unique_ptr<ParamInput> input;
  if (control->ControlKind() == ParamControl::kComboBox) {
    auto combo = std::make_unique<LayerParamInput>(*this, mode, control);
    combo->maxVisibleItems = 20;
    combo->f7Code = 1998;
    combo->FillEntries();
    input = std::move(combo);
  } else if (control->ControlKind() == ParamControl::kButton) {
    input = std::make_unique<LayerParamBtnInput>(*this, LayerPickerTemplate(), mode, control);
  } else {
    return nullptr;
  }
  AddInput(input.get());
  return input;
}

int32_t LayerParameter::SetInt(int32_t n) {
  const bool ok = n >= 0 && n < LayerTableInUse().GetLayerCount();
  if (ok) value = static_cast<int16_t>(n);
  RefreshInputs();
  return ok ? 1 : 0;
}

int32_t LayerParameter::SetDouble(double x) {
  if (x >= 0.0 && x < LayerTableInUse().GetLayerCount()) return SetInt(static_cast<int32_t>(std::trunc(x + 0.5)));
  RefreshInputs();
  return 0;
}

int32_t LayerParameter::SetText(const std::string& text) { return SetIntFromText(*this, text); }

void LayerParameter::SetIfChanged(int32_t n) {
  if (n == value) return;
  SetInt(n);
  NotifyChanged(nullptr);
}

std::unique_ptr<Parameter> MenuLayerParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<MenuLayerParameter>(id, this);
}

void MenuLayerParameter::ShowValue(ParamControl* control) {
  if (!control) return;
  control->SetText(label + GetText(-1));
  control->SetCheck(value >= 0);
}

std::unique_ptr<ParamInput> MenuLayerParameter::CreateInput(ParamControl* control, int32_t mode) {
  if (control) label = control->GetText();
  auto input = std::make_unique<MenuLayerParamInput>(*this, mode, control);
  AddInput(input.get());
  return input;
}

std::unique_ptr<Parameter> MenuLayerParameter::Clone() const {
  auto copy = desc->CreateParameter(id);
  copy->SetInt(value);
  static_cast<MenuLayerParameter&>(*copy).label = label;
  return copy;
}

std::string MenuLayerParameter::GetText(int32_t) const { return LayerDisplayText(value < 0 ? ~value : value); }

void MenuLayerParamInput::OnClicked() {
  const int32_t v = parameter.GetInt();
  const int32_t n = v < 0 ? ~v : v;
  parameter.SetInt(control && control->GetCheck() ? n : ~n);
  Notify();
  if (mode != kWorkingCopy) FocusActiveView();
}

int32_t FindLayerParameterId(int32_t layer) {
  for (int32_t id = 5001; id <= 7000; ++id) {
    Parameter* p = FindParameter(id);
    if (p && (p->GetKind() == 14 || p->GetKind() == 22) && p->GetInt() == layer) return id;
  }
  return 0;
}

void RefreshLayerParameters() {
  RefreshParametersOfKind(14);
  RefreshParametersOfKind(22);
}

void ApplyCurrentLayer(Parameter& p, int32_t withDefaults) {
  if (p.id != kParCurrentLayer) return;
  if (withDefaults != 0) {
    if (Parameter* autoOn = FindParameter(kParAutoShowCurrentLayer); autoOn && autoOn->GetInt() == 2) {
      GetParamShell().SwitchLayerOn(p.GetInt());
    }
  }
  const ALayer* rec = LayerTableInUse().GetLayer(p.GetInt());
  if (Parameter* factor = FindParameter(kParLayerFactor); factor && rec) {
    factor->SetDouble(rec->factor);
    factor->NotifyChanged(nullptr);
  }
  if (withDefaults != 0 && rec) {
    // The layer's presets, not its own colour and line type.
    if (Parameter* colour = FindParameter(kParCurrentColour); colour && rec->defaultColour != 0) {
      colour->SetInt(rec->defaultColour);
      colour->NotifyChanged(nullptr);
    }
    if (Parameter* lineType = FindParameter(kParCurrentLineType); lineType && rec->defaultLineType != 0) {
      lineType->SetInt(rec->defaultLineType);
      lineType->NotifyChanged(nullptr);
    }
  }
  for (const int32_t id : {int32_t{kParCurrentColour}, int32_t{kParCurrentLineType}}) {
    if (Parameter* q = FindParameter(id); q && q->GetInt() == -1) q->RefreshInputs();
  }
}

void OnCurrentLayerChanged(Parameter& parameter) { ApplyCurrentLayer(parameter, 1); }
