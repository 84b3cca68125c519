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

}  // namespace

namespace VisFilter1 {

// ---- layer

ATTR_EBNR::ATTR_EBNR(VisitorSnap* o) : VisFilter(o) { FilterSettings(*this, 1, 1, 0); }

int32_t ATTR_EBNR::AcceptObject(ObjRef* ref) { return In(TypeOf(ref), {22, 23}) && BlockOff() ? 0 : 1; }

void ATTR_EBNR::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) {
    if (In(t, {3, 24, 61})) {
      const ObjRef* container = OwnerRefOf(ref->extra);
      if (container && container->objClass == 3) return;
    } else if (t == 17 || t == 72) {
      return;
    }
    CollectByMode(ref, list, state);
  } else if (c == 3 || (c == 6 && t == 59)) {
    CollectByMode(ref, list, state);
  }
}

int32_t ATTR_EBNR::ChooseElement(VSnapInfo* result) {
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

ATTR_MATR::ATTR_MATR(VisitorSnap* o) : VisFilter(o) { FilterSettings(*this, 1, 1, 0); }

int32_t ATTR_MATR::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) {
    if (!In(t, {1, 2, 3, 7, 19, 20, 61})) return 0;
    return wantedMaterial < 0 || Att(ref, 4) == wantedMaterial ? 1 : 0;
  }
  if (IsBlock(ref)) return BlockOff() ? 0 : 1;
  return 1;
}

void ATTR_MATR::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2) CollectByMode(ref, list, state);
}

int32_t ATTR_MATR::ChooseElement(VSnapInfo* result) { return result ? result->GetPicked3DObject(1) : 0; }

// ---- 2D view assignment

TRAF_ANEU::TRAF_ANEU(VisitorSnap* o) : VisFilter(o) { FilterSettings(*this, 1, 1, 0); }

int32_t TRAF_ANEU::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) return 1;
  if (c == 2) {
    if (!(t == 5 || (t >= 9 && t <= 16) || t == 64)) return 0;
    return wantedValue < 0 || Att(ref, 5) == wantedValue ? 1 : 0;
  }
  if (IsBlock(ref)) return WithBlock();
  return 0;
}

void TRAF_ANEU::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2) CollectByMode(ref, list, state);
}

int32_t TRAF_ANEU::ChooseElement(VSnapInfo* result) { return result ? result->GetPicked3DObject(1) : 0; }

// ---- same type

GleicherTyp::GleicherTyp(VisitorSnap* o) : VisFilter(o) { FilterSettings(*this, 1, 1, 0); }

int32_t GleicherTyp::AcceptObject(ObjRef* ref) { return IsBlock(ref) && BlockOff() ? 0 : 1; }

void GleicherTyp::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t c = ClassOf(ref);
  if ((c == 2 || c == 6) && TypeOf(ref) == wantedType) CollectByMode(ref, list, state);
}

// ---- colour and line type

ATTR_FLT::ATTR_FLT(int32_t keepMode, VisitorSnap* o) : VisFilter(o) {
  FilterSettings(*this, 1, 1, 0);
  withBlock = WithBlock();
  wholeElements = DrawParInt(kParWholeElements) != 1 ? 1 : 0;
  if (keepMode == 0 && DrawParInt(kParDefinitionKind) > 3) wholeElements = 0;
}

int32_t ATTR_FLT::AcceptObject(ObjRef* ref) {
  if (LayerTestOff(owner) > 0) {
    snapLines = snapTexts = 1;
    return 1;
  }
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) {
    if (t == 16) {
      snapLines = 0;
      return 1;
    }
    if ((t >= 1 && t <= 7) || In(t, {9, 10, 19, 20, 24, 25, 61, 64, 68, 69, 71, 72})) {
      snapLines = 1;
      return 1;
    }
    return 0;
  }
  if (c == 6) return t == 22 || t == 23 ? withBlock : 0;
  return In(c, {1, 3, 4, 5}) ? 1 : 0;
}

int32_t ATTR_FLT::AcceptColour(int32_t colour, int32_t lineType) {
  if (LayerTestOff(owner) > 0) return 1;
  if (colourFilter != 0 && colour != wantedColour) return 0;
  if (lineTypeFilter != 0 && lineType != wantedLineType) return 0;
  return 1;
}

int32_t ATTR_FLT::AcceptPart(int32_t partKind) { return partKind == 21 && wholeElements == 0 ? 0 : 1; }

