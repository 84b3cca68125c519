#include "kernel/wall_convert.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "app/ErrorReport.h"
#include "kernel/element_kinds.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

using Ids = std::vector<int32_t>;

constexpr int32_t kMsgBetaTest = 998;

// Face and edge slots of a wall.
enum Face { kBottom, kTop, kLeft, kRight, kFront, kBack };
enum Edge { kBL, kBR, kBF, kBB, kTL, kTR, kTF, kTB, kRest };

// A new list holding the values, the first at its head.
Ids Outline(int32_t area) {
  AreaFields a;
  Records().getArea(area, a);
  return ListValues(a.outline);
}

void SetOutline(int32_t area, const Ids& figures) {
  AreaFields a;
  Records().getArea(area, a);
  int32_t old = a.outline;
  Records().updArea(area, a.type, NewList(figures), a.material);
  DELLIS(old);
}

bool Holds(const Ids& v, int32_t value) { return std::find(v.begin(), v.end(), value) != v.end(); }

struct Fig {
  int32_t kind = 0;
  int32_t first = 0;
  int32_t last = 0;
};
Fig ReadFig(int32_t figure) {
  Fig f;
  int32_t pen = 0, lineType = 0, pts[5] = {};
  const int32_t n = Records().getFig(figure, f.kind, pen, lineType, pts, 5);
  // Lines hold start and end, arcs start, centre and end, four-point arcs
  // their four points in order.
  f.first = pts[0];
  f.last = f.kind == type_code::kLine ? pts[1] : n >= 1 ? pts[std::min(n, 5) - 1] : 0;
  return f;
}

bool SharePoint(int32_t a, int32_t b) {
  const Fig p = ReadFig(a), q = ReadFig(b);
  return p.first == q.first || p.first == q.last || p.last == q.first || p.last == q.last;
}

// Rotates a list of figures by n: the first n go to the end.
Ids Rotated(const Ids& v, size_t n) {
  if (v.empty()) return v;
  n %= v.size();
  Ids r(v.begin() + static_cast<std::ptrdiff_t>(n), v.end());
  r.insert(r.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
  return r;
}

// The recognisers' result while it is built.
struct Layout {
  std::array<Ids, 6> faces;
  std::array<Ids, 9> edges;
};

// Every figure of the faces that is in none of the eight edge lists, each once.
Ids RestFigures(const Layout& l) {
  std::unordered_set<int32_t> edge, seen;
  for (int i = 0; i < kRest; ++i) edge.insert(l.edges[i].begin(), l.edges[i].end());
  Ids rest;
  for (const Ids& group : l.faces)
    for (int32_t area : group)
      for (int32_t f : Outline(area))
        if (!edge.count(f) && seen.insert(f).second) rest.push_back(f);
  return rest;
}

void Clear(int32_t* faces, int32_t faceCount, int32_t* edges, int32_t edgeCount, int32_t& failure) {
  std::fill(faces, faces + std::max(faceCount, 0), 0);
  std::fill(edges, edges + std::max(edgeCount, 0), 0);
  failure = 1;
}

// The lists of a recognised layout, the rest figures found first.
void Deliver(Layout& l, int32_t* faces, int32_t faceCount, int32_t* edges, int32_t edgeCount, int32_t& failure) {
  l.edges[kRest] = RestFigures(l);
  for (int i = 0; i < 6 && i < faceCount; ++i) faces[i] = NewList(l.faces[i]);
  for (int i = 0; i < 9 && i < edgeCount; ++i) edges[i] = NewList(l.edges[i]);
  failure = 0;
}

int32_t StoreWall(const int32_t& layer, const int32_t& material, const int32_t* edges, const int32_t* faces,
                  const int32_t& value1, const int32_t& value2) {
  WallFields w;
  w.layer = layer;
  w.material = material;
  std::copy(edges, edges + kWallLists, w.edges);
  std::copy(faces, faces + kWallLists, w.faces);
  w.openings = value1;
  w.number = value2;
  return Records().putWall(w);
}

}  // namespace

