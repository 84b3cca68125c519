#include "params/Parameter.h"

#include "app/NumberFormat.h"
#include "params/ParamControl.h"
#include "params/ParamInput.h"
#include "params/ParamTarget.h"
#include "platform/codepage.h"
#include "store/BinFile.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

int32_t g_notifyDepth = 0;

bool FlagsAccept(uint8_t flags, double v, double min, double max) {
  if ((flags & kBoundAboveMin) && !(v > min)) return false;
  if ((flags & kBoundAtLeastMin) && !(v >= min)) return false;
  if ((flags & kBoundBelowMax) && !(v < max)) return false;
  if ((flags & kBoundAtMostMax) && !(v <= max)) return false;
  return true;
}

double ClampTrunc(double x) {
  if (x < -2147483648.0) return -2147483648.0;
  if (x > 2147483647.0) return 2147483647.0;
  return std::trunc(x);
}

}  // namespace

int32_t NotifyDepth() { return g_notifyDepth; }

int32_t TruncToInt(double x) {
  if (x >= -2147483648.0 && x <= 2147483647.0) return static_cast<int32_t>(std::trunc(x));
  return 0;
}

void ShowTextInEdit(ParamControl* control, const std::string& text) {
  if (!control) return;
  const bool selected = control->HasSelection();
  control->SetText(text);
  if (selected) control->SelectAll();
}

void Parameter::SetDisabled(int32_t flag) {
  disabled = flag;
  for (ParamInput* input : inputs) {
    if (input->control) input->control->Enable(flag == 0);
  }
}

void Parameter::NotifyChanged(ParamControl* source) {
  // A change made by a callback or a posted handler while two notifications
  // already run is not reported again.
  if (g_notifyDepth >= 2) return;
  ++g_notifyDepth;
  if (source) {
    source->PostToParent(kMsgParamChanged, source->ControlId(), 0);
  } else {
    PostToActiveView(kMsgParamChanged, id, 0);
    if (desc && desc->callback) desc->callback(*this);
  }
  --g_notifyDepth;
}

void Parameter::RefreshInputs() {
  for (ParamInput* input : inputs) ShowValue(input->control);
}

void Parameter::RemoveInput(ParamInput* input) {
  auto before = inputs.before_begin();
  for (auto it = inputs.begin(); it != inputs.end(); ++it, ++before) {
    if (*it == input) {
      inputs.erase_after(before);
      return;
    }
  }
}

int32_t SetIntFromText(Parameter& parameter, const std::string& text) {
  int n = 0;
  const bool isInt = ParseIntStrict(text, &n);
  parameter.SetInt(isInt ? n : parameter.GetInt());
  return isInt ? 1 : 0;
}

template <class T>
void ValueParameter<T>::Write(BinFile& file) const {
  file.WriteByte(GetKind());
  if constexpr (std::is_same_v<T, double>)
    file.WriteDouble(value);
  else if constexpr (std::is_same_v<T, std::string>)
    file.WriteString(tirk::platform::Utf8ToUtf16(value));
  else
    file.WriteInt(value);
}

template class ValueParameter<int16_t>;
template class ValueParameter<int32_t>;
template class ValueParameter<double>;
template class ValueParameter<std::string>;

// Integer kind.

bool IntParamDesc::Accepts(int32_t v) const {
  if ((boundFlags & kBoundAboveMin) && !(v > minValue)) return false;
  if ((boundFlags & kBoundAtLeastMin) && !(v >= minValue)) return false;
  if ((boundFlags & kBoundBelowMax) && !(v < maxValue)) return false;
  if ((boundFlags & kBoundAtMostMax) && !(v <= maxValue)) return false;
  return true;
}

void IntParamDesc::Range(int32_t& min, int32_t& max) const {
  min = std::numeric_limits<int32_t>::min();
  max = std::numeric_limits<int32_t>::max();
  // A strict bound at the end of the range cannot move past it.
  if (boundFlags & kBoundAboveMin) {
    min = minValue == std::numeric_limits<int32_t>::max() ? minValue : minValue + 1;
  } else if (boundFlags & kBoundAtLeastMin) {
    min = minValue;
  }
  if (boundFlags & kBoundBelowMax) {
    max = maxValue == std::numeric_limits<int32_t>::min() ? maxValue : maxValue - 1;
  } else if (boundFlags & kBoundAtMostMax) {
    max = maxValue;
  }
}

std::unique_ptr<Parameter> IntParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<IntParameter>(id, this);
}

void IntParameter::GetIntRange(int32_t& min, int32_t& max) const { Desc().Range(min, max); }

void IntParameter::GetDoubleRange(double& min, double& max) const {
  int32_t lo = 0;
  int32_t hi = 0;
  GetIntRange(lo, hi);
  min = lo;
  max = hi;
}

std::string IntParameter::GetText(int32_t) const { return std::to_string(value); }

int32_t IntParameter::SetInt(int32_t v) {
  const bool ok = Desc().Accepts(v);
  if (ok) value = v;
  RefreshInputs();
  return ok ? 1 : 0;
}

int32_t IntParameter::SetDouble(double x) {
  if (!(x >= -2147483648.0 && x <= 2147483647.0)) return 0;
  return SetInt(static_cast<int32_t>(std::trunc(x)));
}

// Floating-point kind.

bool DoubleParamDesc::Accepts(double x) const { return FlagsAccept(boundFlags, x, minValue, maxValue); }

std::unique_ptr<Parameter> DoubleParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<DoubleParameter>(id, this);
}

void DoubleParameter::GetDoubleRange(double& min, double& max) const {
  const DoubleParamDesc& d = Desc();
  min = (d.boundFlags & (kBoundAboveMin | kBoundAtLeastMin)) ? d.minValue : std::numeric_limits<double>::lowest();
  max = (d.boundFlags & (kBoundBelowMax | kBoundAtMostMax)) ? d.maxValue : std::numeric_limits<double>::max();
}

void DoubleParameter::GetIntRange(int32_t& min, int32_t& max) const {
  double lo = 0.0;
  double hi = 0.0;
  DoubleParameter::GetDoubleRange(lo, hi);
  min = static_cast<int32_t>(ClampTrunc(lo));
  max = static_cast<int32_t>(ClampTrunc(hi));
}

int32_t DoubleParameter::GetInt() const { return TruncToInt(value); }

std::string DoubleParameter::GetText(int32_t) const { return FormatNumber(value, Desc().decimals); }

int32_t DoubleParameter::SetDouble(double x) {
  const bool ok = Desc().Accepts(x);
  if (ok) value = x;
  RefreshInputs();
  return ok ? 1 : 0;
}
