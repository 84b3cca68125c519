#include "polyclip/CSG_BooleanEngine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VOVU_WIDE_PAIR_TESTS 1
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#define VOVU_SSE2_BOX_TESTS 1
#endif

#include "polyclip/BoxGrid.h"
#include "polyclip/EdgeGeometry.h"
#include "polyclip/HeightSort.h"
#include "polyclip/KeptVector.h"
#include "polyclip/RadixSort.h"

namespace vovu {

// ---------------------------------------------------------------- chains

void CSG_ChainBuilder::Clear() {
  nodes_.clear();
  chains_.clear();
}

void CSG_ChainBuilder::Reserve(size_t edges, size_t chains) {
  nodes_.reserve(edges);
  chains_.reserve(chains);
}

int32_t CSG_ChainBuilder::NewChain() {
  chains_.emplace_back();
  return static_cast<int32_t>(chains_.size() - 1);
}

CSG_ChainBuilder::Chain& CSG_ChainBuilder::At(int32_t id) {
  if (id < 0 || id >= Count() || !chains_[id].present) Fail(2);
  return chains_[id];
}

void CSG_ChainBuilder::AddToChain(int32_t id, const CSG_Edge& edge) {
  Chain& c = At(id);
  // The edge is oriented in its node (a failure drops the whole pool).
  const int32_t at = static_cast<int32_t>(nodes_.size());
  Node& node = nodes_.emplace_back(edge, -1);
  CSG_Edge& copy = node.edge;
  OrientByAction(ps_, copy);
  if (c.count > 0 && copy.end() == nodes_[c.head].edge.start()) {
    node.next = c.head;
    c.head = at;
  } else {
    if (c.count > 0 && copy.start() != nodes_[c.tail].edge.end()) Fail(2);
    if (c.tail >= 0) nodes_[c.tail].next = at;
    else c.head = at;
    c.tail = at;
  }
  ++c.count;
}

void CSG_ChainBuilder::JoinChains(int32_t a, int32_t b) {
  if (a == b) Fail(2);
  Chain& ca = At(a);
  Chain& cb = At(b);
  if (ca.link == b || cb.link == a) {
    ca.link = b;
    cb.link = a;
    return;
  }
  if (ca.count == 0 || cb.count == 0) Fail(2);
  if (nodes_[ca.head].edge.start() == nodes_[cb.tail].edge.end()) {
    cb.link = a;
  } else if (nodes_[cb.head].edge.start() == nodes_[ca.tail].edge.end()) {
    ca.link = b;
  } else {
    Fail(2);
  }
}

void CSG_ChainBuilder::EmitContours(std::vector<CSG_Contour>& result) {
  const int32_t n = Count();
  auto present = [&](int32_t id) { return id >= 0 && id < n && chains_[id].present; };
  // Each loop's length, noted at the chain it starts from (a broken loop
  // stops the count; it fails below), and room for all loops in the result.
  int32_t loops = 0;
  for (int32_t id = 0; id < n; ++id) {
    if (!chains_[id].present || chains_[id].total < 0) continue;
    int32_t total = chains_[id].count;
    for (int32_t cur = chains_[id].link, steps = 0; cur != id && present(cur) && steps < n;
         cur = chains_[cur].link, ++steps) {
      total += chains_[cur].count;
      chains_[cur].total = -1;
    }
    chains_[id].total = total;
    ++loops;
  }
  result.reserve(result.size() + static_cast<size_t>(loops));
  for (int32_t id = 0; id < n; ++id) {
    if (!chains_[id].present) continue;
    CSG_Contour out;
    out.Reserve(std::max(chains_[id].total, 0));
    // The orientation as ComputeOrientation finds it for edges that run as
    // their actions ask (the chains oriented them), on the same walk: the
    // area from the first edge's start, edge by edge in order.
    Pt o;
    double sum = 0;
    // A link that is missing or leads into another loop would never return
    // to the start: the chains do not close.
    int32_t cur = id;
    do {
      if (!present(cur)) Fail(2);
      Chain& part = chains_[cur];
      if (out.Empty() && part.head >= 0) o = ps_.PointAt(nodes_[part.head].edge.start());
      for (int32_t i = part.head; i >= 0; i = nodes_[i].next) {
        const CSG_Edge& e = nodes_[i].edge;
        sum += AreaTerm(ps_, e, o);
        out.PushBack(e);
      }
      part.present = false;
      cur = part.link;
    } while (cur != id);
    out.finishStage = 1;
    out.holeFlag = sum > 0 ? 0 : 1;
    out.area = sum;
    result.push_back(std::move(out));
  }
}

namespace {

// Up to this many edges the pair search tests the boxes of every pair, four
// at a time where the processor can: less work than the grid's walk.
constexpr int32_t kFewEdges = 64;

// The boxes' sides in columns, each padded to a whole number of steps of four.
struct BoxColumns {
  const double *x0, *y0, *x1, *y1;
};

// Bit i set where box i meets box j, for every i below j (below 64).
uint64_t MeetingBelowPlain(const BoxColumns& c, int32_t j) {
  const double x0 = c.x0[j], y0 = c.y0[j], x1 = c.x1[j], y1 = c.y1[j];
  uint64_t mask = 0;
  for (int32_t i = 0; i < j; ++i) {
    const bool apart = (x1 < c.x0[i]) | (x0 > c.x1[i]) | (y1 < c.y0[i]) | (y0 > c.y1[i]);
    mask |= static_cast<uint64_t>(!apart) << i;
  }
  return mask;
}

#if VOVU_WIDE_PAIR_TESTS
// The same four boxes at a time (the same comparisons: false where a side
// is not a number).
__attribute__((target("avx2"))) uint64_t MeetingBelowWide(const BoxColumns& c, int32_t j) {
  const __m256d x0 = _mm256_set1_pd(c.x0[j]), y0 = _mm256_set1_pd(c.y0[j]);
  const __m256d x1 = _mm256_set1_pd(c.x1[j]), y1 = _mm256_set1_pd(c.y1[j]);
  uint64_t mask = 0;
  for (int32_t i = 0; i < j; i += 4) {
    const __m256d left = _mm256_cmp_pd(x1, _mm256_loadu_pd(c.x0 + i), _CMP_LT_OQ);
    const __m256d right = _mm256_cmp_pd(x0, _mm256_loadu_pd(c.x1 + i), _CMP_GT_OQ);
    const __m256d below = _mm256_cmp_pd(y1, _mm256_loadu_pd(c.y0 + i), _CMP_LT_OQ);
    const __m256d above = _mm256_cmp_pd(y0, _mm256_loadu_pd(c.y1 + i), _CMP_GT_OQ);
    const __m256d apart = _mm256_or_pd(_mm256_or_pd(left, right), _mm256_or_pd(below, above));
    mask |= static_cast<uint64_t>(~_mm256_movemask_pd(apart) & 0xf) << i;
  }
  return mask & ((uint64_t{1} << j) - 1);
}
#endif

std::atomic<bool> wideAllowed{true};

bool WidePairTests() {
#if VOVU_WIDE_PAIR_TESTS
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 && wideAllowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// The boxes of up to kFewEdges edges in columns, for the tests below.
struct FewBoxes {
  struct ColumnsKind;
  KeptVector<double, ColumnsKind> columns;
  int32_t n = 0;
  BoxColumns c{};
  // Padding sides lie beyond every point.
  void Set(const Box* boxes, int32_t count) {
    n = count;
    const size_t stride = (static_cast<size_t>(n) + 3) & ~size_t{3};
    columns.resize(4 * stride);
    for (size_t i = static_cast<size_t>(n); i < stride; ++i) {
      columns[i] = HUGE_VAL;
      columns[stride + i] = HUGE_VAL;
      columns[2 * stride + i] = -HUGE_VAL;
      columns[3 * stride + i] = -HUGE_VAL;
    }
    for (int32_t i = 0; i < n; ++i) {
      columns[static_cast<size_t>(i)] = boxes[i].x0;
      columns[stride + static_cast<size_t>(i)] = boxes[i].y0;
      columns[2 * stride + static_cast<size_t>(i)] = boxes[i].x1;
      columns[3 * stride + static_cast<size_t>(i)] = boxes[i].y1;
    }
    c = {columns.data(), columns.data() + stride, columns.data() + 2 * stride, columns.data() + 3 * stride};
  }
};

// Bit i set where the point lies in box i widened by m on every side (not
// below its lower corner, not above its upper one; so where a side is not a
// number), for every i below n (at most 64).
uint64_t PointInBoxesPlain(const BoxColumns& c, int32_t n, double x, double y, double m) {
  uint64_t mask = 0;
  for (int32_t i = 0; i < n; ++i) {
    const bool outside = (x < c.x0[i] - m) | (x > c.x1[i] + m) | (y < c.y0[i] - m) | (y > c.y1[i] + m);
    mask |= static_cast<uint64_t>(!outside) << i;
  }
  return mask;
}

#if VOVU_WIDE_PAIR_TESTS
// The same four boxes at a time.
__attribute__((target("avx2"))) uint64_t PointInBoxesWide(const BoxColumns& c, int32_t n, double x, double y,
                                                          double m) {
  const __m256d px = _mm256_set1_pd(x), py = _mm256_set1_pd(y), mv = _mm256_set1_pd(m);
  uint64_t mask = 0;
  for (int32_t i = 0; i < n; i += 4) {
    const __m256d left = _mm256_cmp_pd(px, _mm256_sub_pd(_mm256_loadu_pd(c.x0 + i), mv), _CMP_LT_OQ);
    const __m256d right = _mm256_cmp_pd(px, _mm256_add_pd(_mm256_loadu_pd(c.x1 + i), mv), _CMP_GT_OQ);
    const __m256d below = _mm256_cmp_pd(py, _mm256_sub_pd(_mm256_loadu_pd(c.y0 + i), mv), _CMP_LT_OQ);
    const __m256d above = _mm256_cmp_pd(py, _mm256_add_pd(_mm256_loadu_pd(c.y1 + i), mv), _CMP_GT_OQ);
    const __m256d outside = _mm256_or_pd(_mm256_or_pd(left, right), _mm256_or_pd(below, above));
    mask |= static_cast<uint64_t>(~_mm256_movemask_pd(outside) & 0xf) << i;
  }
  return n >= 64 ? mask : mask & ((uint64_t{1} << n) - 1);
}

// The same for boxes as they stand (m 0: a side less or plus 0 compares as
// the side itself), eight boxes a step.
__attribute__((target("avx2"), always_inline)) inline uint64_t InFourBoxes(const BoxColumns& c, int32_t i, __m256d px,
                                                                          __m256d py) {
  const __m256d left = _mm256_cmp_pd(px, _mm256_loadu_pd(c.x0 + i), _CMP_LT_OQ);
  const __m256d right = _mm256_cmp_pd(px, _mm256_loadu_pd(c.x1 + i), _CMP_GT_OQ);
  const __m256d below = _mm256_cmp_pd(py, _mm256_loadu_pd(c.y0 + i), _CMP_LT_OQ);
  const __m256d above = _mm256_cmp_pd(py, _mm256_loadu_pd(c.y1 + i), _CMP_GT_OQ);
  const __m256d outside = _mm256_or_pd(_mm256_or_pd(left, right), _mm256_or_pd(below, above));
  return static_cast<uint64_t>(~_mm256_movemask_pd(outside) & 0xf);
}

__attribute__((target("avx2"))) uint64_t PointInBoxesWideExact(const BoxColumns& c, int32_t n, double x, double y) {
  const __m256d px = _mm256_set1_pd(x), py = _mm256_set1_pd(y);
  uint64_t mask = 0;
  int32_t i = 0;
  for (; i + 4 < n; i += 8) mask |= (InFourBoxes(c, i, px, py) | InFourBoxes(c, i + 4, px, py) << 4) << i;
  if (i < n) mask |= InFourBoxes(c, i, px, py) << i;
  return n >= 64 ? mask : mask & ((uint64_t{1} << n) - 1);
}
#endif

uint64_t PointInBoxes(const FewBoxes& b, bool wide, double x, double y, double m) {
#if VOVU_WIDE_PAIR_TESTS
  if (wide) return m == 0 ? PointInBoxesWideExact(b.c, b.n, x, y) : PointInBoxesWide(b.c, b.n, x, y, m);
#endif
  (void)wide;
  return PointInBoxesPlain(b.c, b.n, x, y, m);
}

// Bit i set where box i meets b, for every i below n (at most 64; the sides
// in columns padded to a whole number of steps of four).
uint64_t BoxesMeetingPlain(const BoxColumns& c, int32_t n, const Box& b) {
  uint64_t mask = 0;
  for (int32_t i = 0; i < n; ++i) {
    const bool apart = (b.x1 < c.x0[i]) | (b.x0 > c.x1[i]) | (b.y1 < c.y0[i]) | (b.y0 > c.y1[i]);
    mask |= static_cast<uint64_t>(!apart) << i;
  }
  return mask;
}

#if VOVU_WIDE_PAIR_TESTS
__attribute__((target("avx2"))) uint64_t BoxesMeetingWide(const BoxColumns& c, int32_t n, const Box& b) {
  const __m256d x0 = _mm256_set1_pd(b.x0), y0 = _mm256_set1_pd(b.y0);
  const __m256d x1 = _mm256_set1_pd(b.x1), y1 = _mm256_set1_pd(b.y1);
  uint64_t mask = 0;
  for (int32_t i = 0; i < n; i += 4) {
    const __m256d left = _mm256_cmp_pd(x1, _mm256_loadu_pd(c.x0 + i), _CMP_LT_OQ);
    const __m256d right = _mm256_cmp_pd(x0, _mm256_loadu_pd(c.x1 + i), _CMP_GT_OQ);
    const __m256d below = _mm256_cmp_pd(y1, _mm256_loadu_pd(c.y0 + i), _CMP_LT_OQ);
    const __m256d above = _mm256_cmp_pd(y0, _mm256_loadu_pd(c.y1 + i), _CMP_GT_OQ);
    const __m256d apart = _mm256_or_pd(_mm256_or_pd(left, right), _mm256_or_pd(below, above));
    mask |= static_cast<uint64_t>(~_mm256_movemask_pd(apart) & 0xf) << i;
  }
  return n >= 64 ? mask : mask & ((uint64_t{1} << n) - 1);
}
#endif

uint64_t BoxesMeeting(const BoxColumns& c, int32_t n, bool wide, const Box& b) {
#if VOVU_WIDE_PAIR_TESTS
  if (wide) return BoxesMeetingWide(c, n, b);
#endif
  (void)wide;
  return BoxesMeetingPlain(c, n, b);
}

// The bits of PointInBoxes (m 0) among those of `among`: only the steps of
// four that hold one of them are tested.
uint64_t PointInBoxesAmongPlain(const BoxColumns& c, uint64_t among, double x, double y) {
  uint64_t mask = 0;
  for (uint64_t rest = among; rest != 0; rest &= rest - 1) {
    const int32_t i = std::countr_zero(rest);
    const bool outside = (x < c.x0[i]) | (x > c.x1[i]) | (y < c.y0[i]) | (y > c.y1[i]);
    mask |= static_cast<uint64_t>(!outside) << i;
  }
  return mask;
}

#if VOVU_WIDE_PAIR_TESTS
__attribute__((target("avx2"))) uint64_t PointInBoxesAmongWide(const BoxColumns& c, uint64_t among, double x,
                                                              double y) {
  const __m256d px = _mm256_set1_pd(x), py = _mm256_set1_pd(y);
  uint64_t mask = 0;
  for (uint64_t rest = among; rest != 0;) {
    const int32_t i = std::countr_zero(rest) & ~3;
    mask |= InFourBoxes(c, i, px, py) << i;
    rest &= ~(uint64_t{0xf} << i);
  }
  return mask & among;
}
#endif

uint64_t PointInBoxesAmong(const FewBoxes& b, bool wide, uint64_t among, double x, double y) {
#if VOVU_WIDE_PAIR_TESTS
  if (wide) return PointInBoxesAmongWide(b.c, among, x, y);
#endif
  (void)wide;
  return PointInBoxesAmongPlain(b.c, among, x, y);
}

}  // namespace

// ---------------------------------------------------------------- preparation

void SplitAllAtVertices(CSG_PointStore& ps, std::vector<CSG_Contour>& contours, CutGrid* keep) {
  constexpr double tau = 10 * 1e-10;
  const int32_t k = static_cast<int32_t>(contours.size());
  // The copies B are the contours as they are now; so are A's edges before A
  // is cut, and every later piece of A lies on one of them (its origin).
  // Origins and the edges of the copies are numbered alike, contour by
  // contour in list order.
  struct Origin {
    int32_t contour;
    int32_t slot;  // index of the edge in the contour's pool
    int32_t start, end;
    bool arc;
  };
  struct OriginsKind;
  KeptVector<Origin, OriginsKind> origins;
  std::optional<CutGrid> local;
  if (!keep) local.emplace();
  CutGrid& cut = keep ? *keep : *local;
  cut.usable = false;
  cut.whole = false;
  struct BoxesKind;
  KeptVector<Box, BoxesKind> boxes;
  bool straight = true;
  size_t edgeCount = 0;
  for (const CSG_Contour& c : contours) edgeCount += static_cast<size_t>(c.Count());
  // Few edges: each vertex is tested against every box, four at a time where
  // the processor can (the same boxes as a grid's cell would give, in the
  // same order), and the pair search goes without the grid. Their origins
  // and boxes are made in place, and put in the lists only when some vertex
  // may cut.
  const bool few = edgeCount <= static_cast<size_t>(kFewEdges);
  std::array<Origin, kFewEdges> fewOrigins;
  std::array<Box, kFewEdges> fewBoxList;
  if (!few) {
    origins.resize(edgeCount);
    boxes.resize(edgeCount);
  }
  Origin* originAt = few ? fewOrigins.data() : origins.data();
  Box* boxAt = few ? fewBoxList.data() : boxes.data();
  // Their boxes' sides also in columns, as FewBoxes holds them, padded to a
  // whole number of steps of four with sides beyond every point.
  std::array<double, 4 * kFewEdges> fewSides;
  const size_t stride = (edgeCount + 3) & ~size_t{3};
  if (few) {
    for (size_t i = edgeCount; i < stride; ++i) {
      fewSides[i] = HUGE_VAL;
      fewSides[stride + i] = HUGE_VAL;
      fewSides[2 * stride + i] = -HUGE_VAL;
      fewSides[3 * stride + i] = -HUGE_VAL;
    }
  }
  // For few edges in few contours, per contour: the box around its edges'
  // boxes as they are (so around its vertices), the box around their boxes
  // widened, and the bits of its edges. A vertex of a contour lies in no
  // widened box of a contour whose widened box misses the first contour's
  // box.
  constexpr int32_t kFewContours = 16;
  struct Span {
    Box vertices, widened;
    uint64_t bits;
  };
  std::array<Span, kFewContours> spans;
  const bool fewContours = few && k <= kFewContours;
  // (Written in place through pointers of their own; the walk that makes
  // the contours' boxes apart from the one that does not.)
  auto walk = [&](auto withSpans) __attribute__((always_inline)) {
    constexpr bool kSpans = decltype(withSpans)::value;
    size_t at = 0;
    for (int32_t c = 0; c < k; ++c) {
      const CSG_Contour& contour = contours[c];
      [[maybe_unused]] const size_t first = at;
      [[maybe_unused]] Box v{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, w = v;
      for (int32_t i = contour.First(); i >= 0; i = contour.Next(i), ++at) {
        const CSG_Edge& e = contour[i];
        originAt[at] = {c, i, e.start(), e.end(), e.kind != kSegment};
        straight = straight && e.kind == kSegment;
        Box b = EdgeBox(ps, e);
        double m = 2 * tau + 1e-12 * std::max({std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)});
        const Box wb{b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m};
        boxAt[at] = wb;
        if (kSpans || few) {
          fewSides[at] = wb.x0;
          fewSides[stride + at] = wb.y0;
          fewSides[2 * stride + at] = wb.x1;
          fewSides[3 * stride + at] = wb.y1;
        }
        if constexpr (kSpans) {
          v = {std::min(v.x0, b.x0), std::min(v.y0, b.y0), std::max(v.x1, b.x1), std::max(v.y1, b.y1)};
          w = {std::min(w.x0, wb.x0), std::min(w.y0, wb.y0), std::max(w.x1, wb.x1), std::max(w.y1, wb.y1)};
        }
      }
      if constexpr (kSpans) {
        const size_t count = at - first;
        spans[c] = {v, w, count == 0 ? 0 : (~uint64_t{0} >> (64 - count)) << first};
      }
    }
  };
  if (fewContours) walk(std::true_type{});
  else walk(std::false_type{});
  if (edgeCount == 0) return;
  const bool wide = WidePairTests();
  BoxGrid& grid = cut.grid;
  FewBoxes fewBoxes;
  if (few) {
    fewBoxes.n = static_cast<int32_t>(edgeCount);
    fewBoxes.c = {fewSides.data(), fewSides.data() + stride, fewSides.data() + 2 * stride, fewSides.data() + 3 * stride};
  } else {
    grid.Build(boxes);
  }

  // A straight origin's pieces end at its own ends or at vertices that cut
  // it, so they stay within the farthest of those from its line. A vertex
  // well beyond that (by the tolerance and more than any rounding) is near
  // none of its pieces and cuts nothing: the pair is skipped unlooked at.
  // Distances are kept as cross products with the origin's direction; an
  // origin's farthest cut (0 until it is cut) is kept with its pieces.
  struct Line {
    Line() {}  // filled before it is read
    Line(double sx, double sy, double dx, double dy, double length, double size)
        : sx(sx), sy(sy), dx(dx), dy(dy), length(length), size(size) {}
    double sx, sy, dx, dy, length, size;
  };
  auto lineOf = [&](int32_t o) __attribute__((always_inline)) {
    const Pt s = ps.PointAt(originAt[o].start), e = ps.PointAt(originAt[o].end);
    const double dx = e.x - s.x, dy = e.y - s.y;
    return Line{s.x, s.y, dx, dy, std::sqrt(dx * dx + dy * dy),
                std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(e.x), std::fabs(e.y)})};
  };
  auto offLine = [](const Line& l, const Pt& v) { return std::fabs(Cross(l.dx, l.dy, v.x - l.sx, v.y - l.sy)); };
  auto farFrom = [&](const Line& l, double reach, const Pt& v) __attribute__((always_inline)) {
    const double m = 2 * tau + 1e-12 * std::max({l.size, std::fabs(v.x), std::fabs(v.y)});
    return offLine(l, v) > reach + m * l.length;
  };

