#include "params/WinkelParameter.h"

#include "app/NumberFormat.h"
#include "geom/Punkt3D.h"
#include "params/ParamControl.h"
#include "params/ParamTarget.h"
#include "resources/StringTable.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

int32_t g_angleUnit = 1;
std::string g_degreeSymbol = "°";
std::string g_gonSymbol = "g";

struct RecentAngles {
  double entries[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  int32_t count = 1;
} g_recent;

// The UTF-8 character at the start of the text.
std::string FirstChar(const std::string& text, std::size_t& pos) {
  std::size_t n = 1;
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  if (c >= 0xF0) n = 4;
  else if (c >= 0xE0) n = 3;
  else if (c >= 0xC0) n = 2;
  std::string out = text.substr(pos, n);
  pos += n;
  return out;
}

}  // namespace

void SetAngleUnit(int32_t unit) { g_angleUnit = unit; }
int32_t GetAngleUnit() { return g_angleUnit; }

double AngleToDisplay(double radians) {
  return g_angleUnit == 2 ? radians / std::numbers::pi * 200.0 : radians / std::numbers::pi * 180.0;
}

double AngleFromDisplay(double value) {
  return g_angleUnit == 2 ? value * std::numbers::pi / 200.0 : value * std::numbers::pi / 180.0;
}

std::string AngleUnitSymbol(int32_t unit) {
  return (unit == 0 ? g_angleUnit : unit) == 2 ? g_gonSymbol : g_degreeSymbol;
}

void SetAngleUnitSymbols(const std::string& text) {
  std::size_t pos = 0;
  if (pos < text.size()) g_degreeSymbol = FirstChar(text, pos);
  if (pos < text.size()) g_gonSymbol = FirstChar(text, pos);
}

void RememberAngle(double a) {
  RecentAngles& r = g_recent;
  int32_t found = -1;
  for (int32_t i = 0; i < r.count; ++i) {
    if (NearlyEqual(a, r.entries[i])) {
      found = i;
      break;
    }
  }
  if (found == 0 || found == 1) return;
  const int32_t last = found > 1 ? found : (r.count < 5 ? r.count++ : r.count - 1);
  for (int32_t k = last; k >= 2; --k) r.entries[k] = r.entries[k - 1];
  r.entries[1] = a;
}

int32_t GetRecentAngle(int32_t index, double& radians) {
  if (index < 0 || index >= g_recent.count) return 0;
  radians = g_recent.entries[index];
  return 1;
}

int32_t RecentAngleCount() { return g_recent.count; }

void ResetRecentAngles() { g_recent = RecentAngles{}; }

WinkelParamDesc::WinkelParamDesc(double defaultDegrees, int32_t decimals, double minDegrees, double maxDegrees,
                                 uint8_t boundFlags)
    : DoubleParamDesc(defaultDegrees / kDegreesPerRadian, decimals, minDegrees / kDegreesPerRadian,
                      maxDegrees / kDegreesPerRadian, boundFlags) {}

std::unique_ptr<Parameter> WinkelParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<WinkelParameter>(id, this);
}

std::unique_ptr<ParamInput> WinkelParameter::CreateInput(ParamControl* control, int32_t mode) {
  auto input = std::make_unique<WinkelParamInput>(*this, mode, control);
  AddInput(input.get());
  return input;
}

int32_t WinkelParameter::GetInt() const { return TruncToInt(AngleToDisplay(value) + 0.5); }

std::string WinkelParameter::GetText(int32_t) const { return FormatNumber(AngleToDisplay(value), Desc().decimals); }

void WinkelParamInput::ApplyText() {
  double v = 0.0;
  if (!ReadNumber(v)) return;
  parameter.SetDouble(AngleFromDisplay(v));
  Notify();
}

std::vector<WinkelParamInput::MenuItem> WinkelParamInput::ValueMenuItems() const {
  std::vector<MenuItem> items;
  if (mode != kWorkingCopy) {
    for (uint32_t i = 0; i < 4; ++i) {
      const uint32_t id = 1900 + i;
      items.push_back({id, std::string(tirk::res::Text(21006 + i)),
                       GetParamShell().CommandAvailable(static_cast<int32_t>(id))});
    }
    items.push_back({0, {}});
  }
  for (int32_t i = 0; i < g_recent.count; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", AngleToDisplay(g_recent.entries[i]));
    items.push_back({1904 + static_cast<uint32_t>(i), text});
  }
  return items;
}

void WinkelParamInput::OnValueMenuCommand(uint32_t id) {
  if (id >= 1900 && id <= 1903) {
    if (GetParamShell().CommandAvailable(static_cast<int32_t>(id)))
      PostToActiveViewAndFocus(kMsgCommandNotify, control ? control->ControlId() : parameter.id, id);
  } else if (id >= 1904 && id < 1904 + static_cast<uint32_t>(g_recent.count)) {
    parameter.SetDouble(g_recent.entries[id - 1904]);
    Notify();
  }
  if (mode != kWorkingCopy) FocusActiveView();
}
