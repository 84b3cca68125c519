#include "graphics/pov/PovTriangleOutput.h"

#include "app/PicFile.h"
#include "geom/GeomKernel.h"
#include "geom/OTriangle.h"
#include "graphics/TriangleOutput.h"
#include "graphics/pov/VisitorPov.h"
#include "graphics/realtime/AMipKonvert.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"
#include "kernel/texture_matrix.h"
#include "kernel/views.h"

#include <algorithm>

namespace {

// The texture matrix handed with the triangle through the kernel's section
// cut, which passes two integers on: the textured flag goes as the first,
// the matrix waits here.
double g_mapping[16];

void ToKernel(const Punkt3D& p, double out[3]) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// One triangulated face: its texture current, its triangles in the caller's
// view (the triangulation runs in the plain top view).
void WriteFace(OTriangle& engine, const FlaecheFields& face, const Punkt3D& normal, int32_t records, int32_t viewKind,
               int32_t projection) {
  GeomKernel& k = GetGeomKernel();
  if (VisitorPov* v = PovActiveVisitor) v->DeclareTextureByHandle(face.iflpm, 0);
  int32_t textured = 0;
  // Read only when the face is textured.
  double matrix[16];
  if (face.iflpm > 0) {
    const int32_t map =
        PovActiveVisitor ? PovActiveVisitor->TextureMapOf(face.iflpm) : AoPar::FlMat(face.iflpm).texture;
    if (map > 0) {
      std::fill(matrix, matrix + 16, 0.0);
      textured = PrepareTextureMapping(map, face.ifglis, normal, matrix) != 0 ? 1 : 0;
    }
  }
  k.SETANS(viewKind, projection);
  OtrPovTriangles(engine, records, normal, face.iflnor, face.ifltyp, textured, matrix);
  int32_t kind = 0, proj = 0;
  k.ANSAUFDRAUF(kind, proj);
}

// The faces of a list, each triangulated with the openings as holes.
void WriteFaces(OTriangle& engine, int32_t faceList, int32_t openingList) {
  OtrEachTriangulatedFace(engine, faceList, openingList,
                          [&](const FlaecheFields& face, const Punkt3D& normal, int32_t records, int32_t viewKind,
                              int32_t projection) { WriteFace(engine, face, normal, records, viewKind, projection); });
}

// The kernel's section cut hands its triangles here while a scene is written.
void SectionTriangle(const double p1[3], const double p2[3], const double p3[3], int32_t textured, int32_t) {
  PovTriangleFromKernel(p1, p2, p3, textured, textured != 0 ? g_mapping : nullptr);
}

}  // namespace

void OtrPovFlaechen(OTriangle& engine, int32_t faceList, int32_t openingList) {
  WriteFaces(engine, faceList, openingList);
}

void OtrPovObjekte(OTriangle& engine, int32_t objects, VisitorPov& visitor) {
  GeomKernel& k = GetGeomKernel();
  int32_t cursor = objects, obj = 0;
  while (k.MemListNext(cursor, obj) != 0) {
    GeomObjEntry e;
    if (!k.IdxMemGet(obj, e) || e.activity <= 0) continue;
    const int32_t o = k.GETATT(obj, 18);
    if (k.LayerVisible(&visitor, k.GETATT(o, 1)) == 0) continue;
    int32_t placement = k.GETATT(o, 11);
    if (k.BlockInView(&visitor, placement) == 0) continue;
    const int32_t faces = k.GETATT(o, 12);
    engine.Begin(&visitor, -1);
    engine.otrAddNormals(faces);
    WriteFaces(engine, faces, 0);
  }
}

