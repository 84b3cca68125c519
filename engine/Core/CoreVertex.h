#pragma once

// Vertex and primitive records of the geometry store. Arrays of these records
// are handed to OpenGL as interleaved vertex arrays exactly as they lie in
// memory, so their byte layout is fixed (see the static_asserts below).

#include "Vexa/Types.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace dadozur {

template <typename Scalar, typename PosVec, typename TexVec, typename NormVec>
struct CoreVertexT {
  using scalar_type = Scalar;
  using position_type = PosVec;

  PosVec p{0, 0, 0};
  Color4f c{0.0f, 0.0f, 0.0f, 1.0f};
  NormVec n{0.0f, 0.0f, 0.0f};
  TexVec t{0.0f, 0.0f};
  TexVec t2{0.0f, 0.0f};
  int32_t id = 0;

  CoreVertexT() = default;
  explicit CoreVertexT(int32_t objectId) : id(objectId) {}
  explicit CoreVertexT(const PosVec& pos) : p(pos) {}
  CoreVertexT(const PosVec& pos, int32_t objectId) : p(pos), id(objectId) {}
  CoreVertexT(const PosVec& pos, const Color4f& colour, const NormVec& normal, const TexVec& tex)
      : p(pos), c(colour), n(normal), t(tex) {}

  // A vertex counts as transparent when 1 - alpha, rounded to single
  // precision, is above 0.
  bool isTransparent() const { return static_cast<float>(1.0 - static_cast<double>(c.a)) > 0.0f; }

  CoreVertexT<double, Vec3d, TexVec, NormVec> toDouble() const {
    CoreVertexT<double, Vec3d, TexVec, NormVec> d;
    d.p = Vec3d(p.x, p.y, p.z);
    d.c = c;
    d.n = n;
    d.t = t;
    d.t2 = t2;
    d.id = 0;
    return d;
  }
};

using CoreVertexF = CoreVertexT<float, Vec3f, Vec2f, Vec3f>;
using CoreVertexD = CoreVertexT<double, Vec3d, Vec2f, Vec3f>;

static_assert(sizeof(CoreVertexF) == 60);
static_assert(offsetof(CoreVertexF, c) == 12);
static_assert(offsetof(CoreVertexF, n) == 28);
static_assert(offsetof(CoreVertexF, t) == 40);
static_assert(offsetof(CoreVertexF, t2) == 48);
static_assert(offsetof(CoreVertexF, id) == 56);
static_assert(sizeof(CoreVertexD) == 72);
static_assert(offsetof(CoreVertexD, c) == 24);
static_assert(offsetof(CoreVertexD, n) == 40);
static_assert(offsetof(CoreVertexD, t) == 52);
static_assert(offsetof(CoreVertexD, t2) == 60);
static_assert(offsetof(CoreVertexD, id) == 68);

// Operations shared by the three primitive kinds; N is the vertex count.
template <typename Vertex, typename PosVec, int N>
struct CorePrimitiveBase {
  using vertex_type = Vertex;
  using position_type = PosVec;
  static constexpr int vertexCount = N;

  Vertex v[N];

  Vertex& getVertex(int i) { return v[i % N]; }
  const Vertex& getVertex(int i) const { return v[i % N]; }
  int32_t getObjectId() const { return v[0].id; }

  bool hasId(int32_t objectId) const {
    for (const Vertex& x : v)
      if (x.id == objectId) return true;
    return false;
  }

  bool isTransparent() const {
    for (const Vertex& x : v)
      if (x.isTransparent()) return true;
    return false;
  }

  void setId(int32_t objectId) {
    for (Vertex& x : v) x.id = objectId;
  }

  void updateTransparency(int32_t objectId, double transparency) {
    const float alpha = 1.0f - static_cast<float>(transparency);
    for (Vertex& x : v)
      if (x.id == objectId) x.c.a = alpha;
  }

  Vec3f updateDiffuse(int32_t objectId, const Vec3f& colour) {
    for (Vertex& x : v)
      if (x.id == objectId) {
        x.c.r = colour.x;
        x.c.g = colour.y;
        x.c.b = colour.z;
      }
    return colour;
  }

  // 1 when that coordinate of every vertex is above the value, -1 when every
  // one is below it, else 0.
  int classifyAxis(int axis, double value) const {
    bool above = true, below = true;
    for (const Vertex& x : v) {
      const double coord = static_cast<double>(x.p[axis]);
      if (!(coord > value)) above = false;
      if (!(coord < value)) below = false;
    }
    return above ? 1 : (below ? -1 : 0);
  }
};

template <typename Vertex, typename PosVec>
struct CorePointT : CorePrimitiveBase<Vertex, PosVec, 1> {
  CorePointT() = default;
  explicit CorePointT(const Vertex& a) { this->v[0] = a; }
  CorePointT(int32_t objectId, const Vertex& a) {
    this->v[0] = a;
    this->setId(objectId);
  }
  CorePointT(const PosVec& pos, const Color4f& colour) {
    this->v[0].p = pos;
    this->v[0].c = colour;
  }

