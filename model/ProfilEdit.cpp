#include "model/ProfilEdit.h"

#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/points.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/marker_points.h"
#include "kernel/dispatch.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "kernel/undo_journal.h"
#include "kernel/object_table.h"
#include "kernel/profile_file.h"
#include "kernel/undo_journal.h"
#include "model/AoProfil.h"
#include "model/ProfilModule.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kSelectionSlot = 4;

std::vector<int32_t> Profiles(int32_t selection) {
  std::vector<int32_t> out;
  for (int32_t cursor = selection, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == Ao::Profil::kObjClass && e.type == Ao::Profil::kTypeCode && e.act > 0) out.push_back(obj);
  }
  return out;
}

// Takes the selection out of its marker slot; false (and the list freed)
// when it holds no profile.
bool TakeSelection(int32_t& selection, std::vector<int32_t>& profiles) {
  int32_t slotList = 0;
  NIMMMARKLIS(slotList, kSelectionSlot);
  if (slotList > 0 && slotList != selection) DELLIS(slotList);
  profiles = Profiles(selection);
  if (selection > 0) DELLIS(selection);
  selection = 0;
  return !profiles.empty();
}

// The old objects out of the drawing, the new ones in; one undo step.
void Replace(const std::vector<int32_t>& old, int32_t made) {
  int32_t oldList = 0;
  for (auto it = old.rbegin(); it != old.rend(); ++it) oldList = LISPUSH(oldList, *it);
  UNDOANF();
  UNDOPUSH(kUndoReplaced, made, oldList);
  UNDOENDE();
}

}  // namespace

void PROFNEUWAHL(int32_t& selection) {
  std::vector<int32_t> profiles;
  if (!TakeSelection(selection, profiles)) return;
  int32_t error = 0;
  PROFLESEN(error);
  if (error != 0) {
    Services().MELDUNG(error < 10000 ? error + 10000 : error);
    return;
  }
  int32_t made = 0;
  for (const int32_t obj : profiles) {
    const ObjEntry e = ReadObj(obj);
    PROFLESEN(error);
    int32_t zero = 0;
    PKTSETTAG(zero, zero);
    int32_t record = 0;
    PROFNEUDEF(e.rec, record);
    Services().ZEIGELEM(obj, 0);
    AUSOBJ(obj);
    if (record <= 0) continue;
    int32_t fresh = 0;
    NEWOBJ(fresh, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, record);
    ADDOBJ(fresh);
    Services().ZEIGELEM(fresh, 1);
    made = LISPUSH(made, fresh);
  }
  REVLIS(made);
  Replace(profiles, made);
}

void PROFLOESEN(int32_t& selection) {
  std::vector<int32_t> profiles;
  if (!TakeSelection(selection, profiles)) return;
  int32_t zero = 0;
  PKTSETTAG(zero, zero);
  int32_t made = 0;
  for (const int32_t obj : profiles) {
    const ObjEntry e = ReadObj(obj);
    int32_t parts = 0;
    PROFLOES(e.rec, parts);
    Services().ZEIGELEM(obj, 0);
    AUSOBJ(obj);
    for (int32_t cursor = parts, part = 0; LISNEXT(cursor, part) != 0;) {
      ADDOBJ(part);
      Services().ZEIGELEM(part, 1);
      made = LISPUSH(made, part);
    }
    DELLIS(parts);
  }
  REVLIS(made);
  Replace(profiles, made);
}

std::vector<int32_t> PathVertices(int32_t path) {
  std::vector<int32_t> vertices;
  int32_t last = 0;
  for (int32_t cursor = path, figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
    if (n < 1) continue;
    vertices.push_back(pts[0]);
    last = pts[n - 1];
  }
  if (last > 0) vertices.push_back(last);
  return vertices;
}

namespace {

void MarkPoint(int32_t point, int32_t kind) {
  double x = 0, y = 0, z = 0;
  PKTGET(point, x, y, z);
  MARKPKT(x, y, z, kind);
}

constexpr int32_t kMarkRemoved = 3;

// Takes the last picked point off the pick list and clears its mark; a
// point the run inserted goes with it.
void DropLastPick(int32_t& points, bool inserted) {
  int32_t p = 0;
  points = LISPOP(points, p);
  MarkPoint(p, kMarkRemoved);
  if (inserted) PKTLOES(p);
}

// One step back in a pick run; with no pick left the run has no profile.
void StepBack(int32_t& profile, int32_t& points, int32_t& count, bool inserted) {
  if (count > 0 && points > 0) {
    DropLastPick(points, inserted);
    --count;
  }
  if (count <= 0) {
    count = 0;
    profile = 0;
  }
}

}  // namespace

void PROFPDELZURUECK(int32_t& profile, int32_t& points, int32_t& count) { StepBack(profile, points, count, false); }

void PROFPDELRESET(int32_t& points) {
  while (points > 0) DropLastPick(points, false);
}

