#pragma once

#include "model/pov/PovRadiositySettings.h"

#include <cstdint>
#include <string>

class ParamBinding;

// The render parameters of POV-Ray (the two sets of model/pov/
// PovRadiositySettings.h): the lighting presets and the presets files
// ("*.ASetPovPar") in which a user keeps named settings.

// The five values a lighting preset sets (1 to 8; any other number gives
// preset 2): ambient, diffuse, head light and sun in percent, the radiosity
// switch (1 off, 2 on).
void GetPovLightingPreset(int32_t preset, int32_t& ambient, int32_t& diffuse, int32_t& headlight, int32_t& sun,
                          int32_t& radiosity);

// One whole set as a presets file holds it.
class PovParamSet {
 public:
  PovParamSet() = default;

  // Every value to its default; the file stays.
  void Reset();
  // Keeps the path and reads the file: a missing key, or a number that does
  // not parse, leaves its value as it was; nothing is range-checked here.
  void Load(const std::string& path);
  // Keeps the path and writes the twenty keys in their order.
  void Save(const std::string& path);

  void ReadIntKey(const char* key, int32_t& field) const;
  void ReadDoubleKey(const char* key, double& field) const;
  void WriteIntKey(const char* key, int32_t value) const;
  void WriteDoubleKey(const char* key, double value) const;

  // The defaults of Reset.
  std::string file;
  int32_t lighting = 2;
  int32_t quality = 1;
  int32_t ambient = 30;
  int32_t diffuse = 100;
  int32_t headlight = 50;
  int32_t sun = 50;
  int32_t otherLights = 100;
  int32_t traceLevel = 16;
  int32_t radiosityOn = 1;
  PovRadiositySettings radiosity;
};

// The section of the presets file.
inline constexpr const char* kPovPresetsSection = "PovRay-Parameter";

// The buttons "Einstellung laden ..." and "Einstellung speichern ..." of a
// dialog or page bound to one set: the file dialog in the presets folder
// (path slot 53), then the file into the dialog's bound values (the lighting
// preset and the file name go to the document parameters themselves), or
// the bound values into the file. False when the file dialog was cancelled.
bool LoadPovPresetsInto(ParamBinding& binding, const PovParamIds& ids, void* parent);
bool SavePovPresetsFrom(ParamBinding& binding, const PovParamIds& ids, void* parent);

// The radiosity values of the bound quality preset (1 when the binding does
// not hold it) into the binding's eleven radiosity values.
void ShowRadiosityPreset(ParamBinding& binding, const PovParamIds& ids);
