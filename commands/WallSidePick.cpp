#include "commands/WallSidePick.h"

#include <cmath>

#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/view_transforms.h"
#include "model/AFigur.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "model/ObjRef.h"
#include "store/MemMem.h"

namespace {

// The best candidate so far; its distance narrows the tolerance.
struct Search {
  double x = 0.0, y = 0.0;
  double best = 0.0;
  WallPick* pick = nullptr;
  bool found = false;

  void Offer(const Punkt3D& p, int32_t figure, int32_t wall) {
    const double d = Dist2D(x, y, p.x, p.y);
    if (d >= best) return;
    best = d;
    pick->point = p;
    pick->figure = figure;
    pick->wall = wall;
    found = true;
  }
};

// The nearest point of the segment a-b to (x, y), z along the segment.
Punkt3D NearestOnSegment(const Punkt3D& a, const Punkt3D& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 1e-24) return a;
  double t = ((x - a.x) * dx + (y - a.y) * dy) / len2;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return {a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z)};
}

void VisitFigure(Search& s, int32_t figure, int32_t wall) {
  AFigur f(figure, 1);
  int slots[4];
  const int used = f.UsedSlots(slots);
  for (int i = 0; i < used; ++i) f.pt[slots[i]] = WorldToView(f.pt[slots[i]]);
  switch (f.subtype) {
    case AFigur::kLine:
      s.Offer(NearestOnSegment(f.pt[0], f.pt[1], s.x, s.y), figure, wall);
      break;
    case AFigur::kBogen4P:
      // Start, second, third and end point in turn along the arc.
      s.Offer(NearestOnSegment(f.pt[0], f.pt[3], s.x, s.y), figure, wall);
      s.Offer(NearestOnSegment(f.pt[3], f.pt[4], s.x, s.y), figure, wall);
      s.Offer(NearestOnSegment(f.pt[4], f.pt[1], s.x, s.y), figure, wall);
      break;
    case AFigur::kArcCcw:
    case AFigur::kArcCw:
    case AFigur::kCircle: {
      const Punkt3D& c = f.pt[2];
      const double r = Dist2D(c.x, c.y, f.pt[0].x, f.pt[0].y);
      const double d = Dist2D(c.x, c.y, s.x, s.y);
      if (d > 1e-12) {
        const Punkt3D q(c.x + (s.x - c.x) * r / d, c.y + (s.y - c.y) * r / d, f.pt[0].z);
        if (f.InSweep(q)) s.Offer(q, figure, wall);
      }
      s.Offer(f.pt[0], figure, wall);
      s.Offer(f.pt[1], figure, wall);
      break;
    }
    default:
      break;
  }
}

void VisitList(Search& s, int32_t list, int32_t wall) {
  for (int32_t cursor = list, figure = 0; LISNEXT(cursor, figure) != 0;)
    if (figure > 0) VisitFigure(s, figure, wall);
}

bool IsPresentWall(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  return e.cls == Ao::Wand::kObjClass && e.type == Ao::Wand::kTypeCode && e.act > 0;
}

void VisitWall(Search& s, int32_t wall) {
  if (!IsPresentWall(wall)) return;
  ObjRef ref(wall, 0);
  const Ao::Wand w(&ref);
  for (int32_t list : w.edges) VisitList(s, list, wall);
}

Search Start(double x, double y, double tolerance, WallPick& pick) {
  pick = WallPick{};
  Search s;
  s.x = x;
  s.y = y;
  s.best = tolerance * (1.0 + 1e-12) + 1e-12;
  s.pick = &pick;
  return s;
}

}  // namespace

bool PickWallOutline(double x, double y, double tolerance, WallPick& pick) {
  Search s = Start(x, y, tolerance, pick);
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.act <= 0) continue;
    if (e.cls == Ao::MZug::kObjClass && e.type == Ao::MZug::kTypeCode) {
      ObjRef ref(obj, 0);
      Ao::MZug run;
      run.Load(&ref);
      for (int32_t c = run.wallList, wall = 0; LISNEXT(c, wall) != 0;) VisitWall(s, wall);
    } else {
      VisitWall(s, obj);
    }
  }
  return s.found;
}

bool PickOnWall(int32_t wall, double x, double y, double tolerance, WallPick& pick) {
  Search s = Start(x, y, tolerance, pick);
  VisitWall(s, wall);
  return s.found;
}

bool PickOnFigureList(int32_t wall, int32_t list, double x, double y, double tolerance, WallPick& pick) {
  Search s = Start(x, y, tolerance, pick);
  if (IsPresentWall(wall)) VisitList(s, list, wall);
  return s.found;
}
