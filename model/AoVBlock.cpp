#include "model/AoVBlock.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/block_forming.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "kernel/type_filter.h"
#include "kernel/undo_journal.h"
#include "model/AoAtm.h"
#include "model/AoBemassung.h"
#include "model/AoFlaeche.h"
#include "model/ElementSkip.h"
#include "kernel/block_sources.h"
#include "kernel/element_records.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The type mode of the drawing writer's second pass (dimensions and blocks).
constexpr int32_t kModeDimensionsAndBlocks = 38;
constexpr int32_t kAttOwner = 8;
constexpr int32_t kAttDependents = 6;
constexpr int32_t kAttFaces = 12;

// The record number each block got in the first pass of the current write,
// for its dimension record of the second pass.
std::unordered_map<int32_t, int32_t>& WrittenBlocks() {
  static std::unordered_map<int32_t, int32_t> numbers;
  return numbers;
}

bool Dependent(const ObjEntry& e) { return HAENGTYP(e.cls, e.type) != 0; }

}  // namespace

namespace Ao {

void VBlock::Fields(RecordIO& io) {
  io.Field<8>(members, Att{17});
  io.Derived(Att{18}, [this] { return members > 0 ? LISVAL(members) : -1; });
  io.Field<12>(attributes, Att{19});
  io.Field<16>(macro);
  io.Field<20>(owner, Att{8});
  // The value is the block's own.
  io.Field<24>(value, Att{9, true});
}

void VBlock::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.dumpList) return;
  ops.dumpList(visitor, members, ref);
  ops.dumpList(visitor, attributes, ref);
}

void VBlock::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.visitList) return;
  ops.visitList(visitor, members, ref);
  ops.visitList(visitor, attributes, ref);
}

void VBlock::TagMacroPoints(int32_t& counter, int32_t on) const {
  if (macro <= 0) return;
  int32_t handle = macro;
  const AoPar::Atm record(&handle);
  if (on) {
    if (counter == 0) PktMemNewStamp(0);
    ++counter;
    record.SetPointTags(1);
  } else {
    record.SetPointTags(0);
    --counter;
  }
  SETVBLKTIEFE(counter);
}

int32_t VBlock::Delete() {
  DELOBJLIS(members);
  DELOBJLIS(attributes);
  members = attributes = 0;
  if (macro > 0) AoPar::Atm(&macro).Delete(&macro);
  if (ref && ref->recordHandle > 0 && owner > 0) REMSUBOBJ(owner, ref->recordHandle);
  return OTyp::Delete();
}

void VBlock::Skip(CadFile& file) {
  file.ReadInt();  // record number
  file.ReadInt();  // element number
  file.ReadInt();  // owner
  SkipObjectList(file);
  AoPar::Atm::Skip(file);
  SkipObjectList(file);
}

void VBlock::SkipShort(CadFile& file) {
  file.ReadInt();  // record number
  SkipObjectList(file);
}

}  // namespace Ao

namespace {

// The accessors' argument order of block records.
using VBlockFields = Ao::Fields<Ao::VBlock, &Ao::VBlock::members, &Ao::VBlock::attributes, &Ao::VBlock::macro,
                                &Ao::VBlock::owner, &Ao::VBlock::value>;

}  // namespace

int32_t PUTVBLK(int32_t& obj, const int32_t& members, const int32_t& attributes, const int32_t& macro,
                const int32_t& owner, const int32_t& value) {
  const int32_t type = owner >= 1 ? Ao::VBlock::kTypeOwned : Ao::VBlock::kTypeCode;
  return VBlockFields::NewObject(obj, type, members, attributes, macro, owner, value);
}

void GETVBLK(const int32_t& record, int32_t& members, int32_t& attributes, int32_t& macro, int32_t& owner,
             int32_t& value) {
  VBlockFields::Get(record, members, attributes, macro, owner, value);
}

int32_t GETVBLKPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::VBlock>(record, code); }
void PUTVBLKPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::VBlock>(record, code, value);
}
void DELVBLK(int32_t& record) { Ao::DelRecord<Ao::VBlock>(record); }

// ------------------------------------------------- element module routines

namespace {

int32_t Members(int32_t record) { return GETVBLKPAR(record, 17); }
int32_t Attributes(int32_t record) { return GETVBLKPAR(record, 19); }
int32_t Macro(int32_t record) {
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
  GETVBLK(record, members, attributes, macro, owner, value);
  return macro;
}

void TRAFVBLK(int32_t& record) {
  TRAFOBJLIS(Members(record));
  TRAFOBJLIS(Attributes(record));
  VBLKPARTRAF(Macro(record));
}

void WriteInt(int32_t value, bool& failed) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, value, err);
  failed = failed || err != 0;
}