void FLGRUPPE(int32_t& areas, const int32_t& chain, int32_t& faces) {
  faces = 0;
  Ids all = ListValues(areas);
  if (all.empty()) return;
  const Ids edge = ListValues(chain);
  const std::unordered_set<int32_t> marked(edge.begin(), edge.end());
  size_t n = 1;
  for (; n < all.size(); ++n) {
    const Ids o = Outline(all[n]);
    if (std::none_of(o.begin(), o.end(), [&](int32_t f) { return marked.count(f) != 0; })) break;
  }
  faces = NewList(Ids(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)));
  DELLIS(areas);
  areas = NewList(Ids(all.begin() + static_cast<std::ptrdiff_t>(n), all.end()));
}

void FLGRUPPEALLE(int32_t& areas, const int32_t* chains, int32_t& faces) {
  faces = 0;
  Ids all = ListValues(areas);
  if (all.empty()) return;
  std::unordered_set<int32_t> marked;
  for (int i = 0; i < 4; ++i)
    for (int32_t f : ListValues(chains[i])) marked.insert(f);
  size_t n = 1;
  for (; n < all.size(); ++n) {
    const Ids o = Outline(all[n]);
    if (!std::all_of(o.begin(), o.end(), [&](int32_t f) { return marked.count(f) != 0; })) break;
  }
  faces = NewList(Ids(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)));
  DELLIS(areas);
  areas = NewList(Ids(all.begin() + static_cast<std::ptrdiff_t>(n), all.end()));
}

void GEMFIG(const int32_t& a, const int32_t& b, int32_t& figure) {
  figure = 0;
  const Ids oa = Outline(a);
  const std::unordered_set<int32_t> marked(oa.begin(), oa.end());
  for (int32_t f : Outline(b))
    if (marked.count(f)) {
      figure = f;
      return;
    }
}

void RESTFIGLIS(const int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount) {
  if (edgeCount <= kRest) return;
  Layout l;
  for (int32_t i = 0; i < faceCount && i < 6; ++i) l.faces[static_cast<size_t>(i)] = ListValues(faces[i]);
  for (int i = 0; i < kRest; ++i) l.edges[static_cast<size_t>(i)] = ListValues(edges[i]);
  DELLIS(edges[kRest]);
  edges[kRest] = NewList(RestFigures(l));
}

void FLSTARTUNTEN(const int32_t* faces, const int32_t& faceCount, const int32_t* edges, const int32_t& edgeCount) {
  std::unordered_set<int32_t> bottom;
  for (int32_t i = 0; i < 4 && i < edgeCount; ++i)
    for (int32_t f : ListValues(edges[i])) bottom.insert(f);
  for (int32_t i = kLeft; i <= kBack && i < faceCount; ++i)
    for (int32_t area : ListValues(faces[i])) {
      const Ids o = Outline(area);
      const size_t n = o.size();
      for (size_t k = 0; k < n; ++k)
        if (bottom.count(o[k]) && !bottom.count(o[(k + 1) % n])) {
          if ((k + 1) % n != 0) SetOutline(area, Rotated(o, k + 1));
          break;
        }
    }
}

void KANTRICHT(const int32_t*, const int32_t&, const int32_t* edges, const int32_t& edgeCount) {
  for (int32_t i = 0; i < kRest && i < edgeCount; ++i) {
    const Ids run = ListValues(edges[i]);
    for (size_t k = 1; k < run.size(); ++k) {
      const Fig before = ReadFig(run[k - 1]), f = ReadFig(run[k]);
      if (f.first != before.last && f.last == before.last) REVFIG(run[k]);
    }
  }
}

// ---- the recognisers

