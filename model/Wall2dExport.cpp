#include "model/Wall2dExport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/section_buffer.h"
#include "kernel/wall_export.h"
#include "model/AoVBlock.h"
#include "model/AoWand10.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"
#include "model/Export2dCallbacks.h"
#include "model/FigureKernel.h"
#include "model/KernelAccess.h"
#include "model/MtsTable.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kTop = kSectionBufferEntries;
constexpr int32_t kArcFlag = 512;
constexpr int32_t kWallLists = 4;

double* Entry(int32_t i) { return CDBUF.DBUF[i]; }
int16_t Pen(int32_t i) { return CDBUF.DBUFATT[i][0]; }
int16_t Type(int32_t i) { return CDBUF.DBUFATT[i][1]; }
bool Arc(int32_t i) { return Type(i) > 256; }
bool Hidden(int32_t i) { return Pen(i) == 0 && Type(i) == 0; }
bool Same(int32_t a, int32_t b) { return XYGLEICH(Entry(a)[0], Entry(a)[1], Entry(b)[0], Entry(b)[1]) != 0; }
int32_t PointOf(int32_t i) { return static_cast<int32_t>(Entry(i)[2]); }
void SetPointOf(int32_t i, int32_t p) { Entry(i)[2] = p; }
int32_t PlainType(int32_t lineType) { return lineType > 256 ? lineType - kArcFlag : lineType; }

// Copies entry `from` to `to` with everything it carries.
void Move(int32_t from, int32_t to) {
  if (from != to) DBUFKOPIE(from, to);
}

// The points this build makes, in creation order, for their numbering.
struct NewPoints {
  std::vector<int32_t> points;
  int32_t Make(double x, double y) {
    int32_t p = 0;
    PKTNEU(x, y, 0.0, p);
    points.push_back(p);
    return p;
  }
  // Numbered from `counter` on in the current stamp; the creation reference
  // goes, so that a point no figure took disappears.
  void Number(int32_t& counter) {
    for (int32_t p : points) PKTSETTAG(p, ++counter);
    for (int32_t p : points) PKTLOES(p);
    points.clear();
  }
};

int32_t Figure(int32_t kind, int32_t pen, int32_t lineType, std::vector<int32_t> pts) {
  for (int32_t p : pts) PKTREF(p);
  int32_t obj = 0;
  PUTFIG(kind, pen, lineType, pts.data(), 0, obj);
  return obj;
}

int32_t ListOf(const std::vector<int32_t>& figures) {
  int32_t list = 0;
  for (auto it = figures.rbegin(); it != figures.rend(); ++it)
    if (*it > 0) list = LISPUSH(list, *it);
  return list;
}

// The points of a side walked from `from` to `to` (step +1 or -1): a new
// point per entry unless it lies on the one before; a full circle (its two
// entries on one place) one point. The centre point is made at the side's
// first arc entry.
void SidePoints(int32_t from, int32_t to, int32_t step, bool fullCircle, const double* centre, int32_t& centrePoint,
                NewPoints& made) {
  if (fullCircle) {
    const int32_t p = made.Make(Entry(from)[0], Entry(from)[1]);
    SetPointOf(from, p);
    SetPointOf(to, p);
    if (centrePoint == 0) centrePoint = made.Make(centre[0], centre[1]);
    return;
  }
  for (int32_t i = from;; i += step) {
    if (i != from && Same(i, i - step))
      SetPointOf(i, PointOf(i - step));
    else
      SetPointOf(i, made.Make(Entry(i)[0], Entry(i)[1]));
    // The segment data of the side sit at its lower entry.
    const int32_t data = step > 0 ? i : i - 1;
    if (centrePoint == 0 && i != to && Arc(data)) centrePoint = made.Make(centre[0], centre[1]);
    if (i == to) break;
  }
}

// The figures of a side in walking order.
std::vector<int32_t> SideFigures(int32_t from, int32_t to, int32_t step, bool fullCircle, int32_t arcKind,
                                 int32_t centrePoint) {
  std::vector<int32_t> figs;
  if (fullCircle) {
    const int32_t data = std::min(from, to);
    const int32_t p = PointOf(from);
    figs.push_back(Figure(5, Pen(data), PlainType(Type(data)), {p, centrePoint, p}));
    return figs;
  }
  for (int32_t i = from; i != to; i += step) {
    const int32_t data = step > 0 ? i : i - 1;
    if (Pen(data) == 0 && Type(data) == 0) continue;
    const int32_t a = PointOf(i), b = PointOf(i + step);
    if (Arc(data))
      figs.push_back(Figure(arcKind, Pen(data), Type(data) - kArcFlag, {a, centrePoint, b}));
    else
      figs.push_back(Figure(1, Pen(data), Type(data), {a, b}));
  }
  return figs;
}

