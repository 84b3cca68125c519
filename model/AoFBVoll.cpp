#include "model/AoFBVoll.h"

#include "app/DebugLog.h"
#include "geom/AreaChain.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/AoScrPar.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <vector>

namespace Ao {

namespace {

// The attribute record holds at most this many words.
constexpr int32_t kMaxAttributeWords = 512;
// Files before this version hold five label slots without a count.
constexpr int32_t kCountedLabelsVersion = 1200;

// The hatch record goes with its room, letting go of its points.
void ReleaseHatch(int32_t& hatch) {
  if (hatch > 0) DELSCRPAR(hatch);
  hatch = 0;
}

[[noreturn]] void Damaged(CadFile& file, int32_t value) {
  throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), value};
}

}  // namespace

void FBVoll::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{1});
  io.Field<10>(viewCode, Att{5});
  io.Field<12>(figureList, Att{11});
  io.Field<16>(deductionList, Att{6});
  io.Field<20>(attributes);
  io.Field<24>(labels);
  io.Field<28>(hatch, Att{14});
}

namespace {

// The label texts of the slots, in slot order; their count.
int32_t LabelTexts(int32_t labels, int32_t (&texts)[FBVoll::kLabelSlots]) {
  if (labels <= 0) return 0;
  int32_t slots[FBVoll::kLabelSlots] = {};
  int32_t n = 0;
  MEMGETI(labels, slots, FBVoll::kLabelSlots, n);
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i)
    if (slots[i] > 0) texts[count++] = slots[i];
  return count;
}

// The label texts of the slots as a new kernel list (0 for none).
int32_t LabelTextList(int32_t labels) {
  int32_t texts[FBVoll::kLabelSlots];
  const int32_t n = LabelTexts(labels, texts);
  int32_t list = 0;
  for (int32_t i = 0; i < n; ++i) LISAPPEND(list, texts[i]);
  return list;
}

}  // namespace

void FBVoll::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (!ops.visitList) return;
  // The hatch beneath, then the outline, the deductions and the label texts.
  if (ops.hatchFilledArea) ops.hatchFilledArea(visitor, *this);
  ops.visitList(visitor, figureList, ref);
  ops.visitList(visitor, deductionList, ref);
  // The labels from an array where the visitor takes one: a list in the
  // word store would change the stores at every drawing.
  if (ops.visitObjects) {
    int32_t texts[kLabelSlots];
    if (const int32_t n = LabelTexts(labels, texts); n > 0) ops.visitObjects(visitor, texts, n, ref);
    return;
  }
  int32_t list = LabelTextList(labels);
  if (list > 0) ops.visitList(visitor, list, ref);
  DELLIS(list);
}

void FBVoll::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (!ops.dumpList) return;
  ops.dumpList(visitor, figureList, ref);
  ops.dumpList(visitor, deductionList, ref);
  // The label texts report their fonts and points like every text.
  int32_t list = LabelTextList(labels);
  if (list > 0) ops.dumpList(visitor, list, ref);
  DELLIS(list);
}

int32_t FBVoll::Delete() {
  ReleaseFigurList(figureList);
  while (deductionList > 0) {
    int32_t deduction = 0;
    deductionList = LISPOP(deductionList, deduction);
    PUTATT(deduction, 8, 0);
  }
  if (attributes > 0) MEMLOESI(attributes);
  attributes = 0;
  if (labels > 0) {
    int32_t texts[kLabelSlots] = {};
    int32_t n = 0;
    MEMGETI(labels, texts, kLabelSlots, n);
    for (int32_t i = 0; i < n; ++i)
      if (texts[i] > 0) DELOBJ(texts[i]);
    MEMLOESI(labels);
  }
  labels = 0;
  ReleaseHatch(hatch);
  OTyp::Delete();
  return 1;
}

void FBVoll::Skip(CadFile& file) {
  for (int i = 0; i < 3; ++i) file.ReadInt();
  const int32_t words = file.ReadInt();
  if (words < 0 || words > kMaxAttributeWords) Damaged(file, words);
  for (int32_t i = 0; i < words; ++i) file.ReadInt();
  // The hatch sub-record: its form, the colour, for the full form the type
  // and three points.
  const int32_t form = file.ReadInt();
  file.ReadInt();
  if (form > 1) {
    file.ReadInt();
    for (int i = 0; i < 3; ++i) CadSkipPunkt3D(file);
  }
  const int32_t slots = file.Version() < kCountedLabelsVersion ? 5 : file.ReadInt();
  if (slots > kLabelSlots) Damaged(file, slots);
  for (int32_t i = 0; i < slots; ++i) {
    const int32_t code = file.ReadInt();
    if (code == 34) {
      SkipElement(file, code);
    } else if (code != 0) {
      DebugLog("Fehler bei Skip FBVoll: %d, %d\n", code, i);
      Damaged(file, static_cast<int32_t>(static_cast<uint32_t>(code) + 22000u));
    }
  }
  SkipObjectList(file);
  SkipObjectList(file);
}