  bool isDegenerate() const { return false; }

  CorePointT<CoreVertexD, Vec3d> toDouble() const { return CorePointT<CoreVertexD, Vec3d>(this->v[0].toDouble()); }
};

template <typename Vertex, typename PosVec>
struct CoreLineT : CorePrimitiveBase<Vertex, PosVec, 2> {
  CoreLineT() = default;
  CoreLineT(const Vertex& a, const Vertex& b) {
    this->v[0] = a;
    this->v[1] = b;
  }
  CoreLineT(int32_t objectId, const Vertex& a, const Vertex& b) : CoreLineT(a, b) { this->setId(objectId); }
  CoreLineT(const PosVec& a, const PosVec& b, const Color4f& colour) {
    this->v[0].p = a;
    this->v[1].p = b;
    this->v[0].c = this->v[1].c = colour;
  }
  CoreLineT(int32_t objectId, const PosVec& a, const PosVec& b, const Color4f& colour) : CoreLineT(a, b, colour) {
    this->setId(objectId);
  }

  bool isDegenerate() const { return false; }

  CoreLineT<CoreVertexD, Vec3d> toDouble() const {
    return CoreLineT<CoreVertexD, Vec3d>(this->v[0].toDouble(), this->v[1].toDouble());
  }
};

template <typename Vertex, typename PosVec>
struct CoreTriangleT : CorePrimitiveBase<Vertex, PosVec, 3> {
  using Scalar = typename Vertex::scalar_type;

  CoreTriangleT() = default;
  CoreTriangleT(const Vertex& a, const Vertex& b, const Vertex& c) {
    this->v[0] = a;
    this->v[1] = b;
    this->v[2] = c;
  }
  CoreTriangleT(int32_t objectId, const Vertex& a, const Vertex& b, const Vertex& c) : CoreTriangleT(a, b, c) {
    this->setId(objectId);
  }
  CoreTriangleT(const PosVec& p0, const PosVec& p1, const PosVec& p2, const Color4f& colour) {
    this->v[0].p = p0;
    this->v[1].p = p1;
    this->v[2].p = p2;
    for (Vertex& x : this->v) x.c = colour;
    computeNormal();
  }
  CoreTriangleT(int32_t objectId, const PosVec& p0, const PosVec& p1, const PosVec& p2, const Color4f& colour)
      : CoreTriangleT(p0, p1, p2, colour) {
    this->setId(objectId);
  }

  // Edges in the precision of the positions (float differences for F).
  PosVec edge1() const { return this->v[1].p - this->v[0].p; }
  PosVec edge2() const { return this->v[2].p - this->v[0].p; }

  void computeNormal() {
    const PosVec e1 = edge1(), e2 = edge2();
    const PosVec m = e1.cross(e2);
    const Scalar len = m.length();
    const PosVec nrm = (len != 0) ? m / len : m;
    for (Vertex& x : this->v)
      x.n = Vec3f(static_cast<float>(nrm.x), static_cast<float>(nrm.y), static_cast<float>(nrm.z));
  }

  bool isDegenerate() const {
    const PosVec d10 = this->v[1].p - this->v[0].p;
    const PosVec d20 = this->v[2].p - this->v[0].p;
    const PosVec d21 = this->v[2].p - this->v[1].p;
    auto sq = [](const PosVec& d) {
      return static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
    };
    if (sq(d10) < 1e-8 || sq(d20) < 1e-8 || sq(d21) < 1e-8) return true;
    const Vec3d a(d10.x, d10.y, d10.z), b(d20.x, d20.y, d20.z);
    return a.cross(b).length2() < 9.999999999999998e-15;
  }

  CoreTriangleT<CoreVertexD, Vec3d> toDouble() const {
    return CoreTriangleT<CoreVertexD, Vec3d>(this->v[0].toDouble(), this->v[1].toDouble(), this->v[2].toDouble());
  }
};

using CorePointF = CorePointT<CoreVertexF, Vec3f>;
using CorePointD = CorePointT<CoreVertexD, Vec3d>;
using CoreLineF = CoreLineT<CoreVertexF, Vec3f>;
using CoreLineD = CoreLineT<CoreVertexD, Vec3d>;
using CoreTriangleF = CoreTriangleT<CoreVertexF, Vec3f>;
using CoreTriangleD = CoreTriangleT<CoreVertexD, Vec3d>;

static_assert(sizeof(CorePointF) == 60 && sizeof(CorePointD) == 72);
static_assert(sizeof(CoreLineF) == 120 && sizeof(CoreLineD) == 144);
static_assert(sizeof(CoreTriangleF) == 180 && sizeof(CoreTriangleD) == 216);

}  // namespace dadozur
