#include "kernel/cut_input.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/copy_move.h"
#include "kernel/cut_bodies.h"
#include "kernel/cut_geometry.h"
#include "kernel/cut_walls.h"
#include "kernel/element_kinds.h"
#include "kernel/element_list.h"
#include "kernel/face_lists.h"
#include "kernel/face_work.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"
#include "kernel/undo_journal.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/module_body.h"
#include "kernel/module_wall.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kCutFilter = 27;

int32_t g_points = 0;

// The slot of the auxiliary input geometry that holds the cut line.
int32_t& CutLine() { return CALLG.auxGeo[0]; }

void DeletePoints(int32_t& points) {
  int32_t p = 0;
  while (points > 0) {
    points = LISPOP(points, p);
    if (p > 0) PKTLOES(p);
  }
}

}  // namespace

void SCHNLINDEF(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error) {
  error = 1;
  if (XYGLEICH(x1, y1, x2, y2) != 0) return;
  int32_t points[2] = {0, 0};
  NEWPKT(x1, y1, 0.0, points[0]);
  NEWPKT(x2, y2, 0.0, points[1]);
  const int32_t line = Records().putLine(Services().IGTPAR(8), Services().IGTPAR(9), points);
  int32_t& slot = CutLine();
  if (slot > 0) LOESOBJLIS(slot);
  slot = LISPUSH(0, line);
  Services().ZEIGELEM(line, 1);
  error = 0;
}

void SCHNWAHL(int32_t& list, const double& x, const double& y) {
  int32_t found = 0;
  KernelSelectPick(kCutFilter, 0, list, x, y, found);
  SCHNWAHLOBJ(list, found, x, y);
}

void SCHNWAHLOBJ(int32_t& list, const int32_t& found, const double& x, const double& y) {
  if (found < 1 || FINDLIS(list, found) != 0) return;
  list = LISPUSH(list, found);
  PUTMARKLIS(list, 4);
  ZEIGMARKELEM(found, 4, 1);
  int32_t point = 0;
  NEWPKT(x, y, 0.0, point);
  g_points = LISPUSH(g_points, point);
}

void SCHNWAHLZUR(int32_t& list) {
  if (list < 1) return;
  int32_t obj = 0, point = 0;
  list = LISPOP(list, obj);
  ZEIGMARKELEM(obj, 4, 0);
  PUTMARKLIS(list, 4);
  if (g_points > 0) {
    g_points = LISPOP(g_points, point);
    if (point > 0) PKTLOES(point);
  }
}

void SCHNRESET(int32_t& list) {
  Services().ZEIGHILFSGEO(0);
  int32_t& slot = CutLine();
  int32_t line = 0, cursor = slot;
  while (LISNEXT(cursor, line))
    if (line > 0) Services().ZEIGELEM(line, 0);
  if (slot > 0) LOESOBJLIS(slot);
  DeletePoints(g_points);
  int32_t held = 0;
  NIMMMARKLIS(held, 4);
  if (held > 0 && held != list) DELLIS(held);
  DELLIS(list);
}