void ATTR_FLT::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (LayerTestOff(owner) > 0) return;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (wholeElements != 0) {
    if (c != 2) return;
    if (In(t, {9, 10, 16, 64})) {
      if (snapTexts == 1) CollectByMode(ref, list, state);
    } else if ((t >= 1 && t <= 7) || In(t, {19, 20, 24, 25, 61, 68, 69, 72})) {
      if (snapLines == 1) CollectByMode(ref, list, state);
    }
    return;
  }
  if (c == 1 && t == 11) {
    if (snapTexts == 1) CollectByMode(ref, list, state);
  } else if (c == 1 && In(t, {1, 3, 4, 5, 10})) {
    if (snapLines != 1) return;
    if (Att(ref, 2) != 0) {
      CollectByMode(ref, list, state);
      return;
    }
    const ObjRef* container = OwnerRefOf(ref->extra);
    if (container && In(container->typeCode, {1, 2, 3, 4, 5, 7, 19, 61, 72})) CollectByMode(ref, list, state);
  } else if (c == 2 && t == 6) {
    if (snapLines == 1 && (colourFilter == 0 || Att(ref, 2) == wantedColour) &&
        (lineTypeFilter == 0 || Att(ref, 3) == wantedLineType))
      CollectByMode(ref, list, state);
  } else if (c == 2 && t == 69) {
    if (snapLines == 1) CollectByMode(ref, list, state);
  } else if (c == 2 && t == 64) {
    if (snapTexts == 1 && (colourFilter == 0 || Att(ref, 2) == wantedColour)) CollectByMode(ref, list, state);
  }
}

int32_t ATTR_FLT::ChooseElement(VSnapInfo* result) {
  if (!result) return 0;
  const int32_t o = result->GetPicked3DObject(1);
  int32_t f = result->GetLast2DFigure();
  int32_t c = 0, t = 0;
  if (o > 0) ObjectKind(o, c, t);
  if (t == 6) f = -1;
  if (wholeElements != 0) return o > 0 && t == 16 ? f : o;
  if (f > 0) {
    if (GETATT(f, 2) != 0) return f;
    return o > 0 && In(t, {1, 2, 3, 4, 5, 7, 19, 61, 72}) ? f : 0;
  }
  return o > 0 && In(t, {69, 64, 6}) ? o : 0;
}

// ---- block definition

ATTR_VDEF::ATTR_VDEF(VisitorSnap* o) : VisFilter(o) { FilterSettings(*this, 1, 1, 0); }

int32_t ATTR_VDEF::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  int32_t result = 1;
  if (c == 2 && In(t, {65, 70, 73, 74})) result = 0;
  if (c == 6 && t == 23) result = 0;
  if (windowMode > 0 && BlockDepth(owner) == 1 && ref) {
    const ObjRef* container = OwnerRefOf(ref->extra);
    if (container && container->typeCode == 23 && !In(t, {25, 68})) result = 0;
  }
  return result;
}

void ATTR_VDEF::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = OwnerDepth();
  const ObjRef* e1 = Entry(owner, 1);
  const ObjRef* e2 = Entry(owner, 2);
  const ObjRef* e3 = Entry(owner, 3);
  if (d == 0) {
    CollectByMode(ref, list, state);
  } else if (d == 1) {
    if (e1 && e2 && e1->objClass == 2 && e1->typeCode == 24 && In(e2->typeCode, {25, 68}))
      CollectByMode(ref, list, state);
  } else if (d == 2) {
    if (e1 && e2 && e3 && IsGroup(e1) && e2->objClass == 2 && e2->typeCode == 24 && In(e3->typeCode, {25, 68}))
      CollectByMode(ref, list, state);
  }
}

int32_t ATTR_VDEF::ChooseElement(VSnapInfo* result) {
  if (!result) return 0;
  const PathEntry a = PathAt(*result, 0), b = PathAt(*result, 1), c = PathAt(*result, 2);
  if (!a.present() || !b.present()) return a.number;
  if (c.present() && a.cls == 3 && a.type == 3 && b.cls == 2 && b.type == 24 && In(c.type, {25, 68})) return c.number;
  if (a.cls == 2 && a.type == 24 && In(b.type, {25, 68})) return b.number;
  return a.number;
}

// ---- editing, re-defining and dissolving blocks

ATTR_VEDT::ATTR_VEDT(VisitorSnap* o) : VisFilter(o) { FilterSettings(*this, 1, 1, 0); }

int32_t ATTR_VEDT::AcceptBlock(ObjRef* ref) {
  if (!In(TypeOf(ref), {22, 23})) return 1;
  return BlockKind(ref) <= 0 ? 1 : 0;
}

int32_t ATTR_MNEU::AcceptBlock(ObjRef* ref) { return In(TypeOf(ref), {22, 23}) && BlockKind(ref) > 0 ? 1 : 0; }

