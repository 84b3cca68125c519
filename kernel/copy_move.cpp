#include "kernel/copy_move.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/face_lists.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/manipulation.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "store/ListValues.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

int32_t g_moveFlag = 0;
int32_t g_areaMaterials = 0;

bool Marked(int32_t obj) { return IDXISMARK(obj) == 1; }
bool IsOpening(const ObjEntry& e) { return HAENGTYP(e.cls, e.type) == 1; }
bool IsDimension(const ObjEntry& e) { return BEMATYP(e.cls, e.type) == 1; }
bool IsBlock(const ObjEntry& e) { return e.cls == 6 && (e.type == 22 || e.type == 23); }

// Pops every value of the group onto the head of the list (the group ends
// empty and reversed on the list).
void MoveOnto(int32_t& group, int32_t& list) {
  int32_t value = 0;
  while (group > 0) {
    group = LISPOP(group, value);
    list = LISPUSH(list, value);
  }
}

// A list holding the values in the given order.
void MarkAll(int32_t list) {
  int32_t cursor = list, obj = 0;
  while (LISNEXT(cursor, obj))
    if (obj > 0) IDXMARK(obj);
}

// The member list of a container that the selection takes along.
int32_t MemberList(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  int32_t members = -1;
  if ((e.cls == 3 && e.type == 3) || IsBlock(e))
    members = GETATT(obj, att::kMembers);
  else if (e.cls == 2 && e.type == 24)
    members = GETATT(obj, att::kDependents);
  return members > 0 ? members : 0;
}

// The plane matrix as a kernel matrix (view coordinates), conjugated with
// the view matrices outside the plan view so that it acts on world points.
void SpatialMatrix(const double* plane, double* spatial) {
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  m[0] = plane[0];
  m[1] = plane[1];
  m[4] = plane[3];
  m[5] = plane[4];
  m[12] = plane[6];
  m[13] = plane[7];
  if (CALLG.view.kind != 0) {
    double t[16];
    MATMUL4(m, CALLG.view.worldToView, t);
    MATMUL4(CALLG.view.viewToWorld, t, m);
  }
  std::memcpy(spatial, m, sizeof m);
}

void NewStamps() {
  const int32_t zero = 0;
  IDXSETTAG(zero, zero);
  PKTSETTAG(zero, zero);
}

// The checks and the matrices shared by copy and move; false on an error.
bool Prepare(const int32_t& list, double& baseX, double& baseY, const double& targetX, const double& targetY,
             const double& angle, const double& scaleX, const double& scaleY, const int32_t& mirror,
             int32_t& error, bool checkTurn = true) {
  if (checkTurn) MANPPRUEF(list, angle, mirror, error);
  if (error != 0) return false;
  KernelManipulation& m = CALLG.manip;
  m.mode = 3;
  double sx = scaleX, sy = scaleY;
  int32_t identity = 0;
  TRAF2DMAT(baseX, baseY, targetX, targetY, angle, sx, sy, mirror, m.plane, identity);
  if (identity == 1) {
    error = 1;
    return false;
  }
  return true;
}

TargetLayerTest g_targetLayerTest = nullptr;

// The target-layer test over the selection with the layer offset: error 1
// (the warning already shown) when a target layer may not take them.
void LAYERNEUTEST(const int32_t& list, const int32_t& value, int32_t& error) {
  error = 0;
  if (g_targetLayerTest) g_targetLayerTest(list, value, error);
}
void LAYERNEULIS(const int32_t& list, const int32_t& value) { GetUndoServices().LayerAssign(value, list); }

}  // namespace

void SetTargetLayerTest(TargetLayerTest test) { g_targetLayerTest = test; }

int32_t RotationClass(double angle) {
  if (angle == 0.0) return 0;
  const double a = std::fabs(angle);
  const double pi = kKernelPi;
  for (double r : {0.0, pi / 2, pi, 3 * pi / 2, 2 * pi})
    if (GLEICH(a, r) != 0) return 1;
  return 2;
}

