#include "geom/AreaChain.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

double Abstand(const Punkt3D& a, const Punkt3D& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

// Signed segment area and length of an arc or circle from prev to cur.
void Kurve(const FlaechenKurve& k, const Punkt3D& prev, const Punkt3D& cur, double& segments,
           double& perimeter) {
  const Punkt3D& c = k.centre;
  if (k.type == 5) {
    const double r2 = (c.x - prev.x) * (c.x - prev.x) + (c.y - prev.y) * (c.y - prev.y) +
                      (c.z - prev.z) * (c.z - prev.z);
    segments += std::numbers::pi * r2;
    perimeter += 2.0 * std::numbers::pi * std::sqrt(r2);
    return;
  }
  if (k.type != 3 && k.type != 4) return;
  const double r = Abstand(c, k.type == 3 ? prev : cur);
  if (r < 1e-6) return;
  double theta = 2.0 * std::asin(std::min(1.0, Abstand(prev, cur) / (2.0 * r)));
  // The centre right of the chord (in arc direction) makes the larger arc.
  const double side = k.type == 3 ? (c.x - prev.x) * (cur.y - prev.y) - (c.y - prev.y) * (cur.x - prev.x)
                                  : (c.x - cur.x) * (prev.y - cur.y) - (c.y - cur.y) * (prev.x - cur.x);
  if (side > 0) theta = 2.0 * std::numbers::pi - theta;
  const double segment = (theta - std::sin(theta)) * r * r / 2.0;
  segments += k.type == 3 ? segment : -segment;
  perimeter += r * theta;
}

// Newell sums and chord lengths of the straight figures from vertex `from`
// to vertex `to`; two edges a step in two sets of sums, so that the two
// square roots and the sums of neighbouring edges do not wait on each other.
// A plan chain (every point at one height) needs only the plane cross
// product: its other two sums vanish and its chords lie in the plane.
struct Summen {
  double nx = 0.0, ny = 0.0, nz = 0.0, length = 0.0;
  // The plan sums: the chain's height, and whether a point left it.
  double height = 0.0;
  bool offPlane = false;
};

template <bool kPlan>
[[gnu::always_inline]] inline void Kante(const Punkt3D& p0, const Punkt3D& p1, Summen& s) {
  if constexpr (kPlan) {
    s.offPlane |= p1.z != s.height;
    s.nz += (p0.x - p1.x) * (p0.y + p1.y);
    s.length += std::sqrt((p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y));
  } else {
    s.nx += (p0.y - p1.y) * (p0.z + p1.z);
    s.ny += (p0.z - p1.z) * (p0.x + p1.x);
    s.nz += (p0.x - p1.x) * (p0.y + p1.y);
    s.length += Abstand(p0, p1);
  }
}

template <bool kPlan>
[[gnu::always_inline]] inline void Geraden(const Punkt3D* v, size_t from, size_t to, Summen& sa, Summen& sb) {
  // Local sums: the compiler keeps them in registers (the caller's could
  // alias the points).
  Summen a, b;
  a.height = b.height = sa.height;
  size_t i = from;
#if defined(__SSE2__)
  if constexpr (kPlan) {
    // The two edges of a step side by side, one in each lane: the same
    // operations on the same values in the same order as one by one (a
    // square root of two lanes is exact in each), with one square root
    // instruction for both.
    __m128d nz = _mm_setzero_pd(), length = _mm_setzero_pd(), off = _mm_setzero_pd();
    const __m128d height = _mm_set1_pd(sa.height);
    // Each point's x and y in one register; the differences and sums of an
    // edge's ends then give its x and y terms, which the two edges' lanes
    // regroup.
    __m128d p0 = _mm_loadu_pd(&v[i].x);
    for (; i + 1 < to; i += 2) {
      const __m128d p1 = _mm_loadu_pd(&v[i + 1].x), p2 = _mm_loadu_pd(&v[i + 2].x);
      const __m128d d0 = _mm_sub_pd(p0, p1), d1 = _mm_sub_pd(p1, p2);
      const __m128d s0 = _mm_add_pd(p0, p1), s1 = _mm_add_pd(p1, p2);
      const __m128d z = _mm_loadh_pd(_mm_load_sd(&v[i + 1].z), &v[i + 2].z);
      off = _mm_or_pd(off, _mm_cmpneq_pd(z, height));
      nz = _mm_add_pd(nz, _mm_mul_pd(_mm_unpacklo_pd(d0, d1), _mm_unpackhi_pd(s0, s1)));
      const __m128d q0 = _mm_mul_pd(d0, d0), q1 = _mm_mul_pd(d1, d1);
      length = _mm_add_pd(length, _mm_sqrt_pd(_mm_add_pd(_mm_unpacklo_pd(q0, q1), _mm_unpackhi_pd(q0, q1))));
      p0 = p2;
    }
    a.nz = _mm_cvtsd_f64(nz);
    b.nz = _mm_cvtsd_f64(_mm_unpackhi_pd(nz, nz));
    a.length = _mm_cvtsd_f64(length);
    b.length = _mm_cvtsd_f64(_mm_unpackhi_pd(length, length));
    a.offPlane = _mm_movemask_pd(off) != 0;
  } else
#endif
  {
    for (; i + 1 < to; i += 2) {
      Kante<kPlan>(v[i], v[i + 1], a);
      Kante<kPlan>(v[i + 1], v[i + 2], b);
    }
  }
  if (i < to) Kante<kPlan>(v[i], v[i + 1], a);
  sa.nx += a.nx;
  sa.ny += a.ny;
  sa.nz += a.nz;
  sa.length += a.length;
  sb.nx += b.nx;
  sb.ny += b.ny;
  sb.nz += b.nz;
  sb.length += b.length;
  sa.offPlane |= a.offPlane | b.offPlane;
}

// The area and perimeter; as a plan chain false when a point lies off the
// first point's height (the chain then needs the sums in space).
template <bool kPlan>
[[gnu::always_inline]] inline bool Brutto(const Punkt3D* v, size_t count, const FlaechenKurve* curves, size_t curveCount, FlaechenMass& m) {
  Summen a, b;
  a.height = v[0].z;
  double segments = 0.0;
  size_t i = 0;
  for (size_t k = 0; k < curveCount && curves[k].index < count; ++k) {
    const size_t at = curves[k].index;
    if (at < i) continue;
    Geraden<kPlan>(v, i, at, a, b);
    const Punkt3D& prev = v[at];
    const Punkt3D& cur = v[at + 1];
    if constexpr (kPlan) {
      a.offPlane |= cur.z != a.height;
    } else {
      a.nx += (prev.y - cur.y) * (prev.z + cur.z);
      a.ny += (prev.z - cur.z) * (prev.x + cur.x);
    }
    a.nz += (prev.x - cur.x) * (prev.y + cur.y);
    Kurve(curves[k], prev, cur, segments, a.length);
    i = at + 1;
  }
  Geraden<kPlan>(v, i, count, a, b);
  if (kPlan && a.offPlane) return false;
  const double nz = a.nz + b.nz;
  double chordArea = std::fabs(nz) / 2.0;
  if constexpr (!kPlan) {
    const double nx = a.nx + b.nx, ny = a.ny + b.ny;
    chordArea = std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
  }
  m.area = nz > 0 ? std::fabs(chordArea + segments) : std::fabs(chordArea - segments);
  m.perimeter = a.length + b.length;
  return true;
}

}  // namespace

FlaechenMass FlaecheBrutto(const Punkt3D* v, size_t count, const FlaechenKurve* curves, size_t curveCount) {
  // Plan areas (the common case) take the plane sums only.
  FlaechenMass m;
  if (count == 0) return m;
  if (!Brutto<true>(v, count, curves, curveCount, m)) Brutto<false>(v, count, curves, curveCount, m);
  return m;
}

FlaechenMass FlaecheBrutto(const FlaechenFigur* figures, size_t count) {
  if (count == 0) return {};
  std::vector<Punkt3D> vertices;
  std::vector<FlaechenKurve> curves;
  vertices.reserve(count + 1);
  vertices.push_back(figures[0].start);
  for (size_t i = 0; i < count; ++i) {
    const FlaechenFigur& f = figures[i];
    vertices.push_back(f.end);
    if (f.type != 1 && f.type != 10) curves.push_back({i, f.type, f.centre});
  }
  return FlaecheBrutto(vertices.data(), count, curves.data(), curves.size());
}
