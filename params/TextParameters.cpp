#include "params/TextParameters.h"

#include "model/LayerText.h"
#include "model/MatTable.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "params/ParamControl.h"
#include "resources/StringTable.h"
#include "store/BinFile.h"

namespace {

std::string g_areaTextCodes;

// Cuts a UTF-8 text after n characters.
std::string CutChars(const std::string& text, int32_t n) {
  std::size_t i = 0;
  for (int32_t k = 0; k < n && i < text.size(); ++k) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

}  // namespace

void SetAreaTextCodeLetters(const std::string& letters) { g_areaTextCodes = letters; }
const std::string& AreaTextCodeLetters() { return g_areaTextCodes; }

TextValueParamDesc::TextValueParamDesc(int32_t maxLength, const std::string& text, int32_t kind,
                                       int32_t controlCodes)
    : maxLength(maxLength), defaultText(text), kind(kind), controlCodes(controlCodes) {}

TextValueParamDesc::TextValueParamDesc(int32_t maxLength, int32_t textId, int32_t kind, int32_t controlCodes)
    : maxLength(maxLength), defaultText(tirk::res::Text(textId)), kind(kind), controlCodes(controlCodes) {}

std::unique_ptr<Parameter> TextValueParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<TextValueParameter>(id, this);
}

void TextValueParameter::ShowValue(ParamControl* control) {
  if (control) control->SetText(text);
}

std::unique_ptr<ParamInput> TextValueParameter::CreateInput(ParamControl* control, int32_t mode) {
  auto input = std::make_unique<StringParamInput>(*this, mode, control);
  AddInput(input.get());
  return input;
}

int32_t TextValueParameter::Assign(const Parameter& other) {
  return AssignValue(text, static_cast<const TextValueParameter&>(other).text);
}

std::unique_ptr<Parameter> TextValueParameter::Clone() const {
  auto copy = desc->CreateParameter(id);
  static_cast<TextValueParameter&>(*copy).text = text;
  return copy;
}

int32_t TextValueParameter::SetText(const std::string& value) {
  text = CutChars(value, Desc().maxLength);
  RefreshInputs();
  return 1;
}

void TextValueParameter::ResetToDefault() {
  text = Desc().defaultText;
  RefreshInputs();
}

void TextValueParameter::Write(BinFile& file) const {
  file.WriteByte(GetKind());
  file.WriteString(tirk::model::Utf8ToUtf16(text));
}

void StringParamInput::ApplyText() {
  if (!control) return;
  parameter.SetText(control->GetText());
  Notify();
}

int32_t MATPARINDEX(const int32_t& code) {
  constexpr int32_t kSolidMaterial = 16;
  if (code != kSolidMaterial) return 0;
  const Parameter* p = FindParameter(kFirstParamId + kSolidMaterial);
  return p ? MatTable::FindOrAdd(tirk::platform::Utf8ToUtf16(p->GetText(0))) : 0;
}
