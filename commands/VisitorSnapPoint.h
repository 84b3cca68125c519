#pragma once

#include <cstdint>

#include "commands/VisitorSnap.h"

// The snap walk that lands only on defining points: segment ends, polygon
// vertices, centres and ends of circles and arcs, the reference point of a
// text. The nearest point within the tolerance wins, in plan or, after
// SetZ, in space.
class VisitorSnapPoint : public VisitorSnap {
 public:
  VisitorSnapPoint();

  // The search height; distances are measured in space from now on.
  void SetZ(double z);
  // 1 when the point became the best candidate.
  virtual int32_t TestPoint(const Punkt3D& p, int32_t number);

  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override;
  void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;
  void PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  int32_t EllipseClip(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  void EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  int32_t EllipticArcClip(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                          const Punkt3D& v, int32_t startTag, int32_t endTag) override;
  void EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                      const Punkt3D& v, int32_t startTag, int32_t endTag) override;

  int32_t distance3D = 0;

 protected:
  // Neither a section, a floor plan nor a view with a storey section.
  int32_t PlainView() const;
  // A view point offered as a zero-length segment when the view shows it.
  void OfferIfVisible(const Punkt3D& p, int32_t number);
};

// Dimension input: only stored points, and inside blocks only the blocks'
// reference points.
class VisitorSnapPointMK : public VisitorSnapPoint {
 public:
  VisitorSnapPointMK() = default;
  int32_t TestPoint(const Punkt3D& p, int32_t number) override;
  void VisitVBlock(Ao::OTyp& object) override;

  int32_t blockNesting = 0;
};

// Moving points: only stored points.
class VisitorSnapPointPVER : public VisitorSnapPoint {
 public:
  VisitorSnapPointPVER() = default;
  int32_t TestPoint(const Punkt3D& p, int32_t number) override;
};

// The kernel offers one of its temporary points (point number by reference)
// to a point visitor; other visitors ignore it. The point counts as computed
// (number 0).
void OfferKernelPoint(VisitorSnap* visitor, const int32_t* point);
