#include "kernel/cut_bodies.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/area_measure.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/body_input.h"
#include "kernel/cut_geometry.h"
#include "kernel/cut_walls.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "store/ListValues.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

using facework::Fig;
using facework::ReadFig;

namespace {

constexpr int32_t kElementInvalid = 8;
constexpr size_t kMaxBodyFaces = 20000;

FilledAreaCut g_filledAreaCut = nullptr;

// Two figures meet when an end point of one is an end point of the other.
bool Connected(int32_t a, int32_t b) {
  const Fig f = ReadFig(a), g = ReadFig(b);
  for (int32_t p : {f.First(), f.Last()})
    for (int32_t q : {g.First(), g.Last()})
      if (p > 0 && q > 0 && PKTGLEICH(p, q) != 0) return true;
  return false;
}

bool Open(int32_t figure) {
  const Fig f = ReadFig(figure);
  return f.count >= 2 && PKTGLEICH(f.First(), f.Last()) == 0;
}

void ReleaseFigures(int32_t& list) {
  int32_t figure = 0;
  while (list > 0) {
    list = LISPOP(list, figure);
    if (figure > 0) DELRECOBJ(figure);
  }
}

// The side (+1, -1) an outline the line does not cross lies on: that of
// its point farthest from the line; +1 when every point lies on it.
int32_t OutlineSide(int32_t outline) {
  double farthest = 0.0;
  int32_t cursor = outline, figure = 0;
  while (LISNEXT(cursor, figure)) {
    const Fig f = ReadFig(figure);
    for (int32_t i = 0; i < f.count; ++i) {
      if (f.p[i] <= 0) continue;
      double x = 0.0, y = 0.0, z = 0.0;
      GETPKT(f.p[i], x, y, z);
      const double d = CutSideValue(x, y);
      if (std::abs(d) > std::abs(farthest)) farthest = d;
    }
  }
  return farthest < -CALLG.tolerance ? -1 : 1;
}

// A copy of the face on the same figures (each one reference more) with a
// copy of its material.
int32_t CopyFace(int32_t face) {
  AreaFields a = facework::ReadArea(face);
  const std::vector<int32_t> outline = ListValues(a.outline);
  for (int32_t figure : outline) REFOBJ(figure);
  AreaFields c;
  c.type = a.type;
  c.normalFlag = a.normalFlag;
  for (auto it = outline.rbegin(); it != outline.rend(); ++it) c.outline = LISPUSH(c.outline, *it);
  c.material = a.material > 0 ? Records().copySurfaceMaterial(a.material) : 0;
  return Records().putArea(c);
}

}  // namespace

void SetFilledAreaCut(FilledAreaCut cut) { g_filledAreaCut = cut; }
bool FilledAreaCutInstalled() { return g_filledAreaCut != nullptr; }

