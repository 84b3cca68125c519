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

// Kernel accessors of older wall bodies (every argument by reference).
int32_t PUTWAND3(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& edgeList,
                 const int32_t& faceList, const int32_t& attachedList, const int32_t& number);
void GETWAND3(const int32_t& record, int32_t& layer, int32_t& material, int32_t& edgeList, int32_t& faceList,
              int32_t& attachedList, int32_t& number, int32_t& labelPoint);
void DELWAND3(int32_t& record);
int32_t GETWAND3ATT(const int32_t& record, const int32_t& code);
void PUTWAND3ATT(const int32_t& record, const int32_t& code, const int32_t& value);
// Copies the record with empty lists, the next identification number and no
// label point; the copy's handle replaces the argument.
void DUPWAND3(int32_t& record);

// The older wall body's routines for the kernel's generic element operations.
void RegisterWand3KindRoutines();