namespace {

// The six areas of a box with a6 the bottom (b1-b4) and a5 the top (t1-t4),
// recognised when each side area holds its bottom edge at figure slot
// `bottomAt` and its top edge at `topAt`; sides[i] names the bottom and top
// edge (indices into b and t) of area a(i+1).
struct SixFaces {
  Ids a, b, t;
};
bool ReadSixFaces(int32_t areas, size_t bottomAt, size_t topAt, const int (&sides)[4][2], SixFaces& box) {
  box.a = ListValues(areas);
  if (box.a.size() < 6) return false;
  box.b = Outline(box.a[5]);
  box.t = Outline(box.a[4]);
  if (box.b.size() < 4 || box.t.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const Ids o = Outline(box.a[i]);
    if (o.size() < 3 || o[bottomAt] != box.b[static_cast<size_t>(sides[i][0])] ||
        o[topAt] != box.t[static_cast<size_t>(sides[i][1])])
      return false;
  }
  return true;
}

// The box's faces in wall order (the side areas by index), its edges and the rest.
void DeliverSixFaces(const SixFaces& box, const int (&sideAreas)[4], const int (&topEdges)[4], int32_t* faces,
                     int32_t faceCount, int32_t* edges, int32_t edgeCount, int32_t& failure) {
  const Ids& a = box.a;
  const Ids& b = box.b;
  Layout l;
  l.faces = {Ids{a[5]}, Ids{a[4]}, Ids{a[static_cast<size_t>(sideAreas[0])]}, Ids{a[static_cast<size_t>(sideAreas[1])]},
             Ids{a[static_cast<size_t>(sideAreas[2])]}, Ids{a[static_cast<size_t>(sideAreas[3])]}};
  l.edges = {Ids{b[0]}, Ids{b[2]}, Ids{b[1]}, Ids{b[3]}};
  for (int i = 0; i < 4; ++i) l.edges[static_cast<size_t>(kTL + i)] = {box.t[static_cast<size_t>(topEdges[i])]};
  Deliver(l, faces, faceCount, edges, edgeCount, failure);
}

}  // namespace

void maukonv6N(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure) {
  Clear(faces, faceCount, edges, edgeCount, failure);
  // a1 back (b4, t1), a2 right (b3, t2), a3 front (b2, t3), a4 left (b1, t4).
  static constexpr int kSides[4][2] = {{3, 0}, {2, 1}, {1, 2}, {0, 3}};
  SixFaces box;
  if (!ReadSixFaces(areas, 0, 2, kSides, box)) return;
  static constexpr int kSideAreas[4] = {3, 1, 2, 0}, kTopEdges[4] = {3, 1, 2, 0};
  DeliverSixFaces(box, kSideAreas, kTopEdges, faces, faceCount, edges, edgeCount, failure);
}

void maukonv6G(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure) {
  Clear(faces, faceCount, edges, edgeCount, failure);
  // Mirrored: a1 back (b4, t3), a2 left (b1, t2), a3 front (b2, t1), a4 right (b3, t4).
  static constexpr int kSides[4][2] = {{3, 2}, {0, 1}, {1, 0}, {2, 3}};
  SixFaces box;
  if (!ReadSixFaces(areas, 2, 0, kSides, box)) return;
  const Ids& a = box.a;
  for (int32_t area : {a[4], a[1], a[3], a[2], a[0]}) SetOutline(area, Rotated(Outline(area), 2));
  for (const Ids* edge : {&box.b, &box.t})
    for (size_t i = 0; i < 4; ++i) REVFIG((*edge)[i]);
  static constexpr int kSideAreas[4] = {1, 3, 2, 0}, kTopEdges[4] = {1, 3, 0, 2};
  DeliverSixFaces(box, kSideAreas, kTopEdges, faces, faceCount, edges, edgeCount, failure);
}

