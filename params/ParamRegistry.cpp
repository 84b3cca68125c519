#include "params/ParamRegistry.h"

#include "app/DebugLog.h"
#include "app/Settings.h"
#include "params/ParamIds.h"
#include "params/ParamInput.h"
#include "params/ParamTarget.h"

#include <array>
#include <vector>

namespace {

std::array<std::unique_ptr<ParamDesc>, kParamCount> g_descs;
// A replaced descriptor is kept: parameters of open documents may still refer to it.
std::vector<std::unique_ptr<ParamDesc>> g_replaced;
int32_t g_parPtrWarned = 0;
ParamTable* g_current = nullptr;

// The parameters that own an option id, first to last in index order.
template <class F>
void ForEachOwner(int32_t optionId, F f) {
  if (!g_current) return;
  for (int32_t i = 0; i < kParamCount; ++i) {
    Parameter* p = g_current->At(i);
    if (p && p->GetOptionIndex(optionId) > 0 && !f(*p)) return;
  }
}

Parameter* FirstOwner(int32_t optionId) {
  Parameter* found = nullptr;
  ForEachOwner(optionId, [&](Parameter& p) {
    found = &p;
    return false;
  });
  return found;
}

}  // namespace

void SetParPtr(int32_t id, std::unique_ptr<ParamDesc> desc) {
  if (!IsParamId(id)) {
    DebugMsgBox("SetParPtr %d", id);
    return;
  }
  auto& slot = g_descs[id - kFirstParamId];
  if (slot) {
    if (g_parPtrWarned == 0) {
      DebugMsgBox("SetParPtr verwendet: %d", id);
      g_parPtrWarned = 1;
    }
    DebugLog("Parameter schon verwendet: %d\n", id);
    g_replaced.push_back(std::move(slot));
  }
  slot = std::move(desc);
}

void SetParCallback(int32_t id, ParamCallback callback) {
  if (IsParamId(id) && g_descs[id - kFirstParamId]) g_descs[id - kFirstParamId]->SetCallback(callback);
}

void FreeParamDescs() {
  for (auto& d : g_descs) d.reset();
  g_replaced.clear();
}

const ParamDesc* GetParamDesc(int32_t id) { return IsParamId(id) ? g_descs[id - kFirstParamId].get() : nullptr; }

void CreateDocParameters(ParamTable& table) {
  for (int32_t i = 0; i < kParamCount; ++i) {
    table[i] = g_descs[i] ? g_descs[i]->CreateParameter(kFirstParamId + i) : nullptr;
  }
}

ParamTable* SetCurrentParamTable(ParamTable* table) {
  ParamTable* previous = g_current;
  g_current = table;
  return previous;
}

ParamTable* GetCurrentParamTable() { return g_current; }

Parameter* FindParameter(int32_t id) {
  if (!g_current) return nullptr;
  if (IsParamId(id)) return g_current->At(id - kFirstParamId);
  if (!IsOptionId(id)) return nullptr;
  Parameter* last = nullptr;
  ForEachOwner(id, [&](Parameter& p) {
    last = &p;
    return true;
  });
  return last;
}

int32_t GetParOwnerId(int32_t optionId) {
  if (!IsOptionId(optionId)) return 0;
  Parameter* p = FirstOwner(optionId);
  return p ? p->id : 0;
}

std::unique_ptr<ParamInput> CreateParInput(ParamControl* control, int32_t id, int32_t mode) {
  Parameter* p = IsOptionId(id) ? FirstOwner(id) : IsParamId(id) ? FindParameter(id) : nullptr;
  return p ? p->CreateInput(control, mode) : nullptr;
}

namespace {

// Every parameter that owns an option id, or the parameter of a parameter id.
template <class F>
void ForEachReached(int32_t id, F f) {
  if (IsOptionId(id)) {
    ForEachOwner(id, [&](Parameter& p) {
      f(p);
      return true;
    });
  } else if (Parameter* p = IsParamId(id) ? FindParameter(id) : nullptr) {
    f(*p);
  }
}

}  // namespace

void DetachParInput(int32_t id, ParamInput* input) {
  ForEachReached(id, [&](Parameter& p) { p.RemoveInput(input); });
}

void UpdateParControl(int32_t id, ParamControl* control) {
  ForEachReached(id, [&](Parameter& p) { p.ShowValue(control); });
}

void DisableParameter(int32_t id, int32_t flag) {
  if (GetParamShell().MacroIsRunning()) return;
  if (Parameter* p = FindParameter(id)) p->SetDisabled(flag);
}

int32_t ParInt(int32_t id, int32_t fallback) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetInt() : fallback;
}

double ParDouble(int32_t id, double fallback) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetDouble() : fallback;
}

void SetParInt(int32_t id, int32_t value) {
  if (Parameter* p = FindParameter(id)) p->SetInt(value);
}

void SetParDouble(int32_t id, double value) {
  if (Parameter* p = FindParameter(id)) p->SetDouble(value);
}

namespace {

void DisableLayerFactorBySetting() {
  if (Parameter* p = FindParameter(kParLayerFactor))
    p->SetDisabled(IniReadEinstellungenInt("EnableEbenenFaktor", 0) == 0 ? 1 : 0);
}

}  // namespace

void ResetAllParameters(ParamTable& table) {
  for (int32_t i = 0; i < kParamCount; ++i) {
    if (Parameter* p = table.At(i)) p->ResetToDefault();
  }
  SetParInt(kParMarkerColour, IniReadMarkierFarbe());
  SetParInt(kParCursorColour, IniReadCursorFarbe());
  int32_t colour = 1;
  int32_t on = 1;
  IniReadLockedFarbe(&colour, &on);
  SetParInt(kParLockedColour, colour);
  SetParInt(kParLockedColourOn, on);
  IniReadReferenzBsFarbe(&colour, &on);
  SetParInt(kParReferenceColour, colour);
  SetParInt(kParReferenceColourOn, on);
  GetParamShell().RebuildKernelParamIndex();
  DisableLayerFactorBySetting();
}

void RefreshParametersOfKind(int32_t kind) {
  if (!g_current) return;
  for (int32_t i = 0; i < kParamCount; ++i) {
    Parameter* p = g_current->At(i);
    if (p && p->GetKind() == kind) p->RefreshInputs();
  }
}

void ApplyEbenenFaktorSetting() { DisableLayerFactorBySetting(); }

void SetRenderModeParams(int32_t mode) {
  SetParInt(kParRenderMode, mode);
  SetParInt(kParRenderSwitch, mode == 4 ? 2 : 1);
}

void OnParamChanged(int32_t id) {
  if (IsOptionId(id)) id = GetParOwnerId(id);
  GetParamShell().InputParameter(id);
}
