#include "commands/VisFilter1.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "commands/VisFilterHelpers.h"
#include "commands/VisitorSnap.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorExtent.h"
#include "store/MemMem.h"

using namespace visfilter;

namespace {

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

}  // namespace

namespace {

// ---- measuring

int32_t AcceptMessen(VisFilter& f, ObjRef*) {
  if (!f.owner) return 1;
  if (f.owner->layerTestOff > 0 || f.owner->state1 > 0 || f.owner->state3 != 0) return 0;
  return 1;
}

// ---- line types: decided at depth 1 only

int32_t AcceptGRAF_LTYP(VisFilter& f, ObjRef* ref) {
  if (f.OwnerDepth() != 1) return 1;
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 2) return In(t, {5, 9, 69}) ? 1 : 0;
  if (c == 6 && t == 22) return RecordField<int32_t>(ref->recordHandle, 8) <= 0 ? 1 : 0;
  return 0;
}

void CollectTopLevel(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) { f.CollectTopLevel(ref, list, state); }

// ---- texts only

int32_t TextKinds(const ObjRef* ref, bool with3DText) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 && t == 11) return 1;
  if (c == 2 && In(t, {9, 10})) return 1;
  if (with3DText && t == 64) return 1;
  if ((c == 2 && t == 24) || IsGroup(ref) || IsBlock(ref)) return WithBlock();
  return 0;
}

int32_t AcceptTEXT_EDIT(VisFilter&, ObjRef* ref) { return TextKinds(ref, true); }

int32_t ChooseTEXT_EDIT(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  return FirstInPath(*result, [](int32_t c, int32_t t) { return (c == 2 && (t == 9 || t == 10)) || t == 64; });
}

int32_t AcceptTEXT_NEUP(VisFilter&, ObjRef* ref) { return TextKinds(ref, false); }

void CollectTEXT_NEUP(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && In(TypeOf(ref), {9, 10})) f.CollectByMode(ref, list, state);
}

int32_t ChooseTEXT_NEUP(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  return FirstInPath(*result, [](int32_t c, int32_t t) { return c == 2 && (t == 9 || t == 10); });
}

// ---- film

int32_t AcceptKamera(VisFilter&, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) {
    const ObjRef* container = ref ? OwnerRefOf(ref->extra) : nullptr;
    return container && container->typeCode == 63 ? 1 : 0;
  }
  return c == 6 && In(t, {59, 62, 63}) ? 1 : 0;
}

// ---- walls

int32_t AcceptWallDeleteKinds(VisFilter&, ObjRef* ref) {
  return ClassOf(ref) == 1 || IsGroup(ref) || TypeOf(ref) == 24 ? 1 : 0;
}

void CollectWAND_LOES(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  const int32_t mode = GetDrawServices().GetParInt(kParWallDeleteMode);
  if ((mode == 1 && ClassOf(ref) == 2 && TypeOf(ref) == 24) || (mode == 2 && ClassOf(ref) == 3))
    f.CollectByMode(ref, list, state);
}

int32_t ChooseWAND_LOES(VisFilter&, VSnapInfo* result) {
  if (!result) return 0;
  if (GetDrawServices().GetParInt(kParWallDeleteMode) == 1) return result->GetPicked3DObject(0);
  return result->GetPathElem(0);
}

void CollectWAND_MNEU(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && TypeOf(ref) == 24) f.CollectByMode(ref, list, state);
}

int32_t ChooseWAND_MNEU(VisFilter&, VSnapInfo* result) { return result ? result->GetPicked3DObject(0) : 0; }

int32_t AcceptWAND_Seite(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (IsGroup(ref) || (c == 2 && (t == 61 || t == 24))) return 1;
  if (c != 1) return 0;
  if (MasonryMode(f.owner) == 1) return 1;
  return In(f.owner ? f.owner->memberIndex : 0, {1, 2, 5, 6}) ? 1 : 0;
}

// ---- information

int32_t AcceptInfo(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (As<VisFilter1::Info>(f).mode == 1) {
    if (t != 71) return 1;
    return f.LayerTestSuppressed();
  }
  if (c == 1) return In(t, {1, 3, 4, 5, 10}) ? 1 : 0;
  if (c == 2) return In(t, {71, 72}) ? 1 : 0;
  return 0;
}

int32_t ChooseInfo(VisFilter& f, VSnapInfo* result) {
  if (!result) return 0;
  if (As<VisFilter1::Info>(f).mode != 1) return FirstInPath(*result, [](int32_t, int32_t t) { return t == 71; });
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

// ---- macro walls

int32_t AcceptMakro_Wand3D(VisFilter& f, ObjRef* ref) {
  const VisFilter1::Makro_Wand3D& self = As<VisFilter1::Makro_Wand3D>(f);
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) return In(f.owner ? f.owner->memberIndex : 0, {0, 1, 2, 5, 6}) ? 1 : 0;
  if (c == 3) return 1;
  if (c != 2 || !In(t, {1, 3, 24, 61})) return 0;
  if (self.heightSet == 0) return 1;
  VisitorExtent extent(0);
  extent.VisitObject(ref->objectNumber, 0);
  return extent.extent.zmin <= self.height && extent.extent.zmax >= self.height ? 1 : 0;
}

