#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

#include <string>
#include <vector>

// Angles: held in radians, shown and typed in the display unit (degrees, or
// gon while the angle unit is 2).

void SetAngleUnit(int32_t unit);
int32_t GetAngleUnit();
double AngleToDisplay(double radians);
double AngleFromDisplay(double value);
// The gon symbol when the unit (the current one for 0) is 2, else the degree symbol.
std::string AngleUnitSymbol(int32_t unit);
// First character: the degree symbol; second: the gon symbol (UTF-8 characters).
void SetAngleUnitSymbols(const std::string& text);

// The last measured angles offered by the angle input's menu; entry 0 is
// always 0.0.
void RememberAngle(double radians);
int32_t GetRecentAngle(int32_t index, double& radians);
int32_t RecentAngleCount();
void ResetRecentAngles();

// Default and bounds are given in degrees and kept in radians.
class WinkelParamDesc : public DoubleParamDesc {
 public:
  WinkelParamDesc(double defaultDegrees, int32_t decimals, double minDegrees, double maxDegrees, uint8_t boundFlags);
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
};

class WinkelParameter : public DoubleParameter {
 public:
  using DoubleParameter::DoubleParameter;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  void GetIntRange(int32_t& min, int32_t& max) const override { Parameter::GetIntRange(min, max); }
  void GetDoubleRange(double& min, double& max) const override { Parameter::GetDoubleRange(min, max); }
  int32_t GetInt() const override;
  std::string GetText(int32_t index) const override;
  int32_t SetInt(int32_t v) override { return SetDouble(AngleFromDisplay(v)); }
  int32_t GetKind() const override { return 5; }
};

// The angle input: typed numbers are in the display unit; its value menu
// offers the measuring commands (live bars only) and the recent angles.
class WinkelParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void ApplyText() override;
  void OnValueMenuCommand(uint32_t id) override;
  std::vector<MenuItem> ValueMenuItems() const override;
};
