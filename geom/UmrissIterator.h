#pragma once

#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"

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

  // The plane walk of outlines with arcs (the hatch outline): a contour's
  // start in x and y; the next segment including the one that closes the
  // contour; the end point, the arc's end and centre, the elliptic arc's end,
  // centre and semi-axis vectors; the arc's radius and the points where it
  // is extreme in x or y.
  virtual int32_t NextContour2D(Vektor2& /*start*/, int32_t& /*kind*/) { return 0; }
  virtual int32_t NextSegmentClosing(int32_t& /*kind*/) { return 0; }
  virtual void GetEnd2D(Vektor2& /*end*/) {}
  virtual void GetArc(Punkt3D& /*end*/, Punkt3D& /*centre*/) {}
  virtual void GetArc2D(Vektor2& /*end*/, Vektor2& /*centre*/) {}
  virtual void GetCurve(Punkt3D& /*end*/, Punkt3D& /*centre*/, Punkt3D& /*a*/, Punkt3D& /*b*/) {}
  virtual void GetCurve2D(Vektor2& /*end*/, Vektor2& /*centre*/, Vektor2& /*a*/, Vektor2& /*b*/) {}
  virtual double GetSegmentValue() { return 0.0; }
  virtual int32_t GetSegmentPoints(const Vektor2*& /*points*/) { return 0; }

  // A contour's start in x and y without its kind.
  int32_t FirstPoint2D(Vektor2& start) {
    int32_t kind = 0;
    return NextContour2D(start, kind);
  }
  // Element data no iterator here provides (three values).
  virtual void GetSegmentExtra(double& /*a*/, double& /*b*/, double& /*c*/) {}
  // To the element at the position: 1 when it is the end or starts a
  // contour; the position of the next element.
  virtual int32_t Seek(int32_t /*position*/) { return 0; }
  virtual int32_t Tell() { return 0; }
};