void SCHNTEILE(const int32_t& outline, const int32_t& side, int32_t& pieces, int32_t& result) {
  CutWork& w = CutTable();
  const bool minus = side == -1;
  w.tfig.clear();
  w.tpkt.clear();
  w.trang.clear();
  w.tkante.clear();
  w.edgeAtRank.clear();
  bool split = false;
  int32_t cursor = outline, figure = 0;
  while (LISNEXT(cursor, figure)) {
    int32_t piece = figure, point = 0;
    const auto at = w.sfigAt.find(figure);
    if (at != w.sfigAt.end()) {
      const size_t i = static_cast<size_t>(at->second);
      if (w.steil1[i] > 0 || w.steil2[i] > 0) {
        split = true;
        piece = minus ? w.steil1[i] : w.steil2[i];
        point = minus ? w.spkt1[i] : w.spkt2[i];
      } else {
        const Fig f = ReadFig(figure);
        if (f.count >= 2 && f.First() == f.Last()) piece = 0;  // a full circle adds no piece
      }
    }
    if (piece <= 0) continue;
    w.tfig.push_back(piece);
    w.tpkt.push_back(point);
  }
  const size_t k = w.tfig.size();
  pieces = static_cast<int32_t>(k);
  w.trang.assign(k, 0);
  w.tkante.assign(k, 0);
  // A point two pieces share is a touch, not a crossing.
  std::unordered_map<int32_t, std::vector<size_t>> holders;
  for (size_t i = 0; i < k; ++i)
    if (w.tpkt[i] > 0) holders[w.tpkt[i]].push_back(i);
  for (const auto& [point, at] : holders)
    if (at.size() > 1)
      for (size_t i : at) w.tpkt[i] = 0;
  std::vector<int32_t> points;
  for (size_t i = 0; i < k; ++i)
    if (w.tpkt[i] > 0) points.push_back(w.tpkt[i]);
  const size_t np = points.size();
  if (np >= 2) {
    double nx = 0.0, ny = 0.0, nz = 0.0;
    int32_t error = 0;
    FLNORMAL(outline, nx, ny, nz, 0, error);
    double p1[3] = {}, p2[3] = {};
    GETPKT(points[0], p1[0], p1[1], p1[2]);
    GETPKT(points[1], p2[0], p2[1], p2[2]);
    double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double qx = p1[0] + (w.sly[0] - w.sly[1]), qy = p1[1] + (w.slx[1] - w.slx[0]);
    const int32_t s = PKTSEITE(p1[0], p1[1], qx, qy, p2[0], p2[1]);
    bool flip = false;
    if (s > 0) {
      flip = nz < 0.0;
    } else if (s < 0) {
      flip = nz >= 0.0;
    } else {
      const int32_t s2 = PKTSEITE(p1[0], p1[1], qx, qy, p1[0] + nx, p1[1] + ny);
      flip = s2 > 0 ? v[2] > 0.0 : v[2] < 0.0;
    }
    if (minus) flip = !flip;
    if (flip)
      for (double& c : v) c = -c;
    const double r[3] = {p1[0] - 1e6 * v[0], p1[1] - 1e6 * v[1], p1[2] - 1e6 * v[2]};
    std::vector<std::pair<double, int32_t>> byDistance;
    byDistance.reserve(np);
    for (int32_t p : points) {
      double x = 0.0, y = 0.0, z = 0.0;
      GETPKT(p, x, y, z);
      byDistance.emplace_back(ABST3D(r[0], r[1], r[2], x, y, z), p);
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t m = 0; m < np; ++m) points[m] = byDistance[m].second;
  }
  std::unordered_map<int32_t, int32_t> rankOf;
  for (size_t m = 0; m < np; ++m) rankOf.emplace(points[m], static_cast<int32_t>(m + 1));
  for (size_t i = 0; i < k; ++i)
    if (w.tpkt[i] > 0) w.trang[i] = rankOf[w.tpkt[i]];
  w.edgeAtRank.assign(np, 0);
  const int32_t pen = Services().IGTPAR(8), lineType = Services().IGTPAR(9);
  for (size_t m = 0; m + 1 < np; m += 2) {
    const int32_t edge = facework::NewLine(pen, lineType, points[m], points[m + 1]);
    w.newFigures.push_back(edge);
    w.edgeAtRank[m] = w.edgeAtRank[m + 1] = edge;
  }
  for (size_t i = 0; i < k; ++i)
    if (w.trang[i] > 0) w.tkante[i] = w.edgeAtRank[static_cast<size_t>(w.trang[i] - 1)];
  result = np > 0 ? static_cast<int32_t>(np) : split ? 2 : 0;
}

