#include "geom/TessPoly.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>


const char* const TessPoly::kPointOverflow = "TessPoly: Punktfeld voll";
const char* const TessPoly::kRecordOverflow = "TessPoly: Dreiecksfeld voll";

namespace {

// Vertex data handed to the tessellator is the point's index, carried in the
// pointer itself.
void* IndexToData(int32_t index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index)); }
int32_t DataToIndex(const void* data) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
}

}  // namespace

namespace {

// The tessellator is made once per thread and kept: creating and configuring
// one per call cost more than triangulating a small face. Every call sets
// everything that varies (normal, polygon data); a call in which the
// tessellator reported an error leaves it to be replaced, so that no state of
// a failed polygon can carry over.
struct KeptTessellator {
  GLUtesselator* tess = nullptr;
  ~KeptTessellator() { Drop(); }
  void Drop() {
    if (tess) gluDeleteTess(tess);
    tess = nullptr;
  }
};
thread_local KeptTessellator kept;


}  // namespace

GLUtesselator* TessPoly::Tessellator() {
  if (kept.tess) return kept.tess;
  GLUtesselator* t = gluNewTess();
  if (!t) return nullptr;
  gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&TessPoly::Begin_));
  gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessPoly::Vertex_));
  gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&TessPoly::End_));
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessPoly::Combine_));
  gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&TessPoly::Error_));
  gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
  gluTessProperty(t, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
  kept.tess = t;
  return t;
}

namespace {

// The triangles of a single convex contour, as the tessellator would report
// them, written over the records (with the end record behind them); false
// when the input is anything else. Runs before any tessellator state is set
// up, as most faces take this way.
bool ConvexFan(TessRecord* records, int32_t recordCapacity, int32_t inputCount,
               const Punkt3D* points, int32_t pointCount, const double norm[3],
               int32_t& outputCount, bool& recordOverflow) {
  outputCount = 0;
  recordOverflow = false;
  // No contour at all gives nothing, as it would from the tessellator.
  if (inputCount <= 0 || records[0].flag != 1) return true;
  if (norm[0] == 0 && norm[1] == 0 && norm[2] == 0) return false;

  // The contour's vertices as they would be fed.
  int32_t fan[TessPoly::kFanMax];
  int32_t m = 0;
  int32_t r = 0;
  for (;; ++r) {
    if (r >= inputCount) return false;  // cut off: the tessellator decides
    const int32_t i = records[r].index;
    if (i >= 0 && i < pointCount) {  // others are left out, as when fed
      if (m == TessPoly::kFanMax) return false;
      fan[m++] = i;
    }
    if (records[r].flag != 1) break;  // the contour's last record
  }
  // Only a single contour: the record behind it must not start another.
  if (r + 1 < inputCount && records[r + 1].flag == 1) return false;
  const TessPoly::Shape shape = TessPoly::ContourShape(points, fan, m, norm);
  if (shape == TessPoly::Shape::kTessellator) return false;
  if (shape == TessPoly::Shape::kEmpty) return true;
  // The tessellator reports a fan (three corners: one triangle) from
  // vertex 0, which the collector turns into these triangles; each needs room
  // for its three records and the end record behind them.
  int32_t out = 0;
  for (int32_t k = 2; k < m; ++k) {
    if (!(out + 3 < recordCapacity)) {
      recordOverflow = true;
      continue;
    }
    records[out++] = {1, fan[0]};
    records[out++] = {1, fan[k - 1]};
    records[out++] = {0, fan[k]};
    records[out].flag = -1;
  }
  outputCount = out;
  return true;
}

}  // namespace

void TessPoly::Tessellate(TessRecord* records, int32_t recordCapacity, int32_t& recordCount,
                          Punkt3D* points, int32_t pointCapacity, int32_t& pointCount,
                          const Punkt3D& normal, Punkt3D* attributes, const char*& errorText) {
  errorText = nullptr;
  if (!records || recordCapacity <= 0 || !points) {
    recordCount = 0;
    return;
  }
  // Never read past the array, whatever count the caller gives.
  const int32_t inputCount = recordCount < recordCapacity ? recordCount : recordCapacity;
  const double norm[3] = {normal.x, normal.y, normal.z};

  // A convex contour alone gives the tessellator's own fan without it.
  int32_t fanCount = 0;
  bool fanOverflow = false;
  if (ConvexFan(records, recordCapacity, inputCount, points, pointCount, norm, fanCount,
                fanOverflow)) {
    if (fanCount == 0) records[0].flag = -1;
    recordCount = fanCount;
    if (fanOverflow) errorText = kRecordOverflow;
    return;
  }

  TessPoly tp;
  tp.records_ = records;
  tp.recordCapacity_ = recordCapacity;
  tp.inputCount_ = inputCount;
  tp.points_ = points;
  tp.pointCapacity_ = pointCapacity;
  tp.pointCount_ = pointCount;
  tp.normal_[0] = norm[0];
  tp.normal_[1] = norm[1];
  tp.normal_[2] = norm[2];
  tp.attributes_ = attributes;

  tp.tess_ = Tessellator();
  if (!tp.tess_) {
    recordCount = 0;
    return;
  }
  gluTessNormal(tp.tess_, normal.x, normal.y, normal.z);
  gluTessBeginPolygon(tp.tess_, &tp);
  while (tp.readPos_ < tp.inputCount_ && records[tp.readPos_].flag == 1) {
    gluTessBeginContour(tp.tess_);
    do {
      const TessRecord& r = records[tp.readPos_++];
      tp.lastFlag_ = r.flag;
      // An index outside the point array is left out rather than read.
      if (r.index >= 0 && r.index < tp.pointCount_) {
        const Punkt3D& p = points[r.index];
        double c[3] = {p.x, p.y, p.z};
        gluTessVertex(tp.tess_, c, IndexToData(r.index));
      }
    } while (tp.lastFlag_ == 1 && tp.readPos_ < tp.inputCount_);
    gluTessEndContour(tp.tess_);
  }
  // The tessellator reports its triangles now, overwriting the records
  // from the start; every input record has been read by then.
  gluTessEndPolygon(tp.tess_);
  if (tp.errorSeen_) kept.Drop();
  tp.tess_ = nullptr;

  if (tp.outputCount_ == 0) records[0].flag = -1;
  recordCount = tp.outputCount_;
  pointCount = tp.pointCount_;
  if (tp.pointOverflow_)
    errorText = kPointOverflow;
  else if (tp.recordOverflow_)
    errorText = kRecordOverflow;
}

