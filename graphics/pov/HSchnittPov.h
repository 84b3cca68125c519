#pragma once

#include "graphics/HSchnitt.h"
#include "kernel/material_record.h"

#include <cstdint>

class VisitorPov;

// The section caps as triangles of the POV-Ray scene: the caps of an
// object cut open at the limits it crosses, triangulated (upper caps facing
// +z, lower ones -z, holes of sub-objects left open) into the open mesh, in
// a material of the storey display's section colour (parameters 5304 to
// 5306, taken when the writer is made). The limits are those the scene's
// depth test measures against: the height range where it is switched on.
class HSchnittPov : public HSchnittTriangles {
 public:
  explicit HSchnittPov(VisitorPov* visitor);

  // Declares (1) or makes current (0) the cap material.
  void WriteMaterial(int32_t declare);
  // The caps of one object: flags 4 and 2 as BlockInView gives them, its
  // face lists and its openings and voids.
  void WriteCaps(int32_t flags, const int32_t* faceLists, int32_t count, int32_t objects) {
    Process(flags, faceLists, count, objects);
  }

  const AoPar::FlMat& Material() const { return material; }

 protected:
  // In the cap material.
  void WriteTriangles(const Punkt3D& normal, int32_t pointCount) override;

 private:
  VisitorPov* pov;
  AoPar::FlMat material;
};
