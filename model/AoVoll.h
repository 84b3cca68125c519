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

// Kernel accessors of solids (every argument by reference).
int32_t PUTVOLL(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& edgeList,
                const int32_t& faceList, const int32_t& attachedList, const int32_t& number);
void GETVOLL(const int32_t& record, int32_t& layer, int32_t& material, int32_t& edgeList, int32_t& faceList,
             int32_t& attachedList, int32_t& number, int32_t& labelPoint);
void DELVOLL(int32_t& record);
int32_t GETVOLLATT(const int32_t& record, const int32_t& code);
void PUTVOLLATT(const int32_t& record, const int32_t& code, const int32_t& value);

// Writes a number as text: its decimal digits as an int32 count and that
// many UTF-16 characters. error 0, or 10090 when the stream fails.
void SCHREIBNR(const int32_t& file, const int32_t& number, int32_t& error);

// The solid kind's routines for the kernel's generic element operations.
void RegisterVollKindRoutines();