namespace {

// The message number of an element (class 2) that may not be turned by
// the rotation class or mirrored, 0 when it may.
int32_t RefusedTurnOrMirror(const ObjEntry& e, int32_t rotation, int32_t mirror) {
  if (e.cls != 2) return 0;
  if (e.type == 6 && mirror != 0) return 30;
  if (e.type == 65 && mirror != 0) return 364;
  if (e.type == 65 && rotation == 2) return 365;
  if (e.type == 73 && mirror != 0) return 414;
  return 0;
}

}  // namespace

void MANPPRUEF(const int32_t& list, const double& angle, const int32_t& mirror, int32_t& error) {
  error = 0;
  const int32_t rotation = RotationClass(angle);
  if (mirror == 0 && rotation == 0) return;
  int32_t cursor = list, obj = 0;
  while (LISNEXT(cursor, obj)) {
    if (obj < 1) continue;
    error = RefusedTurnOrMirror(ReadObj(obj), rotation, mirror);
    if (error != 0) return;
  }
}

namespace {

// Every value of the selection an object that is no opening, no
// dimension and no container, and none of them marked.
bool PlainElements(int32_t list) {
  int32_t cursor = list, obj = 0;
  while (LISNEXT(cursor, obj)) {
    if (obj < 1) return false;
    const ObjEntry e = ReadObj(obj);
    if (IsOpening(e) || IsDimension(e) || IsBlock(e) || (e.cls == 3 && e.type == 3) || (e.cls == 2 && e.type == 24) ||
        Marked(obj))
      return false;
  }
  return true;
}

// The drawing places of a selection met one after another: whether they
// rise or fall all the way, each place once.
struct PlaceRun {
  int64_t previous = 0;
  int rising = 0, falling = 0;
  bool Take(int64_t r) {
    if (r <= 0) return false;
    if (previous > 0) {
      if (r > previous)
        ++rising;
      else if (r < previous)
        ++falling;
      else
        return false;
      if (rising > 0 && falling > 0) return false;
    }
    previous = r;
    return true;
  }
};

// A selection of elements of the drawing alone, each once, no openings
// and no dimensions, whose places in the drawing rise or fall along the
// list: drawing order (AUSWSORT's) is the list's order or its reverse,
// which the list is given. False where the selection needs sorting (or
// the drawing's places are not kept).
bool InDrawingOrder(int32_t& list) {
  const std::vector<int64_t>* rank = ElementListRanks();
  if (!rank || list <= 0) return false;
  PlaceRun run;
  int32_t cursor = list, obj = 0;
  while (LISNEXT(cursor, obj)) {
    if (obj < 1 || static_cast<size_t>(obj) >= rank->size()) return false;
    const int64_t r = (*rank)[static_cast<size_t>(obj)];
    if (r <= 0) return false;
    const ObjEntry e = ReadObj(obj);
    if (IsOpening(e) || IsDimension(e)) return false;
    if (!run.Take(r)) return false;
  }
  if (run.falling > 0) REVLIS(list);
  return true;
}

}  // namespace

void AUSWMITGL(const int32_t& obj, int32_t& list) {
  // Most selected objects hold no members.
  if (MemberList(obj) == 0) return;
  // An explicit stack keeps deep nesting off the call stack.
  std::vector<int32_t> pending{obj};
  while (!pending.empty()) {
    const int32_t container = pending.back();
    pending.pop_back();
    int32_t cursor = MemberList(container), member = 0;
    while (LISNEXT(cursor, member)) {
      if (member < 1 || Marked(member)) continue;
      IDXMARK(member);
      list = LISPUSH(list, member);
      pending.push_back(member);
    }
  }
}

