#include "io/DrawingParameters.h"

#include "store/ParamStorage.h"

#include <cmath>

namespace {

constexpr int32_t kFirstId = 5000;
constexpr int32_t kLastId = 6999;

DrawingParameters& Base() {
  static DrawingParameters base;
  return base;
}

DrawingParameters* g_installed = nullptr;

}  // namespace

bool DrawingParameters::Has(int32_t id) { return id >= kFirstId && id <= kLastId; }
int32_t DrawingParameters::Kind(int32_t) { return 0; }

double DrawingParameters::GetDouble(int32_t id) {
  const auto it = m_values.find(id);
  if (it != m_values.end()) return it->second;
  // A font parameter names font 1 until it is set.
  return PARCODE(id - kFirstId) == -2 ? 1.0 : 0.0;
}

void DrawingParameters::SetDouble(int32_t id, double value) {
  if (Has(id)) m_values[id] = value;
}

int32_t DrawingParameters::GetInt(int32_t id) {
  const double v = GetDouble(id);
  return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? static_cast<int32_t>(std::lround(v)) : 0;
}

void DrawingParameters::SetInt(int32_t id, int32_t value) { SetDouble(id, value); }

std::u16string DrawingParameters::GetText(int32_t id) {
  const auto it = m_texts.find(id);
  return it == m_texts.end() ? std::u16string() : it->second;
}

void DrawingParameters::SetText(int32_t id, std::u16string_view text) {
  if (Has(id)) m_texts[id] = std::u16string(text);
}

double DrawingParameters::GetHeight(int32_t id) { return GetDouble(id); }
void DrawingParameters::SetHeight(int32_t id, double value) { SetDouble(id, value); }

void DrawingParameters::CadFontMetrics(int32_t, double& ascent, double& leading) {
  // The program's CAD font: a cap height of 0.8 of the body, the rest leading.
  ascent = 0.8;
  leading = 0.2;
}

void DrawingParameters::Reset() {
  m_values.clear();
  m_texts.clear();
}

DrawingParameters& GetDrawingParameters() { return g_installed ? *g_installed : Base(); }

DrawingParameters* SetDrawingParameters(DrawingParameters* parameters) {
  DrawingParameters* previous = g_installed;
  g_installed = parameters;
  return previous;
}