// An end face walked from `from` to `to`: lines to new points, the face's
// last entry keeping its point; a single hidden segment gives no figure.
std::vector<int32_t> EndFigures(int32_t from, int32_t to, int32_t step, NewPoints& made) {
  std::vector<int32_t> figs;
  const int32_t segments = (to - from) * step;
  for (int32_t i = from; i != to; i += step) {
    const int32_t next = i + step;
    const int32_t data = step > 0 ? i : next;
    if (next != to) SetPointOf(next, made.Make(Entry(next)[0], Entry(next)[1]));
    if (segments == 1 && Pen(data) == 0) break;
    figs.push_back(Figure(1, Pen(data), PlainType(Type(data)), {PointOf(i), PointOf(next)}));
  }
  return figs;
}

// The opening ring at the cursor (its entries carry w = -element, its last
// entry w = 1.0) as an opening object; the cursor moves below it.
void OEFFBILD(int32_t sideBEnd, int32_t& cursor, const double* centre, int32_t centrePoint, int32_t& counter,
              int32_t& opening) {
  opening = 0;
  const int32_t r = cursor;
  if (Entry(r)[2] >= 0) {
    --cursor;
    return;
  }
  const int32_t element = static_cast<int32_t>(-Entry(r)[2]);
  int32_t last = r;
  while (last > CDBUF.DBUFANZ + 1 && Entry(last)[2] != 1.0) --last;
  // The closing entry stands for the first one from here on.
  CDBUF.DBUFATT[last][0] = Pen(r);
  CDBUF.DBUFATT[last][1] = Type(r);
  SetPointOf(last, 0);
  int32_t hidden = 0, start = 0, lowestTag = 0;
  for (int32_t e = r - 1; e >= last; --e) {
    // Downwards the segment from e runs to e - 1 (data at e); the one
    // before it comes from e + 1 (at r: from the closing entry's place).
    const int32_t own = e == last ? r : e;
    const int32_t before = e + 1;
    if (Hidden(own)) ++hidden;
    if (!Hidden(own) && !Hidden(before)) {
      SetPointOf(e, 0);
      continue;
    }
    int32_t point = 0;
    for (int32_t i = 1; i <= sideBEnd && point == 0; ++i)
      if (Same(i, e)) point = PointOf(i);
    SetPointOf(e, point);
    const int32_t tag = point > 0 ? PKTGETTAG(point) : 0;
    if (point > 0 && (start == 0 || tag < lowestTag)) {
      start = e;
      lowestTag = tag;
    }
  }
  SetPointOf(r, PointOf(last));
  const int32_t kind = hidden == 1 ? 5 : 3;
  // Once round from the start entry (the ring without its closing repeat).
  const int32_t n = r - last;
  if (start == 0 || start == last) start = r;
  NewPoints made;
  std::vector<int32_t> figs;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t e = r - ((r - start + k) % n);
    const int32_t next = e - 1 == last ? r : e - 1;
    for (int32_t x : {e, next})
      if (PointOf(x) == 0) SetPointOf(x, made.Make(Entry(x)[0], Entry(x)[1]));
    const int32_t pen = Pen(e), lineType = Type(e);
    // Along a curved wall's face the segment is an arc about its centre.
    if (lineType == 0 && centrePoint != 0) {
      const double* a = Entry(e);
      const double* b = Entry(next);
      const int32_t side = PKTSEITE(centre[0], centre[1], a[0], a[1], b[0], b[1]);
      figs.push_back(Figure(side == 1 ? 4 : 3, pen, 0, {PointOf(e), centrePoint, PointOf(next)}));
      continue;
    }
    figs.push_back(Figure(1, pen, PlainType(lineType), {PointOf(e), PointOf(next)}));
  }
  made.Number(counter);
  cursor = last - 1;
  const int32_t list = ListOf(figs);
  PUTWANDDB(opening, GETATT(element, 1), kind, list, GETATT(element, 8));
}

}  // namespace