void AUSWERG(int32_t& list, const int32_t& mode) {
  // Dependents of the selected owners (2., 3.): a selected one is
  // unmarked, an unselected one is taken along except for a copy.
  int32_t h = 0, value = 0;
  const auto dependents = [&](int32_t owner) {
    int32_t deps = 0;
    SUBOBJ(owner, deps);
    int32_t c = deps, dep = 0;
    while (LISNEXT(c, dep)) {
      if (dep < 1 || ReadObj(dep).act < 0) continue;
      if (Marked(dep)) IDXUNMARK(dep);
      else if (mode >= 1 && mode <= 3) h = LISPUSH(h, dep);
    }
    DELLIS(deps);
  };
  // A copy of plain elements: steps 1 to 6 leave the selection as it is
  // and nothing marked, so only the dependents' marks are seen to.
  const bool plain = mode == 0 && PlainElements(list);
  if (plain) {
    int32_t cursor = list, owner = 0;
    while (LISNEXT(cursor, owner)) dependents(owner);
  } else {
    // 1. Openings (H), dimensions (D) and the others (O), each reversed.
    int32_t d = 0, o = 0;
    while (list > 0) {
      list = LISPOP(list, value);
      if (value < 1) continue;
      const ObjEntry e = ReadObj(value);
      if (IsOpening(e)) h = LISPUSH(h, value);
      else if (IsDimension(e)) d = LISPUSH(d, value);
      else o = LISPUSH(o, value);
    }
    // 2., 3.
    MarkAll(h);
    int32_t cursor = o, owner = 0;
    while (LISNEXT(cursor, owner)) dependents(owner);
    // 4. Openings still marked were selected without their owner (F).
    int32_t f = 0, h2 = 0;
    while (h > 0) {
      h = LISPOP(h, value);
      if (Marked(value)) {
        IDXUNMARK(value);
        f = LISPUSH(f, value);
      } else {
        h2 = LISPUSH(h2, value);
      }
    }
    REVLIS(h2);
    // 5. From the head: F, O, H2, D.
    MoveOnto(d, list);
    MoveOnto(h2, list);
    MoveOnto(o, list);
    MoveOnto(f, list);
    // 6. Members of chains, blocks and wall containers.
    MarkAll(list);
    for (int32_t obj : ListValues(list)) AUSWMITGL(obj, list);
  }
  // 7. Deleting: a block whose active members are all selected goes whole.
  if (mode == 1) {
    std::vector<int32_t> blocks;
    int32_t walk = GETOBJLIS(), obj = 0;
    while (LISNEXT(walk, obj)) {
      if (obj < 1) continue;
      const ObjEntry e = ReadObj(obj);
      if (e.act <= 0 || e.type != 22) continue;
      const int32_t members = GETATT(obj, att::kMembers);
      bool whole = true;
      int marked = 0;
      int32_t m = members > 0 ? members : 0, member = 0;
      while (whole && LISNEXT(m, member)) {
        if (member < 1) continue;
        if (Marked(member)) ++marked;
        else if (ReadObj(member).act > 0) whole = false;
      }
      // A block with no selected member at all is not the user's choice.
      if (!whole || marked == 0) continue;
      m = members;
      while (LISNEXT(m, member)) {
        if (member < 1 || !Marked(member)) continue;
        IDXUNMARK(member);
        REMLIS(list, member);
      }
      blocks.push_back(obj);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) list = LISPUSH(list, *it);
  }
  // 8. Unmark.
  if (!plain) UNMARKLIS(list);
  // 9. (No object of the list is marked now.)
  if ((mode == 0 || mode == 3) && !InDrawingOrder(list)) AUSWSORT(list);
}