  // Origins near each vertex (in its box, the vertex not one of their ends:
  // an edge's own end points cut none of its pieces, each lies outside
  // every piece but the one it ends), found once per vertex. A straight
  // origin is first cut by a vertex near it, one of these and not far from
  // its line; one without such a vertex is never cut and needs no events.
  // An origin's line is worked out when the first vertex comes near it
  // (mayCut 2: line known, no vertex near enough yet; 1: may be cut).
  const int32_t n = static_cast<int32_t>(edgeCount);
  struct MayCutKind;
  KeptVector<uint8_t, MayCutKind> mayCut;
  mayCut.assign(edgeCount, 0);
  struct LinesKind;
  KeptVector<Line, LinesKind> lines;
  lines.resize(edgeCount);
  auto lineAt = [&](int32_t o) __attribute__((always_inline)) -> const Line& {
    if (mayCut[o] == 0) {
      lines[o] = lineOf(o);
      mayCut[o] = 2;
    }
    return lines[o];
  };
  bool anyMayCut = false;
  if (few) {
    // Mostly no vertex comes near enough to an edge to cut it: that is found
    // first, without the lists of the edges near each vertex (the search
    // below then starts afresh).
    // Whether some vertex lies in the box of an edge it does not end that it
    // may cut; the bits of `hits` are boxes it lies in, without some of the
    // edges it ends.
    auto near = [&](int32_t h, const Pt& p, uint64_t hits) __attribute__((always_inline)) {
      for (uint64_t in = hits; in != 0; in &= in - 1) {
        const int32_t o = std::countr_zero(in);
        const Origin& og = originAt[o];
        if (h == og.start || h == og.end) continue;
        if (og.arc || !farFrom(lineAt(o), 0.0, p)) return true;
      }
      return false;
    };
    bool any = false;
    if (fewContours) {
      // The edges whose widened boxes a vertex of each contour may lie in
      // (the points are finite: no side is not a number). Each contour's
      // vertices are its edges' starts, and the ends where the next edge
      // does not start; the edge before a start mostly ends there.
      std::array<double, 4 * kFewContours> sides;
      for (int32_t c = 0; c < kFewContours; ++c) {
        const Box w = c < k ? spans[c].widened : Box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        sides[c] = w.x0;
        sides[kFewContours + c] = w.y0;
        sides[2 * kFewContours + c] = w.x1;
        sides[3 * kFewContours + c] = w.y1;
      }
      const BoxColumns wc{sides.data(), sides.data() + kFewContours, sides.data() + 2 * kFewContours,
                          sides.data() + 3 * kFewContours};
      for (int32_t a = 0; a < k && !any; ++a) {
        const uint64_t own = spans[a].bits;
        if (own == 0) continue;
        uint64_t among = own;
        for (uint64_t meet = BoxesMeeting(wc, k, wide, spans[a].vertices); meet != 0; meet &= meet - 1)
          among |= spans[std::countr_zero(meet)].bits;
        const int32_t first = std::countr_zero(own), last = 64 - std::countl_zero(own);
        for (int32_t at = first; at < last && !any; ++at) {
          const Origin& og = originAt[at];
          const int32_t prev = at == first ? last - 1 : at - 1, next = at + 1 == last ? first : at + 1;
          const uint64_t mine = uint64_t{1} << at;
          const uint64_t before = originAt[prev].end == og.start ? uint64_t{1} << prev : 0;
          const Pt p = ps.PointAt(og.start);
          any = near(og.start, p, PointInBoxesAmong(fewBoxes, wide, among, p.x, p.y) & ~(mine | before));
          if (!any && originAt[next].start != og.end) {
            const Pt q = ps.PointAt(og.end);
            any = near(og.end, q, PointInBoxesAmong(fewBoxes, wide, among, q.x, q.y) & ~mine);
          }
        }
      }
    } else {
      struct SeenKind;
      KeptVector<uint8_t, SeenKind> seen;
      seen.assign(static_cast<size_t>(ps.Size()), 0);
      for (size_t at = 0; at < edgeCount && !any; ++at) {
        for (int32_t h : {originAt[at].start, originAt[at].end}) {
          if (seen[h]) continue;
          seen[h] = 1;
          const Pt p = ps.PointAt(h);
          if (near(h, p, PointInBoxes(fewBoxes, wide, p.x, p.y, 0.0))) {
            any = true;
            break;
          }
        }
      }
    }
    if (!any) return;
    origins.assign(originAt, originAt + edgeCount);
    boxes.assign(boxAt, boxAt + edgeCount);
    originAt = origins.data();
    boxAt = boxes.data();
  }
  // The lists of the origins near each vertex.
  struct NearFromKind;
  struct NearToKind;
  struct NearKind;
  KeptVector<int32_t, NearFromKind> nearFrom;
  KeptVector<int32_t, NearToKind> nearTo;
  KeptVector<int32_t, NearKind> near;
  nearFrom.assign(static_cast<size_t>(ps.Size()), -1);
  nearTo.assign(static_cast<size_t>(ps.Size()), -1);
  near.reserve(2 * origins.size());
  // (Room for a cell's boxes: each at most once.)
  struct CellKind;
  KeptVector<int32_t, CellKind> cell;
  cell.resize(origins.size());
  for (const Origin& v : origins) {
    for (int32_t h : {v.start, v.end}) {
      if (nearFrom[h] >= 0) continue;
      nearFrom[h] = static_cast<int32_t>(near.size());
      const Pt p = ps.PointAt(h);
      // A point lies in one cell, which lists each box once. The box tests
      // and the end tests make no jump: each box is written in place and
      // kept where the point is near it (the edges ending at the point pass
      // the box test).
      int32_t* const found = cell.data();
      size_t kept = 0;
      if (few) {
        for (uint64_t in = PointInBoxes(fewBoxes, wide, p.x, p.y, 0.0); in != 0; in &= in - 1) {
          const int32_t o = std::countr_zero(in);
          const Origin& og = origins[o];
          found[kept] = o;
          kept += ((h == og.start) | (h == og.end)) ? 0 : 1;
        }
      }
      const auto [from, to] = few ? std::pair<const int32_t*, const int32_t*>{nullptr, nullptr} : grid.CellAt(p.x, p.y);
#if VOVU_SSE2_BOX_TESTS
      // Both coordinates at once: not below the box's lower corner and not
      // above its upper one (true where a side is not a number, as the
      // comparisons one by one).
      const __m128d pv = _mm_set_pd(p.y, p.x);
#endif
      for (const int32_t* at = from; at < to; ++at) {
        const int32_t o = *at;
        const Box& bx = boxes[o];
        const Origin& og = origins[o];
#if VOVU_SSE2_BOX_TESTS
        const __m128d notBelow = _mm_cmpnlt_pd(pv, _mm_loadu_pd(&bx.x0));
        const __m128d notAbove = _mm_cmpnlt_pd(_mm_loadu_pd(&bx.x1), pv);
        const bool outside = _mm_movemask_pd(_mm_and_pd(notBelow, notAbove)) != 3;
#else
        const bool outside = (p.x < bx.x0) | (p.x > bx.x1) | (p.y < bx.y0) | (p.y > bx.y1);
#endif
        const bool off = outside | (h == og.start) | (h == og.end);
        found[kept] = o;
        kept += off ? 0 : 1;
      }
      for (size_t k = 0; k < kept; ++k) {
        const int32_t o = found[k];
        near.push_back(o);
        if (mayCut[o] != 1 && (origins[o].arc || !farFrom(lineAt(o), 0.0, p))) {
          mayCut[o] = 1;
          anyMayCut = true;
        }
      }
      nearTo[h] = static_cast<int32_t>(near.size());
    }
  }