// ---- library symbols: decided at depth 1 only

int32_t AcceptBIBL_LOES(VisFilter& f, ObjRef* ref) {
  if (f.OwnerDepth() != 1) return 1;
  if (ClassOf(ref) != 2 || TypeOf(ref) != 6) return 0;
  const int32_t wanted = As<VisFilter1::BIBL_LOES>(f).wantedSymbol;
  if (wanted > 0) return RecordField<int32_t>(ref->recordHandle, 16) == wanted ? 1 : 0;
  return 1;
}

void CollectBIBL_LOES(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (f.OwnerDepth() != 0 || ClassOf(ref) != 2 || TypeOf(ref) != 6) return;
  f.CollectByMode(ref, list, state);
}

// ---- areas and hatchings

int32_t AcceptFB1(VisFilter&, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  return c == 1 || (c == 2 && (t == 16 || t == 17)) ? 1 : 0;
}

int32_t ColourFB1(VisFilter& f, int32_t colour, int32_t lineType) {
  if (f.owner && f.owner->fillBodyLevel > 0) return 1;
  return f.VisFilter::AcceptColour(colour, lineType);
}

int32_t PickedArea(VisFilter& f) {
  if (!f.owner) return 0;
  return FirstInPath(f.owner->snapInfo, [](int32_t, int32_t t) { return t == 16; });
}

int32_t AcceptFLCH_NEUP(VisFilter& f, ObjRef* ref) {
  if (AcceptFB1(f, ref)) return 1;
  return In(TypeOf(ref), {22, 23}) ? WithBlock() : 0;
}

void CollectFLCH_NEUP(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (TypeOf(ref) == 16) f.CollectByMode(ref, list, state);
}

int32_t ChoosePicked(VisFilter& f, VSnapInfo*) { return f.GetPickedElem(); }

int32_t AcceptSchraffur1(VisFilter&, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  return c == 1 || (c == 2 && (t == 71 || t == 72)) ? 1 : 0;
}

int32_t PickedHatching(VisFilter& f) {
  if (!f.owner) return 0;
  return FirstInPath(f.owner->snapInfo, [](int32_t, int32_t t) { return t == 71; });
}

int32_t AcceptSCHR_NEUP(VisFilter& f, ObjRef* ref) {
  if (AcceptSchraffur1(f, ref)) return 1;
  return In(TypeOf(ref), {22, 23}) ? WithBlock() : 0;
}

void CollectSCHR_NEUP(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (TypeOf(ref) == 71) f.CollectByMode(ref, list, state);
}

// ---- element filters: the 2D figures plus the element kinds

int32_t AcceptPoly(VisFilter& f, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1 || (c == 2 && t == 5)) return 1;
  return IsBlock(ref) && As<VisFilter1::Poly>(f).blocksAllowed == 1 ? WithBlock() : 0;
}

void CollectPoly(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && TypeOf(ref) == 5) f.CollectByMode(ref, list, state);
}

int32_t ChoosePicked3D1(VisFilter&, VSnapInfo* result) { return result ? result->GetPicked3DObject(1) : 0; }

// The light's kind word: the second 16-bit field after the record header.
int32_t LightKind(const ObjRef* ref) { return ref ? std::abs(RecordField<int16_t>(ref->recordHandle, 10)) : 0; }

int32_t AcceptLQU(VisFilter& f, ObjRef* ref) {
  using VisFilter1::Lights;
  const VisFilter1::LQU& self = As<VisFilter1::LQU>(f);
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) return 1;
  if (c == 2 && t == 18) {
    switch (self.lights) {
      case Lights::All:
        return 1;
      case Lights::Spots:
        return LightKind(ref) == 1 ? 1 : 0;
      case Lights::PointLights:
        return LightKind(ref) == 2 ? 1 : 0;
      case Lights::AreaLights:
        return 0;
    }
  }
  if (c == 2 && t == 60) return self.lights == Lights::All || self.lights == Lights::AreaLights ? 1 : 0;
  return IsBlock(ref) && self.blocksAllowed == 1 ? 1 : 0;
}

void CollectLQU(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && In(TypeOf(ref), {18, 60})) f.CollectByMode(ref, list, state);
}

const FilterRoutines kInfo = {
    .lines = 1, .texts = 1, .lock = 1, .currentLayer = false, .accept = AcceptInfo, .choose = ChooseInfo};
const FilterRoutines kMakro_Wand3D = {
    .lines = 1, .texts = 0, .lock = 0, .currentLayer = false, .accept = AcceptMakro_Wand3D};
const FilterRoutines kBIBL_LOES = {
    .lines = 1, .texts = 1, .lock = 0, .currentLayer = true, .accept = AcceptBIBL_LOES, .collect = CollectBIBL_LOES};
const FilterRoutines kFB1 = {.lines = 1,
                             .texts = 1,
                             .lock = 0,
                             .currentLayer = true,
                             .accept = AcceptFB1,
                             .colour = ColourFB1,
                             .picked = PickedArea};
