#include "params/DocumentFileParameters.h"

#include "params/ParamRegistry.h"
#include "params/ZParameter.h"
#include "platform/codepage.h"

namespace {

bool WithDocument() { return GetCurrentParamTable() != nullptr; }

}  // namespace

bool DocumentFileParameters::Has(int32_t id) {
  if (!WithDocument()) return DrawingParameters::Has(id);
  return IsParamId(id) && FindParameter(id) != nullptr;
}

int32_t DocumentFileParameters::Kind(int32_t id) {
  if (!WithDocument()) return DrawingParameters::Kind(id);
  const Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr;
  return p ? p->GetKind() : 0;
}

double DocumentFileParameters::GetDouble(int32_t id) {
  if (!WithDocument()) return DrawingParameters::GetDouble(id);
  const Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr;
  return p ? p->GetDouble() : 0.0;
}

void DocumentFileParameters::SetDouble(int32_t id, double value) {
  if (!WithDocument()) return DrawingParameters::SetDouble(id, value);
  if (Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr) p->SetDouble(value);
}

int32_t DocumentFileParameters::GetInt(int32_t id) {
  if (!WithDocument()) return DrawingParameters::GetInt(id);
  const Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr;
  return p ? p->GetInt() : 0;
}

void DocumentFileParameters::SetInt(int32_t id, int32_t value) {
  if (!WithDocument()) return DrawingParameters::SetInt(id, value);
  if (Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr) p->SetInt(value);
}

std::u16string DocumentFileParameters::GetText(int32_t id) {
  if (!WithDocument()) return DrawingParameters::GetText(id);
  const Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr;
  return p ? tirk::platform::Utf8ToUtf16(p->GetText(0)) : std::u16string();
}

void DocumentFileParameters::SetText(int32_t id, std::u16string_view text) {
  if (!WithDocument()) return DrawingParameters::SetText(id, text);
  if (Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr) p->SetText(tirk::platform::Utf16ToUtf8(text));
}

double DocumentFileParameters::GetHeight(int32_t id) {
  if (!WithDocument()) return DrawingParameters::GetHeight(id);
  const Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr;
  if (const auto* z = dynamic_cast<const ZParameter*>(p)) return z->GetStoredValue(1);
  return p ? p->GetDouble() : 0.0;
}

void DocumentFileParameters::SetHeight(int32_t id, double value) {
  if (!WithDocument()) return DrawingParameters::SetHeight(id, value);
  Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr;
  if (auto* z = dynamic_cast<ZParameter*>(p))
    z->SetStoredValue(value);
  else if (p)
    p->SetDouble(value);
}

void InstallDocumentFileParameters() {
  static DocumentFileParameters parameters;
  SetDrawingParameters(&parameters);
}