void maukonv6A(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure) {
  Clear(faces, faceCount, edges, edgeCount, failure);
  const Ids a = ListValues(areas);
  if (a.size() < 6) return;
  int32_t bottom = a[5], top = a[4];
  Ids bo = Outline(bottom), to = Outline(top);
  if (bo.size() < 4 || to.empty()) return;
  for (int32_t f : bo)
    if (Holds(to, f)) return;
  double bx, by, bz, tx, ty, tz;
  PKTGET(ReadFig(bo[0]).first, bx, by, bz);
  PKTGET(ReadFig(to[0]).first, tx, ty, tz);
  if (bz > tz) {
    std::swap(bottom, top);
    std::swap(bo, to);
    if (bo.size() < 4) return;
  }
  const auto length = [](int32_t figure) {
    const Fig f = ReadFig(figure);
    double x1, y1, z1, x2, y2, z2;
    PKTGET(f.first, x1, y1, z1);
    PKTGET(f.last, x2, y2, z2);
    return ABST3D(x1, y1, z1, x2, y2, z2);
  };
  if (length(bo[1]) > length(bo[0])) {
    bo = Rotated(bo, 1);
    SetOutline(bottom, bo);
  }
  // The side areas by the bottom edge they hold: b1, b3, b2, b4.
  const int32_t wanted[4] = {bo[0], bo[2], bo[1], bo[3]};
  int32_t side[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Ids o = Outline(a[static_cast<size_t>(i)]);
    for (int k = 0; k < 4; ++k)
      if (side[k] == 0 && Holds(o, wanted[k])) {
        side[k] = a[static_cast<size_t>(i)];
        break;
      }
  }
  int32_t edge[4] = {};
  for (int k = 0; k < 4; ++k) {
    if (side[k] == 0) return;
    const Ids o = Outline(side[k]);
    for (int32_t f : to)
      if (Holds(o, f)) {
        edge[k] = f;
        break;
      }
    if (edge[k] == 0) return;
    for (int j = 0; j < k; ++j)
      if (edge[j] == edge[k]) return;
  }
  SetOutline(top, Ids{edge[0], edge[2], edge[1], edge[3]});
  Layout l;
  l.faces = {Ids{bottom}, Ids{top}, Ids{side[0]}, Ids{side[1]}, Ids{side[2]}, Ids{side[3]}};
  l.edges = {Ids{bo[0]}, Ids{bo[2]}, Ids{bo[1]}, Ids{bo[3]}, Ids{edge[0]}, Ids{edge[1]}, Ids{edge[2]}, Ids{edge[3]}};
  Deliver(l, faces, faceCount, edges, edgeCount, failure);
  KANTRICHT(faces, faceCount, edges, edgeCount);
  FLSTARTUNTEN(faces, faceCount, edges, edgeCount);
}

