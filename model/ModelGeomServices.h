#pragma once

#include "kernel/geom_services.h"

#include <cstdint>

// The geometry engine's kernel services with the model's own faces and
// figures: the face record (GETFLCH2), the corner walk along a face's figure
// list (GETFLCHPKTE) and the second point of a figure carrier.
class ModelGeomServices : public KernelGeomServices {
 public:
  // 1 and the face's fields for a face (class 5), else 0 and the defaults.
  int32_t GETFLCH2(int32_t obj, FlaecheFields& face) override;
  // The start point of the first figure, then the end point of every figure
  // taken the way round that continues the chain; mode 1 adds each edge's pen
  // and line type, mode 2 as 1 with 512 added to the line type of four-point
  // arcs. The element modules' own walk replaces this one when it is in.
  void GETFLCHPKTE(int32_t figList, int32_t mode, int32_t* points, int16_t* pens, int16_t* lineTypes, int32_t capacity,
                   int32_t& count) override;
  int32_t AFigurSecondPoint(int32_t figure) override;
  // The normals pass's reads of a face in one call each, the records and
  // the points' tags read in place.
  int32_t ActiveFace(int32_t obj, FlaecheFields& face) override;
  // The list step and the face's read in one call, both in place.
  int32_t NextActiveFace(int32_t& cursor, int32_t& obj, FlaecheFields& face) override;
  int32_t OutlineCorners(int32_t figList, int32_t maxTag, int32_t* points, int32_t* tags, Punkt3D* positions,
                         int32_t capacity) override;
  // Both in one go: the list step, the face and its corners read in place
  // with the stores' views taken once.
  int32_t NextActiveFaceCorners(int32_t& cursor, int32_t& obj, FlaecheFields& face, int32_t* points, int32_t* tags,
                                Punkt3D* positions, int32_t capacity, int32_t& corners) override;
  // The kernel's, a resident point's tag set in place.
  void PktMemSetTag(int32_t n, int32_t value) override;
};

// Installs the model's services for the geometry engine (after the kernel's
// start-up, which installs the kernel's own).
void InstallModelGeomServices();
