#include "commands/film/FilmPathPicks.h"

#include <algorithm>
#include <vector>

#include "commands/KernelSnapServices.h"
#include "commands/SnapServices.h"
#include "geom/Punkt3D.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "model/film/AoFilm.h"
#include "params/ParamRegistry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kFilmPathKind = 54;
constexpr int32_t kPointSlot = 1;
constexpr int32_t kPathSlot = 4;

struct Segment {
  int32_t first = 0, last = 0;
};

void ListsOf(int32_t path, int32_t& figures, int32_t& sequences);

std::vector<Segment> SegmentsOf(int32_t path) {
  std::vector<Segment> out;
  int32_t figures = 0, sequences = 0;
  ListsOf(path, figures, sequences);
  for (int32_t cursor = figures, obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (rec <= 0 || cls != 1 || type != 1) continue;
    int32_t pen = 0, lineType = 0, points[2] = {};
    GETLIN(rec, pen, lineType, points);
    out.push_back({points[0], points[1]});
  }
  return out;
}

// The path's figure and film sequence lists.
void ListsOf(int32_t path, int32_t& figures, int32_t& sequences) {
  figures = sequences = 0;
  if (path <= 0) return;
  const ObjEntry e = ReadObj(path);
  if (e.rec <= 0 || e.cls != Ao::FPfad::kObjClass || e.type != Ao::FPfad::kTypeCode) return;
  int32_t layer = 0, name = 0, settings = 0;
  GETFPFAD(e.rec, layer, name, figures, sequences, settings);
}

bool IsFilmPath(int32_t obj) {
  if (obj <= 0) return false;
  const ObjEntry e = ReadObj(obj);
  return e.act > 0 && e.cls == Ao::FPfad::kObjClass && e.type == Ao::FPfad::kTypeCode;
}

// A key point of a film path at (x, y): its number (0 when none), its
// coordinates and its path.
int32_t SnapKeyPoint(double x, double y, double& ox, double& oy, double& oz, int32_t& path) {
  path = 0;
  int32_t k = 0;
  KernelSnapTypedPoint(kFilmPathKind, x, y, ox, oy, oz, k);
  if (k <= 0) return 0;
  const int32_t element = KernelSnapElementOfKind(kFilmPathKind, ox, oy);
  if (!IsFilmPath(element)) return 0;
  path = element;
  return k;
}

bool IsKeyPointOf(int32_t path, int32_t k) {
  for (const Segment& s : SegmentsOf(path))
    if (s.first == k || s.last == k) return true;
  return false;
}

bool SamePlace(int32_t a, int32_t b) {
  double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
  PKTGET(a, ax, ay, az);
  PKTGET(b, bx, by, bz);
  return Punkt3D(ax, ay, az).IsEqualTol(Punkt3D(bx, by, bz));
}

void HighlightPath(int32_t path) {
  PUTMARKLIS(LISPUSH(0, path), kPathSlot);
  ZEIGMARKLIS(kPathSlot, 1);
}

void EndHighlight() {
  int32_t list = 0;
  NIMMMARKLIS(list, kPathSlot);
  DELLIS(list);
}

}  // namespace

void FILMPKTLWAHL(const double& x, const double& y, int32_t& path, int32_t& list, int32_t& count) {
  double ox = 0, oy = 0, oz = 0;
  int32_t found = 0;
  int32_t k = 0;
  if (path == 0) {
    k = SnapKeyPoint(x, y, ox, oy, oz, found);
    if (k <= 0 || found <= 0) return;
    path = found;
    HighlightPath(path);
  } else {
    // Points of the chosen path only: another path's nearer point hides none.
    SetKernelSnapFilter(kFilmPathKind);
    KernelSnapObjectPoint(path, x, y, ox, oy, oz, k);
    ClearKernelSnapFilter();
    if (k <= 0 || !IsKeyPointOf(path, k)) return;
  }
  for (int32_t cursor = list, p = 0; LISNEXT(cursor, p) != 0;)
    if (p == k || SamePlace(p, k)) return;
  list = LISPUSH(list, k);
  ++count;
  ZEIGMARKELEM(k, kPointSlot, 1);
  PUTMARKLIS(list, kPointSlot);
}

void FILMPKTLZUR(int32_t& path, int32_t& list, int32_t& count) {
  if (count <= 0) return;
  --count;
  int32_t k = 0;
  list = LISPOP(list, k);
  if (k > 0) ZEIGMARKELEM(k, kPointSlot, 0);
  PUTMARKLIS(list, kPointSlot);
  if (count > 0) return;
  int32_t held = 0;
  NIMMMARKLIS(held, kPointSlot);
  DELLIS(list);
  list = 0;
  EndHighlight();
  path = 0;
}