void WANDBOGSEITE(const int32_t& first, const int32_t& last, const double& cx, const double& cy, int32_t& removed) {
  const double r = Entry(first)[5];
  int16_t pen = Pen(first), lineType = Type(first);
  Move(first, first - removed);
  for (int32_t g = first + 1; g <= last; ++g) {
    if (g != last && Pen(g) == pen && Type(g) == lineType) {
      ++removed;
      continue;
    }
    const double ox = Entry(g)[0], oy = Entry(g)[1];
    double ux = 0, uy = 0;
    EINHVEK2D(cx, cy, ox, oy, ux, uy);
    const double nx = cx + r * ux, ny = cy + r * uy;
    Entry(g)[0] = nx;
    Entry(g)[1] = ny;
    pen = Pen(g);
    lineType = Type(g);
    Move(g, g - removed);
    for (int32_t k = kTop; k > CDBUF.DBUFANZ; --k)
      if (XYGLEICH(Entry(k)[0], Entry(k)[1], ox, oy) != 0) {
        Entry(k)[0] = nx;
        Entry(k)[1] = ny;
      }
  }
}

void OEFFBOGANP(int32_t& cursor, int32_t& shift) {
  const int32_t r = cursor;
  int32_t last = r;
  while (last > CDBUF.DBUFANZ + 1 && Entry(last)[2] != 1.0) --last;
  // Rotation: the ring starts at its first entry of a line type not 0; the
  // leading run waits in the free entries below the region.
  int32_t t = r;
  while (t > last && PlainType(Type(t)) == 0) --t;
  const int32_t run = r - t;
  if (run > 0 && t > last && CDBUF.DBUFANZ - run >= CDBUF.DBUFUNT) {
    for (int32_t k = 0; k < run; ++k) Move(r - k, CDBUF.DBUFANZ - k);
    for (int32_t e = t; e > last; --e) Move(e, e + run);
    for (int32_t k = 0; k < run; ++k) Move(CDBUF.DBUFANZ - k, last + run - k);
  }
  // The ring closes on its new first entry.
  Move(r, last);
  Entry(last)[2] = 1.0;
  // Compaction: a run of segments of line type 0 becomes one segment.
  for (int32_t e = r; e >= last; --e) {
    Move(e, e + shift);
    if (e == last || PlainType(Type(e + shift)) != 0) continue;
    while (e - 1 > last && PlainType(Type(e - 1)) == 0) {
      --e;
      ++shift;
    }
  }
  cursor = last - 1;
}

void WANDBOGVORB(int32_t& a1, int32_t& a2, int32_t& b1, int32_t& b2, int32_t& last, const double& cx,
                 const double& cy, int32_t& status) {
  status = 0;
  if (Type(a1) <= 256) return;
  int32_t removed = 0;
  WANDBOGSEITE(a1, a2, cx, cy, removed);
  for (int32_t e = a2 + 1; e <= b1 - 1; ++e) Move(e, e - removed);
  a2 -= removed;
  const int32_t afterA = removed;
  WANDBOGSEITE(b1, b2, cx, cy, removed);
  for (int32_t e = b2 + 1; e <= last; ++e) Move(e, e - removed);
  b1 -= afterA;
  b2 -= removed;
  last -= removed;
  if (CDBUF.DBUFANZ < kTop) {
    int32_t cursor = kTop, shift = 0;
    while (cursor > CDBUF.DBUFANZ) OEFFBOGANP(cursor, shift);
    CDBUF.DBUFANZ += shift;
  }
}

