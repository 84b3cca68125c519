#pragma once

#include "model/KindRecord.h"

#include "model/AoSolidBody.h"

namespace Ao {

// A roof (object class 2, type code 2, element code 29): its faces, the
// outline figures it refers to, a material, the objects that belong to it,
// its number and the point where the number is labelled.
class Dach : public KindRecord<ElementKind::Dach, SolidBody> {
 public:
  Dach() = default;
  explicit Dach(ObjRef* r) { Load(r); }

  void Draw(VisitorGraf& visitor) override;
};

// A single-face element (object class 2, type code 7, element code 32): the
// roof's record without the label point; made by the mesh, profile and
// solid inputs and the DXF reader.
class EFl : public KindRecord<ElementKind::EFl, FaceBody> {
 public:
  EFl() = default;
  explicit EFl(ObjRef* r) { Load(r); }
};

}  // namespace Ao

// Kernel accessors of roofs and single-face elements. The creators take
// the element number from the element counter (a given number above 0 is
// kept and raises it).
BodyPut PUTDACH, PUTEFL;
BodyGet GETDACH;
FaceBodyGet GETEFL;
RecordDelete DELDACH, DELEFL;
AttributeGet GETDACHPAR, GETEFLPAR;
AttributeSet SETDACHPAR, SETEFLPAR;

// A record of the arc-dimension kind (class 2, type 14, 40 bytes): two
// int16 values at offsets 8 and 10, six int32 values from offset 12 and a 0
// at offset 36. No object-table entry.
int32_t PUTBK(int32_t& record, const int16_t& a, const int16_t& b, const int32_t* values);

// The roof's and the single-face element's routines for the kernel's
// generic element operations.
void RegisterRoofFamilyKinds();
