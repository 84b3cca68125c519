#include "commands/WallThickness.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "model/AoFBVoll.h"
#include "model/AoFlaeche.h"
#include "model/AoLeer.h"
#include "geom/Punkt3D.h"
#include "model/AoMZug.h"
#include "model/AoMarker.h"
#include "model/KernelAccess.h"
#include "model/AoVBlock.h"
#include "model/AoWand.h"
#include "store/MemMem.h"

namespace {

struct XY {
  double x = 0.0, y = 0.0;
};

// The frame of a wall whose up direction is not vertical: its rows turn the
// wall's face normal, its running direction and its up direction into x, y
// and z, so that the plan computations run on the wall as if it stood
// upright. The identity for an upright wall.
struct Frame {
  double rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  bool identity = true;

  Punkt3D Into(const Punkt3D& p) const {
    if (identity) return p;
    const double v[3] = {p.x, p.y, p.z};
    double o[3];
    for (int i = 0; i < 3; ++i) o[i] = rows[i][0] * v[0] + rows[i][1] * v[1] + rows[i][2] * v[2];
    return {o[0], o[1], o[2]};
  }
  // The rows are orthonormal: the inverse is the transpose.
  Punkt3D Back(const Punkt3D& p) const {
    if (identity) return p;
    const double v[3] = {p.x, p.y, p.z};
    double o[3];
    for (int i = 0; i < 3; ++i) o[i] = rows[0][i] * v[0] + rows[1][i] * v[1] + rows[2][i] * v[2];
    return {o[0], o[1], o[2]};
  }
};

// The frame the points are read in while one wall is computed.
const Frame* g_frame = nullptr;

Punkt3D FramePoint(int32_t point) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  return g_frame ? g_frame->Into({x, y, z}) : Punkt3D{x, y, z};
}

// The carrier of a face: a line through a point along a unit direction, or
// a circle.
struct Carrier {
  bool circle = false;
  XY a, dir;       // line
  XY centre;       // circle
  double radius = 0.0;
};

XY Coords(int32_t point) {
  const Punkt3D p = FramePoint(point);
  return {p.x, p.y};
}

struct FacePoints {
  std::vector<int32_t> all;     // every point on the face, each once
  std::vector<int32_t> chain;   // the figures' end points in running order
  int32_t centre = 0;           // the centre of an arc figure on the face
  bool clockwise = false;       // the sense of that arc
};

FacePoints PointsOf(int32_t list) {
  FacePoints face;
  int32_t cursor = list, figure = 0;
  while (LISNEXT(cursor, figure)) {
    int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
    const int32_t n = std::min(Records().getFig(figure, sub, pen, lineType, p, 5), 5);
    if (n < 2) continue;
    const bool arc = sub == 3 || sub == 4;
    if (arc && face.centre == 0) {
      face.centre = p[1];
      face.clockwise = sub == 4;
    }
    if (sub == 10 && n == 4 && face.chain.empty()) {
      // Four points along an arc: its sense from the first three.
      const XY a = Coords(p[0]), b = Coords(p[1]), c = Coords(p[2]);
      face.clockwise = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.0;
    }
    for (int32_t i = 0; i < n; ++i) {
      if (arc && i == 1) continue;  // the centre stays
      if (p[i] > 0 && std::find(face.all.begin(), face.all.end(), p[i]) == face.all.end()) face.all.push_back(p[i]);
    }
    if (face.chain.empty()) face.chain.push_back(p[0]);
    // A four-point arc's middle points too, so that a face of one such arc
    // is taken for the circle it runs on.
    if (sub == 10 && n == 4) face.chain.insert(face.chain.end(), {p[1], p[2]});
    face.chain.push_back(p[arc ? 2 : n - 1]);
  }
  return face;
}

// The line or circle the face lies on: the circle through its first, middle
// and last points when they are not in line (or its arc's centre).
bool CarrierOf(const FacePoints& face, Carrier& c) {
  if (face.chain.size() < 2) return false;
  const XY a = Coords(face.chain.front()), b = Coords(face.chain.back());
  const XY m = Coords(face.chain[face.chain.size() / 2]);
  const double cross = (b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x);
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (face.centre > 0 || (len > 0.0 && std::abs(cross) / len > 1e-6)) {
    c.circle = true;
    if (face.centre > 0) {
      c.centre = Coords(face.centre);
    } else {
      // Circumcentre of a, m, b.
      const double d = 2.0 * (a.x * (m.y - b.y) + m.x * (b.y - a.y) + b.x * (a.y - m.y));
      const double a2 = a.x * a.x + a.y * a.y, m2 = m.x * m.x + m.y * m.y, b2 = b.x * b.x + b.y * b.y;
      c.centre = {(a2 * (m.y - b.y) + m2 * (b.y - a.y) + b2 * (a.y - m.y)) / d,
                  (a2 * (b.x - m.x) + m2 * (a.x - b.x) + b2 * (m.x - a.x)) / d};
    }
    c.radius = std::hypot(a.x - c.centre.x, a.y - c.centre.y);
    return c.radius > 0.0;
  }
  if (!(len > 0.0)) return false;
  c.a = a;
  c.dir = {(b.x - a.x) / len, (b.y - a.y) / len};
  return true;
}

