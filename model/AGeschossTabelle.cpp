#include "model/AGeschossTabelle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

// String-table id of the display name of entry 0.
constexpr int kAllesTextId = 12099;

}  // namespace

AGeschossTabelle::AGeschossTabelle() { Add(nullptr, true); }

AGeschossTabelle::AGeschossTabelle(const AGeschossTabelle& other) : AGeschossTabelle() { *this = other; }

AGeschossTabelle::~AGeschossTabelle() = default;

AGeschossTabelle& AGeschossTabelle::operator=(const AGeschossTabelle& source) {
  if (this == &source) return *this;
  m_count = 0;
  for (int32_t i = 0; i < source.m_count; ++i) Add(&source.m_storeys[i], true);
  m_name = source.m_name;
  if (source.m_current >= 0 && source.m_current < m_count) SetCurrent(source.m_current);
  return *this;
}

void AGeschossTabelle::Add(const AGeschoss* source, bool append) {
  if (m_count == m_capacity) {
    const int32_t step = std::max(kGrowth, m_capacity);
    auto grown = std::make_unique<AGeschoss[]>(static_cast<std::size_t>(m_capacity) + static_cast<std::size_t>(step));
    for (int32_t i = 0; i < m_count; ++i) grown[i] = std::move(m_storeys[i]);
    m_storeys = std::move(grown);
    m_capacity += step;
  }
  const int32_t n = m_count;
  ++m_count;
  if (append) {
    if (source) m_storeys[n] = *source;
    return;
  }
  for (int32_t k = n - 1; k >= 1; --k) m_storeys[k + 1] = m_storeys[k];
  if (source) m_storeys[1] = *source;
  if (m_current != 0) ++m_current;
}

int32_t AGeschossTabelle::Clamp(int32_t index) const {
  if (index < 0 || m_count <= 0) return 0;
  return std::min(index, m_count - 1);
}

AGeschoss* AGeschossTabelle::GetGeschoss(int32_t index) { return &m_storeys[Clamp(index)]; }

const AGeschoss* AGeschossTabelle::GetGeschoss(int32_t index) const { return &m_storeys[Clamp(index)]; }

void AGeschossTabelle::SetCurrent(int32_t i) {
  if (i < 0 || i >= m_count) return;
  m_current = i;
  for (int32_t k = 0; k < m_count; ++k) m_storeys[k].flags &= ~AGeschoss::kCurrent;
  m_storeys[i].flags |= AGeschoss::kCurrent | AGeschoss::kShown;

  // The run of shown storeys around the current one; entry 0 never belongs to it.
  int32_t lo = i;
  for (int32_t k = i; k > 0 && (GetGeschoss(k)->flags & AGeschoss::kShown); --k) lo = k;
  int32_t hi = i;
  for (int32_t k = i; k < m_count && k > 0 && (GetGeschoss(k)->flags & AGeschoss::kShown); ++k) hi = k;

  // From the top of the walls below the lowest shown storey to the top of
  // the walls of the highest one.
  m_rangeBottom = GetGeschoss(lo)->floorLevel;
  if (lo > 1) m_rangeBottom -= GetGeschoss(lo - 1)->slabThickness;
  m_rangeTop = GetGeschoss(hi)->floorLevel + GetGeschoss(hi)->wallHeight;
}

void AGeschossTabelle::GetReferenceRange(double& bottom, double& top) const {
  bottom = m_rangeBottom;
  top = m_rangeTop;
}

void AGeschossTabelle::SetName(const char16_t* text) {
  if (text)
    m_name = text;
  else
    m_name.clear();
}

const char16_t* AGeschossTabelle::GetStoreyName(int32_t index) const {
  static std::u16string buffer;
  const int32_t k = Clamp(index);
  if (k == 0)
    buffer = tirk::platform::Utf8ToUtf16(tirk::res::Text(kAllesTextId));
  else
    buffer = m_storeys[k].name;
  return buffer.c_str();
}

int32_t AGeschossTabelle::GetNumber(int32_t index) const {
  const int32_t k = std::min(index, m_count - 1);
  return k >= 1 ? m_storeys[k].number : 0;
}

bool AGeschossTabelle::IsShown(int32_t index) const {
  const int32_t k = std::min(index, m_count - 1);
  return k >= 1 && (m_storeys[k].flags & AGeschoss::kShown) != 0;
}

void AGeschossTabelle::SetShown(int32_t index) { GetGeschoss(index)->flags |= AGeschoss::kShown; }

void AGeschossTabelle::ClearFlags(int32_t index) { GetGeschoss(index)->flags = 0; }

void AGeschossTabelle::Reset() {
  m_name = u"-";
  m_storeys.reset();
  m_capacity = 0;
  m_count = 0;
  m_current = 0;
  Add(nullptr, true);
}

void AGeschossTabelle::CopySorted(AGeschossTabelle& source) {
  constexpr double kTaken = 1e20;
  m_count = 1;
  if (source.m_count < 2) return;

  // Lowest section height first; of equal heights the lower index. What
  // lies at 1e20 or above (or is no number) is left out; the source's taken
  // entries are marked with 1e20.
  std::vector<int32_t> order;
  order.reserve(static_cast<std::size_t>(source.m_count - 1));
  for (int32_t i = 1; i < source.m_count; ++i)
    if (source.m_storeys[i].sectionHeight < kTaken) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&source](int32_t a, int32_t b) {
    return source.m_storeys[a].sectionHeight < source.m_storeys[b].sectionHeight;
  });
  for (int32_t i : order) {
    Add(&source.m_storeys[i], true);
    source.m_storeys[i].sectionHeight = kTaken;
  }
  if (m_count < 2) return;

  // Old tables knew only section heights: the floor lies one unit below
  // the cut and the walls reach the next floor (two units for the top one).
  double above = m_storeys[m_count - 1].sectionHeight + 1.0;
  for (int32_t i = m_count - 1; i >= 1; --i) {
    AGeschoss& s = m_storeys[i];
    s.floorLevel = s.sectionHeight - 1.0;
    s.wallHeight = std::max(0.0, above - s.floorLevel);
    above = s.floorLevel;
  }

  // Number from the storey nearest to height 0 up and down.
  int32_t k = -1;
  double nearest = kTaken;
  for (int32_t i = 1; i < m_count; ++i) {
    if (std::fabs(m_storeys[i].floorLevel) < nearest) {
      nearest = std::fabs(m_storeys[i].floorLevel);
      k = i;
    }
  }
  if (k < 0) return;
  auto nearZero = [](double v) { return std::fabs(v) <= 1e-6; };
  m_storeys[k].number = 0;
  double a = m_storeys[k].floorLevel + m_storeys[k].wallHeight + m_storeys[k].slabThickness;
  for (int32_t i = k + 1; i < m_count; ++i) {
    AGeschoss& s = m_storeys[i];
    s.number = m_storeys[i - 1].number + 1;
    if (nearZero(a)) a = 0.0;
    s.floorLevel = a;
    a += s.wallHeight + s.slabThickness;
  }
  a = m_storeys[k].floorLevel;
  for (int32_t i = k - 1; i >= 1; --i) {
    AGeschoss& s = m_storeys[i];
    s.number = m_storeys[i + 1].number - 1;
    if (nearZero(a)) a = 0.0;
    s.floorLevel = a - s.wallHeight - s.slabThickness;
    a = s.floorLevel;
  }
}
