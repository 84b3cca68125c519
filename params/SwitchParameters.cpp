#include "params/SwitchParameters.h"

#include "params/ParamControl.h"
#include "params/ParamTarget.h"
#include "resources/StringTable.h"
#include "store/BinFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

std::vector<std::string> SplitChoiceTexts(const char* text) {
  std::vector<std::string> texts;
  if (!text) return texts;
  const char* p = text;
  for (;;) {
    const char* bar = std::strchr(p, '|');
    const std::size_t len = bar ? static_cast<std::size_t>(bar - p) : std::strlen(p);
    texts.emplace_back(p, len < 254 ? len : 254);
    if (!bar || texts.size() >= 10) break;
    p = bar + 1;
  }
  return texts;
}

std::vector<std::string> LoadChoiceTexts(int32_t textId) {
  const std::string text(tirk::res::Text(textId));
  return SplitChoiceTexts(text.c_str());
}

namespace {

std::vector<int32_t> CopyIds(const int32_t* ids, std::size_t n) {
  return ids ? std::vector<int32_t>(ids, ids + n) : std::vector<int32_t>{};
}

int32_t PositionOf(const std::vector<int32_t>& ids, int32_t optionId) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == optionId) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

// Checks the button whose control id is the option id of the current choice.
void ShowOption(ParamControl* control, const std::vector<int32_t>& ids, int32_t value) {
  if (!control) return;
  const bool on = value >= 1 && value <= static_cast<int32_t>(ids.size()) && ids[value - 1] == control->ControlId();
  control->SetCheck(on);
}

std::unordered_map<int32_t, uint32_t>& OfferedChoices() {
  static std::unordered_map<int32_t, uint32_t> offered;
  return offered;
}

// Fills a combo box with the offered ones of the first count choices (when
// it holds others) and selects the current one. When a choice is left out,
// each item carries its choice.
void ShowInCombo(const Parameter& p, ParamControl* control, int32_t count, int32_t value) {
  std::vector<int32_t> shown;
  for (int32_t i = 1; i <= count; ++i)
    if (IsChoiceOffered(p.id, i)) shown.push_back(i);
  const bool all = static_cast<int32_t>(shown.size()) == count;
  bool same = control->ItemCount() == static_cast<int32_t>(shown.size());
  for (std::size_t k = 0; same && !all && k < shown.size(); ++k)
    same = control->GetItemData(static_cast<int32_t>(k)) == shown[k];
  if (!same) {
    control->ClearItems();
    for (const int32_t i : shown) {
      if (all) {
        control->AddItem(p.GetText(i));
      } else {
        control->AddItemData(p.GetText(i), i);
      }
    }
  }
  const auto at = std::find(shown.begin(), shown.end(), value);
  control->SetSelection(at == shown.end() ? -1 : static_cast<int32_t>(at - shown.begin()));
}

template <class Input>
std::unique_ptr<ParamInput> Bind(Parameter& p, ParamControl* control, int32_t mode) {
  auto input = std::make_unique<Input>(p, mode, control);
  p.AddInput(input.get());
  return input;
}

}  // namespace

// Shared by the five kinds.

int32_t SwitchParameter::SetInt(int32_t v) {
  const bool ok = v >= 1 && v <= Limit();
  if (ok) value = static_cast<int16_t>(v);
  RefreshInputs();
  return ok ? 1 : 0;
}

int32_t SwitchParameter::SetDouble(double x) {
  const bool ok = x >= 1.0 && x <= Limit();
  if (ok) value = static_cast<int16_t>(std::trunc(x + 0.5));
  RefreshInputs();
  return ok ? 1 : 0;
}

std::string SwitchParameter::GetText(int32_t) const { return std::to_string(value); }

std::string SwitchParameter::ChoiceText(const std::vector<std::string>& texts, int32_t index) const {
  const int32_t n = index > 0 && index <= Limit() ? index : value;
  return n >= 1 && n <= static_cast<int32_t>(texts.size()) ? texts[n - 1] : std::string();
}

// Check box.

std::unique_ptr<Parameter> CheckboxParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<CheckboxParameter>(id, this);
}

int32_t CheckboxParameter::IsChecked() const { return Desc().inverted ? value == 1 : value != 1; }

void CheckboxParameter::ShowValue(ParamControl* control) {
  if (control) control->SetCheck(IsChecked() != 0);
}

std::unique_ptr<ParamInput> CheckboxParameter::CreateInput(ParamControl* control, int32_t mode) {
  return Bind<CheckboxParamInput>(*this, control, mode);
}

void CheckboxParamInput::OnClicked() {
  const bool ticked = control && control->GetCheck();
  const bool inverted = static_cast<CheckboxParameter&>(parameter).IsInverted() != 0;
  parameter.SetInt(ticked != inverted ? 2 : 1);
  Notify();
  if (mode != kWorkingCopy) FocusActiveView();
}

// Check box with states.

CheckboxExParamDesc::CheckboxExParamDesc(int32_t defaultValue, int32_t stateCount, int32_t textId)
    : texts(textId != 0 ? LoadChoiceTexts(textId) : std::vector<std::string>{}),
      stateCount(stateCount),
      defaultValue(defaultValue >= 1 && defaultValue <= stateCount ? defaultValue : 1) {}

std::unique_ptr<Parameter> CheckboxExParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<CheckboxExParameter>(id, this);
}

void CheckboxExParameter::ShowValue(ParamControl* control) {
  if (!control) return;
  const auto& texts = Desc().texts;
  if (!texts.empty()) {
    const bool inRange = value >= 1 && value <= static_cast<int32_t>(texts.size());
    control->SetText(inRange ? texts[value - 1] : std::string());
  }
  if (value > 2) {
    control->Enable(false);
  } else {
    control->SetCheck(value != 1);
  }
}

