#include "graphics/VisitorLayerAus.h"

#include <algorithm>

#include "kernel/KernelServices.h"
#include "model/ALayerTabelle.h"
#include "model/AObj.h"
#include "store/MemMem.h"

namespace {

constexpr uint8_t kMarked = 1;
constexpr uint8_t kMet = 2;
constexpr int32_t kEraseMode = 0;

}  // namespace

VisitorLayerAus::VisitorLayerAus()
    : m_table(LayerTableInUse()), m_marks(static_cast<std::size_t>(std::max(m_table.GetLayerCount(), 0)), 0) {
  openingVisits = 0;
}

void VisitorLayerAus::MarkRange(int32_t first, int32_t last) {
  const int32_t end = std::min(last, static_cast<int32_t>(m_marks.size()) - 1);
  for (int32_t i = std::max(first, 0); i <= end; ++i) m_marks[static_cast<std::size_t>(i)] = kMarked;
}

int32_t VisitorLayerAus::Mark(int32_t n) const {
  return n >= 0 && n < static_cast<int32_t>(m_marks.size()) ? m_marks[static_cast<std::size_t>(n)] : 0;
}

bool VisitorLayerAus::Meet(int32_t n) {
  if (Mark(n) == 0) return false;
  m_marks[static_cast<std::size_t>(n)] = kMet;
  return true;
}

void VisitorLayerAus::Rewritten(Ao::OTyp* object) {
  if (object && object->ref) m_changed = LISPUSH(m_changed, object->ref->objectNumber);
}

void VisitorLayerAus::VisitLayerRef(Ao::OTyp* object, int16_t& layer) {
  const int32_t v = layer;
  if (v < 0 || !Meet(v)) return;
  m_table.SetOff(v, 0);
  if (object && object->ref) Services().ZEIGELEM(object->ref->objectNumber, kEraseMode);
  m_table.SetOff(v, 1);
  StoreLayer(object, layer, ~v);
  Rewritten(object);
}

int32_t VisitorLayerAus::ApplyUnmetLayers(int32_t mode) {
  int32_t list = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(m_marks.size()); ++i) {
    if (m_marks[static_cast<std::size_t>(i)] != kMarked) continue;
    if (mode == 1 && m_table.SetOff(i, 1) == 0) continue;
    if (mode == 2 && m_table.SetOff(i, 0) == 0) continue;
    list = LISPUSH(list, i);
  }
  return list;
}
