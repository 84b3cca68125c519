#include "commands/VisFilter1.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "commands/VisitorSnap.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorExtent.h"
#include "store/MemMem.h"

namespace {

bool In(int32_t value, std::initializer_list<int32_t> set) {
  for (int32_t v : set)
    if (v == value) return true;
  return false;
}

int32_t ClassOf(const ObjRef* r) { return r ? r->objClass : 0; }
int32_t TypeOf(const ObjRef* r) { return r ? r->typeCode : 0; }
bool IsBlock(const ObjRef* r) { return ClassOf(r) == 6 && In(TypeOf(r), {22, 23}); }
bool IsGroup(const ObjRef* r) { return ClassOf(r) == 3 && TypeOf(r) == 3; }

// A signed field of a record by its byte offset; 0 when the record is shorter.
template <class T>
T RecordField(int32_t handle, int32_t offset) {
  if (handle <= 0) return 0;
  unsigned char bytes[64] = {};
  const int32_t n = MemGetBytes(handle, bytes, static_cast<int32_t>(sizeof bytes));
  if (offset + static_cast<int32_t>(sizeof(T)) > n) return 0;
  T value = 0;
  std::memcpy(&value, bytes + offset, sizeof(T));
  return value;
}

int32_t MasonryMode(const VisitorSnap* owner) { return owner && owner->substituteColour > 0 ? 1 : 0; }

// Path scans. All entries, empty ones (0 or less) skipped.
template <class Pred>
int32_t FirstInPath(const VSnapInfo& info, Pred pred) {
  for (int i = 0; i < VSnapInfo::kPathSize; ++i) {
    const int32_t e = info.GetPathElem(i);
    if (e <= 0) continue;
    int32_t c = 0, t = 0;
    ObjectKind(e, c, t);
    if (pred(c, t)) return e;
  }
  return 0;
}

// Up to the first empty entry; the last that matches.
template <class Pred>
int32_t LastBeforeEmpty(const VSnapInfo& info, Pred pred) {
  int32_t found = 0;
  for (int i = 0; i < VSnapInfo::kPathSize; ++i) {
    const int32_t e = info.GetPathElem(i);
    if (e <= 0) break;
    int32_t c = 0, t = 0;
    ObjectKind(e, c, t);
    if (pred(c, t)) found = e;
  }
  return found;
}

void SetGTL(VisFilter& f, int g, int t, int l) {
  f.snapLines = g;
  f.snapTexts = t;
  f.ignoreLock = l;
}

}  // namespace

namespace VisFilter1 {

// ---- pick filters

Info::Info(int32_t m, VisitorSnap* o) : VisFilter(o), mode(m) { SetGTL(*this, 1, 1, 1); }

int32_t Info::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (mode == 1) {
    if (t != 71) return 1;
    return LayerTestSuppressed();
  }
  if (c == 1) return In(t, {1, 3, 4, 5, 10}) ? 1 : 0;
  if (c == 2) return In(t, {71, 72}) ? 1 : 0;
  return 0;
}

int32_t Info::ChooseElement(VSnapInfo* result) {
  if (!result) return 0;
  if (mode != 1) return FirstInPath(*result, [](int32_t, int32_t t) { return t == 71; });
  int i = 0;
  int32_t current = result->GetPathElem(0);
  for (;;) {
    if (current <= 0) return current;
    int32_t c = 0, t = 0;
    ObjectKind(current, c, t);
    const int32_t next = i + 1 < VSnapInfo::kPathSize ? result->GetPathElem(i + 1) : -1;
    if (c == 3 && t == 3) {
      ++i;
      current = next;
      continue;
    }
    if (c == 2 && t == 24 && next > 0) {
      int32_t nc = 0, nt = 0;
      ObjectKind(next, nc, nt);
      if (In(nt, {23, 25, 68})) {
        ++i;
        current = next;
        continue;
      }
    }
    return current;
  }
}

Messen::Messen(VisitorSnap* o) : VisFilter(o) { SetGTL(*this, 1, 1, 1); }