std::unique_ptr<ParamInput> CheckboxExParameter::CreateInput(ParamControl* control, int32_t mode) {
  return Bind<CheckboxExParamInput>(*this, control, mode);
}

void CheckboxExParamInput::OnClicked() {
  parameter.SetInt(control && control->GetCheck() ? 2 : 1);
  Notify();
  if (mode != kWorkingCopy) FocusParamFrame();
}

// Toggle.

ToggleParamDesc::ToggleParamDesc(int32_t defaultValue, int32_t textId, const int32_t* optionIds)
    : texts(LoadChoiceTexts(textId)), defaultValue(defaultValue), textId(textId) {
  this->optionIds = CopyIds(optionIds, texts.size());
}

std::unique_ptr<Parameter> ToggleParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<ToggleParameter>(id, this);
}

int32_t ToggleParameter::GetOptionIndex(int32_t optionId) const { return PositionOf(Desc().optionIds, optionId); }

void ToggleParameter::ShowValue(ParamControl* control) {
  if (!control) return;
  if (control->ControlKind() == ParamControl::kComboBox) {
    ShowInCombo(*this, control, Limit(), value);
  } else {
    ShowOption(control, Desc().optionIds, value);
  }
}

std::unique_ptr<ParamInput> ToggleParameter::CreateInput(ParamControl* control, int32_t mode) {
  const int32_t kind = control ? control->ControlKind() : ParamControl::kOther;
  if (kind == ParamControl::kButton) return Bind<RadioButtonParamInput>(*this, control, mode);
  if (kind == ParamControl::kComboBox) return Bind<ToggleParamInput>(*this, control, mode);
  return nullptr;
}

std::string ToggleParameter::GetText(int32_t index) const { return ChoiceText(Desc().texts, index); }

void ToggleParamInput::ApplySelection() {
  const int32_t selection = control ? control->GetSelection() : -1;
  // Items carry their choice when the combo box leaves choices out.
  const int32_t choice = selection >= 0 ? control->GetItemData(selection) : -1;
  parameter.SetInt(choice > 0 ? choice : selection + 1);
}

void SetOfferedChoices(int32_t paramId, uint32_t choices) { OfferedChoices()[paramId] = choices; }

bool IsChoiceOffered(int32_t paramId, int32_t choice) {
  const auto it = OfferedChoices().find(paramId);
  return it == OfferedChoices().end() || choice < 1 || choice > 31 || (it->second >> choice & 1u) != 0;
}

// Variable toggle.

VarToggleParamDesc::VarToggleParamDesc(int32_t, int32_t textId) : texts(LoadChoiceTexts(textId)), textId(textId) {}

std::unique_ptr<Parameter> VarToggleParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<VarToggleParameter>(id, this);
}

void VarToggleParameter::ShowValue(ParamControl* control) {
  if (control) ShowInCombo(*this, control, choiceCount, value);
}

std::unique_ptr<ParamInput> VarToggleParameter::CreateInput(ParamControl* control, int32_t mode) {
  return Bind<ToggleParamInput>(*this, control, mode);
}

int32_t VarToggleParameter::Assign(const Parameter& other) {
  const int16_t count = static_cast<const VarToggleParameter&>(other).choiceCount;
  if (count == choiceCount) return ParameterOf::Assign(other);
  choiceCount = count;
  if (ParameterOf::Assign(other) == 0) RefreshInputs();
  return 1;
}

std::unique_ptr<Parameter> VarToggleParameter::Clone() const {
  auto copy = ParameterOf::Clone();
  static_cast<VarToggleParameter&>(*copy).choiceCount = choiceCount;
  return copy;
}

std::string VarToggleParameter::GetText(int32_t index) const { return ChoiceText(Desc().texts, index); }

void VarToggleParameter::ResetToDefault() {
  choiceCount = 1;
  ParameterOf::ResetToDefault();
}

void VarToggleParameter::Write(BinFile& file) const {
  SwitchParameter::Write(file);
  file.WriteInt(choiceCount);
}

int32_t VarToggleParameter::SetChoiceCount(int32_t n) {
  if (n <= 0 || n > static_cast<int32_t>(Desc().texts.size())) return 0;
  if (n != choiceCount) {
    choiceCount = static_cast<int16_t>(n);
    RefreshInputs();
  }
  return 1;
}

// Radio buttons.

RadioButtonParamDesc::RadioButtonParamDesc(int32_t defaultValue, int32_t optionCount, const int32_t* optionIds)
    : defaultValue(defaultValue >= 1 && defaultValue <= optionCount ? defaultValue : 1),
      optionIds(CopyIds(optionIds, optionCount > 0 ? static_cast<std::size_t>(optionCount) : 0)) {}

std::unique_ptr<Parameter> RadioButtonParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<RadioButtonParameter>(id, this);
}

int32_t RadioButtonParameter::GetOptionIndex(int32_t optionId) const { return PositionOf(Desc().optionIds, optionId); }

void RadioButtonParameter::ShowValue(ParamControl* control) { ShowOption(control, Desc().optionIds, value); }

std::unique_ptr<ParamInput> RadioButtonParameter::CreateInput(ParamControl* control, int32_t mode) {
  return Bind<RadioButtonParamInput>(*this, control, mode);
}

namespace {
int32_t g_radioFocusGuard = 0;
}

void RadioButtonParamInput::OnClicked() {
  parameter.SetInt(parameter.GetOptionIndex(control ? control->ControlId() : 0));
  Notify();
  if (mode != kWorkingCopy && g_radioFocusGuard == 0) FocusActiveView();
}

void RadioButtonParamInput::OnSetFocusClick() {
  g_radioFocusGuard = 1;
  OnClicked();
  g_radioFocusGuard = 0;
}
