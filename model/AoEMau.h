#pragma once

#include <cstdint>

#include "model/KindRecord.h"

namespace Ao {

// The masonry element (object class 2, type code 8) as far as the wall's
// completion needs it: the record that the wall input leaves behind (layer,
// material and nine figure lists laid out like a wall's edge lists), loaded,
// emptied and deleted.
class EMau : public KindRecord<ElementKind::EMau> {
 public:
  static constexpr int32_t kLists = 9;

  EMau() = default;
  explicit EMau(ObjRef* r) { Load(r); }

  // The figure lists in the visitor's masonry-joint mode, groups 1 to 9.
  void Draw(VisitorGraf& visitor) override;
  // The layer, then the nine figure lists.
  void Dump(VisitorDump& visitor) override;
  // Stores the object as a new record with its object-table entry (class
  // 2, type 8, activity 1); the object number.
  int32_t Insert();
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
// UPDEMAU: layer, material and the groups as PUTEMAU fills them (groups
// beyond count 0), rewritten in place; the old lists are not released.
void UPDEMAU(const int32_t& record, const int32_t& layer, const int32_t& material, const int32_t* lists,
             const int32_t& count);
// DELEMAU: releases the figures of all nine groups and the record; handle 0.
RecordDelete DELEMAU;
// SETEMAUPAR: code 1 sets the layer; any other code changes nothing.
AttributeSet SETEMAUPAR;
// The segment kind's routines for the kernel's generic element operations
// (deletion with its figures, the layer as attribute 1).
void RegisterEMauKindRoutines();