namespace {

constexpr int32_t kBlock = 23;
constexpr int32_t kElementInvalid = 8;

ProfileCut g_profileCut = nullptr;

// Redraws (0 erase, 1 draw) the element, or for a filled void its owner
// after the owner's filled display has been refreshed.
void ShowCutElement(int32_t obj, int32_t mode) {
  if (GETTYP(obj) == type_code::kFilledVoid && ReadObj(obj).cls == 2) {
    const int32_t owner = GETATT(obj, att::kOwner);
    if (owner > 0) {
      if (mode == 1) FBOPOBJ(owner);
      Services().ZEIGELEM(owner, mode);
    }
    return;
  }
  Services().ZEIGELEM(obj, mode);
}

void ReportOn(int32_t element, int32_t error) {
  Services().ZEIGELEM(element, 2);
  Services().MELDUNG(error);
  Services().ZEIGELEM(element, 3);
}

// The side the element lies on as a whole (+1, -1), 0 when the line crosses it.
int32_t WholeSide(int32_t element) { return CutSideOfElement(element); }

// The elements of both sides, all in sidePlus, put each onto the list of
// its side, in their order.
void SortBySide(int32_t& sidePlus, int32_t& sideMinus) {
  int32_t all = sidePlus, obj = 0;
  sidePlus = 0;
  while (all > 0) {
    all = LISPOP(all, obj);
    int32_t& target = WholeSide(obj) < 0 ? sideMinus : sidePlus;
    target = LISPUSH(target, obj);
  }
  REVLIS(sidePlus);
  REVLIS(sideMinus);
}

// Makes owner the owner of the dependent.
void Attach(int32_t dependent, int32_t owner) {
  PUTATT(dependent, att::kOwner, owner);
  PUTATT(owner, att::kDependents, LISPUSH(std::max(GETATT(owner, att::kDependents), 0), dependent));
}

// Cuts the element's outline into new elements: side +1 into sidePlus and,
// unless oneSide, side -1 into sideMinus. Error 0, or the message to show.
int32_t CutOne(int32_t element, bool oneSide, int32_t& sidePlus, int32_t& sideMinus) {
  sidePlus = sideMinus = 0;
  const ObjEntry e = ReadObj(element);
  if (e.cls == 6) return 1;
  if (e.cls == 2 && e.type == type_code::kWall) {
    int32_t error = 0;
    SCHNWAND(element, oneSide ? 1 : 0, sidePlus, sideMinus, error);
    return error;
  }
  const bool polygon = e.cls == 2 && e.type == type_code::kPolygon;
  if (e.cls != 1 && e.cls != 2) return kElementInvalid;
  const bool profile = e.cls == 2 && e.type == type_code::kProfile;
  if (profile && !g_profileCut) return kElementInvalid;
  int32_t error = 0;
  SFIGLAD(element, error);
  if (error != 0) return error;
  SFIGSCHN(1);
  if (CutTable().unsplittable) {
    SCHNFREI();
    return kCutErrorFigure;
  }
  if (profile) {
    // The pieces of the path, each swept anew; a split's pieces go to their sides.
    g_profileCut(element, oneSide ? 1 : 0, sidePlus);
    SCHNFREI();
    if (!oneSide) SortBySide(sidePlus, sideMinus);
    return 0;
  }
  if (e.cls == 2 && !polygon) {
    SCHNELEM(element, oneSide ? 1 : 0, sidePlus, sideMinus, error);
    SCHNFREI();
    return error;
  }
  if (polygon) {
    POLYSCHN(element, oneSide ? 1 : 0, sidePlus);
    // Both sides come in one list, side -1 first: split them again.
    if (!oneSide) SortBySide(sidePlus, sideMinus);
  } else {
    // A single figure: its part on each side, copied.
    const CutWork& w = CutTable();
    if (!w.steil2.empty() && w.steil2[0] > 0) sidePlus = LISPUSH(0, Records().duplicateFigure(w.steil2[0]));
    if (!oneSide && !w.steil1.empty() && w.steil1[0] > 0)
      sideMinus = LISPUSH(0, Records().duplicateFigure(w.steil1[0]));
  }
  SCHNFREI();
  return 0;
}

// The plan vertices of an element's outline (its figure list chained end
// to end), closed by repeating the first; empty when it is no closed chain.
void OutlineVertices(int32_t element, std::vector<double>& xs, std::vector<double>& ys) {
  xs.clear();
  ys.clear();
  std::vector<std::pair<int32_t, int32_t>> ends;
  int32_t cursor = GETATT11(element), figure = 0;
  while (LISNEXT(cursor, figure)) {
    const facework::Fig f = facework::ReadFig(figure);
    if (f.count >= 2) ends.emplace_back(f.First(), f.Last());
  }
  if (ends.size() < 2) return;
  const auto same = [](int32_t a, int32_t b) { return PKTGLEICH(a, b) != 0; };
  const bool forward = same(ends[0].second, ends[1].first) || same(ends[0].second, ends[1].second);
  int32_t open = forward ? ends[0].second : ends[0].first;
  std::vector<int32_t> points{forward ? ends[0].first : ends[0].second};
  for (size_t i = 1; i < ends.size(); ++i) {
    points.push_back(open);
    if (same(ends[i].first, open)) open = ends[i].second;
    else if (same(ends[i].second, open)) open = ends[i].first;
    else return;
  }
  if (!same(open, points.front())) return;
  points.push_back(points.front());
  for (int32_t p : points) {
    double x = 0.0, y = 0.0, z = 0.0;
    GETPKT(p, x, y, z);
    xs.push_back(x);
    ys.push_back(y);
  }
}

// 1 when the middle of every figure of u lies inside or on the outline of
// n, else 0 (also when n has no closed outline).
int32_t ELEMINELEM(int32_t u, int32_t n) {
  std::vector<double> xs, ys;
  OutlineVertices(n, xs, ys);
  if (xs.empty()) return 0;
  int32_t cursor = GETATT11(u), figure = 0;
  bool any = false;
  while (LISNEXT(cursor, figure)) {
    const facework::Fig f = facework::ReadFig(figure);
    if (f.count < 2) continue;
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    GETPKT(f.First(), ax, ay, az);
    GETPKT(f.Last(), bx, by, bz);
    if (PKTINPOLY((ax + bx) / 2.0, (ay + by) / 2.0, xs.data(), ys.data(), static_cast<int32_t>(xs.size())) < 1)
      return 0;
    any = true;
  }
  return any ? 1 : 0;
}

// The first element of the lists (in order) that holds the dependent, 0 for none.
int32_t Holder(int32_t dependent, std::initializer_list<int32_t> lists) {
  for (int32_t list : lists) {
    int32_t cursor = list, obj = 0;
    while (LISNEXT(cursor, obj))
      if (ELEMINELEM(dependent, obj) != 0) return obj;
  }
  return 0;
}

// The dependents of the old element go to the new element that holds them:
// one lying wholly on a side to the new element of that side that holds it
// (the only one of that side when the test cannot tell), one the line
// crosses is cut too and each of its pieces goes to the new element that
// holds it (a piece no new element holds is deleted). Dependents left over
// stay with the old element. The new elements join the old element's owner.
void Rehang(int32_t element, int32_t sidePlus, int32_t sideMinus, bool cutOff) {
  const CutWork& w = CutTable();
  const double line[4] = {w.slx[0], w.sly[0], w.slx[1], w.sly[1]};
  std::vector<int32_t> dependents;
  int32_t cursor = std::max(GETATT(element, att::kDependents), 0), dependent = 0;
  while (LISNEXT(cursor, dependent))
    if (dependent > 0 && OBJAKTIV(dependent) != 0 && ReadObj(dependent).cls != 6) dependents.push_back(dependent);
  for (int32_t d : dependents) {
    // Every dependent starts from the element's own cut line.
    CutWork& table = CutTable();
    table.slx[0] = line[0];
    table.sly[0] = line[1];
    table.slx[1] = line[2];
    table.sly[1] = line[3];
    const int32_t side = WholeSide(d);
    if (side != 0) {
      const int32_t list = side > 0 ? sidePlus : sideMinus;
      if (list <= 0) continue;
      int32_t holder = Holder(d, {list});
      if (holder == 0 && LENLIS(list) == 1) holder = LISVAL(list);
      if (holder > 0) Attach(d, holder);
      continue;
    }
    int32_t plus = 0, minus = 0;
    if (CutOne(d, cutOff, plus, minus) != 0) continue;
    for (int32_t* pieces : {&plus, &minus}) {
      int32_t piece = 0;
      while (*pieces > 0) {
        *pieces = LISPOP(*pieces, piece);
        const int32_t holder = Holder(piece, {sidePlus, sideMinus});
        if (holder > 0) Attach(piece, holder);
        else LOESOBJ(piece);
      }
    }
  }
  const int32_t owner = GETATT(element, att::kOwner);
  if (owner > 0)
    for (int32_t list : {sidePlus, sideMinus}) {
      int32_t c = list, obj = 0;
      while (LISNEXT(c, obj)) Attach(obj, owner);
    }
}

}  // namespace

