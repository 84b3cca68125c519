#include "geom/OTriangle.h"

#include "geom/OtrSnap.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The normals pass's arithmetic is also built in the encoding with three
// operands, where the processor has it with the wide registers' lane
// moves: the same operations on the same values, without the copies of
// registers that two operands take (a third of the steps of a quad's
// geometry), and a curved quad's geometry with a point's x, y and z in one
// register.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#define OTR_THREE_OPERANDS 1
#define OTR_THREE_OPERAND_STEPS __attribute__((target("avx2")))
#include <immintrin.h>
#endif

Punkt3D otrVertex[kOtrMaxVertices];
Punkt3D otrNormal[kOtrMaxVertices];
int32_t otrVertexCount = 0;
int32_t otrBaseVertexCount = 0;
TessRecord otrRecord[kOtrMaxRecords];
int32_t otrOutlinePoints[kOtrOutlineCapacity];
int16_t otrOutlinePens[kOtrOutlineCapacity];
int16_t otrOutlineLineTypes[kOtrOutlineCapacity];

OTriangle otrEngine;
OTriangle::Iterator otrIterator;

namespace {

constexpr Punkt3D kFreshNormal(1e-9, 1e-9, 1e-9);

// The plan coordinates of vertices 0 .. size-1 for the snapping. They must
// match the vertex array: wherever the array may change other than through
// NewVertex (a new run, the count set back, the tessellator appending), the
// copies are cut back to the count first.
OtrSnapAxis snapX, snapY;

// Corner positions of the face outline at hand and of an opening's outline.
Punkt3D faceCorners[kOtrOutlineCapacity];
Punkt3D openingCorners[kOtrOutlineCapacity];

// What the normals pass learnt of each face it took: the corners' vertex
// indices and the unit normal, keyed by the face's figure list. The face's
// triangulation in the same run takes them from here instead of reading the
// outline and its points a second time (the outputs triangulate under the
// same plain top view as the normals pass, so the values are the same). A
// face the table does not hold (it is full, or the face was not in the
// normals pass) is read as before. Fixed storage, cleared per run in time
// proportional to what the run put in.
//
// Faces usually come to the triangulation in the order of the normals pass,
// so the face after the last one found is tried first; only when that fails
// are the faces taken so far put in a hash index by figure list. A figure
// list met twice gives the same corners and normal both times; the index
// keeps the first.
struct SeenFace {
  int32_t figList;
  int32_t first;  // into seenCorners
  int16_t count;
  // For a quad: 1 when it is the tessellator's fan along the normal (see
  // QuadIsFan), 0 when not, -1 when not known yet.
  int16_t fan;
  int32_t slot;   // into seenSlots, once indexed
  Punkt3D normal;
};
constexpr int32_t kSeenFaces = 10000;
constexpr int32_t kSeenCorners = 4 * kSeenFaces;
constexpr int32_t kSeenSlots = 16384;  // a power of two above kSeenFaces
SeenFace seenFaces[kSeenFaces];
int32_t seenCorners[kSeenCorners];
int32_t seenSlots[kSeenSlots];  // face number + 1; 0 = free
int32_t seenFaceCount = 0;
int32_t seenCornerCount = 0;
int32_t seenIndexed = 0;  // faces before this one are in the index
int32_t seenNext = 0;     // the face expected next (faces come in list order)

uint32_t SeenHash(int32_t figList) {
  return (static_cast<uint32_t>(figList) * 2654435761u) >> 18;  // 14 bits
}

void ForgetSeenFaces() {
  for (int32_t i = 0; i < seenIndexed; ++i)
    if (seenFaces[i].slot >= 0) seenSlots[seenFaces[i].slot] = 0;
  seenFaceCount = seenCornerCount = seenIndexed = seenNext = 0;
}

// Records face figList, the vertex indices (from 0) of whose n corners the
// caller has put behind the last face's (there must be room for both).
void RememberFace(int32_t figList, int32_t n, const Punkt3D& normal) {
  seenFaces[seenFaceCount++] = {figList, seenCornerCount, static_cast<int16_t>(n), -1, -1, normal};
  seenCornerCount += n;
}

// Puts the faces taken since the last call in the index.
void IndexSeenFaces() {
  for (; seenIndexed < seenFaceCount; ++seenIndexed) {
    SeenFace& f = seenFaces[seenIndexed];
    uint32_t h = SeenHash(f.figList);
    while (seenSlots[h] != 0 && seenFaces[seenSlots[h] - 1].figList != f.figList)
      h = (h + 1) & (kSeenSlots - 1);
    if (seenSlots[h] != 0) continue;  // the same outline again: the first one stays
    f.slot = static_cast<int32_t>(h);
    seenSlots[h] = seenIndexed + 1;
  }
}

// FindSeenFace by the index.
[[gnu::noinline]] const SeenFace* FindIndexedFace(int32_t figList) {
  IndexSeenFaces();
  for (uint32_t h = SeenHash(figList); seenSlots[h] != 0; h = (h + 1) & (kSeenSlots - 1)) {
    const int32_t i = seenSlots[h] - 1;
    if (seenFaces[i].figList == figList) {
      seenNext = i + 1;
      return &seenFaces[i];
    }
  }
  return nullptr;
}

const SeenFace* FindSeenFace(int32_t figList) {
  if (seenNext < seenFaceCount && seenFaces[seenNext].figList == figList)
    return &seenFaces[seenNext++];
  return FindIndexedFace(figList);
}

// The triangles of a convex outline of n vertices as the tessellator
// reports them: a fan from the first corner, each triangle followed by the
// end record; their record count. kCorners, when not 0, is n known in
// advance.
template <int32_t kCorners>
int32_t FanRecords(const int32_t* vertices, int32_t n) {
  if (kCorners > 0) n = kCorners;
#if defined(__SSE2__)
  if (kCorners == 4) {
    // The six records as three pairs: (0, 1), (2 end, 0) and (2, 3 end).
    static_assert(offsetof(TessRecord, flag) == 0 && offsetof(TessRecord, index) == 4);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertices));
    const __m128i first = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 2, 1, 0));  // v0 v1 v2 v0
    const __m128i last = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2));   // v2 v3 - -
    __m128i* const out = reinterpret_cast<__m128i*>(otrRecord);
    _mm_storeu_si128(out, _mm_unpacklo_epi32(_mm_set_epi32(0, 0, 1, 1), first));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(_mm_set_epi32(1, 0, 0, 0), first));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(_mm_set_epi32(0, 0, 0, 1), last));
    otrRecord[6].flag = -1;
    return 6;
  }
#endif
  int32_t out = 0;
  for (int32_t k = 2; k < n; ++k) {
    otrRecord[out++] = {1, vertices[0]};
    otrRecord[out++] = {1, vertices[k - 1]};
    otrRecord[out++] = {0, vertices[k]};
  }
  otrRecord[out].flag = -1;
  return out;
}

// Whether the outline of the four vertices, all within the tessellator's
// bound, is the tessellator's fan along the unit normal N: the test of
// TessPoly::ShapeInRange with its two triangles side by side, each value
// computed by the same operations in the same order. The fan needs one
// triangle running with the normal and none against it (a zero normal gives
// no such triangle, as it gives the tessellator's way there).
#if defined(__SSE2__)
// QuadIsFan for the corners given as their (x, y) pairs and their z's as
// (z0, z1) and (z2, z3).
[[gnu::always_inline]] inline bool QuadLanesAreFan(__m128d xy0, __m128d xy1, __m128d xy2, __m128d xy3, __m128d z01,
                                                   __m128d z23, const Punkt3D& N) {
  // Lanes: the triangles 0-1-2 and 0-2-3; p the earlier corner, c the later.
  const __m128d x0 = _mm_unpacklo_pd(xy0, xy0), y0 = _mm_unpackhi_pd(xy0, xy0), z0 = _mm_unpacklo_pd(z01, z01);
  const __m128d xp = _mm_sub_pd(_mm_unpacklo_pd(xy1, xy2), x0), xc = _mm_sub_pd(_mm_unpacklo_pd(xy2, xy3), x0);
  const __m128d yp = _mm_sub_pd(_mm_unpackhi_pd(xy1, xy2), y0), yc = _mm_sub_pd(_mm_unpackhi_pd(xy2, xy3), y0);
  const __m128d zp = _mm_sub_pd(_mm_shuffle_pd(z01, z23, 1), z0), zc = _mm_sub_pd(z23, z0);
  const __m128d n0 = _mm_sub_pd(_mm_mul_pd(yp, zc), _mm_mul_pd(zp, yc));
  const __m128d n1 = _mm_sub_pd(_mm_mul_pd(zp, xc), _mm_mul_pd(xp, zc));
  const __m128d n2 = _mm_sub_pd(_mm_mul_pd(xp, yc), _mm_mul_pd(yp, xc));
  const __m128d dot = _mm_add_pd(_mm_add_pd(_mm_mul_pd(n0, _mm_set1_pd(N.x)), _mm_mul_pd(n1, _mm_set1_pd(N.y))),
                                 _mm_mul_pd(n2, _mm_set1_pd(N.z)));
  const __m128d zero = _mm_setzero_pd();
  return _mm_movemask_pd(_mm_cmpgt_pd(dot, zero)) != 0 && _mm_movemask_pd(_mm_cmplt_pd(dot, zero)) == 0;
}
#endif

