#include "kernel/wall_plan.h"

#include "app/InstalledService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_records.h"
#include "kernel/KernelServices.h"
#include "kernel/export2d_polygons.h"
#include "kernel/face_lists.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/plane_geometry.h"
#include "kernel/polyline_export.h"
#include "kernel/section_buffer.h"
#include "kernel/wall_export.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

KernelExportPolyline CEXPLIN{};

namespace {

constexpr double kFar = 1e10;
WallPlanOutput g_default;
WallPlanOutput* g_output = &g_default;

struct P2 {
  double x, y;
};

// The vertices of a face's closed outline (world coordinates, one per figure).
std::vector<std::array<double, 3>> FacePoints(int32_t face) {
  AreaFields a;
  Records().getArea(face, a);
  int32_t points[kMaxOutline + 1] = {}, a1[kMaxOutline + 1] = {}, a2[kMaxOutline + 1] = {}, n = 0;
  FIGLISPKT(a.outline, 0, points, a1, a2, kMaxOutline, n);
  std::vector<std::array<double, 3>> out;
  for (int32_t i = 1; i <= n; ++i) {
    std::array<double, 3> p{};
    PKTGET(points[i], p[0], p[1], p[2]);
    out.push_back(p);
  }
  return out;
}

template <class F>
void ForEachFace(const int32_t faces[9], F f) {
  for (int i = 0; i < kWallLists; ++i)
    for (int32_t cursor = faces[i], face = 0; LISNEXT(cursor, face) != 0;)
      if (face > 0) f(face);
}

// Appends a record at the point count.
bool Append(double x, double y) {
  if (CEXPLIN.count < 1) CEXPLIN.count = 1;
  const int32_t i = CEXPLIN.count;
  if (i < 1 || i > kExportPolyline) return false;
  std::fill(std::begin(CEXPLIN.record[i]), std::end(CEXPLIN.record[i]), 0.0);
  CEXPLIN.record[i][0] = x;
  CEXPLIN.record[i][1] = y;
  CEXPLIN.flag1[i] = 1;
  CEXPLIN.flag2[i] = 0;
  ++CEXPLIN.count;
  return true;
}

bool Same(const P2& a, const P2& b) { return XYGLEICH(a.x, a.y, b.x, b.y) != 0; }

bool RunBreak(int32_t i) { return CEXPLIN.flag1[i] == 0 && CEXPLIN.flag2[i] == kRunBreak; }
void MarkRunBreak(int32_t i) {
  CEXPLIN.flag1[i] = 0;
  CEXPLIN.flag2[i] = kRunBreak;
}

// The runs of records first to last, each by its first and last record.
std::vector<std::pair<int32_t, int32_t>> Runs(int32_t first, int32_t last) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  first = std::max(first, 1);
  last = std::min(last, kExportPolyline);
  if (last < first) return runs;
  int32_t start = first;
  for (int32_t i = first; i < last; ++i)
    if (RunBreak(i)) {
      runs.emplace_back(start, i);
      start = i + 1;
    }
  runs.emplace_back(start, last);
  return runs;
}

// Segments chained into runs, appended one after the other; a run ends
// where no segment is left at its end.
void AppendLoops(std::vector<std::pair<P2, P2>> segments) {
  const int32_t start = std::max(CEXPLIN.count, 1);
  while (!segments.empty()) {
    if (CEXPLIN.count > start) MarkRunBreak(CEXPLIN.count - 1);
    std::vector<P2> loop{segments.front().first, segments.front().second};
    segments.erase(segments.begin());
    for (bool found = true; found;) {
      found = false;
      for (auto it = segments.begin(); it != segments.end(); ++it)
        if (Same(it->first, loop.back()) || Same(it->second, loop.back())) {
          loop.push_back(Same(it->first, loop.back()) ? it->second : it->first);
          segments.erase(it);
          found = true;
          break;
        }
    }
    for (const P2& p : loop) Append(p.x, p.y);
  }
}

const double* Rec(int32_t i) { return CEXPLIN.record[i]; }

// Moves records from..last up by two, from the end backwards.
void OpenTwo(int32_t from, int32_t last) {
  for (int32_t k = last; k >= from; --k) {
    std::copy(std::begin(CEXPLIN.record[k]), std::end(CEXPLIN.record[k]), CEXPLIN.record[k + 2]);
    CEXPLIN.flag1[k + 2] = CEXPLIN.flag1[k];
    CEXPLIN.flag2[k + 2] = CEXPLIN.flag2[k];
  }
}