void PROFPDELENDE(int32_t& profile, int32_t& points, int32_t& count) {
  if (profile > 0 && points > 0) {
    std::vector<int32_t> kept;
    for (const int32_t v : PathVertices(GETATT(profile, 11)))
      if (FINDLIS(points, v) == 0) kept.push_back(v);
    ReplaceProfilePath(profile, kept);
  }
  PROFPDELRESET(points);
  profile = 0;
  count = 0;
}

void ReplaceProfilePath(int32_t profile, const std::vector<int32_t>& vertices) {
  const ObjEntry e = ReadObj(profile);
  const int32_t path = GETATT(profile, 11);
  int32_t sub = 0, pen = 1, lineType = 1, pts[5] = {};
  int32_t first = 0, cursor = path;
  if (LISNEXT(cursor, first) != 0) Records().getFig(first, sub, pen, lineType, pts, 5);
  int32_t made = 0;
  if (vertices.size() >= 2) {
    int32_t newPath = 0;
    for (size_t i = vertices.size() - 1; i > 0; --i) {
      PKTREF(vertices[i - 1]);
      PKTREF(vertices[i]);
      const int32_t ends[2] = {vertices[i - 1], vertices[i]};
      newPath = LISPUSH(newPath, Records().putLine(pen, lineType, ends));
    }
    int32_t record = 0;
    PROFUPD(e.rec, newPath, record);
    if (record > 0) {
      int32_t fresh = 0;
      NEWOBJ(fresh, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, record);
      made = LISPUSH(made, fresh);
    }
  }
  Services().ZEIGELEM(profile, 0);
  AUSOBJ(profile);
  for (int32_t c = made, obj = 0; LISNEXT(c, obj) != 0;) {
    ADDOBJ(obj);
    Services().ZEIGELEM(obj, 1);
  }
  Replace({profile}, made);
}

void PROFPEINZURUECK(int32_t& profile, int32_t& points, int32_t& count) { StepBack(profile, points, count, true); }

void PROFPEINRESET(int32_t& points) {
  while (points > 0) DropLastPick(points, true);
}

void PROFPEINENDE(int32_t& profile, int32_t& points, int32_t& count) {
  if (profile > 0 && count > 0) {
    const std::vector<int32_t> path = PathVertices(GETATT(profile, 11));
    std::vector<int32_t> fresh;
    for (int32_t cursor = points, p = 0; LISNEXT(cursor, p) != 0;) fresh.insert(fresh.begin(), p);
    std::vector<bool> taken(fresh.size(), false);
    const auto at = [](int32_t p) {
      std::array<double, 3> v{};
      PKTGET(p, v[0], v[1], v[2]);
      return v;
    };
    const auto dist = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
      return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    };
    std::vector<int32_t> result;
    if (!path.empty()) result.push_back(path.front());
    for (size_t k = 1; k < path.size(); ++k) {
      const auto a = at(path[k - 1]), b = at(path[k]);
      const double ab = dist(a, b);
      for (;;) {
        size_t best = fresh.size();
        double bestDistance = 1e10;
        for (size_t i = 0; i < fresh.size(); ++i) {
          if (taken[i]) continue;
          const auto p = at(fresh[i]);
          const double ap = dist(a, p);
          if (std::fabs(ap + dist(p, b) - ab) < 1e-6 && ap < bestDistance) {
            best = i;
            bestDistance = ap;
          }
        }
        if (best == fresh.size()) break;
        taken[best] = true;
        result.push_back(fresh[best]);
      }
      result.push_back(path[k]);
    }
    for (const int32_t p : fresh) MarkPoint(p, kMarkRemoved);
    ReplaceProfilePath(profile, result);
    // The lines hold the new points now; the list gives its references up.
    while (points > 0) {
      int32_t p = 0;
      points = LISPOP(points, p);
      PKTLOES(p);
    }
  }
  PROFPEINRESET(points);
  profile = 0;
  count = 0;
}


void PROFSCHNLIN(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& line) {
  line = 0;
  if (!(std::hypot(x2 - x1, y2 - y1) > 1e-9)) return;
  int32_t ends[2] = {};
  NEWPKT(x1, y1, 0.0, ends[0]);
  NEWPKT(x2, y2, 0.0, ends[1]);
  line = Records().putLine(1, 1, ends);
  Services().ZEIGELEM(line, 1);
}

void PROFSCHNLINLOES(int32_t& line) {
  if (line > 0) {
    Services().ZEIGELEM(line, 0);
    LOESOBJ(line);
  }
  line = 0;
}

void PROFABSCHLRES(int32_t& list, int32_t& endMarker, int32_t& line) {
  if (endMarker > 0) MARKPKTLOES(endMarker);
  endMarker = 0;
  PROFSCHNLINLOES(line);
  RESWAHL(list);
}