[[gnu::always_inline]] inline bool QuadIsFan(const int32_t* vertices, const Punkt3D& N) {
#if defined(__SSE2__)
  const Punkt3D& p0 = otrVertex[vertices[0]];
  const Punkt3D& p1 = otrVertex[vertices[1]];
  const Punkt3D& p2 = otrVertex[vertices[2]];
  const Punkt3D& p3 = otrVertex[vertices[3]];
  return QuadLanesAreFan(_mm_loadu_pd(&p0.x), _mm_loadu_pd(&p1.x), _mm_loadu_pd(&p2.x), _mm_loadu_pd(&p3.x),
                         _mm_loadh_pd(_mm_load_sd(&p0.z), &p1.z), _mm_loadh_pd(_mm_load_sd(&p2.z), &p3.z), N);
#else
  const double norm[3] = {N.x, N.y, N.z};
  return TessPoly::ShapeInRange(otrVertex, vertices, 4, norm) == TessPoly::Shape::kFan;
#endif
}

// Outlines up to this many corners find a point registered by an earlier
// corner of their own among those corners.
constexpr int32_t kLocalTagSearch = 16;

// Vertex indices of the face at hand during the normals pass (-1: none)
// when the table of faces taken is full, and its corners' distances from the
// centre with their contributions to the vertex normals.
int32_t faceVertexBuffer[kOtrOutlineCapacity];
// The corners' tags as the kernel gives them.
int32_t faceTags[kOtrOutlineCapacity];
double faceDistance[kOtrOutlineCapacity];
#if !defined(__SSE2__)
Punkt3D faceAdd[kOtrOutlineCapacity];
#endif
// The weights of an outline's fan triangles.
double fanWeight[kOtrOutlineCapacity];

// Whether a vertex registered in this run has a coordinate beyond the
// tessellator's bound (or NaN). Until one has, the vertices of the normals
// pass need no range test before they are fanned.
bool wideVertices = false;

#if OTR_THREE_OPERANDS
// Whether the run takes the steps in three operands (set at Begin).
bool threeOperandSteps = false;
bool threeOperandsAllowed = true;
bool ThreeOperandsAvailable() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 && threeOperandsAllowed;
}

// A point as (x, y, z, 0).
OTR_THREE_OPERAND_STEPS inline __m256d WidePoint(const Punkt3D& p) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&p.x)), _mm_load_sd(&p.z), 1);
}
// (y, z, x, -) and (z, x, y, -) of (x, y, z, -).
OTR_THREE_OPERAND_STEPS inline __m256d YZX(__m256d v) { return _mm256_permute4x64_pd(v, _MM_SHUFFLE(3, 0, 2, 1)); }
OTR_THREE_OPERAND_STEPS inline __m256d ZXY(__m256d v) { return _mm256_permute4x64_pd(v, _MM_SHUFFLE(3, 1, 0, 2)); }
// (p - q)(y, z, x) * (p + q)(z, x, y): a step of the Newell sums.
OTR_THREE_OPERAND_STEPS inline __m256d NewellStep(__m256d p, __m256d q) {
  return _mm256_mul_pd(YZX(_mm256_sub_pd(p, q)), ZXY(_mm256_add_pd(p, q)));
}
// a x b.
OTR_THREE_OPERAND_STEPS inline __m256d WideCross(__m256d a, __m256d b) {
  return _mm256_sub_pd(_mm256_mul_pd(YZX(a), ZXY(b)), _mm256_mul_pd(ZXY(a), YZX(b)));
}
#endif

// A kernel list longer than this is taken as damaged (a cycle) and its walk
// ends there.
constexpr int32_t kListGuard = 1 << 22;

void SnapTrim(int32_t count) {
  if (snapX.Size() > count) {
    snapX.PopTo(count);
    snapY.PopTo(count);
  }
}

bool IsSharp(const Punkt3D& n) { return n.x == 0.0 && n.y == 0.0 && n.z == 0.0; }

// The vertex of record r; the origin for a record outside the list or one
// whose index lies outside the vertex array.
const Punkt3D& RecordVertex(int32_t r) {
  if (r < 0 || r >= kOtrMaxRecords) return NullPunkt3D;
  const int32_t i = otrRecord[r].index;
  return (i >= 0 && i < kOtrMaxVertices) ? otrVertex[i] : NullPunkt3D;
}

Punkt3D RecordNormal(int32_t r) {
  if (r < 0 || r >= kOtrMaxRecords) return NullPunkt3D;
  const int32_t i = otrRecord[r].index;
  return (i >= 0 && i < kOtrMaxVertices) ? otrNormal[i] : NullPunkt3D;
}

void LogPoint(GeomKernel& k, const Punkt3D& p) {
  char line[128];
  std::snprintf(line, sizeof line, "   %lf, %lf, %lf\n", p.x, p.y, p.z);
  k.DebugLog(line);
}

// The square roots and quotients of the normals pass, two at a time where
// the processor has paired instructions: they give the same correctly rounded
// values as one at a time, in less time, and these are the pass's slowest
// steps.

// The pairs go in and out as values, not through memory: a pair loaded
// from two separate scalar stores would wait for both stores to complete.
#if defined(__SSE2__)
inline double Low(__m128d r) { return _mm_cvtsd_f64(r); }
inline double High(__m128d r) { return _mm_cvtsd_f64(_mm_unpackhi_pd(r, r)); }

inline void SqrtPair(double& a, double& b) {
  const __m128d r = _mm_sqrt_pd(_mm_set_pd(b, a));
  a = Low(r);
  b = High(r);
}
inline void DividePair(double& a, double& b, double d) {
  const __m128d r = _mm_div_pd(_mm_set_pd(b, a), _mm_set1_pd(d));
  a = Low(r);
  b = High(r);
}
#else
inline void SqrtPair(double& a, double& b) {
  a = std::sqrt(a);
  b = std::sqrt(b);
}
inline void DividePair(double& a, double& b, double d) {
  a = a / d;
  b = b / d;
}
inline void QuotientPair(const Punkt3D& v, double a, double b, Punkt3D& p, Punkt3D& q) {
  p = v / a;
  q = v / b;
}
#endif

// a[i] = sqrt(a[i]) for i < n.
inline void SqrtEach(double* a, int32_t n) {
  int32_t i = 0;
  for (; i + 1 < n; i += 2) SqrtPair(a[i], a[i + 1]);
  if (i < n) a[i] = std::sqrt(a[i]);
}

// a[i] = a[i] / d for i < n.
inline void DivideEach(double* a, int32_t n, double d) {
  int32_t i = 0;
  for (; i + 1 < n; i += 2) DividePair(a[i], a[i + 1], d);
  if (i < n) a[i] = a[i] / d;
}

#if !defined(__SSE2__)
// out[i] = v / d[i] for i < n.
inline void QuotientsOf(const Punkt3D& v, const double* d, Punkt3D* out, int32_t n) {
  int32_t i = 0;
  for (; i + 1 < n; i += 2) QuotientPair(v, d[i], d[i + 1], out[i], out[i + 1]);
  if (i < n) out[i] = v / d[i];
}
#endif

// The fan triangles from the last corner, weighted by twice their areas
// (the last triangle, from that corner to itself, has none): the sums of
// their weighted centres, which over the length of the Newell sums give the
// outline's centre. kCorners, when not 0, is n known in advance: quads, by far
// the most common curved faces, then keep everything in registers.
template <int32_t kCorners>
Punkt3D FanSums(const Punkt3D* corners, int32_t n, bool finiteLength) {
  if (kCorners > 0) n = kCorners;
  double local[kCorners > 0 ? kCorners : 1];
  double* const w = kCorners > 0 ? local : fanWeight;
  const double fx = corners[n - 1].x, fy = corners[n - 1].y, fz = corners[n - 1].z;
  const auto weigh = [&](int32_t i) {
    const Punkt3D& a = corners[i - 1];
    const Punkt3D& b = corners[i];
    const double ax = a.x - fx, ay = a.y - fy, az = a.z - fz;
    const double bx = b.x - fx, by = b.y - fy, bz = b.z - fz;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    w[i - 1] = cx * cx + cy * cy + cz * cz;
  };
  for (int32_t i = 1; i < n - 1; ++i) weigh(i);
  // The square root of the last one's zero is zero: no need to take it.
  // Nor to weigh it, when that weight is known to come out as +0: with
  // every corner finite (a finite Newell length shows it) and the corner
  // before the last one finite relative to the last (the triangle before
  // it has a finite weight only then), its sides are a finite one and a zero
  // one.
  int32_t roots = n - 1;
  if (n >= 3 && finiteLength && w[n - 3] <= std::numeric_limits<double>::max()) {
    w[n - 2] = 0.0;
    --roots;
  } else if (n >= 2) {
    weigh(n - 1);
    if (w[roots - 1] == 0.0) --roots;
  }
  SqrtEach(w, roots);
  DivideEach(w, roots, 3.0);
  double sx = 0.0, sy = 0.0, sz = 0.0;
  for (int32_t i = 1; i < n; ++i) {
    const Punkt3D& a = corners[i - 1];
    const Punkt3D& b = corners[i];
    const double f = w[i - 1];
    sx += (fx + a.x + b.x) * f;
    sy += (fy + a.y + b.y) * f;
    sz += (fz + a.z + b.z) * f;
  }
  return {sx, sy, sz};
}