void FBLeer::Fields(RecordIO& io) {
  io.Field<8>(figureList, Att{11});
  io.Field<12>(owner, Att{8});
}

void FBLeer::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.visitList) ops.visitList(visitor, figureList, ref);
}

void FBLeer::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.dumpList) ops.dumpList(visitor, figureList, ref);
}

int32_t FBLeer::Delete() {
  ReleaseFigurList(figureList);
  if (ref && owner != 0 && ref->recordHandle != 0) REMSUBOBJ(owner, ref->recordHandle);
  OTyp::Delete();
  return 1;
}

void FBLeer::Skip(CadFile& file) {
  file.ReadInt();
  file.ReadInt();
  SkipObjectList(file);
}

}  // namespace Ao

namespace {

// The accessors' argument order of rooms and their deductions.
using FBVollFields =
    Ao::Fields<Ao::FBVoll, &Ao::FBVoll::layer, &Ao::FBVoll::viewCode, &Ao::FBVoll::figureList,
               &Ao::FBVoll::deductionList, &Ao::FBVoll::attributes, &Ao::FBVoll::labels, &Ao::FBVoll::hatch>;
using FBLeerFields = Ao::Fields<Ao::FBLeer, &Ao::FBLeer::figureList, &Ao::FBLeer::owner>;

}  // namespace

int32_t PUTFBVOLL(int32_t& record, const int32_t& layer, const int32_t& second, const int32_t& figureList,
                  const int32_t& deductionList, const int32_t& attributes, const int32_t& labels,
                  const int32_t& hatch) {
  return FBVollFields::Put(record, layer, second, figureList, deductionList, attributes, labels, hatch);
}

void GETFBVOLL(const int32_t& record, int32_t& layer, int32_t& second, int32_t& figureList, int32_t& deductionList,
               int32_t& attributes, int32_t& labels, int32_t& hatch) {
  FBVollFields::Get(record, layer, second, figureList, deductionList, attributes, labels, hatch);
}

RoomAreaFields LoadRoomAreaFields(int32_t record) {
  RoomAreaFields r;
  GETFBVOLL(record, r.layer, r.second, r.figures, r.deductions, r.attributes, r.labels, r.hatch);
  return r;
}

std::vector<int32_t> RoomLabelSlots(int32_t labels, int32_t* stored) {
  std::vector<int32_t> slots(Ao::FBVoll::kLabelSlots, 0);
  int32_t n = 0;
  if (labels > 0) MEMGETI(labels, slots.data(), Ao::FBVoll::kLabelSlots, n);
  if (stored) *stored = n;
  return slots;
}

int32_t GETFBVOLLPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::FBVoll>(record, code); }
void SETFBVOLLPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::FBVoll>(record, code, value);
}
void LOESFBVOLL(int32_t& record) { Ao::DelRecord<Ao::FBVoll>(record); }

int32_t PUTFBLEER(int32_t& record, const int32_t& figureList, const int32_t& owner) {
  return FBLeerFields::Put(record, figureList, owner);
}

void GETFBLEER(const int32_t& record, int32_t& figureList, int32_t& owner) {
  FBLeerFields::Get(record, figureList, owner);
}

int32_t GETFBLEERPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::FBLeer>(record, code); }
void SETFBLEERPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::FBLeer>(record, code, value);
}
void LOESFBLEER(int32_t& record) { Ao::DelRecord<Ao::FBLeer>(record); }

void FLCHBRUTTO(const int32_t& figureList, double& area, double& perimeter) {
  std::vector<FlaechenFigur> chain;
  int32_t cursor = figureList, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    const AFigur f(obj, 1);
    chain.push_back({f.subtype, f.pt[0], f.pt[1], f.pt[2]});
  }
  const FlaechenMass m = FlaecheBrutto(chain.data(), chain.size());
  area = m.area;
  perimeter = m.perimeter;
}

void FLCHNETTO(const int32_t& figureList, const int32_t& deductionList, double& area, double& perimeter) {
  area = 0.0;
  perimeter = 0.0;
  FLCHBRUTTO(figureList, area, perimeter);
  int32_t cursor = deductionList, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
    GETOBJ(obj, objClass, typeCode, activity, record);
    if (activity <= 0) continue;
    double a = 0.0, p = 0.0;
    FLCHBRUTTO(GETFBLEERPAR(record, 11), a, p);
    area -= a;
    perimeter += p;
  }
}

void RegisterFBVollKindRoutines() {
  KindRoutines room = RegisteredKindRoutines(ElementKind::FBVoll);
  Ao::AddRecordRoutines<Ao::FBVoll>(room);
  KindRoutines deduction = RegisteredKindRoutines(ElementKind::FBLeer);
  Ao::AddRecordRoutines<Ao::FBLeer>(deduction);
  AddFBVollModuleRoutines(room, deduction);
  RegisterKindRoutines(ElementKind::FBVoll, room);
  RegisterKindRoutines(ElementKind::FBLeer, deduction);
}