// Signed distance of p from the carrier: right of the line, outside the circle.
double Offset(const Carrier& c, XY p) {
  if (c.circle) return std::hypot(p.x - c.centre.x, p.y - c.centre.y) - c.radius;
  return (p.x - c.a.x) * c.dir.y - (p.y - c.a.y) * c.dir.x;
}

Carrier Shifted(const Carrier& c, double by) {
  Carrier s = c;
  if (c.circle) {
    s.radius += by;
  } else {
    s.a = {c.a.x + by * c.dir.y, c.a.y - by * c.dir.x};
  }
  return s;
}

// Middle between two carriers of the same kind (the second may run the other way).
Carrier Middle(const Carrier& l, const Carrier& r) {
  Carrier m = l;
  if (l.circle && r.circle) {
    m.centre = {(l.centre.x + r.centre.x) / 2.0, (l.centre.y + r.centre.y) / 2.0};
    m.radius = (l.radius + r.radius) / 2.0;
    return m;
  }
  return Shifted(l, Offset(l, r.a) / 2.0);
}

XY Project(const Carrier& c, XY p) {
  if (c.circle) {
    double ux = p.x - c.centre.x, uy = p.y - c.centre.y;
    const double len = std::hypot(ux, uy);
    if (len > 0.0) {
      ux /= len;
      uy /= len;
    } else {
      ux = 1.0;
      uy = 0.0;
    }
    return {c.centre.x + c.radius * ux, c.centre.y + c.radius * uy};
  }
  const double t = (p.x - c.a.x) * c.dir.x + (p.y - c.a.y) * c.dir.y;
  return {c.a.x + t * c.dir.x, c.a.y + t * c.dir.y};
}

// Where two carriers cross (none for parallel lines or circles apart).
std::vector<XY> Crossings(const Carrier& c, const Carrier& o) {
  std::vector<XY> cuts;
  if (!c.circle && !o.circle) {
    const double det = c.dir.x * o.dir.y - c.dir.y * o.dir.x;
    if (std::abs(det) < 1e-9) return cuts;
    const double t = ((o.a.x - c.a.x) * o.dir.y - (o.a.y - c.a.y) * o.dir.x) / det;
    cuts.push_back({c.a.x + t * c.dir.x, c.a.y + t * c.dir.y});
    return cuts;
  }
  if (c.circle != o.circle) {
    // a + t dir on the circle: t^2 + 2 t (dir . (a - m)) + |a - m|^2 - r^2 = 0.
    const Carrier& line = c.circle ? o : c;
    const Carrier& circle = c.circle ? c : o;
    const double ax = line.a.x - circle.centre.x, ay = line.a.y - circle.centre.y;
    const double b = line.dir.x * ax + line.dir.y * ay;
    const double disc = b * b - (ax * ax + ay * ay - circle.radius * circle.radius);
    if (disc < -1e-9 * circle.radius * circle.radius) return cuts;
    const double root = std::sqrt(std::max(disc, 0.0));
    for (const double t : {-b - root, -b + root}) cuts.push_back({line.a.x + t * line.dir.x, line.a.y + t * line.dir.y});
    return cuts;
  }
  const double dx = o.centre.x - c.centre.x, dy = o.centre.y - c.centre.y, d = std::hypot(dx, dy);
  if (!(d > 0.0) || d > c.radius + o.radius || d < std::abs(c.radius - o.radius)) return cuts;
  const double along = (d * d + c.radius * c.radius - o.radius * o.radius) / (2.0 * d);
  const double across = std::sqrt(std::max(c.radius * c.radius - along * along, 0.0));
  const XY foot{c.centre.x + along * dx / d, c.centre.y + along * dy / d};
  cuts.push_back({foot.x - across * dy / d, foot.y + across * dx / d});
  cuts.push_back({foot.x + across * dy / d, foot.y - across * dx / d});
  return cuts;
}