void WANDKERBE(int32_t& a1, int32_t& a2, int32_t& b1, int32_t& b2, int32_t& last, const double& cx,
               const double& cy) {
  if (Type(a1) <= 256 || CDBUF.DBUFANZ >= kTop) return;
  // A closed side whose seam (its first two and last two entries on one
  // place) lies inside the span of an opening along the side's face.
  const auto seamInOpening = [&](int32_t first, int32_t end) {
    if (end - first < 4 || !Same(first, end) || !Same(first, first + 1) || !Same(end, end - 1)) return false;
    const double r = ABST2D(cx, cy, Entry(first)[0], Entry(first)[1]);
    for (int32_t i = kTop; i > CDBUF.DBUFANZ + 1; --i) {
      if (!Hidden(i) || GLEICH(ABST2D(cx, cy, Entry(i)[0], Entry(i)[1]), r) == 0) continue;
      const double* p = Entry(i);
      const double* q = Entry(i - 1);
      const double t = ABSTLIN2D(cx, cy, p[0], p[1], q[0], q[1]);
      const double u = ABSTLIN2D(Entry(first)[0], Entry(first)[1], p[0], p[1], q[0], q[1]);
      if ((t < 0 && u > 0) || (t >= 0 && u < 0)) return true;
    }
    return false;
  };
  if (seamInOpening(a1, a2)) {
    for (int32_t e = a1 + 2; e <= a2 - 2; ++e) Move(e, e - 2);
    for (int32_t e = b1; e <= last; ++e) Move(e, e - 4);
    a2 -= 4;
    b1 -= 4;
    b2 -= 4;
    last -= 4;
  }
  if (seamInOpening(b1, b2)) {
    for (int32_t e = b1 + 2; e <= b2 - 2; ++e) Move(e, e - 2);
    for (int32_t e = b2 + 1; e <= last; ++e) Move(e, e - 4);
    b2 -= 4;
    last -= 4;
  }
}

void WAND10BILD(const int32_t& layer, const int32_t& material, const double& cx, const double& cy, int32_t& obj) {
  obj = 0;
  KernelWallSides& s = CWANDSEIT;
  // The outline runs clockwise when the sides' order is the usual one. Its
  // way round is taken while the curved sides still hold all their points:
  // reduced to their ends, the sides of a round wall opened over its seam
  // span more than half a circle, and their chords turn the other way.
  double area = 0;
  for (int32_t i = s.WSEITA1; i < s.WUMRANZ; ++i)
    area += Entry(i)[0] * Entry(i + 1)[1] - Entry(i + 1)[0] * Entry(i)[1];
  int32_t status = 0;
  WANDBOGVORB(s.WSEITA1, s.WSEITA2, s.WSEITB1, s.WSEITB2, s.WUMRANZ, cx, cy, status);
  WANDKERBE(s.WSEITA1, s.WSEITA2, s.WSEITB1, s.WSEITB2, s.WUMRANZ, cx, cy);
  if (s.WUMRANZ <= s.WSEITA1) return;
  const double centre[2] = {cx, cy};
  const bool fullB = Type(s.WSEITB1) > 256 && s.WSEITB2 == s.WSEITB1 + 1 && Same(s.WSEITB1, s.WSEITB2);
  const bool fullA = Type(s.WSEITA1) > 256 && s.WSEITA2 == s.WSEITA1 + 1 && Same(s.WSEITA1, s.WSEITA2);

  NewPoints made;
  int32_t centrePoint = 0;
  SidePoints(s.WSEITB1, s.WSEITB2, 1, fullB, centre, centrePoint, made);
  SidePoints(s.WSEITA2, s.WSEITA1, -1, fullA, centre, centrePoint, made);

  int32_t arcKind = 3;
  if (Arc(s.WSEITA1)) {
    const double* bEnd = Entry(s.WSEITB2);
    const double* aStart = Entry(s.WSEITA1);
    arcKind = ABST2D(cx, cy, bEnd[0], bEnd[1]) > ABST2D(cx, cy, aStart[0], aStart[1]) ? 4 : 3;
    // The rule holds for a clockwise outline; the other way round the
    // sides turn the other way.
    if (area > 0) arcKind = arcKind == 4 ? 3 : 4;
  }
  const std::vector<int32_t> sideB = SideFigures(s.WSEITB1, s.WSEITB2, 1, fullB, arcKind, centrePoint);
  const std::vector<int32_t> sideA = SideFigures(s.WSEITA2, s.WSEITA1, -1, fullA, arcKind, centrePoint);
  std::vector<int32_t> end1, end2;
  if (!fullA && !fullB) {
    end1 = EndFigures(s.WSEITB1, s.WSEITA2, -1, made);
    SetPointOf(s.WUMRANZ, PointOf(s.WSEITA1));
    end2 = EndFigures(s.WSEITB2, s.WUMRANZ, 1, made);
  }
  PKTSETTAG(0, 0);
  int32_t counter = 0;
  made.Number(counter);

  std::vector<int32_t> openings;
  for (int32_t cursor = kTop; cursor > CDBUF.DBUFANZ;) {
    int32_t opening = 0;
    OEFFBILD(s.WSEITB2, cursor, centre, centrePoint, counter, opening);
    if (opening > 0) openings.push_back(opening);
  }
  CDBUF.DBUFANZ = kTop;
  const int32_t heads[kWallLists] = {ListOf(sideB), ListOf(sideA), ListOf(end1), ListOf(end2)};
  int32_t handle = 0;
  MEMPUTI(handle, heads, kWallLists);
  PUTWAND10(obj, layer, material, handle, ListOf(openings));
}

