// Trimming, corners and right-angled ends of walls. A wall is never edited
// in place: its eight edge lists are read in the running order of the wall
// input, the long edges at the moved end are cut or lengthened to their
// boundary lines, the end edges at that end become straight lines between
// the new corners, and an edited copy is made from the lists like a wall of
// the wall input. The copy then takes over the wall's number, so that its
// openings, joints and run stay with it; the previous record stays hidden
// under the copy's number for undo.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/body_input.h"
#include "kernel/cut_walls.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/figure_cuts.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/trim.h"
#include "kernel/trim_common.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "kernel/wall_joints.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

using facework::Fig;
using facework::ReadFig;
using facework::Same;
using facework::ViewAt;
using facework::Xyz;

namespace {

constexpr int kLong[4] = {0, 1, 4, 5};  // bottom left, bottom right, top left, top right
constexpr int32_t kParJointKind = 738;  // "Art der Verbindung" (5738): 2 open, 3 the second code of the end

double Tol() { return CALLG.tolerance > 0.0 ? CALLG.tolerance : 1e-6; }

double Dist(const Xyz& a, const Xyz& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A boundary line in plan.
struct Line {
  Xyz a, b;
};

bool Arc(const Fig& f) { return (f.sub == 3 || f.sub == 4) && f.count == 3; }

Fig Reversed(Fig f) {
  std::reverse(f.p, f.p + f.count);
  if (f.sub == 3 || f.sub == 4) f.sub = 7 - f.sub;
  return f;
}

std::vector<Fig> Reversed(const std::vector<Fig>& run) {
  std::vector<Fig> out;
  for (auto it = run.rbegin(); it != run.rend(); ++it) out.push_back(Reversed(*it));
  return out;
}

struct Runs {
  WallFields f;
  std::vector<Fig> run[8];
};

Runs ReadRuns(int32_t wall) {
  Runs r;
  Records().getWall(ReadObj(wall).rec, r.f);
  for (int k = 0; k < 8; ++k) r.run[k] = WallEdgeList(r.f.edges[k], k % 4 == 1 || k % 4 == 2);
  return r;
}

// Where the boundary crosses the carrier of a line a-b: the parameter along
// a-b; false when they are parallel.
bool LineParam(const Xyz& a, const Xyz& b, const Line& l, double& t) {
  const double dx = b.x - a.x, dy = b.y - a.y, ex = l.b.x - l.a.x, ey = l.b.y - l.a.y;
  const double den = dx * ey - dy * ex;
  const double scale = std::hypot(dx, dy) * std::hypot(ex, ey);
  if (scale <= 0.0 || std::abs(den) <= 1e-10 * scale) return false;
  t = ((l.a.x - a.x) * ey - (l.a.y - a.y) * ex) / den;
  return true;
}

// The angles (in the arc's sense, from its start, in [0, 2 pi)) at which the
// boundary crosses the arc's circle.
std::vector<double> ArcParams(const Fig& f, const Line& l) {
  std::vector<double> out;
  const Xyz s = ViewAt(f.p[0]), c = ViewAt(f.p[1]);
  const double r = Dist(s, c);
  const double ex = l.b.x - l.a.x, ey = l.b.y - l.a.y;
  const double len = std::hypot(ex, ey);
  if (r <= 0.0 || len <= 0.0) return out;
  const double ux = ex / len, uy = ey / len;
  const double foot = (c.x - l.a.x) * ux + (c.y - l.a.y) * uy;
  const double px = l.a.x + foot * ux, py = l.a.y + foot * uy;
  const double d = std::hypot(px - c.x, py - c.y);
  if (d > r + Tol()) return out;
  const double h = d >= r ? 0.0 : std::sqrt(r * r - d * d);
  const double sense = f.sub == 3 ? 1.0 : -1.0;
  const double start = std::atan2(s.y - c.y, s.x - c.x);
  for (double sign : {-1.0, 1.0}) {
    const double qx = px + sign * h * ux, qy = py + sign * h * uy;
    double a = sense * (std::atan2(qy - c.y, qx - c.x) - start);
    while (a < 0.0) a += 2.0 * std::numbers::pi;
    while (a >= 2.0 * std::numbers::pi) a -= 2.0 * std::numbers::pi;
    out.push_back(a);
    if (h == 0.0) break;
  }
  return out;
}

double Sweep(const Fig& f) {
  const Xyz s = ViewAt(f.p[0]), c = ViewAt(f.p[1]), e = ViewAt(f.p[2]);
  const double sense = f.sub == 3 ? 1.0 : -1.0;
  double a = sense * (std::atan2(e.y - c.y, e.x - c.x) - std::atan2(s.y - c.y, s.x - c.x));
  while (a <= 0.0) a += 2.0 * std::numbers::pi;
  return a;
}

Xyz OnArc(const Fig& f, double angle) {
  const Xyz s = ViewAt(f.p[0]), c = ViewAt(f.p[1]), e = ViewAt(f.p[2]);
  const double sense = f.sub == 3 ? 1.0 : -1.0;
  const double a = std::atan2(s.y - c.y, s.x - c.x) + sense * angle, r = Dist(s, c);
  const double sweep = Sweep(f);
  return {c.x + r * std::cos(a), c.y + r * std::sin(a), s.z + angle / sweep * (e.z - s.z)};
}

// The point at X on the figure's end, reusing the end point when X lies there.
int32_t EndPointAt(const Fig& f, const Xyz& x, std::vector<int32_t>& made) {
  const Xyz last = ViewAt(f.Last());
  if (Dist(last, x) <= Tol()) return f.Last();
  int32_t point = 0;
  NEWPKT(x.x, x.y, x.z, point);
  made.push_back(point);
  return point;
}

// Cuts or lengthens the run at its last end so that it ends on the boundary;
// false when the boundary does not meet it there.
bool CutRunEnd(std::vector<Fig>& run, const Line& l, std::vector<int32_t>& made) {
  if (run.empty()) return false;
  for (size_t i = 0; i < run.size(); ++i) {
    Fig& f = run[i];
    const Xyz a = ViewAt(f.First()), b = ViewAt(f.Last());
    Xyz x;
    bool hit = false;
    if (Arc(f)) {
      const double sweep = Sweep(f);
      double best = -1.0;
      for (double angle : ArcParams(f, l))
        if (angle > Tol() / std::max(Dist(a, ViewAt(f.p[1])), Tol()) && angle <= sweep + 1e-9 && (best < 0.0 || angle < best))
          best = angle;
      if (best >= 0.0) {
        x = OnArc(f, std::min(best, sweep));
        hit = true;
      }
    } else {
      double t = 0.0;
      const double len = Dist(a, b);
      if (LineParam(a, b, l, t) && len > 0.0 && t * len > Tol() && (t - 1.0) * len <= Tol()) {
        x = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
        hit = true;
      }
    }
    if (!hit) continue;
    run.resize(i + 1);
    Fig& kept = run[i];
    kept.p[kept.count - 1] = EndPointAt(kept, x, made);
    return true;
  }
  // Beyond the last figure: it is lengthened.
  Fig& f = run.back();
  const Xyz a = ViewAt(f.First()), b = ViewAt(f.Last());
  Xyz x;
  if (Arc(f)) {
    const double sweep = Sweep(f);
    double best = -1.0;
    for (double angle : ArcParams(f, l))
      if (angle > sweep && (best < 0.0 || angle < best)) best = angle;
    if (best < 0.0 || best >= 2.0 * std::numbers::pi - 1e-9) return false;
    x = OnArc(f, best);
  } else {
    double t = 0.0;
    if (!LineParam(a, b, l, t) || t <= 1.0) return false;
    x = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  }
  f.p[f.count - 1] = EndPointAt(f, x, made);
  return true;
}

bool CutRun(std::vector<Fig>& run, int32_t end, const Line& l, std::vector<int32_t>& made) {
  if (end == 3) return CutRunEnd(run, l, made);
  std::vector<Fig> back = Reversed(run);
  if (!CutRunEnd(back, l, made)) return false;
  run = Reversed(back);
  return true;
}

int32_t RunEnd(const std::vector<Fig>& run, int32_t end) { return end == 1 ? run.front().First() : run.back().Last(); }

// The run's chord polyline: the parameter of the pick and of the boundary
// along it; the boundary's false when it is parallel to the run's ends.
double RunLength(const std::vector<Fig>& run) {
  double length = 0.0;
  for (const Fig& f : run) length += Dist(ViewAt(f.First()), ViewAt(f.Last()));
  return length;
}

double PickParam(const std::vector<Fig>& run, const double* pick) {
  double best = -1.0, param = 0.0, start = 0.0;
  for (const Fig& f : run) {
    const Xyz a = ViewAt(f.First()), b = ViewAt(f.Last());
    const double len = Dist(a, b);
    double t = len > 0.0 ? ((pick[0] - a.x) * (b.x - a.x) + (pick[1] - a.y) * (b.y - a.y)) / (len * len) : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double d = std::hypot(a.x + t * (b.x - a.x) - pick[0], a.y + t * (b.y - a.y) - pick[1]);
    if (best < 0.0 || d < best) {
      best = d;
      param = start + t * len;
    }
    start += len;
  }
  return param;
}

bool BoundaryParam(const std::vector<Fig>& run, const Line& l, double& param) {
  double start = 0.0;
  for (const Fig& f : run) {
    const Xyz a = ViewAt(f.First()), b = ViewAt(f.Last());
    const double len = Dist(a, b);
    double t = 0.0;
    if (LineParam(a, b, l, t) && t >= 0.0 && t <= 1.0) {
      param = start + t * len;
      return true;
    }
    start += len;
  }
  double t = 0.0;
  const Xyz a0 = ViewAt(run.front().First()), b0 = ViewAt(run.front().Last());
  if (LineParam(a0, b0, l, t) && t < 0.0) {
    param = t * Dist(a0, b0);
    return true;
  }
  const Xyz a1 = ViewAt(run.back().First()), b1 = ViewAt(run.back().Last());
  if (LineParam(a1, b1, l, t) && t > 1.0) {
    param = start - Dist(a1, b1) + t * Dist(a1, b1);
    return true;
  }
  return false;
}

// The end of the wall the boundary replaces: the part that holds the pick
// stays; a boundary beyond the wall moves the nearer end. 0 when it does
// not meet the run that holds the picked figure.
int32_t EndToMove(const Runs& r, int32_t figure, const double* pick, const Line& l) {
  int k = 0;
  for (int c : kLong)
    if (FINDLIS(r.f.edges[c], figure) != 0) k = c;
  const std::vector<Fig>& run = r.run[k];
  if (run.empty()) return 0;
  double x = 0.0;
  if (!BoundaryParam(run, l, x)) return 0;
  const double length = RunLength(run);
  if (x > Tol() && x < length - Tol()) return PickParam(run, pick) < x ? 3 : 1;
  return x <= Tol() ? 1 : 3;
}

void Release(std::vector<int32_t>& made) {
  for (int32_t p : made) PKTLOES(p);
  made.clear();
}

// The wall with its end moved onto the boundaries of its four long edges
// (bottom left, bottom right, top left, top right), not yet in the drawing;
// 0 and the status when it cannot be made.
int32_t TrimmedWall(int32_t wall, int32_t end, const Line lines[4], int32_t& status) {
  status = kTrimNoIntersection;
  Runs r = ReadRuns(wall);
  for (int c : kLong)
    if (r.run[c].empty()) return 0;
  const int bottom = end == 1 ? 2 : 3, top = end == 1 ? 6 : 7;
  if (r.run[bottom].empty() || r.run[top].empty()) return 0;
  // Which way the end edges run: from the left long edge's corner or not.
  auto fromLeft = [&](int list, int left) {
    return Dist(ViewAt(r.run[list].front().First()), ViewAt(RunEnd(r.run[left], end))) <= Tol();
  };
  const bool bottomFromLeft = fromLeft(bottom, 0), topFromLeft = fromLeft(top, 4);
  std::vector<int32_t> made;
  for (int i = 0; i < 4; ++i)
    if (!CutRun(r.run[kLong[i]], end, lines[i], made)) {
      Release(made);
      return 0;
    }
  // No zero-length piece, and the two corners of an end apart.
  for (int c : kLong)
    for (const Fig& f : r.run[c])
      if (Dist(ViewAt(f.First()), ViewAt(f.Last())) <= Tol() && !Arc(f)) {
        Release(made);
        status = kTrimFaceDegenerate;
        return 0;
      }
  for (const auto& [left, right] : {std::pair{0, 1}, std::pair{4, 5}})
    if (Dist(ViewAt(RunEnd(r.run[left], end)), ViewAt(RunEnd(r.run[right], end))) <= Tol()) {
      Release(made);
      status = kTrimFaceDegenerate;
      return 0;
    }
  auto endLine = [&](int list, int left, int right, bool startsLeft) {
    Fig f = r.run[list].front();
    f.sub = 1;
    f.count = 2;
    const int32_t l = RunEnd(r.run[left], end), rt = RunEnd(r.run[right], end);
    f.p[0] = startsLeft ? l : rt;
    f.p[1] = startsLeft ? rt : l;
    f.p[2] = f.p[3] = 0;
    r.run[list] = {f};
  };
  endLine(bottom, 0, 1, bottomFromLeft);
  endLine(top, 4, 5, topFromLeft);
  const int32_t made_wall = WallFromRunningLists(r.f.layer, r.f.material, r.run);
  Release(made);
  if (made_wall <= 0) return 0;
  KeepFaceMaterials(r.f, made_wall);
  status = 0;
  return made_wall;
}

Line ChordOf(int32_t figure) {
  const Fig f = ReadFig(figure);
  return {ViewAt(f.First()), ViewAt(f.Last())};
}

// The run figure of the list nearest to the point (its chord).
Line NearestChord(const std::vector<Fig>& run, const double* p) {
  Line best;
  double distance = -1.0;
  for (const Fig& f : run) {
    const Xyz a = ViewAt(f.First()), b = ViewAt(f.Last());
    const double d = ABSTLIN2D(p[0], p[1], a.x, a.y, b.x, b.y);
    if (distance < 0.0 || d < distance) {
      distance = d;
      best = {a, b};
    }
  }
  return best;
}

double LineDistance(const Line& l, const Xyz& p) { return ABSTLIN2D(p.x, p.y, l.a.x, l.a.y, l.b.x, l.b.y); }

void Discard(int32_t wall) {
  if (wall > 0) LOESOBJ(wall);
}

bool IsWallObj(int32_t obj) {
  if (obj < 1) return false;
  const ObjEntry e = ReadObj(obj);
  return e.cls == 2 && e.type == 61;
}

// One edited wall as its own undo step.
void CommitWall(int32_t copy, int32_t wall, int32_t end, bool dropJoints) {
  UNDOANF();
  TakeOverWall(copy, wall, end, dropJoints);
  Services().ZEIGELEM(wall, 1);
  UNDOENDE();
}

}  // namespace

void TakeOverWall(int32_t copy, int32_t wall, int32_t end, bool dropJoints) {
  Services().ZEIGELEM(wall, 0);
  const int32_t chain = WallChainOf(wall);
  WallTakeOver(copy, wall);
  MZUGTEILEN(end, chain, wall);
  if (!dropJoints) return;
  int32_t removed = 0;
  ANSCHLLOES(end == 1 ? 1 : 3, wall, 0, removed);
  if (removed > 0) UNDOPUSH(kUndoJointsRemoved, removed, 0);
}

void JoinWallEnd(int32_t wall, int32_t end, int32_t partner) {
  if (!IsWallObj(partner) || partner == wall) return;
  // The floor plan draws the joint on both walls.
  const bool plan = GETANSKD() == 5;
  if (plan) Services().ZEIGELEM(partner, 0);
  const int32_t side = end == 1 ? 1 : 3;
  int32_t removed = 0;
  ANSCHLLOES(side, wall, partner, removed);
  if (removed > 0) UNDOPUSH(kUndoJointsRemoved, removed, 0);
  const int32_t kind = Services().IGTPAR(kParJointKind);
  const int32_t code = kind == 2 ? 0 : kind == 3 ? side + 1 : side;
  if (code > 0) {
    int32_t other = partner;
    ANSCHLNEU(code, wall, other);
    int32_t added = LISPUSH(0, partner);
    added = LISPUSH(added, wall);
    added = LISPUSH(added, code);
    UNDOPUSH(kUndoJointAdded, added, 0);
  }
  if (plan) Services().ZEIGELEM(partner, 1);
}

int32_t TrimWallAtLine(int32_t wall, int32_t figure, const double* pick, const double* a, const double* b,
                       int32_t& status, int32_t* movedEnd) {
  const Line l{{a[0], a[1], 0.0}, {b[0], b[1], 0.0}};
  const Runs r = ReadRuns(wall);
  const int32_t end = EndToMove(r, figure, pick, l);
  status = kTrimNoIntersection;
  if (end == 0) return 0;
  const Line lines[4] = {l, l, l, l};
  const int32_t made = TrimmedWall(wall, end, lines, status);
  if (movedEnd != nullptr) *movedEnd = made > 0 ? end : 0;
  return made;
}

void WANDVERS(int32_t& status) {
  TrimPickRecord& p = TrimPicks();
  const Line l = ChordOf(p.figure2);
  const double a[2] = {l.a.x, l.a.y}, b[2] = {l.b.x, l.b.y};
  int32_t end = 0;
  const int32_t made = TrimWallAtLine(p.element1, p.figure1, p.p1, a, b, status, &end);
  if (made <= 0) return;
  UNDOANF();
  TakeOverWall(made, p.element1, end, true);
  JoinWallEnd(p.element1, end, p.element2);
  Services().ZEIGELEM(p.element1, 1);
  UNDOENDE();
}

namespace {

constexpr int32_t kParRadius = 848;       // "Rundungsradius" (5848)
constexpr int32_t kParLayerFactor = 825;  // "Ebenenfaktor" (5825)

bool Cross(const Line& a, const Line& b, Xyz& x) {
  double t = 0.0;
  if (!LineParam(a.a, a.b, b, t)) return false;
  x = {a.a.x + t * (a.b.x - a.a.x), a.a.y + t * (a.b.y - a.a.y), 0.0};
  return true;
}

// The unit direction of the line, turned to point from c towards toward.
bool DirectionTowards(const Line& l, const Xyz& c, const Xyz& toward, double& ux, double& uy) {
  const double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y, len = std::hypot(dx, dy);
  if (!(len > 0.0)) return false;
  ux = dx / len;
  uy = dy / len;
  if ((toward.x - c.x) * ux + (toward.y - c.y) * uy < 0.0) {
    ux = -ux;
    uy = -uy;
  }
  return true;
}

// The wall end's bottom and top corners nearest in plan to p.
std::pair<int32_t, int32_t> EndCornerNear(const Runs& r, int32_t end, const Xyz& p) {
  int32_t bottom = 0, top = 0;
  double best = -1.0;
  for (int s : {0, 1}) {
    const double d = Dist(ViewAt(RunEnd(r.run[s], end)), p);
    if (best < 0.0 || d < best) {
      best = d;
      bottom = RunEnd(r.run[s], end);
      top = RunEnd(r.run[s + 4], end);
    }
  }
  return {bottom, top};
}

// Whether the wall's four side lines at the end (bottom and top, both
// sides) are straight and level: only then can the corner be rounded; a
// sloping top or an arc at the corner keeps the sharp corner.
bool LevelLinesAtEnd(const Runs& r, int32_t end) {
  for (int s : {0, 1, 4, 5}) {
    if (r.run[s].empty()) return false;
    const Fig& f = end == 1 ? r.run[s].front() : r.run[s].back();
    if (f.sub != 1 || std::abs(ViewAt(f.First()).z - ViewAt(f.Last()).z) > 1e-6) return false;
  }
  return true;
}

// The end of the wall nearer in plan to the point (1 or 3).
int32_t EndNear(const Runs& r, const Xyz& p) {
  if (r.run[0].empty()) return 1;
  return Dist(ViewAt(RunEnd(r.run[0], 1)), p) <= Dist(ViewAt(RunEnd(r.run[0], 3)), p) ? 1 : 3;
}

// The end of the wall whose bottom corners lie on the line (1 or 3; 0 none).
int32_t EndOnLine(const Runs& r, const Line& l) {
  for (int32_t end : {1, 3})
    if (LineDistance(l, ViewAt(RunEnd(r.run[0], end))) <= Tol() && LineDistance(l, ViewAt(RunEnd(r.run[1], end))) <= Tol())
      return end;
  return 0;
}

// The rounded corner of two walls: the inner faces are joined by an arc of
// the radius that touches both, the outer faces by the concentric arc. Both
// walls end on the radial lines through the arc's ends, and the curved piece
// between them is a wall of its own; the three replace the two walls in one
// undo step.
void RoundWallCorner(const Line& picked1, const Line& across1, const Line& left2, const Line& right2,
                     const Xyz& pick1, const Xyz& far2, int32_t end2, double radius, int32_t& status) {
  TrimPickRecord& p = TrimPicks();
  status = kTrimNoIntersection;
  // The inner face of wall 1 faces wall 2's far end, that of wall 2 the pick on wall 1.
  const bool pickedInner = std::abs(LineDistance(picked1, far2)) <= std::abs(LineDistance(across1, far2));
  const Line& inner1 = pickedInner ? picked1 : across1;
  const Line& outer1 = pickedInner ? across1 : picked1;
  const bool leftInner = std::abs(LineDistance(left2, pick1)) <= std::abs(LineDistance(right2, pick1));
  const Line& inner2 = leftInner ? left2 : right2;
  const Line& outer2 = leftInner ? right2 : left2;
  Xyz c;
  if (!Cross(inner1, inner2, c)) return;
  double u1x = 0, u1y = 0, u2x = 0, u2y = 0;
  if (!DirectionTowards(inner1, c, pick1, u1x, u1y) || !DirectionTowards(inner2, c, far2, u2x, u2y)) return;
  const double cosine = std::clamp(u1x * u2x + u1y * u2y, -1.0, 1.0);
  const double half = std::acos(cosine) / 2.0;
  if (half < 1e-6 || half > std::numbers::pi / 2.0 - 1e-6) return;
  double bx = u1x + u2x, by = u1y + u2y;
  const double bl = std::hypot(bx, by);
  bx /= bl;
  by /= bl;
  const double d = radius / std::sin(half), t = radius / std::tan(half);
  const Xyz centre{c.x + d * bx, c.y + d * by, 0.0};
  const Xyz t1{c.x + t * u1x, c.y + t * u1y, 0.0}, t2{c.x + t * u2x, c.y + t * u2y, 0.0};
  const Line radial1{centre, t1}, radial2{centre, t2};
  Xyz j1, j2;
  if (!Cross(radial1, outer1, j1) || !Cross(radial2, outer2, j2)) return;
  const Line lines2[4] = {radial2, radial2, radial2, radial2};
  const int32_t new2 = TrimmedWall(p.element2, end2, lines2, status);
  if (new2 <= 0) return;
  const double a[2] = {centre.x, centre.y}, b[2] = {t1.x, t1.y};
  int32_t moved1 = 0;
  const int32_t new1 = TrimWallAtLine(p.element1, p.figure1, p.p1, a, b, status, &moved1);
  if (new1 <= 0) {
    Discard(new2);
    return;
  }
  const Runs one = ReadRuns(new1), two = ReadRuns(new2);
  const int32_t end1 = EndOnLine(one, radial1), end2New = EndOnLine(two, radial2);
  if (end1 == 0 || end2New == 0) {
    Discard(new1);
    Discard(new2);
    status = kTrimNoIntersection;
    return;
  }
  const auto [in1, in1Top] = EndCornerNear(one, end1, t1);
  const auto [out1, out1Top] = EndCornerNear(one, end1, j1);
  const auto [in2, in2Top] = EndCornerNear(two, end2New, t2);
  const auto [out2, out2Top] = EndCornerNear(two, end2New, j2);
  // The piece runs from wall 1 to wall 2; the centre on its left makes the
  // inner arc its left side and both arcs counter-clockwise.
  const bool leftTurn = (t2.x - t1.x) * (centre.y - t1.y) - (t2.y - t1.y) * (centre.x - t1.x) > 0.0;
  const int32_t pen = Services().IGTPAR(8), lineType = Services().IGTPAR(9);
  std::vector<int32_t> centres;
  auto arc = [&](int32_t from, int32_t to) {
    const Xyz z = ViewAt(from);
    int32_t m = 0;
    NEWPKT(centre.x, centre.y, z.z, m);
    centres.push_back(m);
    Fig f;
    f.sub = leftTurn ? 3 : 4;
    f.pen = pen;
    f.lineType = lineType;
    f.count = 3;
    f.p[0] = from;
    f.p[1] = m;
    f.p[2] = to;
    return std::vector<Fig>{f};
  };
  std::vector<Fig> running[8];
  const bool innerLeft = leftTurn;
  running[innerLeft ? 0 : 1] = arc(in1, in2);
  running[innerLeft ? 1 : 0] = arc(out1, out2);
  running[innerLeft ? 4 : 5] = arc(in1Top, in2Top);
  running[innerLeft ? 5 : 4] = arc(out1Top, out2Top);
  const int32_t piece = WallFromRunningLists(one.f.layer, one.f.material, running);
  for (int32_t m : centres) PKTLOES(m);
  if (piece <= 0) {
    Discard(new1);
    Discard(new2);
    status = kTrimFaceDegenerate;
    return;
  }
  KeepFaceMaterials(one.f, piece);
  // Both walls keep their numbers and meet the piece, which joins the drawing.
  UNDOANF();
  TakeOverWall(new2, p.element2, end2, true);
  TakeOverWall(new1, p.element1, moved1, true);
  ADDOBJ(piece);
  UNDOPUSH(kUndoCreated, LISPUSH(0, piece), 0);
  JoinWallEnd(p.element2, end2, piece);
  JoinWallEnd(p.element1, moved1, piece);
  for (int32_t w : {p.element2, piece, p.element1}) Services().ZEIGELEM(w, 1);
  UNDOENDE();
  status = 0;
}

}  // namespace

void WANDECKE(int32_t& status) {
  TrimPickRecord& p = TrimPicks();
  status = kTrimSilent;
  if (p.element2 == p.element1) return;
  status = kTrimNoIntersection;
  const Runs one = ReadRuns(p.element1), two = ReadRuns(p.element2);
  // The two long faces of wall 1 in plan: the picked one and the one across.
  bool onLeft = FINDLIS(one.f.edges[0], p.figure1) != 0 || FINDLIS(one.f.edges[4], p.figure1) != 0;
  bool onRight = FINDLIS(one.f.edges[1], p.figure1) != 0 || FINDLIS(one.f.edges[5], p.figure1) != 0;
  if (!onLeft && !onRight) return;
  const Line picked = ChordOf(p.figure1);
  const Line across = NearestChord(one.run[onLeft ? 1 : 0], p.p1);
  // Wall 2's end that moves, against the picked face.
  const int32_t end2 = EndToMove(two, p.figure2, p.p2, picked);
  if (end2 == 0) return;
  // The inner face of wall 1 is the one nearer to wall 2's far end, the
  // inner side of wall 2 the one nearer to the pick on wall 1: inner meets
  // inner and outer meets outer, so that the end becomes the mitre.
  const int32_t far = end2 == 1 ? 3 : 1;
  const Xyz farL = ViewAt(RunEnd(two.run[0], far)), farR = ViewAt(RunEnd(two.run[1], far));
  const Xyz farMid{(farL.x + farR.x) / 2.0, (farL.y + farR.y) / 2.0, 0.0};
  const bool pickedInner = LineDistance(picked, farMid) <= LineDistance(across, farMid);
  const Line& inner1 = pickedInner ? picked : across;
  const Line& outer1 = pickedInner ? across : picked;
  const Xyz pick1{p.p1[0], p.p1[1], 0.0};
  const Line left2 = NearestChord(two.run[0], p.p2), right2 = NearestChord(two.run[1], p.p2);
  const bool leftInner = LineDistance(left2, pick1) <= LineDistance(right2, pick1);
  const Line& forLeft = leftInner ? inner1 : outer1;
  const Line& forRight = leftInner ? outer1 : inner1;
  double radius = Services().GETPAR(kParRadius);
  const double factor = Services().GETPAR(kParLayerFactor);
  if (factor > 0.0) radius *= factor;
  if (radius > 1e-6 && LevelLinesAtEnd(two, end2) && LevelLinesAtEnd(one, EndNear(one, ViewAt(RunEnd(two.run[0], end2))))) {
    RoundWallCorner(picked, across, left2, right2, pick1, farMid, end2, radius, status);
    return;
  }
  const Line lines2[4] = {forLeft, forRight, forLeft, forRight};
  const int32_t new2 = TrimmedWall(p.element2, end2, lines2, status);
  if (new2 <= 0) return;
  // Wall 1 against the new end of wall 2 (its bottom end edge).
  const Runs trimmed = ReadRuns(new2);
  const int endList = end2 == 1 ? 2 : 3;
  if (trimmed.run[endList].empty()) {
    Discard(new2);
    return;
  }
  const Xyz m1 = ViewAt(trimmed.run[endList].front().First()), m2 = ViewAt(trimmed.run[endList].back().Last());
  const double a[2] = {m1.x, m1.y}, b[2] = {m2.x, m2.y};
  int32_t end1 = 0;
  const int32_t new1 = TrimWallAtLine(p.element1, p.figure1, p.p1, a, b, status, &end1);
  if (new1 <= 0) {
    Discard(new2);
    return;
  }
  // Wall 2 meets wall 1 at its replaced end, then wall 1 meets wall 2.
  UNDOANF();
  TakeOverWall(new2, p.element2, end2, true);
  JoinWallEnd(p.element2, end2, p.element1);
  TakeOverWall(new1, p.element1, end1, true);
  JoinWallEnd(p.element1, end1, p.element2);
  for (int32_t w : {p.element2, p.element1}) Services().ZEIGELEM(w, 1);
  UNDOENDE();
  status = 0;
}

namespace {

// The runs of a wall picked on a straight edge; false (status 8 shown when
// the edge is no straight line) when it cannot be worked on.
bool PickedWallRuns(int32_t wall, int32_t figure, int32_t& status, Runs& r) {
  if (wall <= 0 || ReadObj(wall).cls != 2 || ReadObj(wall).type != 61) return false;
  if (figure <= 0 || ReadObj(figure).cls != 1 || ReadFig(figure).sub != 1) {
    status = kTrimInvalid;
    Services().MELDUNG(status);
    return false;
  }
  r = ReadRuns(wall);
  for (int c : kLong)
    if (r.run[c].empty()) return false;
  return true;
}

}  // namespace

void WENDERW(const double* pick, const int32_t& figure, const int32_t& wall, int32_t& status) {
  status = kTrimSilent;
  Runs r;
  if (!PickedWallRuns(wall, figure, status, r)) return;
  // The bottom corner nearest to the pick: it stays.
  int32_t end = 1, side = 0;
  double best = -1.0;
  for (int32_t en : {1, 3})
    for (int s : {0, 1}) {
      const Xyz c = ViewAt(RunEnd(r.run[s], en));
      const double d = std::hypot(c.x - pick[0], c.y - pick[1]);
      if (best < 0.0 || d < best) {
        best = d;
        end = en;
        side = s;
      }
    }
  // The wall axis near that end: from the middle of the neighbours to the
  // middle of the end; the end line runs through the kept corner across it.
  Line lines[4];
  for (int level : {0, 4}) {
    const std::vector<Fig>& kept = r.run[level + side];
    const std::vector<Fig>& other = r.run[level + 1 - side];
    const Fig& fk = end == 1 ? kept.front() : kept.back();
    const Fig& fo = end == 1 ? other.front() : other.back();
    const Xyz a = ViewAt(RunEnd(kept, end)), b = ViewAt(RunEnd(other, end));
    const Xyz na = ViewAt(end == 1 ? fk.Last() : fk.First()), nb = ViewAt(end == 1 ? fo.Last() : fo.First());
    if (Dist(a, b) <= Tol()) return;
    const double m1x = (na.x + nb.x) / 2.0, m1y = (na.y + nb.y) / 2.0;
    const double m2x = (a.x + b.x) / 2.0, m2y = (a.y + b.y) / 2.0;
    const double ax = m2x - m1x, ay = m2y - m1y;
    if (std::hypot(ax, ay) <= Tol()) return;
    const Line across{a, {a.x - ay, a.y + ax, a.z}};
    lines[level == 0 ? 0 : 2] = across;
    lines[level == 0 ? 1 : 3] = across;
  }
  const int32_t made = TrimmedWall(wall, end, lines, status);
  if (made <= 0) {
    if (status > kTrimSilent) Services().MELDUNG(status);
    return;
  }
  CommitWall(made, wall, end, false);
  status = 0;
}

// ---- wall end given by a polyline

namespace {

struct WallEndPick {
  int32_t wall = 0;
  int32_t end = 0;  // 1 the start of the wall's run, 3 its end
};
WallEndPick g_wallEnd;

// The four corners of a wall end: bottom left, bottom right, top left, top right.
std::array<int32_t, 4> EndCorners(const Runs& r, int32_t end) {
  return {RunEnd(r.run[0], end), RunEnd(r.run[1], end), RunEnd(r.run[4], end), RunEnd(r.run[5], end)};
}

bool SamePlan(const Xyz& a, const Xyz& b) { return XYGLEICH(a.x, a.y, b.x, b.y) != 0; }

// The polyline's vertices in the order it was drawn (its list runs newest
// first), each figure taken by its chord.
std::vector<Xyz> PolylineVertices(int32_t polyline) {
  std::vector<Fig> figures;
  int32_t cursor = polyline, figure = 0;
  while (LISNEXT(cursor, figure))
    if (figure > 0 && ReadObj(figure).cls == 1) figures.push_back(ReadFig(figure));
  std::reverse(figures.begin(), figures.end());
  std::vector<Xyz> v;
  for (const Fig& f : figures) {
    if (f.count < 2) continue;
    if (v.empty()) v.push_back(ViewAt(f.First()));
    v.push_back(ViewAt(f.Last()));
  }
  return v;
}

// The vertices carried vertically onto the plane of the face, shifted in
// plan so that the first lies on the corner. Status 320 for a face
// without a plane, 321 for a plane seen edge-on from above.
int32_t Projected(const std::vector<Xyz>& v, int32_t face, const Xyz& corner, std::vector<Xyz>& out) {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  int32_t error = 0;
  FLNORMALF(face, 0, nx, ny, nz, error);
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (error != 0 || !(len > 0.0)) return 320;
  nx /= len;
  ny /= len;
  nz /= len;
  if (std::abs(nz) < 1e-9) return 321;
  const double d = -(nx * corner.x + ny * corner.y + nz * corner.z);
  const double dx = corner.x - v.front().x, dy = corner.y - v.front().y;
  out.clear();
  for (const Xyz& p : v) {
    const double x = p.x + dx, y = p.y + dy;
    out.push_back({x, y, -(nx * x + ny * y + d) / nz});
  }
  return 0;
}

}  // namespace

void WENDPOLYANF(const double* pick, const int32_t& figure, const int32_t& wall, double* corner, int32_t& list,
                 int32_t& status) {
  list = 0;
  status = kTrimSilent;
  g_wallEnd = {};
  Runs r;
  if (!PickedWallRuns(wall, figure, status, r)) return;
  // The corner nearest to the pick, in space.
  double best = -1.0;
  int32_t point = 0;
  for (int32_t end : {1, 3})
    for (int32_t c : EndCorners(r, end)) {
      const Xyz p = ViewAt(c);
      const double d = ABST3D(p.x, p.y, p.z, pick[0], pick[1], pick[2]);
      if (best < 0.0 || d < best) {
        best = d;
        point = c;
        g_wallEnd = {wall, end};
      }
    }
  list = LISPUSH(0, wall);
  PUTMARKLIS(list, 4);
  ZEIGMARKELEM(wall, 4, 1);
  const Xyz p = ViewAt(point);
  corner[0] = p.x;
  corner[1] = p.y;
  corner[2] = p.z;
  status = 0;
}

void WENDPOLY(int32_t& list, int32_t& polyline, int32_t& status) {
  status = 0;
  int32_t held = 0;
  NIMMMARKLIS(held, 4);
  if (held > 0 && held != list) DELLIS(held);
  const int32_t wall = list > 0 ? LISVAL(list) : 0;
  DELLIS(list);
  const std::vector<Xyz> drawn = PolylineVertices(polyline);
  DELRECLIS(polyline, 1);
  const WallEndPick pick = g_wallEnd;
  g_wallEnd = {};
  if (wall <= 0 || pick.wall != wall || OBJAKTIV(wall) == 0) return;
  Runs r = ReadRuns(wall);
  for (int c : kLong)
    if (r.run[c].empty()) return;
  const int32_t end = pick.end;
  const int bottom = end == 1 ? 2 : 3, top = end == 1 ? 6 : 7;
  if (r.run[bottom].empty() || r.run[top].empty()) return;
  const std::array<int32_t, 4> corners = EndCorners(r, end);
  // Without a polyline the end becomes straight lines between its corners.
  std::vector<Xyz> plan;
  if (drawn.size() >= 2) {
    int start = -1;
    for (int i = 0; i < 4 && start < 0; ++i)
      if (Same(drawn.front(), ViewAt(corners[i])) || SamePlan(drawn.front(), ViewAt(corners[i]))) start = i;
    if (start < 0) return;
    plan = drawn;
    const Xyz target = ViewAt(corners[start ^ 1]);
    if (!SamePlan(plan.back(), target)) plan.push_back(target);
    // From the left corner to the right one.
    if (start % 2 == 1) std::reverse(plan.begin(), plan.end());
  } else {
    plan = {ViewAt(corners[0]), ViewAt(corners[1])};
  }
  std::vector<Xyz> low, high;
  const std::vector<int32_t> bottomFaces = ListValues(r.f.faces[0]), topFaces = ListValues(r.f.faces[1]);
  if (bottomFaces.empty() || topFaces.empty()) return;
  status = Projected(plan, end == 1 ? bottomFaces.front() : bottomFaces.back(), ViewAt(corners[0]), low);
  if (status == 0)
    status = Projected(plan, end == 1 ? topFaces.front() : topFaces.back(), ViewAt(corners[2]), high);
  if (status == 0) {
    // Every strip between the two outlines must be plane, and the bottom
    // must stay below the top.
    for (size_t i = 0; i + 1 < low.size() && status == 0; ++i) {
      const Xyz &a = low[i], &b = low[i + 1], &c = high[i], &e = high[i + 1];
      const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
      const double n1[3] = {uy * (c.z - a.z) - uz * (c.y - a.y), uz * (c.x - a.x) - ux * (c.z - a.z),
                            ux * (c.y - a.y) - uy * (c.x - a.x)};
      const double n2[3] = {uy * (e.z - a.z) - uz * (e.y - a.y), uz * (e.x - a.x) - ux * (e.z - a.z),
                            ux * (e.y - a.y) - uy * (e.x - a.x)};
      const double l1 = std::sqrt(n1[0] * n1[0] + n1[1] * n1[1] + n1[2] * n1[2]);
      const double l2 = std::sqrt(n2[0] * n2[0] + n2[1] * n2[1] + n2[2] * n2[2]);
      if (!(l1 > 0.0) || !(l2 > 0.0)) {
        status = kTrimFaceTwisted;
        break;
      }
      for (int k = 0; k < 3; ++k)
        if (std::abs(n1[k] / l1 - n2[k] / l2) > 1e-6) status = kTrimFaceTwisted;
    }
    double lowTop = -1e300, highBottom = 1e300;
    for (const Xyz& p : low) lowTop = std::max(lowTop, p.z);
    for (const Xyz& p : high) highBottom = std::min(highBottom, p.z);
    if (status == 0 && lowTop > highBottom + Tol()) status = kTrimFaceDegenerate;
  }
  if (status != 0) {
    Services().MELDUNG(status);
    return;
  }
  // The outlines as runs of lines, ending on the wall's own corners; each
  // end run keeps the direction the wall's run had.
  const int32_t pen = Services().IGTPAR(8), lineType = Services().IGTPAR(9);
  std::vector<int32_t> made;
  auto chain = [&](const std::vector<Xyz>& pts, int32_t left, int32_t right, bool fromLeft) {
    std::vector<int32_t> ids{left};
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
      int32_t p = 0;
      NEWPKT(pts[i].x, pts[i].y, pts[i].z, p);
      made.push_back(p);
      ids.push_back(p);
    }
    ids.push_back(right);
    if (!fromLeft) std::reverse(ids.begin(), ids.end());
    std::vector<Fig> run;
    for (size_t i = 0; i + 1 < ids.size(); ++i) {
      Fig f;
      f.sub = 1;
      f.pen = pen;
      f.lineType = lineType;
      f.count = 2;
      f.p[0] = ids[i];
      f.p[1] = ids[i + 1];
      run.push_back(f);
    }
    return run;
  };
  auto fromLeft = [&](int listIndex, int32_t left) {
    return Dist(ViewAt(r.run[listIndex].front().First()), ViewAt(left)) <= Tol();
  };
  const bool bottomFromLeft = fromLeft(bottom, corners[0]), topFromLeft = fromLeft(top, corners[2]);
  r.run[bottom] = chain(low, corners[0], corners[1], bottomFromLeft);
  r.run[top] = chain(high, corners[2], corners[3], topFromLeft);
  const int32_t replacement = WallFromRunningLists(r.f.layer, r.f.material, r.run);
  for (int32_t p : made) PKTLOES(p);
  if (replacement > 0) KeepFaceMaterials(r.f, replacement);
  if (replacement <= 0) {
    status = kTrimFaceDegenerate;
    Services().MELDUNG(status);
    return;
  }
  CommitWall(replacement, wall, end, false);
}