  // No vertex may cut any origin: nothing is cut, each origin is its one
  // piece, and it lies in its own box when that box is in order.
  if (!anyMayCut) {
    if (keep && straight && !few) {
      cut.pieces.assign(origins.size(), 1);
      cut.whole = true;
      bool inside = true;
      for (size_t o = 0; o < boxes.size() && inside; ++o)
        inside = boxes[o].x0 <= boxes[o].x1 && boxes[o].y0 <= boxes[o].y1;
      cut.usable = inside;
    }
    return;
  }

  // Events (contour A, edge q of the copies, origin o of A near one of q's
  // ends), by A, then q (copy B, then its edge), then o.
  struct Event {
    int32_t a, q, o;
  };
  struct EventsKind;
  struct StampKind;
  KeptVector<Event, EventsKind> events;
  KeptVector<int32_t, StampKind> stamp;
  if (anyMayCut) stamp.assign(origins.size(), -1);
  for (int32_t q = 0; q < n && anyMayCut; ++q) {
    for (int32_t h : {origins[q].start, origins[q].end}) {
      for (int32_t at = nearFrom[h]; at < nearTo[h]; ++at) {
        const int32_t o = near[at];
        if (mayCut[o] != 1 || stamp[o] == q) continue;
        stamp[o] = q;
        events.push_back({origins[o].contour, q, o});
      }
    }
  }
  // They come by q; spread by A keeping that order, then each (A, q) run
  // (a few origins at most) by o.
  {
    struct AtKind;
    struct ByContourKind;
    KeptVector<int32_t, AtKind> at;
    at.assign(static_cast<size_t>(k) + 1, 0);
    for (const Event& e : events) ++at[e.a + 1];
    for (int32_t c = 0; c < k; ++c) at[c + 1] += at[c];
    KeptVector<Event, ByContourKind> byContour;
    byContour.resize(events.size());
    for (const Event& e : events) byContour[at[e.a]++] = e;
    events.swap(byContour);
    for (size_t i = 1; i < events.size(); ++i) {
      const Event e = events[i];
      size_t j = i;
      for (; j > 0 && events[j - 1].a == e.a && events[j - 1].q == e.q && events[j - 1].o > e.o; --j)
        events[j] = events[j - 1];
      events[j] = e;
    }
  }

  // Pieces of each origin with events, grown as it is cut: one chain per
  // origin through a shared pool, new pieces appended at its end.
  struct Piece {
    int32_t slot, next;
  };
  struct PieceList {
    int32_t head = -1, tail = -1, count = 0;
    int32_t reachAt = -1;  // farthest cut from a straight origin's line
  };
  struct ListOfKind;
  struct PiecesKind;
  KeptVector<PieceList, ListOfKind> listOf;
  listOf.assign(origins.size(), PieceList{});
  KeptVector<Piece, PiecesKind> pieces;
  pieces.reserve(2 * events.size() + 1);
  // Real outlines are cut into about as many pieces again as they have
  // edges; an input whose pieces outgrow its edges many times over is
  // refused as when memory runs out, before it takes seconds.
  const size_t pieceBudget = 16384 + 64 * edgeCount;
  auto append = [&](PieceList& list, int32_t slot) {
    if (pieces.size() >= pieceBudget) Fail(4);
    const int32_t at = static_cast<int32_t>(pieces.size());
    pieces.push_back({slot, -1});
    if (list.tail >= 0) pieces[list.tail].next = at;
    else list.head = at;
    list.tail = at;
    ++list.count;
  };
  std::vector<double> reaches;
  std::vector<int32_t> created;
  for (size_t at = 0; at < events.size();) {
    const int32_t a = events[at].a, q = events[at].q;
    const Origin ve = origins[q];
    const Pt vs = ps.PointAt(ve.start), vt = ps.PointAt(ve.end);
    CSG_Contour& ca = contours[a];
    for (; at < events.size() && events[at].a == a && events[at].q == q; ++at) {
      const int32_t o = events[at].o;
      PieceList& list = listOf[o];
      const bool straight = ca[origins[o].slot].kind == kSegment;
      // (A straight origin that may be cut had its line worked out.)
      const Line& l = lines[o];
      if (straight) {
        const double reach = list.reachAt >= 0 ? reaches[list.reachAt] : 0.0;
        if (farFrom(l, reach, vs) && farFrom(l, reach, vt)) continue;
      }
      if (list.count == 0) append(list, origins[o].slot);
      // Pieces made for this edge of B are not looked at again for it.
      const int32_t count = list.count;
      for (int32_t t = 0, k = list.head; t < count; ++t) {
        created.clear();
        SplitEdgeAtVertexPair(ps, ca, pieces[k].slot, ve.start, ve.end, &created);
        k = pieces[k].next;
        for (int32_t c : created) append(list, c);
        if (straight && !created.empty()) {
          if (list.reachAt < 0) {
            list.reachAt = static_cast<int32_t>(reaches.size());
            reaches.push_back(0.0);
          }
          double& reach = reaches[list.reachAt];
          reach = std::max({reach, offLine(l, vs), offLine(l, vt)});
        }
      }
    }
  }
  // The pair search may take the grid if every piece lies in the box of the
  // edge it was cut from (an uncut edge lies in its own box).
  if (keep && straight && !few) {
    cut.pieces.resize(origins.size());
    bool inside = true;
    for (size_t o = 0; o < origins.size() && inside; ++o) {
      const PieceList& list = listOf[o];
      cut.pieces[o] = std::max(1, list.count);
      const Box& ob = boxes[o];
      inside = ob.x0 <= ob.x1 && ob.y0 <= ob.y1;
      for (int32_t k = list.head; k >= 0 && inside; k = pieces[k].next) {
        const Box b = EndBox(ps, contours[origins[o].contour][pieces[k].slot]);
        inside = b.x0 >= ob.x0 && b.y0 >= ob.y0 && b.x1 <= ob.x1 && b.y1 <= ob.y1;
      }
    }
    cut.usable = inside;
  }
}

