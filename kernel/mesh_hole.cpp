#include "kernel/mesh_hole.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/cut_bodies.h"
#include "kernel/cut_geometry.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/face_work.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/mesh_building.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "store/ListValues.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kMeshClass = 2, kMeshType = 19;
constexpr int32_t kHoleAreaType = 3;
constexpr int32_t kMaxHoleFigures = 400;
constexpr int32_t kUndoMeshReplaced = 1900;

facework::Xyz At(int32_t point) { return facework::At(point); }

// The plan vertices of a figure list chained end to end, closed by repeating
// the first; empty when the figures do not chain.
void ChainVertices(const std::vector<int32_t>& figures, std::vector<double>& xs, std::vector<double>& ys) {
  xs.clear();
  ys.clear();
  std::vector<std::pair<int32_t, int32_t>> ends;
  for (int32_t figure : figures) {
    const facework::Fig f = facework::ReadFig(figure);
    if (f.count >= 2) ends.emplace_back(f.First(), f.Last());
  }
  if (ends.empty()) return;
  const auto same = [](int32_t a, int32_t b) { return a == b || facework::Same(At(a), At(b)); };
  bool forward = true;
  if (ends.size() > 1) forward = same(ends[0].second, ends[1].first) || same(ends[0].second, ends[1].second);
  std::vector<int32_t> points{forward ? ends[0].first : ends[0].second};
  int32_t open = forward ? ends[0].second : ends[0].first;
  for (size_t i = 1; i < ends.size(); ++i) {
    points.push_back(open);
    if (same(ends[i].first, open)) open = ends[i].second;
    else if (same(ends[i].second, open)) open = ends[i].first;
    else return;
  }
  points.push_back(open);
  for (int32_t p : points) {
    const facework::Xyz q = At(p);
    xs.push_back(q.x);
    ys.push_back(q.y);
  }
  if (!same(points.front(), points.back())) {
    xs.push_back(xs.front());
    ys.push_back(ys.front());
  }
}

bool InSfig(int32_t figure) {
  const CutWork& w = CutTable();
  return std::find(w.sfig.begin(), w.sfig.end(), figure) != w.sfig.end();
}

void ReleaseFigures(std::vector<int32_t>& figures) {
  for (int32_t f : figures)
    if (f > 0) DELRECOBJ(f);
  figures.clear();
}

void ReleaseFaces(int32_t& faces) {
  while (faces > 0) {
    int32_t face = 0;
    faces = LISPOP(faces, face);
    if (face > 0) Records().delArea(face);
  }
}

}  // namespace

int32_t FLCHKANTE(const int32_t& mode, const int32_t& face, const double& x1, const double& y1, const double& x2,
                  const double& y2) {
  const AreaFields area = facework::ReadArea(face);
  const std::vector<int32_t> outline = ListValues(area.outline);
  const double tol = CALLG.tolerance;
  // Vertices that lie on the line within the tolerance are moved onto it.
  std::unordered_set<int32_t> seen;
  for (int32_t figure : outline) {
    const facework::Fig f = facework::ReadFig(figure);
    for (int32_t p : {f.First(), f.Last()}) {
      if (p <= 0 || !seen.insert(p).second) continue;
      double x = 0, y = 0, z = 0, fx = 0, fy = 0, d = 0;
      int32_t flag = 0;
      GETPKT(p, x, y, z);
      LOTPKT(x1, y1, x2, y2, x, y, fx, fy, d, flag);
      if (flag == 1 && d <= tol && d > 0.0) PUTPKT(p, fx, fy, z);
    }
  }
  // The face's figures the line crosses and where along A->B (0 at A, 1 at B).
  const bool byX = std::abs(x2 - x1) > std::abs(y2 - y1);
  std::vector<int32_t> crossing;
  double tmin = 1e300, tmax = -1e300;
  int32_t touched = 0;
  for (int32_t figure : outline) {
    // A figure in the table already (shared with a face cut before) counts
    // for where the line crosses, but goes in once.
    const bool listed = InSfig(figure);
    if (listed) touched = 1;
    const facework::Fig f = facework::ReadFig(figure);
    if (f.count < 2) continue;
    const facework::Xyz a = At(f.First()), b = At(f.Last());
    double sx = 0, sy = 0, sz = 0;
    int32_t status = 1;
    SCHNSEGLIN(a.x, a.y, a.z, b.x, b.y, b.z, x1, y1, x2, y2, sx, sy, sz, status);
    if (status != 0) continue;
    const double t = byX ? (sx - x1) / (x2 - x1) : (sy - y1) / (y2 - y1);
    tmin = std::min(tmin, t);
    tmax = std::max(tmax, t);
    if (!listed) crossing.push_back(figure);
  }
  // Mode 2: only a face the edge itself passes through (its crossings
  // reach over the edge's stretch), cut along the whole line.
  const double eps = tol / std::max(std::hypot(x2 - x1, y2 - y1), tol);
  if (tmax < tmin || (mode == 2 && (tmax < -eps || tmin > 1.0 + eps))) return touched;
  CutWork& w = CutTable();
  for (int32_t figure : crossing) {
    if (static_cast<int32_t>(w.sfig.size()) >= kMaxCutFigures) break;
    w.sfig.push_back(figure);
  }
  touched = 1;
  return touched;
}