// Adds to the normals of a curved face's corners (vertex indices, -1 for
// none) the face normal N over their distance from the centre C, in corner
// order; sharp vertices keep theirs. kCorners as for FanCentre.
#if defined(__SSE2__)
// x and y go as a pair: the same operations on each, so the same values
// as one at a time, in fewer steps.
template <int32_t kCorners>
void AddCornerContributions(const Punkt3D& N, const Punkt3D& C, const int32_t* vertices,
                            int32_t n) {
  static_assert(sizeof(Punkt3D) == 3 * sizeof(double) && offsetof(Punkt3D, y) == sizeof(double));
  if (kCorners > 0) n = kCorners;
  double localDistance[kCorners > 0 ? kCorners : 1];
  double* const d = kCorners > 0 ? localDistance : faceDistance;
  const __m128d cxy = _mm_loadu_pd(&C.x);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t v = vertices[i];
    if (v < 0) {
      d[i] = 0.0;
      continue;
    }
    const Punkt3D& q = otrVertex[v];
    const __m128d dxy = _mm_sub_pd(_mm_loadu_pd(&q.x), cxy);
    const __m128d sq = _mm_mul_pd(dxy, dxy);
    const double dz = q.z - C.z;
    d[i] = Low(sq) + High(sq) + dz * dz;
  }
  SqrtEach(d, n);  // Dist3D(C, q)
  const __m128d nxy = _mm_loadu_pd(&N.x);
  // The contribution of corner i, its z given.
  const auto add = [&](int32_t i, double z) {
    const int32_t v = vertices[i];
    if (v < 0 || IsSharp(otrNormal[v]) || !(d[i] > 0.0)) return;
    double* const normal = &otrNormal[v].x;
    _mm_storeu_pd(normal, _mm_add_pd(_mm_loadu_pd(normal), _mm_div_pd(nxy, _mm_set1_pd(d[i]))));
    normal[2] += z;
  };
  int32_t i = 0;
  for (; i + 1 < n; i += 2) {
    const __m128d z = _mm_div_pd(_mm_set1_pd(N.z), _mm_set_pd(d[i + 1], d[i]));
    add(i, Low(z));
    add(i + 1, High(z));
  }
  if (i < n) add(i, N.z / d[i]);
}
#else
template <int32_t kCorners>
void AddCornerContributions(const Punkt3D& N, const Punkt3D& C, const int32_t* vertices,
                            int32_t n) {
  if (kCorners > 0) n = kCorners;
  double localDistance[kCorners > 0 ? kCorners : 1];
  Punkt3D localAdd[kCorners > 0 ? kCorners : 1];
  double* const d = kCorners > 0 ? localDistance : faceDistance;
  Punkt3D* const add = kCorners > 0 ? localAdd : faceAdd;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t v = vertices[i];
    if (v < 0) {
      d[i] = 0.0;
      continue;
    }
    const Punkt3D& q = otrVertex[v];
    const double dx = q.x - C.x, dy = q.y - C.y, dz = q.z - C.z;
    d[i] = dx * dx + dy * dy + dz * dz;
  }
  SqrtEach(d, n);  // Dist3D(C, q)
  QuotientsOf(N, d, add, n);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t v = vertices[i];
    if (v < 0 || IsSharp(otrNormal[v]) || !(d[i] > 0.0)) continue;
    otrNormal[v] += add[i];
  }
}
#endif

#if defined(__SSE2__)
// AddCornerContributions<4> with the corners' distances and the quotients
// of z two corners at a time (the same values, in fewer steps).
[[gnu::noinline]] void AddSomeCornerContributions(const Punkt3D& N, const Punkt3D& C, const int32_t* vertices) {
  AddCornerContributions<4>(N, C, vertices, 4);
}

// The same, and with fan not null QuadIsFan of the vertices along N, from
// the same reads of them, into *fan (the face's triangulation later in the
// run finds it there; the vertices stay as they are until then).
[[gnu::always_inline]] inline void AddQuadContributions(const Punkt3D& N, const Punkt3D& C,
                                                        const int32_t* vertices, int16_t* fan) {
  const int32_t v0 = vertices[0], v1 = vertices[1], v2 = vertices[2], v3 = vertices[3];
  // (A corner without a vertex, after a full array, the general way.)
  if ((v0 | v1 | v2 | v3) < 0) return AddSomeCornerContributions(N, C, vertices);
  const Punkt3D& p0 = otrVertex[v0];
  const Punkt3D& p1 = otrVertex[v1];
  const Punkt3D& p2 = otrVertex[v2];
  const Punkt3D& p3 = otrVertex[v3];
  const __m128d xy0 = _mm_loadu_pd(&p0.x), xy1 = _mm_loadu_pd(&p1.x);
  const __m128d xy2 = _mm_loadu_pd(&p2.x), xy3 = _mm_loadu_pd(&p3.x);
  const __m128d pz01 = _mm_loadh_pd(_mm_load_sd(&p0.z), &p1.z), pz23 = _mm_loadh_pd(_mm_load_sd(&p2.z), &p3.z);
  if (fan != nullptr) *fan = QuadLanesAreFan(xy0, xy1, xy2, xy3, pz01, pz23, N) ? 1 : 0;
  const __m128d cxy = _mm_loadu_pd(&C.x), cz = _mm_set1_pd(C.z);
  // Dist3D(C, q) of the vertices a and b.
  const auto distances = [&](__m128d pxy, __m128d qxy, __m128d zs) {
    const __m128d dp = _mm_sub_pd(pxy, cxy), dq = _mm_sub_pd(qxy, cxy);
    const __m128d sp = _mm_mul_pd(dp, dp), sq = _mm_mul_pd(dq, dq);
    const __m128d dz = _mm_sub_pd(zs, cz);
    return _mm_sqrt_pd(
        _mm_add_pd(_mm_add_pd(_mm_unpacklo_pd(sp, sq), _mm_unpackhi_pd(sp, sq)), _mm_mul_pd(dz, dz)));
  };
  const __m128d d01 = distances(xy0, xy1, pz01), d23 = distances(xy2, xy3, pz23);
  const __m128d zero = _mm_setzero_pd();
  const int32_t positive = _mm_movemask_pd(_mm_cmpgt_pd(d01, zero)) | _mm_movemask_pd(_mm_cmpgt_pd(d23, zero)) << 2;
  const __m128d nxy = _mm_loadu_pd(&N.x), nz = _mm_set1_pd(N.z);
  const __m128d z01 = _mm_div_pd(nz, d01), z23 = _mm_div_pd(nz, d23);
  // The contribution of a corner at distance d (in both lanes) to vertex v;
  // a sharp vertex keeps its normal.
  const auto add = [&](int32_t v, __m128d d, double z) {
    double* const normal = &otrNormal[v].x;
    const __m128d old = _mm_loadu_pd(normal);
    if (_mm_movemask_pd(_mm_cmpneq_pd(old, zero)) == 0 && normal[2] == 0.0) return;
    _mm_storeu_pd(normal, _mm_add_pd(old, _mm_div_pd(nxy, d)));
    normal[2] += z;
  };
  if (positive & 1) add(v0, _mm_unpacklo_pd(d01, d01), Low(z01));
  if (positive & 2) add(v1, _mm_unpackhi_pd(d01, d01), High(z01));
  if (positive & 4) add(v2, _mm_unpacklo_pd(d23, d23), Low(z23));
  if (positive & 8) add(v3, _mm_unpackhi_pd(d23, d23), High(z23));
}
#endif

