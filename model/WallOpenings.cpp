#include <algorithm>
#include <vector>

#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "model/AoPoly.h"
#include "model/AoWand10.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace Ao {

namespace {
static_assert(16 + 4 == WandDB::kRecordSize);
static_assert(20 + 4 == Wand10::kRecordSize);

bool IsObject(int32_t obj) { return obj > 0 && obj <= IdxMemCount(); }

// Takes the entry whose object-table record is `record` out of the wall's
// attached objects; a wall that does not list it keeps its list as it is.
void LeaveWall(int32_t wall, int32_t record) {
  if (!IsObject(wall) || record <= 0) return;
  const int32_t list = GETATT(wall, 6);
  if (list <= 0) return;
  std::vector<int32_t> values;
  bool found = false;
  for (int32_t cursor = list, v = 0; LISNEXT(cursor, v) != 0;) {
    int32_t c = 0, t = 0, a = 0, r = 0;
    if (!found && IsObject(v)) {
      GETOBJ(v, c, t, a, r);
      if (r == record) {
        found = true;
        continue;
      }
    }
    values.push_back(v);
  }
  if (!found) return;
  int32_t old = list;
  DELLIS(old);
  int32_t rebuilt = 0;
  AppendValues(rebuilt, values);
  PUTATT(wall, 6, rebuilt);
}

}  // namespace

void WandDB::Fields(RecordIO& io) {
  io.Field<8>(layer);
  io.Field<10>(second);
  io.Field<12>(wall);
  io.Field<16>(figureList);
}

void WandDB::Dump(VisitorDump& visitor) { DumpLayerAndList(*this, visitor, layer, figureList); }

int32_t WandDB::Delete() {
  ReleaseFigurList(figureList);
  LeaveWall(wall, ref ? ref->recordHandle : 0);
  return OTyp::Delete();
}

void Wand10::Fields(RecordIO& io) {
  // The wall's codes only read.
  io.Field<8>(layer, Att{1, true});
  io.Field<10>(reserved);
  io.Field<12>(figureSets);
  io.Field<16>(attachedList, Att{6, true});
  io.Field<20>(value, Att{4, true});
  io.Fixed(Att{25}, value);  // a second code of the value
}

namespace {
std::vector<int32_t> FigureSets(int32_t handle) {
  std::vector<int32_t> sets(Wand10::kMaxFigureSets, 0);
  int32_t count = 0;
  if (handle > 0) MEMGETI(handle, sets.data(), Wand10::kMaxFigureSets, count);
  sets.resize(static_cast<std::size_t>(std::clamp(count, 0, Wand10::kMaxFigureSets)));
  return sets;
}
}  // namespace

void Wand10::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (!ops.dumpList) return;
  for (int32_t list : FigureSets(figureSets)) ops.dumpList(visitor, list, nullptr);
  ops.dumpList(visitor, attachedList, ref);
}

int32_t Wand10::Delete() {
  for (int32_t list : FigureSets(figureSets)) ReleaseFigurList(list);
  if (figureSets > 0) MEMLOESI(figureSets);
  figureSets = 0;
  for (int32_t cursor = attachedList, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (IsObject(obj)) PUTATT(obj, 8, 0);
  DELOBJLIS(attachedList);
  attachedList = 0;
  return OTyp::Delete();
}

}  // namespace Ao

int32_t PUTWANDDB(int32_t& obj, const int32_t& layer, const int32_t& second, const int32_t& figureList,
                  const int32_t& wall) {
  Ao::WandDB opening;
  opening.layer = static_cast<int16_t>(layer);
  opening.second = static_cast<int16_t>(second);
  opening.figureList = figureList;
  opening.wall = wall;
  return Ao::PutObject(opening, Ao::WandDB::kObjClass, Ao::WandDB::kTypeCode, obj);
}

void DELWANDDB(int32_t& record) { Ao::DelRecord<Ao::WandDB>(record); }

namespace {

// The accessors' argument order of the older wall records.
using Wand10Fields =
    Ao::Fields<Ao::Wand10, &Ao::Wand10::layer, &Ao::Wand10::value, &Ao::Wand10::figureSets, &Ao::Wand10::attachedList>;

}  // namespace

int32_t PUTWAND10(int32_t& obj, const int32_t& layer, const int32_t& value, const int32_t& figureSets,
                  const int32_t& attachedList) {
  return Wand10Fields::NewObject(obj, Ao::Wand10::kTypeCode, layer, value, figureSets, attachedList);
}

void GETWAND10(const int32_t& record, int32_t& layer, int32_t& value, int32_t& figureSets, int32_t& attachedList) {
  Wand10Fields::Get(record, layer, value, figureSets, attachedList);
}

void DELWAND10(int32_t& record) { Ao::DelRecord<Ao::Wand10>(record); }
int32_t GETWAND10ATT(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Wand10>(record, code); }

void RegisterWandDBKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::WandDB);
  r.delRec = [](int32_t& record, int32_t&) {
    int32_t handle = record;
    DELWANDDB(handle);
  };
  r.getAtt = [](int32_t&, int32_t&) { return -1; };
  r.putAtt = [](int32_t&, int32_t&, int32_t&) {};
  RegisterKindRoutines(ElementKind::WandDB, r);
  KindRoutines niche = RegisteredKindRoutines(ElementKind::WandNische);
  niche.delRec = r.delRec;
  niche.getAtt = r.getAtt;
  niche.putAtt = r.putAtt;
  RegisterKindRoutines(ElementKind::WandNische, niche);
}

void RegisterWand10KindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Wand10);
  r.delRec = [](int32_t& record, int32_t&) {
    int32_t handle = record;
    DELWAND10(handle);
  };
  r.getAtt = [](int32_t& record, int32_t& code) { return GETWAND10ATT(record, code); };
  r.putAtt = [](int32_t&, int32_t&, int32_t&) {};
  RegisterKindRoutines(ElementKind::Wand10, r);
}