void AUSWSORT(int32_t& list) {
  MarkAll(list);
  std::vector<int32_t> o1, n1, n2, o2, d1, d2;
  int32_t cursor = list, obj = 0;
  bool leading = true;
  while (LISNEXT(cursor, obj)) {
    if (obj < 1) continue;
    const ObjEntry e = ReadObj(obj);
    if (!IsOpening(e)) {
      leading = false;
      continue;
    }
    if (!Marked(obj)) continue;
    IDXUNMARK(obj);
    (leading ? o1 : o2).push_back(obj);
  }
  // The rest, once each, in the selection's order, unmarked.
  std::vector<int32_t> rest;
  cursor = list;
  while (LISNEXT(cursor, obj)) {
    if (obj < 1 || !Marked(obj)) continue;
    IDXUNMARK(obj);
    rest.push_back(obj);
  }
  // The elements of the drawing in drawing order, then the others (members
  // of groups) in the selection's order. The drawing's places are kept
  // beside its list, so that a selection costs its own length, not the
  // drawing's; a list holding an object twice is walked instead.
  if (const std::vector<int64_t>* rank = ElementListRanks()) {
    std::vector<std::pair<int64_t, int32_t>> placed;
    for (int32_t o : rest) {
      const int64_t r = static_cast<size_t>(o) < rank->size() ? (*rank)[static_cast<size_t>(o)] : 0;
      if (r > 0)
        placed.emplace_back(r, o);
      else
        (IsDimension(ReadObj(o)) ? d2 : n2).push_back(o);
    }
    std::sort(placed.begin(), placed.end());
    for (const auto& [r, o] : placed) (IsDimension(ReadObj(o)) ? d1 : n1).push_back(o);
  } else {
    for (int32_t o : rest) IDXMARK(o);
    int64_t pending = static_cast<int64_t>(rest.size());
    int32_t walk = GETOBJLIS();
    while (pending > 0 && LISNEXT(walk, obj)) {
      if (obj < 1 || !Marked(obj)) continue;
      IDXUNMARK(obj);
      --pending;
      (IsDimension(ReadObj(obj)) ? d1 : n1).push_back(obj);
    }
    for (int32_t o : rest) {
      if (!Marked(o)) continue;
      IDXUNMARK(o);
      (IsDimension(ReadObj(o)) ? d2 : n2).push_back(o);
    }
  }
  std::vector<int32_t> all;
  all.reserve(o1.size() + n1.size() + n2.size() + o2.size() + d1.size() + d2.size());
  for (const auto* group : {&o1, &n1, &n2, &o2, &d1, &d2}) all.insert(all.end(), group->begin(), group->end());
  DELLIS(list);
  list = NewList(all);
}

