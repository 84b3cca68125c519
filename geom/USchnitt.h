#pragma once

#include "geom/UmrissIterator.h"

#include <cstdint>

// The outline-section base: walks an outline through its iterator and hands
// every point to the subclass for a side code (Compare) and every straight
// edge for a crossing test (Crossing). Only the straight-element walk is here;
// the arc handlers keep their empty defaults.
class USchnitt {
 public:
  explicit USchnitt(UmrissIterator& iterator) : iter_(iterator) {}
  virtual ~USchnitt() = default;

  // Side code of a point: -1, 0 or 1.
  virtual int32_t Compare(const Punkt3D& /*point*/) { return 0; }
  // The edge from prevPt_ to curPt_, with their side codes.
  virtual void Crossing() {}
  // Arc element (1 for a counter-clockwise arc); nothing in the base.
  virtual void ArcCrossing(int32_t /*ccw*/) {}
  virtual void FourPointArc() {}

  // 0 when the outline has no first point, else 1 after the walk.
  int32_t Run();

 protected:
  UmrissIterator& iter_;
  int32_t prevCode_ = 0;
  int32_t curCode_ = 0;
  Punkt3D prevPt_;
  Punkt3D curPt_;
  Punkt3D arcPt_[3];
};
