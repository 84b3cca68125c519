#pragma once

#include "model/KindRecord.h"
#include "model/ModelVisitors.h"

namespace Ao {

// What the film kinds (cameras, film sequences, camera paths) do alike: the
// visitors' film routine draws them, and snaps them as drawn. A film kind
// derives from FilmRecord<its kind>.
template <ElementKind K>
class FilmRecord : public KindRecord<K> {
 public:
  void Draw(VisitorGraf& visitor) override {
    if (const auto draw = GetModelVisitorOps().drawFilmObject) draw(visitor, *this);
  }
};

}  // namespace Ao
