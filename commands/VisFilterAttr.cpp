#include "commands/VisFilterAttr.h"

#include <cstring>
#include <vector>

#include "commands/VisFilterHelpers.h"
#include "commands/VisitorSnap.h"
#include "graphics/DrawServices.h"
#include "kernel/attributes.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"

using namespace visfilter;
using VisFilter1::ATTR_FCOL;
using VisFilter1::ATTR_FLT;
using VisFilter1::ATTR_MATR;
using VisFilter1::BEMA_;
using VisFilter1::GleicherTyp;
using VisFilter1::HOEHE_NEU;
using VisFilter1::SICH_STK;
using VisFilter1::TRAF_ANEU;

namespace {

// "Mit Block" reads 1: blocks are refused as a whole.
bool BlockOff() { return DrawParInt(kParWithBlock) == 1; }
int32_t Att(const ObjRef* r, int32_t code) { return r && r->objectNumber > 0 ? GETATT(r->objectNumber, code) : -1; }

int32_t EntryType(const VisitorSnap* owner, int d) { return TypeOf(Entry(owner, d)); }
int32_t LayerTestOff(const VisitorSnap* owner) { return owner ? owner->layerTestOff : 0; }

// The macro word of a block record (byte 16, after the member and the
// attribute list): above 0 a macro, else a compound.
int32_t BlockKind(const ObjRef* r) {
  if (!r || r->recordHandle <= 0) return 0;
  unsigned char bytes[20] = {};
  if (MemGetBytes(r->recordHandle, bytes, 20) < 20) return 0;
  int32_t value = 0;
  std::memcpy(&value, bytes + 16, sizeof value);
  return value;
}

// The first of path entries 0 to 2 whose type is one of the set, stopping
// at the first empty entry.
int32_t FirstOfThree(const VSnapInfo* result, std::initializer_list<int32_t> types) {
  if (!result) return 0;
  for (int i = 0; i < 3; ++i) {
    const PathEntry p = PathAt(*result, i);
    if (!p.present()) return 0;
    if (In(p.type, types)) return p.number;
  }
  return 0;
}

// No block (type 22 or 23) among the stack entries 1 .. depth - 1.
bool NoBlockAbove(const VisitorSnap* owner, int depth) {
  for (int d = 1; d < depth; ++d)
    if (In(EntryType(owner, d), {22, 23})) return false;
  return true;
}

// Two surface-material records are equal when their stored bytes are.
bool SameRecord(int32_t a, int32_t b) {
  if (a == b) return true;
  if (a <= 0 || b <= 0) return false;
  std::vector<unsigned char> x(512), y(512);
  const int32_t n = MemGetBytes(a, x.data(), 512), m = MemGetBytes(b, y.data(), 512);
  return n == m && std::memcmp(x.data(), y.data(), static_cast<size_t>(n)) == 0;
}

// ---- layer

int32_t AcceptATTR_EBNR(VisFilter&, ObjRef* ref) { return In(TypeOf(ref), {22, 23}) && BlockOff() ? 0 : 1; }

void CollectATTR_EBNR(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) {
    if (In(t, {3, 24, 61})) {
      const ObjRef* container = OwnerRefOf(ref->extra);
      if (container && container->objClass == 3) return;
    } else if (t == 17 || t == 72) {
      return;
    }
    f.CollectByMode(ref, list, state);
  } else if (c == 3 || (c == 6 && t == 59)) {
    f.CollectByMode(ref, list, state);
  }
}

int32_t ChooseATTR_EBNR(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  int32_t b = 0, g = 0;
  for (int i = 0; i < VSnapInfo::kPathSize; ++i) {
    const PathEntry e = PathAt(*result, i);
    if (!e.present()) return b;
    if (e.cls == 2) {
      b = e.number;
      const PathEntry next = PathAt(*result, i + 1);
      if (In(e.type, {3, 24, 61}) && i < 255 && next.present() && In(next.type, {68, 25})) {
        b = next.number;
      } else if (In(e.type, {3, 24, 61}) && i < 255 && next.present() && next.type == 23) {
        b = 0;
        g = 0;
        continue;
      } else {
        b = g > 0 ? g : e.number;
      }
      if (b > 0) return b;
    } else if (e.cls == 3 && e.type == 3) {
      g = e.number;
    } else if (e.cls == 6 && e.type == 59) {
      return e.number;
    }
  }
  return b;
}

