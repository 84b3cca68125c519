#pragma once

#include "params/Parameter.h"
#include "store/ParamStorage.h"

#include <array>
#include <cstdint>
#include <memory>

// The registry connects parameter ids (5000..6999) and option ids
// (8000..9000) to the parameters of the current document. At start-up one
// descriptor per id is registered; each document builds its own parameter
// table from them. Its slots are the storage table's: kParamCount, slot =
// id - 5000.

inline constexpr int32_t kFirstParamId = 5000;
inline constexpr int32_t kLastParamId = 6999;
inline constexpr int32_t kFirstOptionId = 8000;
inline constexpr int32_t kLastOptionId = 9000;

inline bool IsParamId(int32_t id) { return id >= kFirstParamId && id <= kLastParamId; }
inline bool IsOptionId(int32_t id) { return id >= kFirstOptionId && id <= kLastOptionId; }

// Registration.
void SetParPtr(int32_t id, std::unique_ptr<ParamDesc> desc);
void SetParCallback(int32_t id, ParamCallback callback);
void FreeParamDescs();
// The registered descriptor of an id; null when none.
const ParamDesc* GetParamDesc(int32_t id);

// A document's table of parameters, one per registered id.
class ParamTable {
 public:
  std::unique_ptr<Parameter>& operator[](int32_t index) { return m_entries[index]; }
  Parameter* At(int32_t index) const { return m_entries[index].get(); }

 private:
  std::array<std::unique_ptr<Parameter>, kParamCount> m_entries;
};

// Fills a document's table from the registered descriptors.
void CreateDocParameters(ParamTable& table);
// The current document's table (the document sets it while it is current);
// null without a document. Returns the previous one.
ParamTable* SetCurrentParamTable(ParamTable* table);
ParamTable* GetCurrentParamTable();

// Lookup in the current document.
Parameter* FindParameter(int32_t id);
// The value of the current document's parameter; the fallback where the id
// has none (or there is no document).
int32_t ParInt(int32_t id, int32_t fallback = 0);
double ParDouble(int32_t id, double fallback = 0.0);
// Sets the value without reporting the change; nothing where the id has none.
void SetParInt(int32_t id, int32_t value);
void SetParDouble(int32_t id, double value);
int32_t GetParOwnerId(int32_t optionId);

// Binding of dialog controls.
std::unique_ptr<ParamInput> CreateParInput(ParamControl* control, int32_t id, int32_t mode);
void DetachParInput(int32_t id, ParamInput* input);
void UpdateParControl(int32_t id, ParamControl* control);

// State changes.
void DisableParameter(int32_t id, int32_t flag);
void ResetAllParameters(ParamTable& table);
void RefreshParametersOfKind(int32_t kind);
void ApplyEbenenFaktorSetting();
void SetRenderModeParams(int32_t mode);

// The change callbacks of the registered ids.
void OnZoomLevelChanged(Parameter& p);
void OnCoordinateAngleChanged(Parameter& p);
void OnOrthoModeChanged(Parameter& p);
void OnLineTypeScaleChanged(Parameter& p);
void OnObliqueViewChanged(Parameter& p);
void OnRenderModeChanged(Parameter& p);
void OnRenderSwitchChanged(Parameter& p);
void OnScaleXChanged(Parameter& p);
void OnEyeHeightChanged(Parameter& p);
void OnAxoViewChanged(Parameter& p);
void OnEbenenFaktorChanged(Parameter& p);

// The drawing view's handler of a changed parameter (WM_USER+1): an option
// id goes to the parameter that owns it; the command manager passes the
// change to the running command.
void OnParamChanged(int32_t id);
