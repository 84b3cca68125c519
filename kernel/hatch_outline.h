#pragma once

#include "geom/Box.h"
#include "geom/UmrissIterator.h"
#include "geom/Vektor2.h"

#include <cstdint>

class Trafo2D;

// The hatch outline: flat closed contours in hatch coordinates whose
// segments are lines, circular arcs and elliptic arcs. Each item is one
// segment, from its point to the next item's point or, for the last item of
// a contour, back to the contour's first point. The item array belongs to
// the builder; the outline never allocates.
class SchraffurUmriss {
 public:
  // Segment kinds, and the bit that marks the last item of a contour.
  static constexpr uint8_t kLine = 1;
  static constexpr uint8_t kArcCcw = 2;
  static constexpr uint8_t kArcCw = 4;
  static constexpr uint8_t kElliptic = 8;
  static constexpr uint8_t kContourEnd = 0x20;

  struct Item {
    Vektor2 point;
    uint8_t kind = 0;
    Vektor2 centre;
    // Circular arcs: x holds the radius. Elliptic arcs: the first semi-axis.
    Vektor2 a;
    // Elliptic arcs: the second semi-axis (centre + a cos t + b sin t).
    Vektor2 b;
    // Where the arc is extreme in x or y, in arc order.
    Vektor2 extremes[4];
    int32_t extremeCount = 0;
    int16_t pen = 0;
    int16_t lineType = 0;
  };

  class Iterator : public UmrissIterator {
   public:
    explicit Iterator(SchraffurUmriss* outline) : outline_(outline) {}
    void Reset() override;
    int32_t NextRegion(Punkt3D& start, int32_t& kind) override;
    int32_t NextContour2D(Vektor2& start, int32_t& kind) override;
    int32_t NextSegmentClosing(int32_t& kind) override;
    // The segment walk without the closing segment of each contour.
    int32_t NextLine(int32_t& kind) override;
    void GetPoint(Punkt3D& end) override;
    void GetEnd2D(Vektor2& end) override;
    void GetArc(Punkt3D& end, Punkt3D& centre) override;
    void GetArc2D(Vektor2& end, Vektor2& centre) override;
    void GetCurve(Punkt3D& end, Punkt3D& centre, Punkt3D& a, Punkt3D& b) override;
    void GetCurve2D(Vektor2& end, Vektor2& centre, Vektor2& a, Vektor2& b) override;
    double GetSegmentValue() override;
    int32_t GetSegmentPoints(const Vektor2*& points) override;

   private:
    SchraffurUmriss* outline_;
    int32_t index_ = 0;
    int32_t end_ = 1;
    int32_t contourStart_ = 0;
    int32_t contourEnded_ = 0;
  };

  SchraffurUmriss(int32_t capacity, Item* items);
  virtual ~SchraffurUmriss() = default;
  SchraffurUmriss(const SchraffurUmriss&) = delete;
  SchraffurUmriss& operator=(const SchraffurUmriss&) = delete;

  // Opens the outline for building, empty.
  void Reset();
  void SetAttributes(int16_t pen, int16_t lineType);
  void AddPoint(const Vektor2& p);
  void AddArcCcw(const Vektor2& centre, const Vektor2& end);
  void AddArcCw(const Vektor2& centre, const Vektor2& end);
  void AddEllipticArc(const Vektor2& centre, const Vektor2& end, const Vektor2& a, const Vektor2& b);
  // Closes the contour being built; the next point starts a new one.
  void EndContour();
  // Closes the last contour and the outline; 1 when it holds anything.
  int32_t Finish();

  int32_t capacity;
  int32_t open = 0;
  int32_t contourStart = 0;
  int32_t count = 0;
  Item* items;
  int16_t pen = 0;
  int16_t lineType = 0;

 private:
  void AddArc(uint8_t kind, const Vektor2& centre, const Vektor2& end);
  // The next item, at p: a line until a segment of another kind leaves it.
  void AppendItem(const Vektor2& p);
};

// The outline's box, arcs included by their extreme points, which (with the
// radii) are stored in the items.
void OutlineExtent(SchraffurUmriss& outline, Box& box);
// Turns the outline by -angle about the origin (c = cos, s = sin) and gives
// its new box.
void RotateOutline(SchraffurUmriss& outline, double c, double s, Box& box);
void RotateVektor2(Vektor2& v, const double& c, const double& s);

// Crossings of the outline with a horizontal line, sorted ascending; they
// pair up into the line's inside pieces. One shared table of 2000 values,
// overwritten by every call.
struct SchraffurScanline {
  static constexpr int32_t kMaxCrossings = 2000;
  static int32_t Intersect(SchraffurUmriss& outline, double y);
  // The same with t applied to every point, centre and vector first.
  static int32_t IntersectTransformed(SchraffurUmriss& outline, double y, const Trafo2D* t);
  static const double* Crossings();
  static int32_t Count();
};

// 0 outside, 1 inside, 2 on the boundary.
int32_t PointInOutline(SchraffurUmriss& outline, const Vektor2& p);
