#include "params/pov/PovParamSet.h"

#include "app/FileDialog.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "params/ParamBinding.h"
#include "params/ParamRegistry.h"
#include "platform/profile.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kPresetsSlot = 53;
constexpr const char* kPresetsExt = "ASetPovPar";

// The keys of the eleven radiosity values, in the record's order.
constexpr const char* kRadiosityKeys[11] = {
    "always_sample_on", "brightness",     "count",          "error_bound",  "gray_threshold",  "low_error_factor",
    "max_sample",       "nearest_count", "pretrace_end",   "pretrace_start", "recursion_limit",
};

// The nine integers of a set before its radiosity values, in key order.
struct IntKey {
  const char* key;
  int32_t PovParamSet::*field;
  int32_t PovParamIds::*id;
};
constexpr IntKey kIntKeys[9] = {
    {"beleuchtung", &PovParamSet::lighting, &PovParamIds::lighting},
    {"quali", &PovParamSet::quality, &PovParamIds::quality},
    {"ambient", &PovParamSet::ambient, &PovParamIds::ambient},
    {"diffus", &PovParamSet::diffuse, &PovParamIds::diffuse},
    {"headlight", &PovParamSet::headlight, &PovParamIds::headlight},
    {"sonne", &PovParamSet::sun, &PovParamIds::sun},
    {"belichtung", &PovParamSet::otherLights, &PovParamIds::otherLights},
    {"trace_level", &PovParamSet::traceLevel, &PovParamIds::traceLevel},
    {"radiosity_on", &PovParamSet::radiosityOn, &PovParamIds::radiosityOn},
};

// The file dialog of the presets folder; the chosen path, or empty when cancelled.
std::string AskPresetsFile(int32_t type, const PovParamIds& ids, void* parent) {
  FileDialogRequest r;
  r.type = type;
  r.parent = parent;
  r.defaultExt = kPresetsExt;
  r.filter = GetPfadFilter(kPresetsSlot);
  r.filterIndex = 1;
  r.folder = GetPfad(kPresetsSlot);
  if (const Parameter* p = FindParameter(ids.fileName)) r.fileName = p->GetText(0);
  if (RunFileDialog(r) != 1) return {};
  if (Parameter* p = FindParameter(ids.fileName)) p->SetText(r.fileName);
  return JoinPath(r.folder, r.fileName);
}

}  // namespace

void PovRadiositySettings::FromParameters(int32_t selector) {
  const PovParamIds& ids = PovParamsOf(selector);
  for (int i = 0; i < 11; ++i) {
    const Parameter* p = FindParameter(ids.radiosity[i]);
    if (!p) continue;
    if (IsInteger(i))
      *IntAt(i) = p->GetInt();
    else
      *DoubleAt(i) = p->GetDouble();
  }
}

void PovRadiositySettings::ToParameters(int32_t selector) const {
  const PovParamIds& ids = PovParamsOf(selector);
  PovRadiositySettings s = *this;
  for (int i = 0; i < 11; ++i) {
    Parameter* p = FindParameter(ids.radiosity[i]);
    if (!p) continue;
    if (IsInteger(i))
      p->SetInt(*s.IntAt(i));
    else
      p->SetDouble(*s.DoubleAt(i));
  }
}

void GetPovLightingPreset(int32_t preset, int32_t& ambient, int32_t& diffuse, int32_t& headlight, int32_t& sun,
                          int32_t& radiosity) {
  struct Preset {
    int32_t ambient, diffuse, headlight, sun, radiosity;
  };
  static constexpr Preset kPresets[8] = {
      {20, 90, 100, 0, 1}, {10, 100, 30, 100, 1}, {0, 100, 0, 100, 2}, {0, 70, 0, 100, 2},
      {10, 100, 100, 0, 1}, {20, 80, 0, 0, 1},    {0, 100, 70, 0, 2},  {0, 100, 0, 0, 2},
  };
  const Preset& p = kPresets[preset >= 1 && preset <= 8 ? preset - 1 : 1];
  ambient = p.ambient;
  diffuse = p.diffuse;
  headlight = p.headlight;
  sun = p.sun;
  radiosity = p.radiosity;
}

void PovParamSet::Reset() {
  lighting = 2;
  quality = 1;
  ambient = 30;
  diffuse = 100;
  headlight = 50;
  sun = 50;
  otherLights = 100;
  traceLevel = 16;
  radiosityOn = 1;
  radiosity = PovRadiositySettings();
}