// ---- material

int32_t AcceptATTR_MATR(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) {
    if (!In(t, {1, 2, 3, 7, 19, 20, 61})) return 0;
    const int32_t wanted = As<ATTR_MATR>(f).wantedMaterial;
    return wanted < 0 || Att(ref, 4) == wanted ? 1 : 0;
  }
  if (IsBlock(ref)) return BlockOff() ? 0 : 1;
  return 1;
}

void CollectElements(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2) f.CollectByMode(ref, list, state);
}

int32_t ChoosePicked3D1(VisFilter&, VSnapInfo* result) { return result ? result->GetPicked3DObject(1) : 0; }

// ---- 2D view assignment

int32_t AcceptTRAF_ANEU(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) return 1;
  if (c == 2) {
    if (!(t == 5 || (t >= 9 && t <= 16) || t == 64)) return 0;
    const int32_t wanted = As<TRAF_ANEU>(f).wantedValue;
    return wanted < 0 || Att(ref, 5) == wanted ? 1 : 0;
  }
  if (IsBlock(ref)) return WithBlock();
  return 0;
}

// ---- same type

int32_t AcceptGleicherTyp(VisFilter&, ObjRef* ref) { return IsBlock(ref) && BlockOff() ? 0 : 1; }

void CollectGleicherTyp(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t c = ClassOf(ref);
  if ((c == 2 || c == 6) && TypeOf(ref) == As<GleicherTyp>(f).wantedType) f.CollectByMode(ref, list, state);
}

// ---- colour and line type

int32_t AcceptATTR_FLT(VisFilter& f, ObjRef* ref) {
  if (LayerTestOff(f.owner) > 0) {
    f.snapLines = f.snapTexts = 1;
    return 1;
  }
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) {
    if (t == 16) {
      f.snapLines = 0;
      return 1;
    }
    if ((t >= 1 && t <= 7) || In(t, {9, 10, 19, 20, 24, 25, 61, 64, 68, 69, 71, 72})) {
      f.snapLines = 1;
      return 1;
    }
    return 0;
  }
  if (c == 6) return t == 22 || t == 23 ? As<ATTR_FLT>(f).withBlock : 0;
  return In(c, {1, 3, 4, 5}) ? 1 : 0;
}

int32_t ColourATTR_FLT(VisFilter& f, int32_t colour, int32_t lineType) {
  const ATTR_FLT& self = As<ATTR_FLT>(f);
  if (LayerTestOff(f.owner) > 0) return 1;
  if (self.colourFilter != 0 && colour != self.wantedColour) return 0;
  if (self.lineTypeFilter != 0 && lineType != self.wantedLineType) return 0;
  return 1;
}

int32_t PartATTR_FLT(VisFilter& f, int32_t partKind) {
  return partKind == 21 && As<ATTR_FLT>(f).wholeElements == 0 ? 0 : 1;
}

void CollectATTR_FLT(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const ATTR_FLT& self = As<ATTR_FLT>(f);
  if (LayerTestOff(f.owner) > 0) return;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (self.wholeElements != 0) {
    if (c != 2) return;
    if (In(t, {9, 10, 16, 64})) {
      if (f.snapTexts == 1) f.CollectByMode(ref, list, state);
    } else if ((t >= 1 && t <= 7) || In(t, {19, 20, 24, 25, 61, 68, 69, 72})) {
      if (f.snapLines == 1) f.CollectByMode(ref, list, state);
    }
    return;
  }
  if (c == 1 && t == 11) {
    if (f.snapTexts == 1) f.CollectByMode(ref, list, state);
  } else if (c == 1 && In(t, {1, 3, 4, 5, 10})) {
    if (f.snapLines != 1) return;
    if (Att(ref, 2) != 0) {
      f.CollectByMode(ref, list, state);
      return;
    }
    const ObjRef* container = OwnerRefOf(ref->extra);
    if (container && In(container->typeCode, {1, 2, 3, 4, 5, 7, 19, 61, 72})) f.CollectByMode(ref, list, state);
  } else if (c == 2 && t == 6) {
    if (f.snapLines == 1 && (self.colourFilter == 0 || Att(ref, 2) == self.wantedColour) &&
        (self.lineTypeFilter == 0 || Att(ref, 3) == self.wantedLineType))
      f.CollectByMode(ref, list, state);
  } else if (c == 2 && t == 69) {
    if (f.snapLines == 1) f.CollectByMode(ref, list, state);
  } else if (c == 2 && t == 64) {
    if (f.snapTexts == 1 && (self.colourFilter == 0 || Att(ref, 2) == self.wantedColour))
      f.CollectByMode(ref, list, state);
  }
}

