#pragma once

// The exact output of a triangulation run, hashed bit for bit: vertex
// positions and normals of the normals pass, then per face the record list
// with the positions and normals of every vertex it refers to.

#include "OtrSampleModels.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace otr_sample {

struct Hash {
  uint64_t h = 1469598103934665603ULL;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Point(const Punkt3D& p) {
    const double d[3] = {p.x, p.y, p.z};
    Bytes(d, sizeof d);
  }
  void Vertex(int32_t i) {
    Int(i);
    if (i < 0 || i >= kOtrMaxVertices) return;
    Point(otrVertex[i]);
    Point(otrNormal[i]);
  }
  // The records in use and, with end, the one behind them (the end mark, or
  // what the face before left there when no tessellation ran).
  void Records(int32_t count, bool end = true) {
    Int(count);
    for (int32_t r = 0; r < count && r < kOtrMaxRecords; ++r) {
      Int(otrRecord[r].flag);
      Vertex(otrRecord[r].index);
    }
    if (end && count >= 0 && count < kOtrMaxRecords) Int(otrRecord[count].flag);
  }
};

// A full run over the model's faces through the installed kernel services,
// as the shaded outputs make it.
inline uint64_t RunHash(const Model& m) {
  Hash h;
  GeomKernel& k = GetGeomKernel();
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(m.faceList);
  h.Int(otrVertexCount);
  h.Int(otrBaseVertexCount);
  for (int32_t i = 0; i < otrVertexCount; ++i) h.Vertex(i);
  for (size_t i = 0; i < m.faces.size(); ++i) {
    FlaecheFields f;
    k.GETFLCH2(m.faces[i], f);
    Punkt3D normal;
    int32_t records = 0;
    const int32_t ok = otrEngine.otrTriangulateFlaeche(f, m.openingLists[i], normal, records);
    h.Int(ok);
    h.Point(normal);
    if (ok) h.Records(records);
    h.Int(otrVertexCount);
  }
  h.Int(otrEngine.overflows);
  return h.h;
}

inline std::string Hex(uint64_t v) {
  char s[32];
  std::snprintf(s, sizeof s, "%016" PRIx64, v);
  return s;
}

}  // namespace otr_sample