void BLOCKTEST(const int32_t& element, int32_t& error) {
  error = 0;
  int32_t cursor = std::max(GETATT(element, att::kDependents), 0), dependent = 0;
  while (error == 0 && LISNEXT(cursor, dependent)) {
    if (dependent <= 0 || OBJAKTIV(dependent) == 0) continue;
    const ObjEntry d = ReadObj(dependent);
    if (d.cls != 6 || d.type != kBlock) continue;
    const int32_t representative = GETATT(dependent, att::kRepresentative);
    if (representative <= 0 || ReadObj(representative).cls == 6) continue;
    int32_t sidePlus = 0, sideMinus = 0;
    const int32_t cut = CutOne(representative, false, sidePlus, sideMinus);
    // A representative that cannot be loaded says nothing about the block.
    if (cut == 1 || cut == kCutErrorTooMany) continue;
    if (cut > 0 || (sidePlus > 0 && sideMinus > 0)) error = kCutErrorBlock;
    for (int32_t* list : {&sidePlus, &sideMinus}) {
      int32_t obj = 0;
      while (*list > 0) {
        *list = LISPOP(*list, obj);
        LOESOBJ(obj);
      }
    }
  }
}

void SetProfileCut(ProfileCut cut) { g_profileCut = cut; }

int32_t MZUGTEIL(const int32_t& chain, int32_t& members) {
  members = 0;
  const ObjEntry e = ReadObj(chain);
  if (e.cls != 3 || e.type != 3 || e.act < 1) return 0;
  bool marked = false;
  for (int32_t c = std::max(GETATT(chain, att::kMembers), 0), m = 0; !marked && LISNEXT(c, m);)
    marked = m > 0 && IDXISMARK(m) > 0;
  if (!marked) return 0;
  // The walls leave the chain with edges of their own where more than two
  // faces share one, so the cut can take them apart one by one.
  for (int32_t c = std::max(GETATT(chain, att::kMembers), 0), m = 0; LISNEXT(c, m);) {
    if (m < 1) continue;
    const ObjEntry w = ReadObj(m);
    if (w.act < 1 || w.cls != 2) continue;
    int32_t record = w.rec;
    if (w.type == DescriptorOf(ElementKind::Wand3).typeFirst)
      WAND3FIGTEIL(record);
    else if (w.type == DescriptorOf(ElementKind::Wand).typeFirst)
      WANDFIGTEIL(record);
  }
  members = GetUndoServices().ChainTakeMembers(chain);
  return members > 0 ? 1 : 0;
}

