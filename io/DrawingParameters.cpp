#include "io/DrawingParameters.h"

#include "store/ParamStorage.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kFirstId = 5000;
constexpr int32_t kLastId = 6999;
constexpr std::size_t kIds = kLastId - kFirstId + 1;

bool InStore(int32_t id) { return id >= kFirstId && id <= kLastId; }
std::size_t Slot(int32_t id) { return static_cast<std::size_t>(id - kFirstId); }

DrawingParameters& Base() {
  static DrawingParameters base;
  return base;
}

DrawingParameters* g_installed = nullptr;

}  // namespace

struct DrawingParameters::Values {
  std::array<double, kIds> values{};
  std::array<bool, kIds> held{};
  std::array<std::u16string, kIds> texts;
  std::array<bool, kIds> textSet{};
  // The slots of values held and of texts set, each once.
  std::vector<std::size_t> heldSlots;
  std::vector<std::size_t> textSlots;
};

DrawingParameters::DrawingParameters() = default;
DrawingParameters::~DrawingParameters() = default;

bool DrawingParameters::Has(int32_t id) { return InStore(id); }
int32_t DrawingParameters::Kind(int32_t) { return 0; }

double DrawingParameters::GetDouble(int32_t id) {
  if (m_values && InStore(id) && m_values->held[Slot(id)]) return m_values->values[Slot(id)];
  // A font parameter names font 1 until it is set.
  return PARCODE(id - kFirstId) == -2 ? 1.0 : 0.0;
}

void DrawingParameters::SetDouble(int32_t id, double value) {
  if (!InStore(id)) return;
  if (!m_values) m_values = std::make_unique<Values>();
  const std::size_t s = Slot(id);
  if (!m_values->held[s]) {
    m_values->held[s] = true;
    m_values->heldSlots.push_back(s);
  }
  m_values->values[s] = value;
}

int32_t DrawingParameters::GetInt(int32_t id) {
  const double v = GetDouble(id);
  return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? static_cast<int32_t>(std::lround(v)) : 0;
}

void DrawingParameters::SetInt(int32_t id, int32_t value) { SetDouble(id, value); }

std::u16string DrawingParameters::GetText(int32_t id) {
  return m_values && InStore(id) ? m_values->texts[Slot(id)] : std::u16string();
}

void DrawingParameters::SetText(int32_t id, std::u16string_view text) {
  if (!InStore(id)) return;
  if (!m_values) m_values = std::make_unique<Values>();
  const std::size_t s = Slot(id);
  if (!m_values->textSet[s]) {
    m_values->textSet[s] = true;
    m_values->textSlots.push_back(s);
  }
  m_values->texts[s].assign(text);
}

double DrawingParameters::GetHeight(int32_t id) { return GetDouble(id); }
void DrawingParameters::SetHeight(int32_t id, double value) { SetDouble(id, value); }

void DrawingParameters::CadFontMetrics(int32_t, double& ascent, double& leading) {
  // The program's CAD font: a cap height of 0.8 of the body, the rest leading.
  ascent = 0.8;
  leading = 0.2;
}

void DrawingParameters::Reset() {
  if (!m_values) return;
  Values& v = *m_values;
  for (const std::size_t s : v.heldSlots) v.held[s] = false;
  v.heldSlots.clear();
  for (const std::size_t s : v.textSlots) {
    v.textSet[s] = false;
    v.texts[s].clear();
  }
  v.textSlots.clear();
}

DrawingParameters& GetDrawingParameters() { return g_installed ? *g_installed : Base(); }

DrawingParameters* SetDrawingParameters(DrawingParameters* parameters) {
  DrawingParameters* previous = g_installed;
  g_installed = parameters;
  return previous;
}
