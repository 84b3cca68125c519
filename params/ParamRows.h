#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The start-up registration as data: one row per parameter id with its
// descriptor kind and the kind's constructor arguments.

enum class ParamKind : uint8_t {
  Int,
  MenuLayer,
  Double,
  Winkel,
  Z,
  Checkbox,
  CheckboxEx,
  Toggle,
  VarToggle,
  RadioButton,
  Farb,
  LType,
  Layer,
  Font,
  Ans2D,
  String,
  Mat,
  Text,
  FlaechenText,
};

// Rows whose default comes from the settings files, read at registration.
enum class ParamSetting : uint8_t {
  None,
  MarkierFarbe,     // IniReadMarkierFarbe
  CursorFarbe,      // IniReadCursorFarbe
  LockedColour,     // IniReadLockedFarbe, colour
  LockedOn,         // IniReadLockedFarbe, switch
  ReferenceColour,  // IniReadReferenzBsFarbe, colour
  ReferenceOn,      // IniReadReferenzBsFarbe, switch
  SkYisSkX,         // IniReadAllgemeinInt("SkY_is_SkX", 2)
};

// The arguments by kind:
// Int, MenuLayer: value default, min, max, flags (bound flags).
// Double, Winkel (degrees), Z: value default, decimals, min, max, flags.
// Checkbox: value default, count inverted. CheckboxEx: value default,
// count states, textId state texts (0 none). Toggle: value default, textId
// choices, options (or none). VarToggle: textId choices. RadioButton: value
// default, count and options. Farb, LType: value default, flags special
// values. Layer: value default layer, count current-layer mark. Font: value
// default font. String, Mat, Text, FlaechenText: count maximum length,
// default text (textId from the string table, or text), flags control codes.
struct ParamRow {
  int32_t id;
  ParamKind kind;
  double value;
  int32_t decimals;
  double min;
  double max;
  int32_t flags;
  int32_t textId;
  int32_t count;
  const int32_t* options;
  const char* text;
  ParamSetting setting;
};

extern const ParamRow kGeneralRows[];
extern const std::size_t kGeneralRowsCount;
extern const ParamRow kElementInputRows[];
extern const std::size_t kElementInputRowsCount;
extern const ParamRow kDrawingsAndLightsRows[];
extern const std::size_t kDrawingsAndLightsRowsCount;
extern const ParamRow kTextsAndAreasRows[];
extern const std::size_t kTextsAndAreasRowsCount;
extern const ParamRow kDimensionRows[];
extern const std::size_t kDimensionRowsCount;
extern const ParamRow kEditingRows[];
extern const std::size_t kEditingRowsCount;
extern const ParamRow kRenderingAndExchangeRows[];
extern const std::size_t kRenderingAndExchangeRowsCount;

// Every list of rows, in the order of registration.
inline std::array<std::span<const ParamRow>, 7> AllParamRows() {
  return {std::span(kGeneralRows, kGeneralRowsCount),
          std::span(kElementInputRows, kElementInputRowsCount),
          std::span(kTextsAndAreasRows, kTextsAndAreasRowsCount),
          std::span(kDimensionRows, kDimensionRowsCount),
          std::span(kEditingRows, kEditingRowsCount),
          std::span(kDrawingsAndLightsRows, kDrawingsAndLightsRowsCount),
          std::span(kRenderingAndExchangeRows, kRenderingAndExchangeRowsCount)};
}
