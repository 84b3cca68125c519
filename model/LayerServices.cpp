#include "model/LayerServices.h"

#include "model/ALayerTabelle.h"

#include <algorithm>
#include <climits>

namespace {

const ALayer* LayerOf(int32_t stored) {
  const int32_t n = stored < 0 ? ~stored : stored;
  const ALayerTabelle& table = LayerTableInUse();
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

int32_t ShiftLayerNumber(int32_t number, int32_t offset) {
  const int64_t s = static_cast<int64_t>(number) + offset;
  const int64_t r = number % 100;
  int64_t result = s;
  if (number > 0 && s < 0) result = s - 2 * r + 100;
  if (number < 0 && s > 0) result = s - 2 * r - 100;
  return static_cast<int32_t>(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
}