int32_t Messen::AcceptObject(ObjRef*) {
  if (!owner) return 1;
  if (owner->layerTestOff > 0 || owner->state1 > 0 || owner->state3 != 0) return 0;
  return 1;
}

Makro_Wand3D::Makro_Wand3D(VisitorSnap* o) : VisFilter(o) { SetGTL(*this, 1, 0, 0); }

void Makro_Wand3D::SetHeight(double h) {
  heightSet = 1;
  height = h;
}

int32_t Makro_Wand3D::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) return In(owner ? owner->memberIndex : 0, {0, 1, 2, 5, 6}) ? 1 : 0;
  if (c == 3) return 1;
  if (c != 2 || !In(t, {1, 3, 24, 61})) return 0;
  if (heightSet == 0) return 1;
  VisitorExtent extent(0);
  extent.VisitObject(ref->objectNumber, 0);
  return extent.extent.zmin <= height && extent.extent.zmax >= height ? 1 : 0;
}

// ---- library, clipboard and line-type filters: decided at depth 1 only

GRAF_LTYP::GRAF_LTYP(VisitorSnap* o) : VisFilter(o) {
  SetGTL(*this, 1, 1, 0);
  InitLayerRestriction();
}

int32_t GRAF_LTYP::AcceptObject(ObjRef* ref) {
  if (OwnerDepth() != 1) return 1;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) return In(t, {5, 9, 69}) ? 1 : 0;
  if (c == 6 && t == 22) return RecordField<int32_t>(ref->recordHandle, 8) <= 0 ? 1 : 0;
  return 0;
}

void GRAF_LTYP::Collect(ObjRef* ref, int32_t* list, int32_t* state) { CollectTopLevel(ref, list, state); }

BIBL_LOES::BIBL_LOES(VisitorSnap* o) : VisFilter(o) {
  SetGTL(*this, 1, 1, 0);
  InitLayerRestriction();
}

int32_t BIBL_LOES::AcceptObject(ObjRef* ref) {
  if (OwnerDepth() != 1) return 1;
  if (ClassOf(ref) != 2 || TypeOf(ref) != 6) return 0;
  if (wantedSymbol > 0) return RecordField<int32_t>(ref->recordHandle, 16) == wantedSymbol ? 1 : 0;
  return 1;
}

void BIBL_LOES::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (OwnerDepth() != 0 || ClassOf(ref) != 2 || TypeOf(ref) != 6) return;
  CollectByMode(ref, list, state);
}

// ---- text filters: texts only

TEXT_EDIT::TEXT_EDIT(VisitorSnap* o) : VisFilter(o) {
  SetGTL(*this, 0, 1, 0);
  InitLayerRestriction();
}

namespace {
int32_t TextKinds(const ObjRef* ref, bool with3DText) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 && t == 11) return 1;
  if (c == 2 && In(t, {9, 10})) return 1;
  if (with3DText && t == 64) return 1;
  if ((c == 2 && t == 24) || IsGroup(ref) || IsBlock(ref)) return WithBlock();
  return 0;
}
}  // namespace

int32_t TEXT_EDIT::AcceptObject(ObjRef* ref) { return TextKinds(ref, true); }

int32_t TEXT_EDIT::ChooseElement(VSnapInfo* result) {
  if (!result) return 0;
  return FirstInPath(*result, [](int32_t c, int32_t t) { return (c == 2 && (t == 9 || t == 10)) || t == 64; });
}

TEXT_NEUP::TEXT_NEUP(VisitorSnap* o) : VisFilter(o) {
  SetGTL(*this, 0, 1, 0);
  InitLayerRestriction();
}

int32_t TEXT_NEUP::AcceptObject(ObjRef* ref) { return TextKinds(ref, false); }

void TEXT_NEUP::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && In(TypeOf(ref), {9, 10})) CollectByMode(ref, list, state);
}

