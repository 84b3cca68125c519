#pragma once

#include <cstdint>

// The render parameters of POV-Ray exist twice as document parameters: the
// set of single pictures and the set of film frames. Each is twenty values;
// eleven of them are the radiosity values of PovRadiositySettings.

// The parameter ids of one set, in the order of the presets file's keys.
struct PovParamIds {
  int32_t lighting;       // "beleuchtung": the lighting preset last chosen
  int32_t quality;        // "quali": the radiosity quality
  int32_t ambient;        // "ambient", percent
  int32_t diffuse;        // "diffus", percent
  int32_t headlight;      // "headlight", percent
  int32_t sun;            // "sonne", percent
  int32_t otherLights;    // "belichtung", percent
  int32_t traceLevel;     // "trace_level"
  int32_t radiosityOn;    // "radiosity_on": check box, 1 off, 2 on
  int32_t radiosity[11];  // the eleven radiosity values, in the record's order
  int32_t fileName;       // the presets file last loaded or saved for the set
};
const PovParamIds& PovSingleParams();
const PovParamIds& PovFilmParams();
// The set a radiosity selector names: the single pictures' for 5816, the
// films' for any other id.
const PovParamIds& PovParamsOf(int32_t selector);

// The eleven radiosity values; a plain value record with the defaults of
// quality 1.
struct PovRadiositySettings {
  int32_t alwaysSample = 1;  // 1 off, 2 on
  double brightness = 1.0;
  int32_t count = 35;
  double errorBound = 1.8;
  double grayThreshold = 0.5;
  double lowErrorFactor = 0.5;
  double maxSample = 1.0;
  int32_t nearestCount = 5;
  double pretraceEnd = 0.04;
  double pretraceStart = 0.08;
  int32_t recursionLimit = 1;

  // All eleven values of a quality (1 "Schnell" ... 4 "Präsentation"; any
  // other number gives quality 1).
  void SetPreset(int32_t quality);
  // From and to the current document's parameters of the set the selector
  // names; a value a parameter refuses is dropped (params/pov/PovParamSet.cpp).
  void FromParameters(int32_t selector);
  void ToParameters(int32_t selector) const;

  // Value i (0 to 10, in the order above): whether it is an integer, and its
  // address.
  static bool IsInteger(int i);
  int32_t* IntAt(int i);
  double* DoubleAt(int i);
};