void SCHNKONTUR(const int32_t& face, const int32_t& pieces, const int32_t& side, int32_t& areas, int32_t& error) {
  CutWork& w = CutTable();
  error = kCutErrorFigure;
  areas = 0;
  AreaFields source;
  if (face > 0) source = facework::ReadArea(face);
  else source = AreaFields{};
  const int32_t sub = face > 0 ? source.type : 1, state = face > 0 ? source.normalFlag : 0;
  const int32_t material = face > 0 ? source.material : 0;
  const bool minus = side == -1;
  std::vector<int32_t> marked;
  for (size_t i = 0; i < w.sfig.size(); ++i) {
    const int32_t part = minus ? w.steil1[i] : w.steil2[i];
    if (part > 0 && IDXISMARK(part) < 1) {
      IDXMARK(part);
      marked.push_back(part);
    }
  }
  const int32_t k = std::min(pieces, static_cast<int32_t>(w.tfig.size()));
  int32_t contour = 0;
  auto take = [&](int32_t figure) {
    REFOBJ(figure);
    contour = LISPUSH(contour, figure);
  };
  bool failed = false;
  while (k > 0 && !failed) {
    int32_t start = -1, last = -1;
    for (int32_t i = 0; i < k && start < 0; ++i)
      if (w.trang[i] > 0 && w.trang[i] % 2 == 0) {
        start = i;
        last = w.trang[i] - 1;
        w.trang[i] = -w.trang[i];
      }
    for (int32_t i = 0; i < k && start < 0; ++i)
      if (w.tfig[i] > 0 && IDXISMARK(w.tfig[i]) > 0) start = i;
    if (start < 0) break;
    w.tfig[start] = -w.tfig[start];
    int32_t current = std::abs(w.tfig[start]);
    take(current);
    int32_t f = start;
    bool closed = false;
    // The pieces are a ring, walked backwards; at most every piece and cut
    // edge once per contour.
    for (int32_t guard = 0; !closed && !failed; ++guard) {
      if (guard > 4 * k + 4) {
        failed = true;
        break;
      }
      f = f - 1 < 0 ? k - 1 : f - 1;
      const int32_t p = std::abs(w.tfig[f]);
      if (Connected(p, current)) {
        if (f == start) {
          closed = true;
          break;
        }
        w.tfig[f] = -p;
        take(p);
        current = p;
        const int32_t r = w.trang[f];
        if (r <= 0) continue;
        w.trang[f] = -r;
        if (r % 2 == 0) {
          if (r == last) closed = true;
          continue;
        }
        const int32_t edge = w.tkante[f];
        if (edge > 0) {
          if (!Connected(edge, current)) {
            failed = true;
            break;
          }
          take(edge);
          current = edge;
        }
        int32_t next = -1;
        for (int32_t j = 0; j < k && next < 0; ++j)
          if (w.trang[j] == r + 1) next = j;
        if (next >= 0) {
          if (r == last) {
            closed = true;
          } else {
            f = next + 1 >= k ? 0 : next + 1;
            if (f == start) closed = true;
          }
        } else if (r == last) {
          closed = true;
        }
        continue;
      }
      if (IDXISMARK(current) < 1 || f == start) {
        failed = true;
        break;
      }
      // A split part: the piece it joins may lie further back.
      int32_t g = f;
      bool found = false;
      for (int32_t step = 0; step < k; ++step) {
        g = g - 1 < 0 ? k - 1 : g - 1;
        if (g == start) {
          if (Connected(std::abs(w.tfig[start]), current)) closed = true;
          else failed = true;
          found = true;
          break;
        }
        if (w.tfig[g] > 0 && Connected(w.tfig[g], current)) {
          f = g + 1 >= k ? 0 : g + 1;
          found = true;
          break;
        }
      }
      if (!found) failed = true;
    }
    if (failed) break;
    AreaFields a;
    a.type = sub;
    a.normalFlag = state;
    a.outline = contour;
    a.material = material > 0 ? Records().copySurfaceMaterial(material) : 0;
    areas = LISPUSH(areas, Records().putArea(a));
    contour = 0;
  }
  for (int32_t part : marked) IDXUNMARK(part);
  if (failed) {
    DELFLLIS(areas, 0);
    ReleaseFigures(contour);
  } else {
    error = 0;
  }
  for (int32_t& t : w.tfig) t = std::abs(t);
  for (int32_t& t : w.trang) t = std::abs(t);
}