// Where the point goes on all its carriers: the crossing of the first with
// the next one that crosses it, nearest the point; else its foot on the
// first.
XY Place(const std::vector<Carrier>& carriers, XY p) {
  const Carrier& first = carriers.front();
  for (size_t i = 1; i < carriers.size(); ++i) {
    const std::vector<XY> cuts = Crossings(first, carriers[i]);
    if (cuts.empty()) continue;
    return *std::min_element(cuts.begin(), cuts.end(), [p](XY a, XY b) {
      return std::hypot(a.x - p.x, a.y - p.y) < std::hypot(b.x - p.x, b.y - p.y);
    });
  }
  return Project(first, p);
}

// The first point of the list's first figure and the last point of its last.
bool ListEnds(int32_t list, int32_t& first, int32_t& last) {
  first = last = 0;
  int32_t cursor = list, figure = 0;
  while (LISNEXT(cursor, figure)) {
    int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
    const int32_t n = std::min(Records().getFig(figure, sub, pen, lineType, p, 5), 5);
    if (n < 1) continue;
    if (first == 0) first = p[0];
    last = p[(sub == 3 || sub == 4) ? 2 : n - 1];
  }
  return first > 0 && last > 0;
}

Punkt3D Normalised(Punkt3D v) { return v.Normalize(); }

// The wall's frame from the long face that stays (the right one for a side
// above 0, else the left one): its bottom run gives the running direction,
// the step to its top the up direction.
Frame ComputeWallFrame(const WallFields& f, int32_t side) {
  Frame frame;
  const int32_t bottom = f.edges[side >= 1 ? Ao::Wand::BottomRight : Ao::Wand::BottomLeft];
  const int32_t top = f.edges[side >= 1 ? Ao::Wand::TopRight : Ao::Wand::TopLeft];
  int32_t o = 0, e = 0, t = 0, unused = 0;
  if (!ListEnds(bottom, o, e) || !ListEnds(top, t, unused)) return frame;
  double x = 0, y = 0, z = 0;
  GETPKT(o, x, y, z);
  const Punkt3D O{x, y, z};
  GETPKT(e, x, y, z);
  Punkt3D E{x, y, z};
  if (std::abs(E.x - O.x) < 1e-6 && std::abs(E.y - O.y) < 1e-6 && std::abs(E.z - O.z) < 1e-6) E.y += 1.0;
  GETPKT(t, x, y, z);
  Punkt3D T{x, y, z};
  if (std::abs(T.x - O.x) < 1e-6 && std::abs(T.y - O.y) < 1e-6 && std::abs(T.z - O.z) < 1e-6) T.z += 1.0;
  Punkt3D X = Normalised({E.x - O.x, E.y - O.y, E.z - O.z});
  Punkt3D U = Normalised({T.x - O.x, T.y - O.y, T.z - O.z});
  const Punkt3D N = Normalised(Cross(X, U));
  X = Cross(U, N);
  U = Cross(N, X);
  if (NearlyEqual(std::abs(U.z), 1.0)) return frame;
  const Punkt3D rows[3] = {N, X, U};
  for (int i = 0; i < 3; ++i) {
    frame.rows[i][0] = rows[i].x;
    frame.rows[i][1] = rows[i].y;
    frame.rows[i][2] = rows[i].z;
  }
  frame.identity = false;
  return frame;
}

}  // namespace

std::vector<MarkedWall> WallsOfMarks(const std::vector<MarkedWall>& marks) {
  std::vector<MarkedWall> walls;
  auto add = [&walls](int32_t wall, int32_t side, bool fromRun) {
    auto it = std::find_if(walls.begin(), walls.end(), [wall](const MarkedWall& w) { return w.object == wall; });
    if (it == walls.end()) walls.push_back({wall, side});
    else if (fromRun) it->side = side;
  };
  for (const MarkedWall& m : marks) {
    const ObjEntry e = ReadObj(m.object);
    if (e.cls == Ao::Wand::kObjClass && e.type == Ao::Wand::kTypeCode) {
      add(m.object, m.side, false);
    } else if (e.cls == 3 && e.type == 3) {
      int32_t members = 0;
      GETMZUG(e.rec, members);
      int32_t cursor = members, wall = 0;
      while (LISNEXT(cursor, wall))
        if (ReadObj(wall).cls == Ao::Wand::kObjClass && ReadObj(wall).type == Ao::Wand::kTypeCode)
          add(wall, m.side, true);
    }
  }
  return walls;
}

