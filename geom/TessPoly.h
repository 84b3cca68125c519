#pragma once

#include "geom/Punkt3D.h"

#include <cstdint>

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

  // What Tessellate makes of a single contour of m points (indices into
  // points, all within the array) along normal, when that is known without
  // the tessellator: a fan from the first point (the contour is convex), no
  // triangles (it encloses nothing under the positive winding rule), or
  // unknown (the tessellator decides).
  enum class Shape : int8_t { kTessellator, kEmpty, kFan };
  // The longest single contour that Tessellate triangulates as a fan
  // without the tessellator's mesh.
  static constexpr int32_t kFanMax = 100;
  static Shape ContourShape(const Punkt3D* points, const int32_t* contour, int32_t m,
                            const double normal[3]);

  virtual ~TessPoly() = default;

  static const char* const kPointOverflow;
  static const char* const kRecordOverflow;

 private:
  TessPoly() = default;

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
