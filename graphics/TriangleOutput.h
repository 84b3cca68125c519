#pragma once

#include "geom/Punkt3D.h"

#include <cstdint>

class OTriangle;

// Where the triangles of the real-time view go: the scene being built or
// the frame being drawn. The colour comes before the texture and both before
// the triangles of a face.
class FaceSink {
 public:
  virtual ~FaceSink() = default;
  // Colour, transparency and reflection, each 0 to 1.
  virtual void SetColor(double red, double green, double blue, double transparency, double reflection) = 0;
  // The surface material (0 none), the face's figure list and unit normal.
  virtual void SetTexture(int32_t material, int32_t figures, const Punkt3D& normal) = 0;
  virtual void SetBothSides(int32_t flag) = 0;
  virtual void DrawTriangle(int32_t number, const Punkt3D corner[3], const Punkt3D normal[3]) = 0;
};

// Draws every face of a face list (openings from the opening list as holes)
// through the sink, coloured by its material. The triangulator's run must
// have been begun and its normals pass made.
void OtrRenderFlaechen(OTriangle& engine, int32_t faceList, int32_t openingList, FaceSink& sink);
// Draws the triangles of the record list on the sides the face type asks
// for: type 3 both, 6 the back, any other the front.
void OtrRenderTriangles(OTriangle& engine, int32_t recordCount, const Punkt3D& normal, int32_t curved,
                        int32_t type, int32_t number, FaceSink& sink);
// Cuts a triangle to the height range of the run's view: up to 5 corners
// with their normals.
void OtrClipDepth(const OTriangle& engine, const Punkt3D corner[3], const Punkt3D normal[3], Punkt3D outCorner[5],
                  Punkt3D outNormal[5], int32_t& count);
