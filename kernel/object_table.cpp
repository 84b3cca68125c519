#include "kernel/object_table.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/debug_file.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/engine_objects.h"
#include "kernel/list_walkers.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {


}  // namespace

ObjEntry ReadObj(int32_t obj) {
  // The fields come together in registers: built in place, the entry's
  // small stores would be read back as wider words before they settle.
  int32_t record = 0, word = 0;
  IDXGET(obj, record, word);
  int32_t cls = 0, type = 0, act = 0;
  UnpackObjType(word, cls, type, act);
  return ObjEntry{cls, type, act, record};
}

void NEWOBJ(int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& activity,
            const int32_t& record) {
  obj = IDXNEU(record, PackObjType(objClass, typeCode, activity));
}

void GETOBJ(const int32_t& obj, int32_t& objClass, int32_t& typeCode, int32_t& activity, int32_t& record) {
  int32_t word = 0;
  IDXGET(obj, record, word);
  UnpackObjType(word, objClass, typeCode, activity);
}

void PUTOBJ(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& activity,
            const int32_t& record) {
  IDXPUTDAT(obj, record);
  IDXPUTTYP(obj, PackObjType(objClass, typeCode, activity));
}

int32_t GETTYP(const int32_t& obj) { return ReadObj(obj).type; }

int32_t OBJAKTIV(const int32_t& obj) { return ReadObj(obj).act > 0 ? 1 : 0; }

namespace {

void DeleteRecordAndEntry(int32_t obj, bool unlist) {
  const ObjEntry e = ReadObj(obj);
  if (e.cls == 2 && e.type == 6) {
    // A library cuboid holds one use of the symbol it shows.
    const int32_t symbol = GETATTK(e.cls, e.type, e.rec, att::kSymbol);
    if (symbol > 0) Services().ReleaseSymbolUse(symbol);
  }
  DELREC(e.cls, e.type, e.rec);
  if (unlist) OBJLISLOES(obj);
  IDXLOES(obj);
}

}  // namespace

void DELOBJ(const int32_t& obj) { DeleteRecordAndEntry(obj, false); }
void LOESOBJ(const int32_t& obj) { DeleteRecordAndEntry(obj, true); }

void DELOBJLIS(int32_t& list) {
  int32_t obj = 0;
  while (list >= 1) {
    list = LISPOP(list, obj);
    DELOBJ(obj);
  }
  list = 0;
}

void DUPOBJ(const int32_t& obj, int32_t& copy) {
  ObjEntry e = ReadObj(obj);
  DUPREC(e.cls, e.type, e.rec);
  NEWOBJ(copy, e.cls, e.type, e.act, e.rec);
}

int32_t KOPOBJ(const int32_t& obj) {
  const ObjEntry e = ReadObj(obj);
  if (e.act <= 0) return 0;
  return KOPELE(obj, e.cls, e.type, e.rec);
}

void AUSOBJ(const int32_t& obj) {
  ObjEntry e = ReadObj(obj);
  if (e.act >= 0) {
    SwitchEngineObjects(obj, 1);
    e.act = -1;
    PUTOBJ(obj, e.cls, e.type, e.act, e.rec);
    EINAUSELE(e.cls, e.type, e.rec, -1);
  } else if (e.act > -128) {
    // The depth counter stops at the byte's lowest value.
    e.act -= 1;
    PUTOBJ(obj, e.cls, e.type, e.act, e.rec);
  }
}

void EINOBJ(const int32_t& obj) {
  ObjEntry e = ReadObj(obj);
  const int32_t raised = e.act + 1;
  if (raised < 0) {
    PUTOBJ(obj, e.cls, e.type, raised, e.rec);
    return;
  }
  PUTOBJ(obj, e.cls, e.type, 1, e.rec);
  if (e.act <= 0) {
    EINAUSELE(e.cls, e.type, e.rec, 1);
    SwitchEngineObjects(obj, 0);
  }
}

void TAUSCHOBJ(const int32_t& a, const int32_t& b) {
  int32_t value = 0;
  int32_t cursor = GETATT(a, att::kDependents);
  while (LISNEXT(cursor, value) != 0) PUTATT(value, att::kOwner, b);
  cursor = GETATT(b, att::kDependents);
  while (LISNEXT(cursor, value) != 0) PUTATT(value, att::kOwner, a);
  const ObjEntry ea = ReadObj(a);
  const ObjEntry eb = ReadObj(b);
  PUTOBJ(a, ea.cls, ea.type, ea.act, eb.rec);
  PUTOBJ(b, eb.cls, eb.type, eb.act, ea.rec);
}

void SETSUBLIS(const int32_t& obj, const int32_t& list) {
  PUTATT(obj, att::kDependents, list);
  int32_t cursor = list;
  int32_t value = 0;
  while (LISNEXT(cursor, value) != 0) PUTATT(value, att::kOwner, obj);
}

void REMSUBOBJ(const int32_t& obj, const int32_t& record) {
  const int32_t head = GETATT(obj, att::kDependents);
  int32_t cursor = head;
  int32_t value = 0;
  while (LISNEXT(cursor, value) != 0) {
    if (value < 1) continue;
    if (ReadObj(value).rec != record) continue;
    int32_t list = head;
    REMLIS(list, value);
    if (list != head) PUTATT(obj, att::kDependents, list);
    return;
  }
}

