#include "params/MaterialParameter.h"

#include "model/MatTable.h"
#include "platform/codepage.h"
#include "params/ParamControl.h"
#include "store/BinFile.h"

#include <cwctype>

namespace {

std::string EntryName(const MatEntry& entry) {
  std::u16string name;
  for (char16_t c : entry.name) {
    if (c == 0) break;
    name.push_back(c);
  }
  return tirk::platform::Utf16ToUtf8(name);
}

bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000 || c == 0xA0; }

}  // namespace

std::unique_ptr<Parameter> MatParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<MatParameter>(id, this);
}

void MatParameter::ShowValue(ParamControl* control) {
  if (!control) return;
  control->ClearItems();
  int32_t selected = -1;
  for (int32_t i = 0; i < MatTable::GetCount(); ++i) {
    const MatEntry* entry = GetMatEntry(i);
    if (!entry) continue;
    const std::string name = EntryName(*entry);
    if (selected < 0 && name == value) selected = control->ItemCount();
    control->AddItem(name);
  }
  control->SetText(value);
  control->SetSelection(selected);
}

std::unique_ptr<ParamInput> MatParameter::CreateInput(ParamControl* control, int32_t) {
  auto input = std::make_unique<ParInputMaterial>(*this, ParamInput::kLive, control);
  input->f7Code = kTakeOverCommand;
  AddInput(input.get());
  return input;
}

int32_t MatParameter::SetInt(int32_t index) {
  const MatEntry* entry = index >= 0 && index < MatTable::GetCount() ? GetMatEntry(index) : nullptr;
  if (!entry) return 0;
  value = EntryName(*entry);
  RefreshInputs();
  return 1;
}

int32_t MatParameter::SetText(const std::string& text) {
  std::u16string name = tirk::platform::Utf8ToUtf16(text);
  for (char16_t& c : name) c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
  std::size_t b = 0, e = name.size();
  while (b < e && IsWhite(name[b])) ++b;
  while (e > b && IsWhite(name[e - 1])) --e;
  value = tirk::platform::Utf16ToUtf8(name.substr(b, e - b));
  RefreshInputs();
  return 1;
}

void MatParameter::Write(BinFile& file) const {
  file.WriteByte(kKind);
  file.WriteString(tirk::platform::Utf8ToUtf16(value));
}

void ParInputMaterial::ApplySelection() {
  if (!control) return;
  const int32_t selected = control->GetSelection();
  if (selected < 0) return;
  const MatEntry* entry = GetMatEntry(selected);
  if (entry) parameter.SetText(EntryName(*entry));
}

void ParInputMaterial::OnKillFocus() {
  if (!control || control->GetSelection() >= 0) return;
  parameter.SetText(control->GetText());
  parameter.NotifyChanged(nullptr);
}