// A curved face's contributions to its corners' normals, put off until the
// next face is read, so that their square roots and quotients overlap with
// that face's work instead of holding up its start. They go in in the faces'
// order as before: nothing in between reads the normals they touch (a new
// vertex is none of theirs), and a sharp mark, which sets a normal, and the
// end of the pass add them first.
// The vertex indices stay where the face put them (the table of faces taken
// or the buffer for the face at hand), which the next face writes only after
// the contributions went in.
struct PendingContributions {
  Punkt3D N, C;
  int32_t count = 0;  // 0: none
  int32_t face = -1;  // the face in the table of faces taken, or -1
  const int32_t* vertices = nullptr;
};
PendingContributions pending;

#if OTR_THREE_OPERANDS
// (cx^2 + cy^2) + cz^2, or the like, of two points' products per component:
// a sum per point, in the order of the plain steps.
OTR_THREE_OPERAND_STEPS inline __m128d PairSums(__m256d a, __m256d b) {
  const __m256d xs = _mm256_unpacklo_pd(a, b), ys = _mm256_unpackhi_pd(a, b);
  return _mm_add_pd(_mm_add_pd(_mm256_castpd256_pd128(xs), _mm256_castpd256_pd128(ys)), _mm256_extractf128_pd(xs, 1));
}

// AddQuadContributions with each vertex's x, y and z in one wide register
// (the same operations in every lane): the fan test's two triangles, the
// distances and the quotients of N.
[[gnu::noinline]] OTR_THREE_OPERAND_STEPS void AddQuadContributionsInThreeOperands(const Punkt3D& N, const Punkt3D& C,
                                                                                 const int32_t* vertices, int16_t* fan) {
  const int32_t v0 = vertices[0], v1 = vertices[1], v2 = vertices[2], v3 = vertices[3];
  // (A corner without a vertex, after a full array, the general way.)
  if ((v0 | v1 | v2 | v3) < 0) return AddSomeCornerContributions(N, C, vertices);
  const __m256d q0 = WidePoint(otrVertex[v0]), q1 = WidePoint(otrVertex[v1]);
  const __m256d q2 = WidePoint(otrVertex[v2]), q3 = WidePoint(otrVertex[v3]);
  const __m256d n = WidePoint(N);
  const __m128d zero = _mm_setzero_pd();
  if (fan != nullptr) {
    // QuadIsFan: the triangles 0-1-2 and 0-2-3 along N.
    const __m256d e1 = _mm256_sub_pd(q1, q0), e2 = _mm256_sub_pd(q2, q0), e3 = _mm256_sub_pd(q3, q0);
    const __m128d dot = PairSums(_mm256_mul_pd(WideCross(e1, e2), n), _mm256_mul_pd(WideCross(e2, e3), n));
    *fan = _mm_movemask_pd(_mm_cmpgt_pd(dot, zero)) != 0 && _mm_movemask_pd(_mm_cmplt_pd(dot, zero)) == 0 ? 1 : 0;
  }
  // Dist3D(C, q) of each vertex.
  const __m256d c = WidePoint(C);
  const __m256d d0 = _mm256_sub_pd(q0, c), d1 = _mm256_sub_pd(q1, c), d2 = _mm256_sub_pd(q2, c), d3 = _mm256_sub_pd(q3, c);
  const __m128d d01 = _mm_sqrt_pd(PairSums(_mm256_mul_pd(d0, d0), _mm256_mul_pd(d1, d1)));
  const __m128d d23 = _mm_sqrt_pd(PairSums(_mm256_mul_pd(d2, d2), _mm256_mul_pd(d3, d3)));
  const int32_t positive = _mm_movemask_pd(_mm_cmpgt_pd(d01, zero)) | _mm_movemask_pd(_mm_cmpgt_pd(d23, zero)) << 2;
  // The contribution N / d of a corner to vertex v; a sharp vertex keeps
  // its normal.
  const auto add = [&](int32_t v, __m128d d) OTR_THREE_OPERAND_STEPS {
    double* const normal = &otrNormal[v].x;
    const __m128d old = _mm_loadu_pd(normal);
    if (_mm_movemask_pd(_mm_cmpneq_pd(old, zero)) == 0 && normal[2] == 0.0) return;
    const __m256d q = _mm256_div_pd(n, _mm256_broadcastsd_pd(d));
    _mm_storeu_pd(normal, _mm_add_pd(old, _mm256_castpd256_pd128(q)));
    normal[2] += _mm_cvtsd_f64(_mm256_extractf128_pd(q, 1));
  };
  if (positive & 1) add(v0, d01);
  if (positive & 2) add(v1, _mm_unpackhi_pd(d01, d01));
  if (positive & 4) add(v2, d23);
  if (positive & 8) add(v3, _mm_unpackhi_pd(d23, d23));
}
#endif
// The normal of a face at hand in the normals pass that is not curved.
Punkt3D plainFaceNormal;

// (The face's normal and centre are already in pending.N and pending.C.)
template <int32_t kCorners>
void PutOffContributions(const int32_t* vertices, int32_t n, int32_t face) {
  if (kCorners > 0) n = kCorners;
  pending.count = n;
  pending.face = face;
  pending.vertices = vertices;
}

[[gnu::noinline]] void AddOutlineContributions(int32_t n) {
  AddCornerContributions<0>(pending.N, pending.C, pending.vertices, n);
}

void AddPendingContributions() {
  const int32_t n = pending.count;
  if (n == 0) return;
  pending.count = 0;
  // (Quads, the most common curved faces, with their count known in advance.)
  if (n == 4)
#if defined(__SSE2__)
  {
    int16_t* const fan = pending.face >= 0 ? &seenFaces[pending.face].fan : nullptr;
#if OTR_THREE_OPERANDS
    if (threeOperandSteps) return AddQuadContributionsInThreeOperands(pending.N, pending.C, pending.vertices, fan);
#endif
    AddQuadContributions(pending.N, pending.C, pending.vertices, fan);
  }
#else
    AddCornerContributions<4>(pending.N, pending.C, pending.vertices, n);
#endif
  else
    AddOutlineContributions(n);
}

}  // namespace

// ---------------------------------------------------------------------------
// Run state, vertices and outlines

int32_t OTriangle::Begin(VisitorView* v, int32_t m) {
  visitor = v;
  mode = m;
  GetGeomKernel().PktMemNewStamp(0);
  otrVertexCount = 0;
  otrBaseVertexCount = 0;
  snapX.Clear();
  snapY.Clear();
  wideVertices = false;
  pending.count = 0;
#if OTR_THREE_OPERANDS
  threeOperandSteps = ThreeOperandsAvailable();
#endif
  ForgetSeenFaces();
  normalsReady = 0;
  overflows = 0;
  return 0;
}

void OtrAllowThreeOperandSteps(bool allow) {
#if OTR_THREE_OPERANDS
  threeOperandsAllowed = allow;
#else
  (void)allow;
#endif
}

void OTriangle::Overflow(const char* what) {
  ++overflows;
  GetGeomKernel().DebugLog(what);
}

namespace {

// OTriangle::NewVertexNear's common case, without a frame: room in the
// array, the snapping copies level with it, and both plan coordinates held
// by the vertices hinted at and there alone in their neighbourhood, which
// keep them as they are (a zero as the zero stored last). 0 for any other
// case, with nothing changed.
[[gnu::always_inline]] inline int32_t NewSharedVertex(const Punkt3D& p, int32_t hx, int32_t hy) {
  const int32_t k = otrVertexCount;
  if (k >= kOtrMaxVertices || snapX.Size() != k || snapY.Size() != k) return 0;
  const int32_t ex = snapX.SharedEntryAt(p.x, hx);
  if (ex < 0) return 0;
  const int32_t ey = snapY.SharedEntryAt(p.y, hy);
  if (ey < 0) return 0;
  const double x = snapX.PushShared(ex, p.x), y = snapY.PushShared(ey, p.y);
  otrVertexCount = k + 1;
  otrVertex[k].Set(x, y, p.z);
  constexpr double kBound = TessPoly::kMaxCoord;
  wideVertices |= !((std::fabs(x) <= kBound) & (std::fabs(y) <= kBound) &
                    (std::fabs(p.z) <= kBound));
  otrNormal[k] = kFreshNormal;
  return k + 1;
}

}  // namespace

int32_t OTriangle::NewVertexNear(const Punkt3D& p, int32_t hx, int32_t hy) {
  const int32_t k = NewSharedVertex(p, hx, hy);
  return k != 0 ? k : NewVertex(p);
}

