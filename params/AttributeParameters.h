#pragma once

#include "params/Parameter.h"

#include <string>

// Colour and line-type parameters: a signed 16-bit value, 1..n an entry of
// the palette (255) or of the line-pattern table, and the special values the
// descriptor's flags offer: -1 by layer (0x01), -2 current (0x02), 0 (0x04),
// -3 by symbol (0x10). A colour also takes -100, no colour given.
// Their owner-drawn combo boxes and pickers are in ValueComboInputs.h,
// each kind's list in FarbInputs.h and LTypeInputs.h; the values, texts and
// records are here.

inline constexpr uint8_t kSpecialByLayer = 0x01;
inline constexpr uint8_t kSpecialCurrent = 0x02;
inline constexpr uint8_t kSpecialZero = 0x04;
inline constexpr uint8_t kSpecialBySymbol = 0x10;

// Start-up texts of the two kinds: the take-over command, the picker
// template, the texts "current", "by layer", "by symbol" and the letters
// typed for them.
void SetColourParamTexts(int32_t takeOverCommand, int32_t pickerTemplate, const std::string& current,
                         const std::string& byLayer, const std::string& bySymbol, const std::string& letters);
void SetLineTypeParamTexts(int32_t takeOverCommand, int32_t pickerTemplate, const std::string& current,
                           const std::string& byLayer, const std::string& bySymbol, const std::string& letters);
// The number of line types offered (a count outside 33..256 sets 32) and
// the scale of the pattern samples, set by the line-pattern table whenever
// its entries change.
void SetLineTypeCount(int32_t count, double scale);
int32_t LineTypeCount();
double LineTypeSampleScale();
// What the start-up texts set for the line-type kind: the take-over command
// (F7, the picker's button), the picker's template, the text of a special
// value (-2, -1, -3) and the six letters typed for them in a picker (by
// layer, current, by symbol; two each).
int32_t LineTypeTakeOverCommand();
int32_t LineTypePickerTemplate();
const std::string& LineTypeSpecialText(int32_t value);
const std::u16string& LineTypeLetters();
// The same for the colour kind.
int32_t ColourTakeOverCommand();
int32_t ColourPickerTemplate();
const std::string& ColourSpecialText(int32_t value);
const std::u16string& ColourLetters();

class SpecialValueParamDesc : public ParamDesc {
 public:
  SpecialValueParamDesc(int16_t defaultValue, uint8_t flags) : defaultValue(defaultValue), flags(flags) {}
  const int16_t defaultValue;
  const uint8_t flags;
};

class SpecialValueParameter : public ParameterOf<SpecialValueParamDesc, ValueParameter<int16_t>> {
 public:
  using ParameterOf::ParameterOf;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl*, int32_t) override { return nullptr; }
  int32_t GetInt() const override { return value; }
  double GetDouble() const override { return value; }
  int32_t SetInt(int32_t v) override;
  int32_t SetText(const std::string& text) override;
  virtual bool Accepts(int32_t v) const;
  // The special values it offers (kSpecialCurrent ...).
  uint8_t ValueFlags() const { return Flags(); }

 protected:
  uint8_t Flags() const { return Desc().flags; }
  // The special value's own text, or the number.
  std::string SpecialText(int32_t v, const std::string texts[3]) const;
};

struct SpecialValueList;

// What a colour or a line-type parameter takes from its kind: its list (the
// highest entry, the combo-box entries), whether -100 (no colour given) is a
// value, its texts, its inputs and the kind's number.
struct AttributeKind {
  const SpecialValueList* list;
  bool noneGiven;
  const std::string* texts;
  std::unique_ptr<ParamInput> (*makeInput)(Parameter& p, ParamControl* control, int32_t mode);
  int32_t kind;
};
extern const AttributeKind kColourKind;
extern const AttributeKind kLineTypeKind;

template <const AttributeKind& Kind>
class AttributeParameter : public SpecialValueParameter {
 public:
  using SpecialValueParameter::SpecialValueParameter;
  // A button gets a picker input, a combo box an owner-drawn one.
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  void ShowValue(ParamControl* control) override;
  std::string GetText(int32_t v) const override { return SpecialText(v, Kind.texts); }
  int32_t SetDouble(double x) override;
  bool Accepts(int32_t v) const override;
  int32_t GetKind() const override { return Kind.kind; }
};

template <const AttributeKind& Kind>
class AttributeParamDesc : public SpecialValueParamDesc {
 public:
  using SpecialValueParamDesc::SpecialValueParamDesc;
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override {
    return std::make_unique<AttributeParameter<Kind>>(id, this);
  }
};

using FarbParameter = AttributeParameter<kColourKind>;
using FarbParamDesc = AttributeParamDesc<kColourKind>;
using LTypeParameter = AttributeParameter<kLineTypeKind>;
using LTypeParamDesc = AttributeParamDesc<kLineTypeKind>;