void SetRecord(int32_t i, const double* p) {
  std::fill(std::begin(CEXPLIN.record[i]), std::end(CEXPLIN.record[i]), 0.0);
  CEXPLIN.record[i][0] = p[0];
  CEXPLIN.record[i][1] = p[1];
}

struct WallRead {
  bool ok = false;
  WallFields f;
};
WallRead ReadWall(int32_t wall) {
  WallRead r;
  const ObjEntry e = ReadObj(wall);
  if (e.cls != 2 || e.type != 61 || e.rec <= 0) return r;
  Records().getWall(e.rec, r.f);
  r.ok = true;
  return r;
}

// The wall's openings through the void module; stops on a write error when asked.
void Openings(const WallFields& f, int32_t mode, int32_t kind, int32_t& error, bool stopOnError) {
  for (int32_t cursor = f.openings, obj = 0; LISNEXT(cursor, obj) != 0;) {
    const int32_t target = WANDOEFFLEER(obj);
    if (target <= 0) continue;
    int32_t e2 = 0;
    PlanOutput().LEERGRUND(target, ReadObj(target).rec, mode, kind, e2);
    if (e2 > 0) error = e2;
    if (stopOnError && error > 0) return;
  }
}

// The outline of the wall appended behind the export polyline and taken
// away again: its segment range, false on an error.
bool OutlineRange(int32_t wall, int32_t& s0, int32_t& s1, int32_t& savedCount) {
  const WallRead w = ReadWall(wall);
  if (!w.ok || EBENAUS(w.f.layer)) return false;
  savedCount = CEXPLIN.count;
  int32_t m[5] = {}, status = 0;
  PlanOutput().WANDUMRISS(wall, m, status);
  if (status != 0) {
    CEXPLIN.count = savedCount;
    return false;
  }
  s0 = m[0];
  s1 = m[4] - 1;
  return true;
}

}  // namespace

WallPlanOutput& PlanOutput() { return *g_output; }
WallPlanOutput* SetWallPlanOutput(WallPlanOutput* output) {
  return InstallService(g_output, g_default, output);
}

namespace {

// Records first to last of the export polyline into the open 2D drawing
// file, each run as a polyline element (nothing without a file).
void WritePolyline(int32_t layer, int32_t first, int32_t last, int32_t& error) {
  error = 0;
  if (CBEFEHL.export2DFile == 0) return;
  for (const auto& [from, to] : Runs(first, last)) {
    std::vector<PolylineEntry> entries;
    for (int32_t i = from; i <= to; ++i) {
      const double* r = CEXPLIN.record[i];
      entries.push_back({r[0], r[1], r[3], r[4], r[5], CEXPLIN.flag1[i], CEXPLIN.flag2[i]});
    }
    ZNGPOLYLINIEENTRIES(std::move(entries), layer, 1, 0, error);
    if (error != 0) return;
  }
}

// One record of the export polyline with its flags: the point and the
// segment that starts there.
struct Record {
  double values[6];
  int16_t pen, lineType;
};
using Run = std::vector<Record>;

Record Take(int32_t i) {
  Record r{};
  std::copy(std::begin(CEXPLIN.record[i]), std::end(CEXPLIN.record[i]), r.values);
  r.pen = CEXPLIN.flag1[i];
  r.lineType = CEXPLIN.flag2[i];
  return r;
}

void Put(int32_t i, const Record& r) {
  std::copy(std::begin(r.values), std::end(r.values), CEXPLIN.record[i]);
  CEXPLIN.flag1[i] = r.pen;
  CEXPLIN.flag2[i] = r.lineType;
}

bool Meet(const Record& a, const Record& b) {
  return XYGLEICH(a.values[0], a.values[1], b.values[0], b.values[1]) != 0;
}

bool Closed(const Run& run) { return run.size() >= 4 && Meet(run.front(), run.back()); }

// The run walked from its other end: segment k - 1 to k keeps the pen, line
// type and arc it had from k to k - 1.
void Turn(Run& run) {
  const std::size_t n = run.size();
  Run turned(run.rbegin(), run.rend());
  for (std::size_t m = 0; m < n; ++m) {
    const Record& segment = m + 1 < n ? run[n - 2 - m] : run[n - 1];
    std::copy(segment.values + 3, segment.values + 6, turned[m].values + 3);
    turned[m].pen = segment.pen;
    turned[m].lineType = segment.lineType;
  }
  run = std::move(turned);
}

}  // namespace

