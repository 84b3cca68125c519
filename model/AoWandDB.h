#pragma once

#include <cstdint>

#include "model/KindRecord.h"

namespace Ao {

// A wall opening (object class 2, type code 25): an opening cut through a
// wall, listed among the wall's attached objects. It draws nothing itself.
class WandDB : public KindRecord<ElementKind::WandDB> {
 public:
  WandDB() = default;
  explicit WandDB(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  // Releases the outline figures, leaves the wall's list of attached
  // objects, frees the record and clears the reference's handle.
  int32_t Delete() override;

  int16_t layer = 0;       // offset 8
  int16_t second = 3;      // offset 10: given at creation
  int32_t wall = 0;        // offset 12: the owning wall's object number, 0 none
  int32_t figureList = 0;  // offset 16: the opening's outline figures

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors of openings (every argument by reference).
int32_t PUTWANDDB(int32_t& obj, const int32_t& layer, const int32_t& second, const int32_t& figureList,
                  const int32_t& wall);
RecordDelete DELWANDDB;

// The opening's and the niche's routines for the kernel's generic element
// operations: record deletion; no attributes.
void RegisterWandDBKindRoutines();