void SCHNDECKEL(const int32_t& type, const int32_t& side, int32_t& caps, int32_t& error) {
  CutWork& w = CutTable();
  caps = 0;
  error = 1;
  const size_t n = w.newFigures.size();
  std::vector<bool> used(n, false);
  std::vector<Fig> edges(n);
  for (size_t j = 0; j < n; ++j) edges[j] = ReadFig(std::abs(w.newFigures[j]));
  for (;;) {
    size_t first = 0;
    while (first < n && used[first]) ++first;
    if (first == n) {
      error = 0;
      return;
    }
    used[first] = true;
    int32_t loop = 0, count = 1;
    const int32_t startEdge = std::abs(w.newFigures[first]);
    REFOBJ(startEdge);
    loop = LISPUSH(loop, startEdge);
    const int32_t startPoint = edges[first].First();
    int32_t open = edges[first].Last();
    bool closed = open == startPoint;
    while (!closed) {
      size_t j = 0;
      for (; j < n; ++j) {
        if (used[j]) continue;
        if (edges[j].First() == open) {
          open = edges[j].Last();
          break;
        }
        if (edges[j].Last() == open) {
          open = edges[j].First();
          break;
        }
      }
      if (j == n) break;
      used[j] = true;
      const int32_t edge = std::abs(w.newFigures[j]);
      REFOBJ(edge);
      loop = LISPUSH(loop, edge);
      ++count;
      closed = open == startPoint;
    }
    if (!closed || count <= 2) {
      ReleaseFigures(loop);
      return;
    }
    // The pushes reversed the chain: back into the order it was found in.
    REVLIS(loop);
    AreaFields a;
    a.type = type;
    a.outline = loop;
    const int32_t cap = Records().putArea(a);
    double nx = 0.0, ny = 0.0, nz = 0.0;
    int32_t status = 0;
    FLNORMALF(cap, 0, nx, ny, nz, status);
    const int32_t s = PKTSEITE(0.0, 0.0, w.slx[1] - w.slx[0], w.sly[1] - w.sly[0], nx, ny);
    if ((s >= 0 && side == 1) || (s < 0 && side == -1)) REVFLA(cap, 0);
    caps = LISPUSH(caps, cap);
  }
}

void SCHNKOERPER(const int32_t& body, int32_t& faces, int32_t& caps, int32_t& bodies, int32_t& error) {
  CutWork& w = CutTable();
  bodies = 0;
  error = 1;
  std::vector<int32_t> kfl;
  int32_t area = 0;
  while (caps > 0) {
    caps = LISPOP(caps, area);
    kfl.push_back(area);
  }
  size_t b = kfl.size();
  int32_t faceSub = 0;
  bool firstFace = true;
  while (faces > 0) {
    faces = LISPOP(faces, area);
    if (firstFace) {
      faceSub = facework::ReadArea(area).type;
      firstFace = false;
    }
    kfl.push_back(area);
    if (kfl.size() > kMaxBodyFaces) {
      error = kCutErrorTooMany;
      for (int32_t a : kfl) Records().delArea(a);
      int32_t rest = faces;
      faces = 0;
      DELFLLIS(rest, 0);
      return;
    }
  }
  std::vector<std::vector<int32_t>> outlines(kfl.size());
  for (size_t i = 0; i < kfl.size(); ++i) outlines[i] = ListValues(facework::ReadArea(kfl[i]).outline);
  auto hasMarked = [&](size_t i) {
    return std::any_of(outlines[i].begin(), outlines[i].end(), [](int32_t f) { return IDXISMARK(f) > 0; });
  };
  for (;;) {
    for (int32_t edge : w.newFigures) IDXMARK(std::abs(edge));
    size_t seed = kfl.size();
    for (size_t i = 0; i < kfl.size() && seed == kfl.size(); ++i)
      if (hasMarked(i)) seed = i;
    for (int32_t edge : w.newFigures) IDXUNMARK(std::abs(edge));
    if (seed == kfl.size()) break;
    std::vector<bool> member(kfl.size(), false);
    auto join = [&](size_t i) {
      member[i] = true;
      for (int32_t f : outlines[i]) IDXMARK(f);
    };
    join(seed);
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < kfl.size(); ++i) {
        if (member[i]) continue;
        if (std::any_of(outlines[i].begin(), outlines[i].end(),
                        [](int32_t f) { return IDXISMARK(f) > 0 && Open(f); })) {
          join(i);
          grew = true;
        }
      }
    }
    const size_t a = kfl.size();
    bool takeCaps = faceSub != 3;
    for (size_t i = b; i < a && !takeCaps; ++i)
      if (member[i])
        for (int32_t f : outlines[i])
          if (Records().figureUses(f) <= 2) takeCaps = true;
    int32_t list = 0;
    const size_t tail = std::max(b, a >= 2 ? a - 2 : 0);
    for (size_t i = b; i < tail; ++i)
      if (member[i]) list = LISPUSH(list, kfl[i]);
    if (takeCaps)
      for (size_t i = 0; i < b; ++i)
        if (member[i]) list = LISPUSH(list, kfl[i]);
    for (size_t i = tail; i < a; ++i)
      if (member[i]) list = LISPUSH(list, kfl[i]);
    int32_t copy = 0;
    DUPOBJ(body, copy);
    PUTATT12(copy, list);
    bodies = LISPUSH(bodies, copy);
    std::vector<int32_t> keptAreas;
    std::vector<std::vector<int32_t>> keptOutlines;
    size_t keptCaps = 0;
    for (size_t i = 0; i < a; ++i) {
      if (member[i]) {
        for (int32_t f : outlines[i]) IDXUNMARK(f);
        if (i < b && !takeCaps) Records().delArea(kfl[i]);
        continue;
      }
      if (i < b) ++keptCaps;
      keptAreas.push_back(kfl[i]);
      keptOutlines.push_back(std::move(outlines[i]));
    }
    kfl = std::move(keptAreas);
    outlines = std::move(keptOutlines);
    b = keptCaps;
    PUTATT11(copy, FLCHFIGLIS(list));
  }
  error = 0;
  for (int32_t rest : kfl) Records().delArea(rest);
}

