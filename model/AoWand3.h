#pragma once

#include "model/KindRecord.h"

#include "model/AoSolidBody.h"

namespace Ao {

// An older wall body (object class 2, type code 3, element code 30), made by
// the kernel's wall conversion and the older drawing readers; converted into
// a wall by WAND3WAND.
class Wand3 : public KindRecord<ElementKind::Wand3, SolidBody> {
 public:
  Wand3() = default;
  explicit Wand3(ObjRef* r) { Load(r); }

  void Draw(VisitorGraf& visitor) override;
};

}  // namespace Ao

// Kernel accessors of older wall bodies.
BodyPut PUTWAND3;
BodyGet GETWAND3;
RecordDelete DELWAND3;
AttributeGet GETWAND3ATT;
AttributeSet PUTWAND3ATT;
// Copies the record with empty lists, the next identification number and no
// label point; the copy's handle replaces the argument.
void DUPWAND3(int32_t& record);

// The older wall body's routines for the kernel's generic element operations.
void RegisterWand3KindRoutines();
