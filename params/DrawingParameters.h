#pragma once

#include "params/Parameter.h"

// The 2D-view (Ans2D, kind 16: 0 the view "Global") and CAD-font (kind 17:
// a 1-based font number) parameters. Their combo boxes come with the view
// and font lists; here they keep their number.

class NumberParamDesc : public ParamDesc {
 public:
  NumberParamDesc(int32_t kind, int32_t defaultValue) : kind(kind), defaultValue(defaultValue) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  const int32_t kind;
  const int32_t defaultValue;
};

class FontParamDesc : public NumberParamDesc {
 public:
  explicit FontParamDesc(int32_t defaultValue) : NumberParamDesc(17, defaultValue) {}
};

class Ans2DParamDesc : public NumberParamDesc {
 public:
  Ans2DParamDesc() : NumberParamDesc(16, 0) {}
};

class NumberParameter : public Parameter {
 public:
  NumberParameter(int32_t id, const NumberParamDesc* desc) : Parameter(id, desc), value(desc->defaultValue) {}
  void ShowValue(ParamControl*) override {}
  std::unique_ptr<ParamInput> CreateInput(ParamControl*, int32_t) override { return nullptr; }
  int32_t Assign(const Parameter& other) override;
  std::unique_ptr<Parameter> Clone() const override;
  int32_t GetInt() const override { return value; }
  double GetDouble() const override { return value; }
  std::string GetText(int32_t) const override { return std::to_string(value); }
  int32_t SetInt(int32_t v) override;
  int32_t SetDouble(double x) override { return SetInt(TruncToInt(x)); }
  void ResetToDefault() override;
  void Write(BinFile& file) const override;
  int32_t GetKind() const override { return static_cast<const NumberParamDesc*>(desc)->kind; }

 private:
  int32_t value;
};