void TessPoly::Begin_(unsigned type, void* self) { static_cast<TessPoly*>(self)->OnBegin(type); }
void TessPoly::Vertex_(void* data, void* self) {
  static_cast<TessPoly*>(self)->OnVertex(DataToIndex(data));
}
void TessPoly::End_(void* self) { static_cast<TessPoly*>(self)->OnEnd(); }
void TessPoly::Combine_(double coords[3], void* source[4], float weight[4], void** out,
                        void* self) {
  *out = IndexToData(static_cast<TessPoly*>(self)->OnCombine(coords, source, weight));
}
void TessPoly::Error_(unsigned code, void* self) { static_cast<TessPoly*>(self)->OnError(code); }

void TessPoly::OnBegin(unsigned type) {
  primType_ = type;
  collect_ = 0;
  oddStep_ = false;
}

void TessPoly::OnEnd() { primType_ = 0; }

void TessPoly::EmitTriangle(int32_t a, int32_t b, int32_t c) {
  // Room for the three records and the end record behind them.
  if (!(outputCount_ + 3 < recordCapacity_)) {
    recordOverflow_ = true;
    return;
  }
  records_[outputCount_++] = {1, a};
  records_[outputCount_++] = {1, b};
  records_[outputCount_++] = {0, c};
  records_[outputCount_].flag = -1;
}

void TessPoly::OnVertex(int32_t index) {
  switch (primType_) {
    case GL_TRIANGLES:
      if (collect_ == 0) {
        first_ = index;
        collect_ = 1;
      } else if (collect_ == 1) {
        second_ = index;
        collect_ = 2;
      } else {
        current_ = index;
        collect_ = 0;
        EmitTriangle(first_, second_, current_);
      }
      break;
    case GL_TRIANGLE_STRIP:
      if (collect_ < 2) {
        (collect_ == 0 ? first_ : second_) = index;
        ++collect_;
      } else {
        current_ = index;
        // Alternate so that the strip's triangles keep one orientation.
        if (!oddStep_)
          EmitTriangle(first_, second_, current_);
        else
          EmitTriangle(second_, first_, current_);
        first_ = second_;
        second_ = current_;
        oddStep_ = !oddStep_;
      }
      break;
    case GL_TRIANGLE_FAN:
      if (collect_ < 2) {
        (collect_ == 0 ? first_ : second_) = index;
        ++collect_;
      } else {
        current_ = index;
        EmitTriangle(first_, second_, current_);
        second_ = current_;
      }
      break;
    default:
      break;
  }
}

int32_t TessPoly::OnCombine(const double coords[3], void* const source[4], const float weight[4]) {
  int32_t src[4];
  for (int i = 0; i < 4; ++i) {
    src[i] = source[i] ? DataToIndex(source[i]) : 0;
    if (src[i] < 0 || src[i] >= pointCount_) src[i] = 0;
  }
  Punkt3D p(coords[0], coords[1], coords[2]);

  // Recompute the crossing exactly in the projection plane that drops the
  // largest normal component (the lower axis wins a tie).
  const double ax = std::fabs(normal_[0]), ay = std::fabs(normal_[1]), az = std::fabs(normal_[2]);
  const int drop = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
  if (pointCount_ > 0) {
    auto coord = [](const Punkt3D& q, int axis) { return axis == 0 ? q.x : axis == 1 ? q.y : q.z; };
    const int u = drop == 0 ? 1 : 0;
    const int v = drop == 2 ? 1 : 2;
    const Punkt3D& a = points_[src[0]];
    const Punkt3D& b = points_[src[1]];
    const Punkt3D& c = points_[src[2]];
    const Punkt3D& d = points_[src[3]];
    double ou = 0, ov = 0, ow = 0;
    if (IntersectLines2D(coord(a, u), coord(a, v), coord(a, drop), coord(b, u), coord(b, v),
                         coord(b, drop), coord(c, u), coord(c, v), coord(d, u), coord(d, v), ou,
                         ov, ow) == 1) {
      double r[3];
      r[u] = ou;
      r[v] = ov;
      r[drop] = ow;
      p.Set(r[0], r[1], r[2]);
    }
  }

  if (pointCount_ >= pointCapacity_) {
    // No room: the last point stands in, which is wrong geometry; say so. Its
    // own attribute stays as it was.
    pointOverflow_ = true;
    return pointCount_ > 0 ? pointCount_ - 1 : 0;
  }
  const int32_t index = pointCount_++;
  points_[index] = p;
  if (attributes_) {
    Punkt3D sum;
    for (int i = 0; i < 4; ++i)
      if (weight[i] > 0.0f) sum += attributes_[src[i]] * static_cast<double>(weight[i]);
    attributes_[index] = sum;
  }
  return index;
}

void TessPoly::OnError(unsigned code) {
  // The tessellator goes on after an error; its text is only looked up.
  (void)gluErrorString(code);
  errorSeen_ = true;
}