// Each active member the filter lets through as its own record, then the
// end tag: without dependents (the first member of an owned block goes
// whatever its kind), or only bodies and blocks (the dimension pass).
void WriteMembers(int32_t list, bool skipDependents, bool firstAlways, bool bodiesOnly, bool& failed) {
  bool first = true;
  for (int32_t cursor = list, obj = 0; !failed && LISNEXT(cursor, obj) != 0; first = false) {
    if (obj < 1) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.act < 1) continue;
    if (skipDependents && Dependent(e) && !(first && firstAlways)) continue;
    if (bodiesOnly && e.cls != 2 && e.cls != 6) continue;
    failed = SICHELE(obj, e.cls, e.type, e.rec) != 0;
  }
  WriteInt(kEndTag, failed);
}

// Element records up to the end tag, appended to the list in file order;
// false on a read error or a record that yields no element.
bool ReadMembers(int32_t& list) {
  int32_t read = 0;
  for (;;) {
    int32_t code = 0, err = 0;
    CADREADI(CDATEI.file, code, err);
    if (err != 0) break;
    if (code == kEndTag) {
      REVLIS(read);
      AppendList(list, read);
      return true;
    }
    int32_t obj = -1, error = 92;
    if (code == kCodeLine) {
      int32_t file = CDATEI.file;
      LESLIN(file, obj);
      error = obj >= 0 ? 0 : 92;
    } else {
      LESELE(code, obj, error);
    }
    if (error != 0 || obj < 0) break;
    if (obj > 0) read = LISPUSH(read, obj);
  }
  // A figure named again is the one made before with one more holder (it
  // may stand among the members twice, or be held outside the block): each
  // member read lets go of its own hold, and a figure goes with its last.
  int32_t figures = 0;
  for (int32_t obj = 0; read >= 1;) {
    read = LISPOP(read, obj);
    if (ReadObj(obj).cls == 1) {
      figures = LISPUSH(figures, obj);
    } else {
      DELOBJ(obj);
    }
  }
  ReleaseFigurList(figures);
  return false;
}

bool DimensionsWritten(int32_t obj, int32_t record);

// Whether the dimension pass writes a record of any member: the members it
// passes to their writers, each by its writer's own rule.
bool AnyMemberWritten(int32_t list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.act < 1 || (e.cls != 2 && e.cls != 6) || !TypeEnabled(e.type)) continue;
    const bool block = KindOf(e.cls, e.type) == ElementKind::VBlock;
    if (block ? DimensionsWritten(obj, e.rec) : DimensionWritten(e.type, e.rec)) return true;
  }
  return false;
}

// Whether a block written in the first pass writes its dimension record.
bool DimensionsWritten(int32_t obj, int32_t record) {
  return WrittenBlocks().count(obj) != 0 && AnyMemberWritten(Members(record));
}

int32_t SICHVBLK(int32_t& obj, int32_t& record, int32_t&) {
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
  GETVBLK(record, members, attributes, macro, owner, value);
  bool failed = false;
  if (CALLG.typeFilterMode == kModeDimensionsAndBlocks) {
    if (!DimensionsWritten(obj, record)) return 0;
    const auto found = WrittenBlocks().find(obj);
    WriteInt(Ao::VBlock::kFileCodeDimensions, failed);
    WriteInt(found->second, failed);
    WriteMembers(members, false, false, true, failed);
    return failed ? -1 : 0;
  }
  // A block owned by another element (the window or door of a wall) is
  // written only inside its owner's record, whose number it names: on its
  // own it would come back as a second, free block holding the opening.
  const int32_t ownerNumber = owner >= 1 ? IDXGETTAG(owner) : owner;
  if (owner >= 1 && ownerNumber <= 0) return 0;
  WriteInt(Ao::VBlock::kFileCode, failed);
  failed = failed || SICHRECNR(CDATEI.file, obj) != 0;
  if (obj >= 1) WrittenBlocks()[obj] = CELEM.recordCounter;
  WriteInt(value, failed);
  WriteInt(ownerNumber, failed);
  WriteMembers(attributes, false, false, false, failed);
  failed = failed || SICHATM(macro) != 0;
  WriteMembers(members, true, owner >= 1, false, failed);
  return failed ? -1 : 0;
}