EdgeIndex::EdgeIndex(const CSG_PointStore& ps, const std::vector<CSG_Contour>& contours, CutGrid* cuts) {
  size_t count = 0;
  for (const CSG_Contour& c : contours) count += static_cast<size_t>(c.Count());
  edges.resize(count);
  contourOf.resize(count);
  boxes.resize(count);
  bool straight = true;
  {
    // (Written in place through pointers of their own.)
    const CSG_Edge** const edgeAt = edges.data();
    int32_t* const contourAt = contourOf.data();
    Box* const boxAt = boxes.data();
    size_t at = 0;
    for (int32_t c = 0; c < static_cast<int32_t>(contours.size()); ++c) {
      const CSG_Contour& contour = contours[c];
      for (int32_t i = contour.First(); i >= 0; i = contour.Next(i), ++at) {
        const CSG_Edge& e = contour[i];
        edgeAt[at] = &e;
        contourAt[at] = c;
        boxAt[at] = EndBox(ps, e);
        straight = straight && e.kind == kSegment;
      }
    }
  }
  // (A segment lies in its end-point box: looking at every box finds what
  // the grid's cells and the box test after them find.)
  if (straight && count <= static_cast<size_t>(kFewEdges)) {
    gridless = true;
    return;
  }
  // The pieces of each cut edge follow each other in its place. The cuts'
  // grid finds every box that meets a query as long as each piece lies in
  // the box of the edge it is counted to; if one does not, a grid of its own.
  if (cuts && cuts->usable) {
    const size_t origins = cuts->pieces.size();
    // (Every edge its one piece: the grid as it is.)
    if (cuts->whole) {
      if (origins == boxes.size()) {
        grid.Swap(cuts->grid);
        return;
      }
    } else {
      struct FirstPieceKind;
      KeptVector<int32_t, FirstPieceKind> firstPiece;
      firstPiece.resize(origins + 1);
      size_t at = 0;
      for (size_t o = 0; o < origins; ++o) {
        firstPiece[o] = static_cast<int32_t>(at);
        at += static_cast<size_t>(cuts->pieces[o]);
      }
      if (at == boxes.size()) {
        firstPiece[origins] = static_cast<int32_t>(at);
        grid.Swap(cuts->grid);
        if (at > origins) grid.Expand(firstPiece);
        return;
      }
    }
  }
  grid.Build(boxes);
}

namespace {

// Every pair looked at: each edge's partners come as bits in order.
[[gnu::noinline]] void RecordFewPairs(CSG_IntersectionRegistry& reg, const EdgeIndex& index) {
  const std::vector<const CSG_Edge*>& edges = index.edges;
  const std::vector<int32_t>& contourOf = index.contourOf;
  const std::vector<Box>& boxes = index.boxes;
  const int32_t n = static_cast<int32_t>(edges.size());
  struct ColumnsKind;
  KeptVector<double, ColumnsKind> columns;
  const size_t stride = (static_cast<size_t>(n) + 3) & ~size_t{3};
  columns.assign(4 * stride, 0.0);
  for (int32_t i = 0; i < n; ++i) {
    columns[static_cast<size_t>(i)] = boxes[i].x0;
    columns[stride + static_cast<size_t>(i)] = boxes[i].y0;
    columns[2 * stride + static_cast<size_t>(i)] = boxes[i].x1;
    columns[3 * stride + static_cast<size_t>(i)] = boxes[i].y1;
  }
  const BoxColumns c{columns.data(), columns.data() + stride, columns.data() + 2 * stride,
                     columns.data() + 3 * stride};
  [[maybe_unused]] const bool wide = WidePairTests();
  struct FewCrossPairsKind;
  KeptVector<std::pair<int32_t, int32_t>, FewCrossPairsKind> crossPairs;
  for (int32_t first = 0; first < n;) {
    int32_t last = first;
    while (last < n && contourOf[last] == contourOf[first]) ++last;
    crossPairs.clear();
    const uint64_t earlier = (uint64_t{1} << first) - 1;  // first is below 64
    for (int32_t j = first; j < last; ++j) {
#if VOVU_WIDE_PAIR_TESTS
      const uint64_t meet = wide ? MeetingBelowWide(c, j) : MeetingBelowPlain(c, j);
#else
      const uint64_t meet = MeetingBelowPlain(c, j);
#endif
      for (uint64_t m = meet & earlier; m != 0; m &= m - 1) crossPairs.emplace_back(j, std::countr_zero(m));
      for (uint64_t m = meet & ~earlier; m != 0; m &= m - 1)
        reg.RecordPair(*edges[j], *edges[std::countr_zero(m)], true);
    }
    for (const auto& [j, i] : crossPairs) reg.RecordPair(*edges[j], *edges[i], true);
    first = last;
  }
}

}  // namespace

void AllowWidePairTests(bool allow) { wideAllowed.store(allow, std::memory_order_relaxed); }

void RecordAllPairs(CSG_IntersectionRegistry& reg, const EdgeIndex& index) {
  const std::vector<const CSG_Edge*>& edges = index.edges;
  const std::vector<int32_t>& contourOf = index.contourOf;
  const std::vector<Box>& boxes = index.boxes;
  const BoxGrid& grid = index.grid;
  const int32_t n = static_cast<int32_t>(edges.size());
  // Pairwise order: per contour, its edges with the earlier edges of the
  // contour, then with the edges of all earlier contours; within each, edge
  // by edge, the partners in order. Edges are numbered in that order, so
  // each edge's partners only need sorting among themselves.
  if (n <= kFewEdges) {
    RecordFewPairs(reg, index);
    return;
  }
  struct StampKind;
  struct CrossPairsKind;
  KeptVector<int32_t, StampKind> stamp;
  stamp.assign(static_cast<size_t>(n), -1);
  // Each earlier edge is looked at once for an edge (the stamp), so its
  // partners fit in lists as long as the edges.
  struct PartnersKind;
  KeptVector<int32_t, PartnersKind> sameRoom, crossRoom;
  sameRoom.resize(static_cast<size_t>(n));
  crossRoom.resize(static_cast<size_t>(n));
  int32_t* const same = sameRoom.data();
  int32_t* const cross = crossRoom.data();
  KeptVector<std::pair<int32_t, int32_t>, CrossPairsKind> crossPairs;
  for (int32_t first = 0; first < n;) {
    int32_t last = first;
    while (last < n && contourOf[last] == contourOf[first]) ++last;
    crossPairs.clear();
    for (int32_t j = first; j < last; ++j) {
      const Box& bj = boxes[j];
      int32_t sameCount = 0, crossCount = 0;
      // No jump on the boxes: each is written in place in both lists and
      // kept in its own where the boxes meet.
      auto meet = [&](int32_t i) {
        const Box& bi = boxes[i];
        const bool apart = (bj.x1 < bi.x0) | (bj.x0 > bi.x1) | (bj.y1 < bi.y0) | (bj.y0 > bi.y1);
        const bool own = i >= first;
        same[sameCount] = i;
        cross[crossCount] = i;
        sameCount += (!apart & own) ? 1 : 0;
        crossCount += (!apart & !own) ? 1 : 0;
      };
      // A wide box among the first edges: the earlier edges are fewer than
      // the grid would read.
      grid.QueryBelow(
          bj, j,
          [&](int32_t i) {
            if (stamp[i] == j) return;
            stamp[i] = j;
            meet(i);
          },
          [&] {
            for (int32_t i = 0; i < j; ++i) meet(i);
          });
      if (sameCount > 1) std::sort(same, same + sameCount);
      for (int32_t k = 0; k < sameCount; ++k) reg.RecordPair(*edges[j], *edges[same[k]], true);
      // Edges come in order, so sorting each one's partners sorts the pairs.
      if (crossCount > 1) std::sort(cross, cross + crossCount);
      for (int32_t k = 0; k < crossCount; ++k) crossPairs.emplace_back(j, cross[k]);
    }
    for (const auto& [j, i] : crossPairs) reg.RecordPair(*edges[j], *edges[i], true);
    first = last;
  }
}

namespace {

// ShareCrossings without a grid. Every point made from firstCreated on was
// made by a pair of edges and recorded on both at once, so each is taken
// in turn; whether it is recorded on an edge that does not end at it, the
// registry's sorted records answer (those added here are not among them).
void ShareCrossingsFew(CSG_IntersectionRegistry& reg, const CSG_PointStore& ps, const EdgeIndex& index,
                       int32_t firstCreated) {
  constexpr double tau = 10 * 1e-10;
  const int32_t end = ps.Size();
  if (end <= firstCreated) return;
  const std::vector<const CSG_Edge*>& edges = index.edges;
  bool added = false;
  FewBoxes fewBoxes;
  const bool wide = WidePairTests();
  fewBoxes.Set(index.boxes.data(), static_cast<int32_t>(index.boxes.size()));
  for (int32_t h = firstCreated; h < end; ++h) {
    const Pt p = ps.PointAt(h);
    const double m = 2 * tau + 1e-12 * std::max(std::fabs(p.x), std::fabs(p.y));
    for (uint64_t in = PointInBoxes(fewBoxes, wide, p.x, p.y, m); in != 0; in &= in - 1) {
      const CSG_Edge& e = *edges[std::countr_zero(in)];
      if (h == e.start() || h == e.end() || reg.Recorded(e, h) || !NearEdge(ps, e, p, tau)) continue;
      const double t = EdgeParameter(ps, e, p);
      if (!(t >= 0 && t <= 1)) continue;
      reg.AddRecord(e, h, t);
      added = true;
    }
  }
  if (added) reg.SortRecords();
}

}  // namespace

