#pragma once

#include "geom/Punkt3D.h"
#include "model/KindRecord.h"

#include <cstdint>

namespace Ao {

// What the curved figures draw through beyond the display visitors' common
// operations: elliptic arcs and ellipses in space (centre, the semi-axes P
// and Q, and the point numbers for the visitor's point reports) and whether
// the visitor draws four-point arcs as arcs. The display visitors' owner
// fills it in; unset entries draw nothing, and four-point arcs then draw as
// their chord.
struct ArcDrawOps {
  void (*ellipticArc3D)(VisitorGraf& v, const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                        const Punkt3D& p, const Punkt3D& q, int32_t centreNr, int32_t startNr, int32_t endNr) = nullptr;
  void (*ellipse3D)(VisitorGraf& v, const Punkt3D& centre, const Punkt3D& p, const Punkt3D& q, int32_t centreNr,
                    int32_t startNr) = nullptr;
  int32_t (*fourPointArcsAsArcs)(VisitorGraf& v) = nullptr;
};
void SetArcDrawOps(const ArcDrawOps& ops);
const ArcDrawOps& GetArcDrawOps();

// A circular or elliptic arc (class 1, type codes 3 counter-clockwise, 4
// clockwise, 5 full circle or ellipse) given by centre, start and end. It
// holds one reference on start, centre and end; the optional axis points
// (their vectors from the centre are the semi-axes of an ellipse) are not
// referenced.
class Arc : public KindRecord<ElementKind::Arc, Geo> {
 public:
  Arc() = default;
  explicit Arc(ObjRef* reference) { Load(reference); }

  // Pen and line type, then start, end and centre.
  void Dump(VisitorDump& visitor) override;
  // An elliptic arc (or ellipse for type 5) with the axis points, else the
  // circle in the plane of the current view.
  void Draw(VisitorGraf& visitor) override;
  int32_t Release() override;
  // Takes one reference and use on start, end and centre, then CreateObject.
  int32_t Insert();
  // Counts 1 and 1, a new record and table entry (class 1, the type field,
  // activity 1); takes no point references. Returns the object number.
  int32_t CreateObject();

  // The points the arc holds: start, end, centre.
  int HeldPoints(int32_t points[3]) const;
  // The centre and the semi-axes p and q: the point at parameter t is
  // c + p cos t + q sin t, running from start to end with rising t.
  void Frame(Punkt3D& c, Punkt3D& p, Punkt3D& q) const;
  // The points at one and two thirds of the way from start to end (the
  // whole way round for a full circle); false without centre or start.
  bool InnerThirds(Punkt3D& first, Punkt3D& second) const;

  int32_t start = 0;   // offset 16
  int32_t centre = 0;  // offset 20
  int32_t end = 0;     // offset 24; a full circle from a carrier has the start here again
  int32_t axis1 = 0;   // offset 28; 0 = none
  int32_t axis2 = 0;   // offset 32; 0 = none
  int32_t type = 3;    // offset 36; equals the table's type code

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel-callable routines of the arc (every argument by reference; handle =
// record handle).
void GETARC(const int32_t& handle, int32_t& pen, int32_t& lineType, int32_t* points);
AttributeGet GETARCPAR;
// 0 type, 2 pen, 3 line type; another code is returned and nothing written.
int32_t SETARCPAR(const int32_t& handle, const int32_t& code, const int32_t& value);
// flag 0 when the record was freed, 1 when it remains.
void DELARC(const int32_t& handle, int32_t& flag);
void REFARC(const int32_t& handle);
void EINAUSARC(const int32_t& handle, const int32_t& delta);
void REVARC(const int32_t& handle);
int32_t KOPARC(const int32_t& obj);

// Writes the arc as the four-point arc it is (record code 25: start, the
// points at one and two thirds, end), the one curved figure drawing files
// hold; read back it is a four-point arc. 0, or -1 on a write error.
int32_t SICHARC(const int32_t& obj);

// The arc kinds' routines for the kernel's generic element operations.
void RegisterArcKindRoutines();