namespace {

// A face of a changed wall: where it was and where it goes.
struct FaceMove {
  int32_t wall = 0;
  Carrier from, to;
  XY start, end;           // the face's ends where it was
  bool clockwise = false;  // the sense of an arc face from start to end
  const Frame* frame = nullptr;  // the wall's frame the carriers are in
};

// The line through two points; false when they coincide.
bool LineThrough(XY a, XY b, Carrier& c) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (!(len > 1e-9)) return false;
  c = Carrier{};
  c.a = a;
  c.dir = {(b.x - a.x) / len, (b.y - a.y) / len};
  return true;
}

// True when p lies on the face where it was, between its ends: along a
// straight face, or within the angle that an arc face spans.
bool OnMovedFace(const FaceMove& m, XY p) {
  if (std::abs(Offset(m.from, p)) > 1e-6) return false;
  if (m.from.circle) {
    constexpr double kTwoPi = 6.283185307179586;
    const auto angle = [&](XY q) { return std::atan2(q.y - m.from.centre.y, q.x - m.from.centre.x); };
    // Angles counted from the start in the arc's sense.
    const auto from = [&](XY q) {
      const double d = m.clockwise ? angle(m.start) - angle(q) : angle(q) - angle(m.start);
      return std::fmod(d + 2 * kTwoPi, kTwoPi);
    };
    const double span = from(m.end), at = from(p), tolerance = 1e-6 / m.from.radius;
    if (span < tolerance) return true;  // a full circle
    return at <= span + tolerance || at >= kTwoPi - tolerance;
  }
  const auto along = [&](XY q) { return (q.x - m.from.a.x) * m.from.dir.x + (q.y - m.from.a.y) * m.from.dir.y; };
  const double t = along(p), t0 = along(m.start), t1 = along(m.end);
  return t >= std::min(t0, t1) - 1e-6 && t <= std::max(t0, t1) + 1e-6;
}

// Every active object of the list but the blocks, whose members are visited
// in their place, in order.
template <class Visit>
void ForEachActiveOutsideBlocks(int32_t list, const Visit& visit) {
  int32_t cursor = list, obj = 0;
  while (LISNEXT(cursor, obj)) {
    if (obj <= 0) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.act < 1) continue;
    if (e.cls == Ao::VBlock::kObjClass && (e.type == Ao::VBlock::kTypeCode || e.type == Ao::VBlock::kTypeOwned))
      ForEachActiveOutsideBlocks(std::max(GETATT(obj, 17), 0), visit);
    else
      visit(obj, e);
  }
}

// Every wall of the drawing, the members of wall runs and the walls inside
// blocks included.
std::vector<int32_t> DrawingWalls() {
  std::vector<int32_t> walls;
  ForEachActiveOutsideBlocks(GETOBJLIS(), [&walls](int32_t obj, const ObjEntry& e) {
    if (e.cls == 2 && e.type == Ao::Wand::kTypeCode) {
      walls.push_back(obj);
    } else if (e.cls == 3 && e.type == 3) {
      int32_t members = std::max(GETATT(obj, 17), 0), wall = 0;
      while (LISNEXT(members, wall))
        if (wall > 0 && OBJAKTIV(wall) != 0) walls.push_back(wall);
    }
  });
  return walls;
}

// The points of the voids placed in a wall (its openings and niches, and
// the first member of a block placed in it), each once.
std::vector<int32_t> AttachedPoints(int32_t wall) {
  std::vector<int32_t> points;
  int32_t cursor = std::max(GETATT(wall, 6), 0), element = 0;
  while (LISNEXT(cursor, element)) {
    if (element <= 0 || OBJAKTIV(element) == 0) continue;
    ObjEntry e = ReadObj(element);
    if (e.cls == 6 && e.type == 23) {
      const int32_t first = GETATT(element, 18);
      if (first <= 0) continue;
      element = first;
      e = ReadObj(element);
    }
    if (e.cls != Ao::Leer::kObjClass || e.type != Ao::Leer::kTypeCode) continue;
    int32_t layer = 0, figures = 0, areas = 0, host = 0, number = 0, refPoint = 0;
    GETLEER(e.rec, layer, figures, areas, host, number, refPoint);
    int32_t faces = areas, face = 0;
    while (LISNEXT(faces, face)) {
      if (face <= 0 || OBJAKTIV(face) == 0) continue;
      int32_t type = 0, list = 0, material = 0;
      GETFLCH(type, list, material, face);
      for (int32_t p : PointsOf(list).all)
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    }
  }
  return points;
}