void FLCHPKTTEIL(const int32_t& face, int32_t& list, int32_t& error) {
  list = 0;
  error = kCutErrorFigure;
  const AreaFields area = facework::ReadArea(face);
  const std::vector<int32_t> outline = ListValues(area.outline);
  const CutWork& w = CutTable();
  std::vector<int32_t> taken;
  int32_t replaced = 0;
  int32_t previous = outline.empty() ? 0 : outline.back();
  for (int32_t figure : outline) {
    const auto at = w.sfigAt.find(figure);
    const int32_t i = at == w.sfigAt.end() ? -1 : at->second;
    if (i >= 0 && w.steil1[static_cast<size_t>(i)] > 0 && w.steil2[static_cast<size_t>(i)] > 0) {
      const int32_t p1 = w.steil1[static_cast<size_t>(i)], p2 = w.steil2[static_cast<size_t>(i)];
      const facework::Fig prev = facework::ReadFig(previous), second = facework::ReadFig(p2);
      const bool secondFirst = second.First() == prev.First() || second.First() == prev.Last() ||
                               second.Last() == prev.First() || second.Last() == prev.Last();
      for (int32_t part : secondFirst ? std::vector<int32_t>{p2, p1} : std::vector<int32_t>{p1, p2}) {
        REFOBJ(part);
        taken.push_back(part);
      }
      ++replaced;
    } else {
      REFOBJ(figure);
      taken.push_back(figure);
    }
    previous = figure;
  }
  error = 0;
  if (replaced != 1) {
    ReleaseFigures(taken);
    return;
  }
  AreaFields copy;
  copy.type = area.type;
  copy.normalFlag = area.normalFlag;
  copy.outline = NewList(taken);
  copy.material = area.material > 0 ? Records().copySurfaceMaterial(area.material) : 0;
  list = LISPUSH(0, Records().putArea(copy));
}

void KANTENTEIL(const int32_t& faces) {
  // Edges by their two point numbers (the lower first), and the figures kept.
  std::unordered_map<uint64_t, int32_t> byEnds;
  std::unordered_set<int32_t> kept;
  const auto key = [](int32_t a, int32_t b) {
    const uint32_t lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
  };
  for (int32_t face : ListValues(faces)) {
    const AreaFields area = facework::ReadArea(face);
    std::vector<int32_t> outline = ListValues(area.outline);
    bool changed = false;
    for (int32_t& g : outline) {
      if (kept.count(g) != 0) continue;
      const facework::Fig f = facework::ReadFig(g);
      const uint64_t k = key(f.First(), f.Last());
      const auto found = byEnds.find(k);
      if (found != byEnds.end()) {
        DELRECOBJ(g);
        REFOBJ(found->second);
        g = found->second;
        changed = true;
      } else {
        byEnds.emplace(k, g);
        kept.insert(g);
      }
    }
    if (changed) {
      int32_t old = area.outline;
      Records().updArea(face, area.type, NewList(outline), area.material);
      DELLIS(old);
    }
  }
}

