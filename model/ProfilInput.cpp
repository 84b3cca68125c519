#include "model/ProfilInput.h"

#include "kernel/KernelServices.h"
#include "kernel/body_input.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/profile_file.h"
#include "kernel/profile_sweep.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "model/AoArc.h"
#include "model/AoProfil.h"
#include "model/KernelAccess.h"
#include "model/ProfilModule.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr int32_t kLineType = 1;
constexpr int32_t kCcwArc = 3;
constexpr double kSame = 1e-6;
// Redraws every marker point.
constexpr int32_t kAllMarkers = 999;

struct Vp {
  double x = 0, y = 0, z = 0;
};

Vp ViewAt(int32_t n) {
  Vp p;
  GETPKT(n, p.x, p.y, p.z);
  return p;
}

bool SamePlan(const Vp& a, const Vp& b) { return std::fabs(a.x - b.x) < kSame && std::fabs(a.y - b.y) < kSame; }

// A new point at view coordinates.
int32_t NewViewPoint(double x, double y, double z) {
  int32_t n = 0;
  PKTNEU(0.0, 0.0, 0.0, n);
  PUTPKT(n, x, y, z);
  return n;
}

void FigurePoints(int32_t figure, int32_t& type, int32_t& pen, int32_t& lineType, int32_t points[5], int32_t& n) {
  n = Records().getFig(figure, type, pen, lineType, points, 5);
}

int32_t Newest(int32_t figures) {
  int32_t cursor = figures, figure = 0;
  LISNEXT(cursor, figure);
  return figure;
}

void ShowMessage(int32_t error) { Services().MELDUNG(error < 10000 ? error + 10000 : error); }

}  // namespace

