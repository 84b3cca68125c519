#include "params/ScrollCtrls.h"

#include "app/NumberFormat.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t Truncated(double x) { return TruncToInt(x); }

int32_t Rounded(double x) {
  const double r = RoundToDecimals(&x, 0);
  return TruncToInt(r);
}

}  // namespace

double ScrollCtrls::Value(int32_t paramId) const { return m_owner ? m_owner->GetParDouble(paramId, 0.0) : 0.0; }

void ScrollCtrls::AddScroller(int32_t controlId, int32_t paramId, double pageSize, double factor) {
  ParamSlider* slider = m_owner ? m_owner->FindSlider(controlId) : nullptr;
  if (!slider || m_count >= kMaxSliders) return;
  m_controlIds[m_count] = controlId;
  m_paramIds[m_count] = paramId;
  m_factors[m_count] = factor;
  ++m_count;
  double lo = 0.0, hi = 0.0;
  if (Parameter* p = FindParameter(paramId)) p->GetDoubleRange(lo, hi);
  const int32_t min = Truncated(lo * factor);
  const int32_t max = Truncated(hi * factor);
  const int32_t page = Truncated(pageSize * factor);
  const int32_t position = Truncated(Value(paramId) * factor);
  slider->SetRange(min, slider->IsScrollBar() ? max + page - 1 : max);
  slider->SetPosition(position);
  slider->SetPageSize(page);
}

void ScrollCtrls::Refresh() {
  for (int32_t i = 0; i < m_count; ++i) {
    ParamSlider* slider = m_owner ? m_owner->FindSlider(m_controlIds[i]) : nullptr;
    if (slider) slider->SetPosition(Rounded(Value(m_paramIds[i]) * m_factors[i]));
  }
}

void ScrollCtrls::OnScroll(int32_t code, int32_t position, ParamSlider& control) {
  if (m_count <= 0) return;
  if (control.IsScrollBar()) {
    int32_t min = 0, limit = 0, page = 20;
    if (!control.ScrollInfo(min, limit, page)) page = 20;
    const int32_t at = control.Position();
    int32_t next = at;
    switch (code) {
      case kScrollLineLeft: if (at > min) next = at - 1; break;
      case kScrollLineRight: if (at < limit) next = at + 1; break;
      case kScrollPageLeft: if (at > min) next = std::max(at - page, min); break;
      case kScrollPageRight: if (at < limit) next = std::min(at + page, limit); break;
      case kScrollThumbPosition:
      case kScrollThumbTrack: next = position; break;
      case kScrollLeft: next = min; break;
      case kScrollRight: next = limit; break;
      default: break;
    }
    control.SetPosition(next);
  }
  int32_t slot = -1;
  for (int32_t i = 0; i < m_count && slot < 0; ++i) {
    if (m_controlIds[i] == control.ControlId()) slot = i;
  }
  if (slot < 0) return;
  const int32_t at = control.Position();
  if (at == Rounded(Value(m_paramIds[slot]) * m_factors[slot])) return;
  if (!m_owner) return;
  m_owner->SetParDouble(m_paramIds[slot], at / m_factors[slot]);
  m_owner->PostParamChanged(m_paramIds[slot]);
}