void WallPlanOutput::WANDUMRISS(int32_t wall, int32_t markers[5], int32_t& status) {
  status = 1;
  const WallRead w = ReadWall(wall);
  if (!w.ok) return;
  // The plan outline of the 2D export, built in the section buffer's lower
  // stack and taken over record by record.
  const int32_t savedUnt = CDBUF.DBUFUNT, savedAnz = CDBUF.DBUFANZ, savedOfs = CDBUF.DBUFOFS;
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kSectionBufferEntries;
  int32_t first = 0, ends[4] = {};
  ::WANDUMRISS(w.f.edges, kWallLists, w.f.faces, kWallLists, 0, first, ends, status);
  if (status == 0) {
    const int32_t at = CEXPLIN.count < 1 ? 1 : CEXPLIN.count;
    const int32_t n = ends[3];
    if (at + n - 1 > kExportPolyline) {
      status = 1;
    } else {
      for (int32_t i = 1; i <= n; ++i) {
        double* r = CEXPLIN.record[at + i - 1];
        const double* e = CDBUF.DBUF[i];
        r[0] = e[0];
        r[1] = e[1];
        r[2] = 0.0;
        r[3] = e[3];
        r[4] = e[4];
        r[5] = e[5];
        CEXPLIN.flag1[at + i - 1] = CDBUF.DBUFATT[i][0];
        CEXPLIN.flag2[at + i - 1] = CDBUF.DBUFATT[i][1];
      }
      CEXPLIN.count = at + n;
      markers[0] = at;
      for (int k = 0; k < 4; ++k) markers[k + 1] = at + ends[k] - 1;
    }
  }
  CDBUF.DBUFUNT = savedUnt;
  CDBUF.DBUFANZ = savedAnz;
  CDBUF.DBUFOFS = savedOfs;
}

void WallPlanOutput::WANDFLKLASS(const int32_t faces[9], int32_t& cut, int32_t& below, int32_t& above,
                                 int32_t& fourth) {
  cut = below = above = fourth = 0;
  double lo = 1e300, hi = -1e300;
  ForEachFace(faces, [&](int32_t face) {
    for (const auto& p : FacePoints(face)) {
      lo = std::min(lo, p[2]);
      hi = std::max(hi, p[2]);
    }
  });
  if (lo > hi) return;
  const double h = CEXPPOLY.referenceHeight, tol = CALLG.tolerance;
  cut = lo < h - tol && hi > h + tol ? 1 : 0;
  below = lo < CALLG.view.lowerLimit - tol ? 1 : 0;
  above = hi > CALLG.view.upperLimit + tol ? 1 : 0;
}

void WallPlanOutput::WANDSCHNITT(const int32_t faces[9], int32_t& cut, int32_t& fourth) {
  fourth = 0;
  const double h = CEXPPOLY.referenceHeight;
  std::vector<std::pair<P2, P2>> segments;
  ForEachFace(faces, [&](int32_t face) {
    const auto pts = FacePoints(face);
    std::vector<P2> crossings;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      if ((a[2] - h) * (b[2] - h) >= 0.0) continue;
      const double t = (h - a[2]) / (b[2] - a[2]);
      crossings.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
    if (crossings.size() == 2 && !Same(crossings[0], crossings[1])) segments.emplace_back(crossings[0], crossings[1]);
  });
  const int32_t before = CEXPLIN.count;
  AppendLoops(std::move(segments));
  if (CEXPLIN.count == before) cut = 0;
}