void MZUGAUFL(const int32_t& removed) {
  std::vector<int32_t> marked;
  int32_t cursor = removed, obj = 0;
  while (LISNEXT(cursor, obj))
    if (obj > 0 && IDXISMARK(obj) < 1) {
      IDXMARK(obj);
      marked.push_back(obj);
    }
  // The chains first: dissolving one adds its members to the drawing's list.
  std::vector<int32_t> chains;
  cursor = GETOBJLIS();
  while (LISNEXT(cursor, obj))
    if (ReadObj(obj).cls == 3) chains.push_back(obj);
  for (int32_t chain : chains) {
    int32_t members = 0;
    if (MZUGTEIL(chain, members) == 0) continue;
    ADDOBJLIS(members);
    UNDOPUSH(kUndoChainDissolved, members, LISPUSH(0, chain));
  }
  for (int32_t m : marked) IDXUNMARK(m);
}

void LSCHLISFILT(int32_t& list, int32_t& points) {
  int32_t elements = 0, kept = 0, obj = 0, point = 0;
  int32_t cursorE = list, cursorP = points;
  while (LISNEXT(cursorE, obj)) {
    if (!LISNEXT(cursorP, point)) point = 0;
    const int32_t owner = GETATT(obj, att::kOwner);
    if (owner > 0 && FINDLIS(list, owner) != 0) {
      if (point > 0) PKTLOES(point);
      continue;
    }
    elements = LISPUSH(elements, obj);
    kept = LISPUSH(kept, point);
  }
  DELLIS(list);
  DELLIS(points);
  list = elements;
  points = kept;
}