// Where the points of the changed faces go (points not in it stay).
using NewPlaces = std::map<int32_t, XY>;

Punkt3D PlacedPoint(int32_t point, const NewPlaces& moved) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  if (const auto it = moved.find(point); it != moved.end()) return {it->second.x, it->second.y, z};
  return {x, y, z};
}

// The centre and radius of the four-point arc that a long face's figure
// list holds (its second figure, or its only one); false when it holds none.
// The centre is where the radii through the second and the third point meet:
// each runs through the midpoint of the chord of its two neighbours.
bool FaceArc(int32_t list, const NewPlaces* moved, Punkt3D& centre, double& radius) {
  const int32_t first = LISVAL(list);
  if (first <= 0) return false;
  int32_t cursor = list, figure = 0, count = 0, second = 0;
  while (count < 2 && LISNEXT(cursor, figure))
    if (++count == 2) second = figure;
  int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
  if (Records().getFig(count == 2 ? second : first, sub, pen, lineType, p, 5) != 4 || sub != 10) return false;
  static const NewPlaces kNone;
  Punkt3D q[4];
  for (int i = 0; i < 4; ++i) q[i] = PlacedPoint(p[i], moved != nullptr ? *moved : kNone);
  const Punkt3D m1{(q[0].x + q[2].x) / 2.0, (q[0].y + q[2].y) / 2.0, (q[0].z + q[2].z) / 2.0};
  const Punkt3D m2{(q[1].x + q[3].x) / 2.0, (q[1].y + q[3].y) / 2.0, (q[1].z + q[3].z) / 2.0};
  if (IntersectLines3D(q[1], m1, q[2], m2, centre) != 1) return false;
  radius = std::hypot(q[0].x - centre.x, q[0].y - centre.y);
  return true;
}

// A block built by a macro and placed in a curved wall: its markers on the
// old long faces go radially onto the new faces, keeping their height; the
// pairs (point, new point) are added to the replacements and the new places.
// A marker on neither old face, and a marker point that is moved already,
// stays.
void ShiftBlockMarkers(const WallFields& wall, int32_t block, NewPlaces& moved,
                       std::vector<std::pair<int32_t, int32_t>>& replaced) {
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
  GETVBLK(ReadObj(block).rec, members, attributes, macro, owner, value);
  if (macro == 0) return;
  Punkt3D centre;
  double oldRadius[2] = {0.0, 0.0}, newRadius[2] = {0.0, 0.0};
  for (int side : {0, 1}) {
    const int32_t list = wall.edges[side == 0 ? Ao::Wand::BottomLeft : Ao::Wand::BottomRight];
    Punkt3D c, unused;
    if (!FaceArc(list, &moved, c, newRadius[side])) continue;
    centre = c;
    if (!FaceArc(list, nullptr, unused, oldRadius[side])) oldRadius[side] = 0.0;
    if (oldRadius[side] == 0.0) newRadius[side] = 0.0;
  }
  if (oldRadius[0] == 0.0 && oldRadius[1] == 0.0) return;
  int32_t cursor = members, member = 0;
  while (LISNEXT(cursor, member)) {
    const ObjEntry e = ReadObj(member);
    if (member <= 0 || e.cls != Ao::Marker::kObjClass || e.type != Ao::Marker::kTypeCode) continue;
    const int32_t point = Ao::ByHandle<Ao::Marker>(e.rec).object.point;
    if (point <= 0 || moved.count(point) != 0) continue;
    double x = 0, y = 0, z = 0;
    GETPKT(point, x, y, z);
    const double d = std::hypot(x - centre.x, y - centre.y);
    double r = 0.0;
    if (NearlyEqual(d, oldRadius[0])) r = newRadius[0];
    else if (NearlyEqual(d, oldRadius[1])) r = newRadius[1];
    else continue;
    const double ux = d > 0.0 ? (x - centre.x) / d : 0.0, uy = d > 0.0 ? (y - centre.y) / d : 0.0;
    const XY to{centre.x + r * ux, centre.y + r * uy};
    int32_t q = 0;
    NEWPKT(to.x, to.y, z, q);
    replaced.emplace_back(point, q);
    moved[point] = to;
  }
}

}  // namespace

