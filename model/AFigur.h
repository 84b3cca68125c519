#pragma once

#include "geom/Punkt3D.h"

#include <cstdint>

struct Trafo3D;

// One uniform value for any 2D figure element (line, point, arc, four-point
// arc) between the model store and the code that computes with figures. It is
// never stored: a command loads a figure into a carrier, computes with the
// coordinates and writes the result back or makes a new element from it.
//
// Slots by subtype: line start, end; point the point (twice after GetFData);
// arcs 3, 4, 5 start, end (5: the start again), centre; four-point arc start,
// end, -, second point, third point.
class AFigur {
 public:
  enum Subtype : int32_t { kLine = 1, kPoint = 2, kArcCcw = 3, kArcCw = 4, kCircle = 5, kBogen4P = 10 };
  static constexpr int kSlots = 5;

  int32_t objNr = 0;
  int32_t subtype = 0;
  int16_t pen = 1;
  int16_t lineType = 1;
  int32_t pointNr[kSlots] = {0, 0, 0, 0, 0};
  Punkt3D pt[kSlots];

  AFigur() = default;
  AFigur(int32_t obj, int32_t withCoordinates) { GetFData(obj, withCoordinates); }
  virtual ~AFigur() = default;
  AFigur(const AFigur&) = default;
  AFigur& operator=(const AFigur&) = default;

  // Everything but the coordinates back to the defaults.
  void Reset();

  // Transfer between carrier and store.
  void GetFData(int32_t obj, int32_t withCoordinates);
  int32_t PutFObjekt(int32_t newPoints);
  int32_t Duplikat();
  void UpdateFData();
  void MulMat(const Trafo3D* matrix);
  void GetFDataMulMat(int32_t obj, const Trafo3D* matrix);
  void LoadCoordinates();

  // Geometry, in the plan unless said otherwise.
  double Radius() const;
  double Length() const;
  // A positive distance moves the figure to the right of its direction.
  int Offset(double distance, AFigur& out) const;
  int InSweep(const Punkt3D& p) const;
  int IsBetween(const Punkt3D& p, const Punkt3D& limit) const;
  int Side(double x, double y) const;

  // Lines (1, 10) as unbounded lines, everything else as the full circle;
  // count 0, 1, 2, or -1 for coincident carriers.
  static void IntersectCarriers(const AFigur& a, const AFigur& b, Punkt3D& p1, Punkt3D& p2, int& count);

  // The used slots of the subtype (line 0, 1; point 0; arc 0, 1, 2; four-point
  // arc 0, 1, 3, 4); 0 slots for an unknown subtype.
  int UsedSlots(int slots[4]) const;
};

// Mode bit 0 interpolates z along A, bit 1 keeps points on A, bit 2 points on
// B; of two points the one nearer to ref in plan. 1 with out, or 0.
int AFigurIntersect(int mode, const AFigur& a, const AFigur& b, const Punkt3D& ref, Punkt3D& out);

// Kernel-callable duplication (arguments by reference).
int32_t DUPFIG(const int32_t& obj, int32_t& newObj);
int32_t DUPFIGLIS(const int32_t& list, int32_t& newList);
