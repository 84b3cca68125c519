#pragma once

#include <cstdint>

#include "commands/VisitorSnap.h"

// Runs over the drawn model like a snap visitor and intersects every
// segment, circle and arc with one cutting figure: a segment (mode 1), an
// arc counter-clockwise (3) or clockwise (4) from P1 to P2 around P3, or a
// full circle (5, P1 = P2). Each hit goes to a hook.
class VisitorSchnitt : public VisitorSnap {
 public:
  VisitorSchnitt() = default;

  int32_t TestSegment(const Punkt3D& p, const Punkt3D& q, const int32_t* numbers) override;
  void EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  void EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                      const Punkt3D& v, int32_t startTag, int32_t endTag) override;

  virtual void OnSegmentHit(const Punkt3D& p, const Punkt3D& q, const int32_t* numbers);
  virtual void OnCircleHit();
  virtual void OnArcHit();
  virtual void OnSectionHit() {}

  // Sets the cutting figure.
  void SetFigure(int32_t kind, const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& p3);

  int32_t mode = 0;
  Punkt3D P1, P2, P3;
  Punkt3D H1, H2;
  int32_t hitCount = 0;

 private:
  // The cutting figure against the arc s to e around c (counter-clockwise;
  // s = e is the full circle); hits into H1, H2.
  int32_t CutArc(const Punkt3D& s, const Punkt3D& e, const Punkt3D& c);
};

// The intersection snap: keeps the hit nearest to the search point within
// the tolerance and the search box.
class VisitorSchnittF4 : public VisitorSchnitt {
 public:
  void OnSectionHit() override;
};

// Chain dimensioning along a line: every model segment that the line
// crosses and whose two end points are stored goes to the dimension-chain
// input (the hook of SnapKernelHooks); circles and arcs are not cut.
class VisitorSchnittMK : public VisitorSchnitt {
 public:
  void EllipseOut(const Punkt3D&, const Punkt3D&, const Punkt3D&, int32_t) override {}
  void EllipticArcOut(const Punkt3D&, const Punkt3D&, const Punkt3D&, const Punkt3D&, const Punkt3D&, int32_t,
                      int32_t) override {}
  void OnSegmentHit(const Punkt3D& p, const Punkt3D& q, const int32_t* numbers) override;
  // Every crossing counts, wherever it lies.
  int32_t HitsInClipBox() const override { return 0; }
  // Inside a block its macro points are tagged (the kernel's block depth
  // says how deep).
  void VisitVBlock(Ao::OTyp& object) override;

  int32_t blockDepthMK = 0;
};

// Cutting model elements along a drawn line: every hit becomes a new point
// of the point store, recorded with the path of the elements being drawn.
// Each entry of the result list is a kernel list: the point's number, then
// the element path from the innermost element outwards.
class VisitorSchnittDefLine : public VisitorSchnitt {
 public:
  void OnSectionHit() override;

  int32_t results = 0;  // head of the result list
};