namespace {

// A point of a changed upright wall's long face that moved in plan: where
// it was, where it went, and the wall's height range.
struct MovedSegment {
  XY from, to;
  double lowest = 0.0, highest = 0.0;
};

// The height range of a wall's points, widened by 1e-6 at each end.
void WallHeights(int32_t wall, double& lowest, double& highest) {
  WallFields f;
  Records().getWall(ReadObj(wall).rec, f);
  lowest = 1e300;
  highest = -1e300;
  for (int k : {0, 1, 4, 5})
    for (int32_t p : PointsOf(f.edges[k]).all) {
      double x = 0, y = 0, z = 0;
      GETPKT(p, x, y, z);
      lowest = std::min(lowest, z);
      highest = std::max(highest, z);
    }
  lowest -= 1e-6;
  highest += 1e-6;
}

// The points of an area outline's figures: all of them (with arc centres
// and a four-point arc's middle points) or only the ends.
std::vector<int32_t> OutlinePoints(int32_t list, bool all) {
  std::vector<int32_t> points;
  int32_t cursor = list, figure = 0;
  while (LISNEXT(cursor, figure)) {
    int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
    const int32_t n = std::min(Records().getFig(figure, sub, pen, lineType, p, 5), 5);
    if (n < 1) continue;
    if (all) {
      points.insert(points.end(), p, p + n);
    } else if (sub == 2 || n == 1) {
      points.push_back(p[0]);
    } else {
      points.push_back(p[0]);
      points.push_back(p[(sub == 3 || sub == 4) ? 2 : n - 1]);
    }
  }
  return points;
}

// Every wall of the drawing, the changed ones and those that butt on them,
// gives a segment for each point of its long faces that has a replacement:
// where it was, where it went, and the wall's height range widened once
// more; a point that a segment of the same plan place and range covers
// already gives none. An inclined wall's faces do not stand over a room's
// outline and give none.
std::vector<MovedSegment> MovedSegments(const std::vector<std::pair<int32_t, int32_t>>& replaced) {
  std::vector<MovedSegment> segments;
  if (replaced.empty()) return segments;
  const std::map<int32_t, int32_t> replacement(replaced.begin(), replaced.end());
  for (int32_t wall : DrawingWalls()) {
    WallFields f;
    Records().getWall(ReadObj(wall).rec, f);
    bool bound = false, inclined = false;
    double lowest = 0.0, highest = 0.0;
    for (int k : {0, 1, 4, 5}) {
      for (int32_t p : OutlinePoints(f.edges[k], false)) {
        const auto r = replacement.find(p);
        if (r == replacement.end()) continue;
        if (!bound) {
          bound = true;
          inclined = !ComputeWallFrame(f, 0).identity;
          WallHeights(wall, lowest, highest);
        }
        if (inclined) break;
        double x = 0, y = 0, z = 0, nx = 0, ny = 0, nz = 0;
        GETPKT(p, x, y, z);
        const bool covered = std::any_of(segments.rbegin(), segments.rend(), [&](const MovedSegment& s) {
          return std::abs(x - s.from.x) <= 1e-6 && std::abs(y - s.from.y) <= 1e-6 && s.lowest <= lowest &&
                 s.highest >= highest;
        });
        if (covered) continue;
        GETPKT(r->second, nx, ny, nz);
        segments.push_back({{x, y}, {nx, ny}, lowest - 1e-6, highest + 1e-6});
      }
      if (inclined) break;
    }
  }
  return segments;
}

// A horizontal outline follows the walls: each of its points that sat where
// a wall's moved face point was (in plan, within the wall's heights) gets a
// new point where that one went, at its own height. An outline whose points
// lie at different heights stays.
void FollowOutline(int32_t list, const std::vector<MovedSegment>& segments,
                   std::vector<std::pair<int32_t, int32_t>>& replaced, NewPlaces& moved) {
  const std::vector<int32_t> all = OutlinePoints(list, true);
  if (all.empty()) return;
  double z0 = 0.0;
  for (size_t i = 0; i < all.size(); ++i) {
    double x = 0, y = 0, z = 0;
    GETPKT(all[i], x, y, z);
    if (i == 0) z0 = z;
    else if (!NearlyEqual(z, z0)) return;
  }
  for (int32_t p : OutlinePoints(list, false)) {
    if (p <= 0 || moved.count(p) != 0) continue;
    double x = 0, y = 0, z = 0;
    GETPKT(p, x, y, z);
    for (const MovedSegment& s : segments) {
      if (z < s.lowest || z > s.highest || std::abs(x - s.from.x) > 1e-6 || std::abs(y - s.from.y) > 1e-6) continue;
      int32_t q = 0;
      NEWPKT(s.to.x, s.to.y, z, q);
      replaced.emplace_back(p, q);
      moved[p] = s.to;
      break;
    }
  }
}

// The rooms of the drawing (filled areas with their deductions, empty areas)
// follow the moved wall faces.
void FollowAreaOutlines(const std::vector<MovedSegment>& segments, std::vector<std::pair<int32_t, int32_t>>& replaced,
                        NewPlaces& moved) {
  if (segments.empty()) return;
  std::vector<int32_t> areas;
  ForEachActiveOutsideBlocks(GETOBJLIS(), [&areas](int32_t obj, const ObjEntry& e) {
    if (e.cls == Ao::FBVoll::kObjClass && (e.type == Ao::FBVoll::kTypeCode || e.type == Ao::FBLeer::kTypeCode))
      areas.push_back(obj);
  });
  for (int32_t area : areas) {
    const ObjEntry e = ReadObj(area);
    if (e.type == Ao::FBVoll::kTypeCode) {
      int32_t layer = 0, second = 0, figures = 0, deductions = 0, attributes = 0, labels = 0, hatch = 0;
      GETFBVOLL(e.rec, layer, second, figures, deductions, attributes, labels, hatch);
      FollowOutline(figures, segments, replaced, moved);
      // The deductions of the room follow like rooms of their own.
      for (const int32_t members : {second, deductions}) {
        int32_t cursor = members, member = 0;
        while (LISNEXT(cursor, member)) {
          if (member <= 0 || OBJAKTIV(member) == 0) continue;
          const ObjEntry m = ReadObj(member);
          if (m.cls != Ao::FBLeer::kObjClass || m.type != Ao::FBLeer::kTypeCode) continue;
          int32_t list = 0, owner = 0;
          GETFBLEER(m.rec, list, owner);
          FollowOutline(list, segments, replaced, moved);
        }
      }
    } else {
      int32_t list = 0, owner = 0;
      GETFBLEER(e.rec, list, owner);
      FollowOutline(list, segments, replaced, moved);
    }
  }
}

}  // namespace

