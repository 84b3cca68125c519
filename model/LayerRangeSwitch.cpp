#include "model/LayerRangeSwitch.h"

#include "model/ALayerTabelle.h"

#include <algorithm>
#include <string>

namespace {

bool Switchable(const ALayerTabelle& t, int32_t n) { return n >= 0 && !t.IsDeleted(n) && !t.IsFrozen(n); }

// Switched off, a layer loses its visible mark; one that is off with the
// mark set is switched on first, so that it ends off without it.
bool SwitchOne(ALayerTabelle& t, int32_t n, bool on) {
  bool changed = false;
  if (on) {
    changed = t.SetOff(n, 0) != 0;
  } else {
    if (t.IsOff(n) && t.HasVisibleMark(n)) t.SetOff(n, 0);
    if (t.SetOff(n, 1) != 0) {
      t.SetVisibleMark(n, 0);
      changed = true;
    }
  }
  if (t.SetMixed(n, 0) != 0) changed = true;
  return changed;
}

}  // namespace

bool SwitchLayerRange(ALayerTabelle& table, int32_t from, int32_t to, int32_t step, bool on) {
  const int64_t lo = std::min(from, to), hi = std::max(from, to);
  const int64_t by = step < 2 ? 1 : step;
  bool changed = false;
  for (int64_t n = lo; n <= hi; n += by) {
    const std::string name = std::to_string(n);
    const int32_t layer = table.FindName(std::u16string(name.begin(), name.end()));
    if (Switchable(table, layer)) changed |= SwitchOne(table, layer, on);
  }
  return changed;
}

void SwitchAllLayers(ALayerTabelle& table, bool on) {
  for (int32_t n = 0; n < table.GetLayerCount(); ++n)
    if (Switchable(table, n)) SwitchOne(table, n, on);
}

std::optional<int32_t> LayerRangeFieldNumber(const ALayerTabelle& table, const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t end = text.size();
  while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  if (i == end || end - i > 9) return std::nullopt;
  int64_t value = 0;
  for (size_t k = i; k < end; ++k) {
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
    value = value * 10 + (text[k] - '0');
  }
  int32_t low = 0, high = 0;
  table.GetNumberRange(low, high);
  if (value < low || value >= high) return std::nullopt;
  return static_cast<int32_t>(value);
}
