#include "graphics/VisitorLayerObjektOnOff.h"

#include "model/ALayerTabelle.h"
#include "model/AObj.h"

void VisitorLayerObjektOnOff::VisitLayerRef(Ao::OTyp* object, int16_t& layer) {
  const int32_t v = layer;
  const int32_t n = LayerOfStored(v);
  if (!m_table || n >= m_table->GetLayerCount()) return;
  const int32_t value = m_table->IsOff(n) ? ~n : n;
  if (value != v) StoreLayer(object, layer, value);
}
