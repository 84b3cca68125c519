#pragma once

#include "model/KindRecord.h"

#include "model/AoSolidBody.h"

namespace Ao {

// A solid element (object class 2, type code 1, element code 23).
class Voll : public KindRecord<ElementKind::Voll, SolidBody> {
 public:
  Voll() = default;
  explicit Voll(ObjRef* r) { Load(r); }

  void Draw(VisitorGraf& visitor) override;
};

}  // namespace Ao

// Kernel accessors of solids.
BodyPut PUTVOLL;
BodyGet GETVOLL;
RecordDelete DELVOLL;
AttributeGet GETVOLLATT;
AttributeSet PUTVOLLATT;

// Writes a number as text: its decimal digits as an int32 count and that
// many UTF-16 characters. error 0, or 10090 when the stream fails.
void SCHREIBNR(const int32_t& file, const int32_t& number, int32_t& error);

// The solid kind's routines for the kernel's generic element operations.
void RegisterVollKindRoutines();
