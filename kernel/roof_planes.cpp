// Roof planes of the outline edges, the lines in which pairs of them meet,
// and the line table that keeps every distinct line once.
#include <bit>
#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"
#include "kernel/roof_solver.h"

namespace {

// How far, in lengths of the two edges and the gap between them, the
// meeting of two eaves may lie off the first edge's end and still start
// their planes' line.
constexpr double kFarMeeting = 1e3;

void Unit(const double* v, double* out) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int k = 0; k < 3; ++k) out[k] = len > 0.0 ? v[k] / len : 0.0;
}

void Cross(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// The line of the planes of faces a and b (direction c, their normals'
// cross product) from its point nearest a's edge end, where both planes
// give it exactly.
void LineNearEdgeEnd(const RoofEdge& ea, const RoofPlane& pa, const RoofPlane& pb, const double* c, double* seg) {
  const double* r = ea.end;
  const double da = pa.d - (pa.n[0] * r[0] + pa.n[1] * r[1] + pa.n[2] * r[2]);
  const double db = pb.d - (pb.n[0] * r[0] + pb.n[1] * r[1] + pb.n[2] * r[2]);
  double bc[3], ca[3];
  Cross(pb.n, c, bc);
  Cross(c, pa.n, ca);
  const double cc = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
  for (int k = 0; k < 3; ++k) {
    seg[k] = r[k] + (da * bc[k] + db * ca[k]) / cc;
    seg[3 + k] = seg[k] + c[k];
  }
}

}  // namespace

void PairCells::Init(int32_t size, int32_t fill, int32_t diagonal) {
  size_ = size;
  fill_ = fill;
  diagonal_ = diagonal;
  dense_.clear();
  Release();
  if (size > kDenseSize) return;
  dense_.assign(static_cast<size_t>(size) * static_cast<size_t>(size), fill);
  for (int32_t k = 0; k < size; ++k) at(k, k) = diagonal;
}

void PairCells::Release() {
  std::vector<int32_t>().swap(dense_);
  std::vector<Slot>().swap(slots_);
  std::vector<std::unique_ptr<int32_t[]>>().swap(blocks_);
  count_ = 0;
  shift_ = 64;
}

int32_t& PairCells::SparseAt(uint64_t key, bool diagonal) {
  if (2 * (static_cast<size_t>(count_) + 1) > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t at = static_cast<size_t>((key * kHashFactor) >> shift_);; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.key == key) return Entry(slot.place);
    if (slot.key == kNoKey) {
      slot.key = key;
      slot.place = count_;
      if ((count_ >> kBlockBits) == blocks_.size())
        blocks_.push_back(std::make_unique<int32_t[]>(size_t{1} << kBlockBits));
      int32_t& entry = Entry(count_++);
      entry = diagonal ? diagonal_ : fill_;
      return entry;
    }
  }
}

void PairCells::Grow() {
  const size_t cap = slots_.empty() ? 1024 : 2 * slots_.size();
  std::vector<Slot> slots(cap, Slot{kNoKey, 0});
  shift_ = 64 - std::countr_zero(cap);
  const size_t mask = cap - 1;
  for (const Slot& s : slots_) {
    if (s.key == kNoKey) continue;
    size_t at = static_cast<size_t>((s.key * kHashFactor) >> shift_);
    while (slots[at].key != kNoKey) at = (at + 1) & mask;
    slots[at] = s;
  }
  slots_.swap(slots);
}

void FacePairTable::Init(int32_t m) {
  size = m + 1;
  cells.Init(size, -2, -1);
}

bool RunsLevel(const double* d) {
  if (!GLEICH(d[2], 0.0)) return false;
  const double plan = std::hypot(d[0], d[1]);
  if (!(plan > 0.0)) return true;
  const double* span = ROOFSTATE.planSpan;
  const double reach = (std::fabs(d[0]) * span[0] + std::fabs(d[1]) * span[1]) / plan;
  return std::fabs(d[2]) * reach < kKoordTol * plan;
}

void SetupRoofPlanes(std::vector<RoofPlane>& planes) {
  for (RoofPlane& p : planes) {
    const double se[3] = {p.start[0] - p.end[0], p.start[1] - p.end[1], p.start[2] - p.end[2]};
    Unit(se, p.u);
    p.w[0] = p.u[1] * p.cosine;
    p.w[1] = -p.u[0] * p.cosine;
    p.w[2] = p.sine;
    Cross(p.w, p.u, p.n);
    p.d = p.start[0] * p.n[0] + p.start[1] * p.n[1] + p.start[2] * p.n[2];
  }
}