int32_t ChooseATTR_FLT(VisFilter& f, VSnapInfo* result) {
  if (!result) return 0;
  const int32_t o = result->GetPicked3DObject(1);
  int32_t fig = result->GetLast2DFigure();
  int32_t c = 0, t = 0;
  if (o > 0) ObjectKind(o, c, t);
  if (t == 6) fig = -1;
  if (As<ATTR_FLT>(f).wholeElements != 0) return o > 0 && t == 16 ? fig : o;
  if (fig > 0) {
    if (GETATT(fig, 2) != 0) return fig;
    return o > 0 && In(t, {1, 2, 3, 4, 5, 7, 19, 61, 72}) ? fig : 0;
  }
  return o > 0 && In(t, {69, 64, 6}) ? o : 0;
}

// ---- block definition

int32_t AcceptATTR_VDEF(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  int32_t result = 1;
  if (c == 2 && In(t, {65, 70, 73, 74})) result = 0;
  if (c == 6 && t == 23) result = 0;
  if (f.windowMode > 0 && BlockDepth(f.owner) == 1 && ref) {
    const ObjRef* container = OwnerRefOf(ref->extra);
    if (container && container->typeCode == 23 && !In(t, {25, 68})) result = 0;
  }
  return result;
}

void CollectATTR_VDEF(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = f.OwnerDepth();
  const ObjRef* e1 = Entry(f.owner, 1);
  const ObjRef* e2 = Entry(f.owner, 2);
  const ObjRef* e3 = Entry(f.owner, 3);
  if (d == 0) {
    f.CollectByMode(ref, list, state);
  } else if (d == 1) {
    if (e1 && e2 && e1->objClass == 2 && e1->typeCode == 24 && In(e2->typeCode, {25, 68}))
      f.CollectByMode(ref, list, state);
  } else if (d == 2) {
    if (e1 && e2 && e3 && IsGroup(e1) && e2->objClass == 2 && e2->typeCode == 24 && In(e3->typeCode, {25, 68}))
      f.CollectByMode(ref, list, state);
  }
}

int32_t ChooseATTR_VDEF(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  const PathEntry a = PathAt(*result, 0), b = PathAt(*result, 1), c = PathAt(*result, 2);
  if (!a.present() || !b.present()) return a.number;
  if (c.present() && a.cls == 3 && a.type == 3 && b.cls == 2 && b.type == 24 && In(c.type, {25, 68})) return c.number;
  if (a.cls == 2 && a.type == 24 && In(b.type, {25, 68})) return b.number;
  return a.number;
}

// ---- editing, re-defining and dissolving blocks: the same walk, a block
// test of each command's own (its AcceptBlock): ATTR_VEDT takes compounds,
// ATTR_MNEU macros, ATTR_LOES either

int32_t CompoundsOnly(VisFilter&, ObjRef* ref) {
  if (!In(TypeOf(ref), {22, 23})) return 1;
  return BlockKind(ref) <= 0 ? 1 : 0;
}

int32_t MacrosOnly(VisFilter&, ObjRef* ref) { return In(TypeOf(ref), {22, 23}) && BlockKind(ref) > 0 ? 1 : 0; }

int32_t AnyBlock(VisFilter&, ObjRef*) { return 1; }

template <int32_t (*AcceptBlock)(VisFilter&, ObjRef*)>
int32_t AcceptBlockEdit(VisFilter& f, ObjRef* ref) {
  const int32_t d = f.owner ? f.owner->depth : 0;
  const int32_t t = TypeOf(ref);
  if (d == 1) {
    if (t == 22 || t == 23) return AcceptBlock(f, ref);
    return IsGroup(ref) || (ClassOf(ref) == 2 && t == 24) ? 1 : 0;
  }
  if (d == 2) {
    const ObjRef* e1 = Entry(f.owner, 1);
    if (!e1) return 0;
    if (In(e1->typeCode, {22, 23})) return 1;
    if (e1->objClass == 3) return IsGroup(e1) && t == 24 ? 1 : 0;
    if (e1->typeCode == 24) return t == 23 ? AcceptBlock(f, ref) : 0;
    return 0;
  }
  if (d == 3) {
    if (In(EntryType(f.owner, 1), {22, 23}) || EntryType(f.owner, 2) == 23) return 1;
    return t == 23 ? AcceptBlock(f, ref) : 0;
  }
  return 1;
}

