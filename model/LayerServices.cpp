#include "model/LayerServices.h"

#include "model/ALayerTabelle.h"

const ALayerTabelle& CurrentLayerTable() { return g_CurLayerTable ? *g_CurLayerTable : g_LayerTable; }

namespace {

const ALayer* LayerOf(int32_t stored) {
  const int32_t n = stored < 0 ? ~stored : stored;
  const ALayerTabelle& table = CurrentLayerTable();
  return n < table.GetLayerCount() ? table.GetLayer(n) : nullptr;
}

}  // namespace

int32_t EBENFARBE(const int32_t& layer) {
  const ALayer* l = LayerOf(layer);
  return l ? l->colour : 1;
}

int32_t EBENLTYP(const int32_t& layer) {
  const ALayer* l = LayerOf(layer);
  return l ? l->lineType : 1;
}

double EBENFAKTOR(const int32_t& layer) {
  const ALayer* l = LayerOf(layer);
  return l ? l->factor : 1.0;
}
