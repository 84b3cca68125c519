#pragma once

#include "geom/Punkt3D.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct GLUtesselator;

// One record of a record list: contours go in, triangles come out.
// flag 1: another record of the same polygon follows; 0: last record of the
// polygon (contour or triangle); -1: end of the list.
struct TessRecord {
  int32_t flag;
  int32_t index;
};
static_assert(sizeof(TessRecord) == 8);

// Triangulates a planar polygon with holes (contours of point indices)
// through the GLU tessellator, with the positive winding rule along the given
// normal. One call, Tessellate; the object only carries the state of that
// call between the tessellator's callbacks.
class TessPoly {
 public:
  // records: contours on input, triangles (flags 1, 1, 0) and an end record
  // (flag -1) on output; recordCount is the input count in, the output count
  // out. Points created at edge crossings are appended to points (pointCount
  // in and out) and, when attributes are given, get interpolated attributes.
  // errorText is none after a complete run; when a full point or record array
  // spoiled the result it names the overflow (the output then must not be
  // used as a complete triangulation).
  static void Tessellate(TessRecord* records, int32_t recordCapacity, int32_t& recordCount,
                         Punkt3D* points, int32_t pointCapacity, int32_t& pointCount,
                         const Punkt3D& normal, Punkt3D* attributes, const char*& errorText);

  // The longest single contour that Tessellate triangulates as a fan
  // without the tessellator's mesh.
  static constexpr int32_t kFanMax = 100;
  // The tessellator's bound on coordinates; larger ones are clamped by it.
  static constexpr double kMaxCoord = 1.0e150;

  // What Tessellate makes of a single contour of m points (indices into
  // points, all within the array; m at most kFanMax) along normal, when that
  // is known without the tessellator: a fan from the first point (the
  // contour is convex), no triangles (it encloses nothing under the positive
  // winding rule), or unknown (the tessellator decides). Inline: it is asked
  // for nearly every face of a model.
  enum class Shape : int8_t { kTessellator, kEmpty, kFan };
  static Shape ContourShape(const Punkt3D* points, const int32_t* contour, int32_t m,
                            const double normal[3]);
  // The same for points whose coordinates the caller knows to lie within
  // kMaxCoord.
  static Shape ShapeInRange(const Punkt3D* points, const int32_t* contour, int32_t m,
                            const double normal[3]);

  virtual ~TessPoly() = default;

  static const char* const kPointOverflow;
  static const char* const kRecordOverflow;

 private:
  TessPoly() = default;

  // Whether every coordinate of the points lies within kMaxCoord (NaN does
  // not).
  static bool InRange(const Punkt3D* points, const int32_t* contour, int32_t m);

  void OnBegin(unsigned type);
  void OnVertex(int32_t index);
  void OnEnd();
  int32_t OnCombine(const double coords[3], void* const source[4], const float weight[4]);
  void OnError(unsigned code);
  void EmitTriangle(int32_t a, int32_t b, int32_t c);
  static GLUtesselator* Tessellator();

  static void Begin_(unsigned type, void* self);
  static void Vertex_(void* data, void* self);
  static void End_(void* self);
  static void Combine_(double coords[3], void* source[4], float weight[4], void** out, void* self);
  static void Error_(unsigned code, void* self);

  unsigned primType_ = 0;
  int32_t collect_ = 0;  // vertices collected in the current primitive
  bool oddStep_ = false;
  int32_t first_ = 0, second_ = 0, current_ = 0;
  TessRecord* records_ = nullptr;
  int32_t recordCapacity_ = 0;
  int32_t inputCount_ = 0;
  int32_t outputCount_ = 0;
  Punkt3D* points_ = nullptr;
  int32_t pointCapacity_ = 0;
  int32_t pointCount_ = 0;
  double normal_[3] = {0, 0, 0};
  Punkt3D* attributes_ = nullptr;
  int32_t readPos_ = 0;
  int32_t lastFlag_ = 0;
  GLUtesselator* tess_ = nullptr;
  bool pointOverflow_ = false;
  bool recordOverflow_ = false;
  bool errorSeen_ = false;
};

inline bool TessPoly::InRange(const Punkt3D* points, const int32_t* fan, int32_t m) {
  // Two coordinates at a time where the processor pairs them.
#if defined(__SSE2__)
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
  const __m128d bound = _mm_set1_pd(kMaxCoord);
  __m128d out = _mm_setzero_pd();
  for (int32_t k = 0; k < m; ++k) {
    const Punkt3D& p = points[fan[k]];
    // "Not at most" is true for NaN as well.
    out = _mm_or_pd(out, _mm_cmpnle_pd(_mm_and_pd(_mm_loadu_pd(&p.x), magnitude), bound));
    out = _mm_or_pd(out, _mm_cmpnle_sd(_mm_and_pd(_mm_load_sd(&p.z), magnitude), bound));
  }
  return _mm_movemask_pd(out) == 0;
#else
  bool inRange = true;
  for (int32_t k = 0; k < m; ++k) {
    const Punkt3D& p = points[fan[k]];
    inRange &= (std::fabs(p.x) <= kMaxCoord) & (std::fabs(p.y) <= kMaxCoord) &
               (std::fabs(p.z) <= kMaxCoord);
  }
  return inRange;
#endif
}

inline TessPoly::Shape TessPoly::ContourShape(const Punkt3D* points, const int32_t* fan,
                                              int32_t m, const double norm[3]) {
  // Coordinates the tessellator would clamp: it decides. (Tested without
  // early exits, so that the points' loads overlap.)
  if (!InRange(points, fan, m)) return Shape::kTessellator;
  return ShapeInRange(points, fan, m, norm);
}

inline TessPoly::Shape TessPoly::ShapeInRange(const Punkt3D* points, const int32_t* fan,
                                              int32_t m, const double norm[3]) {
  if (norm[0] == 0 && norm[1] == 0 && norm[2] == 0) return Shape::kTessellator;
  if (m < 3) return Shape::kEmpty;  // no area: no triangles

  // The orientation of the fan triangles around vertex 0 seen along the
  // normal, computed exactly as the tessellator does: all of one sign (those
  // of no area aside) means the contour is convex and the fan is its
  // triangulation.
  const Punkt3D& v0 = points[fan[0]];
  double xc = points[fan[1]].x - v0.x;
  double yc = points[fan[1]].y - v0.y;
  double zc = points[fan[1]].z - v0.z;
  int sign = 0;
  for (int32_t k = 2; k < m; ++k) {
    const double xp = xc, yp = yc, zp = zc;
    const Punkt3D& vc = points[fan[k]];
    xc = vc.x - v0.x;
    yc = vc.y - v0.y;
    zc = vc.z - v0.z;
    const double n0 = yp * zc - zp * yc;
    const double n1 = zp * xc - xp * zc;
    const double n2 = xp * yc - yp * xc;
    const double dot = n0 * norm[0] + n1 * norm[1] + n2 * norm[2];
    if (dot > 0) {
      if (sign < 0) return Shape::kTessellator;
      sign = 1;
    } else if (dot < 0) {
      if (sign > 0) return Shape::kTessellator;
      sign = -1;
    }
  }
  // Running against the normal (or of no area), the contour encloses
  // nothing under the positive winding rule.
  return sign <= 0 ? Shape::kEmpty : Shape::kFan;
}