namespace {

constexpr int32_t kNoIntersection = 10016;

// A copy of the profile with points of its own, not yet in the drawing.
int32_t OwnCopy(int32_t obj) {
  KernelManipulation& manip = CALLG.manip;
  const KernelManipulation saved = manip;
  manip.mode = 4;
  manip.orientation = 0;
  for (int i = 0; i < 16; ++i) manip.matrix[i] = i % 5 == 0 ? 1.0 : 0.0;
  int32_t zero = 0;
  PKTSETTAG(zero, zero);
  IDXSETTAG(zero, zero);
  const ObjEntry e = ReadObj(obj);
  const int32_t copy = KOPELE(obj, e.cls, e.type, e.rec);
  manip = saved;
  return copy;
}

// The new path end where the end figure's carrier meets the cut line, and a
// point one step across the line from it; false when there is none.
bool CutEnd(int32_t endFigure, int32_t endSide, int32_t line, int32_t& end, int32_t& across) {
  int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {}, cut[5] = {};
  const int32_t n = Records().getFig(endFigure, sub, pen, lineType, pts, 5);
  if (n < 2 || Records().getFig(line, sub, pen, lineType, cut, 5) < 2) return false;
  double a[3], b[3], c[3], d[3];
  // a the end segment's inner point, b the path end (view coordinates).
  GETPKT(endSide == 1 ? pts[n - 1] : pts[0], a[0], a[1], a[2]);
  GETPKT(endSide == 1 ? pts[0] : pts[n - 1], b[0], b[1], b[2]);
  GETPKT(cut[0], c[0], c[1], c[2]);
  GETPKT(cut[1], d[0], d[1], d[2]);
  const double ux = b[0] - a[0], uy = b[1] - a[1], vx = d[0] - c[0], vy = d[1] - c[1];
  const double denom = ux * vy - uy * vx;
  const double scale = std::hypot(ux, uy) * std::hypot(vx, vy);
  if (!(std::fabs(denom) > 1e-9 * scale)) return false;
  const double t = ((c[0] - a[0]) * vy - (c[1] - a[1]) * vx) / denom;
  if (!(t * std::hypot(ux, uy) > 1e-6)) return false;
  NEWPKT(a[0] + t * ux, a[1] + t * uy, a[2] + t * (b[2] - a[2]), end);
  // Across the cut line in the picture plane, in the world.
  const double l = std::hypot(vx, vy);
  double o[3], q[3], p[3];
  ANSWELT(0.0, 0.0, 0.0, o[0], o[1], o[2]);
  ANSWELT(-vy / l, vx / l, 0.0, q[0], q[1], q[2]);
  PKTGET(end, p[0], p[1], p[2]);
  PKTNEU(p[0] + q[0] - o[0], p[1] + q[1] - o[1], p[2] + q[2] - o[2], across);
  return true;
}

}  // namespace

void PROFABSCHLENDE(int32_t& list, const int32_t& endFigure, const int32_t& endSide, const int32_t& line) {
  int32_t obj = 0;
  if (int32_t cursor = list; LISNEXT(cursor, obj) == 0 || obj <= 0 || endFigure <= 0) return;
  const ObjEntry e = ReadObj(obj);
  if (e.cls != Ao::Profil::kObjClass || e.type != Ao::Profil::kTypeCode || e.act <= 0) return;
  const int32_t side = endSide == 1 ? 1 : 2;
  int32_t end = 0, across = 0;
  if (line > 0 && !CutEnd(endFigure, side, line, end, across)) {
    Services().MELDUNG(kNoIntersection);
    return;
  }
  if (line <= 0) {
    // A square closure already: nothing changes.
    int32_t probe = 0;
    PROFABSCHL(e.rec, side, 0, 0, probe);
    if (probe <= 0) return;
    for (int32_t cursor = probe, point = 0, replacement = 0;
         LISNEXT(cursor, point) != 0 && LISNEXT(cursor, replacement) != 0;)
      PKTLOES(replacement);
    DELLIS(probe);
  }
  const int32_t copy = OwnCopy(obj);
  if (copy <= 0) {
    if (end > 0) PKTLOES(end);
    if (across > 0) PKTLOES(across);
    return;
  }
  int32_t pairs = 0;
  PROFABSCHL(ReadObj(copy).rec, side, end, across, pairs);
  if (pairs <= 0) {
    LOESOBJ(copy);
    return;
  }
  int32_t copies = LISPUSH(0, copy);
  ERSPKTTAUSCHLIS(pairs, copies);
  DELLIS(copies);
  // The replaced points are the copy's own and go with the pairs.
  for (int32_t cursor = pairs, replacement = 0, point = 0;
       LISNEXT(cursor, replacement) != 0 && LISNEXT(cursor, point) != 0;)
    PKTLOES(point);
  DELLIS(pairs);
  Services().ZEIGELEM(obj, 0);
  AUSOBJ(obj);
  ADDOBJ(copy);
  Services().ZEIGELEM(copy, 1);
  Replace({obj}, LISPUSH(0, copy));
}