void ABSCHNELEM(const int32_t& element, const int32_t& point, int32_t& result, int32_t& error) {
  result = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  GETPKT(point, x, y, z);
  const CutWork& w = CutTable();
  // The picked part is removed: it is to lie on side -1.
  if (PKTSEITE(x, y, w.slx[0], w.sly[0], w.slx[1], w.sly[1]) != -1) CutLineReverse();
  BLOCKTEST(element, error);
  if (error != 0) {
    ReportOn(element, error);
    return;
  }
  int32_t none = 0;
  error = CutOne(element, true, result, none);
  if (error > 1) ReportOn(element, error);
  if (error != 0) return;
  Rehang(element, result, 0, true);
}

void TEILELEM(const int32_t& element, int32_t& result) {
  result = 0;
  int32_t sidePlus = 0, sideMinus = 0;
  int32_t error = 0;
  BLOCKTEST(element, error);
  if (error == 0) error = CutOne(element, false, sidePlus, sideMinus);
  if (error > 1) ReportOn(element, error);
  if (error != 0) return;
  // Splitting leaves an element the line misses as it is.
  if (sidePlus == 0 || sideMinus == 0) {
    for (int32_t* list : {&sidePlus, &sideMinus}) {
      int32_t obj = 0;
      while (*list > 0) {
        *list = LISPOP(*list, obj);
        LOESOBJ(obj);
      }
    }
    return;
  }
  Rehang(element, sidePlus, sideMinus, false);
  int32_t obj = 0;
  while (sideMinus > 0) {
    sideMinus = LISPOP(sideMinus, obj);
    LISAPPEND(sidePlus, obj);
  }
  result = sidePlus;
}

