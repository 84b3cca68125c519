#include "params/DrawingParameters.h"

#include "store/BinFile.h"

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
