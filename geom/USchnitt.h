#pragma once

#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"

#include <cstdint>

class UmrissIterator;

// Where the contours of an outline cross a cut: the points are collected in
// one shared table of 200 points (further points are dropped; the arc cut
// `USchnittKreisbogen` uses the same table) and sorted along the cut, so that results 0-1,
// 2-3, ... bound the stretches of the cut inside the outline. The walk takes
// the iterator's region walk: a contour's start, then its segments without
// the one that closes it (outlines whose contours repeat their start are
// cut completely).
class USchnitt {
 public:
  static constexpr int32_t kMaxResults = 200;

  explicit USchnitt(UmrissIterator* iterator) : iterator(iterator) {}
  virtual ~USchnitt() = default;

  static void ResetResults();
  static void AddResult(const Vektor2& p);
  static void GetResults(Vektor2*& array, int32_t& count);
  // Keeps the first count results (count at most the present number).
  static void KeepResults(int32_t count);
  static void SortResults(int (*compare)(const Vektor2&, const Vektor2&));
  static int CompareX(const Vektor2& a, const Vektor2& b);
  static int CompareY(const Vektor2& a, const Vektor2& b);

  // Walks the iterator's next contour; 0 when there is none.
  int32_t WalkContour();

 protected:
  // -1, 0, +1: below, on, above the cut (exact comparisons).
  virtual int32_t Side(const Punkt3D&) { return 0; }
  virtual void OnLine() {}
  virtual void OnArc(int32_t /*ccw*/) {}

  Punkt3D cut;
  int32_t previousSide = 0;
  int32_t currentSide = 0;
  Punkt3D previous;
  Punkt3D current;
  // The centre of an arc segment; centre and semi-axes of an elliptic one.
  Punkt3D extra[3];
  UmrissIterator* iterator;
};

// The horizontal line at y: every contour of the outline, sorted by x. A
// vertex on the line counts once, through the segment that leaves it
// upwards; a vertex where the outline turns on the line counts twice.
class USchnittScanline : public USchnitt {
 public:
  using USchnitt::USchnitt;
  void Cut(double y);

 protected:
  int32_t Side(const Punkt3D& p) override;
  void OnLine() override;
  void OnArc(int32_t ccw) override;
};

// The plane z = const across the iterator's next contour (straight segments
// only), sorted along the wider spread of the results (by y when the spreads
// are equal); 0 when there is no further contour.
class USchnittZ : public USchnitt {
 public:
  using USchnitt::USchnitt;
  int32_t Cut(double z);

 protected:
  int32_t Side(const Punkt3D& p) override;
  void OnLine() override;
};