template <int32_t (*AcceptBlock)(VisFilter&, ObjRef*)>
void CollectBlockEdit(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = f.OwnerDepth();
  const int32_t t = TypeOf(ref);
  if (t == 22 && AcceptBlock(f, ref) != 0) {
    if (d == 0) f.CollectByMode(ref, list, state);
  } else if (t == 23 && AcceptBlock(f, ref) != 0) {
    if (d <= 1 || NoBlockAbove(f.owner, d)) f.CollectByMode(ref, list, state);
  }
}

int32_t ChooseBlockEdit(VisFilter&, VSnapInfo* result) { return FirstOfThree(result, {23, 22}); }

// ---- face colours

int32_t AcceptATTR_FCOL(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 || c == 3) return 1;
  if (c == 2) return In(t, {1, 2, 3, 4, 7, 19, 20, 61}) ? 1 : 0;
  if (c == 5) {
    const int32_t reference = As<ATTR_FCOL>(f).referenceMaterial;
    return reference < 0 || SameRecord(Att(ref, 20), reference) ? 1 : 0;
  }
  if (c == 6) return t == 22 || t == 23 ? WithBlock() : 0;
  return 0;
}

void CollectATTR_FCOL(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t c = ClassOf(ref);
  if (As<ATTR_FCOL>(f).facesMode == 0) {
    if (c == 2) f.CollectByMode(ref, list, state);
    return;
  }
  if (c != 5 || !state || !list) return;
  const int32_t s = *state;
  if ((f.windowMode == 2 && s == 2) || (f.windowMode == 3 && (s == 1 || s == 2))) {
    *list = LISPUSH(*list, ref->objectNumber);
    // The element whose face list holds the face; a face without one gives 0.
    const ObjRef* container = OwnerRefOf(ref->extra);
    *list = LISPUSH(*list, container ? container->objectNumber : 0);
  }
  *state = -1;
}

int32_t ChooseATTR_FCOL(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  int32_t found = 0;
  for (int i = 0; i < VSnapInfo::kPathSize; ++i) {
    const PathEntry p = PathAt(*result, i);
    if (!p.present()) break;
    if (p.cls == 2) found = p.number;
  }
  return found;
}

// ---- saving selections

int32_t LayerSICH_STK(VisFilter& f, int32_t layer) {
  return As<SICH_STK>(f).allLayers == 1 ? 1 : f.VisFilter::AcceptLayer(layer);
}

// The save filters' AcceptBlock: macros or compounds as their check boxes say.
int32_t SavedBlock(VisFilter& f, ObjRef* ref) {
  const SICH_STK& self = As<SICH_STK>(f);
  if (In(TypeOf(ref), {22, 23}) && BlockKind(ref) > 0) return self.macros;
  return self.compounds;
}

int32_t AcceptSICH_STK(VisFilter& f, ObjRef* ref) {
  const int32_t d = f.owner ? f.owner->depth : 0;
  const int32_t t = TypeOf(ref);
  if (d == 1) {
    if (t == 6) return As<SICH_STK>(f).symbols;
    if (t == 22 || t == 23) return SavedBlock(f, ref);
    return IsGroup(ref) || (ClassOf(ref) == 2 && t == 24) ? 1 : 0;
  }
  if (d == 2) {
    const ObjRef* e1 = Entry(f.owner, 1);
    if (!e1) return 0;
    if (In(e1->typeCode, {6, 22, 23})) return 1;
    if (IsGroup(e1)) return t == 24 ? 1 : 0;
    if (e1->typeCode == 24) return t == 23 ? SavedBlock(f, ref) : 0;
    return 0;
  }
  if (d == 3) {
    if (In(EntryType(f.owner, 1), {6, 22, 23}) || EntryType(f.owner, 2) == 23) return 1;
    return t == 23 ? SavedBlock(f, ref) : 0;
  }
  return 1;
}

void CollectSICH_STK(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = f.OwnerDepth();
  const int32_t t = TypeOf(ref);
  if (t == 6) {
    if (d == 0) f.CollectByMode(ref, list, state);
  } else if (t == 22 && SavedBlock(f, ref) != 0) {
    if (d == 0) f.CollectByMode(ref, list, state);
  } else if (t == 23 && SavedBlock(f, ref) != 0) {
    if (d <= 1 || NoBlockAbove(f.owner, d)) f.CollectByMode(ref, list, state);
  }
}