void WallPlanOutput::EXPMERGE() {
  const int32_t first = std::max(CEXPLIN.marker[0], 1), last = std::min(CEXPLIN.marker[4], kExportPolyline);
  std::vector<Run> runs;
  for (const auto& [from, to] : Runs(first, last)) {
    Run& run = runs.emplace_back();
    for (int32_t i = from; i <= to; ++i) run.push_back(Take(i));
  }
  if (runs.size() < 2) return;
  // A run takes the others on at either end until none meets it; the runs
  // before it met none of the later ones, so they stay as they are.
  for (std::size_t i = 0; i < runs.size(); ++i)
    for (bool joined = true; joined && !Closed(runs[i]);) {
      joined = false;
      for (std::size_t j = i + 1; j < runs.size() && !joined; ++j) {
        Run& a = runs[i];
        Run& b = runs[j];
        if (Closed(b)) continue;
        if (Meet(a.back(), b.front())) {
        } else if (Meet(a.back(), b.back())) {
          Turn(b);
        } else if (Meet(a.front(), b.back())) {
          std::swap(a, b);
        } else if (Meet(a.front(), b.front())) {
          Turn(b);
          std::swap(a, b);
        } else {
          continue;
        }
        // The joint once, with the segment that leaves it.
        a.pop_back();
        a.insert(a.end(), b.begin(), b.end());
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  int32_t at = first;
  for (const Run& run : runs) {
    if (at > first) MarkRunBreak(at - 1);
    for (const Record& r : run) Put(at++, r);
  }
  if (RunBreak(at - 1)) CEXPLIN.flag1[at - 1] = CEXPLIN.flag2[at - 1] = 0;
  const int32_t newLast = at - 1;
  for (int k = 1; k < 5; ++k)
    CEXPLIN.marker[k] = CEXPLIN.marker[k] >= last ? newLast : std::min(CEXPLIN.marker[k], newLast);
  CEXPLIN.count = newLast + 1;
}

void WallPlanOutput::EXPSCHLIESS(int32_t& added) {
  const auto runs = Runs(CEXPLIN.marker[0], CEXPLIN.marker[4]);
  for (const auto& [from, to] : runs)
    if (to - from >= 3 && XYGLEICH(Rec(from)[0], Rec(from)[1], Rec(to)[0], Rec(to)[1]) != 0) {
      CEXPLIN.record[to][0] = CEXPLIN.record[from][0];
      CEXPLIN.record[to][1] = CEXPLIN.record[from][1];
    }
  added = runs.empty() ? 0 : static_cast<int32_t>(runs.size()) - 1;
}
// The outline goes into the open 2D drawing as a polyline on the current
// layer (nothing without one).
void WallPlanOutput::EXPAUSGABE(int32_t first, int32_t last, int32_t) {
  int32_t error = 0;
  WritePolyline(CBEFEHL.currentLayer, first, last, error);
}
// The faces below or above the band go nowhere here: the 2D export writes
// a wall's faces through ZNGWAND, the screen's plan draws them.
void WallPlanOutput::KOERPERSCHNITT(const int32_t*, int32_t, int32_t, int32_t) {}
void WallPlanOutput::ZNGPOLYLINIE(int32_t layer, int32_t first, int32_t last, int32_t& error) {
  WritePolyline(layer, first, last, error);
}
void WallPlanOutput::EXPFLAECHE(int32_t, int32_t, int32_t& temporary, int32_t& typeCode) {
  temporary = 0;
  typeCode = 0;
}
// Reached only for the temporary opening that an EXPFLAECHE made; the
// default makes none, and so does the screen's plan output.
void WallPlanOutput::ZNGWANDDB(int32_t) {}
void WallPlanOutput::LEERGRUND(int32_t, int32_t, int32_t, int32_t, int32_t& error) { error = 0; }
void WallPlanOutput::GESCHSCHNITT(double& below, double& above) { Services().GESCHSCHNITT(below, above); }

int32_t SEGAUFSEG(const double* p, const double* q, const double* s, const double* t) {
  if (XYGLEICH(s[0], s[1], t[0], t[1]) != 0) return 0;
  const double tol = 1e-6;
  if (std::fabs(ABSTLIN2D(p[0], p[1], s[0], s[1], t[0], t[1])) > tol) return 0;
  if (std::fabs(ABSTLIN2D(q[0], q[1], s[0], s[1], t[0], t[1])) > tol) return 0;
  const double dx = t[0] - s[0], dy = t[1] - s[1];
  const double len2 = dx * dx + dy * dy, len = std::sqrt(len2);
  auto along = [&](const double* a) { return ((a[0] - s[0]) * dx + (a[1] - s[1]) * dy) / len; };
  const double a = along(p), b = along(q);
  return a >= -tol && a <= len + tol && b >= -tol && b <= len + tol ? 1 : 0;
}

void WANDGRUND(const int32_t& wall, const int32_t& mode, const int32_t& kind, int32_t& error) {
  error = 0;
  const WallRead w = ReadWall(wall);
  if (!w.ok || EBENAUS(w.f.layer)) return;
  const WallFields& f = w.f;
  SETEBENE(f.layer);
  const double savedLower = CALLG.view.lowerLimit, savedUpper = CALLG.view.upperLimit;
  const int32_t savedKind = CEXPPOLY.viewId;
  CEXPPOLY.viewId -= 2;
  const double h = CEXPPOLY.referenceHeight;
  double below = 0, above = 0;
  PlanOutput().GESCHSCHNITT(below, above);
  if (!(below > 1e-6)) below = 0;
  if (!(above > 1e-6)) above = 0;
  CALLG.view.lowerLimit = h - below;
  CALLG.view.upperLimit = h + above;

  int32_t cut = 0, isBelow = 0, isAbove = 0, fourth = 0;
  PlanOutput().WANDFLKLASS(f.faces, cut, isBelow, isAbove, fourth);
  CEXPLIN.count = 1;
  CEXPLIN.limit = kExportPolyline;
  if (cut != 0) PlanOutput().WANDSCHNITT(f.faces, cut, fourth);
  const int32_t n = CEXPLIN.count;
  CEXPLIN.marker[0] = 1;
  for (int i = 1; i < 5; ++i) CEXPLIN.marker[i] = n - 1;
  CEXPLIN.runs = 1;

  if (cut == 0 || fourth != 0) {
    CEXPLIN.faceValues[0] = CEXPLIN.faceValues[1] = -1.0;
    CEXPLIN.faceMarkers[0] = 1;
    CEXPLIN.faceMarkers[1] = n - 1;
    for (int i = 2; i < 5; ++i) CEXPLIN.faceMarkers[i] = -1;
    CEXPLIN.faceWords[0] = CEXPLIN.faceWords[1] = 1;
    const bool plain = kind == 1 || kind == 3;
    if (isBelow != 0) {
      CALLG.view.lowerLimit = h - kFar;
      CALLG.view.upperLimit = h;
      PlanOutput().KOERPERSCHNITT(f.faces, plain ? 6 : kind, mode, f.layer);
    }
    if (isAbove != 0) {
      CALLG.view.lowerLimit = h;
      CALLG.view.upperLimit = h + kFar;
      PlanOutput().KOERPERSCHNITT(f.faces, plain ? 7 : kind, mode, f.layer);
    }
  }
  CALLG.view.lowerLimit = savedLower;
  CALLG.view.upperLimit = savedUpper;
  CEXPPOLY.viewId = savedKind;

  if (n <= 1 && mode != 1) return;
  CEXPLIN.runs = 1;
  if (fourth == 0) {
    PlanOutput().EXPMERGE();
    int32_t added = 0;
    PlanOutput().EXPSCHLIESS(added);
    CEXPLIN.runs += added;
  }
  CEXPLIN.limit = kExportPolyline;
  Openings(f, mode, kind, error, true);
  if (error > 0) return;
  if (mode == 0) {
    SETEBENE(f.layer);
    PlanOutput().EXPAUSGABE(1, CEXPLIN.marker[4], kind);
    return;
  }
  int32_t temporary = 0, typeCode = 0;
  if (CEXPLIN.runs > 0)
    PlanOutput().ZNGPOLYLINIE(f.layer, 1, CEXPLIN.marker[4], error);
  else
    PlanOutput().EXPFLAECHE(f.layer, ReadObj(wall).rec, temporary, typeCode);
  if (mode == 1 && temporary > 0) {
    if (typeCode == 24) PlanOutput().ZNGWANDDB(temporary);
    DELREC(2, typeCode, temporary);
  }
}

void WANDGRUNDZEIG(const int32_t& wall, const int32_t& kind, int32_t& status) {
  status = 1;
  const WallRead w = ReadWall(wall);
  if (!w.ok || EBENAUS(w.f.layer)) return;
  SETEBENE(w.f.layer);
  int32_t m[5] = {};
  // The wall's own drawing starts a polyline of its own.
  CEXPLIN.count = 1;
  PlanOutput().WANDUMRISS(wall, m, status);
  if (status == 1) {
    WANDGRUND(wall, 0, kind, status);
    return;
  }
  if (status != 0) return;
  CEXPLIN.count = m[4] + 1;
  CEXPLIN.limit = kExportPolyline;
  for (int i = 0; i < 5; ++i) CEXPLIN.marker[i] = m[i];
  CEXPLIN.runs = 0;
  if (m[4] >= 1) {
    int32_t added = 0;
    PlanOutput().EXPSCHLIESS(added);
    CEXPLIN.limit = kExportPolyline;
    int32_t error = 0;
    Openings(w.f, 0, kind, error, false);
    WANDANSCHLAUS(w.f.joins, w.f.material);
  }
  SETEBENE(w.f.layer);
  PlanOutput().EXPAUSGABE(1, CEXPLIN.marker[4], kind);
}

void WANDKANTMARK(const int32_t& wall, const int32_t& code) {
  int32_t s0 = 0, s1 = 0, saved = 0;
  if (!OutlineRange(wall, s0, s1, saved)) return;
  const int32_t from = code == 1 ? CEXPLIN.marker[1] : CEXPLIN.marker[3];
  const int32_t to = (code == 1 ? CEXPLIN.marker[2] : CEXPLIN.marker[4]) - 1;
  for (int32_t i = from; i <= to; ++i)
    for (int32_t j = s0; j <= s1 && !RunBreak(i); ++j)
      if (SEGAUFSEG(Rec(i), Rec(i + 1), Rec(j), Rec(j + 1)) != 0 ||
          SEGAUFSEG(Rec(j), Rec(j + 1), Rec(i), Rec(i + 1)) != 0) {
        CEXPLIN.flag1[i] = 0;
        CEXPLIN.flag2[i] = 1;
        break;
      }
  CEXPLIN.count = saved;
}

void WANDKANTTEIL(const int32_t& wall, const int32_t&) {
  int32_t s0 = 0, s1 = 0, saved = 0;
  if (!OutlineRange(wall, s0, s1, saved)) return;
  // The wall's outline lies behind the export's records, which move up as
  // they split: it is copied out first.
  std::vector<std::array<double, 2>> outline;
  for (int32_t j = s0; j <= s1 + 1; ++j) outline.push_back({Rec(j)[0], Rec(j)[1]});
  CEXPLIN.count = saved;
  for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
    const double* ks = outline[k].data();
    const double* ke = outline[k + 1].data();
    for (int32_t i = CEXPLIN.marker[0]; i < CEXPLIN.marker[4]; ++i) {
      if (CEXPLIN.flag1[i] == 0) continue;
      const double* a = Rec(i);
      const double* b = Rec(i + 1);
      if (SEGAUFSEG(a, b, ks, ke) != 0) {
        // Wholly shared: no pieces of no length, the segment itself is flagged.
        CEXPLIN.flag1[i] = 0;
        CEXPLIN.flag2[i] = 1;
        continue;
      }
      if (SEGAUFSEG(ks, ke, a, b) == 0) continue;
      if (CEXPLIN.marker[4] + 2 > kExportPolyline) return;
      // The shared piece's ends in the segment's own direction.
      const double dx = b[0] - a[0], dy = b[1] - a[1];
      const bool turned = (ke[0] - ks[0]) * dx + (ke[1] - ks[1]) * dy < 0;
      const double p[2] = {turned ? ke[0] : ks[0], turned ? ke[1] : ks[1]};
      const double q[2] = {turned ? ks[0] : ke[0], turned ? ks[1] : ke[1]};
      OpenTwo(i + 1, CEXPLIN.marker[4]);
      for (int32_t& m : CEXPLIN.marker)
        if (m > i) m += 2;
      CEXPLIN.count += 2;
      SetRecord(i + 1, p);
      SetRecord(i + 2, q);
      CEXPLIN.flag1[i + 2] = CEXPLIN.flag1[i];
      CEXPLIN.flag2[i + 2] = CEXPLIN.flag2[i];
      CEXPLIN.flag1[i + 1] = 0;
      CEXPLIN.flag2[i + 1] = CEXPLIN.flag2[i] > 256 ? 513 : 1;
    }
  }
}

void WANDANSCHLAUS(const int32_t& connections, const int32_t& value) {
  int32_t cursor = connections, code = 0, element = 0;
  while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, element) != 0) {
    const int32_t c = WANDANSCHLCODE(code, element, value);
    if (c >= 1 && c <= 16)
      WANDKANTMARK(element, c);
    else if (c >= 17 && c <= 32)
      WANDKANTTEIL(element, c - 16);
  }
}
