#pragma once

#include <cstdint>

#include "kernel/element_file.h"
#include "model/KernelAccess.h"

// The accessor bodies that the solid element and the older wall body share.
namespace Ao::solid {

template <class Kind>
int32_t Put(int32_t& record, int32_t layer, int32_t material, int32_t edgeList, int32_t faceList, int32_t attachedList,
            int32_t number) {
  Kind body;
  body.layer = static_cast<int16_t>(layer);
  body.material = static_cast<int16_t>(material);
  body.edgeList = edgeList;
  body.faceList = faceList;
  body.attachedList = attachedList;
  body.number = NEUELEMNR(number);
  body.labelPoint = 0;
  record = body.Store();
  return record;
}

template <class Kind>
void Get(int32_t record, int32_t& layer, int32_t& material, int32_t& edgeList, int32_t& faceList, int32_t& attachedList,
         int32_t& number, int32_t& labelPoint) {
  ByHandle<Kind> k(record);
  layer = k.object.layer;
  material = k.object.material;
  edgeList = k.object.edgeList;
  faceList = k.object.faceList;
  attachedList = k.object.attachedList;
  number = k.object.number;
  labelPoint = k.object.labelPoint;
}

}  // namespace Ao::solid