void LESVBLK(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0, value = 0, owner = 0, err = 0;
  if (ReadRecordNumber(number) != 0) return;
  CADREADENR(CDATEI.file, value, err);
  if (err != 0) return;
  CADREADI(CDATEI.file, owner, err);
  if (err != 0) return;
  if (owner >= 1) {
    owner = MappedObject(owner);
    if (owner < 1) return;
  }
  int32_t attributes = 0, members = 0;
  if (!ReadMembers(attributes)) return;
  int32_t macro = 0;
  if (VBLKPARLES(macro) < 0) {
    DELOBJLIS(attributes);
    return;
  }
  // The block stands before its members are read: a failure leaves it
  // with the members read so far.
  int32_t block = 0;
  PUTVBLK(block, 0, attributes, macro, owner, value);
  MapRecordNumber(number, block);
  const bool read = ReadMembers(members);
  PUTVBLKPAR(ReadObj(block).rec, 17, members);
  if (read) obj = block;
}

// The dimension record adds its members to the block read before.
void LESVBLKBEM(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0;
  if (ReadRecordNumber(number) != 0) return;
  const int32_t block = MappedObject(number);
  if (block < 1) return;
  const ObjEntry e = ReadObj(block);
  if (e.cls != Ao::VBlock::kObjClass || KindOf(e.cls, e.type) != ElementKind::VBlock) return;
  int32_t members = Members(e.rec);
  if (!ReadMembers(members)) return;
  PUTVBLKPAR(e.rec, 17, members);
  obj = 0;
}

int32_t KOPVBLK(int32_t& obj, int32_t& record, int32_t&) {
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
  GETVBLK(record, members, attributes, macro, owner, value);
  // An owned block goes to its owner's copy when the owner is copied too.
  const int32_t ownerCopy = owner >= 1 ? IDXGETTAG(owner) : 0;
  const int32_t copyOwner = ownerCopy > 0 ? ownerCopy : owner;
  const int32_t copiedAttributes = KOPOBJLIS(attributes);
  const int32_t copiedMacro = VBLKPARKOP(macro);
  int32_t copy = 0;
  PUTVBLK(copy, 0, copiedAttributes, copiedMacro, copyOwner, 0);
  if (obj >= 1) IDXSETTAG(obj, copy);
  const int32_t copiedMembers = KOPOBJLIS(members);
  PUTVBLKPAR(ReadObj(copy).rec, 17, copiedMembers);
  if (copyOwner >= 1) {
    const int32_t dependents = GETATT(copyOwner, kAttDependents);
    PUTATT(copyOwner, kAttDependents, LISPUSH(dependents > 0 ? dependents : 0, copy));
    // The copied opening cuts the source's owner: its faces are marked against it.
    if (ownerCopy <= 0 && copiedMembers > 0) {
      const int32_t opening = LISVAL(copiedMembers);
      if (opening > 0) Records().voidFaceClass(GETATT(opening, kAttFaces), copyOwner);
    }
  }
  return copy;
}

template <class Fn>
void ForActiveMembers(int32_t record, Fn fn) {
  for (int32_t cursor = Members(record), obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.act >= 1) fn(obj, e);
  }
}

// The block's points follow their replacements; when every point of its
// macro record has one already, its members are transformed first.
void ERSVBLK(int32_t&, int32_t& record) {
  const int32_t macro = Macro(record);
  int32_t all = 2;
  if (macro > 0) VBLKPARVOLL(macro, all);
  if (macro > 0 && all == 0) {
    TRAFOBJLIS(Members(record));
    TRAFOBJLIS(Attributes(record));
  }
  ERSOBJLIS(Members(record));
  ERSOBJLIS(Attributes(record));
  VBLKPARERS(macro);
}

// 1 when a member or a macro point has a replacement; the attribute list
// takes no part.
int32_t TESTERSVBLK(int32_t& record) { return TESTERSLIS(Members(record)) == 1 ? 1 : VBLKPARTEST(Macro(record)); }

void ERS2VBLK(int32_t&, int32_t& record) {
  ERSOBJLIS2(Members(record));
  ERSOBJLIS2(Attributes(record));
  VBLKPARERS(Macro(record));
}

void EINAUSVBLK(int32_t& record, int32_t& step) {
  ForActiveMembers(record, [&](int32_t, const ObjEntry& e) { EINAUSELE(e.cls, e.type, e.rec, step); });
  VBLKPARUSE(Macro(record), step);
}

