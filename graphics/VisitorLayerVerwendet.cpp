#include "graphics/VisitorLayerVerwendet.h"

#include "model/ALayerTabelle.h"
#include "model/AObj.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"

VisitorLayerVerwendet::VisitorLayerVerwendet(ALayerTabelle* table) : m_table(table) {
  if (!m_table) return;
  for (int32_t i = 0; i < m_table->GetLayerCount(); ++i) m_table->SetVisibleMark(i, 0);
}

void VisitorLayerVerwendet::VisitLayerRef(Ao::OTyp* object, int16_t& layer) {
  const int32_t v = layer;
  const int32_t n = LayerOfStored(v);
  if (!m_table || n >= m_table->GetLayerCount()) return;
  const ObjRef* r = object ? object->ref : nullptr;
  const bool opening = r && r->objClass == Ao::WandDB::kObjClass &&
                       (r->typeCode == Ao::WandDB::kTypeCode || r->typeCode == Ao::WandNische::kTypeCode);
  if (layerTestOff > 0 || opening) {
    m_table->SetUsedIndirectly(n, 1);
    return;
  }
  m_table->SetUsed(n, 1);
  if (v < 0)
    m_table->SetOff(n, 1);
  else
    m_table->SetVisibleMark(n, 1);
}