void ShareCrossings(CSG_IntersectionRegistry& reg, const CSG_PointStore& ps, const EdgeIndex& index,
                    int32_t firstCreated) {
  if (index.gridless) {
    ShareCrossingsFew(reg, ps, index, firstCreated);
    return;
  }
  constexpr double tau = 10 * 1e-10;
  struct PointsKind;
  struct StartKind;
  struct IdsKind;
  KeptVector<int32_t, PointsKind> points;
  KeptVector<int64_t, StartKind> start;
  KeptVector<int32_t, IdsKind> ids;
  reg.RecordedPoints(firstCreated, points, start, ids);
  if (points.empty()) return;
  const std::vector<const CSG_Edge*>& edges = index.edges;
  struct StampKind;
  KeptVector<int32_t, StampKind> stamp;
  if (!index.gridless) stamp.assign(edges.size(), -1);
  bool added = false;
  FewBoxes fewBoxes;
  const bool wide = WidePairTests();
  if (index.gridless) fewBoxes.Set(index.boxes.data(), static_cast<int32_t>(index.boxes.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    const int32_t h = points[i];
    // Whether h is recorded on e, for e that does not end at h: e is among
    // the edges h's records name.
    auto recorded = [&](const CSG_Edge& e) {
      for (int64_t at = start[i]; at < start[i + 1]; ++at)
        if (ids[static_cast<size_t>(at)] == e.id) return true;
      return false;
    };
    const Pt p = ps.PointAt(h);
    // The grid holds end-point boxes; arc pieces lie within theirs once cut
    // at the quadrant points, up to the tolerance.
    const double m = 2 * tau + 1e-12 * std::max(std::fabs(p.x), std::fabs(p.y));
#if VOVU_SSE2_BOX_TESTS
    const __m128d pv = _mm_set_pd(p.y, p.x), mv = _mm_set1_pd(m);
#endif
    // The edge's box widened by m holds the point (each edge is looked at
    // once per point); the edge is then tested on.
    auto inBox = [&](int32_t k) {
      const CSG_Edge& e = *edges[k];
      // Mostly the point is one of the edge's own crossings, recorded
      // already: that is looked up before the distance is worked out.
      if (h == e.start() || h == e.end() || recorded(e) || !NearEdge(ps, e, p, tau)) return;
      const double t = EdgeParameter(ps, e, p);
      if (!(t >= 0 && t <= 1)) return;
      reg.AddRecord(e, h, t);
      added = true;
    };
    auto near = [&](int32_t k) {
      if (stamp[k] == h) return;
      stamp[k] = h;
      const CSG_Edge& e = *edges[k];
      // (A segment's box is its end-point box, which the index holds.)
      const Box b = e.kind == kArc ? EdgeBox(ps, e) : index.boxes[k];
#if VOVU_SSE2_BOX_TESTS
      // Both coordinates at once, each side widened as one by one.
      const __m128d notBelow = _mm_cmpnlt_pd(pv, _mm_sub_pd(_mm_loadu_pd(&b.x0), mv));
      const __m128d notAbove = _mm_cmpnlt_pd(_mm_add_pd(_mm_loadu_pd(&b.x1), mv), pv);
      if (_mm_movemask_pd(_mm_and_pd(notBelow, notAbove)) != 3) return;
#else
      if ((p.x < b.x0 - m) | (p.x > b.x1 + m) | (p.y < b.y0 - m) | (p.y > b.y1 + m)) return;
#endif
      inBox(k);
    };
    if (index.gridless) {
      // (Segments only: their boxes are the index's, tested as above, each
      // once.)
      for (uint64_t in = PointInBoxes(fewBoxes, wide, p.x, p.y, m); in != 0; in &= in - 1) inBox(std::countr_zero(in));
    } else {
      index.grid.Query(Box{p.x - m, p.y - m, p.x + m, p.y + m}, near);
    }
  }
  if (added) reg.SortRecords();
}

// ---------------------------------------------------------------- sweep

namespace {

bool SameEdge(const CSG_Edge& a, const CSG_Edge& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == kSegment) return a.start() == b.start() && a.end() == b.end();
  if (a.centre() != b.centre()) return false;
  if (a.start() == b.start() && a.end() == b.end() && a.clockwise() == b.clockwise()) return true;
  return a.start() == b.end() && a.end() == b.start() && a.clockwise() != b.clockwise();
}

// Appends an edge to an ending or starting list; coincident boundary edges
// cancel in pairs.
void TakeEdge(std::vector<CSG_Edge*>& list, CSG_Edge* e) {
  if (!list.empty() && SameEdge(*list.back(), *e)) {
    list.pop_back();
    return;
  }
  list.push_back(e);
}

class SweepState {
 public:
  // The working vectors come from the thread's last sweep (emptied, their
  // room kept) and go back to it after this one, unless they grew large.
  SweepState(CSG_PointStore& ps, std::vector<CSG_Contour>& working, bool stretchEvents)
      : ps_(ps), working_(working), chains_(ps), stretchEvents_(stretchEvents) {
    SwapBuffers(Kept());
  }
  ~SweepState() {
    if (edges_ <= kKeepEdges && handles_ <= 2 * kKeepEdges) SwapBuffers(Kept());
  }
  SweepState(const SweepState&) = delete;
  SweepState& operator=(const SweepState&) = delete;
  void Run(std::vector<CSG_Contour>& result);

 private:
  struct Buffers;
  // Runs of up to this many edges leave their buffers to the next run on
  // the thread (about 5 MB at most).
  static constexpr size_t kKeepEdges = 16384;
  static Buffers& Kept();
  void SwapBuffers(Buffers& b);

  // An edge's ends as the status searches read them, next to the status
  // entry (the edges themselves lie apart, in their contours). The sweep adds
  // no points, so they hold while the edge is in the status. x at a height
  // comes out as XAtY and XAtYClamped work it out, operation for operation.
  struct Line {
    enum Mode : int32_t { kLevel, kSloped, kCurved };
    double sx, sy;  // start; kLevel: the smaller x
    double dx, dy;  // kSloped: end - start; kCurved: the end
    CSG_Edge* e;
    int32_t end;
    int32_t mode;

    Line() = default;
    Line(const CSG_PointStore& ps, CSG_Edge* edge) : e(edge), end(edge->end()) {
      const Pt& s = ps.PointAt(edge->start());
      const Pt& t = ps.PointAt(end);
      if (std::fabs(s.y - t.y) < kHorizontalTol) {
        mode = kLevel;
        sx = std::min(s.x, t.x);
        sy = dx = dy = 0;
      } else if (edge->kind == kArc) {
        mode = kCurved;
        sx = s.x;
        sy = s.y;
        dx = t.x;
        dy = t.y;
      } else {
        mode = kSloped;
        sx = s.x;
        sy = s.y;
        dx = t.x - s.x;
        dy = t.y - s.y;
      }
    }
    double XAt(const CSG_PointStore& ps, double y) const {
      if (mode == kSloped) return sx + (y - sy) * dx / dy;
      if (mode == kLevel) return sx;
      return ArcXAtY(ps, *e, Pt{sx, sy}, Pt{dx, dy}, y);
    }
    double XAtClamped(const CSG_PointStore& ps, double y) const {
      if (mode == kSloped) return sx + (y - sy) * dx / dy;
      if (mode == kLevel) return sx;
      return ArcXAtYClamped(ps, *e, Pt{sx, sy}, Pt{dx, dy}, y);
    }
  };

  // One edge in the status with the number of contours the sweep line is
  // inside (by the classification's count) just right of it.
  struct Slot {
    Line line;
    int32_t countAfter;
    CSG_Edge* edge() const { return line.e; }
  };

  // Status order: position at the sweep height, then insertion order. The
  // second key keeps edges that meet the sweep line at the same place (only
  // coincident ones can) apart and the order strict.
  double X(const Line& l) const { return l.XAt(ps_, h_); }
  // Whether a (at xa) comes before b (at xb) at the sweep height.
  bool Before(const Line& a, double xa, const Line& b, double xb) const {
    if (xa != xb && !(flat_ && std::fabs(xa - xb) <= kEps)) return xa < xb;
    if (flat_) {
      // The next event lies at the same height, so the sweep height is the
      // event's own: edges leaving the event point meet there and are told
      // apart above it, below the next higher event.
      double ya = a.XAt(ps_, above_), yb = b.XAt(ps_, above_);
      if (ya != yb) return ya < yb;
    }
    return a.e->sequence < b.e->sequence;
  }
  void Event(int32_t p);
  bool LocalEvent(int32_t p);
  void PassThrough(int32_t p, size_t lo);
  bool OfOneContour(size_t lo, size_t oldEnd) const;
  void OneContour(int32_t p, size_t lo, size_t oldEnd);
  bool TwoContours(int32_t p, size_t lo);
  void LowestCorner(int32_t p, size_t lo);
  void HighestCorner(int32_t p, size_t lo);
  size_t InsertPosition(const Line& l, double x, size_t holeAt, size_t holeLength) const;
  size_t InsertPositionBeside(const Line& l, double x, size_t extraAt, const Line& extra) const;
  size_t InsertPositionNear(const Line& l, double x, size_t holeAt, size_t holeLength, size_t guess) const;
  size_t InsertPositionBesideNear(const Line& l, double x, size_t extraAt, const Line& extra, size_t guess) const;
  template <class Pred>
  size_t PartitionPoint(Pred pred) const;
  void Insert(const Line& l, double x);
  void Replace(size_t lo, size_t oldEnd);
  void Classify();
  void Connect();
  int32_t ChainOf(const CSG_Edge* e) const {
    if (e->chainId < 0 || e->chainId >= chains_.Count()) Fail(2);
    return e->chainId;
  }
  bool InitiallyInside(int32_t k) const { return (initialBits_[k >> 6] >> (k & 63)) & 1; }
  void PairEnding(const std::vector<CSG_Edge*>& e, size_t from, size_t to);
  void PairStarting(const std::vector<CSG_Edge*>& f, size_t from, size_t to);
  void StartIn(int32_t chain, CSG_Edge* e) {
    e->chainId = chain;
    chains_.AddToChain(chain, *e);
  }
  // Called once per event, on the way in: always inlined there.
  [[gnu::always_inline]] inline void PrepareFresh(int32_t p);

  CSG_PointStore& ps_;
  std::vector<CSG_Contour>& working_;
  CSG_ChainBuilder chains_;
  bool stretchEvents_;
  double h_ = 0;
  bool flat_ = false;   // the next event has the same height
  double above_ = 0;    // halfway to the next higher event
  int32_t sequence_ = 0;
  std::vector<Slot> status_;
  std::vector<int32_t> endsInStatus_;  // per handle
  std::vector<int32_t> contourInStatus_;  // per contour: its edges in the status
  std::vector<int32_t> startOffset_;
  std::vector<Line> startLines_;  // the edges starting at each handle, in turn
  std::vector<uint64_t> initialBits_;
  std::vector<uint64_t> bits_;
  int32_t initialCount_ = 0;
  int32_t contours_ = 0;
  std::vector<CSG_Edge*> ending_, starting_;
  std::vector<std::pair<double, const Line*>> fresh_;  // x and the line, in startLines_
  std::vector<int8_t> parity_;   // per contour, scratch
  std::vector<int8_t> inside_;   // per contour, scratch: -1 unknown
  std::vector<int32_t> touched_;
  // Event points by height, then x, then handle (x is looked up for
  // equal heights only).
  struct Key {
    double y;
    int32_t h;
  };
  std::vector<Key> keys_, keyScratch_;
  std::vector<uint8_t> isEvent_;  // per handle
  std::vector<int32_t> fill_;     // per handle
  std::vector<int32_t> buckets_;  // per event key
  size_t edges_ = 0, handles_ = 0;
};

struct SweepState::Buffers {
  CSG_ChainBuilder::Storage chains;
  std::vector<Slot> status;
  std::vector<int32_t> endsInStatus, contourInStatus, startOffset, touched, fill, buckets;
  std::vector<CSG_Edge*> ending, starting;
  std::vector<Line> startLines;
  std::vector<uint64_t> initialBits, bits;
  std::vector<std::pair<double, const Line*>> fresh;
  std::vector<int8_t> parity, inside;
  std::vector<Key> keys, keyScratch;
  std::vector<uint8_t> isEvent;
};

SweepState::Buffers& SweepState::Kept() {
  thread_local Buffers kept;
  return kept;
}

void SweepState::SwapBuffers(Buffers& b) {
  chains_.SwapStorage(b.chains);
  status_.swap(b.status);
  endsInStatus_.swap(b.endsInStatus);
  contourInStatus_.swap(b.contourInStatus);
  startOffset_.swap(b.startOffset);
  touched_.swap(b.touched);
  fill_.swap(b.fill);
  buckets_.swap(b.buckets);
  startLines_.swap(b.startLines);
  ending_.swap(b.ending);
  starting_.swap(b.starting);
  initialBits_.swap(b.initialBits);
  bits_.swap(b.bits);
  fresh_.swap(b.fresh);
  parity_.swap(b.parity);
  inside_.swap(b.inside);
  keys_.swap(b.keys);
  keyScratch_.swap(b.keyScratch);
  isEvent_.swap(b.isEvent);
}

void SweepState::Classify() {
  bits_ = initialBits_;
  int32_t count = initialCount_;
  const int32_t n = contours_;
  for (Slot& slot : status_) {
    CSG_Edge* e = slot.edge();
    const int32_t k = e->contourIndex;
    uint64_t& word = bits_[k >> 6];
    const uint64_t bit = uint64_t{1} << (k & 63);
    if (word & bit) {
      e->action = 1;
      e->onBoundary = count == n ? 1 : 0;
      word &= ~bit;
      --count;
    } else {
      e->action = 0;
      e->onBoundary = count == n - 1 ? 1 : 0;
      word |= bit;
      ++count;
    }
    slot.countAfter = count;
  }
}

void SweepState::PairEnding(const std::vector<CSG_Edge*>& e, size_t from, size_t to) {
  for (size_t i = from; i + 1 < to; i += 2) chains_.JoinChains(ChainOf(e[i]), ChainOf(e[i + 1]));
}

void SweepState::PairStarting(const std::vector<CSG_Edge*>& f, size_t from, size_t to) {
  for (size_t j = from; j + 1 < to; j += 2) {
    int32_t c1 = chains_.NewChain();
    int32_t c2 = chains_.NewChain();
    StartIn(c1, f[j]);
    StartIn(c2, f[j + 1]);
    chains_.JoinChains(c1, c2);
  }
}

inline void SweepState::PrepareFresh(int32_t p) {
  // Edges starting here, left to right above the event point.
  fresh_.clear();
  for (int32_t k = startOffset_[p]; k < startOffset_[p + 1]; ++k) {
    const Line& l = startLines_[k];
    fresh_.emplace_back(X(l), &l);
  }
  auto before = [this](const auto& a, const auto& b) { return Before(*a.second, a.first, *b.second, b.first); };
  // Mostly one or two edges start at a point; two are ordered as the stable
  // sort orders them (swapped only when the second comes first), without
  // its scratch buffer.
  if (fresh_.size() == 2) {
    if (before(fresh_[1], fresh_[0])) std::swap(fresh_[0], fresh_[1]);
  } else if (fresh_.size() > 2) {
    std::stable_sort(fresh_.begin(), fresh_.end(), before);
  }
  for (auto& f : fresh_) f.second->e->sequence = sequence_++;
}

size_t SweepState::InsertPosition(const Line& l, double x, size_t holeAt, size_t holeLength) const {
  // std::lower_bound's probes, over the status without the hole; each step
  // chooses without a jump (which way it goes is no better than a guess).
  size_t first = 0, length = status_.size() - holeLength;
  while (length > 0) {
    const size_t half = length >> 1, mid = first + half;
    const Line& m = status_[mid < holeAt ? mid : mid + holeLength].line;
    const bool before = Before(m, X(m), l, x);
    first = before ? mid + 1 : first;
    length = before ? length - half - 1 : half;
  }
  return first;
}

// Whether std::lower_bound's probes over places 0 to n - 1 (left(i): place
// i lies left of the place sought) end at `target` (at most n): the probes
// on the way there, tested all at once (none waits for the one before),
// each answer as it must be for the search to go that way.
template <class Left>
[[gnu::always_inline]] inline bool LandsAt(size_t n, size_t target, Left left) {
  bool all = true;
  size_t first = 0, length = n;
  while (length > 0) {
    const size_t half = length >> 1, mid = first + half;
    const bool toRight = mid < target;
    all = all & (left(mid) == toRight);
    first = toRight ? mid + 1 : first;
    length = toRight ? length - half - 1 : half;
  }
  return all;
}

// InsertPosition where the answer is mostly known: the search's way to the
// guess is tested first, the search run only if it goes elsewhere.
// (On a line of its own: the probes' loop then does not move with
// unrelated code before it, which makes it run measurably slower or faster.)
[[gnu::aligned(64)]] size_t SweepState::InsertPositionNear(const Line& l, double x, size_t holeAt,
                                                           size_t holeLength, size_t guess) const {
  const size_t n = status_.size() - holeLength;
  // (The sweep height, the flat mark and the entries held at hand: the arcs'
  // call in X would otherwise have them read again at every probe.)
  const Slot* const slots = status_.data();
  const double h = h_;
  const bool flat = flat_;
  const bool lands = guess <= n && LandsAt(n, guess, [&](size_t i) {
    const Line& m = slots[i < holeAt ? i : i + holeLength].line;
    const double xm = m.mode == Line::kSloped ? m.sx + (h - m.sy) * m.dx / m.dy : m.XAt(ps_, h);
    // Before's first step; ties take all of it.
    if (xm != x && !(flat && std::fabs(xm - x) <= kEps)) return xm < x;
    return Before(m, xm, l, x);
  });
  return lands ? guess : InsertPosition(l, x, holeAt, holeLength);
}

// As InsertPosition over the status with `extra` inserted at extraAt: the
// place the next of two new edges takes once the first is in.
size_t SweepState::InsertPositionBeside(const Line& l, double x, size_t extraAt, const Line& extra) const {
  size_t first = 0, length = status_.size() + 1;
  while (length > 0) {
    const size_t half = length >> 1, mid = first + half;
    const Line& m = mid < extraAt ? status_[mid].line : mid == extraAt ? extra : status_[mid - 1].line;
    const bool before = Before(m, X(m), l, x);
    first = before ? mid + 1 : first;
    length = before ? length - half - 1 : half;
  }
  return first;
}

// InsertPositionBeside, the guess tested first as in InsertPositionNear.
size_t SweepState::InsertPositionBesideNear(const Line& l, double x, size_t extraAt, const Line& extra,
                                            size_t guess) const {
  const size_t n = status_.size() + 1;
  // (Held at hand as in InsertPositionNear.)
  const Slot* const slots = status_.data();
  const double h = h_;
  const bool flat = flat_;
  const bool lands = guess <= n && LandsAt(n, guess, [&](size_t i) {
    const Line& m = i < extraAt ? slots[i].line : i == extraAt ? extra : slots[i - 1].line;
    const double xm = m.mode == Line::kSloped ? m.sx + (h - m.sy) * m.dx / m.dy : m.XAt(ps_, h);
    if (xm != x && !(flat && std::fabs(xm - x) <= kEps)) return xm < x;
    return Before(m, xm, l, x);
  });
  return lands ? guess : InsertPositionBeside(l, x, extraAt, extra);
}

// std::partition_point's probes over the status, choosing as above.
template <class Pred>
size_t SweepState::PartitionPoint(Pred pred) const {
  // (The entries held at hand: the arcs' call in pred would otherwise have
  // them read again at every probe.)
  const Slot* const slots = status_.data();
  size_t first = 0, length = status_.size();
  while (length > 0) {
    const size_t half = length >> 1, mid = first + half;
    const bool left = pred(slots[mid]);
    first = left ? mid + 1 : first;
    length = left ? length - half - 1 : half;
  }
  return first;
}

void SweepState::Insert(const Line& l, double x) {
  const size_t at = InsertPosition(l, x, 0, 0);
  status_.insert(status_.begin() + static_cast<std::ptrdiff_t>(at), Slot{l, 0});
  ++endsInStatus_[l.end];
  ++contourInStatus_[l.e->contourIndex];
}

void SweepState::Replace(size_t lo, size_t oldEnd) {
  // As erasing the old edges and inserting the new ones one by one: each new
  // edge is placed as if the old ones still ahead of it were gone; while it
  // lands right after the new ones before it, it takes an old one's entry
  // and nothing moves.
  size_t hole = oldEnd - lo;
  if (hole == 0 && fresh_.size() == 2) {
    // Two edges leaving a lowest point: where the second lands is found
    // with the first in place, and where the two land side by side the
    // status moves once for both.
    const double x0 = fresh_[0].first, x1 = fresh_[1].first;
    const Line &l0 = *fresh_[0].second, &l1 = *fresh_[1].second;
    const size_t at0 = InsertPositionNear(l0, x0, 0, 0, lo);
    const size_t at1 = InsertPositionBesideNear(l1, x1, at0, l0, at0 + 1);
    const Slot first{l0, 0}, second{l1, 0};
    const auto pos = status_.begin() + static_cast<std::ptrdiff_t>(at0);
    if (at1 == at0 + 1) {
      status_.insert(pos, {first, second});
    } else if (at1 == at0) {
      status_.insert(pos, {second, first});
    } else {
      status_.insert(pos, first);
      status_.insert(status_.begin() + static_cast<std::ptrdiff_t>(at1), second);
    }
    for (const auto& f : fresh_) {
      ++endsInStatus_[f.second->end];
      ++contourInStatus_[f.second->e->contourIndex];
    }
    return;
  }
  for (size_t i = 0; i < fresh_.size(); ++i) {
    const double x = fresh_[i].first;
    const Line& l = *fresh_[i].second;
    if (hole == 0) {
      Insert(l, x);
      continue;
    }
    const size_t at = InsertPositionNear(l, x, lo + i, hole, lo + i);
    if (at == lo + i) {
      status_[at].line = l;
      status_[at].countAfter = 0;
      --hole;
    } else {
      const auto from = status_.begin() + static_cast<std::ptrdiff_t>(lo + i);
      status_.erase(from, from + static_cast<std::ptrdiff_t>(hole));
      hole = 0;
      status_.insert(status_.begin() + static_cast<std::ptrdiff_t>(at), Slot{l, 0});
    }
    ++endsInStatus_[l.end];
    ++contourInStatus_[l.e->contourIndex];
  }
  const auto from = status_.begin() + static_cast<std::ptrdiff_t>(lo + fresh_.size());
  if (hole > 0) status_.erase(from, from + static_cast<std::ptrdiff_t>(hole));
}

// The event handled on the stretch of the status that passes through P: the
// edges ending at P lie side by side, the new ones are inserted there, and
// since every contour meets P an even number of times, the classification
// left and right of the stretch stays as it was. Answers false (having
// changed nothing) when the status does not look like that; the event then
// walks the whole status.
bool SweepState::LocalEvent(int32_t p) {
  const Pt P = ps_.PointAt(p);
  const int32_t expected = endsInStatus_[p];
  const CSG_PointStore& ps = ps_;
  auto leftOfP = [&ps, p, P](const Slot& s) { return s.line.end != p && s.line.XAtClamped(ps, P.y) < P.x; };
  const size_t lo = PartitionPoint(leftOfP);
  size_t oldEnd = lo;
  while (oldEnd < status_.size() && status_[oldEnd].line.end == p) ++oldEnd;
  if (static_cast<int32_t>(oldEnd - lo) != expected) return false;
  if (oldEnd - lo == 1 && fresh_.size() == 1 &&
      status_[lo].edge()->contourIndex == fresh_[0].second->e->contourIndex) {
    PassThrough(p, lo);
    return true;
  }
  if (oldEnd == lo && fresh_.size() == 2 &&
      fresh_[0].second->e->contourIndex == fresh_[1].second->e->contourIndex) {
    LowestCorner(p, lo);
    return true;
  }
  if (oldEnd - lo == 2 && fresh_.empty() && status_[lo].edge()->contourIndex == status_[lo + 1].edge()->contourIndex) {
    HighestCorner(p, lo);
    return true;
  }
  if (OfOneContour(lo, oldEnd)) {
    OneContour(p, lo, oldEnd);
    return true;
  }
  if (oldEnd - lo == 2 && fresh_.size() == 2 && TwoContours(p, lo)) return true;

  // Each contour must meet P an even number of times.
  touched_.clear();
  auto touch = [&](int32_t k) {
    if (parity_[k] == 0 && inside_[k] == -1) touched_.push_back(k);
  };
  for (size_t i = lo; i < oldEnd; ++i) {
    const CSG_Edge* e = status_[i].edge();
    const int32_t k = e->contourIndex;
    touch(k);
    // Contour k's bit left of the stretch, from its first edge there.
    if (inside_[k] == -1) inside_[k] = e->action == 1 ? 1 : 0;
    parity_[k] ^= 1;
  }
  for (const auto& f : fresh_) {
    const int32_t k = f.second->e->contourIndex;
    touch(k);
    parity_[k] ^= 1;
  }
  bool balanced = true;
  for (int32_t k : touched_) balanced = balanced && parity_[k] == 0;
  auto reset = [&] {
    for (int32_t k : touched_) {
      parity_[k] = 0;
      inside_[k] = -1;
    }
  };
  if (!balanced) {
    reset();
    return false;
  }

  ending_.clear();
  for (size_t i = lo; i < oldEnd; ++i)
    if (status_[i].edge()->onBoundary) TakeEdge(ending_, status_[i].edge());
  const int32_t countLeft = lo > 0 ? status_[lo - 1].countAfter : initialCount_;
  endsInStatus_[p] -= static_cast<int32_t>(oldEnd - lo);
  for (size_t i = lo; i < oldEnd; ++i) --contourInStatus_[status_[i].edge()->contourIndex];
  Replace(lo, oldEnd);

  // The new edges must have landed together where the old ones were.
  const size_t n = fresh_.size();
  bool together = lo + n <= status_.size();
  for (size_t i = lo; together && i < lo + n; ++i) together = status_[i].edge()->start() == p;
  if (!together) {
    reset();
    Classify();
    starting_.clear();
    for (const Slot& s : status_)
      if (s.edge()->start() == p && s.edge()->onBoundary) TakeEdge(starting_, s.edge());
    return true;
  }

  int32_t count = countLeft;
  const int32_t all = contours_;
  starting_.clear();
  for (size_t i = lo; i < lo + n; ++i) {
    CSG_Edge* e = status_[i].edge();
    const int32_t k = e->contourIndex;
    if (inside_[k] == -1) {
      // Not met by an ending edge: the nearest edge of the contour to the
      // left tells, or none does and the contour's start state holds.
      if (parity_[k] == 0) touched_.push_back(k);
      int8_t bit = InitiallyInside(k) ? 1 : 0;
      // (None to look for when all the contour's edges in the status are
      // new here.)
      int32_t fresh = 0;
      for (const auto& f : fresh_) fresh += f.second->e->contourIndex == k ? 1 : 0;
      for (size_t j = contourInStatus_[k] > fresh ? lo : 0; j-- > 0;) {
        if (status_[j].edge()->contourIndex == k) {
          bit = status_[j].edge()->action == 0 ? 1 : 0;
          break;
        }
      }
      inside_[k] = bit;
    }
    if (inside_[k]) {
      e->action = 1;
      e->onBoundary = count == all ? 1 : 0;
      inside_[k] = 0;
      --count;
    } else {
      e->action = 0;
      e->onBoundary = count == all - 1 ? 1 : 0;
      inside_[k] = 1;
      ++count;
    }
    status_[i].countAfter = count;
    if (e->onBoundary) TakeEdge(starting_, e);
  }
  reset();
  return true;
}

// The usual event: one edge of a contour ends at P and the next one of the
// same contour starts there. As the stretch handles it, step for step.
void SweepState::PassThrough(int32_t p, size_t lo) {
  CSG_Edge* old = status_[lo].edge();
  const double x = fresh_[0].first;
  const Line& l = *fresh_[0].second;
  CSG_Edge* e = l.e;
  const bool inside = old->action == 1;
  ending_.clear();
  const int32_t countLeft = lo > 0 ? status_[lo - 1].countAfter : initialCount_;
  --endsInStatus_[p];
  ++endsInStatus_[l.end];
  const size_t at = InsertPositionNear(l, x, lo, 1, lo);
  starting_.clear();
  if (at != lo) {
    // Not where the old one was: the whole status is classified again.
    if (old->onBoundary) ending_.push_back(old);
    status_.erase(status_.begin() + static_cast<std::ptrdiff_t>(lo));
    status_.insert(status_.begin() + static_cast<std::ptrdiff_t>(at), Slot{l, 0});
    Classify();
    for (const Slot& s : status_)
      if (s.edge()->start() == p && s.edge()->onBoundary) TakeEdge(starting_, s.edge());
    return;
  }
  status_[lo].line = l;
  status_[lo].countAfter = 0;
  const int32_t all = contours_;
  int32_t count = countLeft;
  if (inside) {
    e->action = 1;
    e->onBoundary = count == all ? 1 : 0;
    --count;
  } else {
    e->action = 0;
    e->onBoundary = count == all - 1 ? 1 : 0;
    ++count;
  }
  status_[lo].countAfter = count;
  // The chains as Connect joins one ending and one starting edge (its lists
  // stay empty).
  if (old->onBoundary != e->onBoundary) Fail(1);
  if (e->onBoundary) StartIn(ChainOf(old), e);
}

// Whether the edges ending at P and those starting there all belong to one
// contour, an even number of them (a corner of a contour, top or bottom).
bool SweepState::OfOneContour(size_t lo, size_t oldEnd) const {
  const size_t m = oldEnd - lo, n = fresh_.size();
  if (m + n < 2 || ((m + n) & 1) != 0) return false;
  const int32_t k = (m > 0 ? status_[lo].edge() : fresh_[0].second->e)->contourIndex;
  for (size_t i = lo; i < oldEnd; ++i)
    if (status_[i].edge()->contourIndex != k) return false;
  for (const auto& f : fresh_)
    if (f.second->e->contourIndex != k) return false;
  return true;
}

// The stretch's steps for edges of one contour only: the contour's bit is
// kept at hand instead of in the per-contour marks.
void SweepState::OneContour(int32_t p, size_t lo, size_t oldEnd) {
  const size_t m = oldEnd - lo, n = fresh_.size();
  const int32_t k = (m > 0 ? status_[lo].edge() : fresh_[0].second->e)->contourIndex;
  int8_t inside = m > 0 ? (status_[lo].edge()->action == 1 ? 1 : 0) : -1;
  ending_.clear();
  for (size_t i = lo; i < oldEnd; ++i)
    if (status_[i].edge()->onBoundary) TakeEdge(ending_, status_[i].edge());
  const int32_t countLeft = lo > 0 ? status_[lo - 1].countAfter : initialCount_;
  endsInStatus_[p] -= static_cast<int32_t>(m);
  contourInStatus_[k] -= static_cast<int32_t>(m);
  Replace(lo, oldEnd);

  bool together = lo + n <= status_.size();
  for (size_t i = lo; together && i < lo + n; ++i) together = status_[i].edge()->start() == p;
  starting_.clear();
  if (!together) {
    Classify();
    for (const Slot& s : status_)
      if (s.edge()->start() == p && s.edge()->onBoundary) TakeEdge(starting_, s.edge());
    return;
  }
  int32_t count = countLeft;
  const int32_t all = contours_;
  for (size_t i = lo; i < lo + n; ++i) {
    CSG_Edge* e = status_[i].edge();
    if (inside == -1) {
      // No edge ended here: the nearest edge of the contour to the left
      // tells, or none does and the contour's start state holds.
      inside = InitiallyInside(k) ? 1 : 0;
      for (size_t j = contourInStatus_[k] > static_cast<int32_t>(n) ? lo : 0; j-- > 0;) {
        if (status_[j].edge()->contourIndex == k) {
          inside = status_[j].edge()->action == 0 ? 1 : 0;
          break;
        }
      }
    }
    if (inside) {
      e->action = 1;
      e->onBoundary = count == all ? 1 : 0;
      inside = 0;
      --count;
    } else {
      e->action = 0;
      e->onBoundary = count == all - 1 ? 1 : 0;
      inside = 1;
      ++count;
    }
    status_[i].countAfter = count;
    if (e->onBoundary) TakeEdge(starting_, e);
  }
}

// The corners of a contour met most often, as OneContour handles them:
// two of its edges leaving P upward, nothing ending there ...
void SweepState::LowestCorner(int32_t p, size_t lo) {
  const int32_t k = fresh_[0].second->e->contourIndex;
  ending_.clear();
  const int32_t countLeft = lo > 0 ? status_[lo - 1].countAfter : initialCount_;
  Replace(lo, lo);
  starting_.clear();
  if (!(lo + 2 <= status_.size() && status_[lo].edge()->start() == p && status_[lo + 1].edge()->start() == p)) {
    Classify();
    for (const Slot& s : status_)
      if (s.edge()->start() == p && s.edge()->onBoundary) TakeEdge(starting_, s.edge());
    return;
  }
  // The nearest edge of the contour to the left tells whether the sweep
  // line is inside it, or none does and the contour's start state holds.
  bool inside = InitiallyInside(k);
  for (size_t j = contourInStatus_[k] > 2 ? lo : 0; j-- > 0;) {
    if (status_[j].edge()->contourIndex == k) {
      inside = status_[j].edge()->action == 0;
      break;
    }
  }
  const int32_t all = contours_;
  CSG_Edge* const first = status_[lo].edge();
  CSG_Edge* const second = status_[lo + 1].edge();
  if (inside) {
    first->action = 1;
    first->onBoundary = countLeft == all ? 1 : 0;
    second->action = 0;
    second->onBoundary = countLeft - 1 == all - 1 ? 1 : 0;
  } else {
    first->action = 0;
    first->onBoundary = countLeft == all - 1 ? 1 : 0;
    second->action = 1;
    second->onBoundary = countLeft + 1 == all ? 1 : 0;
  }
  status_[lo].countAfter = inside ? countLeft - 1 : countLeft + 1;
  status_[lo + 1].countAfter = countLeft;
  if (first->onBoundary) TakeEdge(starting_, first);
  if (second->onBoundary) TakeEdge(starting_, second);
}

// ... and two of its edges ending at P, nothing starting there.
void SweepState::HighestCorner(int32_t p, size_t lo) {
  CSG_Edge* const a = status_[lo].edge();
  CSG_Edge* const b = status_[lo + 1].edge();
  ending_.clear();
  if (a->onBoundary) TakeEdge(ending_, a);
  if (b->onBoundary) TakeEdge(ending_, b);
  endsInStatus_[p] -= 2;
  contourInStatus_[a->contourIndex] -= 2;
  const auto from = status_.begin() + static_cast<std::ptrdiff_t>(lo);
  status_.erase(from, from + 2);
  starting_.clear();
}

// Two contours crossing or touching at P: an edge of each ends there and
// one of each starts. As the stretch handles it, step for step, each
// contour's bit kept at hand (both are known from the ending edges).
// Answers false, having changed nothing, for any other event.
bool SweepState::TwoContours(int32_t p, size_t lo) {
  CSG_Edge* const ea = status_[lo].edge();
  CSG_Edge* const eb = status_[lo + 1].edge();
  const int32_t a = ea->contourIndex, b = eb->contourIndex;
  const int32_t f0 = fresh_[0].second->e->contourIndex, f1 = fresh_[1].second->e->contourIndex;
  if (a == b || !((f0 == a && f1 == b) || (f0 == b && f1 == a))) return false;
  const bool insideA = ea->action == 1, insideB = eb->action == 1;
  ending_.clear();
  if (ea->onBoundary) TakeEdge(ending_, ea);
  if (eb->onBoundary) TakeEdge(ending_, eb);
  const int32_t countLeft = lo > 0 ? status_[lo - 1].countAfter : initialCount_;
  endsInStatus_[p] -= 2;
  --contourInStatus_[a];
  --contourInStatus_[b];
  Replace(lo, lo + 2);

  starting_.clear();
  if (!(lo + 2 <= status_.size() && status_[lo].edge()->start() == p && status_[lo + 1].edge()->start() == p)) {
    Classify();
    for (const Slot& s : status_)
      if (s.edge()->start() == p && s.edge()->onBoundary) TakeEdge(starting_, s.edge());
    return true;
  }
  int32_t count = countLeft;
  const int32_t all = contours_;
  for (size_t i = lo; i < lo + 2; ++i) {
    CSG_Edge* e = status_[i].edge();
    if (e->contourIndex == a ? insideA : insideB) {
      e->action = 1;
      e->onBoundary = count == all ? 1 : 0;
      --count;
    } else {
      e->action = 0;
      e->onBoundary = count == all - 1 ? 1 : 0;
      ++count;
    }
    status_[i].countAfter = count;
    if (e->onBoundary) TakeEdge(starting_, e);
  }
  return true;
}

void SweepState::Event(int32_t p) {
  PrepareFresh(p);
  if (!stretchEvents_ || !LocalEvent(p)) {
    // Ending boundary edges, by the previous classification.
    ending_.clear();
    for (const Slot& s : status_)
      if (s.line.end == p && s.edge()->onBoundary) TakeEdge(ending_, s.edge());
    status_.erase(std::remove_if(status_.begin(), status_.end(),
                                 [this, p](const Slot& s) {
                                   if (s.line.end != p) return false;
                                   --contourInStatus_[s.edge()->contourIndex];
                                   return true;
                                 }),
                  status_.end());
    endsInStatus_[p] = 0;
    for (const auto& [x, l] : fresh_) Insert(*l, x);
    Classify();
    starting_.clear();
    for (const Slot& s : status_)
      if (s.edge()->start() == p && s.edge()->onBoundary) TakeEdge(starting_, s.edge());
  }
  Connect();
}

void SweepState::Connect() {
  const std::vector<CSG_Edge*>& e = ending_;
  const std::vector<CSG_Edge*>& f = starting_;
  const size_t m = e.size(), n = f.size();
  if (m == 0 && n == 0) return;
  if ((m & 1) != (n & 1)) Fail(1);
  if (m > 0 && n > 0) {
    size_t i = 0, j = 0;
    if (e[0]->action == 1) {
      StartIn(ChainOf(e[0]), f[0]);
      i = j = 1;
    }
    PairEnding(e, i, m);
    i += (m - i) / 2 * 2;
    PairStarting(f, j, n);
    j += (n - j) / 2 * 2;
    if (i + 1 == m && j + 1 == n) StartIn(ChainOf(e[i]), f[j]);
  } else if (m == 0) {
    if (f[0]->action == 1) {
      int32_t c1 = chains_.NewChain();
      int32_t c2 = chains_.NewChain();
      StartIn(c1, f[0]);
      PairStarting(f, 1, n - 1);
      StartIn(c2, f[n - 1]);
      chains_.JoinChains(c1, c2);
    } else {
      PairStarting(f, 0, n);
    }
  } else {
    if (e[0]->action == 1) {
      int32_t first = ChainOf(e[0]), last = ChainOf(e[m - 1]);
      PairEnding(e, 1, m - 1);
      chains_.JoinChains(first, last);
    } else {
      PairEnding(e, 0, m);
    }
  }
}

void SweepState::Run(std::vector<CSG_Contour>& result) {
  contours_ = static_cast<int32_t>(working_.size());
  const int32_t handles = ps_.Size();
  handles_ = static_cast<size_t>(handles);
  // Edges starting at each handle: counted at startOffset_[h + 1] first.
  startOffset_.assign(static_cast<size_t>(handles) + 1, 0);
  isEvent_.assign(handles, 0);
  initialBits_.assign((static_cast<size_t>(contours_) + 63) / 64 + 1, 0);
  initialCount_ = 0;
  // (Through pointers of their own: a store to a byte may be one to any
  // list's pointers, which would be read again after each.)
  int32_t* const startsAt = startOffset_.data();
  uint8_t* const events = isEvent_.data();
  for (int32_t i = 0; i < contours_; ++i) {
    CSG_Contour& c = working_[i];
    // Each edge turned upward as OrientUpward turns them, on the same walk.
    if (c.splitStage == 0) SplitArcsAtQuadrants(ps_, c);
    const bool orient = c.splitStage < 2;
    if (orient) c.splitStage = 2;
    for (int32_t k = c.First(); k >= 0; k = c.Next(k)) {
      CSG_Edge& e = c[k];
      if (orient) OrientUpward(ps_, e);
      e.contourIndex = i;
      const int32_t from = e.start(), to = e.end();
      if (from < 0 || from >= handles || to < 0 || to >= handles) Fail(3);
      ++startsAt[from + 1];
      events[from] = events[to] = 1;
    }
    if (c.holeFlag == 1) {
      initialBits_[i >> 6] |= uint64_t{1} << (i & 63);
      ++initialCount_;
    }
  }
  for (int32_t hd = 0; hd < handles; ++hd) startOffset_[hd + 1] += startOffset_[hd];
  edges_ = static_cast<size_t>(startOffset_[handles]);
  // Every edge joins at most one chain, and every chain starts with an edge.
  chains_.Clear();
  chains_.Reserve(edges_, edges_);
  status_.clear();
  ending_.clear();
  starting_.clear();
  fresh_.clear();
  touched_.clear();
  // The lines of the edges are set up on one walk through the contours
  // (neither edges nor points change in the sweep), not event by event.
  startLines_.resize(edges_);
  fill_.assign(startOffset_.begin(), startOffset_.end() - 1);
  for (CSG_Contour& c : working_)
    for (int32_t k = c.First(); k >= 0; k = c.Next(k)) startLines_[fill_[c[k].start()]++] = Line(ps_, &c[k]);

  std::vector<Key>& keys = keys_;
  keys.clear();
  for (int32_t hd = 0; hd < handles; ++hd)
    if (events[hd]) {
      const Pt p = ps_.PointAt(hd);
      keys.push_back({p.y, hd});
    }
  // Handles come in order; by y keeping that order, then each run of equal
  // heights (few and short: input points never share one) by x, again
  // keeping the order: each run as the sweep comes to it (below).
  SortByHeight(keys, keyScratch_, buckets_, [](const Key& k) { return k.y; });
  auto sortByX = [this, &keys](size_t from, size_t to) {
    auto x = [this](const Key& k) { return ps_.PointAt(k.h).x; };
    if (to - from > 16) {
      std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.begin() + static_cast<std::ptrdiff_t>(to),
                       [&x](const Key& a, const Key& b) { return x(a) < x(b); });
      return;
    }
    for (size_t i = from + 1; i < to; ++i) {
      const Key key = keys[i];
      size_t j = i;
      for (; j > from && x(key) < x(keys[j - 1]); --j) keys[j] = keys[j - 1];
      keys[j] = key;
    }
  };

  endsInStatus_.assign(handles, 0);
  contourInStatus_.assign(contours_, 0);
  parity_.assign(contours_, 0);
  inside_.assign(contours_, -1);
  sequence_ = 0;
  size_t higher = 0;  // first event above the current height
  const size_t count = keys.size();
  for (size_t k = 0; k < count; ++k) {
    const double y = keys[k].y;
    h_ = k + 1 < count ? (y + keys[k + 1].y) / 2 : y + 10;
    flat_ = k + 1 < count && keys[k + 1].y == y;
    if (flat_) {
      // (A run's first key is not equal to the one before: equal heights
      // are equal to each other.)
      const bool first = k == 0 || !(keys[k - 1].y == y);
      higher = std::max(higher, k + 1);
      while (higher < count && keys[higher].y == y) ++higher;
      if (first) sortByX(k, higher);
      above_ = higher < count ? (y + keys[higher].y) / 2 : y + 10;
    }
    Event(keys[k].h);
  }
  chains_.EmitContours(result);
}

}  // namespace