void maukonNK(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
              int32_t& failure) {
  Clear(faces, faceCount, edges, edgeCount, failure);
  const Ids a = ListValues(areas);
  if (a.size() < 4) return;
  Ids bo = Outline(a[0]), to = Outline(a[1]);
  const auto isArc = [](int32_t f) { return ReadFig(f).kind == type_code::kFourPointArc; };
  // Bottom: a line, k arcs, one other figure, m arcs to the end.
  if (bo.empty() || ReadFig(bo[0]).kind != type_code::kLine) return;
  size_t i = 1, k = 0, m = 0;
  while (i < bo.size() && isArc(bo[i])) ++i, ++k;
  if (i >= bo.size()) return;
  ++i;  // S2
  while (i < bo.size() && isArc(bo[i])) ++i, ++m;
  if (i != bo.size()) return;
  // Top: p arcs, one other figure, q arcs, one other figure (or the end).
  size_t j = 0, p = 0, q = 0;
  while (j < to.size() && isArc(to[j])) ++j, ++p;
  if (j >= to.size()) return;
  ++j;
  while (j < to.size() && isArc(to[j])) ++j, ++q;
  if (j < to.size()) {
    if (isArc(to[j])) return;
    ++j;
  }
  if (j != to.size() || q != k || p != m) return;
  // Orientation from the bottom's first two figures.
  const Fig f0 = ReadFig(bo[0]), f1 = ReadFig(bo[1]);
  bool reversed = false;
  if (f0.last == f1.first) {
    reversed = false;
  } else if (f0.first == f1.last) {
    reversed = true;
  } else {
    return;
  }
  if (reversed) {
    bo = Rotated(bo, k + 1);
    SetOutline(a[0], bo);
    std::swap(k, m);
    to = Rotated(to, p + 1);
    SetOutline(a[1], to);
    std::swap(p, q);
  }
  if (a.size() < 2 + p + q + 2) return;
  Layout l;
  size_t next = 2;
  l.faces[kBottom] = {a[0]};
  l.faces[kTop] = {a[1]};
  for (size_t n = 0; n < p; ++n) l.faces[kLeft].insert(l.faces[kLeft].begin(), a[next++]);
  l.faces[kFront] = {a[next++]};
  for (size_t n = 0; n < q; ++n) l.faces[kRight].insert(l.faces[kRight].begin(), a[next++]);
  l.faces[kBack] = {a[next++]};
  size_t at = 0;
  l.edges[kBB] = {bo[at++]};
  for (size_t n = 0; n < k; ++n) l.edges[kBR].push_back(bo[at++]);
  l.edges[kBF] = {bo[at++]};
  for (size_t n = 0; n < m && at < bo.size(); ++n) l.edges[kBL].push_back(bo[at++]);
  at = 0;
  for (size_t n = 0; n < p; ++n) l.edges[kTL].insert(l.edges[kTL].begin(), to[at++]);
  l.edges[kTF] = {to[at++]};
  for (size_t n = 0; n < q; ++n) l.edges[kTR].insert(l.edges[kTR].begin(), to[at++]);
  if (at < to.size()) l.edges[kTB] = {to[at++]};
  if (reversed) {
    for (int e = 0; e < kRest; ++e)
      for (int32_t f : l.edges[static_cast<size_t>(e)]) REVFIG(f);
    std::reverse(l.faces[kLeft].begin(), l.faces[kLeft].end());
    std::reverse(l.faces[kRight].begin(), l.faces[kRight].end());
    std::swap(l.faces[kLeft], l.faces[kRight]);
  }
  Deliver(l, faces, faceCount, edges, edgeCount, failure);
}