int32_t TEXT_NEUP::ChooseElement(VSnapInfo* result) {
  if (!result) return 0;
  return FirstInPath(*result, [](int32_t c, int32_t t) { return c == 2 && (t == 9 || t == 10); });
}

// ---- area and hatch filters

FB1::FB1(VisitorSnap* o) : VisFilter(o) {
  SetGTL(*this, 1, 1, 0);
  InitLayerRestriction();
}

int32_t FB1::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  return c == 1 || (c == 2 && (t == 16 || t == 17)) ? 1 : 0;
}

int32_t FB1::AcceptColour(int32_t colour, int32_t lineType) {
  if (owner && owner->fillBodyLevel > 0) return 1;
  return VisFilter::AcceptColour(colour, lineType);
}

int32_t FB1::GetPickedElem() {
  if (!owner) return 0;
  return FirstInPath(owner->snapInfo, [](int32_t, int32_t t) { return t == 16; });
}

int32_t FB1::GetPickedPart() {
  if (!owner) return 0;
  return LastBeforeEmpty(owner->snapInfo, [](int32_t, int32_t t) { return t == 16 || t == 17; });
}

FLCH_NEUP::FLCH_NEUP(VisitorSnap* o) : FB1(o) {}

int32_t FLCH_NEUP::AcceptObject(ObjRef* ref) {
  if (FB1::AcceptObject(ref)) return 1;
  return In(TypeOf(ref), {22, 23}) ? WithBlock() : 0;
}

void FLCH_NEUP::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (TypeOf(ref) == 16) CollectByMode(ref, list, state);
}

int32_t FLCH_NEUP::ChooseElement(VSnapInfo*) { return GetPickedElem(); }

Schraffur1::Schraffur1(VisitorSnap* o) : VisFilter(o) {}

int32_t Schraffur1::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  return c == 1 || (c == 2 && (t == 71 || t == 72)) ? 1 : 0;
}

int32_t Schraffur1::GetPickedElem() {
  if (!owner) return 0;
  return FirstInPath(owner->snapInfo, [](int32_t, int32_t t) { return t == 71; });
}

int32_t Schraffur1::GetPickedPart() {
  if (!owner) return 0;
  return FirstInPath(owner->snapInfo, [](int32_t, int32_t t) { return t == 72; });
}

SCHR_NEUP::SCHR_NEUP(VisitorSnap* o) : Schraffur1(o) {
  SetGTL(*this, 1, 0, 0);
  InitLayerRestriction();
}

int32_t SCHR_NEUP::AcceptObject(ObjRef* ref) {
  if (Schraffur1::AcceptObject(ref)) return 1;
  return In(TypeOf(ref), {22, 23}) ? WithBlock() : 0;
}

void SCHR_NEUP::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (TypeOf(ref) == 71) CollectByMode(ref, list, state);
}

int32_t SCHR_NEUP::ChooseElement(VSnapInfo*) { return GetPickedElem(); }

// ---- element filters: the 2D figures plus the element kinds

namespace {
void ElementFilterSettings(VisFilter& f) {
  SetGTL(f, 1, 0, 0);
  f.InitLayerRestriction();
}
}  // namespace

Poly::Poly(int32_t blocks, VisitorSnap* o) : VisFilter(o), blocksAllowed(blocks) {
  ElementFilterSettings(*this);
  if (blocksAllowed == 1) currentLayerOnly = 0;
}

int32_t Poly::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 || (c == 2 && t == 5)) return 1;
  return IsBlock(ref) && blocksAllowed == 1 ? WithBlock() : 0;
}

void Poly::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && TypeOf(ref) == 5) CollectByMode(ref, list, state);
}

int32_t Poly::ChooseElement(VSnapInfo* result) { return result ? result->GetPicked3DObject(1) : 0; }

Kamera::Kamera(VisitorSnap* o) : VisFilter(o) { ElementFilterSettings(*this); }

int32_t Kamera::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) {
    const ObjRef* container = ref ? OwnerRefOf(ref->extra) : nullptr;
    return container && container->typeCode == 63 ? 1 : 0;
  }
  return c == 6 && In(t, {59, 62, 63}) ? 1 : 0;
}