int32_t IntersectRoofPlanes(const RoofEdge& ea, const RoofPlane& pa, const RoofEdge& eb, const RoofPlane& pb,
                            double* seg, int32_t& parallel, int32_t& horizontal) {
  double c[3];
  Cross(pa.n, pb.n, c);
  parallel = 0;
  horizontal = 0;
  if (GLEICH(c[2], 0.0) && GLEICH(c[0], 0.0) && GLEICH(c[1], 0.0)) {
    parallel = 1;
    return 0;
  }
  if (RunsLevel(c)) {
    horizontal = 1;
    double o[3], q[3];
    const double a[3] = {ea.start[0] - ea.end[0], ea.start[1] - ea.end[1], ea.start[2] - ea.end[2]};
    const double b[3] = {eb.end[0] - eb.start[0], eb.end[1] - eb.start[1], eb.end[2] - eb.start[2]};
    Unit(a, o);
    Unit(b, q);
    q[2] = 0.0;
    const double* v = ea.end;
    const double square[3] = {v[0] + o[1], v[1] - o[0], v[2] + o[2]};
    double x[3] = {0.0, 0.0, 0.0};
    if (IntersectSkeletonLines(v, square, eb.start, eb.end, x) == 0) return 1;
    const double up[3] = {v[0] + o[1] * pa.cosine, v[1] - o[0] * pa.cosine, v[2] + pa.sine};
    const double down[3] = {x[0] + q[1] * pb.cosine, x[1] - q[0] * pb.cosine, x[2] - pb.sine};
    double px = 0.0, py = 0.0, pz = 0.0;
    int32_t flag = 0;
    SCHNLINLIN3D(v[0], v[1], v[2], up[0], up[1], up[2], x[0], x[1], x[2], down[0], down[1], down[2], px, py, pz, flag);
    seg[0] = px;
    seg[1] = py;
    seg[2] = pz;
    seg[3] = px + o[0];
    seg[4] = py + o[1];
    seg[5] = pz;
    return 0;
  }
  // Two eaves all but facing each other (or in line) whose planes' line
  // still rises by more than the tolerance over the outline: their plan
  // lines meet too far off to give it.
  if (GLEICH(c[2], 0.0)) {
    LineNearEdgeEnd(ea, pa, pb, c, seg);
    return 0;
  }
  double x = 0.0, y = 0.0;
  int32_t err = 0;
  SCHNLINLIN2(ea.start, ea.end, eb.start, eb.end, x, y, err);
  if (err != 0) return 1;
  // Nearly parallel eaves meet far off the outline. A line kept from there
  // has both its points rounded to the last digit of such coordinates: it
  // is tilted enough to miss its own points over the outline (by 6e-6 from
  // 1e6 away). Such a line starts at its point nearest the first edge's end
  // instead, where both planes give it exactly.
  const double lenA = ABST2D(ea.start[0], ea.start[1], ea.end[0], ea.end[1]);
  const double lenB = ABST2D(eb.start[0], eb.start[1], eb.end[0], eb.end[1]);
  const double gap = ABST2D(ea.end[0], ea.end[1], eb.start[0], eb.start[1]);
  if (ABST2D(x, y, ea.end[0], ea.end[1]) > kFarMeeting * (lenA + lenB + gap)) {
    LineNearEdgeEnd(ea, pa, pb, c, seg);
    return 0;
  }
  seg[0] = x;
  seg[1] = y;
  seg[2] = ea.start[2];
  seg[3] = x + c[0];
  seg[4] = y + c[1];
  seg[5] = ea.start[2] + c[2];
  return 0;
}

int32_t PlaneLineOfFaces(const RoofSolveData& data, int32_t a, int32_t b, double* seg) {
  int32_t parallel = 0, horizontal = 0;
  const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
  if (IntersectRoofPlanes(data.edges[ia], data.planes[ia], data.edges[ib], data.planes[ib], seg, parallel,
                          horizontal) != 0)
    return 1;
  return parallel;
}

int32_t IsStraightJoint(const double* s1, const double* e1, const double* s2, const double* e2) {
  const double e[3] = {e1[0] - s1[0], e1[1] - s1[1], e1[2] - s1[2]};
  const double a[3] = {s2[0] - s1[0], s2[1] - s1[1], s2[2] - s1[2]};
  const double b[3] = {e2[0] - s1[0], e2[1] - s1[1], e2[2] - s1[2]};
  double c[3];
  Cross(e, a, c);
  if (!GLEICH(c[0], 0.0) || !GLEICH(c[1], 0.0) || !GLEICH(c[2], 0.0)) return 0;
  Cross(e, b, c);
  if (!GLEICH(c[0], 0.0) || !GLEICH(c[1], 0.0) || !GLEICH(c[2], 0.0)) return 0;
  for (int k = 0; k < 3; ++k) {
    if (GLEICH(s1[k], e1[k])) continue;
    if ((e1[k] > s1[k]) != (e2[k] > s2[k])) return 0;
  }
  return 1;
}

