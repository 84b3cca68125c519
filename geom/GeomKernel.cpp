#include "geom/GeomKernel.h"

namespace {
GeomKernel gEmptyKernel;
GeomKernel* gKernel = &gEmptyKernel;
uint64_t gInstalls = 0;
}  // namespace

GeomKernel& GetGeomKernel() { return *gKernel; }

void SetGeomKernel(GeomKernel* kernel) {
  gKernel = kernel ? kernel : &gEmptyKernel;
  ++gInstalls;
}

uint64_t GeomKernelInstalls() { return gInstalls; }

void GeomKernel::PktMemGet(int32_t, double& x, double& y, double& z) { x = y = z = 0.0; }
void GeomKernel::PktMemGetXyz(int32_t n, double* xyz) { PktMemGet(n, xyz[0], xyz[1], xyz[2]); }
void GeomKernel::PktMemNewStamp(int32_t) {}
void GeomKernel::PktMemSetTag(int32_t, int32_t) {}
int32_t GeomKernel::PktMemGetTag(int32_t) { return 0; }
void GeomKernel::GETPKTM(int32_t n, double& x, double& y, double& z) { PktMemGet(n, x, y, z); }
void GeomKernel::ANSAUFDRAUF(int32_t& viewKind, int32_t& projection) { viewKind = projection = 0; }
void GeomKernel::SETANS(int32_t, int32_t) {}
int32_t GeomKernel::MemListNext(int32_t&, int32_t&) { return 0; }
int32_t GeomKernel::LISVAL(int32_t) { return 0; }
int32_t GeomKernel::IdxMemGet(int32_t, GeomObjEntry& entry) {
  entry = GeomObjEntry{};
  return 0;
}
int32_t GeomKernel::GETATT(int32_t obj, int32_t code) { return code == 18 ? obj : -1; }
int32_t GeomKernel::GETFLCH2(int32_t, FlaecheFields& face) {
  face = FlaecheFields{};
  return 0;
}
int32_t GeomKernel::FlMatTransparency(int32_t) { return 0; }
void GeomKernel::GETFLCHPKTE(int32_t, int32_t, int32_t*, int16_t*, int16_t*, int32_t,
                             int32_t& count) {
  count = 0;
}
int32_t GeomKernel::AFigurSecondPoint(int32_t) { return 0; }

int32_t GeomKernel::ActiveFace(int32_t obj, FlaecheFields& face) {
  GeomObjEntry e;
  if (!IdxMemGet(obj, e) || e.objClass != 5 || e.activity <= 0) return 0;
  return GETFLCH2(obj, face) ? 1 : 0;
}

int32_t GeomKernel::NextActiveFace(int32_t& cursor, int32_t& obj, FlaecheFields& face) {
  if (!MemListNext(cursor, obj)) return -1;
  return ActiveFace(obj, face);
}

int32_t GeomKernel::OutlineCorners(int32_t figList, int32_t maxTag, int32_t* points, int32_t* tags,
                                   Punkt3D* positions, int32_t capacity) {
  int32_t n = 0;
  GETFLCHPKTE(figList, 0, points, nullptr, nullptr, capacity, n);
  n = GeomOutlineCornerCount(points, n, capacity);
  for (int32_t i = 0; i < n; ++i) {
    tags[i] = PktMemGetTag(points[i]);
    if (tags[i] <= 0 || tags[i] > maxTag)
      GETPKTM(points[i], positions[i].x, positions[i].y, positions[i].z);
  }
  return n;
}

int32_t GeomKernel::NextActiveFaceCorners(int32_t& cursor, int32_t& obj, FlaecheFields& face, int32_t* points,
                                          int32_t* tags, Punkt3D* positions, int32_t capacity, int32_t& corners) {
  corners = -1;
  const int32_t r = NextActiveFace(cursor, obj, face);
  if (r == 1 && GeomFaceHasOutline(face)) corners = OutlineCorners(face.ifglis, 0, points, tags, positions, capacity);
  return r;
}

int32_t GeomOutlineCornerCount(const int32_t* points, int32_t count, int32_t capacity) {
  if (count < 0) count = 0;
  if (count > capacity) count = capacity;
  // A closed chain may come back to its first point: that is no new corner.
  if (count > 1 && points[count - 1] == points[0]) --count;
  return count;
}
// The empty kernel has no visitor's tests: it shows everything (the
// program's screen services ask the run's visitor).
int32_t GeomKernel::LayerVisible(VisitorView*, int32_t) { return 1; }
int32_t GeomKernel::BlockInView(VisitorView*, int32_t&) { return 1; }
void GeomKernel::DebugLog(const char*) {}