LQU::LQU(int32_t blocks, VisitorSnap* o) : VisFilter(o), blocksAllowed(blocks) { ElementFilterSettings(*this); }

int32_t LQU::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) return 1;
  if (c == 2 && t == 18) return AcceptKind(ref);
  if (c == 2 && t == 60) return AcceptAreaLight() == 1 ? 1 : 0;
  return IsBlock(ref) && blocksAllowed == 1 ? 1 : 0;
}

void LQU::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && In(TypeOf(ref), {18, 60})) CollectByMode(ref, list, state);
}

int32_t LQU::ChooseElement(VSnapInfo* result) { return result ? result->GetPicked3DObject(1) : 0; }
int32_t LQU::AcceptKind(ObjRef*) { return 1; }
int32_t LQU::AcceptAreaLight() { return 1; }

namespace {
// The light's kind word: the second 16-bit field after the record header.
int32_t LightKind(const ObjRef* ref) { return ref ? std::abs(RecordField<int16_t>(ref->recordHandle, 10)) : 0; }
}  // namespace

LQU_Spot::LQU_Spot(VisitorSnap* o) : LQU(0, o) {}
int32_t LQU_Spot::AcceptKind(ObjRef* ref) { return LightKind(ref) == 1 ? 1 : 0; }

LQU_Punkt::LQU_Punkt(VisitorSnap* o) : LQU(0, o) {}
int32_t LQU_Punkt::AcceptKind(ObjRef* ref) { return LightKind(ref) == 2 ? 1 : 0; }

LQU_Flach::LQU_Flach(VisitorSnap* o) : LQU(0, o) {}

// ---- wall filters

namespace {
int32_t WallDeleteKinds(const ObjRef* ref) {
  return ClassOf(ref) == 1 || IsGroup(ref) || TypeOf(ref) == 24 ? 1 : 0;
}
}  // namespace

WAND_LOES::WAND_LOES(VisitorSnap* o) : VisFilter(o) { ElementFilterSettings(*this); }

int32_t WAND_LOES::AcceptObject(ObjRef* ref) { return WallDeleteKinds(ref); }

void WAND_LOES::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t mode = GetDrawServices().GetParInt(kParWallDeleteMode);
  if ((mode == 1 && ClassOf(ref) == 2 && TypeOf(ref) == 24) || (mode == 2 && ClassOf(ref) == 3))
    CollectByMode(ref, list, state);
}

int32_t WAND_LOES::ChooseElement(VSnapInfo* result) {
  if (!result) return 0;
  if (GetDrawServices().GetParInt(kParWallDeleteMode) == 1) return result->GetPicked3DObject(0);
  return result->GetPathElem(0);
}

WAND_MNEU::WAND_MNEU(VisitorSnap* o) : VisFilter(o) { ElementFilterSettings(*this); }

int32_t WAND_MNEU::AcceptObject(ObjRef* ref) { return WallDeleteKinds(ref); }

void WAND_MNEU::Collect(ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && TypeOf(ref) == 24) CollectByMode(ref, list, state);
}

int32_t WAND_MNEU::ChooseElement(VSnapInfo* result) { return result ? result->GetPicked3DObject(0) : 0; }

WAND_Seite::WAND_Seite(VisitorSnap* o) : VisFilter(o) { SetGTL(*this, 1, 0, 0); }

int32_t WAND_Seite::AcceptObject(ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (IsGroup(ref) || (c == 2 && (t == 61 || t == 24))) return 1;
  if (c != 1) return 0;
  if (MasonryMode(owner) == 1) return 1;
  return In(owner ? owner->memberIndex : 0, {1, 2, 5, 6}) ? 1 : 0;
}

WAND_STAERKE::WAND_STAERKE(VisitorSnap* o) : WAND_Seite(o) { InitLayerRestriction(); }

// ---- cut filter

}  // namespace VisFilter1
