#pragma once

#include <cstdint>

#include "model/AObj.h"

namespace Ao {

// The masonry element (object class 2, type code 8) as far as the wall's
// completion needs it: the record that the wall input leaves behind (layer,
// material and nine figure lists laid out like a wall's edge lists), loaded,
// emptied and deleted.
class EMau : public OTyp {
 public:
  static constexpr int32_t kObjClass = 2;
  static constexpr int32_t kTypeCode = 8;
  static constexpr int32_t kRecordSize = 48;
  static constexpr int32_t kLists = 9;

  EMau() = default;
  explicit EMau(ObjRef* r) { Load(r); }

  int32_t RecordSize() const override { return kRecordSize; }
  // Releases the figures of the nine lists, frees the record and clears the
  // reference's handle.
  int32_t Delete() override;

  int16_t layer = 0;           // offset 8
  int16_t material = 0;        // offset 10
  int32_t lists[kLists] = {};  // offsets 12 to 44

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors of wall segments (every argument by reference).
int32_t PUTEMAU(int32_t& obj, const int32_t& layer, const int32_t& material, const int32_t* lists,
                const int32_t& count);
void GETEMAU(const int32_t& record, int32_t& layer, int32_t& material, int32_t* lists, const int32_t& count);
void SETEMAU(const int32_t& record, const int32_t& layer, const int32_t& material, const int32_t* lists,
             const int32_t& count);
// The segment kind's routines for the kernel's generic element operations
// (deletion with its figures, the layer as attribute 1).
void RegisterEMauKindRoutines();