void maukonvMF(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure) {
  Clear(faces, faceCount, edges, edgeCount, failure);
  const Ids a = ListValues(areas);
  if (a.size() < 6) return;
  const int32_t bottom = a[0];
  const Ids g = Outline(bottom);
  if (g.size() != 4) return;
  Fig f[4];
  for (int i = 0; i < 4; ++i) f[i] = ReadFig(g[static_cast<size_t>(i)]);
  const auto chain = [&](std::array<int, 4> order) {
    for (int i = 0; i < 4; ++i)
      if (f[order[static_cast<size_t>(i)]].last != f[order[static_cast<size_t>((i + 1) % 4)]].first) return false;
    return true;
  };
  int direction = 0;
  if (chain({0, 1, 2, 3}))
    direction = 1;
  else if (chain({0, 3, 2, 1}))
    direction = 2;
  else
    return;
  int32_t x = 0, z = 0, y = 0, w = 0;
  Ids tops;
  for (size_t i = 1; i < a.size(); ++i) {
    const Ids o = Outline(a[i]);
    if (Holds(o, g[3])) {
      x = a[i];
    } else if (Holds(o, g[1])) {
      z = a[i];
    } else if (Holds(o, g[2])) {
      if (o.size() != 4) return;
      y = a[i];
    } else if (Holds(o, g[0])) {
      if (o.size() != 4) return;
      w = a[i];
    } else {
      tops.push_back(a[i]);
    }
  }
  if (!x || !z || !y || !w || tops.empty()) return;
  // The top pieces chained from the front face on, each with one neighbour.
  Ids strip;
  int32_t current = y;
  while (!tops.empty()) {
    const Ids o = Outline(current);
    const std::unordered_set<int32_t> marked(o.begin(), o.end());
    Ids neighbours;
    for (int32_t piece : tops) {
      const Ids po = Outline(piece);
      if (std::any_of(po.begin(), po.end(), [&](int32_t fig) { return marked.count(fig) != 0; }))
        neighbours.push_back(piece);
    }
    if (neighbours.size() != 1) return;
    strip.push_back(neighbours[0]);
    tops.erase(std::find(tops.begin(), tops.end(), neighbours[0]));
    current = neighbours[0];
  }
  int32_t eY = 0, eW = 0;
  GEMFIG(strip.front(), y, eY);
  GEMFIG(strip.back(), w, eW);
  if (!eY || !eW) return;
  Ids xs, zs;
  for (int32_t piece : strip) {
    int32_t xi = 0, zi = 0;
    GEMFIG(piece, x, xi);
    GEMFIG(piece, z, zi);
    if (!xi || !zi) return;
    xs.push_back(xi);
    zs.push_back(zi);
  }
  if (direction == 2)
    for (int32_t fig : g) REVFIG(fig);
  // The top edges turned into one loop: eY, x1 .. xn, eW, zn .. z1.
  const auto endAt = [](int32_t fig, int32_t point) {
    if (ReadFig(fig).last != point) REVFIG(fig);
  };
  const auto startAt = [](int32_t fig, int32_t point) {
    if (ReadFig(fig).first != point) REVFIG(fig);
  };
  {
    const Fig x1 = ReadFig(xs.front());
    const Fig ey = ReadFig(eY);
    endAt(eY, ey.last == x1.first || ey.first == x1.first ? x1.first : x1.last);
  }
  int32_t end = ReadFig(eY).last;
  for (int32_t xi : xs) {
    startAt(xi, end);
    end = ReadFig(xi).last;
  }
  startAt(eW, end);
  end = ReadFig(eW).last;
  for (auto it = zs.rbegin(); it != zs.rend(); ++it) {
    startAt(*it, end);
    end = ReadFig(*it).last;
  }
  Layout l;
  l.faces = {Ids{bottom}, strip, Ids{x}, Ids{z}, Ids{y}, Ids{w}};
  l.edges[kBL] = {g[3]};
  l.edges[kBR] = {g[1]};
  l.edges[kBF] = {g[2]};
  l.edges[kBB] = {g[0]};
  l.edges[kTL] = xs;
  l.edges[kTR] = Ids(zs.rbegin(), zs.rend());
  l.edges[kTF] = {eY};
  l.edges[kTB] = {eW};
  Deliver(l, faces, faceCount, edges, edgeCount, failure);
}

