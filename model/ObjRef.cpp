#include "model/ObjRef.h"

#include "kernel/object_table.h"
#include "store/IdxMem.h"

void ObjRef::Assign(int32_t obj) {
  objectNumber = obj;
  if (obj < 1) {
    SetTypeWord(0);
    recordHandle = 0;
    return;
  }
  int32_t data = 0;
  int32_t word = 0;
  IdxMemGet(obj, data, word);
  recordHandle = data;
  SetTypeWord(word);
}

void ObjRef::Clear() {
  objectNumber = 0;
  SetTypeWord(0);
  extra = 0;
}

void ObjRef::Put() const { PUTOBJ(objectNumber, objClass, typeCode, activity, recordHandle); }
void ObjRef::Hide() const { AUSOBJ(objectNumber); }
void ObjRef::Show() const { EINOBJ(objectNumber); }

int32_t ObjRef::TypeWord() const {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(objClass)) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(typeCode)) << 8) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(activity)) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(reserved)) << 24));
}

int32_t ObjRef::IsPlanarKind() const {
  if (objClass != 2) return 0;
  const int t = typeCode;
  const bool planar = t == 5 || (t >= 9 && t <= 17) || t == 64 || t == 69 || t == 70 || t == 71 || t == 73 ||
                      t == 74;
  return planar ? 1 : 0;
}

ObjRef ObjRef::ForRecord(int32_t handle) {
  ObjRef r;
  r.recordHandle = handle;
  return r;
}

void UnpackColour(int32_t packed, float& red, float& green, float& blue, float& fourth) {
  const auto w = static_cast<uint32_t>(packed);
  auto byte = [w](int i) { return static_cast<int8_t>((w >> (8 * i)) & 0xFF) + 128; };
  red = static_cast<float>(byte(0)) / 255.0f;
  green = static_cast<float>(byte(1)) / 255.0f;
  blue = static_cast<float>(byte(2)) / 255.0f;
  fourth = static_cast<float>(byte(3));
}
