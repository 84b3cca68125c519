#include "graphics/VisitorLayerNeu.h"

#include "model/ALayerTabelle.h"
#include "model/AObj.h"
#include "model/LayerServices.h"

void VisitorLayerNeu::VisitLayerRef(Ao::OTyp* object, int16_t& layer) {
  if (m_mode == 0) {
    StoreLayer(object, layer, m_target);
    return;
  }
  const int32_t v = layer;
  const int32_t n = LayerOfStored(v);
  ALayerTabelle& table = LayerTableInUse();
  if (m_target == 0 || n >= table.GetLayerCount()) {
    if (m_target == 0 && object) object->Update();
    return;
  }
  const int32_t shifted = ShiftLayerNumber(table.GetNumber(n), m_target);
  int32_t t = table.FindNumber(shifted);
  if (t < 0) {
    // A full table answers 0: the element goes to layer 0.
    t = table.AddNumbered(shifted);
    if (t > 0) table.SetOff(t, table.IsOff(n));
  }
  StoreLayer(object, layer, v >= 0 ? t : ~t);
}