namespace {

// The selection's objects with their entries, read once for the checks
// and the completion of a copy.
struct Selected {
  int32_t obj;
  ObjEntry e;
};

// MANPPRUEF over the entries read before.
void CheckTurnAndMirror(const std::vector<Selected>& selection, const double& angle, const int32_t& mirror,
                        int32_t& error) {
  error = 0;
  const int32_t rotation = RotationClass(angle);
  if (mirror == 0 && rotation == 0) return;
  for (const Selected& s : selection) {
    if (s.obj < 1) continue;
    error = RefusedTurnOrMirror(s.e, rotation, mirror);
    if (error != 0) return;
  }
}

// How a plain selection ended in drawing order.
enum class PlainOrder { kNotPlain, kAsSelected, kReversed, kSorted };

// AUSWERG(list, 0) for a selection of plain elements (PlainElements) from
// the entries read before: the dependents' marks are seen to and the
// list is put in drawing order. kNotPlain, and nothing done, for any other
// selection.
PlainOrder CompletePlainCopy(int32_t& list, const std::vector<Selected>& selection) {
  if (selection.empty()) return PlainOrder::kNotPlain;
  for (const Selected& s : selection) {
    if (s.obj < 1) return PlainOrder::kNotPlain;
    const ObjEntry& e = s.e;
    if (IsOpening(e) || IsDimension(e) || IsBlock(e) || (e.cls == 3 && e.type == 3) || (e.cls == 2 && e.type == 24) ||
        Marked(s.obj))
      return PlainOrder::kNotPlain;
  }
  for (const Selected& s : selection) {
    if (s.e.act <= 0) continue;
    int32_t deps = 0;
    SUBOBJLIS(s.e.cls, s.e.type, s.e.rec, deps);
    if (deps <= 0) continue;  // most elements have none
    int32_t c = deps, dep = 0;
    while (LISNEXT(c, dep)) {
      if (dep < 1 || ReadObj(dep).act < 0) continue;
      if (Marked(dep)) IDXUNMARK(dep);
    }
    DELLIS(deps);
  }
  // Drawing order, as InDrawingOrder finds it (the selection holds no
  // openings and no dimensions).
  const std::vector<int64_t>* rank = ElementListRanks();
  bool ordered = rank != nullptr;
  PlaceRun run;
  for (size_t i = 0; ordered && i < selection.size(); ++i) {
    const int32_t obj = selection[i].obj;
    ordered = static_cast<size_t>(obj) < rank->size() && run.Take((*rank)[static_cast<size_t>(obj)]);
  }
  if (!ordered) {
    AUSWSORT(list);
    return PlainOrder::kSorted;
  }
  if (run.falling > 0) {
    REVLIS(list);
    return PlainOrder::kReversed;
  }
  return PlainOrder::kAsSelected;
}

// KOPOBJLISM(list, ...) where the list holds the selection's objects in
// their order or in reverse: the same walk without the list's cells, from
// the entries read before (copying an element changes no entry of the
// others). The copies also go into made, in the list's order.
// The copies under the matrix of the elements walk hands to its argument
// (object and entry), as a list in their order and in made.
template <class Walk>
int32_t CopyUnderMatrix(const double* matrix, const int32_t& orientation, std::vector<int32_t>& made, Walk walk) {
  BeginMatrixCopy(matrix, orientation, 0);
  int32_t copies = 0;
  walk([&](int32_t obj, const ObjEntry& e) {
    const int32_t copy = KOPELE(obj, e.cls, e.type, e.rec);
    if (copy > 0) {
      copies = LISPUSH(copies, copy);
      made.push_back(copy);
    }
  });
  REVLIS(copies);
  EndMatrixCopy();
  return copies;
}

int32_t CopySelected(const std::vector<Selected>& selection, bool reversed, const double* matrix,
                     const int32_t& orientation, std::vector<int32_t>& made) {
  return CopyUnderMatrix(matrix, orientation, made, [&](const auto& copy) {
    const size_t n = selection.size();
    for (size_t i = 0; i < n; ++i) {
      const Selected& s = selection[reversed ? n - 1 - i : i];
      if (s.obj < 1 || s.e.act <= 0) continue;
      copy(s.obj, s.e);
    }
  });
}

// KOPOBJLISM(list, ...) that copies each element once: the completed
// selection holds a wall run and also the walls that the run's own copy
// copies (and a block its members); a member the operation has already
// copied (its tag is set under the operation's stamp) is not copied again,
// so that the container's copy holds the only copies of its members. An
// element of the drawing keeps the dispatcher's sharing of figures (a free
// line shared by a selected outline is a free line of the copy too); where
// the drawing's places are not kept, figures keep it. The copies also go
// into made, in the list's order.
int32_t CopyOnce(const int32_t& list, const double* matrix, const int32_t& orientation, std::vector<int32_t>& made) {
  const std::vector<int64_t>* rank = ElementListRanks();
  const auto member = [rank](int32_t obj, const ObjEntry& e) {
    if (!rank) return e.cls != 1;
    return static_cast<size_t>(obj) >= rank->size() || (*rank)[static_cast<size_t>(obj)] <= 0;
  };
  return CopyUnderMatrix(matrix, orientation, made, [&](const auto& copy) {
    int32_t cursor = list, obj = 0;
    while (LISNEXT(cursor, obj)) {
      if (obj < 1) continue;
      const ObjEntry e = ReadObj(obj);
      if (e.act <= 0) continue;
      if (IDXGETTAG(obj) > 0 && member(obj, e)) continue;
      copy(obj, e);
    }
  });
}

}  // namespace