namespace {

// Status texts 11157 "Elemente abschneiden ..." and 11158 "Elemente teilen ...".
constexpr int32_t kTextCuttingOff = 157;
constexpr int32_t kTextSplitting = 158;

void FinishCut(int32_t& list, bool cutOff) {
  int32_t held = 0;
  NIMMMARKLIS(held, 4);
  if (held > 0 && held != list) DELLIS(held);
  Services().ZEIGHILFSGEO(0);
  int32_t& slot = CutLine();
  int32_t line = 0;
  while (slot > 0 && line <= 0) slot = LISPOP(slot, line);
  int32_t points = g_points;
  g_points = 0;
  if (list > 0 && line > 0) {
    Services().CADMESSAGE(cutOff ? kTextCuttingOff : kTextSplitting);
    LSCHLISFILT(list, points);
    int32_t added = 0, removed = 0, moved = 0;
    int32_t cursorE = list, cursorP = points, element = 0, point = 0;
    while (LISNEXT(cursorE, element)) {
      if (!LISNEXT(cursorP, point)) point = 0;
      SCHNLINLAD(line);
      int32_t made = 0;
      if (cutOff) {
        int32_t error = 1;
        if (point > 0) ABSCHNELEM(element, point, made, error);
        if (error != 0) continue;
      } else {
        TEILELEM(element, made);
        if (made == 0) continue;
      }
      ShowCutElement(element, 0);
      AUSOBJ(element);
      if (GETTYP(element) == type_code::kFilledVoid) ShowCutElement(element, 1);
      removed = LISPUSH(removed, element);
      const int32_t before = std::max(GETATT(element, att::kDependents), 0);
      int32_t dependents = KOPLIS(before), dependent = 0, cursor = before;
      while (LISNEXT(cursor, dependent)) {
        if (dependent <= 0 || OBJAKTIV(dependent) == 0 || GETATT(dependent, att::kOwner) != element) continue;
        if (GETTYP(element) != type_code::kFilledArea) Services().ZEIGELEM(dependent, 0);
        AUSOBJ(dependent);
        removed = LISPUSH(removed, dependent);
      }
      int32_t obj = 0;
      while (made > 0) {
        made = LISPOP(made, obj);
        ADDOBJ(obj);
        ShowCutElement(obj, 1);
        added = LISPUSH(added, obj);
        int32_t c = std::max(GETATT(obj, att::kDependents), 0);
        while (LISNEXT(c, dependent)) {
          if (FINDLIS(dependents, dependent) == 0) {
            if (GETTYP(obj) != type_code::kFilledArea) {
              Services().ZEIGELEM(dependent, 1);
              ADDOBJ(dependent);
            }
            added = LISPUSH(added, dependent);
          } else {
            int32_t own = GETATT(element, att::kDependents);
            REMLIS(own, dependent);
            PUTATT(element, att::kDependents, own);
            // The dependent was hidden with the old element: it comes back.
            if (FINDLIS(removed, dependent) != 0) {
              REMLIS(removed, dependent);
              EINOBJ(dependent);
              Services().ZEIGELEM(dependent, 1);
            }
            moved = LISPUSH(moved, element);
            moved = LISPUSH(moved, dependent);
            moved = LISPUSH(moved, obj);
          }
        }
      }
      DELLIS(dependents);
    }
    if (added > 0 || removed > 0) {
      // The triples read (new owner, dependent, old owner): the journal
      // applies them as they stand when the step is taken back.
      UNDOANF();
      MZUGAUFL(removed);
      UNDOPUSH(kUndoRehung, moved, 0);
      UNDOPUSH(kUndoReplaced, added, removed);
      UNDOENDE();
    } else {
      DELLIS(moved);
    }
  }
  // The cut line is not kept: it was never part of the drawing.
  if (line > 0) {
    Services().ZEIGELEM(line, 0);
    int32_t one = LISPUSH(0, line);
    LOESOBJLIS(one);
  }
  Services().CADMESSAGE(0);
  DELLIS(list);
  DeletePoints(points);
}

}  // namespace

void ELEMABSCHN(int32_t& list) { FinishCut(list, true); }
void ELEMTEILEN(int32_t& list) { FinishCut(list, false); }

int32_t CutPickedPoints() { return g_points; }

namespace {

// Class 2 kinds the cut takes: those its pick accepts (filter kind 27).
constexpr int32_t kCuttableTypes[] = {1, 2, 3, 4, 5, 7, 16, 17, 19, 20, 61};
constexpr int32_t kElementLists = 9;

// The corners of a closed outline in view coordinates, the first repeated
// after the last; empty for fewer than three.
void OutlinePolygon(int32_t outline, std::vector<double>& xs, std::vector<double>& ys) {
  xs.clear();
  ys.clear();
  int32_t points[kMaxOutline + 1] = {};
  int32_t n = 0;
  FIGLISPKT(outline, 0, points, nullptr, nullptr, kMaxOutline, n);
  if (n > 1 && points[n] == points[1]) --n;
  if (n < 3) return;
  for (int32_t i = 1; i <= n + 1; ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    GETPKT(points[i <= n ? i : 1], x, y, z);
    xs.push_back(x);
    ys.push_back(y);
  }
}

bool InPolygon(double x, double y, const std::vector<double>& xs, const std::vector<double>& ys) {
  return !xs.empty() && PKTINPOLY(x, y, xs.data(), ys.data(), static_cast<int32_t>(xs.size())) > 0;
}

}  // namespace

