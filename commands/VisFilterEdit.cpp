#include "commands/VisFilterEdit.h"

#include <initializer_list>

#include "commands/VisFilterHelpers.h"
#include "commands/WandFiguren.h"
#include "commands/VisitorSnap.h"
#include "graphics/DrawServices.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoWand10.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"

using namespace visfilter;

namespace {

bool IsOpening(int32_t type) { return In(type, {25, 68, 23}); }

// ---- deleting whole elements

void CollectLSCH_LGF(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = f.OwnerDepth();
  if (d == 0) {
    f.CollectByMode(ref, list, state);
    return;
  }
  const ObjRef* container = Entry(f.owner, d);
  if (WithBlock() != 0 && BlockDepth(f.owner) == 1 && container && In(container->typeCode, {22, 23}) && ref &&
      ref->objectNumber > 0 && !In(TypeOf(ref), {4, 25, 68}))
    f.CollectByMode(ref, list, state);
}

int32_t ChooseLSCH_LGF(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  const PathEntry e = PathAt(*result, 0);
  if (WithBlock() == 0 || !e.present()) return e.number;
  if (!((e.cls == 3 && e.type == 3) || In(e.type, {22, 23, 24}))) return e.number;
  for (int i = 0; i < 255; ++i) {
    const PathEntry p = PathAt(*result, i);
    if (!p.present()) return e.number;
    if (p.type == 22) return result->GetPathElem(i + 1);
    if (p.type == 23) {
      const PathEntry next = PathAt(*result, i + 1);
      return In(next.type, {25, 68, 4}) ? e.number : next.number;
    }
  }
  return e.number;
}

// ---- deleting parts of elements

int32_t AcceptLSCH_LTF(VisFilter& f, ObjRef* ref) {
  if (f.windowMode > 0 && BlockDepth(f.owner) == 1 && ref) {
    const ObjRef* container = OwnerRefOf(ref->extra);
    if (container && container->typeCode == 23 && !In(TypeOf(ref), {25, 68})) return 0;
  }
  return 1;
}

void CollectLSCH_LTF(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = f.OwnerDepth();
  if (d == 0) {
    f.CollectByMode(ref, list, state);
    return;
  }
  if (d == 1) {
    const ObjRef* c = Entry(f.owner, 1);
    const ObjRef* o = Entry(f.owner, 2);
    if (!c || !o) return;
    const int32_t cc = c->objClass, ct = c->typeCode, ot = o->typeCode;
    const bool take = (cc == 2 && (ct == 5 || ct == 10)) || (cc == 2 && ct == 16 && (ot == 17 || ot == 11)) ||
                      (cc == 2 && ct == 24 && IsOpening(ot)) || (cc == 2 && ct == 71 && ot == 72) || IsGroup(c) ||
                      (cc == 6 && ct == 22 && WithBlock() != 0);
    if (take) f.CollectByMode(ref, list, state);
    return;
  }
  if (d == 2) {
    const ObjRef* e1 = Entry(f.owner, 1);
    const ObjRef* e2 = Entry(f.owner, 2);
    const ObjRef* e3 = Entry(f.owner, 3);
    if (e1 && e2 && e3 && IsGroup(e1) && e2->objClass == 2 && e2->typeCode == 24 && IsOpening(e3->typeCode))
      f.CollectByMode(ref, list, state);
  }
}

int32_t ChooseLSCH_LTF(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  const PathEntry a = PathAt(*result, 0), b = PathAt(*result, 1), c = PathAt(*result, 2);
  if (!a.present() || !b.present()) return a.number;
  if (c.present() && a.cls == 3 && a.type == 3 && b.cls == 2 && b.type == 24 && IsOpening(c.type)) return c.number;
  if (a.cls == 2 && (a.type == 5 || a.type == 10)) return b.number;
  if (a.cls == 2 && a.type == 16) return b.type == 17 || b.type == 11 ? b.number : a.number;
  if (a.cls == 2 && a.type == 24) return IsOpening(b.type) ? b.number : a.number;
  if (a.cls == 2 && a.type == 71) return b.type == 72 ? b.number : a.number;
  if (a.cls == 3 && a.type == 3) return b.number;
  if (a.cls == 6 && a.type == 22 && WithBlock() != 0) return b.number;
  return a.number;
}

// ---- moving, copying and mirroring

void CollectMANP_VER(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = f.OwnerDepth();
  const bool withBlock = WithBlock() != 0;
  if (d == 0) {
    f.CollectByMode(ref, list, state);
    return;
  }
  const ObjRef* e1 = Entry(f.owner, 1);
  const ObjRef* e2 = Entry(f.owner, 2);
  const ObjRef* e3 = Entry(f.owner, 3);
  const ObjRef* e4 = Entry(f.owner, 4);
  bool take = false;
  if (d == 1) {
    if (!e1 || !e2) return;
    take = withBlock ? In(e1->typeCode, {22, 23}) : e1->objClass == 2 && e1->typeCode == 24 && IsOpening(e2->typeCode);
  } else if (d == 2) {
    if (!e1 || !e2 || !e3) return;
    take = withBlock ? e1->typeCode == 24 && e2->typeCode == 23 && !In(e3->typeCode, {25, 68})
                     : IsGroup(e1) && e2->objClass == 2 && e2->typeCode == 24 && IsOpening(e3->typeCode);
  } else if (d == 3) {
    if (!e1 || !e2 || !e3 || !e4) return;
    take = withBlock && IsGroup(e1) && e2->objClass == 2 && e2->typeCode == 24 && e3->typeCode == 23 &&
           !In(e4->typeCode, {25, 68});
  }
  if (take) f.CollectByMode(ref, list, state);
}

int32_t ChooseMANP_VER(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  const PathEntry e = PathAt(*result, 0);
  if (WithBlock() == 0 || !e.present()) {
    for (int i = 0; i < 255; ++i) {
      const PathEntry p = PathAt(*result, i);
      if (!p.present()) return e.number;
      if ((p.cls == 3 && p.type == 3) || p.type == 24) continue;
      return In(p.type, {68, 25, 23}) ? p.number : e.number;
    }
    return e.number;
  }
  if (!((e.cls == 3 && e.type == 3) || In(e.type, {22, 23, 24}))) return e.number;
  for (int i = 0; i < 255; ++i) {
    const PathEntry p = PathAt(*result, i);
    if (!p.present()) return e.number;
    if (p.type == 22 || p.type == 23) {
      const PathEntry next = PathAt(*result, i + 1);
      return In(next.type, {4, 68, 25}) ? p.number : next.number;
    }
    if (p.type == 68 || p.type == 25) return p.number;
  }
  return e.number;
}

// ---- moving points

int32_t AcceptMANP_PVER(VisFilter& f, ObjRef* ref) {
  int32_t m = f.windowMode;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (m > 0 && c != 1) {
    f.windowMode = 3;
    m = 3;
  }
  const bool pointTexts = GetDrawServices().GetParInt(kParWithPointTexts) == 2;
  switch (c) {
    case 1:
      if (In(t, {1, 3, 4, 5, 10})) return 1;
      return t == 11 && f.snapTexts == 1 ? 1 : 0;
    case 2:
      f.snapTexts = 0;
      if (In(t, {1, 2, 3, 4, 5, 7, 18, 19, 20, 24, 25, 61, 68, 69, 71, 72})) return 1;
      if (t == 16 || t == 17) {
        if (pointTexts) f.snapTexts = 1;
        return 1;
      }
      if (In(t, {9, 10, 64})) {
        if (!pointTexts) return 0;
        f.snapTexts = 1;
        return 1;
      }
      if (In(t, {6, 60, 65, 70, 73, 74})) {
        if (m <= 0) return 0;
        f.windowMode = 2;
        return 1;
      }
      return 0;
    case 3:
      return 1;
    case 6:
      f.snapTexts = 0;
      if (In(t, {59, 62, 63})) {
        if (m <= 0) return 0;
        f.windowMode = 2;
        return 1;
      }
      if (t == 22 || t == 23) return m != 0 || WithBlock() == 0 ? 1 : 0;
      return 0;
    default:
      return 0;
  }
}

int32_t AnyColour(VisFilter&, int32_t, int32_t) { return 1; }
// The faces of a profile's generated body (part kind 21) are not offered.
int32_t NoProfileBodyFaces(VisFilter&, int32_t partKind) { return partKind == 21 ? 0 : 1; }

// ---- trimming

int32_t AcceptTRIM_VERS1(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) {
    if (!In(t, {1, 3, 4, 10})) return 0;
    const ObjRef* container = OwnerRefOf(ref->extra);
    if (!container) return 0;
    if (container->typeCode == 5 || container->typeCode == 24) return 1;
    if (container->typeCode == 61) return f.owner && In(f.owner->memberIndex, {1, 2, 5, 6}) ? 1 : 0;
    return 0;
  }
  if (c == 2) return In(t, {5, 24, 61}) ? 1 : 0;
  return c == 3 ? 1 : 0;
}

