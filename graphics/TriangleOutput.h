#pragma once

#include "geom/GeomKernel.h"
#include "geom/OTriangle.h"
#include "geom/Punkt3D.h"

#include <cstdint>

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
void OtrRenderTriangles(OTriangle& engine, int32_t recordCount, const Punkt3D& normal, int32_t curved, int32_t type,
                        int32_t number, FaceSink& sink);
// The corners of triangle t of the engine's records and their normals: a
// smooth face's vertex normals where the vertex is not sharp, else the face's.
inline void OtrTriangleCorners(int32_t t, const Punkt3D& normal, bool smooth, Punkt3D corner[3],
                               Punkt3D cornerNormal[3]) {
  for (int k = 0; k < 3; ++k) {
    corner[k] = OtrRecordVertex(3 * t + k);
    cornerNormal[k] = normal;
    if (smooth && !OtrSharpNormal(OtrRecordNormal(3 * t + k))) cornerNormal[k] = OtrRecordNormal(3 * t + k);
  }
}
// Each active face of a face list that triangulates (openings from the
// opening list as holes), triangulated in the plain top view:
// each(face, normal, records, viewKind, projection) with the caller's view.
// Marked faces (a negative type) get no vertices in the normals pass and are
// left out.
template <class Each>
void OtrEachTriangulatedFace(OTriangle& engine, int32_t faceList, int32_t openingList, Each&& each) {
  GeomKernel& k = GetGeomKernel();
  int32_t viewKind = 0, projection = 0;
  k.ANSAUFDRAUF(viewKind, projection);
  int32_t cursor = faceList, obj = 0;
  while (k.MemListNext(cursor, obj) != 0) {
    GeomObjEntry e;
    if (!k.IdxMemGet(obj, e) || e.objClass != 5 || e.activity <= 0) continue;
    FlaecheFields face;
    if (!k.GETFLCH2(obj, face) || face.ifltyp < 0) continue;
    Punkt3D normal;
    int32_t records = 0;
    if (engine.otrTriangulateFlaeche(face, openingList, normal, records) != 1) continue;
    each(face, normal, records, viewKind, projection);
  }
  k.SETANS(viewKind, projection);
}
// Cuts a triangle to the height range of the run's view: up to 5 corners
// with their normals.
void OtrClipDepth(const OTriangle& engine, const Punkt3D corner[3], const Punkt3D normal[3], Punkt3D outCorner[5],
                  Punkt3D outNormal[5], int32_t& count);
