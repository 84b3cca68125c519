#pragma once

#include "geom/Punkt3D.h"

#include <cstdint>

// The outline iterator base: walks an outline element by element. Every
// operation has the base's default answer (no regions, no elements), so a
// derived iterator overrides only what its outline has. Element kinds: 1
// straight, 2 and 4 arcs, 8 four-point arc, 14 and 15 region starts.
//
// Only the operations that the triangulation engine walks are declared here;
// the hatching and outline code extends this base with the 2D forms, the arc
// readers and the queries.
class UmrissIterator {
 public:
  virtual ~UmrissIterator() = default;
  // Back to the first element.
  virtual void Reset() {}
  // The first point, result 1; 0 when there is none.
  virtual int32_t FirstPoint(Punkt3D& point) {
    int32_t kind = 0;
    return NextRegion(point, kind);
  }
  // Reads the element at the position and moves on; 1 when it starts a region.
  virtual int32_t NextRegion(Punkt3D& /*point*/, int32_t& /*kind*/) { return 0; }
  // 1 and kind 1 when the element at the position is straight (and moves on);
  // otherwise 0 with the kind reported.
  virtual int32_t NextLine(int32_t& kind) {
    kind = 0;
    return 0;
  }
  // The point of the element last passed.
  virtual void GetPoint(Punkt3D& /*point*/) {}
};