void MaukonvertW(int32_t& element, const int32_t& layer, const int32_t& material, int32_t& figures, int32_t& areas,
                 const int32_t& value1, const int32_t& value2) {
  element = 0;
  const Ids figs = ListValues(figures);
  const Ids all = ListValues(areas);
  if (!figs.empty() && !all.empty()) {
    const Ids first = Outline(all.front());
    if (Holds(first, figs.front()) || Holds(first, figs.back())) return;
  }
  // Eight chains of figures meeting end to end: top left, bottom left,
  // bottom right, top right, bottom front, top front, bottom back, top back.
  std::array<Ids, 8> chains;
  Ids rest;
  bool ok = !figs.empty();
  size_t i = 0;
  for (int c = 0; c < 8 && ok; ++c) {
    if (i >= figs.size()) {
      ok = false;  // one figure would stand in two lists
      break;
    }
    chains[static_cast<size_t>(c)].push_back(figs[i++]);
    while (i < figs.size() && SharePoint(figs[i], figs[i - 1])) chains[static_cast<size_t>(c)].push_back(figs[i++]);
  }
  if (ok) rest.assign(figs.begin() + static_cast<std::ptrdiff_t>(i), figs.end());
  enum { TL, BL, BR, TR, BF, TF, BB, TB };
  int32_t faceLists[kWallLists] = {};
  int32_t chainLists[8] = {};
  if (ok)
    for (int c = 0; c < 8; ++c) chainLists[c] = NewList(chains[static_cast<size_t>(c)]);
  int32_t pool = NewList(all);
  if (ok) {
    const int32_t bottomChains[4] = {chainLists[BL], chainLists[BR], chainLists[BF], chainLists[BB]};
    const int32_t topChains[4] = {chainLists[TL], chainLists[TR], chainLists[TF], chainLists[TB]};
    ok = pool != 0;
    if (ok) FLGRUPPEALLE(pool, bottomChains, faceLists[kBottom]);
    ok = ok && pool != 0;
    if (ok) FLGRUPPEALLE(pool, topChains, faceLists[kTop]);
  }
  if (ok) {
    Ids& tb = chains[TB];
    if (!tb.empty() && !Holds(Outline(LASTLIS(faceLists[kTop])), tb.back())) {
      rest.insert(rest.begin(), tb.back());
      tb.pop_back();
      DELLIS(chainLists[TB]);
      chainLists[TB] = NewList(tb);
    }
    const int32_t sideChains[4] = {chainLists[BL], chainLists[BR], chainLists[BF], chainLists[BB]};
    for (int s = 0; s < 4 && ok; ++s) {
      ok = pool != 0;
      if (ok) FLGRUPPE(pool, sideChains[s], faceLists[kLeft + s]);
    }
    ok = ok && pool == 0;
  }
  if (ok) {
    const int32_t edges[kWallLists] = {chainLists[BL], chainLists[BR], chainLists[BF], chainLists[BB], chainLists[TL],
                                       chainLists[TR], chainLists[TF], chainLists[TB], NewList(rest)};
    FLSTARTUNTEN(faceLists, kWallLists, edges, kWallLists);
    element = StoreWall(layer, material, edges, faceLists, value1, value2);
    DELLIS(figures);
    DELLIS(areas);
    return;
  }
  SetPendingError(kMsgBetaTest, 0, "Fehler bei MaukonvertW!");
  ShowPendingError();
  // Every area back into the area list; the figure list made anew from them.
  Ids back;
  for (int32_t list : faceLists) {
    const Ids v = ListValues(list);
    back.insert(back.end(), v.begin(), v.end());
  }
  const Ids left = ListValues(pool);
  back.insert(back.end(), left.begin(), left.end());
  for (int32_t& list : faceLists) DELLIS(list);
  DELLIS(pool);
  for (int32_t& list : chainLists) DELLIS(list);
  DELLIS(areas);
  areas = NewList(back);
  DELLIS(figures);
  figures = FLCHFIGLIS(areas);
}

void maukonvert(int32_t& element, const int32_t& layer, const int32_t& material, const int32_t& figures,
                const int32_t& areas, const int32_t& value1, const int32_t& value2) {
  int32_t figs = figures, pool = areas;
  MaukonvertW(element, layer, material, figs, pool, value1, value2);
  if (element > 0) return;
  int32_t faces[kWallLists] = {}, edges[kWallLists] = {}, failure = 1;
  const Ids all = ListValues(pool);
  if (all.size() == 6 && Outline(all.front()).size() == 4) {
    maukonv6N(pool, faces, kWallLists, edges, kWallLists, failure);
    if (failure) maukonv6G(pool, faces, kWallLists, edges, kWallLists, failure);
    if (failure) maukonv6A(pool, faces, kWallLists, edges, kWallLists, failure);
  } else if (all.size() > 6) {
    const Ids f = ListValues(figs);
    if (std::any_of(f.begin(), f.end(), [](int32_t fig) { return ReadFig(fig).kind == type_code::kFourPointArc; }))
      maukonNK(pool, faces, kWallLists, edges, kWallLists, failure);
    else
      maukonvMF(pool, faces, kWallLists, edges, kWallLists, failure);
  }
  if (failure == 0) {
    DELLIS(figs);
    DELLIS(pool);
    FLSTARTUNTEN(faces, kWallLists, edges, kWallLists);
    element = StoreWall(layer, material, edges, faces, value1, value2);
    return;
  }
  BodyFields body;
  body.layer = layer;
  body.material = material;
  body.figures = figs;
  body.faces = pool;
  body.sub = value1;
  body.number = value2;
  const int32_t record = Records().putBody(ElementKind::Wand3, body);
  NEWOBJ(element, 2, 3, 1, record);
}
