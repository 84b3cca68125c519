#include "params/KernelMessageServices.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <string>

#include "app/ErrorReport.h"
#include "model/Biblist.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/Parameter.h"
#include "params/WinkelParameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/KernelText.h"

namespace {

constexpr int32_t kKernelTexts = 11000;
constexpr int32_t kMessages = 10000;
constexpr int32_t kGonSuffix = 13081;
constexpr int32_t kGonText = 451;
constexpr int32_t kParAngleUnit = 5006;

int32_t MessageId(int32_t n) { return n < kMessages ? n + kMessages : n; }

std::u16string Wide(std::string_view text) { return tirk::platform::Utf8ToUtf16(std::string(text)); }

}  // namespace

void CADMESSAGE(const int32_t& n) {
  std::string text;
  if (n != 0) {
    text = std::string(tirk::res::Text(n < kKernelTexts ? n + kKernelTexts : n));
    if (text.empty()) text = "Message: " + std::to_string(n) + "\n";
  }
  GetParamShell().SetMessageText(text);
}

void CADTEXT(const int32_t& n, char16_t* buffer, const int32_t& capacity) {
  std::string_view text = tirk::res::Text(n + kKernelTexts);
  std::string fallback;
  if (text.empty() && n == kGonText) text = tirk::res::Text(kGonSuffix);
  if (text.empty()) {
    fallback = "CadText: " + std::to_string(n) + "\n";
    text = fallback;
  }
  const std::u16string wide = Wide(text);
  const std::size_t c = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
  const std::size_t copied = std::min(c, wide.size());
  std::copy_n(wide.begin(), copied, buffer);
  std::fill(buffer + copied, buffer + c, u'\0');
}

int32_t CADHASTEXT(const int32_t& n) { return tirk::res::Text(MessageId(n)).empty() ? 0 : 1; }

int32_t CADMSGBOX(const int32_t& n, const int32_t& force) {
  if (force != 1 && GetParamShell().MacroIsRunning()) return 1;
  SetPendingError(MessageId(n), 0);
  ShowPendingError(nullptr);
  return 0;
}

void CADERROR(const int32_t& id, const int32_t& value, const char* text, const int32_t& length) {
  char16_t wide[512];
  FStrToWide(text, length, wide, 512);
  SetPendingError(id, value, tirk::platform::Utf16ToUtf8(wide));
}

void CADSHOWERROR() { ShowPendingError(nullptr); }

int32_t CADTEXTBOX(const char* text, int32_t length) {
  char16_t wide[256];
  FStrToWide(text, length, wide, 256);
  return ShowWarning(nullptr, tirk::platform::Utf16ToUtf8(wide));
}

double PARGETD(const int32_t& n, int32_t& missing) {
  missing = 1;
  if (n + 5000 <= 0) return 0.0;
  const Parameter* p = FindParameter(n + 5000);
  if (!p) return 0.0;
  missing = 0;
  return p->GetDouble();
}

void PARSETD(const int32_t& n, const double& value) {
  if (n + 5000 <= 0) return;
  if (Parameter* p = FindParameter(n + 5000)) p->SetDouble(value);
  if (GetParamShell().MacroIsRunning()) GetParamShell().InputParameter(n + 5000);
}

int32_t WINKELEINHEIT() {
  const Parameter* p = FindParameter(kParAngleUnit);
  const int32_t unit = p ? p->GetInt() : 1;
  SetAngleUnit(unit);
  return unit;
}

double WINKELZURAD(const double& angle) {
  return angle * std::numbers::pi / (GetAngleUnit() == 2 ? 200.0 : 180.0);
}

double WINKELVONRAD(const double& radians) {
  return radians / std::numbers::pi * (GetAngleUnit() == 2 ? 200.0 : 180.0);
}

int32_t DATUMHEUTE() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int32_t ParamIdShift(int32_t n, int32_t toId) { return toId != 0 ? n + 5000 : n - 5000; }

void BIBLISTLEER() { GetBiblist().Reset(); }