int32_t ChooseSICH_STK(VisFilter&, VSnapInfo* result) { return FirstOfThree(result, {6, 22, 23}); }

int32_t AcceptSICH_PKT(VisFilter& f, ObjRef* ref) {
  const int32_t d = f.owner ? f.owner->depth : 0;
  if (d != 1) return 1;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 || c == 3) return 1;
  if (c == 2) {
    if (In(t, {1, 2, 3, 19, 20, 61})) return 1;
    return t == 6 ? As<SICH_STK>(f).symbols : 0;
  }
  if (c == 6) return t == 22 || t == 23 ? SavedBlock(f, ref) : 0;
  return 0;
}

void CollectTopLevel(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) { f.CollectTopLevel(ref, list, state); }

// ---- dimensions

int32_t AcceptBEMA(VisFilter& f, ObjRef* ref) {
  const BEMA_& self = As<BEMA_>(f);
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) {
    const ObjRef* container = OwnerRefOf(ref->extra);
    return container && container->objClass == 2 && self.InTable(container->typeCode) ? 1 : 0;
  }
  if (c == 2) return t >= 11 && t <= 15 && self.InTable(t) ? 1 : 0;
  if (IsBlock(ref)) return self.blocksAllowed == 1 && WithBlock() != 0 ? 1 : 0;
  return 0;
}

void CollectBEMA(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const BEMA_& self = As<BEMA_>(f);
  if (ClassOf(ref) != 2 || !self.InTable(TypeOf(ref))) return;
  if (f.OwnerDepth() == 0 || (self.blocksAllowed == 1 && WithBlock() != 0 && BlockDepth(f.owner) == 1))
    f.CollectByMode(ref, list, state);
}

int32_t ChoosePicked3D0(VisFilter&, VSnapInfo* result) { return result ? result->GetPicked3DObject(0) : 0; }

// ---- heights

int32_t AcceptHOEHE_NEU(VisFilter& f, ObjRef* ref) {
  const HOEHE_NEU& self = As<HOEHE_NEU>(f);
  if (BlockDepth(f.owner) > 0 && self.withBlock == 0) return 1;
  if (LayerTestOff(f.owner) > 0) return 1;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  const bool inTable = t >= 0 && t < 80 && self.kinds[static_cast<size_t>(t)] != 0;
  if (c == 1 || c == 3) return 1;
  if (c == 2) return inTable ? 1 : 0;
  if (IsBlock(ref)) return self.withBlock != 0 || inTable ? 1 : 0;
  return 0;
}

void CollectHOEHE_NEU(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = f.OwnerDepth();
  if (d == 0 || (d == 1 && As<HOEHE_NEU>(f).withBlock != 0 && BlockDepth(f.owner) == 1))
    f.CollectByMode(ref, list, state);
}

int32_t ChooseHOEHE_NEU(VisFilter& f, VSnapInfo* result) {
  if (!result) return 0;
  const PathEntry e = PathAt(*result, 0);
  if (As<HOEHE_NEU>(f).withBlock != 0 && e.present() && In(e.type, {22, 23})) return result->GetPathElem(1);
  return e.number;
}

const FilterRoutines kATTR_MATR = {.accept = AcceptATTR_MATR, .collect = CollectElements, .choose = ChoosePicked3D1};
const FilterRoutines kTRAF_ANEU = {.accept = AcceptTRAF_ANEU, .collect = CollectElements, .choose = ChoosePicked3D1};
const FilterRoutines kGleicherTyp = {.accept = AcceptGleicherTyp, .collect = CollectGleicherTyp};
const FilterRoutines kATTR_FLT = {.accept = AcceptATTR_FLT,
                                  .collect = CollectATTR_FLT,
                                  .choose = ChooseATTR_FLT,
                                  .colour = ColourATTR_FLT,
                                  .part = PartATTR_FLT};
const FilterRoutines kATTR_FCOL = {
    .texts = 0, .accept = AcceptATTR_FCOL, .collect = CollectATTR_FCOL, .choose = ChooseATTR_FCOL};
const FilterRoutines kSICH_STK = {
    .lock = 1, .accept = AcceptSICH_STK, .collect = CollectSICH_STK, .choose = ChooseSICH_STK, .layer = LayerSICH_STK};