int32_t OTriangle::NewVertex(const Punkt3D& p) {
  // A full array would make the last slot stand for several corners, so the
  // caller drops what it was building instead.
  if (otrVertexCount >= kOtrMaxVertices) return 0;
  const int32_t k = ++otrVertexCount;
  // Catch up with points that the tessellator appended behind the count.
  SnapTrim(k - 1);
  while (snapX.Size() < k - 1) {
    const Punkt3D& q = otrVertex[snapX.Size()];
    snapX.Push(q.x);
    snapY.Push(q.y);
  }
  const double x = snapX.SnapPush(p.x), y = snapY.SnapPush(p.y);
  otrVertex[k - 1].Set(x, y, p.z);
  constexpr double kBound = TessPoly::kMaxCoord;
  wideVertices |= !((std::fabs(x) <= kBound) & (std::fabs(y) <= kBound) &
                    (std::fabs(p.z) <= kBound));
  otrNormal[k - 1] = kFreshNormal;
  return k;
}

int32_t OTriangle::SelectedByMaterial(const FlaecheFields& face) const {
  const bool transparent =
      face.iflpm > 0 && GetGeomKernel().FlMatTransparency(face.iflpm) > 0;
  return (mode == 0 ? !transparent : transparent) ? 1 : 0;
}

int32_t OTriangle::ReadOutline(int32_t figList, Punkt3D* corners, int32_t& n, Punkt3D& normal,
                               Punkt3D* centre) {
  GeomKernel& k = GetGeomKernel();
  n = ReadOutlinePoints(figList);
  if (n == 0) return 0;
  for (int32_t i = 0; i < n; ++i)
    k.GETPKTM(otrOutlinePoints[i], corners[i].x, corners[i].y, corners[i].z);
  return OutlineGeometry(corners, n, normal, centre);
}

int32_t OTriangle::ReadOutlinePoints(int32_t figList) {
  int32_t n = 0;
  GetGeomKernel().GETFLCHPKTE(figList, 0, otrOutlinePoints, otrOutlinePens, otrOutlineLineTypes,
                              kOtrOutlineCapacity, n);
  return GeomOutlineCornerCount(otrOutlinePoints, n, kOtrOutlineCapacity);
}

namespace {

#if defined(__SSE2__)
// OutlineGeometryOf for a quad, every value computed by the same operations
// in the same order, in pairs laid out as the corners lie in memory: the
// Newell sums as (x, y) and (z, -), the two fan triangles of the centre side
// by side, the centre's sums as (x, y) and (y, z). -1 where the general way
// must answer: a length or a fan weight that is not finite.
[[gnu::always_inline]] inline int32_t QuadGeometryOf(const Punkt3D* c, Punkt3D& normal, Punkt3D* centre) {
  static_assert(sizeof(Punkt3D) == 3 * sizeof(double) && offsetof(Punkt3D, y) == sizeof(double));
  const __m128d xy0 = _mm_loadu_pd(&c[0].x), xy1 = _mm_loadu_pd(&c[1].x);
  const __m128d xy2 = _mm_loadu_pd(&c[2].x), xy3 = _mm_loadu_pd(&c[3].x);
  const __m128d yz0 = _mm_loadu_pd(&c[0].y), yz1 = _mm_loadu_pd(&c[1].y);
  const __m128d yz2 = _mm_loadu_pd(&c[2].y), yz3 = _mm_loadu_pd(&c[3].y);
  // Newell: (nx, ny) += (p.y - c.y, p.z - c.z) * (p.z + c.z, p.x + c.x) and
  // nz += (p.x - c.x) * (p.y + c.y), from the last corner round.
  const auto zx = [](__m128d xy, __m128d yz) { return _mm_shuffle_pd(yz, xy, 1); };
  const auto yx = [](__m128d xy) { return _mm_shuffle_pd(xy, xy, 1); };
  __m128d nxy = _mm_setzero_pd(), nz = _mm_setzero_pd();
  const auto newell = [&](__m128d pxy, __m128d pyz, __m128d cxy, __m128d cyz) {
    nxy = _mm_add_pd(nxy, _mm_mul_pd(_mm_sub_pd(pyz, cyz), _mm_add_pd(zx(pxy, pyz), zx(cxy, cyz))));
    nz = _mm_add_pd(nz, _mm_mul_pd(_mm_sub_pd(pxy, cxy), _mm_add_pd(yx(pxy), yx(cxy))));
  };
  newell(xy3, yz3, xy0, yz0);
  newell(xy0, yz0, xy1, yz1);
  newell(xy1, yz1, xy2, yz2);
  newell(xy2, yz2, xy3, yz3);
  const __m128d sq = _mm_mul_pd(nxy, nxy);
  const double z = Low(nz);
  const double L = std::sqrt((Low(sq) + High(sq)) + z * z);
  if (!(L > 0.0)) return 0;
  if (!(L <= std::numeric_limits<double>::max())) return -1;
  const __m128d l = _mm_set1_pd(L);
  if (!centre) {
    _mm_storeu_pd(&normal.x, _mm_div_pd(nxy, l));
    normal.z = z / L;
    return 1;
  }
  // The fan triangles from the last corner F: (c0, c1) and (c1, c2), their
  // sides a = c[i-1] - F and b = c[i] - F per component, one triangle a lane.
  const __m128d rxy0 = _mm_sub_pd(xy0, xy3), rxy1 = _mm_sub_pd(xy1, xy3), rxy2 = _mm_sub_pd(xy2, xy3);
  const __m128d ryz0 = _mm_sub_pd(yz0, yz3), ryz1 = _mm_sub_pd(yz1, yz3), ryz2 = _mm_sub_pd(yz2, yz3);
  const __m128d ax = _mm_unpacklo_pd(rxy0, rxy1), bx = _mm_unpacklo_pd(rxy1, rxy2);
  const __m128d ay = _mm_unpackhi_pd(rxy0, rxy1), by = _mm_unpackhi_pd(rxy1, rxy2);
  const __m128d az = _mm_unpackhi_pd(ryz0, ryz1), bz = _mm_unpackhi_pd(ryz1, ryz2);
  const __m128d cx = _mm_sub_pd(_mm_mul_pd(ay, bz), _mm_mul_pd(az, by));
  const __m128d cy = _mm_sub_pd(_mm_mul_pd(az, bx), _mm_mul_pd(ax, bz));
  const __m128d cz = _mm_sub_pd(_mm_mul_pd(ax, by), _mm_mul_pd(ay, bx));
  const __m128d w =
      _mm_add_pd(_mm_add_pd(_mm_mul_pd(cx, cx), _mm_mul_pd(cy, cy)), _mm_mul_pd(cz, cz));
  // The third triangle, from F to itself, weighs +0 when the second one's
  // weight is finite (see FanSums).
  if (!(High(w) <= std::numeric_limits<double>::max())) return -1;
  const __m128d f = _mm_div_pd(_mm_sqrt_pd(w), _mm_set1_pd(3.0));
  const __m128d f0 = _mm_unpacklo_pd(f, f), f1 = _mm_unpackhi_pd(f, f), f2 = _mm_setzero_pd();
  // (F + a + b) * f summed over the three triangles, as (x, y) and (y, z).
  __m128d sxy = _mm_setzero_pd(), syz = _mm_setzero_pd();
  sxy = _mm_add_pd(sxy, _mm_mul_pd(_mm_add_pd(_mm_add_pd(xy3, xy0), xy1), f0));
  syz = _mm_add_pd(syz, _mm_mul_pd(_mm_add_pd(_mm_add_pd(yz3, yz0), yz1), f0));
  sxy = _mm_add_pd(sxy, _mm_mul_pd(_mm_add_pd(_mm_add_pd(xy3, xy1), xy2), f1));
  syz = _mm_add_pd(syz, _mm_mul_pd(_mm_add_pd(_mm_add_pd(yz3, yz1), yz2), f1));
  sxy = _mm_add_pd(sxy, _mm_mul_pd(_mm_add_pd(_mm_add_pd(xy3, xy2), xy3), f2));
  syz = _mm_add_pd(syz, _mm_mul_pd(_mm_add_pd(_mm_add_pd(yz3, yz2), yz3), f2));
  // The normal's and the centre's z together.
  const __m128d zz = _mm_div_pd(_mm_unpacklo_pd(nz, _mm_unpackhi_pd(syz, syz)), l);
  _mm_storeu_pd(&normal.x, _mm_div_pd(nxy, l));
  _mm_store_sd(&normal.z, zz);
  _mm_storeu_pd(&centre->x, _mm_div_pd(sxy, l));
  _mm_storeh_pd(&centre->z, zz);
  return 1;
}

int32_t QuadGeometry(const Punkt3D* c, Punkt3D& normal, Punkt3D* centre) { return QuadGeometryOf(c, normal, centre); }
#if OTR_THREE_OPERANDS
// QuadGeometryOf for a curved quad with every point's x, y and z in one
// register: the Newell sums and the fan triangles' cross products and
// weighted centres per component in the lanes, each lane's value by the
// same operations in the same order.
OTR_THREE_OPERAND_STEPS int32_t QuadGeometryInThreeOperands(const Punkt3D* c, Punkt3D& normal, Punkt3D* centre) {
  if (!centre) return QuadGeometryOf(c, normal, centre);
  const __m256d p0 = WidePoint(c[0]), p1 = WidePoint(c[1]), p2 = WidePoint(c[2]), p3 = WidePoint(c[3]);
  // Newell, from the last corner round.
  __m256d n = _mm256_setzero_pd();
  n = _mm256_add_pd(n, NewellStep(p3, p0));
  n = _mm256_add_pd(n, NewellStep(p0, p1));
  n = _mm256_add_pd(n, NewellStep(p1, p2));
  n = _mm256_add_pd(n, NewellStep(p2, p3));
  const __m256d nn = _mm256_mul_pd(n, n);
  const __m128d nn01 = _mm256_castpd256_pd128(nn);
  const double L = std::sqrt((Low(nn01) + High(nn01)) + Low(_mm256_extractf128_pd(nn, 1)));
  if (!(L > 0.0)) return 0;
  if (!(L <= std::numeric_limits<double>::max())) return -1;
  // The fan triangles from the last corner F: (c0, c1) and (c1, c2), their
  // sides a = c[i-1] - F and b = c[i] - F.
  const __m256d r0 = _mm256_sub_pd(p0, p3), r1 = _mm256_sub_pd(p1, p3), r2 = _mm256_sub_pd(p2, p3);
  const __m256d c0 = WideCross(r0, r1), c1 = WideCross(r1, r2);
  const __m256d s0 = _mm256_mul_pd(c0, c0), s1 = _mm256_mul_pd(c1, c1);
  // (cx^2 + cy^2) + cz^2 of both triangles.
  const __m256d xs = _mm256_unpacklo_pd(s0, s1), ys = _mm256_unpackhi_pd(s0, s1);
  const __m128d w = _mm_add_pd(_mm_add_pd(_mm256_castpd256_pd128(xs), _mm256_castpd256_pd128(ys)),
                               _mm256_extractf128_pd(xs, 1));
  // The third triangle, from F to itself, weighs +0 when the second one's
  // weight is finite (see FanSums).
  if (!(High(w) <= std::numeric_limits<double>::max())) return -1;
  const __m128d f = _mm_div_pd(_mm_sqrt_pd(w), _mm_set1_pd(3.0));
  const __m256d f0 = _mm256_broadcastsd_pd(f), f1 = _mm256_broadcastsd_pd(_mm_unpackhi_pd(f, f));
  const __m256d f2 = _mm256_setzero_pd();
  // (F + a + b) * f summed over the three triangles.
  __m256d sum = _mm256_setzero_pd();
  sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(p3, p0), p1), f0));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(p3, p1), p2), f1));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(p3, p2), p3), f2));
  const __m256d l = _mm256_set1_pd(L);
  const __m256d nl = _mm256_div_pd(n, l), sl = _mm256_div_pd(sum, l);
  _mm_storeu_pd(&normal.x, _mm256_castpd256_pd128(nl));
  _mm_store_sd(&normal.z, _mm256_extractf128_pd(nl, 1));
  _mm_storeu_pd(&centre->x, _mm256_castpd256_pd128(sl));
  _mm_store_sd(&centre->z, _mm256_extractf128_pd(sl, 1));
  return 1;
}
#endif
#endif