int32_t ChangeWallThickness(const std::vector<MarkedWall>& walls, double thickness) {
  std::map<int32_t, std::vector<Carrier>> targets;  // point -> carriers it must lie on
  std::map<int32_t, const Frame*> pointFrames;      // point -> the frame its carriers are in
  std::map<int32_t, Frame> frames;                  // changed wall -> its frame
  std::vector<std::pair<int32_t, Carrier>> endLines;  // a face's end point and the wall's end face through it
  std::vector<int32_t> order;
  std::vector<FaceMove> moves;
  static const Frame kUpright;
  for (const MarkedWall& w : walls) {
    if (!(thickness > 0.0)) break;
    WallFields f;
    Records().getWall(ReadObj(w.object).rec, f);
    const Frame* frame = &(frames[w.object] = ComputeWallFrame(f, w.side));
    g_frame = frame;
    // Bottom (left 0, right 1), then top (4, 5).
    for (const auto& [left, right] : {std::pair{0, 1}, std::pair{4, 5}}) {
      const FacePoints lp = PointsOf(f.edges[left]), rp = PointsOf(f.edges[right]);
      Carrier lc, rc;
      if (!CarrierOf(lp, lc) || !CarrierOf(rp, rc) || lc.circle != rc.circle) continue;
      // The wall's end faces: from the left face's start to the right face's
      // end, and from the left face's end to the right face's start.
      Carrier ends[2];
      const bool startFace = LineThrough(Coords(lp.chain.front()), Coords(rp.chain.back()), ends[0]);
      const bool endFace = LineThrough(Coords(lp.chain.back()), Coords(rp.chain.front()), ends[1]);
      auto target = [&](const FacePoints& face, const Carrier& from, const Carrier& own, double distance, bool isLeft) {
        // The face keeps its side of the reference.
        const double sign = Offset(from, own.circle ? XY{own.centre.x + own.radius, own.centre.y} : own.a) >= 0.0 ? 1.0 : -1.0;
        const Carrier moved = Shifted(from, sign * distance);
        moves.push_back({w.object, own, moved, Coords(face.chain.front()), Coords(face.chain.back()), face.clockwise, frame});
        for (int32_t p : face.all) {
          if (targets.find(p) == targets.end()) {
            order.push_back(p);
            pointFrames[p] = frame;
          }
          targets[p].push_back(moved);
        }
        const int32_t atStart = isLeft ? face.chain.front() : face.chain.back();
        const int32_t atEnd = isLeft ? face.chain.back() : face.chain.front();
        if (startFace) endLines.emplace_back(atStart, ends[0]);
        if (endFace) endLines.emplace_back(atEnd, ends[1]);
      };
      if (w.side < 0) {
        target(rp, lc, rc, thickness, false);
      } else if (w.side > 0) {
        target(lp, rc, lc, thickness, true);
      } else {
        const Carrier mid = Middle(lc, rc);
        target(lp, mid, lc, thickness / 2.0, true);
        target(rp, mid, rc, thickness / 2.0, false);
      }
    }
  }
  // The openings' points on a moved face go with it (in plan; their height
  // stays); a point on no moved face stays where it is.
  for (const MarkedWall& w : walls) {
    if (!(thickness > 0.0)) break;
    g_frame = &frames[w.object];
    for (int32_t p : AttachedPoints(w.object)) {
      if (targets.find(p) != targets.end()) continue;
      const XY at = Coords(p);
      for (const FaceMove& m : moves)
        if (m.wall == w.object && std::abs(Offset(m.from, at)) <= 1e-6) {
          order.push_back(p);
          pointFrames[p] = g_frame;
          targets[p].push_back(m.to);
          break;
        }
    }
  }
  g_frame = nullptr;
  // A wall that butts against a moved face follows it: the ends of its long
  // faces that lie on the face go along their own lines or circles onto its
  // new place; so do the corners it shares with a changed wall.
  for (int32_t wall : DrawingWalls()) {
    if (moves.empty()) break;
    if (std::any_of(walls.begin(), walls.end(), [&](const MarkedWall& w) { return w.object == wall; })) continue;
    WallFields f;
    Records().getWall(ReadObj(wall).rec, f);
    for (int k : {0, 1, 4, 5}) {
      const FacePoints fp = PointsOf(f.edges[k]);
      Carrier own;
      if (fp.chain.empty() || !CarrierOf(fp, own)) continue;
      for (int32_t p : {fp.chain.front(), fp.chain.back()}) {
        if (auto shared = targets.find(p); shared != targets.end()) {
          // A corner this wall shares with a changed wall (a mitre): it
          // goes to where the moved face meets this wall's own face line,
          // so the face stays straight (both in plan: an inclined wall's
          // carriers are in its own frame).
          if (pointFrames[p]->identity) shared->second.push_back(own);
          continue;
        }
        const XY at = Coords(p);
        for (const FaceMove& m : moves)
          if (m.frame->identity && OnMovedFace(m, at)) {
            order.push_back(p);
            pointFrames[p] = &kUpright;
            targets[p] = {own, m.to};
            break;
          }
      }
    }
  }
  // A free end of a changed wall (no other wall's face holds its corner)
  // keeps the direction of its end face: the corner slides along it.
  for (const auto& [p, line] : endLines)
    if (auto it = targets.find(p); it != targets.end() && it->second.size() == 1) it->second.push_back(line);
  std::vector<std::pair<int32_t, int32_t>> replaced;
  NewPlaces moved;
  for (int32_t p : order) {
    g_frame = pointFrames[p];
    const Punkt3D at = FramePoint(p);
    const XY to = Place(targets[p], {at.x, at.y});
    if (std::hypot(to.x - at.x, to.y - at.y) < 1e-9) continue;
    // Back from the wall's frame; the height in the frame stays.
    const Punkt3D world = g_frame->Back({to.x, to.y, at.z});
    int32_t q = 0;
    NEWPKT(world.x, world.y, world.z, q);
    replaced.emplace_back(p, q);
    moved[p] = {world.x, world.y};
  }
  g_frame = nullptr;
  FollowAreaOutlines(MovedSegments(replaced), replaced, moved);
  // The markers of macro blocks placed in the changed walls.
  for (const MarkedWall& w : walls) {
    if (moved.empty()) break;
    WallFields f;
    Records().getWall(ReadObj(w.object).rec, f);
    int32_t cursor = std::max(GETATT(w.object, 6), 0), element = 0;
    while (LISNEXT(cursor, element)) {
      if (element <= 0 || OBJAKTIV(element) == 0) continue;
      const ObjEntry e = ReadObj(element);
      if (e.cls == Ao::VBlock::kObjClass && e.type == Ao::VBlock::kTypeOwned) ShiftBlockMarkers(f, element, moved, replaced);
    }
  }
  // Pairs (point, replacement) in the order found.
  int32_t swapped = 0;
  for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
    swapped = LISPUSH(swapped, it->second);
    swapped = LISPUSH(swapped, it->first);
  }
  UNDOANF();
  if (swapped > 0) ERSPKTTAUSCH(swapped);
  UNDOPUSH(kUndoPointsMoved, swapped, 0);
  UNDOENDE();
  return static_cast<int32_t>(replaced.size());
}