void NETZLOCH(const int32_t& mesh, int32_t& holeList, int32_t& newMesh) {
  KernelServices& k = Services();
  newMesh = 0;
  int32_t error = kCutErrorFigure;
  const std::vector<int32_t> faceList = ListValues(GETATT12(mesh));
  int32_t newFaces = 0;
  std::vector<int32_t> hole;
  // The hole's area: arcs broken into chords, at most 400 figures.
  std::vector<int32_t> input = ListValues(holeList);
  DELLIS(holeList);
  int32_t area = 0;
  if (!input.empty() && static_cast<int32_t>(input.size()) <= kMaxHoleFigures) {
    int32_t count = 0, failed = 0;
    FLFGLIS(kHoleAreaType, input.data(), static_cast<int32_t>(input.size()), count, area, failed);
    if (failed != 0) area = 0;
  }
  if (area > 0) {
    double nx = 0, ny = 0, nz = 0;
    int32_t normalError = 0;
    FLNORMALF(area, 0, nx, ny, nz, normalError);
    if (nz > 0.0) REVFLA(area, 1);
    const AreaFields a = facework::ReadArea(area);
    holeList = a.outline;
    Records().updArea(area, a.type, 0, a.material);
    Records().delArea(area);
    REVLIS(holeList);
    hole = ListValues(holeList);
  }
  bool failed = hole.empty();
  // Every edge cuts only the faces it passes through (see FLCHKANTE).
  const int32_t mode = 2;
  CutWork& w = CutTable();
  for (size_t e = 0; e < hole.size() && !failed; ++e) {
    const facework::Fig edge = facework::ReadFig(hole[e]);
    if (edge.count < 2) continue;
    const facework::Xyz a = At(edge.First()), b = At(edge.Last());
    w.sfig.clear();
    w.newFigures.clear();
    w.unsplittable = false;
    std::vector<int32_t> touched;
    for (int32_t face : faceList)
      if (IDXISMARK(face) < 1 && FLCHKANTE(mode, face, a.x, a.y, b.x, b.y) == 1) {
        IDXMARK(face);
        touched.push_back(face);
      }
    for (int32_t face : ListValues(newFaces))
      if (FLCHKANTE(mode, face, a.x, a.y, b.x, b.y) == 1) touched.push_back(face);
    w.slx[0] = a.x, w.sly[0] = a.y;
    w.slx[1] = b.x, w.sly[1] = b.y;
    SFIGSCHN(2);
    std::unordered_set<int32_t> splitNow;
    for (int32_t face : touched) {
      const int32_t outline = facework::ReadArea(face).outline;
      bool madeAny = false;
      for (int32_t side : {1, -1}) {
        int32_t pieces = 0, result = 0, made = 0, err = 0;
        SCHNTEILE(outline, side, pieces, result);
        if (side == 1 && result == 1) FLCHPKTTEIL(face, made, err);
        else if (result >= 2) SCHNKONTUR(face, pieces, side, made, err);
        if (err > 0) {
          failed = true;
          error = err;
          break;
        }
        while (made > 0) {
          int32_t piece = 0;
          made = LISPOP(made, piece);
          newFaces = LISPUSH(newFaces, piece);
          madeAny = true;
        }
      }
      if (failed) break;
      if (madeAny) {
        IDXMARK(face);
        splitNow.insert(face);
      } else if (std::find(faceList.begin(), faceList.end(), face) != faceList.end()) {
        // A face the edge's line only grazes stays in the mesh.
        IDXUNMARK(face);
      }
    }
    SCHNFREI();
    if (failed) break;
    // Faces of earlier edges split again by this one give way to their pieces.
    std::vector<int32_t> rest;
    for (int32_t face : ListValues(newFaces)) {
      if (splitNow.count(face) != 0 && std::find(faceList.begin(), faceList.end(), face) == faceList.end()) {
        IDXUNMARK(face);
        int32_t gone = face;
        Records().delArea(gone);
      } else {
        rest.push_back(face);
      }
    }
    DELLIS(newFaces);
    newFaces = NewList(rest);
  }
  if (!failed) {
    std::vector<int32_t> all = ListValues(newFaces);
    for (int32_t face : faceList) {
      if (IDXISMARK(face) > 0) continue;
      REFOBJ(face);
      all.push_back(face);
    }
    DELLIS(newFaces);
    // Faces whose every figure middle lies inside or on the hole are dropped.
    std::vector<double> xs, ys;
    ChainVertices(hole, xs, ys);
    const int32_t n = static_cast<int32_t>(xs.size());
    std::vector<int32_t> final;
    for (int32_t face : all) {
      const std::vector<int32_t> outline = ListValues(facework::ReadArea(face).outline);
      int32_t inside = 0;
      for (int32_t figure : outline) {
        const facework::Fig f = facework::ReadFig(figure);
        const facework::Xyz p = At(f.First()), q = At(f.Last());
        if (PKTINPOLY((p.x + q.x) / 2.0, (p.y + q.y) / 2.0, xs.data(), ys.data(), n) >= 1) ++inside;
      }
      if (!outline.empty() && inside == static_cast<int32_t>(outline.size())) {
        int32_t gone = face;
        Records().delArea(gone);
      } else {
        final.push_back(face);
      }
    }
    int32_t faces = NewList(final);
    KANTENTEIL(faces);
    int32_t record = 0, other = 0;
    // The record keeps the faces in the order given (it reverses a list made newest first).
    REVLIS(faces);
    NETZNEUFL(faces, other, ReadObj(mesh).rec, record);
    if (record > 0) {
      NEWOBJ(newMesh, kMeshClass, kMeshType, 1, record);
      k.ZEIGELEM(mesh, 0);
      k.ZEIGELEM(newMesh, 1);
      ADDOBJ(newMesh);
      AUSOBJ(mesh);
      UNDOANF();
      UNDOPUSH(kUndoMeshReplaced, LISPUSH(0, newMesh), LISPUSH(0, mesh));
      UNDOENDE();
      error = 0;
    }
  } else {
    ReleaseFaces(newFaces);
  }
  if (newMesh == 0) {
    for (int32_t f : hole) k.ZEIGELEM(f, 2);
    k.MELDUNG(error);
    for (int32_t f : hole) k.ZEIGELEM(f, 0);
  }
  ReleaseFigures(hole);
  DELLIS(holeList);
  for (int32_t face : faceList) IDXUNMARK(face);
}
