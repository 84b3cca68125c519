#include "model/AoMZug.h"

#include "app/DebugLog.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "model/AFigur.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "model/WallGroupModule.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace Ao {

namespace {
constexpr int32_t kWallListCode = 17;
constexpr int32_t kLayerCode = 1;
}  // namespace

void MZug::Fields(RecordIO& io) {
  io.Field<8>(wallList, Att{kWallListCode});
  // The first wall on a layer that is on; else the last wall's
  // (complemented) layer.
  io.Derived(Att{kLayerCode}, [this] {
    int32_t last = -1;
    for (int32_t cursor = wallList, wall = 0; LISNEXT(cursor, wall) != 0;) {
      last = GETATT(wall, kLayerCode);
      if (last >= 0) return last;
    }
    return last;
  });
}

void MZug::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.dumpList) ops.dumpList(visitor, wallList, ref);
}

void MZug::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.visitList) ops.visitList(visitor, wallList, ref);
}

int32_t MZug::Delete() {
  DELOBJLIS(wallList);
  wallList = 0;
  return OTyp::Delete();
}

void MZug::Skip(CadFile& file) {
  file.ReadInt();  // element number
  for (int32_t code = file.ReadInt(); code != 0; code = file.ReadInt()) {
    if (code != Wand::kFileCode && code != Wand3::kFileCode) {
      DebugLog("Fehler bei MZugSkip3D: %d, %d\n", code, 0);
      const auto value = static_cast<int32_t>(static_cast<uint32_t>(code) + 22000u);
      throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), value};
    }
    SkipElement(file, code);
  }
}

}  // namespace Ao

void PUTMZUG(int32_t& obj, const int32_t& wallList) {
  Ao::MZug chain;
  chain.wallList = wallList;
  Ao::PutObject(chain, Ao::MZug::kObjClass, Ao::MZug::kTypeCode, obj);
}

int32_t GETMZUG(const int32_t& record, int32_t& wallList) {
  Ao::ByHandle<Ao::MZug> k(record);
  wallList = k.object.wallList;
  return wallList;
}

int32_t GETMZUGPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::MZug>(record, code); }

void SETMZUGPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::MZug>(record, code, value);
}

void DELMZUG(int32_t& record) { Ao::DelRecord<Ao::MZug>(record); }

namespace {

// The chain's record when the object is a chain, else 0.
int32_t ChainRecord(int32_t obj) {
  int32_t cls = 0, type = 0, activity = 0, record = 0;
  GETOBJ(obj, cls, type, activity, record);
  return cls == Ao::MZug::kObjClass && type == Ao::MZug::kTypeCode ? record : 0;
}

// Start and end of a wall: the first point of its first figure and the
// second point of its last figure; false when it has no figures.
bool WallEnds(int32_t wall, Punkt3D& start, Punkt3D& end) {
  const int32_t figures = GETATT(wall, 11);
  int32_t first = 0, last = 0;
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    if (first == 0) first = fig;
    last = fig;
  }
  if (first <= 0) return false;
  start = AFigur(first, 1).pt[0];
  end = AFigur(last, 1).pt[1];
  return true;
}

double Squared(const Punkt3D& a, const Punkt3D& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void MZUGAUS(const int32_t& obj, int32_t& wallList) {
  wallList = 0;
  const int32_t record = ChainRecord(obj);
  if (record <= 0) return;
  Ao::ByHandle<Ao::MZug> k(record);
  wallList = k.object.wallList;
  k.object.wallList = 0;
  k.object.Update();
  AUSOBJ(obj);
}

void MZUGEIN(const int32_t& obj, int32_t& wallList) {
  const int32_t record = ChainRecord(obj);
  if (record > 0) {
    EINOBJ(obj);
    Ao::ByHandle<Ao::MZug> k(record);
    k.object.wallList = wallList;
    k.object.Update();
  }
  wallList = 0;
}

void MZUGRICHT(const int32_t& obj) {
  const int32_t record = ChainRecord(obj);
  if (record <= 0) return;
  Ao::ByHandle<Ao::MZug> k(record);
  int32_t cursor = k.object.wallList, a = 0, b = 0;
  if (LISNEXT(cursor, a) == 0 || LISNEXT(cursor, b) == 0) return;
  if (GETTYP(a) != Ao::Wand::kFileCode || GETTYP(b) != Ao::Wand::kFileCode) return;
  Punkt3D aStart, aEnd, bStart, bEnd;
  if (!WallEnds(a, aStart, aEnd) || !WallEnds(b, bStart, bEnd)) return;
  const double d1 = Squared(aStart, bEnd), d2 = Squared(aStart, bStart), d3 = Squared(aEnd, bStart);
  if (d2 > d1 && d3 > d1) {
    REVLIS(k.object.wallList);
    k.object.Update();
  }
}

void RegisterMZugKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::MZug);
  Ao::AddRecordRoutines<Ao::MZug>(r);
  // The element module's record and member operations.
  AddWallGroupModuleRoutines(r);
  RegisterKindRoutines(ElementKind::MZug, r);
  SetPointFileWriter(ElementKind::MZug, MZUGPKT);
}