std::vector<int32_t> CutElementFigures(int32_t element) {
  std::vector<int32_t> figures;
  if (ReadObj(element).cls == 1) {
    figures.push_back(element);
    return figures;
  }
  int32_t lists[kElementLists] = {};
  GETFGLISA(element, lists, kElementLists);
  for (int32_t list : lists) {
    int32_t cursor = list, figure = 0;
    while (LISNEXT(cursor, figure))
      if (figure > 0) figures.push_back(figure);
  }
  return figures;
}

void SCHNPRUEF(const int32_t& element, int32_t& error) {
  error = 1;
  if (element <= 0) return;
  const ObjEntry e = ReadObj(element);
  if (e.cls == 6) return;
  error = kElementInvalid;
  if (e.cls != 1 && e.cls != 2) return;
  if (e.cls == 2) {
    if (std::find(std::begin(kCuttableTypes), std::end(kCuttableTypes), e.type) == std::end(kCuttableTypes)) return;
    if (e.type == type_code::kProfile && !g_profileCut) return;
    if ((e.type == type_code::kFilledArea || e.type == type_code::kFilledVoid) && !FilledAreaCutInstalled()) return;
  }
  const size_t figures = CutElementFigures(element).size();
  error = figures == 0 || figures > static_cast<size_t>(kMaxCutFigures) ? kCutErrorTooMany : 0;
}

int32_t SCHNFLCHTEST(const int32_t& cutter, const int32_t& element) {
  int32_t error = 0;
  SCHNPRUEF(element, error);
  if (error != 0) return 0;
  std::vector<double> xs, ys;
  OutlinePolygon(GETATT11(GETATT(cutter, att::kRepresentative)), xs, ys);
  if (xs.empty()) return 0;
  struct Chord {
    double ax, ay, az, bx, by, bz;
  };
  std::vector<Chord> chords;
  for (int32_t figure : CutElementFigures(element)) {
    const facework::Fig f = facework::ReadFig(figure);
    if (f.count < 1) continue;
    Chord c{};
    GETPKT(f.First(), c.ax, c.ay, c.az);
    GETPKT(f.Last(), c.bx, c.by, c.bz);
    if (InPolygon(c.ax, c.ay, xs, ys) || InPolygon(c.bx, c.by, xs, ys)) return 1;
    chords.push_back(c);
  }
  // The outline wholly inside the element: its corners in a face's plan.
  int32_t lists[kElementLists] = {}, last = 0;
  GETFLLIS(element, lists, kElementLists, last);
  std::vector<double> fx, fy;
  for (int32_t list : lists) {
    int32_t cursor = list, face = 0;
    while (LISNEXT(cursor, face)) {
      if (face <= 0) continue;
      OutlinePolygon(facework::ReadArea(face).outline, fx, fy);
      for (size_t i = 0; i + 1 < xs.size(); ++i)
        if (InPolygon(xs[i], ys[i], fx, fy)) return 1;
    }
  }
  if (ReadObj(element).cls == 2 && last == 0) {
    OutlinePolygon(GETATT11(element), fx, fy);
    for (size_t i = 0; i + 1 < xs.size(); ++i)
      if (InPolygon(xs[i], ys[i], fx, fy)) return 1;
  }
  for (const Chord& c : chords)
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      double x = 0.0, y = 0.0, z = 0.0;
      int32_t status = 1;
      SCHNSEGSEG(c.ax, c.ay, c.az, c.bx, c.by, c.bz, xs[i], ys[i], xs[i + 1], ys[i + 1], x, y, z, status);
      if (status == 0 || status == 2) return 1;
    }
  return 0;
}
