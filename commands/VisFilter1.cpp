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

// Areas (2/16, their deductions 2/17) and hatchings (2/71, their parts
// 2/72) are picked alike: the figures, the element and its parts; the
// picked element is the first of the kind on the path. The take-over
// filters add blocks with "Mit Block", and a window takes the elements.
template <int32_t Kind, int32_t Part>
int32_t AcceptWithParts(VisFilter&, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  return c == 1 || (c == 2 && (t == Kind || t == Part)) ? 1 : 0;
}

template <int32_t Kind, int32_t Part>
int32_t AcceptWithPartsOrBlock(VisFilter& f, ObjRef* ref) {
  if (AcceptWithParts<Kind, Part>(f, ref)) return 1;
  return In(TypeOf(ref), {22, 23}) ? WithBlock() : 0;
}

template <int32_t Kind>
void CollectOfKind(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (TypeOf(ref) == Kind) f.CollectByMode(ref, list, state);
}

template <int32_t Kind>
int32_t PickedOfKind(VisFilter& f) {
  if (!f.owner) return 0;
  return FirstInPath(f.owner->snapInfo, [](int32_t, int32_t t) { return t == Kind; });
}

int32_t ChoosePicked(VisFilter& f, VSnapInfo*) { return f.GetPickedElem(); }

// Colour 0 counts inside filled bodies.
int32_t ColourFB1(VisFilter& f, int32_t colour, int32_t lineType) {
  if (f.owner && f.owner->fillBodyLevel > 0) return 1;
  return f.VisFilter::AcceptColour(colour, lineType);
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

enum class Lights : uint8_t { All, Spots, PointLights, AreaLights };

// The spot and point lights (2/18) a light filter takes, by the light's kind
// word: all, spots (1) or point lights (2).
template <Lights L>
int32_t AcceptKind(const ObjRef* ref) {
  if (L == Lights::All) return 1;
  if (L == Lights::Spots) return LightKind(ref) == 1 ? 1 : 0;
  return L == Lights::PointLights && LightKind(ref) == 2 ? 1 : 0;
}

// Whether a light filter takes the area lights (2/60).
template <Lights L>
int32_t AcceptAreaLight() {
  return L == Lights::All || L == Lights::AreaLights ? 1 : 0;
}

// Figures, and the lights of the kinds wanted.
template <Lights L>
int32_t AcceptLights(VisFilter&, ObjRef* ref) {
  const int32_t c = ClassOf(ref), t = TypeOf(ref);
  if (c == 1) return 1;
  if (c == 2 && t == 18) return AcceptKind<L>(ref);
  if (c == 2 && t == 60) return AcceptAreaLight<L>();
  return 0;
}

int32_t AcceptLQU(VisFilter& f, ObjRef* ref) {
  if (IsBlock(ref)) return As<VisFilter1::LQU>(f).blocksAllowed == 1 ? 1 : 0;
  return AcceptLights<Lights::All>(f, ref);
}

void CollectLQU(VisFilter& f, ObjRef* ref, int32_t* list, int32_t* state) {
  if (ClassOf(ref) == 2 && In(TypeOf(ref), {18, 60})) f.CollectByMode(ref, list, state);
}

const FilterRoutines kInfo = {.lock = 1, .currentLayer = false, .accept = AcceptInfo, .choose = ChooseInfo};
const FilterRoutines kMakro_Wand3D = {.texts = 0, .currentLayer = false, .accept = AcceptMakro_Wand3D};
const FilterRoutines kBIBL_LOES = {.accept = AcceptBIBL_LOES, .collect = CollectBIBL_LOES};
const FilterRoutines kFB1 = {.accept = AcceptWithParts<16, 17>, .colour = ColourFB1, .picked = PickedOfKind<16>};
const FilterRoutines kSchraffur1 = {
    .lines = 0, .texts = 0, .currentLayer = false, .accept = AcceptWithParts<71, 72>, .picked = PickedOfKind<71>};
const FilterRoutines kPoly = {.texts = 0, .accept = AcceptPoly, .collect = CollectPoly, .choose = ChoosePicked3D1};
const FilterRoutines kLQU = {.texts = 0, .accept = AcceptLQU, .collect = CollectLQU, .choose = ChoosePicked3D1};

}  // namespace

namespace VisFilter1 {

const FilterRoutines kMessen = {.lock = 1, .currentLayer = false, .accept = AcceptMessen};
const FilterRoutines kGRAF_LTYP = {.accept = AcceptGRAF_LTYP, .collect = CollectTopLevel};
const FilterRoutines kTEXT_EDIT = {.lines = 0, .accept = AcceptTEXT_EDIT, .choose = ChooseTEXT_EDIT};
const FilterRoutines kTEXT_NEUP = {
    .lines = 0, .accept = AcceptTEXT_NEUP, .collect = CollectTEXT_NEUP, .choose = ChooseTEXT_NEUP};
const FilterRoutines kKamera = {.texts = 0, .accept = AcceptKamera};
const FilterRoutines kWAND_LOES = {
    .texts = 0, .accept = AcceptWallDeleteKinds, .collect = CollectWAND_LOES, .choose = ChooseWAND_LOES};
const FilterRoutines kWAND_MNEU = {
    .texts = 0, .accept = AcceptWallDeleteKinds, .collect = CollectWAND_MNEU, .choose = ChooseWAND_MNEU};
const FilterRoutines kWAND_Seite = {.texts = 0, .currentLayer = false, .accept = AcceptWAND_Seite};
const FilterRoutines kWAND_STAERKE = {.texts = 0, .accept = AcceptWAND_Seite};

const FilterRoutines kLQU_Spot = {
    .texts = 0, .accept = AcceptLights<Lights::Spots>, .collect = CollectLQU, .choose = ChoosePicked3D1};
const FilterRoutines kLQU_Punkt = {
    .texts = 0, .accept = AcceptLights<Lights::PointLights>, .collect = CollectLQU, .choose = ChoosePicked3D1};
const FilterRoutines kLQU_Flach = {
    .texts = 0, .accept = AcceptLights<Lights::AreaLights>, .collect = CollectLQU, .choose = ChoosePicked3D1};
const FilterRoutines kFLCH_NEUP = {.accept = AcceptWithPartsOrBlock<16, 17>,
                                   .collect = CollectOfKind<16>,
                                   .choose = ChoosePicked,
                                   .colour = ColourFB1,
                                   .picked = PickedOfKind<16>};
const FilterRoutines kSCHR_NEUP = {.texts = 0,
                                   .accept = AcceptWithPartsOrBlock<71, 72>,
                                   .collect = CollectOfKind<71>,
                                   .choose = ChoosePicked,
                                   .picked = PickedOfKind<71>};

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

LQU::LQU(int32_t blocks, VisitorSnap* o) : CodedFilter(kLQU, o), blocksAllowed(blocks) {}

BIBL_LOES::BIBL_LOES(VisitorSnap* o) : CodedFilter(kBIBL_LOES, o) {}

}  // namespace VisFilter1
