#pragma once

#include <cstdint>
#include <span>

#include "model/ObjRef.h"

// The kinds of objects whose faces the face writers take (the hidden-line
// file's VisitorHdlWrite, the rendering's VisitorRender), by class and
// type code: the bodies of class 2 (solids, roofs, voids, surfaces,
// meshes, walls), wall runs, symbol placements and the two kinds of
// blocks; the rendering takes the point and area lights besides.
struct FaceKindRange {
  int8_t objClass, first, last;
};
inline constexpr FaceKindRange kFaceBodyKinds[] = {{2, 1, 8}, {2, 19, 20}, {2, 61, 61}, {3, 3, 3}, {4, 1, 1}, {6, 22, 23}};
inline constexpr FaceKindRange kFaceLightKinds[] = {{2, 18, 18}, {2, 60, 60}};

inline bool IsOfFaceKinds(const ObjRef& r, std::span<const FaceKindRange> kinds) {
  for (const FaceKindRange& k : kinds)
    if (r.objClass == k.objClass && r.typeCode >= k.first && r.typeCode <= k.last) return true;
  return false;
}
