#include "params/DrawingParameters.h"

#include "params/ParamControl.h"
#include "store/BinFile.h"

namespace {

const FontList* g_fontList = nullptr;
// The input whose selection is being applied.
const ParamInput* g_applying = nullptr;

}  // namespace

const FontList* SetFontList(const FontList* list) {
  const FontList* previous = g_fontList;
  g_fontList = list;
  return previous;
}

std::unique_ptr<Parameter> NumberParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<NumberParameter>(id, this);
}

int32_t NumberParameter::Assign(const Parameter& other) {
  return AssignValue(value, static_cast<const NumberParameter&>(other).value);
}

std::unique_ptr<Parameter> NumberParameter::Clone() const {
  auto copy = desc->CreateParameter(id);
  static_cast<NumberParameter&>(*copy).value = value;
  return copy;
}

int32_t NumberParameter::SetInt(int32_t v) {
  value = v;
  RefreshInputs();
  return 1;
}

void NumberParameter::ResetToDefault() {
  value = static_cast<const NumberParamDesc*>(desc)->defaultValue;
  RefreshInputs();
}

void NumberParameter::Write(BinFile& file) const {
  file.WriteByte(GetKind());
  file.WriteInt(value);
}

std::unique_ptr<Parameter> FontParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<FontParameter>(id, this);
}

std::unique_ptr<Parameter> FontParameter::Clone() const {
  auto copy = desc->CreateParameter(id);
  static_cast<FontParameter&>(*copy).value = value;
  return copy;
}

int32_t FontParameter::SetInt(int32_t v) {
  const bool ok = v >= 1 && (!g_fontList || v <= g_fontList->Count());
  if (ok) value = v;
  RefreshInputs();
  return ok ? 1 : 0;
}

void FontParameter::ShowValue(ParamControl* control) {
  if (!control || (g_applying && g_applying->control == control)) return;
  if (control->ControlKind() != ParamControl::kComboBox) {
    control->SetText(GetText(0));
    return;
  }
  const int32_t n = g_fontList ? g_fontList->Count() : 0;
  if (control->ItemCount() != n) {
    control->ClearItems();
    for (int32_t i = 1; i <= n; ++i) control->AddItemData(g_fontList->Name(i), i);
  }
  control->SetSelection(value >= 1 && value <= n ? value - 1 : -1);
}

std::unique_ptr<ParamInput> FontParameter::CreateInput(ParamControl* control, int32_t mode) {
  if (!control || control->ControlKind() != ParamControl::kComboBox) return nullptr;
  auto input = std::make_unique<FontParamInput>(*this, mode, control);
  AddInput(input.get());
  return input;
}

void FontParamInput::ApplySelection() {
  const int32_t selection = control ? control->GetSelection() : -1;
  g_applying = this;
  parameter.SetInt(selection >= 0 ? control->GetItemData(selection) : -1);
  g_applying = nullptr;
}
