#include "model/AGeschossVerwaltung.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/Settings.h"
#include "model/AGeschossTabelle.h"
#include "model/LayerText.h"
#include "model/StoreyTables.h"

namespace {

constexpr const char* kFloorSorting = "FloorSorting";

double SnapZero(double v) { return std::fabs(v) <= 1e-6 ? 0.0 : v; }

void ShiftHeights(AGeschoss& s, double d) {
  s.sectionHeight += d;
  s.from3D += d;
  s.to3D += d;
  s.from2D += d;
  s.to2D += d;
}

}  // namespace

void AGeschossTabelle::Restack(int32_t anchor, int moveHeights) {
  if (anchor < 1 || anchor >= m_count) return;
  const AGeschoss& a = m_storeys[anchor];
  double s = a.floorLevel + a.wallHeight + a.slabThickness;
  int32_t n = a.number + 1;
  for (int32_t i = anchor + 1; i < m_count; ++i) {
    AGeschoss& g = m_storeys[i];
    g.number = n++;
    s = SnapZero(s);
    if (moveHeights) ShiftHeights(g, s - g.floorLevel);
    g.floorLevel = s;
    s += g.wallHeight + g.slabThickness;
  }
  s = a.floorLevel;
  n = a.number;
  for (int32_t i = anchor - 1; i >= 1; --i) {
    AGeschoss& g = m_storeys[i];
    g.number = --n;
    s = SnapZero(s);
    const double d = (s - g.wallHeight - g.slabThickness) - g.floorLevel;
    g.floorLevel += d;
    if (moveHeights) ShiftHeights(g, d);
    s = g.floorLevel;
  }
}

void AGeschossTabelle::DeleteStorey(int32_t x) {
  if (x < 1 || x >= m_count) return;
  const int32_t c = m_current;
  for (int32_t k = x; k + 1 < m_count; ++k) m_storeys[k] = m_storeys[k + 1];
  --m_count;
  if (x > 1 && x < m_count) Restack(m_storeys[x].number < 1 ? x : x - 1, 1);
  if (c == x) {
    SetCurrent(0);
  } else if (c > x) {
    SetCurrent(c - 1);
  }
}

void AGeschossTabelle::SetGeschoss(int32_t index, const AGeschoss& storey) {
  const int32_t k = std::min(index, m_count - 1);
  if (k >= 1) m_storeys[k] = storey;
}

int32_t AGeschossTabelle::FindByText(const char16_t* text) const {
  if (!text) throw std::invalid_argument("FindByText: null text");
  const std::u16string_view t(text);
  const std::u16string first(GetStoreyName(0), 0, 1);
  if (tirk::model::EqualNoCase(t, first)) return 0;
  int32_t n = 0;
  if (t.empty() || t[0] != u'0') {
    if (!tirk::model::LeadingNumber(t, n) || n == 0) return -1;
  }
  for (int32_t i = 1; i < m_count; ++i)
    if (m_storeys[i].number == n) return i;
  return -1;
}

void AppendStoreyTable(const AGeschossTabelle& source) {
  if (g_StoreyTableCount >= kStoreyTableMax) return;
  g_StoreyTables[g_StoreyTableCount] = source;
  ++g_StoreyTableCount;
}

int32_t DeleteStoreyTable(int32_t k) {
  if (k < 1) return 0;
  if (k >= g_StoreyTableCount) return g_StoreyTableCount;
  for (int32_t i = k; i + 1 < g_StoreyTableCount; ++i) g_StoreyTables[i] = g_StoreyTables[i + 1];
  return --g_StoreyTableCount;
}

bool IsFloorSortingReversed() { return IniReadEinstellungenInt(kFloorSorting, 1) == 2; }

void ToggleFloorSorting() { IniWriteEinstellungenInt(kFloorSorting, IsFloorSortingReversed() ? 1 : 2); }
