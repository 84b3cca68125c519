#pragma once

#include "geom/UmrissIterator.h"

#include <cstdint>
#include <vector>

#include "geom/Vektor2.h"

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

// The cut of an outline's contours with the plane z = level: the points
// where the next contour crosses it (a vertex on the plane counted once, by
// the segment that leaves it upwards), sorted along the wider extent of
// the points, so that pairs 0-1, 2-3, ... bound the inside stretches.
class USchnittZ : public USchnitt {
 public:
  explicit USchnittZ(UmrissIterator& iterator) : USchnitt(iterator) {}
  // 0 when the iterator has no further contour.
  int32_t Cut(double z);
  const std::vector<Vektor2>& Results() const { return results_; }

  int32_t Compare(const Punkt3D& point) override;
  void Crossing() override;

 private:
  double level_ = 0.0;
  std::vector<Vektor2> results_;
};