// OTriangle::OutlineGeometry; kCorners, when not 0, is n known in advance.
template <int32_t kCorners>
int32_t OutlineGeometryOf(const Punkt3D* corners, int32_t n, Punkt3D& normal, Punkt3D* centre) {
  if (kCorners > 0) n = kCorners;
#if defined(__SSE2__)
  if (kCorners == 4) {
#if OTR_THREE_OPERANDS
    const int32_t r = threeOperandSteps ? QuadGeometryInThreeOperands(corners, normal, centre)
                                        : QuadGeometry(corners, normal, centre);
#else
    const int32_t r = QuadGeometry(corners, normal, centre);
#endif
    if (r >= 0) return r;
  }
#endif
  // Newell normal, in plain doubles (the hot path of the normals pass).
  double nx = 0.0, ny = 0.0, nz = 0.0;
  double px = corners[n - 1].x, py = corners[n - 1].y, pz = corners[n - 1].z;
  for (int32_t i = 0; i < n; ++i) {
    const double cx = corners[i].x, cy = corners[i].y, cz = corners[i].z;
    nx += (py - cy) * (pz + cz);
    ny += (pz - cz) * (px + cx);
    nz += (px - cx) * (py + cy);
    px = cx;
    py = cy;
    pz = cz;
  }
  const double L = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(L > 0.0)) return 0;
  if (!centre) {
    DividePair(nx, ny, L);
    normal.Set(nx, ny, nz / L);
    return 1;
  }
  // The normal and the centre both over L, their quotients paired.
  Punkt3D s = FanSums<kCorners>(corners, n, L <= std::numeric_limits<double>::max());
  DividePair(nx, ny, L);
  DividePair(s.x, s.y, L);
  DividePair(nz, s.z, L);
  normal.Set(nx, ny, nz);
  *centre = s;
  return 1;
}

}  // namespace

int32_t OTriangle::OutlineGeometry(const Punkt3D* corners, int32_t n, Punkt3D& normal,
                                   Punkt3D* centre) {
  return n == 4 ? OutlineGeometryOf<4>(corners, n, normal, centre)
                : OutlineGeometryOf<0>(corners, n, normal, centre);
}

// ---------------------------------------------------------------------------
// Normals pass

namespace {

// The vertex index (from 0) a corner's tag names, -1 for none (a tag of
// this run is 0 or a vertex number).
inline int32_t TagIndex(int32_t tag) { return static_cast<int32_t>(static_cast<uint32_t>(tag) - 1u); }

}  // namespace

// A face of the normals pass whose n corners, their tags and positions are
// in the outline buffers: its corners
// registered, a curved face's contributions put off, the face remembered.
// kCorners, when not 0, is n known in advance.
template <int32_t kCorners, bool kCurved>
void OTriangle::TakeFace(GeomKernel& k, int32_t figList, int32_t n) {
  if (kCorners > 0) n = kCorners;
  constexpr bool curved = kCurved;
  Punkt3D* const corners = faceCorners;
  // The corners' vertex indices go straight to the table of faces taken
  // when it has room for them.
  const bool room = seenFaceCount < kSeenFaces && n <= kSeenCorners - seenCornerCount;
  int32_t* const faceVertices = room ? seenCorners + seenCornerCount : faceVertexBuffer;
  // The kernel's tags name vertices registered before this face.
  const int32_t registered = otrVertexCount;
  // A curved face's normal and centre go straight to its put-off
  // contributions (the last face's went in before this face was read).
  Punkt3D& N = curved ? pending.N : plainFaceNormal;
#if OTR_THREE_OPERANDS
  // (A curved quad's geometry in three operands straight away; the general
  // way where those steps do not answer.)
  int32_t geometry = -1;
  if (kCorners == 4 && curved && threeOperandSteps) geometry = QuadGeometryInThreeOperands(corners, N, &pending.C);
  if (geometry < 0) geometry = OutlineGeometryOf<kCorners>(corners, n, N, curved ? &pending.C : nullptr);
  if (!geometry) return;
#else
  if (!OutlineGeometryOf<kCorners>(corners, n, N, curved ? &pending.C : nullptr)) return;
#endif
  bool complete = true;
  for (int32_t i = 0; i < n; ++i) {
    int32_t v = faceTags[i];
    if (static_cast<uint32_t>(v) - 1u < static_cast<uint32_t>(registered)) {  // 1 .. registered
      faceVertices[i] = v - 1;
      continue;
    }
    const int32_t p = otrOutlinePoints[i];
    // An earlier corner of this face may have registered the point since
    // (and tagged it). A short outline looks among its own corners for it
    // instead of asking the kernel for the tag again.
    v = 0;
    if (n <= kLocalTagSearch) {
      for (int32_t j = 0; j < i; ++j)
        if (otrOutlinePoints[j] == p && faceVertices[j] >= 0) {
          v = faceVertices[j] + 1;
          break;
        }
    } else {
      v = k.PktMemGetTag(p);
    }
    if (v <= 0 || v > otrVertexCount) {
      // The corners beside this one often share a plan value with it: the
      // next one, registered before this face, and the one before.
      v = NewVertexNear(corners[i], i + 1 < n ? TagIndex(faceTags[i + 1]) : faceVertices[0],
                        i > 0 ? faceVertices[i - 1] : -1);
      if (v == 0) {
        // The face's later triangulation finds this corner unregistered
        // and leaves the face out.
        Overflow("OTriangle: Eckpunktfeld voll\n");
        complete = false;
        faceVertices[i] = -1;
        continue;
      }
      k.PktMemSetTag(p, v);
    }
    faceVertices[i] = v - 1;
  }
  const bool remember = complete && room;
  if (curved) PutOffContributions<kCorners>(faceVertices, n, remember ? seenFaceCount : -1);
  if (remember) RememberFace(figList, n, N);
}

