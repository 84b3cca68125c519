#pragma once

#include "geom/Punkt3D.h"

#include <cstdint>

class OTriangle;
class VisitorPov;

// The triangles of the outline triangulation written into the POV-Ray
// scene of the running export (PovActiveVisitor): each face's texture made
// current, its triangles on the sides its type asks for, cut to the view's
// height range, smooth with their corner normals on curved faces, through
// the kernel's section cut into the open mesh. The triangulator's run must
// have been begun and its normals pass made.

// Every face of a face list (openings of the opening list as holes).
void OtrPovFlaechen(OTriangle& engine, int32_t faceList, int32_t openingList);
// The placed objects of a list (the openings and voids of an element, the
// objects of a library symbol), each in a run of its own: those on a
// visible layer and within the view, with their faces.
void OtrPovObjekte(OTriangle& engine, int32_t objects, VisitorPov& visitor);
// The triangles of the record list: type 3 front and back, 6 the back,
// any other the front. mapping: the texture matrix when textured is 1.
void OtrPovTriangles(OTriangle& engine, int32_t recordCount, const Punkt3D& normal, int32_t curved, int32_t type,
                     int32_t textured, const double* mapping);
// One triangle, smooth (corner normals turned towards the eye where they
// point away while the face does not) or flat.
void OtrPovTriangle(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, const Punkt3D normals[3],
                    int32_t textured, const double* mapping, const Punkt3D& faceNormal, int32_t smoothFlag);

// The texture matrix of a face for the scene: the texture map's placement
// over the face (figure list, normal), u and v counted in pictures; 0 when
// the map has no picture that can be read.
int32_t PrepareTextureMapping(int32_t textureMap, int32_t figures, const Punkt3D& normal, double matrix[16]);