void KOPIEREN(int32_t& list, int32_t& copies, double& baseX, double& baseY, const double& targetX,
              const double& targetY, const double& angle, const double& scaleX, const double& scaleY,
              const int32_t& mirror, int32_t& error) {
  copies = 0;
  error = 0;
  static thread_local std::vector<Selected> selection;
  selection.clear();
  {
    int32_t cursor = list, obj = 0;
    while (LISNEXT(cursor, obj)) selection.push_back({obj, obj > 0 ? ReadObj(obj) : ObjEntry{}});
  }
  CheckTurnAndMirror(selection, angle, mirror, error);
  if (error != 0) return;
  if (!Prepare(list, baseX, baseY, targetX, targetY, angle, scaleX, scaleY, mirror, error, false)) return;
  KernelManipulation& m = CALLG.manip;
  const double* t = m.plane;
  const double bx = baseX, by = baseY;
  baseX = t[0] * bx + t[3] * by + t[6];
  baseY = t[1] * bx + t[4] * by + t[7];
  double spatial[16];
  SpatialMatrix(m.plane, spatial);
  const PlainOrder order = CompletePlainCopy(list, selection);
  if (order == PlainOrder::kNotPlain) AUSWERG(list, 0);
  const int32_t layerValue = Services().IGTPAR(60);
  if (layerValue != 0) {
    LAYERNEUTEST(list, layerValue, error);
    if (error != 0) return;
  }
  // The copies, in the list's order, for the steps that follow.
  static thread_local std::vector<int32_t> made;
  made.clear();
  if (order == PlainOrder::kAsSelected || order == PlainOrder::kReversed) {
    copies = CopySelected(selection, order == PlainOrder::kReversed, spatial, mirror, made);
  } else {
    copies = CopyOnce(list, spatial, mirror, made);
  }
  // The area update, for copies of a kind that has one: a plain element's
  // copy is of its kind.
  bool areaUpdate = !(std::fabs(scaleX) < 1e-6 && std::fabs(scaleY) < 1e-6);
  if (areaUpdate && order != PlainOrder::kNotPlain) {
    areaUpdate = false;
    int32_t cls = -1, type = -1;  // runs of one kind asked once
    for (const Selected& s : selection) {
      if (s.e.cls == cls && s.e.type == type) continue;
      cls = s.e.cls;
      type = s.e.type;
      if (HasFbOp(cls, type)) {
        areaUpdate = true;
        break;
      }
    }
  }
  if (areaUpdate)
    for (int32_t obj : made)
      if (obj > 0) FBOPOBJ(obj);
  if (layerValue != 0) LAYERNEULIS(copies, layerValue);
  AddObjects(made);
  for (int32_t obj : made)
    if (obj > 0) Services().ZEIGELEM(obj, 1);
  if (copies > 0) UNDOPUSH(kUndoCreated, copies, 0);
  m.orientation = 0;
}

void VERSCHIEBEN(int32_t& list, int32_t& journal, const double& baseX, const double& baseY, const double& targetX,
                 const double& targetY, const double& angle, const double& scaleX, const double& scaleY,
                 const int32_t& mirror, int32_t& error) {
  journal = 0;
  error = 0;
  KernelManipulation& m = CALLG.manip;
  g_moveFlag = 1;
  DELLIS(m.journal);
  DELLIS(g_areaMaterials);
  double bx = baseX, by = baseY;
  if (!Prepare(list, bx, by, targetX, targetY, angle, scaleX, scaleY, mirror, error)) {
    g_moveFlag = 0;
    return;
  }
  SpatialMatrix(m.plane, m.matrix);
  m.mode = 4;
  AUSWERG(list, 2);
  const int32_t layerValue = Services().IGTPAR(60);
  if (layerValue != 0) {
    LAYERNEUTEST(list, layerValue, error);
    if (error != 0) {
      g_moveFlag = 0;
      return;
    }
    LAYERNEULIS(list, layerValue);
  }
  NewStamps();
  m.orientation = mirror > 0 ? mirror : 0;
  TRAFOBJLIS(list);
  // The textures turn with the faces they lie on.
  SetMaterialRemap(1);
  for (int32_t obj : ListValues(list)) {
    const ObjEntry e = ReadObj(obj);
    if (e.act <= 0) continue;
    Services().ZEIGELEM(obj, 0);
    ERSELE(obj, e.cls, e.type, e.rec);
    Services().ZEIGELEM(obj, 1);
    Services().ZEIGELEM(obj, 2);
  }
  SetMaterialRemap(0);
  // The replacements lose the reference of their making: the elements that
  // use them hold theirs.
  int32_t cursor = m.journal, replacement = 0, point = 0;
  while (LISNEXT(cursor, replacement) && LISNEXT(cursor, point))
    if (replacement > 0) PKTLOES(replacement);
  journal = m.journal;
  m.journal = 0;
  m.orientation = 0;
  g_moveFlag = 0;
}

