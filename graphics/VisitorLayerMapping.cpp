#include "graphics/VisitorLayerMapping.h"

#include "model/ALayerTabelle.h"
#include "model/AObj.h"
#include "store/MemMem.h"

void VisitorLayerMapping::VisitLayerRef(Ao::OTyp* object, int16_t& layer) {
  const int32_t v = layer;
  if (!m_table) return;
  const int32_t m = m_table->GetMapping(LayerOfStored(v));
  // A layer without a mapping keeps its element where it is.
  if (m < 0) return;
  const int32_t value = v >= 0 ? m : ~m;
  if (value != v) StoreLayer(object, layer, value);
}

void VisitorLayerMapping::VisitLayerListRef(int32_t holder) {
  if (m_table && holder > 0) MapLayerList(holder, *m_table);
}

void VisitorLayerMapping::VisitListUntil(int32_t cursor, int32_t stop) {
  int32_t cell = cursor;
  int32_t obj = 0;
  while (cell > 0 && cell != stop && MemListNext(cell, obj)) VisitObject(obj, 0);
}