void OtrPovTriangles(OTriangle& engine, int32_t recordCount, const Punkt3D& normal, int32_t curved, int32_t type,
                     int32_t textured, const double* mapping) {
  const int32_t smoothFlag = curved == 1 ? 1 : 0;
  // Without a height range every triangle goes out as it is.
  const bool clipped = engine.visitor && engine.visitor->View().IsRangeActive();
  const auto output = [&](const Punkt3D c[3], const Punkt3D n[3], const Punkt3D& faceNormal) {
    if (!clipped) {
      OtrPovTriangle(c[0], c[1], c[2], n, textured, mapping, faceNormal, smoothFlag);
      return;
    }
    Punkt3D q[5], qn[5];
    int32_t m = 0;
    OtrClipDepth(engine, c, n, q, qn, m);
    for (int32_t j = 1; j + 1 < m; ++j) {
      const Punkt3D fan[3] = {qn[0], qn[j], qn[j + 1]};
      OtrPovTriangle(q[0], q[j], q[j + 1], fan, textured, mapping, faceNormal, smoothFlag);
    }
  };
  for (int32_t t = 0; 3 * t < recordCount - 2; ++t) {
    Punkt3D c[3], n[3];
    OtrTriangleCorners(t, normal, smoothFlag != 0, c, n);
    if (type != 6) output(c, n, normal);
    if (type == 3 || type == 6) {
      const Punkt3D back[3] = {c[0], c[2], c[1]};
      const Punkt3D backN[3] = {n[0] * -1.0, n[2] * -1.0, n[1] * -1.0};
      output(back, backN, normal * -1.0);
    }
    if (VisitorPov* v = PovActiveVisitor) v->SetVertexNormals(nullptr, 0);
  }
}

void OtrPovTriangle(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, const Punkt3D normals[3], int32_t textured,
                    const double* mapping, const Punkt3D& faceNormal, int32_t smoothFlag) {
  VisitorPov* v = PovActiveVisitor;
  bool smooth = smoothFlag != 0;
  const Punkt3D corner[3] = {p0, p1, p2};
  if (smooth) {
    int32_t sectionMode = 0;
    double plane = 0, lower = 0, upper = 0;
    GETANSGRENZ(sectionMode, plane, lower, upper);
    if (sectionMode == 1) {
      smooth = false;
    } else if (sectionMode == 2) {
      for (const Punkt3D& p : corner) {
        double x = 0, y = 0, z = 0;
        WELTANS(p.x, p.y, p.z, x, y, z);
        if (!(lower <= z && z <= 0)) smooth = false;
      }
    }
  }
  if (v) {
    if (smooth) {
      Punkt3D e;
      v->GetEye(e);
      double n[9];
      for (int i = 0; i < 3; ++i) {
        Punkt3D ni = normals[i];
        const Punkt3D toEye = e - corner[i];
        const double f = Dot(faceNormal, toEye), g = Dot(ni, toEye);
        if ((f < 0 && g >= 0) || (g < 0 && f >= 0)) ni = faceNormal;
        n[3 * i] = ni.x;
        n[3 * i + 1] = ni.y;
        n[3 * i + 2] = ni.z;
      }
      v->SetVertexNormals(n, 1);
    } else {
      v->SetVertexNormals(nullptr, 0);
    }
  }
  if (textured != 0 && mapping) std::copy(mapping, mapping + 16, g_mapping);
  double a[3], b[3], c[3];
  ToKernel(p0, a);
  ToKernel(p1, b);
  ToKernel(p2, c);
  const SectionTriangleWriter previous = SetSectionTriangleWriter(&SectionTriangle);
  DREIECKSCHNITT(a, b, c, textured, 0);
  SetSectionTriangleWriter(previous);
}

int32_t PrepareTextureMapping(int32_t textureMap, int32_t figures, const Punkt3D& normal, double matrix[16]) {
  const TexturMap map(textureMap);
  const std::string path = map.GetFilePath();
  if (path.empty()) return 0;
  int32_t width = 0, height = 0;
  AMipHeader header;
  if (AMipReadHeader(path, header)) {
    width = header.width;
    height = header.height;
  } else {
    int32_t bits = 0;
    uint32_t error = 0;
    if (PicFileGetInfo(path.c_str(), &width, &height, &bits, &error) == 0) return 0;
  }
  if (width <= 0 || height <= 0) return 0;
  // An angle still to be fitted to the face's plane is taken as none.
  const double angle = map.angle >= TexturMap::kAngleToFit ? 0.0 : map.angle;
  const double mapping[9] = {0,         map.directionX, map.directionY, map.directionZ, angle,
                             map.width, map.height,     map.offsetX,    map.offsetY};
  const double n[3] = {normal.x, normal.y, normal.z};
  int32_t mode = map.arrangement;
  TEXMATRIX(figures, n, mapping, mode, matrix, width, height);
  return 1;
}
