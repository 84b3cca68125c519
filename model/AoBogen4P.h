#pragma once

#include "geom/Punkt3D.h"
#include "model/KindRecord.h"

#include <cstdint>

class CadFile;

namespace Ao {

// A four-point arc (class 1, type code 10): four points at equal steps along
// a circular arc. The kernel's point-wise operations treat it as a polyline
// of four points; its centre and axes are derived from the points when it is
// first drawn and kept as three derived points until the points change.
class Bogen4P : public KindRecord<ElementKind::Bogen4P, Geo> {
 public:
  // Derivation states.
  static constexpr int32_t kNotDerived = 0;
  static constexpr int32_t kDerived = 3;
  static constexpr int32_t kNoCircle = -1;

  Bogen4P() = default;
  explicit Bogen4P(ObjRef* reference) { Load(reference); }

  // Pen and line type, then the first, fourth, second and third point.
  void Dump(VisitorDump& visitor) override;
  // The derived arc when the visitor draws four-point arcs as arcs and the
  // points lie on a circle, else the chord from the first to the fourth point.
  void Draw(VisitorGraf& visitor) override;
  int32_t Release() override;
  int32_t Insert();
  int32_t CreateObject();
  // Reads past the record in the 3D drawing file.
  void Skip(CadFile& file);

  // The four points, then the derived points that are not 0; their number.
  int HeldPoints(int32_t points[7]) const;
  // Derives centre and axes when not done yet and keeps them as new points;
  // rewrites the record. Returns the state.
  int32_t Derive();
  // Releases the derived points (both counts) and clears them; state 0.
  void DropDerived();

  int32_t first = 0;    // offset 16: start
  int32_t second = 0;   // offset 20: one third along
  int32_t third = 0;    // offset 24: two thirds along
  int32_t fourth = 0;   // offset 28: end
  int32_t dCentre = 0;  // offset 32
  int32_t dAxis1 = 0;   // offset 36: centre + first semi-axis
  int32_t dAxis2 = 0;   // offset 40: centre + second semi-axis
  int32_t state = 0;    // offset 44

 protected:
  void Fields(RecordIO& io) override;
};

// Centre and semi-axes of the circle through four equally spaced points:
// 3, or -1 when the points do not lie on one circle.
int32_t DeriveBogen4PCircle(const Punkt3D p[4], Punkt3D& centre, Punkt3D& axis1, Punkt3D& axis2);

}  // namespace Ao

// Kernel-callable routines (every argument by reference; handle = record handle).
void GETBOGEN4P(const int32_t& handle, int32_t& pen, int32_t& lineType, int32_t* points);
// 1 as soon as one of the four points, start point first, has a
// replacement in the current operation (a positive point tag), else 0.
int32_t TESTERSBOG4P(const int32_t& record);
int32_t PUTBOGEN4P(int32_t& obj, const int32_t& pen, const int32_t& lineType, const int32_t* points);
AttributeGet GETB4PPAR;
AttributeSet SETB4PPAR;
void DELB4P(const int32_t& handle, int32_t& flag);
void REFB4P(const int32_t& handle);
void EINAUSB4P(const int32_t& handle, const int32_t& delta);
void TRAFB4P(const int32_t& handle);
void ERSB4P(const int32_t& obj);
void ERSB4P2(const int32_t& obj);
int32_t KOPB4P(const int32_t& obj);
void REVB4P(const int32_t& handle);
void LINBOG4P(const int32_t& obj, const int32_t* points);
void BOG4PLIN(const int32_t& obj);
// Appends the arc to the hidden-line polyline work array (CPOLYLIN) as its
// chord, as LINPOLY does a line: the start when it differs from the last
// point, then the end with the pen and line type resolved by layer;
// nothing once 399 entries are used.
void BOG4PPOLY(const int32_t& record, int32_t& lastPoint, int32_t& count);
// Writes the four-point arc through the current writing visitor, or into the
// kernel's drawing file without one (only the object number is used); 0, or
// -1 on a write error.
int32_t SICHB4P(const int32_t& objClass, const int32_t& file, const int32_t& obj, const int32_t& record);
