#pragma once

#include <cstddef>
#include <cstdint>

#include "store/IdxMem.h"

// The 16-byte element reference that loaders and visitors pass around: the
// object number with a copy of its object-table entry (packed type word and
// record handle) and an extra value for whoever built it. A plain value,
// built on the stack; a model object loaded through a reference keeps a
// pointer to it, so the reference must outlive the object's use of it.
struct ObjRef {
  int32_t objectNumber = 0;  // 0 = none
  int8_t objClass = 0;       // 1 2D figure ... 6 blocks and animation objects
  int8_t typeCode = 0;
  int8_t activity = 0;       // above 0 present; -1, -2 ... hidden by undo
  int8_t reserved = 0;
  int32_t recordHandle = 0;  // 0 or below: none
  int32_t extra = 0;

  ObjRef() = default;
  // Reads record handle and type word of the object from the object table
  // (in line where the entry is resident and untraced, as Assign reads it).
  ObjRef(int32_t obj, int32_t extraValue) : objectNumber(obj), extra(extraValue) {
    int32_t data = 0, word = 0;
    if (IdxMemEntryInPlace(obj, data, word)) [[likely]] {
      recordHandle = data;
      SetTypeWord(word);
    } else {
      Assign(obj);
    }
  }

  // As the constructor; the extra value stays.
  void Assign(int32_t obj);
  // Object number, type word and extra value 0; the record handle stays, so
  // a caller can then read a record by its handle alone.
  void Clear();
  // Rewrites the object-table entry from the reference.
  void Put() const;
  // The type code of the reference only (the table follows with Put).
  void SetType(int32_t type) { typeCode = static_cast<int8_t>(type); }
  // Hides the object for undo / shows it again.
  void Hide() const;
  void Show() const;

  // The packed type word (class, type code, activity, reserved; lowest byte first).
  int32_t TypeWord() const;
  void SetTypeWord(int32_t word) {
    const auto w = static_cast<uint32_t>(word);
    objClass = static_cast<int8_t>(w & 0xFF);
    typeCode = static_cast<int8_t>((w >> 8) & 0xFF);
    activity = static_cast<int8_t>((w >> 16) & 0xFF);
    reserved = static_cast<int8_t>((w >> 24) & 0xFF);
  }

  int32_t IsMZug() const { return objClass == 3 && typeCode == 3 ? 1 : 0; }
  int32_t IsWand() const { return objClass == 2 && typeCode == 61 ? 1 : 0; }
  // Class 2 with type code 5, 9 to 17, 64, 69, 70, 71, 73 or 74.
  int32_t IsPlanarKind() const;

  // A reference to a record by its handle alone.
  static ObjRef ForRecord(int32_t handle);
};
static_assert(sizeof(ObjRef) == 16);
static_assert(offsetof(ObjRef, objClass) == 4 && offsetof(ObjRef, activity) == 6);
static_assert(offsetof(ObjRef, recordHandle) == 8 && offsetof(ObjRef, extra) == 12);

// A packed colour: four signed bytes (red, green, blue, fourth), each stored
// as value - 128. Red, green and blue come out in 0..1, the fourth in 0..255.
void UnpackColour(int32_t packed, float& red, float& green, float& blue, float& fourth);