void PKTVERSCH(int32_t& points, const double& dx, const double& dy, const double& dz, int32_t& journal,
               int32_t& error) {
  error = 1;
  journal = 0;
  if (points < 1 || KOORDGLEICH(dx, dy, dz, 0.0, 0.0, 0.0) != 0) return;
  error = 0;
  KernelManipulation& m = CALLG.manip;
  double ox = 0, oy = 0, oz = 0, vx = 0, vy = 0, vz = 0;
  TRAFPKT(CALLG.view.viewToWorld, 0.0, 0.0, 0.0, ox, oy, oz);
  TRAFPKT(CALLG.view.viewToWorld, dx, dy, dz, vx, vy, vz);
  double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  t[12] = vx - ox;
  t[13] = vy - oy;
  t[14] = vz - oz;
  std::memcpy(m.matrix, t, sizeof t);
  m.mode = 4;
  m.orientation = 0;
  DELLIS(m.journal);
  NewStamps();
  int32_t point = 0;
  while (points > 0) {
    points = LISPOP(points, point);
    if (point > 0) MANPPKTTRAF(point);
  }
  const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
  for (int32_t obj : drawing) {
    const ObjEntry e = ReadObj(obj);
    if (e.act < 0) continue;
    int32_t flag = 0;
    ERSTESTPRF(e.cls, e.type, e.rec, flag);
    if (flag == 0) continue;
    Services().ZEIGELEM(obj, 2);
    Services().MELDUNG(flag);
    Services().ZEIGELEM(obj, 1);
    int32_t c = m.journal, replacement = 0, old = 0;
    while (LISNEXT(c, replacement) && LISNEXT(c, old)) {
      if (replacement > 0) PKTLOES(replacement);
      if (old > 0) PKTLOES(old);
    }
    DELLIS(m.journal);
    error = flag;
    return;
  }
  std::vector<int32_t> tagged;
  for (int32_t obj : drawing) {
    const ObjEntry e = ReadObj(obj);
    if (e.act <= 0) continue;
    if (TESTERSELE(e.cls, e.type, e.rec) == 1) tagged.push_back(obj);
  }
  for (int32_t obj : tagged) {
    const ObjEntry e = ReadObj(obj);
    Services().ZEIGELEM(obj, 0);
    ERSELE(obj, e.cls, e.type, e.rec);
    Services().ZEIGELEM(obj, 1);
  }
  int32_t c = m.journal, replacement = 0, old = 0;
  while (LISNEXT(c, replacement) && LISNEXT(c, old))
    if (replacement > 0) PKTLOES(replacement);
  journal = m.journal;
  m.journal = 0;
}

int32_t BLOCKTEILTEST(const int32_t& list) {
  MarkAll(list);
  int32_t result = 0;
  int32_t walk = GETOBJLIS(), obj = 0;
  while (result == 0 && LISNEXT(walk, obj)) {
    if (obj < 1 || Marked(obj)) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.act <= 0 || !IsBlock(e)) continue;
    const int32_t members = GETATT(obj, att::kMembers);
    int32_t cursor = members > 0 ? members : 0, member = 0;
    while (LISNEXT(cursor, member))
      if (member > 0 && Marked(member)) {
        result = 1;
        break;
      }
  }
  UNMARKLIS(list);
  return result;
}

void LOESOBJLIS(int32_t& list) {
  int32_t obj = 0;
  while (list > 0) {
    list = LISPOP(list, obj);
    if (obj > 0) LOESOBJ(obj);
  }
}

void LOESLISORDNE(int32_t& list, const int32_t& mode) {
  if (mode == 1) AUSWERG(list, 1);
  else AUSWSORT(list);
}

void ELEMLOESLIS(const int32_t& list) { AUSOBJLIS(list); }

int32_t MoveRunning() { return g_moveFlag; }

void RecordAreaMaterial(int32_t area, int32_t previousRecord) {
  if (g_moveFlag == 0) return;
  g_areaMaterials = LISPUSH(g_areaMaterials, previousRecord);
  g_areaMaterials = LISPUSH(g_areaMaterials, area);
}

int32_t TakeAreaMaterialJournal() {
  const int32_t pairs = g_areaMaterials;
  g_areaMaterials = 0;
  return pairs;
}