const FilterRoutines kSchraffur1 = {
    .lines = 0, .texts = 0, .lock = 0, .currentLayer = false, .accept = AcceptSchraffur1, .picked = PickedHatching};
const FilterRoutines kPoly = {.lines = 1,
                              .texts = 0,
                              .lock = 0,
                              .currentLayer = true,
                              .accept = AcceptPoly,
                              .collect = CollectPoly,
                              .choose = ChoosePicked3D1};
const FilterRoutines kLQU = {.lines = 1,
                             .texts = 0,
                             .lock = 0,
                             .currentLayer = true,
                             .accept = AcceptLQU,
                             .collect = CollectLQU,
                             .choose = ChoosePicked3D1};

}  // namespace

namespace VisFilter1 {

const FilterRoutines kMessen = {.lines = 1, .texts = 1, .lock = 1, .currentLayer = false, .accept = AcceptMessen};
const FilterRoutines kGRAF_LTYP = {
    .lines = 1, .texts = 1, .lock = 0, .currentLayer = true, .accept = AcceptGRAF_LTYP, .collect = CollectTopLevel};
const FilterRoutines kTEXT_EDIT = {
    .lines = 0, .texts = 1, .lock = 0, .currentLayer = true, .accept = AcceptTEXT_EDIT, .choose = ChooseTEXT_EDIT};
const FilterRoutines kTEXT_NEUP = {.lines = 0,
                                   .texts = 1,
                                   .lock = 0,
                                   .currentLayer = true,
                                   .accept = AcceptTEXT_NEUP,
                                   .collect = CollectTEXT_NEUP,
                                   .choose = ChooseTEXT_NEUP};
const FilterRoutines kKamera = {.lines = 1, .texts = 0, .lock = 0, .currentLayer = true, .accept = AcceptKamera};
const FilterRoutines kWAND_LOES = {.lines = 1,
                                   .texts = 0,
                                   .lock = 0,
                                   .currentLayer = true,
                                   .accept = AcceptWallDeleteKinds,
                                   .collect = CollectWAND_LOES,
                                   .choose = ChooseWAND_LOES};
const FilterRoutines kWAND_MNEU = {.lines = 1,
                                   .texts = 0,
                                   .lock = 0,
                                   .currentLayer = true,
                                   .accept = AcceptWallDeleteKinds,
                                   .collect = CollectWAND_MNEU,
                                   .choose = ChooseWAND_MNEU};
const FilterRoutines kWAND_Seite = {.lines = 1, .texts = 0, .lock = 0, .currentLayer = false, .accept = AcceptWAND_Seite};
const FilterRoutines kWAND_STAERKE = {.lines = 1, .texts = 0, .lock = 0, .currentLayer = true, .accept = AcceptWAND_Seite};

const FilterRoutines kFLCH_NEUP = {.lines = 1,
                                   .texts = 1,
                                   .lock = 0,
                                   .currentLayer = true,
                                   .accept = AcceptFLCH_NEUP,
                                   .collect = CollectFLCH_NEUP,
                                   .choose = ChoosePicked,
                                   .colour = ColourFB1,
                                   .picked = PickedArea};
const FilterRoutines kSCHR_NEUP = {.lines = 1,
                                   .texts = 0,
                                   .lock = 0,
                                   .currentLayer = true,
                                   .accept = AcceptSCHR_NEUP,
                                   .collect = CollectSCHR_NEUP,
                                   .choose = ChoosePicked,
                                   .picked = PickedHatching};

Info::Info(int32_t m, VisitorSnap* o) : CodedFilter(kInfo, o), mode(m) {}

Makro_Wand3D::Makro_Wand3D(VisitorSnap* o) : CodedFilter(kMakro_Wand3D, o) {}

void Makro_Wand3D::SetHeight(double h) {
  heightSet = 1;
  height = h;
}

FB1::FB1(VisitorSnap* o) : CodedFilter(kFB1, o) {}

int32_t FB1::GetPickedPart() {
  if (!owner) return 0;
  return LastBeforeEmpty(owner->snapInfo, [](int32_t, int32_t t) { return t == 16 || t == 17; });
}

Schraffur1::Schraffur1(VisitorSnap* o) : CodedFilter(kSchraffur1, o) {}

int32_t Schraffur1::GetPickedPart() {
  if (!owner) return 0;
  return FirstInPath(owner->snapInfo, [](int32_t, int32_t t) { return t == 72; });
}

Poly::Poly(int32_t blocks, VisitorSnap* o) : CodedFilter(kPoly, o), blocksAllowed(blocks) {
  if (blocksAllowed == 1) currentLayerOnly = 0;
}

LQU::LQU(int32_t blocks, VisitorSnap* o, Lights l) : CodedFilter(kLQU, o), blocksAllowed(blocks), lights(l) {}

BIBL_LOES::BIBL_LOES(VisitorSnap* o) : CodedFilter(kBIBL_LOES, o) {}

}  // namespace VisFilter1