void Sweep(CSG_PointStore& ps, std::vector<CSG_Contour>& working, std::vector<CSG_Contour>& result,
           bool stretchEvents) {
  const size_t earlier = result.size();
  SweepState state(ps, working, stretchEvents);
  state.Run(result);
  // The chains oriented every edge as they took it, and the new contours
  // come with their orientation worked out.
  for (size_t i = 0; i < earlier; ++i) ComputeOrientation(ps, result[i], true);
}

void BooleanStage(CSG_PointStore& ps, std::vector<CSG_Contour>& input, std::vector<CSG_Contour>& result,
                  bool arcs) {
  ps.ChooseRotation();
  CSG_IntersectionRegistry reg(ps);
  size_t inputEdges = 0;
  for (const CSG_Contour& c : input) inputEdges += static_cast<size_t>(c.Count());
  reg.SetInputEdges(inputEdges);
  for (CSG_Contour& c : input) {
    if (arcs) SplitArcsAtQuadrants(ps, c);
    else if (c.splitStage == 0) c.splitStage = 1;  // all the quadrant cuts do to segments
  }
  CutGrid cuts;
  SplitAllAtVertices(ps, input, &cuts);
  const int32_t firstCreated = ps.Size();
  const EdgeIndex index(ps, input, &cuts);
  reg.RegisterEdges(index.edges);
  RecordAllPairs(reg, index);
  reg.SortRecords();
  ShareCrossings(reg, ps, index, firstCreated);
  // The input contours are not needed as they are any more: cut in place.
  // (Their room stays on the thread from one run to the next.)
  KeptVector<Record, struct CutRecordsKind> recs;
  KeptVector<int32_t, struct CutCountsKind> counts;
  {
    int32_t longest = 0;
    for (const CSG_Contour& c : input) longest = std::max(longest, c.Count());
    recs.reserve(2 * static_cast<size_t>(longest));
    counts.reserve(static_cast<size_t>(longest));
  }
  // (Pieces of segments end at two handles, and so do the cuts' pieces: no
  // segment is degenerate here that was not before.)
  for (CSG_Contour& c : input) {
    SplitAtIntersections(ps, reg, c, recs, counts);
    if (arcs) RemoveDegenerateEdges(ps, c);
  }
  Sweep(ps, input, result);
}

}  // namespace vovu