void PROFBOGEN(const int32_t& arc, int32_t& segments, int32_t& count) {
  int32_t type = 0, pen = 0, lineType = 0, pts[5] = {}, n = 0;
  FigurePoints(arc, type, pen, lineType, pts, n);
  if (n < 3) return;
  const int32_t first = pts[0], last = pts[2];
  const Vp p0 = ViewAt(first), c = ViewAt(pts[1]), p2 = ViewAt(last);
  if ((p0.x == c.x && p0.y == c.y) || (p2.x == c.x && p2.y == c.y)) return;
  double parts = Services().GETPAR(73);
  if (!(parts >= 1.0)) parts = 1.0;
  double step = 2.0 * std::numbers::pi / parts;
  const auto angle = [&](const Vp& p) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    if (a < 0.0) a += 2.0 * std::numbers::pi;
    return a;
  };
  double a1 = angle(p0), a2 = angle(p2);
  const bool ccw = type == kCcwArc;
  // Whole parts of a ratio, robust against a ratio that is a whole number
  // up to rounding.
  const auto whole = [](double v) { return static_cast<int32_t>(std::floor(v + 1e-9)); };
  std::vector<int32_t> lines;
  int32_t current = first;
  double vx = p0.x - c.x, vy = p0.y - c.y;
  int32_t rounds = 0;
  if (SamePlan(p0, p2)) {
    if (!ccw) step = -step;
    rounds = whole(2.0 * std::numbers::pi / std::fabs(step));
  } else {
    const double r = std::hypot(p0.x - c.x, p0.y - c.y);
    double a = 0.0;
    if (ccw) {
      if (a1 >= a2) a2 += 2.0 * std::numbers::pi;
      a = std::min((whole(a1 / step) + 1) * step, a2);
    } else {
      if (a2 >= a1) a1 += 2.0 * std::numbers::pi;
      a = std::max(whole(a1 / step) * step, a2);
    }
    const Vp pa{c.x + r * std::cos(a), c.y + r * std::sin(a), c.z};
    if (!SamePlan(pa, p0)) {
      const int32_t next = SamePlan(pa, p2) ? last : NewViewPoint(pa.x, pa.y, pa.z);
      lines.push_back(NewLineOn(pen, lineType, current, next));
      if (next != last) PKTLOES(next);
      current = next;
      vx = pa.x - c.x;
      vy = pa.y - c.y;
    }
    if (ccw) {
      rounds = whole((a2 - a) / step);
    } else {
      step = -step;
      rounds = whole((a - a2) / std::fabs(step));
    }
  }
  const double cs = std::cos(step), sn = std::sin(step);
  for (int32_t i = 1; i <= rounds && current != last; ++i) {
    const double nx = vx * cs - vy * sn, ny = vx * sn + vy * cs;
    vx = nx;
    vy = ny;
    const Vp pos{c.x + vx, c.y + vy, c.z};
    const int32_t next = i == rounds && SamePlan(pos, p2) ? last : NewViewPoint(pos.x, pos.y, pos.z);
    lines.push_back(NewLineOn(pen, lineType, current, next));
    if (next != last) PKTLOES(next);
    current = next;
  }
  if (current != last && !SamePlan(ViewAt(current), p2)) {
    lines.push_back(NewLineOn(pen, lineType, current, last));
  } else if (current != last && !lines.empty()) {
    // The last chord ends on the arc's own end point.
    int32_t lt = 0, lpen = 0, ltype = 0, lpts[5] = {}, ln = 0;
    FigurePoints(lines.back(), lt, lpen, ltype, lpts, ln);
    int32_t cls = 0, t = 0, act = 0, rec = 0;
    GETOBJ(lines.back(), cls, t, act, rec);
    const int32_t ends[2] = {lpts[0], last};
    PKTREF(last);
    Records().updLine(rec, lpen, ltype, ends);
    PKTLOES(lpts[1]);
  }
  DELRECOBJ(arc);
  // A rising arc: the heights grow with the plan length covered.
  if (std::fabs(p2.z - p0.z) > 0.0 && !lines.empty()) {
    double total = 0.0;
    std::vector<double> lengths;
    for (const int32_t line : lines) {
      int32_t lt = 0, lpen = 0, ltype = 0, lpts[5] = {}, ln = 0;
      FigurePoints(line, lt, lpen, ltype, lpts, ln);
      const Vp a = ViewAt(lpts[0]), b = ViewAt(lpts[1]);
      lengths.push_back(std::hypot(b.x - a.x, b.y - a.y));
      total += lengths.back();
    }
    const double slope = total > 0.0 ? (p2.z - p0.z) / total : 0.0;
    double run = 0.0;
    for (size_t k = 0; k < lines.size(); ++k) {
      run += lengths[k];
      int32_t lt = 0, lpen = 0, ltype = 0, lpts[5] = {}, ln = 0;
      FigurePoints(lines[k], lt, lpen, ltype, lpts, ln);
      const Vp b = ViewAt(lpts[1]);
      PUTPKT(lpts[1], b.x, b.y, p0.z + run * slope);
    }
  }
  for (const int32_t line : lines) {
    segments = LISPUSH(segments, line);
    ++count;
  }
}