int32_t FindOrInsertLineKey(const double* key, const double* dir, LineKeyNode*& node) {
  RoofSolverState& st = ROOFSTATE;
  LineKeyNode** link = &st.keyRoot;
  const double probe[6] = {dir[0], dir[1], dir[2], key[0], key[1], key[2]};
  while (*link != nullptr) {
    LineKeyNode* at = *link;
    const double have[6] = {at->dir[0], at->dir[1], at->dir[2], at->key[0], at->key[1], at->key[2]};
    int k = 0;
    while (k < 6 && GLEICH(have[k], probe[k])) ++k;
    if (k == 6) {
      node = at;
      return 1;
    }
    link = have[k] > probe[k] ? &at->left : &at->right;
  }
  LineKeyNode& fresh = st.keyPool.emplace_back();
  fresh = LineKeyNode{};
  for (int k = 0; k < 3; ++k) {
    fresh.key[k] = key[k];
    fresh.dir[k] = dir[k];
  }
  *link = &fresh;
  node = &fresh;
  return 0;
}

int32_t FindOrAddLine(const double* seg, int32_t outline, int32_t i1, int32_t i2, uint8_t horizontal, uint8_t kind,
                      int32_t aux) {
  RoofSolverState& st = ROOFSTATE;
  const double v[3] = {seg[3] - seg[0], seg[4] - seg[1], seg[5] - seg[2]};
  double dir[3];
  Unit(v, dir);
  const double dot = dir[0] * seg[0] + dir[1] * seg[1] + dir[2] * seg[2];
  const double key[3] = {seg[0] - dir[0] * dot, seg[1] - dir[1] * dot, seg[2] - dir[2] * dot};
  if (!GLEICH(dir[0], 0.0)) {
    if (dir[0] < 0.0)
      for (double& c : dir) c = -c;
  } else if (!GLEICH(dir[1], 0.0)) {
    if (dir[1] < 0.0) {
      dir[1] = -dir[1];
      dir[2] = -dir[2];
    }
  } else if (!GLEICH(dir[2], 0.0)) {
    dir[2] = std::fabs(dir[2]);
  }
  LineKeyNode* node = nullptr;
  if (FindOrInsertLineKey(key, dir, node) != 0) {
    SkeletonLine& line = *node->line;
    if (outline != 0) line.flags |= 8;
    line.ids.push_back(static_cast<int16_t>(i1));
    line.ids.push_back(static_cast<int16_t>(i2));
    return node->index;
  }
  SkeletonLine& line = st.lines.emplace_back();
  for (int k = 0; k < 3; ++k) {
    line.start[k] = seg[k];
    line.end[k] = seg[3 + k];
  }
  line.ids = {static_cast<int16_t>(i1), static_cast<int16_t>(i2)};
  line.angle = 0.0;
  line.flags = static_cast<uint8_t>((kind & 3) | (aux != 0 ? 4 : 0) | (outline != 0 ? 8 : 0));
  line.horizontal = horizontal;
  st.lineRoots.push_back(nullptr);
  st.lineCounts.push_back(0);
  node->line = &line;
  node->index = static_cast<int32_t>(st.lines.size()) - 1;
  return node->index;
}

void LineBetweenFaces(RoofSolveData& data, int32_t a, int32_t b, const double* fallback, int32_t& lineIndex) {
  const RoofPlane& pa = data.planes[static_cast<size_t>(a)];
  const RoofPlane& pb = data.planes[static_cast<size_t>(b)];
  const int32_t auxA = data.edges[static_cast<size_t>(a)].flags & 1;
  const int32_t auxB = data.edges[static_cast<size_t>(b)].flags & 1;
  const uint8_t kind = static_cast<uint8_t>(pa.kind | pb.kind);
  // The entry of the pair the other way round is only written (to the
  // same value), so it is looked up only then.
  int32_t& ab = data.pairs.at(a + 1, b + 1);
  auto setBoth = [&](int32_t v) { ab = data.pairs.at(b + 1, a + 1) = v; };
  if (lineIndex == -2) {
    if (ab == -2) {
      lineIndex = -1;
      double seg[6];
      int32_t parallel = 0, horizontal = 0;
      if (IntersectRoofPlanes(data.edges[static_cast<size_t>(a)], pa, data.edges[static_cast<size_t>(b)], pb, seg,
                              parallel, horizontal) == 0) {
        if (parallel != 0) {
          setBoth(-1);
        } else {
          lineIndex = FindOrAddLine(seg, 0, a, b, static_cast<uint8_t>(horizontal), kind, auxA | auxB);
          setBoth(lineIndex);
        }
      }
    } else {
      lineIndex = ab;
    }
  }
  if (lineIndex == -1 && a != b && SamePoint3D(pa.n, pb.n)) {
    const double seg[6] = {fallback[0],           fallback[1],           fallback[2],
                           fallback[0] + pa.w[0], fallback[1] + pa.w[1], fallback[2] + pa.w[2]};
    lineIndex = FindOrAddLine(seg, 0, a, b, 0, kind, auxA | auxB);
    setBoth(lineIndex);
  }
}