const FilterRoutines kSICH_PKT = {
    .lock = 1, .accept = AcceptSICH_PKT, .collect = CollectTopLevel, .layer = LayerSICH_STK};
const FilterRoutines kBEMA = {.accept = AcceptBEMA, .collect = CollectBEMA, .choose = ChoosePicked3D0};
const FilterRoutines kHOEHE_NEU = {.accept = AcceptHOEHE_NEU, .collect = CollectHOEHE_NEU, .choose = ChooseHOEHE_NEU};

}  // namespace

namespace VisFilter1 {

const FilterRoutines kATTR_EBNR = {.accept = AcceptATTR_EBNR, .collect = CollectATTR_EBNR, .choose = ChooseATTR_EBNR};
const FilterRoutines kATTR_VDEF = {.accept = AcceptATTR_VDEF, .collect = CollectATTR_VDEF, .choose = ChooseATTR_VDEF};
const FilterRoutines kATTR_VEDT = {
    .accept = AcceptBlockEdit<CompoundsOnly>, .collect = CollectBlockEdit<CompoundsOnly>, .choose = ChooseBlockEdit};
const FilterRoutines kATTR_MNEU = {
    .accept = AcceptBlockEdit<MacrosOnly>, .collect = CollectBlockEdit<MacrosOnly>, .choose = ChooseBlockEdit};
const FilterRoutines kATTR_LOES = {
    .accept = AcceptBlockEdit<AnyBlock>, .collect = CollectBlockEdit<AnyBlock>, .choose = ChooseBlockEdit};

ATTR_MATR::ATTR_MATR(VisitorSnap* o) : CodedFilter(kATTR_MATR, o) {}

TRAF_ANEU::TRAF_ANEU(VisitorSnap* o) : CodedFilter(kTRAF_ANEU, o) {}

GleicherTyp::GleicherTyp(VisitorSnap* o) : CodedFilter(kGleicherTyp, o) {}

ATTR_FLT::ATTR_FLT(int32_t keepMode, VisitorSnap* o) : CodedFilter(kATTR_FLT, o) {
  withBlock = WithBlock();
  wholeElements = DrawParInt(kParWholeElements) != 1 ? 1 : 0;
  if (keepMode == 0 && DrawParInt(kParDefinitionKind) > 3) wholeElements = 0;
}

ATTR_FCOL::ATTR_FCOL(VisitorSnap* o) : CodedFilter(kATTR_FCOL, o) {}

SICH_STK::SICH_STK(VisitorSnap* o) : SICH_STK(kSICH_STK, o) {}

SICH_STK::SICH_STK(const FilterRoutines& routines, VisitorSnap* o) : CodedFilter(routines, o) {
  symbols = DrawParInt(kParDefineSymbols) == 2 ? 1 : 0;
  compounds = DrawParInt(kParDefineCompounds) == 2 ? 1 : 0;
  macros = DrawParInt(kParDefineMacros) == 2 ? 1 : 0;
}

SICH_PKT::SICH_PKT(VisitorSnap* o) : SICH_STK(kSICH_PKT, o) {}

BEMA_::BEMA_(int32_t allowed, std::initializer_list<int32_t> kindList, VisitorSnap* o)
    : CodedFilter(kBEMA, o), blocksAllowed(allowed) {
  for (int32_t k : kindList) kinds[static_cast<size_t>(k)] = 1;
}

bool BEMA_::InTable(int32_t typeCode) const {
  return typeCode >= 0 && typeCode < 80 && (kinds[static_cast<size_t>(typeCode)] & 1) != 0;
}

HOEHE_NEU::HOEHE_NEU(VisitorSnap* o) : CodedFilter(kHOEHE_NEU, o) {
  withBlock = WithBlock();
  const auto set = [this](std::initializer_list<int32_t> types) {
    for (int32_t t : types) kinds[static_cast<size_t>(t)] = 1;
  };
  if (DrawParInt(kParDefineWalls) == 2) set({3, 61});
  if (DrawParInt(kParDefineVoids) == 2) set({4, 23});
  if (DrawParInt(kParDefine3DObjects) == 2) set({1, 2, 6, 7, 22});
  if (DrawParInt(kParDefine2DObjects) == 2) set({5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 64, 69, 70, 71, 72, 73, 74});
}

}  // namespace VisFilter1