void BEMAEXPVBLK(int32_t&, int32_t& record, int32_t& listA, int32_t& listB) {
  ForActiveMembers(record,
                   [&](int32_t obj, const ObjEntry& e) { BEMAEXPELE(obj, e.cls, e.type, e.rec, listA, listB); });
}

void WAHLTSTVBLK(int32_t& record, int32_t& result) {
  ForActiveMembers(record, [&](int32_t, const ObjEntry& e) { WAHLTSTELE(e.cls, e.type, e.rec, result); });
}

// Always 0; a block whose members or points are replaced and whose macro
// points all have their replacements is transformed.
void ERSTESTVBLK(int32_t& record, int32_t& result) {
  result = 0;
  const int32_t macro = Macro(record);
  if (macro <= 0 || TESTERSVBLK(record) != 1) return;
  int32_t all = 2;
  VBLKPARVOLL(macro, all);
  if (all == 0) TRAFVBLK(record);
}

void FLLISOPVBLK(int32_t& record) { FLLISOP19(Members(record)); }

}  // namespace

int32_t VBLKABH(const int32_t& objClass, const int32_t& typeCode) {
  if (typeCode == 25 || typeCode == 68) return 1;
  return (objClass == 2 && typeCode == 4) || (objClass == Ao::VBlock::kObjClass && typeCode == Ao::VBlock::kTypeOwned)
             ? 1
             : 0;
}

void VBLKNEU(const int32_t& members, int32_t& obj) {
  int32_t attributes = 0, macro = 0;
  BlockSources().ATTRLISTE(attributes);
  BlockSources().MAKROATM(members, macro);
  obj = 0;
  PUTVBLK(obj, members, attributes, macro, 0, 0);
}

void VBLKNEUABH(const int32_t& members, int32_t& obj) {
  obj = 0;
  const int32_t opening = members > 0 ? LISVAL(members) : 0;
  if (opening < 1) return;
  const int32_t owner = GETATT(opening, kAttOwner);
  int32_t attributes = 0, macro = 0;
  BlockSources().ATTRLISTE(attributes);
  BlockSources().MAKROATM(members, macro);
  PUTVBLK(obj, members, attributes, macro, owner, 0);
  if (obj < 1 || owner < 1) return;
  int32_t dependents = GETATT(owner, kAttDependents);
  if (dependents < 0) dependents = 0;
  REMLIS(dependents, opening);
  PUTATT(owner, kAttDependents, LISPUSH(dependents, obj));
  PUTATT(opening, kAttOwner, obj);
}

void VBLKBOX(const int32_t& record, double box[6]) {
  double a[6], b[6];
  Services().ObjListExtentInView(0, Members(record), a);
  Services().ObjListExtentInView(0, Attributes(record), b);
  for (int i = 0; i < 3; ++i) {
    box[i] = std::min(a[i], b[i]);
    box[i + 3] = std::max(a[i + 3], b[i + 3]);
  }
}

int32_t VBLKEBENE(const int32_t& list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == 2 && e.act >= 1) return GETATT(obj, 1);
  }
  return 0;
}

void VBLKPKT(int32_t& record, int32_t& file, int32_t& error) {
  error = 0;
  if (Attributes(record) > 0) return;
  PKTDATELIS(Members(record), file, error);
}

void RegisterVBlockKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::VBlock);
  Ao::AddRecordRoutines<Ao::VBlock>(r);
  r.sich = SICHVBLK;
  r.les = LESVBLK;
  r.lesLast = LESVBLKBEM;
  r.kop = KOPVBLK;
  r.traf = TRAFVBLK;
  r.ers = ERSVBLK;
  r.testErs = TESTERSVBLK;
  r.ers2 = ERS2VBLK;
  r.einAus = EINAUSVBLK;
  // A block exchanges the records of its dimensions, not its own.
  r.bemaExp = [](int32_t&, int32_t& newRecord) { newRecord = 0; };
  r.bemaExpBlock = BEMAEXPVBLK;
  r.wahlTst = WAHLTSTVBLK;
  r.ersTestPrf = ERSTESTVBLK;
  r.flLisOp = FLLISOPVBLK;
  RegisterKindRoutines(ElementKind::VBlock, r);
  SetPointFileWriter(ElementKind::VBlock, VBLKPKT);
  SetBlockMacroUse([](int32_t record, int32_t step) { VBLKPARUSE(Macro(record), step); });
}
