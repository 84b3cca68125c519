#pragma once

#include <cstdint>

#include "model/KindRecord.h"
#include "model/ModelVisitors.h"

namespace Ao {

// What the light kinds do alike: the dump shows their layer, and the
// visitors' light routines draw and snap them. A light kind derives from
// LightRecord<its kind> and adds its fields after the layer.
template <ElementKind K>
class LightRecord : public KindRecord<K> {
 public:
  void Dump(VisitorDump& visitor) override { DumpLayer(visitor, *this, layer); }
  void Draw(VisitorGraf& visitor) override {
    if (const auto draw = GetModelVisitorOps().drawLight) draw(visitor, *this);
  }
  void Snap(VisitorSnap& visitor) override {
    if (const auto snap = GetModelVisitorOps().snapLight) snap(visitor, *this);
  }

  int16_t layer = 0;  // offset 8
};

}  // namespace Ao