// Every 2D figure passes, as with its sibling TRIM_WEND.
int32_t AcceptTRIM_WEND_FLT(VisFilter&, ObjRef* ref) {
  return IsGroup(ref) || TypeOf(ref) == 24 || ClassOf(ref) == 1 ? 1 : 0;
}

void CollectTRIM_WEND_FLT(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 1) f.CollectByMode(ref, list, state);
}

int32_t ChooseTRIM_WEND_FLT(VisFilter&, VSnapInfo* result) { return result ? result->GetLast2DFigure() : 0; }

}  // namespace

namespace VisFilter1 {

const FilterRoutines kLSCH_LGF = {.collect = CollectLSCH_LGF, .choose = ChooseLSCH_LGF};
const FilterRoutines kLSCH_LTF = {.accept = AcceptLSCH_LTF, .collect = CollectLSCH_LTF, .choose = ChooseLSCH_LTF};
const FilterRoutines kMANP_VER = {.collect = CollectMANP_VER, .choose = ChooseMANP_VER};
const FilterRoutines kMANP_PVER = {
    .texts = 0, .accept = AcceptMANP_PVER, .colour = AnyColour, .part = NoProfileBodyFaces};
const FilterRoutines kTRIM_VERS1 = {.texts = 0, .accept = AcceptTRIM_VERS1};
const FilterRoutines kTRIM_WEND_FLT = {
    .texts = 0, .accept = AcceptTRIM_WEND_FLT, .collect = CollectTRIM_WEND_FLT, .choose = ChooseTRIM_WEND_FLT};

}  // namespace VisFilter1

void SplitSnapPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group) {
  int32_t f = -1, e = -1, g = -1;
  if (result) {
    for (int i = 0; i < VSnapInfo::kPathSize; ++i) {
      const PathEntry p = PathAt(*result, i);
      if (!p.present()) break;
      if (p.cls == 1) {
        f = p.number;
        break;
      }
      if (p.cls == 2)
        e = p.number;
      else if (p.cls == 3)
        g = p.number;
    }
  }
  if (figure) *figure = f;
  if (element) *element = e;
  if (group) *group = g;
}

void SplitTrimPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group) {
  int32_t f = -1, e = -1, g = -1;
  SplitSnapPath(result, &f, &e, &g);
  if (e > 0) {
    int32_t c = 0, t = 0;
    ObjectKind(e, c, t);
    if (t == 24) {
      int32_t layer = 0, value = 0, sets = 0, attached = 0;
      GETWAND10(ReadObj(e).rec, layer, value, sets, attached);
      // The wall's two outline lists.
      const WandFiguren figures(sets);
      const int32_t lists[2] = {figures.count > 0 ? figures.lists[0] : 0, figures.count > 1 ? figures.lists[1] : 0};
      int32_t holder = 0;
      if (FINDLIS(lists[0], f) != 0)
        holder = lists[0];
      else if (FINDLIS(lists[1], f) != 0)
        holder = lists[1];
      if (holder == 0 || (LISVAL(holder) != f && LASTLIS(holder) != f)) f = e = g = -1;
    }
  }
  if (figure) *figure = f;
  if (element) *element = e;
  if (group) *group = g;
}
