#include "model/WallGroupModule.h"

#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/module_wall.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {

int32_t Members(int32_t record) {
  int32_t walls = 0;
  GETMZUG(record, walls);
  return walls;
}

// Calls the operation on every member whose activity is 1 or above.
template <class Fn>
void ForActiveMembers(int32_t record, Fn fn) {
  int32_t cursor = Members(record), wall = 0;
  while (LISNEXT(cursor, wall) != 0) {
    if (wall < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(wall, cls, type, act, rec);
    if (act >= 1) fn(cls, type, rec);
  }
}

// Record 31: the raised record counter (the chain is tagged with it), every
// member whose activity is 0 or above as its own wall record, 0. 0, or -1 at
// the first failed write or member.
int32_t SICHMZUG(int32_t& obj, int32_t& record, int32_t&) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, Ao::MZug::kFileCode, err);
  if (err != 0 || SICHRECNR(CDATEI.file, obj) != 0) return -1;
  int32_t cursor = Members(record), wall = 0;
  while (LISNEXT(cursor, wall) != 0) {
    if (wall < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(wall, cls, type, act, rec);
    // A member hidden by an undo step is left out.
    if (act < 0) continue;
    if (SICHELE(wall, cls, type, rec) != 0) return -1;
  }
  CADWRITEI(CDATEI.file, kEndTag, err);
  return err != 0 ? -1 : 0;
}

// Members of records 30 (Ao::Wand3) and 61 (Ao::Wand) until 0; the chain is
// made, mapped under its record number and put into running order. obj -1
// on a failed read, a failed member or any other record inside.
void LESMZUG(int32_t& file, int32_t& obj) {
  obj = -1;
  int32_t number = 0;
  if (ReadRecordNumber(number) != 0) return;
  int32_t walls = 0;
  for (;;) {
    int32_t code = 0, err = 0;
    CADREADI(CDATEI.file, code, err);
    int32_t wall = -1;
    if (err == 0 && code == kEndTag) break;
    if (err == 0 && code == Ao::Wand3::kFileCode) LESWAND3(file, wall);
    if (err == 0 && code == Ao::Wand::kFileCode) LESWAND(file, wall);
    if (wall <= 0) {
      // What was read stays in the object table; the failed read discards
      // the drawing. Only the list cells go here.
      DELLIS(walls);
      return;
    }
    walls = LISPUSH(walls, wall);
  }
  REVLIS(walls);
  int32_t chain = 0;
  PUTMZUG(chain, walls);
  MapRecordNumber(number, chain);
  MZUGRICHT(chain);
  obj = chain;
}

int32_t KOPMZUG(int32_t& obj, int32_t& record, int32_t&) {
  const int32_t walls = KOPOBJLIS(Members(record));
  int32_t copy = 0;
  PUTMZUG(copy, walls);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

void TRAFMZUG(int32_t& record) { TRAFOBJLIS(Members(record)); }
void ERSMZUG(int32_t&, int32_t& record) { ERSOBJLIS(Members(record)); }
int32_t TESTERSMZUG(int32_t& record) { return TESTERSLIS(Members(record)); }
void ERS2MZUG(int32_t&, int32_t& record) { ERSOBJLIS2(Members(record)); }

void NEUNRMZUG(int32_t& record) {
  ForActiveMembers(record, [](int32_t cls, int32_t type, int32_t rec) { NEUNRELE(cls, type, rec); });
}
void SUBLISMZUG(int32_t& record, int32_t& list) {
  ForActiveMembers(record, [&list](int32_t cls, int32_t type, int32_t rec) { SUBOBJLIS(cls, type, rec, list); });
}
void REFPKTMZUG(int32_t& record, int32_t& mode) {
  ForActiveMembers(record, [mode](int32_t cls, int32_t type, int32_t rec) { REFPKTELE(cls, type, rec, mode); });
}
void EINAUSMZUG(int32_t& record, int32_t& change) {
  ForActiveMembers(record, [change](int32_t cls, int32_t type, int32_t rec) { EINAUSELE(cls, type, rec, change); });
}
void WAHLTSTMZUG(int32_t& record, int32_t& probe) {
  ForActiveMembers(record, [&probe](int32_t cls, int32_t type, int32_t rec) { WAHLTSTELE(cls, type, rec, probe); });
}
void FLLISOPMZUG(int32_t& record) { FLLISOP19(Members(record)); }

}  // namespace

void MZUGPKT(int32_t& record, int32_t& file, int32_t& error) { PKTDATELIS(Members(record), file, error); }

void AddWallGroupModuleRoutines(KindRoutines& r) {
  r.sich = SICHMZUG;
  r.les = LESMZUG;
  r.kop = KOPMZUG;
  r.traf = TRAFMZUG;
  r.ers = ERSMZUG;
  r.testErs = TESTERSMZUG;
  r.ers2 = ERS2MZUG;
  r.neuNr = NEUNRMZUG;
  r.subObjLis = SUBLISMZUG;
  r.refPkt = REFPKTMZUG;
  r.einAus = EINAUSMZUG;
  r.wahlTst = WAHLTSTMZUG;
  r.flLisOp = FLLISOPMZUG;
}
