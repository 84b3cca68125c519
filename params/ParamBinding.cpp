#include "params/ParamBinding.h"

#include "params/ParamControl.h"
#include "params/ParamRegistry.h"

ParamInput* ParamBinding::Bind(ParamControl* control) {
  if (!control || InputCount() >= kMaxInputs) return nullptr;
  Parameter* doc = FindParameter(control->ControlId());
  if (!doc) return nullptr;
  int entry = -1;
  for (std::size_t k = 0; k < m_entries.size(); ++k) {
    if (m_entries[k].document == doc) entry = static_cast<int>(k);
  }
  if (entry < 0) {
    Entry e{doc, doc, nullptr};
    if (m_onCopies) {
      e.copy = doc->Clone();
      e.working = e.copy.get();
    }
    if (!e.working) return nullptr;
    m_entries.push_back(std::move(e));
    entry = static_cast<int>(m_entries.size()) - 1;
  }
  auto input = m_entries[entry].working->CreateInput(control, m_onCopies ? ParamInput::kWorkingCopy : ParamInput::kLive);
  if (!input) return nullptr;
  m_inputs.push_back({std::move(input), entry});
  return m_inputs.back().input.get();
}

void ParamBinding::RefreshAll() {
  for (Entry& e : m_entries) e.working->RefreshInputs();
}

void ParamBinding::Release(bool apply) {
  for (Bound& b : m_inputs) {
    Entry& e = m_entries[b.entry];
    if (apply && m_onCopies && e.document && e.working && e.document->Assign(*e.working)) {
      e.document->NotifyChanged(nullptr);
    }
    e.document = nullptr;  // an entry shared by several inputs is applied once
  }
  for (Bound& b : m_inputs) m_entries[b.entry].working->RemoveInput(b.input.get());
  m_inputs.clear();
  m_entries.clear();
}

void ParamBinding::ApplyCopies() {
  if (!m_onCopies) return;
  for (Entry& e : m_entries)
    if (e.document && e.working && e.document->Assign(*e.working)) e.document->NotifyChanged(nullptr);
}

void ParamBinding::RefreshCopies() {
  if (!m_onCopies) return;
  for (Entry& e : m_entries)
    if (e.document && e.working) {
      e.working->Assign(*e.document);
      e.working->RefreshInputs();
    }
}

Parameter* ParamBinding::Working(int32_t id) const {
  Parameter* doc = FindParameter(id);
  for (const Entry& e : m_entries) {
    if (doc && e.document == doc) return e.working;
  }
  return nullptr;
}

int32_t ParamBinding::GetParInt(int32_t id, int32_t def) const {
  const Parameter* p = Working(id);
  return p ? p->GetInt() : def;
}

void ParamBinding::SetParInt(int32_t id, int32_t value) {
  if (Parameter* p = Working(id)) p->SetInt(value);
}

double ParamBinding::GetParDouble(int32_t id, double def) const {
  const Parameter* p = Working(id);
  return p ? p->GetDouble() : def;
}

void ParamBinding::SetParDouble(int32_t id, double value) {
  if (Parameter* p = Working(id)) p->SetDouble(value);
}

void ParamBinding::GetParString(int32_t id, std::string& out) const {
  if (const Parameter* p = Working(id)) out = p->GetText(-1);
}

void ParamBinding::SetParText(int32_t id, const std::string& text) {
  if (Parameter* p = Working(id)) p->SetText(text);
}