void PROFSEGNEU(int32_t& figures, int32_t& endPoint, const int32_t& n, int32_t& steps, int32_t& error) {
  error = 0;
  if (figures <= 0) {
    CALLG.wallInput.WFIGLISSAV = figures;
    return;
  }
  ProfileWork& work = ProfileWorkBlock();
  if (steps <= 0) {
    std::memcpy(work.worldToLocal, CALLG.view.worldToView, sizeof work.worldToLocal);
    std::memcpy(work.localToWorld, CALLG.view.viewToWorld, sizeof work.localToWorld);
  }
  int32_t made = 0;
  if (n == 4) {
    // The rectangle's closing corner becomes a point of its own.
    const int32_t newest = Newest(figures);
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(newest, cls, type, act, rec);
    int32_t pen = 0, lineType = 0, pts[2] = {};
    Records().getLine(rec, pen, lineType, pts);
    const Vp p = ViewAt(pts[1]);
    const int32_t fresh = NewViewPoint(p.x, p.y, p.z);
    const int32_t ends[2] = {pts[0], fresh};
    Records().updLine(rec, pen, lineType, ends);
    PKTLOES(pts[1]);
    made = 4;
  } else if (n == 1) {
    int32_t figure = 0;
    figures = LISPOP(figures, figure);
    Services().ZEIGELEM(figure, 0);
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(figure, cls, type, act, rec);
    if (type == kLineType) {
      int32_t pen = 0, lineType = 0, pts[2] = {};
      Records().getLine(rec, pen, lineType, pts);
      const Vp a = ViewAt(pts[0]), b = ViewAt(pts[1]);
      if (KOORDGLEICH(a.x, a.y, a.z, b.x, b.y, b.z) != 0) {
        DELRECOBJ(figure);
      } else {
        figures = LISPUSH(figures, figure);
        made = 1;
      }
    } else {
      const double z = Services().GETPAR(CBEFEHL.EINGZPAR);
      {
        Ao::ByObject<Ao::Arc> a(figure);
        const Vp e = ViewAt(a.object.end);
        if (a.object.start == a.object.end) {
          // A full circle ends on a point of its own.
          const int32_t fresh = NewViewPoint(e.x, e.y, z);
          PKTLOES(a.object.end);
          a.object.end = fresh;
          a.object.Update();
        } else {
          PUTPKT(a.object.end, e.x, e.y, z);
        }
      }
      int32_t segments = 0, count = 0;
      PROFBOGEN(figure, segments, count);
      if (count == 0) {
        // An arc without a radius adds nothing to the path.
        DELRECOBJ(figure);
      }
      REVLIS(segments);
      for (int32_t cursor = segments, line = 0; LISNEXT(cursor, line) != 0;) figures = LISPUSH(figures, line);
      DELLIS(segments);
      made = count;
    }
  }
  if (figures > 0) {
    int32_t type = 0, pen = 0, lineType = 0, pts[5] = {}, count = 0;
    FigurePoints(Newest(figures), type, pen, lineType, pts, count);
    if (count > 0) endPoint = pts[count - 1];
  }
  if (made > 0) {
    steps = LISPUSH(steps, made);
    int32_t cursor = figures, figure = 0;
    for (int32_t k = 0; k < made && LISNEXT(cursor, figure) != 0; ++k) Services().ZEIGELEM(figure, 1);
  }
  CALLG.wallInput.WFIGLISSAV = figures;
}

void PROFSEGLOES(int32_t& figures, int32_t& endPoint, int32_t& steps) {
  if (figures <= 0) {
    CALLG.wallInput.WFIGLISSAV = figures;
    return;
  }
  Services().ZEIGMARKPKT(kAllMarkers);
  int32_t k = 1;
  if (steps > 0) steps = LISPOP(steps, k);
  for (int32_t i = 0; i < k && figures > 0; ++i) {
    int32_t figure = 0;
    figures = LISPOP(figures, figure);
    Services().ZEIGELEM(figure, 0);
    int32_t type = 0, pen = 0, lineType = 0, pts[5] = {}, count = 0;
    FigurePoints(figure, type, pen, lineType, pts, count);
    if (count > 0) endPoint = pts[0];
    LOESOBJ(figure);
  }
  Services().ZEIGMARKPKT(kAllMarkers);
  CALLG.wallInput.WFIGLISSAV = figures;
}

void PROFEINGLOES(int32_t& steps) {
  if (steps > 0) DELLIS(steps);
  steps = 0;
}

void PROFENDE(int32_t& figures, int32_t& steps, int32_t& error) {
  error = 0;
  if (figures <= 0) {
    CALLG.wallInput.WFIGLISSAV = figures;
    return;
  }
  PROFLESEN(error);
  if (error != 0) {
    ShowMessage(error);
    return;
  }
  Services().ZEIGMARKPKT(kAllMarkers);
  PROFEINGLOES(steps);
  for (int32_t cursor = figures, figure = 0; LISNEXT(cursor, figure) != 0;) Services().ZEIGELEM(figure, 0);
  REVLIS(figures);
  int32_t record = 0;
  PROFNEU(figures, record);
  if (record > 0) {
    figures = 0;
    int32_t obj = 0;
    NEWOBJ(obj, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, record);
    Services().ZEIGELEM(obj, 1);
    ADDOBJ(obj);
    UNDOPUSH(kUndoCreated, LISPUSH(0, obj), 0);
  }
  Services().ZEIGMARKPKT(kAllMarkers);
  if (figures > 0) DELRECLIS(figures, 0);
  figures = 0;
  CALLG.wallInput.WFIGLISSAV = figures;
}