int32_t ATTR_LOES::AcceptBlock(ObjRef*) { return 1; }

int32_t ATTR_VEDT::AcceptObject(ObjRef* ref) {
  const int32_t d = owner ? owner->depth : 0;
  const int32_t t = TypeOf(ref);
  if (d == 1) {
    if (t == 22 || t == 23) return AcceptBlock(ref);
    return IsGroup(ref) || (ClassOf(ref) == 2 && t == 24) ? 1 : 0;
  }
  if (d == 2) {
    const ObjRef* e1 = Entry(owner, 1);
    if (!e1) return 0;
    if (In(e1->typeCode, {22, 23})) return 1;
    if (e1->objClass == 3) return IsGroup(e1) && t == 24 ? 1 : 0;
    if (e1->typeCode == 24) return t == 23 ? AcceptBlock(ref) : 0;
    return 0;
  }
  if (d == 3) {
    if (In(EntryType(owner, 1), {22, 23}) || EntryType(owner, 2) == 23) return 1;
    return t == 23 ? AcceptBlock(ref) : 0;
  }
  return 1;
}

void ATTR_VEDT::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = OwnerDepth();
  const int32_t t = TypeOf(ref);
  if (t == 22 && AcceptBlock(ref) != 0) {
    if (d == 0) CollectByMode(ref, list, state);
  } else if (t == 23 && AcceptBlock(ref) != 0) {
    if (d <= 1 || NoBlockAbove(owner, d)) CollectByMode(ref, list, state);
  }
}

int32_t ATTR_VEDT::ChooseElement(VSnapInfo* result) { return FirstOfThree(result, {23, 22}); }

// ---- face colours

ATTR_FCOL::ATTR_FCOL(VisitorSnap* o) : VisFilter(o) { FilterSettings(*this, 1, 0, 0); }

int32_t ATTR_FCOL::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 || c == 3) return 1;
  if (c == 2) return In(t, {1, 2, 3, 4, 7, 19, 20, 61}) ? 1 : 0;
  if (c == 5) return referenceMaterial < 0 || SameRecord(Att(ref, 20), referenceMaterial) ? 1 : 0;
  if (c == 6) return t == 22 || t == 23 ? WithBlock() : 0;
  return 0;
}

void ATTR_FCOL::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t c = ClassOf(ref);
  if (facesMode == 0) {
    if (c == 2) CollectByMode(ref, list, state);
    return;
  }
  if (c != 5 || !state || !list) return;
  const int32_t s = *state;
  if ((windowMode == 2 && s == 2) || (windowMode == 3 && (s == 1 || s == 2))) {
    *list = LISPUSH(*list, ref->objectNumber);
    // The element whose face list holds the face; a face without one gives 0.
    const ObjRef* container = OwnerRefOf(ref->extra);
    *list = LISPUSH(*list, container ? container->objectNumber : 0);
  }
  *state = -1;
}

int32_t ATTR_FCOL::ChooseElement(VSnapInfo* result) {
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

SICH_STK::SICH_STK(VisitorSnap* o) : VisFilter(o) {
  FilterSettings(*this, 1, 1, 1);
  symbols = DrawParInt(kParDefineSymbols) == 2 ? 1 : 0;
  compounds = DrawParInt(kParDefineCompounds) == 2 ? 1 : 0;
  macros = DrawParInt(kParDefineMacros) == 2 ? 1 : 0;
}

int32_t SICH_STK::AcceptLayer(int32_t layer) { return allLayers == 1 ? 1 : VisFilter::AcceptLayer(layer); }

int32_t SICH_STK::AcceptBlock(ObjRef* ref) {
  if (In(TypeOf(ref), {22, 23}) && BlockKind(ref) > 0) return macros;
  return compounds;
}

int32_t SICH_STK::AcceptObject(ObjRef* ref) {
  const int32_t d = owner ? owner->depth : 0;
  const int32_t t = TypeOf(ref);
  if (d == 1) {
    if (t == 6) return symbols;
    if (t == 22 || t == 23) return AcceptBlock(ref);
    return IsGroup(ref) || (ClassOf(ref) == 2 && t == 24) ? 1 : 0;
  }
  if (d == 2) {
    const ObjRef* e1 = Entry(owner, 1);
    if (!e1) return 0;
    if (In(e1->typeCode, {6, 22, 23})) return 1;
    if (IsGroup(e1)) return t == 24 ? 1 : 0;
    if (e1->typeCode == 24) return t == 23 ? AcceptBlock(ref) : 0;
    return 0;
  }
  if (d == 3) {
    if (In(EntryType(owner, 1), {6, 22, 23}) || EntryType(owner, 2) == 23) return 1;
    return t == 23 ? AcceptBlock(ref) : 0;
  }
  return 1;
}

void SICH_STK::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = OwnerDepth();
  const int32_t t = TypeOf(ref);
  if (t == 6) {
    if (d == 0) CollectByMode(ref, list, state);
  } else if (t == 22 && AcceptBlock(ref) != 0) {
    if (d == 0) CollectByMode(ref, list, state);
  } else if (t == 23 && AcceptBlock(ref) != 0) {
    if (d <= 1 || NoBlockAbove(owner, d)) CollectByMode(ref, list, state);
  }
}