void FILMPKTLABBR(int32_t& list) {
  int32_t held = 0;
  NIMMMARKLIS(held, kPointSlot);
  DELLIS(list);
  list = 0;
  EndHighlight();
}

void FILMPKTVWAHL(double& x, double& y, double& z, int32_t& path, int32_t& keyPoint, int32_t& previous,
                  int32_t& next) {
  path = keyPoint = previous = next = 0;
  double ox = 0, oy = 0, oz = 0;
  const int32_t k = SnapKeyPoint(x, y, ox, oy, oz, path);
  if (path < 1) return;
  x = ox, y = oy, z = oz;
  keyPoint = k;
  for (const Segment& s : SegmentsOf(path)) {
    if (s.first == k) {
      next = s.last;
      break;
    }
    if (s.last == k) previous = s.first;
  }
}

void FILMPKTPWAHL(double& x, double& y, int32_t& path, int32_t& keyPoint, int32_t& sequence, int32_t& camera) {
  path = keyPoint = sequence = camera = 0;
  double ox = 0, oy = 0, oz = 0;
  const int32_t k = SnapKeyPoint(x, y, ox, oy, oz, path);
  if (path < 1) return;
  x = ox, y = oy;
  keyPoint = k;
  const std::vector<Segment> segments = SegmentsOf(path);
  int32_t figures = 0, cursor = 0;
  ListsOf(path, figures, cursor);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    int32_t seq = 0;
    if (LISNEXT(cursor, seq) == 0) break;
    const ObjEntry e = ReadObj(seq);
    int32_t first = 0, second = 0;
    double value = 0;
    if (e.rec > 0) GETFILMSQ(e.rec, first, second, value);
    if (segments[i].first == k) {
      sequence = seq;
      camera = first;
      return;
    }
    if (i + 1 == segments.size() && segments[i].last == k) {
      sequence = seq;
      camera = second;
      return;
    }
  }
}

void MARKLISSETZ(int32_t& list, int32_t& found, const int32_t& slot, const int32_t& mode) {
  std::vector<int32_t> selected, picked;
  for (int32_t cursor = list, v = 0; LISNEXT(cursor, v) != 0;) selected.push_back(v);
  for (int32_t cursor = found, v = 0; LISNEXT(cursor, v) != 0;) picked.push_back(v);
  const auto held = [&](int32_t v) { return std::find(selected.begin(), selected.end(), v) != selected.end(); };
  if (mode == 1 && list == 0) {
    list = found;
    found = 0;
    REVLIS(list);
    PUTMARKLIS(list, slot);
    ZEIGMARKLIS(slot, 1);
    return;
  }
  if (mode == 1) {
    for (int32_t v : picked) {
      if (held(v)) continue;
      list = LISPUSH(list, v);
      selected.push_back(v);
      ZEIGMARKELEM(v, slot, 1);
    }
  } else {
    bool changed = false;
    for (int32_t v : picked) {
      if (!held(v)) continue;
      selected.erase(std::find(selected.begin(), selected.end(), v));
      ZEIGMARKELEM(v, slot, 0);
      changed = true;
    }
    if (changed) {
      DELLIS(list);
      list = 0;
      for (auto it = selected.rbegin(); it != selected.rend(); ++it) list = LISPUSH(list, *it);
    }
  }
  DELLIS(found);
  found = 0;
  PUTMARKLIS(list, slot);
}

void SUCHELEM(const int32_t& kind, const int32_t&, const int32_t&, double& x, double& y, int32_t& found) {
  found = 0;
  const bool picks = (kind >= 1 && kind <= 21) || kind == 23 || kind == 24 || kind == 26 || kind == 41 ||
                     kind == 42 || kind == 47 || (kind >= 50 && kind <= 52) || kind == 54 ||
                     (kind >= 56 && kind <= 64) || kind == 66;
  if (!picks) return;
  SetKernelSnapFilter(kind);
  double ox = 0, oy = 0, oz = 0;
  int32_t element = -1;
  KernelSnapAt(x, y, ox, oy, oz, element);
  ClearKernelSnapFilter();
  if (element <= 0) return;
  x = ox;
  y = oy;
  found = LISPUSH(0, element);
}

void WAHLELEM(const int32_t& kind, const int32_t& modeParam, int32_t& list, double& x, double& y) {
  int32_t found = 0;
  SUCHELEM(kind, modeParam, list, x, y, found);
  if (found == 0) return;
  const int32_t mode = modeParam < 1 ? 1 : ParInt(5000 + modeParam, 1);
  MARKLISSETZ(list, found, kPathSlot, mode);
}
