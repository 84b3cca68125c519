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

// Kernel accessors of roofs and single-face elements (every argument by
// reference). The creators take the element number from the element
// counter (a given number above 0 is kept and raises it) and make no
// object-table entry.
int32_t PUTDACH(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& figures,
                const int32_t& faces, const int32_t& dependents, const int32_t& number);
void GETDACH(const int32_t& record, int32_t& layer, int32_t& material, int32_t& figures, int32_t& faces,
             int32_t& dependents, int32_t& number, int32_t& refPoint);
void DELDACH(int32_t& record);
int32_t GETDACHPAR(const int32_t& record, const int32_t& code);
void SETDACHPAR(const int32_t& record, const int32_t& code, const int32_t& value);

int32_t PUTEFL(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& figures,
               const int32_t& faces, const int32_t& dependents, const int32_t& number);
void GETEFL(const int32_t& record, int32_t& layer, int32_t& material, int32_t& figures, int32_t& faces,
            int32_t& dependents, int32_t& number);
void DELEFL(int32_t& record);
int32_t GETEFLPAR(const int32_t& record, const int32_t& code);
void SETEFLPAR(const int32_t& record, const int32_t& code, const int32_t& value);

// A record of the arc-dimension kind (class 2, type 14, 40 bytes): two
// int16 values at offsets 8 and 10, six int32 values from offset 12 and a 0
// at offset 36. No object-table entry.
int32_t PUTBK(int32_t& record, const int16_t& a, const int16_t& b, const int32_t* values);

// The roof's and the single-face element's routines for the kernel's
// generic element operations.
void RegisterRoofFamilyKinds();