void OTriangle::otrAddNormals(int32_t faceList) {
  GeomKernel& k = GetGeomKernel();
  int32_t viewKind = 0, projection = 0;
  k.ANSAUFDRAUF(viewKind, projection);

  Punkt3D* const corners = faceCorners;
  int32_t cursor = faceList, obj = 0, walked = 0;
  while (walked++ < kListGuard) {
    FlaecheFields face;
    // With every face selected, a face's corners come with it (see below):
    // nothing is read between the two.
    int32_t n = -1;
    const int32_t active =
        mode < 0 ? k.NextActiveFaceCorners(cursor, obj, face, otrOutlinePoints, faceTags, corners, kOtrOutlineCapacity, n)
                 : k.NextActiveFace(cursor, obj, face);
    if (active < 0) break;
    if (active == 0 || face.ifltyp < 0) continue;

    if (face.ifltyp == 2) {
      // A sharp-vertex mark: the point keeps the face normals of its faces.
      AddPendingContributions();
      if (face.ifglis <= 0) continue;
      const int32_t p = k.AFigurSecondPoint(k.LISVAL(face.ifglis));
      if (p <= 0) continue;
      int32_t v = k.PktMemGetTag(p);
      if (v <= 0 || v > otrVertexCount) {
        Punkt3D pos;
        k.GETPKTM(p, pos.x, pos.y, pos.z);
        v = NewVertex(pos);
        if (v == 0) {
          Overflow("OTriangle: Eckpunktfeld voll\n");
          continue;
        }
        k.PktMemSetTag(p, v);
      }
      otrNormal[v - 1] = NullPunkt3D;
      continue;
    }
    if (face.ifltyp == 7 || !otrFaceSelected(face)) continue;

    // The corners with their tags and positions, in one call, or with the
    // face's own where every face is selected (no tag is one of 1 .. 0, so
    // every corner's position comes with it). The position
    // is read from the point record the tag comes from, which is at hand
    // then, rather than from a copy kept with the vertex.
    if (n < 0) n = k.OutlineCorners(face.ifglis, 0, otrOutlinePoints, faceTags, corners, kOtrOutlineCapacity);
    AddPendingContributions();
    if (n == 0) continue;
    // (Quads, the most common faces, with their count known in advance.)
    if (face.iflnor == 1)
      n == 4 ? TakeFace<4, true>(k, face.ifglis, n) : TakeFace<0, true>(k, face.ifglis, n);
    else
      n == 4 ? TakeFace<4, false>(k, face.ifglis, n) : TakeFace<0, false>(k, face.ifglis, n);
  }
  AddPendingContributions();
  otrBaseVertexCount = otrVertexCount;
  k.SETANS(viewKind, projection);
}

// ---------------------------------------------------------------------------
// One face with its openings

int32_t OTriangle::otrTriangulateFlaeche(const FlaecheFields& face, int32_t openingList,
                                         Punkt3D& normal, int32_t& recordCount) {
  // The most common face first: a quad of the normals pass known to be the
  // tessellator's fan, in range, without openings, coming where it was
  // expected, in a run that takes every face. Any other face takes the
  // general way, which gives the same for this one.
  if (mode < 0 && face.ifltyp != 2 && face.ifltyp != 7 && openingList == 0 && !wideVertices &&
      seenNext < seenFaceCount) {
    const SeenFace& seen = seenFaces[seenNext];
    // (Only a quad's fan is ever known.)
    if (seen.figList == face.ifglis && seen.fan > 0) {
      ++seenNext;
      normal = seen.normal;
      recordCount = FanRecords<4>(seenCorners + seen.first, 4);
      otrVertexCount = otrBaseVertexCount;
      return 1;
    }
  }
  return TriangulateFace(face, openingList, normal, recordCount);
}

int32_t OTriangle::TriangulateFace(const FlaecheFields& face, int32_t openingList, Punkt3D& normal,
                                   int32_t& recordCount) {
  if (face.ifltyp == 2 || face.ifltyp == 7 || !otrFaceSelected(face)) return 0;
  normal = NullPunkt3D;
  recordCount = 0;
  const SeenFace* const seen = FindSeenFace(face.ifglis);
  if (seen == nullptr) return TriangulateOutline(face, openingList, nullptr, 0, normal, recordCount);
  normal = seen->normal;
  const int32_t n = seen->count;
  const int32_t* const vertices = seenCorners + seen->first;
  // A convex outline without openings is the tessellator's fan, decided
  // as the tessellator decides it, without handing it the outline.
  if (openingList == 0 && n > 3 && n <= TessPoly::kFanMax) {
    const double norm[3] = {seen->normal.x, seen->normal.y, seen->normal.z};
    // (Quads, the most common faces, by a test of their own.)
    bool fan;
    if (wideVertices)
      fan = TessPoly::ContourShape(otrVertex, vertices, n, norm) == TessPoly::Shape::kFan;
    else if (n == 4)
      fan = seen->fan >= 0 ? seen->fan > 0 : QuadIsFan(vertices, seen->normal);
    else
      fan = TessPoly::ShapeInRange(otrVertex, vertices, n, norm) == TessPoly::Shape::kFan;
    if (fan) {
      recordCount = n == 4 ? FanRecords<4>(vertices, n) : FanRecords<0>(vertices, n);
      otrVertexCount = otrBaseVertexCount;
      return 1;
    }
  }
  return TriangulateOutline(face, openingList, vertices, n, normal, recordCount);
}

int32_t OTriangle::TriangulateOutline(const FlaecheFields& face, int32_t openingList,
                                      const int32_t* vertices, int32_t n, Punkt3D& normal,
                                      int32_t& recordCount) {
  GeomKernel& k = GetGeomKernel();
  if (vertices != nullptr) {
    for (int32_t i = 0; i < n; ++i) otrRecord[i] = {1, vertices[i]};
    otrRecord[n - 1].flag = 0;
    recordCount = n;
  } else {
    if (!ReadOutline(face.ifglis, faceCorners, n, normal, nullptr)) return 0;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t v = k.PktMemGetTag(otrOutlinePoints[i]);
      if (v <= 0 || v > otrBaseVertexCount) {
        // The normals pass never registered this corner: there is no vertex
        // to refer to, so the face is left out.
        k.DebugLog("OTriangle: Flaeche mit unbekanntem Eckpunkt\n");
        recordCount = 0;
        return 0;
      }
      otrRecord[recordCount++] = {i < n - 1 ? 1 : 0, v - 1};
    }
  }

  int32_t cursor = openingList, holder = 0, walked = 0;
  while (openingList != 0 && walked++ < kListGuard && k.MemListNext(cursor, holder))
    otrAddOeffnungen(holder, normal, recordCount, face.iflnor);

  if (recordCount == 3) {
    otrRecord[0].flag = 1;
    otrRecord[1].flag = 1;
    otrRecord[2].flag = 0;
  } else {
    const char* error = nullptr;
    SnapTrim(otrVertexCount);
    TessPoly::Tessellate(otrRecord, kOtrMaxRecords, recordCount, otrVertex, kOtrMaxVertices,
                         otrVertexCount, normal, otrNormal, error);
    if (error) {
      Overflow("OTriangle: Flaeche wegen vollem Puffer ausgelassen\n");
      recordCount = 0;
      otrVertexCount = otrBaseVertexCount;
      return 0;
    }
  }
  otrVertexCount = otrBaseVertexCount;
  return 1;
}

void OTriangle::otrAddOeffnungen(int32_t holder, const Punkt3D& faceNormal, int32_t& recordCount,
                                 int32_t curved) {
  GeomKernel& k = GetGeomKernel();
  GeomObjEntry e;
  if (!k.IdxMemGet(holder, e) || e.activity <= 0) return;
  const int32_t obj = k.GETATT(holder, 18);
  if (!k.LayerVisible(visitor, k.GETATT(obj, 1))) return;
  int32_t placement = k.GETATT(obj, 11);
  if (!k.BlockInView(visitor, placement)) return;
  if (recordCount <= 0) return;
  const double facePlane = Dot(RecordVertex(0), faceNormal);

  Punkt3D* const corners = openingCorners;
  int32_t cursor = k.GETATT(obj, 12), el = 0, walked = 0;
  while (walked++ < kListGuard && k.MemListNext(cursor, el)) {
    FlaecheFields opening;
    if (!k.ActiveFace(el, opening) || opening.ifltyp != 7) continue;
    int32_t n = 0;
    Punkt3D No;
    if (!ReadOutline(opening.ifglis, corners, n, No, nullptr)) continue;
    // Only an opening running the same way round as the face, in its plane.
    if (!No.IsEqualTol(faceNormal)) continue;
    if (!NearlyEqual(facePlane, Dot(corners[0], faceNormal))) continue;
    if (n + recordCount > kOtrMaxRecords) {
      Overflow("OTriangle: Oeffnung wegen vollem Datensatzfeld ausgelassen\n");
      continue;
    }
    if (otrVertexCount + n > kOtrMaxVertices) {
      Overflow("OTriangle: Oeffnung wegen vollem Eckpunktfeld ausgelassen\n");
      continue;
    }
    otrIterator.Reset();
    // Reverse order: the hole runs against the outline, so the positive
    // winding rule leaves it empty. The corners get vertices of their own but
    // keep their tags, so later faces sharing them keep the vertex of the
    // normals pass.
    for (int32_t i = n - 1; i >= 0; --i) {
      const int32_t v = NewVertex(corners[i]);
      if (curved == 1) otrOeffnungNormal(otrVertex[v - 1], No);
      otrNormal[v - 1] = No;
      otrRecord[recordCount++] = {1, v - 1};
    }
    otrRecord[recordCount - 1].flag = 0;
  }
}

