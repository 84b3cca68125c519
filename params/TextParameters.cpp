#include "params/TextParameters.h"

#include "model/MatTable.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "params/ParamControl.h"
#include "resources/StringTable.h"
#include "store/BinFile.h"
#include "store/TextCodes.h"

#include <algorithm>
#include <cwctype>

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

constexpr char16_t kFieldCode = 2;  // an area text's field code follows

}  // namespace

std::u16string AreaTextCodesFromEdit(std::u16string_view text) {
  const std::u16string letters = tirk::platform::Utf8ToUtf16(g_areaTextCodes);
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\' || i + 1 >= text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char16_t next = text[i + 1];
    if (next == u'\\') {
      out += {kFieldCode, u'\\'};
      ++i;
      continue;
    }
    const auto upper = static_cast<char16_t>(std::towupper(static_cast<wint_t>(next)));
    const std::size_t k = letters.find(upper);
    if (k != std::u16string::npos) {
      out += {kFieldCode, static_cast<char16_t>(u'0' + k)};
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

int32_t AreaTextCodesToEdit(std::u16string& text) {
  const std::u16string letters = tirk::platform::Utf8ToUtf16(g_areaTextCodes);
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kFieldCode || i + 1 >= text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char16_t code = text[++i];
    out.push_back(u'\\');
    if (code == u'\\') out.push_back(u'\\');
    else if (code >= u'0' && static_cast<std::size_t>(code - u'0') < letters.size()) out.push_back(letters[code - u'0']);
  }
  text = std::move(out);
  return static_cast<int32_t>(letters.size());
}

int32_t DecodeSpecialChars(std::u16string& text) {
  const std::u16string letters = tirk::platform::Utf8ToUtf16(g_areaTextCodes);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kFieldCode) continue;
    const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
    if (next == u'\\') {
      text[i] = u'\\';
    } else if (next >= u'0' && static_cast<std::size_t>(next - u'0') < letters.size()) {
      text[i] = u'\\';
      text[i + 1] = letters[next - u'0'];
    } else {
      text[i] = u'?';
    }
  }
  return static_cast<int32_t>(letters.size());
}

void SetAreaTextCodeLetters(const std::string& letters) {
  g_areaTextCodes = tirk::platform::Utf8ToUtf16(letters).size() == 7 ? letters : std::string();
}
const std::string& AreaTextCodeLetters() { return g_areaTextCodes; }

TextValueParamDesc::TextValueParamDesc(int32_t maxLength, const std::string& text, int32_t kind,
                                       int32_t controlCodes)
    : maxLength(maxLength), defaultValue(text), kind(kind), controlCodes(controlCodes) {}

TextValueParamDesc::TextValueParamDesc(int32_t maxLength, int32_t textId, int32_t kind, int32_t controlCodes)
    : maxLength(maxLength), defaultValue(tirk::res::Text(textId)), kind(kind), controlCodes(controlCodes) {}

std::unique_ptr<Parameter> TextValueParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<TextValueParameter>(id, this);
}

void TextValueParameter::ShowValue(ParamControl* control) {
  if (!control) return;
  control->SetTextLimit(Desc().maxLength);
  ShowTextInEdit(control, GetString());
}

void TextValueParameter::Normalize(std::string& typed) const {
  const int32_t kind = GetKind();
  if (kind != 19 && kind != 20) return;
  if (typed.empty()) return;
  std::u16string t = ResolveTextCodes(tirk::platform::Utf8ToUtf16(typed), kind == 19 ? Desc().controlCodes : 0);
  if (kind == 20) t = AreaTextCodesFromEdit(t);
  typed = tirk::platform::Utf16ToUtf8(t);
}

std::string TextValueParameter::GetString() const {
  const int32_t kind = GetKind();
  if (kind != 19 && kind != 20) return value;
  std::u16string edit;
  TextCodesToEdit(tirk::platform::Utf8ToUtf16(value), edit);
  if (kind == 20) AreaTextCodesToEdit(edit);
  return tirk::platform::Utf16ToUtf8(edit);
}

std::unique_ptr<ParamInput> TextValueParameter::CreateInput(ParamControl* control, int32_t mode) {
  auto input = std::make_unique<StringParamInput>(*this, mode, control);
  AddInput(input.get());
  return input;
}

int32_t TextValueParameter::SetText(const std::string& typed) {
  value = CutChars(typed, std::max(Desc().maxLength, 0));
  // The trailing white space goes; leading white space stays.
  std::u16string t = tirk::platform::Utf8ToUtf16(value);
  std::size_t end = t.size();
  while (end > 0 && std::iswspace(static_cast<wint_t>(t[end - 1]))) --end;
  if (end != t.size()) value = tirk::platform::Utf16ToUtf8(t.substr(0, end));
  RefreshInputs();
  return 1;
}

void StringParamInput::ApplyText() {
  if (!control) return;
  std::string typed = control->GetText();
  // The text kinds keep their stored form: the escapes typed become codes.
  if (auto* p = dynamic_cast<TextValueParameter*>(&parameter)) p->Normalize(typed);
  parameter.SetText(typed);
  Notify();
}

int32_t MATPARINDEX(const int32_t& code) {
  constexpr int32_t kSolidMaterial = 16;
  if (code != kSolidMaterial) return 0;
  const Parameter* p = FindParameter(kFirstParamId + kSolidMaterial);
  return p ? MatTable::FindOrAdd(tirk::platform::Utf8ToUtf16(p->GetText(0))) : 0;
}