int32_t SICH_STK::ChooseElement(VSnapInfo* result) { return FirstOfThree(result, {6, 22, 23}); }

int32_t SICH_PKT::AcceptObject(ObjRef* ref) {
  const int32_t d = owner ? owner->depth : 0;
  if (d != 1) return 1;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 || c == 3) return 1;
  if (c == 2) {
    if (In(t, {1, 2, 3, 19, 20, 61})) return 1;
    return t == 6 ? symbols : 0;
  }
  if (c == 6) return t == 22 || t == 23 ? AcceptBlock(ref) : 0;
  return 0;
}

void SICH_PKT::Collect(ObjRef* ref, int32_t* list, int32_t* state) { CollectTopLevel(ref, list, state); }

int32_t SICH_PKT::ChooseElement(VSnapInfo* result) { return VisFilter::ChooseElement(result); }

// ---- dimensions

BEMA_::BEMA_(int32_t allowed, std::initializer_list<int32_t> kindList, VisitorSnap* o)
    : VisFilter(o), blocksAllowed(allowed) {
  FilterSettings(*this, 1, 1, 0);
  for (int32_t k : kindList) kinds[static_cast<size_t>(k)] = 1;
}

bool BEMA_::InTable(int32_t typeCode) const {
  return typeCode >= 0 && typeCode < 80 && (kinds[static_cast<size_t>(typeCode)] & 1) != 0;
}

int32_t BEMA_::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) {
    const ObjRef* container = OwnerRefOf(ref->extra);
    return container && container->objClass == 2 && InTable(container->typeCode) ? 1 : 0;
  }
  if (c == 2) return t >= 11 && t <= 15 && InTable(t) ? 1 : 0;
  if (IsBlock(ref)) return blocksAllowed == 1 && WithBlock() != 0 ? 1 : 0;
  return 0;
}

void BEMA_::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) != 2 || !InTable(TypeOf(ref))) return;
  if (OwnerDepth() == 0 || (blocksAllowed == 1 && WithBlock() != 0 && BlockDepth(owner) == 1))
    CollectByMode(ref, list, state);
}

int32_t BEMA_::ChooseElement(VSnapInfo* result) { return result ? result->GetPicked3DObject(0) : 0; }

// ---- heights

HOEHE_NEU::HOEHE_NEU(VisitorSnap* o) : VisFilter(o) {
  FilterSettings(*this, 1, 1, 0);
  withBlock = WithBlock();
  const auto set = [this](std::initializer_list<int32_t> types) {
    for (int32_t t : types) kinds[static_cast<size_t>(t)] = 1;
  };
  if (DrawParInt(kParDefineWalls) == 2) set({3, 61});
  if (DrawParInt(kParDefineVoids) == 2) set({4, 23});
  if (DrawParInt(kParDefine3DObjects) == 2) set({1, 2, 6, 7, 22});
  if (DrawParInt(kParDefine2DObjects) == 2) set({5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 64, 69, 70, 71, 72, 73, 74});
}

int32_t HOEHE_NEU::AcceptObject(ObjRef* ref) {
  if (BlockDepth(owner) > 0 && withBlock == 0) return 1;
  if (LayerTestOff(owner) > 0) return 1;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  const bool inTable = t >= 0 && t < 80 && kinds[static_cast<size_t>(t)] != 0;
  if (c == 1 || c == 3) return 1;
  if (c == 2) return inTable ? 1 : 0;
  if (IsBlock(ref)) return withBlock != 0 || inTable ? 1 : 0;
  return 0;
}

void HOEHE_NEU::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t d = OwnerDepth();
  if (d == 0 || (d == 1 && withBlock != 0 && BlockDepth(owner) == 1)) CollectByMode(ref, list, state);
}

int32_t HOEHE_NEU::ChooseElement(VSnapInfo* result) {
  if (!result) return 0;
  const PathEntry e = PathAt(*result, 0);
  if (withBlock != 0 && e.present() && In(e.type, {22, 23})) return result->GetPathElem(1);
  return e.number;
}

}  // namespace VisFilter1
