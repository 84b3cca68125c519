#include "commands/WallSidePick.h"

#include <cmath>

#include "commands/WallOpeningOutline.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/view_transforms.h"
#include "kernel/views.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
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

// Crossings of the ray from (x, y) towards +x with the segment a-b.
bool Crosses(double x, double y, const Punkt3D& a, const Punkt3D& b) {
  if ((a.y > y) == (b.y > y)) return false;
  return x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// Whether the plan point lies inside the wall's base face (arcs by chords).
bool InsideBase(int32_t wall, double x, double y) {
  if (!IsPresentWall(wall)) return false;
  ObjRef ref(wall, 0);
  const Ao::Wand w(&ref);
  const int32_t base = LISVAL(w.faces[Ao::Wand::Base]);
  if (base <= 0) return false;
  int32_t type = 0, outline = 0, material = 0;
  GETFLCH(type, outline, material, base);
  bool inside = false;
  const auto edge = [&](const Punkt3D& a, const Punkt3D& b) {
    if (Crosses(x, y, a, b)) inside = !inside;
  };
  for (int32_t cursor = outline, figure = 0; LISNEXT(cursor, figure) != 0;) {
    AFigur f(figure, 1);
    int slots[4];
    const int used = f.UsedSlots(slots);
    for (int i = 0; i < used; ++i) f.pt[slots[i]] = WorldToView(f.pt[slots[i]]);
    if (f.subtype == AFigur::kBogen4P) {
      edge(f.pt[0], f.pt[3]);
      edge(f.pt[3], f.pt[4]);
      edge(f.pt[4], f.pt[1]);
    } else if (f.subtype == AFigur::kArcCcw || f.subtype == AFigur::kArcCw || f.subtype == AFigur::kCircle) {
      const Punkt3D& c = f.pt[2];
      const double r = Dist2D(c.x, c.y, f.pt[0].x, f.pt[0].y);
      const double a0 = std::atan2(f.pt[0].y - c.y, f.pt[0].x - c.x);
      double sweep = std::atan2(f.pt[1].y - c.y, f.pt[1].x - c.x) - a0;
      const double turn = 2.0 * std::acos(-1.0);
      if (f.subtype == AFigur::kCircle) sweep = turn;
      else if (f.subtype == AFigur::kArcCcw && sweep <= 0.0) sweep += turn;
      else if (f.subtype == AFigur::kArcCw && sweep >= 0.0) sweep -= turn;
      constexpr int kChords = 32;
      Punkt3D previous = f.pt[0];
      for (int i = 1; i <= kChords; ++i) {
        const double a = a0 + sweep * i / kChords;
        const Punkt3D next(c.x + r * std::cos(a), c.y + r * std::sin(a), 0.0);
        edge(previous, next);
        previous = next;
      }
    } else if (f.subtype == AFigur::kLine) {
      edge(f.pt[0], f.pt[1]);
    }
  }
  return inside;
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
      for (int32_t c = GETATT(obj, 17), wall = 0; LISNEXT(c, wall) != 0;) VisitWall(s, wall);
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

int32_t WallAtPoint(double x, double y) {
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.act <= 0) continue;
    if (e.cls == Ao::MZug::kObjClass && e.type == Ao::MZug::kTypeCode) {
      for (int32_t c = GETATT(obj, 17), wall = 0; LISNEXT(c, wall) != 0;)
        if (InsideBase(wall, x, y)) return wall;
    } else if (InsideBase(obj, x, y)) {
      return obj;
    }
  }
  return 0;
}

bool PickWallSidePoint(double x, double y, double tolerance, WallPick& pick, int32_t& group) {
  group = -1;
  if (!PickWallOutline(x, y, tolerance, pick)) {
    const int32_t inside = WallAtPoint(x, y);
    if (inside <= 0 || !PickOnWall(inside, x, y, 10.0, pick)) return false;
  }
  group = WallSideOf(pick.wall, pick.figure);
  return group >= 0;
}

Punkt3D FromPicturePlane(const Punkt3D& p) {
  double x = p.x, y = p.y, z = p.z;
  RPROJPKT(x, y, z);
  return {x, y, z};
}