int32_t ZNGFIGLIS(const int32_t& figures, const int32_t& layer) {
  const int32_t file = CBEFEHL.export2DFile;
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    if (fig <= 0) continue;
    int32_t kind = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
    GETFIG(kind, pen, lineType, flag, pts, 0, fig, count);
    if (count < 2) continue;
    int32_t status = 0;
    ZNGATTRIB(kind, layer, pen, lineType, status);
    if (status == 0) SICHPKT2D(pts[0], 1, status);
    if (status == 0 && kind >= 2) SICHPKT2D(pts[1], 0, status);
    if (status == 0) SICHPKT2D(pts[count - 1], 1, status);
    if (status != 0) return -1;
  }
  int32_t err = 0;
  CADWRITEI(file, 0, err);
  return err != 0 ? -1 : 0;
}

int32_t ZNGOEFFNUNG(const int32_t& obj) {
  const ObjEntry e = ReadObj(obj);
  if (e.cls != Ao::WandDB::kObjClass || (e.type != Ao::WandDB::kTypeCode && e.type != Ao::WandNische::kTypeCode))
    return 0;
  int32_t layer = 0, kind = 0, list = 0, owner = 0;
  {
    Ao::ByHandle<Ao::WandDB> k(e.rec);
    layer = k.object.layer;
    kind = k.object.second;
    list = k.object.figureList;
    owner = k.object.wall;
  }
  const int32_t file = CBEFEHL.export2DFile;
  int32_t err = 0;
  CADWRITEI(file, kind, err);
  if (err == 0) {
    int32_t status = 0;
    ZNGLAYER(layer, status);
    err = status;
  }
  if (err == 0 && ZNGFIGLIS(list, layer) != 0) err = 1;
  // The window or door block the opening belongs to goes with it; marked,
  // the floor plan's walk does not write it again.
  if (err == 0 && owner > 0) {
    const ObjEntry b = ReadObj(owner);
    if (b.cls == Ao::VBlock::kObjClass && (b.type == Ao::VBlock::kTypeCode || b.type == Ao::VBlock::kTypeOwned)) {
      if (Export2dWriteBlock(owner, list) != 0) err = 1;
      IdxMemSetMark(owner, 1);
    }
  }
  if (err == 0) CADWRITEI(file, 0, err);
  return err != 0 ? -1 : 0;
}

void ZNGWANDDB(const int32_t& record) {
  int32_t layer = 0, material = 0, sets = 0, openings = 0;
  GETWAND10(record, layer, material, sets, openings);
  int32_t lists[kWallLists] = {}, count = 0;
  if (sets > 0) MEMGETI(sets, lists, kWallLists, count);
  PKTSETTAG(0, 0);
  const int32_t file = CBEFEHL.export2DFile;
  int32_t err = 0;
  const int32_t head[2] = {2, 10};
  CADWRITEIA(file, head, 2, err);
  if (err == 0) {
    int32_t status = 0;
    ZNGLAYER(layer, status);
    err = status;
  }
  // The material block: the material's record of the material table file.
  if (err == 0) MTSWRITE(file, material, err);
  if (err == 0) CADWRITEI(file, kWallLists, err);
  for (int32_t k = 0; k < kWallLists && err == 0; ++k)
    if (ZNGFIGLIS(k < count ? lists[k] : 0, layer) != 0) err = 1;
  for (int32_t cursor = openings, obj = 0; err == 0 && LISNEXT(cursor, obj) != 0;)
    if (obj > 0 && ZNGOEFFNUNG(obj) != 0) err = 1;
  if (err == 0) CADWRITEI(file, 0, err);
}
