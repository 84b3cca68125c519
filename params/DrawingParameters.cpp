#include "params/DrawingParameters.h"

#include "kernel/views.h"
#include "model/SectionStore.h"
#include "params/ParamControl.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/BinFile.h"

namespace {

const FontList* g_fontList = nullptr;
// The font input whose selection is being applied (its combo box is not
// refilled by the change it makes); null otherwise.
const ParamInput* FontApplyingInput = nullptr;

}  // namespace

const FontList* SetFontList(const FontList* list) {
  const FontList* previous = g_fontList;
  g_fontList = list;
  return previous;
}

std::unique_ptr<Parameter> NumberParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<NumberParameter>(id, this);
}

int32_t NumberParameter::SetInt(int32_t v) {
  value = v;
  RefreshInputs();
  return 1;
}

std::unique_ptr<Parameter> FontParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<FontParameter>(id, this);
}

int32_t FontParameter::SetInt(int32_t v) {
  const bool ok = v >= 1 && (!g_fontList || v <= g_fontList->Count());
  if (ok) value = v;
  RefreshInputs();
  return ok ? 1 : 0;
}

void FontParameter::ShowValue(ParamControl* control) {
  if (!control || (FontApplyingInput && FontApplyingInput->control == control)) return;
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
  FontApplyingInput = this;
  parameter.SetInt(selection >= 0 ? control->GetItemData(selection) : -1);
  FontApplyingInput = nullptr;
}

// ---- the 2D-view kind

namespace {
constexpr int32_t kFixedViews = 6;
constexpr int32_t kFirstFixedViewName = 13073;  // "Global"; 13074 to 13078 the others
}  // namespace

bool GetViewEntry(int32_t index, ViewEntry& entry) {
  entry = ViewEntry{};
  entry.number = index;
  if (index < 0) return false;
  if (index < kFixedViews) {
    entry.name = std::string(tirk::res::Text(kFirstFixedViewName + index));
  } else {
    int32_t handle = 0;
    if (GetSectionHandle(index - kFixedViews, handle) == 0 || handle < 1) return false;
    ASchnitt s;
    s.Load(handle);
    entry.name = tirk::platform::Utf16ToUtf8(s.name);
    entry.number = s.number;
  }
  int32_t flag = 0;
  GETANSFLAG(entry.number, flag);
  entry.marked = flag > 0;
  return true;
}

std::string GetViewName(int32_t number) {
  ViewEntry entry;
  if (number < kFixedViews) return GetViewEntry(number, entry) ? entry.name : std::string();
  for (int32_t i = kFixedViews; GetViewEntry(i, entry); ++i)
    if (entry.number == number) return entry.name;
  return {};
}

std::u16string Ans2DValueText(int32_t number) { return tirk::platform::Utf8ToUtf16(GetViewName(number)); }

std::unique_ptr<Parameter> Ans2DParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<Ans2DParameter>(id, this);
}

int32_t Ans2DParameter::SetInt(int32_t v) {
  const bool ok = v >= 0;
  if (ok) value = v;
  RefreshInputs();
  return ok ? 1 : 0;
}

void Ans2DParameter::ShowValue(ParamControl* control) {
  if (!control) return;
  if (control->ControlKind() != ParamControl::kComboBox) {
    control->SetText(GetText(0));
    return;
  }
  control->ClearItems();
  int32_t selected = 0;
  ViewEntry entry;
  for (int32_t i = 0; GetViewEntry(i, entry); ++i) {
    control->AddItemData(entry.name, entry.number);
    if (i >= 1 && entry.number == value) selected = i;
  }
  control->SetSelection(selected);
  // A view that is gone is shown, and held, as "Global".
  value = control->ItemCount() > selected ? control->GetItemData(selected) : 0;
}

std::unique_ptr<ParamInput> Ans2DParameter::CreateInput(ParamControl* control, int32_t mode) {
  if (!control || control->ControlKind() != ParamControl::kComboBox) return nullptr;
  auto input = std::make_unique<Ans2DParamInput>(*this, mode, control);
  AddInput(input.get());
  return input;
}

void Ans2DParamInput::ApplySelection() {
  const int32_t selection = control ? control->GetSelection() : -1;
  parameter.SetInt(selection >= 0 ? control->GetItemData(selection) : -1);
}