// ---------------------------------------------------------------------------
// Section regions

void OTriangle::otrAddUmriss(UmrissIterator& outline, int32_t& recordCount) {
  GeomKernel& k = GetGeomKernel();
  k.DebugLog("\nOTriangle::otrAddUmriss\n");
  Punkt3D S;
  int32_t kind = 0;
  if (!outline.NextRegion(S, kind)) return;
  k.DebugLog("NextRegion:\n");
  LogPoint(k, S);

  const int32_t startRecords = recordCount < 0 ? 0 : recordCount;
  const int32_t startVertices = otrVertexCount;
  recordCount = startRecords;
  bool full = recordCount >= kOtrMaxRecords;
  int32_t k0 = full ? 0 : NewVertex(S);
  if (k0 == 0) full = true;
  if (!full) otrRecord[recordCount++] = {1, k0 - 1};

  // Elements are read up to the region's end even when the buffers are full,
  // so that the next region starts where it should; the walk is bounded.
  int32_t guard = 0;
  while (guard++ < 100 * kOtrMaxRecords && outline.NextLine(kind) && kind == 1) {
    Punkt3D Q;
    outline.GetPoint(Q);
    LogPoint(k, Q);
    if (full) continue;
    int32_t v = k0;
    if (!Q.IsEqualTol(S)) v = NewVertex(Q);
    if (v == 0 || recordCount >= kOtrMaxRecords) {
      full = true;
      continue;
    }
    otrRecord[recordCount++] = {1, v - 1};
  }
  if (full) {
    Overflow("OTriangle: Schnittbereich wegen vollem Puffer ausgelassen\n");
    recordCount = startRecords;
    otrVertexCount = startVertices;
    return;
  }
  otrRecord[recordCount - 1].flag = 0;
}

void OTriangle::otrTriangulateUmriss(const Punkt3D& normal, int32_t& recordCount) {
  if (recordCount == 3) {
    otrRecord[0].flag = 1;
    otrRecord[1].flag = 1;
    otrRecord[2].flag = 0;
    return;
  }
  const char* error = nullptr;
  SnapTrim(otrVertexCount);
  TessPoly::Tessellate(otrRecord, kOtrMaxRecords, recordCount, otrVertex, kOtrMaxVertices,
                       otrVertexCount, normal, otrNormal, error);
  if (error) {
    Overflow("OTriangle: Schnittflaeche wegen vollem Puffer ausgelassen\n");
    recordCount = 0;
  }
}

// ---------------------------------------------------------------------------
// Contour iterator and opening-corner normals

OTriangle::Iterator::Iterator() { Reset(); }

void OTriangle::Iterator::Reset() {
  position = 0;
  length = 0;
  for (int32_t i = 0; i < kOtrMaxRecords; ++i)
    if (otrRecord[i].flag == 0) {
      length = i + 1;
      break;
    }
}

int32_t OTriangle::Iterator::FirstPoint(Punkt3D& point) {
  if (position != 0) return 0;
  point = RecordVertex(0);
  return 1;
}

int32_t OTriangle::Iterator::NextRegion(Punkt3D& point, int32_t& kind) {
  kind = 1;
  return FirstPoint(point);
}

int32_t OTriangle::Iterator::NextLine(int32_t& kind) {
  if (position >= length) return 0;
  ++position;
  kind = 1;
  return 1;
}

void OTriangle::Iterator::GetPoint(Punkt3D& point) {
  point = RecordVertex(position >= length ? 0 : position);
}

int32_t USchnittNV::Side(const Punkt3D& point) {
  const double d = axis == 1 ? point.y - scan.y : point.z - scan.z;
  return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
}

void USchnittNV::Offer(double w) {
  if (w < along && w > lower) {
    lower = w;
    lowerEdge[0] = previous;
    lowerEdge[1] = current;
  }
  if (w >= along && w < upper) {
    upper = w;
    upperEdge[0] = previous;
    upperEdge[1] = current;
  }
}

void USchnittNV::OnLine() {
  const Punkt3D& p = previous;
  const Punkt3D& q = current;
  const int32_t c = previousSide, d = currentSide;
  auto alongOf = [this](const Punkt3D& r) { return axis == 3 ? r.y : r.x; };
  auto acrossOf = [this](const Punkt3D& r) { return axis == 1 ? r.y : r.z; };

  if (c != 0 && d != 0 && c != d) {
    const double pa = alongOf(p), qa = alongOf(q);
    const double pc = acrossOf(p), qc = acrossOf(q);
    // Opposite side codes mean pc != qc, so the division is safe.
    const double w = (pa == qa) ? pa : pa + (qa - pa) * (acrossOf(scan) - pc) / (qc - pc);
    Offer(w);
  } else if ((c == 0) != (d == 0)) {
    Offer(c == 0 ? alongOf(p) : alongOf(q));
  } else if (c != 0 && c == d) {
    const double pa = alongOf(p), qa = alongOf(q);
    const bool between = (along >= pa && along <= qa) || (along >= qa && along <= pa);
    const double sc = acrossOf(scan);
    if (between && NearlyEqual(sc, acrossOf(p)) && NearlyEqual(sc, acrossOf(q))) {
      // The edge passes through the scan point: it bounds it on both sides.
      Offer(along - 1e-9);
      Offer(along);
    }
  }
}

void OTriangle::otrOeffnungNormal(const Punkt3D& corner, Punkt3D& normal) {
  USchnittNV s(otrIterator);
  s.scan = corner;
  const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
  if (az >= ax && az >= ay)
    s.axis = 1;
  else if (ay >= ax && ay >= az)
    s.axis = 2;
  else
    s.axis = 3;
  s.along = s.axis == 3 ? corner.y : corner.x;
  s.lower = -1e20;
  s.upper = 1e20;
  otrIterator.Reset();
  s.WalkContour();

  Punkt3D nL0 = normal, nL1 = normal, nU0 = normal, nU1 = normal;
  otrIterator.Reset();
  int32_t prevRec = 0;
  Punkt3D prev = RecordVertex(0);
  while (otrIterator.position < otrIterator.length) {
    ++otrIterator.position;
    const int32_t curRec = otrIterator.position >= otrIterator.length ? 0 : otrIterator.position;
    const Punkt3D cur = RecordVertex(curRec);
    if (prev == s.lowerEdge[0] && cur == s.lowerEdge[1]) {
      nL0 = RecordNormal(prevRec);
      nL1 = RecordNormal(curRec);
    }
    if (prev == s.upperEdge[0] && cur == s.upperEdge[1]) {
      nU0 = RecordNormal(prevRec);
      nU1 = RecordNormal(curRec);
    }
    prev = cur;
    prevRec = curRec;
  }

  auto alongOf = [&s](const Punkt3D& r) { return s.axis == 3 ? r.y : r.x; };
  auto interpolate = [&](double w, const Punkt3D* edge, const Punkt3D& n0, const Punkt3D& n1) {
    const double a = alongOf(edge[0]), b = alongOf(edge[1]);
    const double t = (a == b) ? 0.0 : (w - a) / (b - a);
    return n0 * (1.0 - t) + n1 * t;
  };
  const bool haveLower = s.lower > -1e20, haveUpper = s.upper < 1e20;
  if (haveLower && haveUpper) {
    const Punkt3D nL = interpolate(s.lower, s.lowerEdge, nL0, nL1);
    const Punkt3D nU = interpolate(s.upper, s.upperEdge, nU0, nU1);
    const double f = (s.along - s.lower) / (s.upper - s.lower);
    normal = nL * (1.0 - f) + nU * f;
  } else if (haveLower) {
    normal = interpolate(s.lower, s.lowerEdge, nL0, nL1);
  } else if (haveUpper) {
    normal = interpolate(s.upper, s.upperEdge, nU0, nU1);
  }
}