void SCHNELEM(const int32_t& element, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error) {
  listA = listB = 0;
  const int32_t type = GETTYP(element);
  if (type == type_code::kFilledArea || type == type_code::kFilledVoid) {
    if (g_filledAreaCut) g_filledAreaCut(element, oneSide, listA, listB, error);
    else error = kElementInvalid;
    return;
  }
  if (type == type_code::kWall) {
    SCHNWAND(element, oneSide, listA, listB, error);
    return;
  }
  SCHNTEILEN(element, oneSide, listA, listB, error);
}

void SCHNTEILEN(const int32_t& element, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error) {
  CutWork& w = CutTable();
  listA = listB = 0;
  error = 0;
  if (w.splits.empty()) return;
  const std::vector<int32_t> faces = ListValues(GETATT12(element));
  if (faces.empty()) {
    error = kCutErrorFigure;
    return;
  }
  const int32_t capType = facework::ReadArea(faces.front()).type;
  for (const int32_t side : {1, -1}) {
    if (side == -1 && oneSide != 0) break;
    int32_t cut = 0;
    for (int32_t face : faces) {
      const AreaFields a = facework::ReadArea(face);
      int32_t pieces = 0, result = 0;
      SCHNTEILE(a.outline, side, pieces, result);
      if (result % 2 == 1) {
        error = kCutErrorFigure;
        break;
      }
      if (result >= 2) {
        int32_t traced = 0;
        SCHNKONTUR(face, pieces, side, traced, error);
        if (error != 0) break;
        int32_t area = 0;
        while (traced > 0) {
          traced = LISPOP(traced, area);
          cut = LISPUSH(cut, area);
        }
      } else if (OutlineSide(a.outline) == side) {
        cut = LISPUSH(cut, CopyFace(face));
      }
    }
    if (error != 0) {
      DELFLLIS(cut, 0);
      break;
    }
    REVLIS(cut);
    int32_t caps = 0, capError = 0, bodies = 0;
    SCHNDECKEL(capType, side, caps, capError);
    SCHNKOERPER(element, cut, caps, bodies, error);
    (side == 1 ? listA : listB) = bodies;
    if (error != 0) break;
    if (side == 1 && oneSide == 0) {
      // The other side makes cut edges of its own.
      for (int32_t edge : w.newFigures) DELRECOBJ(std::abs(edge));
      w.newFigures.clear();
    }
  }
  if (error != 0) {
    DELOBJLIS(listA);
    DELOBJLIS(listB);
  }
}