void PovParamSet::ReadIntKey(const char* key, int32_t& field) const {
  field = tirk::platform::ProfileGetInt(file, kPovPresetsSection, key, field);
}

void PovParamSet::ReadDoubleKey(const char* key, double& field) const {
  std::string text = tirk::platform::ProfileGetString(file, kPovPresetsSection, key, "");
  if (text.size() > 31) text.resize(31);
  if (text.empty()) return;
  double v = 0;
  if (std::sscanf(text.c_str(), "%lf", &v) == 1 && std::isfinite(v)) field = v;
}

void PovParamSet::WriteIntKey(const char* key, int32_t value) const {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  tirk::platform::ProfileWriteString(file, kPovPresetsSection, key, text);
}

void PovParamSet::WriteDoubleKey(const char* key, double value) const {
  char text[64];
  std::snprintf(text, sizeof text, "%lf", value);
  tirk::platform::ProfileWriteString(file, kPovPresetsSection, key, text);
}

void PovParamSet::Load(const std::string& path) {
  file = path;
  for (const IntKey& k : kIntKeys) ReadIntKey(k.key, this->*k.field);
  for (int i = 0; i < 11; ++i) {
    if (PovRadiositySettings::IsInteger(i))
      ReadIntKey(kRadiosityKeys[i], *radiosity.IntAt(i));
    else
      ReadDoubleKey(kRadiosityKeys[i], *radiosity.DoubleAt(i));
  }
}

void PovParamSet::Save(const std::string& path) {
  file = path;
  // One write of the file for the twenty keys.
  tirk::platform::ProfileBatch batch;
  for (const IntKey& k : kIntKeys) WriteIntKey(k.key, this->*k.field);
  for (int i = 0; i < 11; ++i) {
    if (PovRadiositySettings::IsInteger(i))
      WriteIntKey(kRadiosityKeys[i], *radiosity.IntAt(i));
    else
      WriteDoubleKey(kRadiosityKeys[i], *radiosity.DoubleAt(i));
  }
}

bool LoadPovPresetsInto(ParamBinding& binding, const PovParamIds& ids, void* parent) {
  const std::string path = AskPresetsFile(1, ids, parent);
  if (path.empty()) return false;
  PovParamSet set;
  set.Reset();
  set.Load(path);
  if (Parameter* p = FindParameter(ids.lighting)) p->SetInt(set.lighting);
  for (const IntKey& k : kIntKeys)
    if (k.id != &PovParamIds::lighting) binding.SetParInt(ids.*k.id, set.*k.field);
  for (int i = 0; i < 11; ++i) {
    if (PovRadiositySettings::IsInteger(i))
      binding.SetParInt(ids.radiosity[i], *set.radiosity.IntAt(i));
    else
      binding.SetParDouble(ids.radiosity[i], *set.radiosity.DoubleAt(i));
  }
  return true;
}

bool SavePovPresetsFrom(ParamBinding& binding, const PovParamIds& ids, void* parent) {
  const std::string path = AskPresetsFile(0, ids, parent);
  if (path.empty()) return false;
  PovParamSet set;
  set.Reset();
  set.lighting = ParInt(ids.lighting, set.lighting);
  for (const IntKey& k : kIntKeys)
    if (k.id != &PovParamIds::lighting) set.*k.field = binding.GetParInt(ids.*k.id, set.*k.field);
  for (int i = 0; i < 11; ++i) {
    if (PovRadiositySettings::IsInteger(i))
      *set.radiosity.IntAt(i) = binding.GetParInt(ids.radiosity[i], *set.radiosity.IntAt(i));
    else
      *set.radiosity.DoubleAt(i) = binding.GetParDouble(ids.radiosity[i], *set.radiosity.DoubleAt(i));
  }
  set.Save(path);
  return true;
}

void ShowRadiosityPreset(ParamBinding& binding, const PovParamIds& ids) {
  PovRadiositySettings s;
  s.SetPreset(binding.GetParInt(ids.quality, 1));
  for (int i = 0; i < 11; ++i) {
    if (PovRadiositySettings::IsInteger(i))
      binding.SetParInt(ids.radiosity[i], *s.IntAt(i));
    else
      binding.SetParDouble(ids.radiosity[i], *s.DoubleAt(i));
  }
}
