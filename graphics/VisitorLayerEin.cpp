#include "graphics/VisitorLayerEin.h"

#include "kernel/KernelServices.h"
#include "model/ALayerTabelle.h"
#include "model/AObj.h"

namespace {

constexpr int32_t kDrawMode = 1;

}  // namespace

void VisitorLayerEin::VisitLayerRef(Ao::OTyp* object, int16_t& layer) {
  const int32_t v = layer;
  if (v >= 0 || !Meet(~v)) return;
  StoreLayer(object, layer, ~v);
  m_table.SetOff(~v, 0);
  if (object && object->ref) Services().ZEIGELEM(object->ref->objectNumber, kDrawMode);
  Rewritten(object);
}