void SUBOBJ(const int32_t& obj, int32_t& list) {
  const ObjEntry e = ReadObj(obj);
  if (e.act <= 0) return;
  list = 0;
  SUBOBJLIS(e.cls, e.type, e.rec, list);
}

void REVFIG(const int32_t& obj) {
  const ObjEntry e = ReadObj(obj);
  REVFIGK(e.cls, e.type, e.rec);
  if (e.cls == 1 && (e.type == 3 || e.type == 4)) PUTATT(obj, 0, 7 - e.type);
}

int32_t SICHOBJ(const int32_t& obj) {
  const ObjEntry e = ReadObj(obj);
  if (e.act < 0) return 0;
  // A new object stamp: every object is written in full on its first use.
  // The points keep the stamp the section's writer started, so that a point
  // several elements share (a corner of two lines) is written in full once
  // and by its number afterwards, and is read back as one point.
  IDXSETTAG(0, 0);
  return SICHELE(obj, e.cls, e.type, e.rec) != 0 ? -1 : 0;
}

void SICHFLOBJ(const int32_t& obj, const int32_t& file, int32_t& error) {
  error = 0;
  const ObjEntry e = ReadObj(obj);
  if (e.act < 1) return;
  const bool solid = e.cls == 2 && (e.type == 1 || e.type == 2 || e.type == 3 || e.type == 7);
  const bool other = (e.cls == 2 && (e.type == 20 || e.type == 61)) || (e.cls == 3 && e.type == 3) ||
                     (e.cls == 6 && (e.type == 22 || e.type == 23));
  if (solid || other) Services().WriteFaces(e.cls, e.type, obj, e.rec, file, error);
}

void FBOPOBJ(const int32_t& obj) {
  const ObjEntry e = ReadObj(obj);
  if (e.act > 0) FBOPELE(e.cls, e.type, e.rec);
}

double VOLOBJ(const int32_t& obj) {
  const ObjEntry e = ReadObj(obj);
  switch (e.type) {
    case 1:
    case 3:
    case 4:
    case 8:
      return Services().VOLFLLIS(GETATT(obj, att::kFaces));
    case 61: {
      int32_t lists[9];
      Services().WallLists(e.rec, att::kFaces, lists);
      int32_t n = 9;
      while (n > 0 && lists[n - 1] <= 0) --n;
      return Services().VOLFLLISA(lists, n);
    }
    default:
      return 0.0;
  }
}

namespace {

void ElementLists(int32_t obj, int32_t code, int32_t* lists, int32_t n) {
  for (int32_t i = 0; i < n; ++i) lists[i] = 0;
  if (n < 1) return;
  const ObjEntry e = ReadObj(obj);
  if (e.cls == 2 && e.type == 61) {
    int32_t wall[9];
    Services().WallLists(e.rec, code, wall);
    for (int32_t i = 0; i < n && i < 9; ++i) lists[i] = wall[i];
  } else {
    lists[0] = GETATT(obj, code);
  }
}

}  // namespace

void GETFLLIS(const int32_t& obj, int32_t* lists, const int32_t& n, int32_t& last) {
  ElementLists(obj, att::kFaces, lists, n);
  last = 0;
  for (int32_t i = 0; i < n; ++i)
    if (lists[i] > 0) last = i + 1;
}

void GETFGLISA(const int32_t& obj, int32_t* lists, const int32_t& n) { ElementLists(obj, att::kMainList, lists, n); }

void DUMPOBJ(const int32_t& obj) {
  if (obj < 1) {
    W10Line(" OBJEKT:  %d", obj);
    return;
  }
  const ObjEntry e = ReadObj(obj);
  W10Line(" OBJEKT:  %d %d %d %d %d", obj, e.cls, e.type, e.act, e.rec);
}

void W10DBLIS(const int32_t& obj) {
  W10Line(" W10DBLIS");
  DUMPOBJ(obj);
  if (obj < 1) return;
  const int32_t head = GETATT(obj, att::kDependents);
  W10Line(" IDBLIS:  %d", head);
  int32_t cursor = head;
  int32_t value = 0;
  while (LISNEXT(cursor, value) != 0) {
    if (value < 1) continue;
    const ObjEntry e = ReadObj(value);
    W10Line(" DB:  %d %d %d %d %d %d", value, e.cls, e.type, e.act, e.rec, GETATT(value, att::kOwner));
  }
}

namespace {

void (*g_figureDump)(const int32_t&) = nullptr;

}  // namespace

void SetFigureDump(void (*dump)(const int32_t& figure)) { g_figureDump = dump; }

void W10FGLIS(const int32_t& list) {
  W10Line(" ");
  W10Line(" W10FGLIS:  %d", list);
  int32_t cursor = list;
  int32_t figure = 0;
  while (LISNEXT(cursor, figure) != 0) {
    if (g_figureDump)
      g_figureDump(figure);
    else
      DUMPOBJ(figure);
  }
}
