#pragma once

#include <cstdint>

#include "model/KindRecord.h"

namespace Ao {

// A 2D wall (object class 2, type code 24): the working element of the 2D
// drawing export that holds a wall's 2D figures in up to 14 figure groups.
// It owns its figure groups and its attached objects. It draws nothing.
class Wand10 : public KindRecord<ElementKind::Wand10> {
 public:
  static constexpr int32_t kMaxFigureSets = 14;

  Wand10() = default;
  explicit Wand10(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  // Releases every figure group and frees their array, detaches and deletes
  // every attached object with its list, frees the record.
  int32_t Delete() override;

  int16_t layer = 0;         // offset 8
  int16_t reserved = 0;      // offset 10
  int32_t figureSets = 0;    // offset 12: counted array of figure-list heads
  int32_t attachedList = 0;  // offset 16
  int32_t value = 0;         // offset 20

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors of 2D walls (every argument by reference).
int32_t PUTWAND10(int32_t& obj, const int32_t& layer, const int32_t& value, const int32_t& figureSets,
                  const int32_t& attachedList);
void GETWAND10(const int32_t& record, int32_t& layer, int32_t& value, int32_t& figureSets, int32_t& attachedList);
RecordDelete DELWAND10;
AttributeGet GETWAND10ATT;

void RegisterWand10KindRoutines();
