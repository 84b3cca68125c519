#include "kernel/undo_journal.h"

#include "app/InstalledService.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/light/light_switch.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <vector>

KernelUndo CUNDO{};

namespace {

UndoServices g_baseServices;
UndoServices* g_services = &g_baseServices;

UndoServices& S() { return *g_services; }

constexpr int32_t kMsgEmpty = 1;              // 10001: no text, nothing shown
constexpr int32_t kMsgRefusedInSection = 12;  // 10012

struct Entry {
  int32_t code = 0, data1 = 0, data2 = 0;
};

bool Empty(const int32_t heads[3]) { return heads[0] <= 0; }

void Push(int32_t heads[3], const Entry& e) {
  heads[0] = LISPUSH(heads[0], e.code);
  heads[1] = LISPUSH(heads[1], e.data1);
  heads[2] = LISPUSH(heads[2], e.data2);
}

Entry Pop(int32_t heads[3]) {
  Entry e;
  heads[0] = LISPOP(heads[0], e.code);
  heads[1] = LISPOP(heads[1], e.data1);
  heads[2] = LISPOP(heads[2], e.data2);
  return e;
}

// The values of a kernel list, head first (lists are walked without
// changing them).
template <typename Fn>
void ForEach(int32_t list, Fn fn) {
  for (int32_t cursor = list, value = 0; LISNEXT(cursor, value) != 0;) fn(value);
}

template <typename Fn>
void ForEachPair(int32_t list, Fn fn) {
  int32_t cursor = list, a = 0, b = 0;
  while (LISNEXT(cursor, a) != 0 && LISNEXT(cursor, b) != 0) fn(a, b);
}

void Draw(int32_t obj, int32_t mode) { Services().ZEIGELEM(obj, mode); }

void Hide(int32_t list) { AUSOBJLIS(list); }
void Show(int32_t list) { EINOBJLIS(list); }

// Walks (first, second) pairs and puts what fn returns in place of each
// second value; with onlyFirst only the first pair.
template <typename Fn>
void ExchangeSeconds(int32_t pairs, Fn fn, bool onlyFirst = false) {
  int32_t cursor = pairs, first = 0, second = 0;
  while (LISNEXT(cursor, first) != 0) {
    const int32_t secondCell = cursor;
    if (LISNEXT(cursor, second) == 0) break;
    MemListSetValue(secondCell, fn(first, second));
    if (onlyFirst) break;
  }
}

// Swaps attribute k of each (object, value) pair; the pairs become (object,
// previous value), so the same call serves undo and redo.
void SwapAttribute(int32_t pairs, int32_t k) {
  ExchangeSeconds(pairs, [k](int32_t obj, int32_t value) {
    const int32_t previous = GETATT(obj, k);
    Draw(obj, 0);
    PUTATT(obj, k, value);
    Draw(obj, 1);
    return previous;
  });
}

// An outline edit (6700): the list holds the room redrawn, the element whose
// outline changed and the other outline; the element's outline and the
// saved one change places, and the room's values are evaluated again.
void SwapOutline(int32_t list) {
  int32_t cursor = list, room = 0, element = 0, saved = 0;
  if (LISNEXT(cursor, room) == 0 || LISNEXT(cursor, element) == 0) return;
  const int32_t savedCell = cursor;
  if (LISNEXT(cursor, saved) == 0) return;
  Draw(room, 0);
  MemListSetValue(savedCell, GETATT(element, 11));
  PUTATT(element, 11, saved);
  const ObjEntry r = ReadObj(room);
  FBOPELE(r.cls, r.type, r.rec);
  Draw(room, 1);
}

// (object, record handle) pairs: each object gets the saved handle back and
// the pairs keep the handle it had.
void SwapRecords(int32_t pairs, bool onlyFirst) {
  ExchangeSeconds(
      pairs,
      [](int32_t obj, int32_t rec) {
        const int32_t previous = ReadObj(obj).rec;
        Draw(obj, 0);
        IDXPUTDAT(obj, rec);
        Draw(obj, 1);
        return previous;
      },
      onlyFirst);
}

void DeleteRecords(int32_t pairs) {
  ForEachPair(pairs, [](int32_t obj, int32_t rec) {
    const ObjEntry entry = ReadObj(obj);
    DELREC(entry.cls, entry.type, rec);
  });
}

void DeleteObjects(int32_t list) {
  ForEach(list, [](int32_t obj) { LOESOBJ(obj); });
}

void RemoveFromDrawing(int32_t list) { OBJLISLOESLIS(list); }

// The point journal's replacement points lose the journal's reference.
void ReleaseSecondPoints(int32_t pairs) {
  ForEachPair(pairs, [](int32_t, int32_t point) {
    if (point > 0) PKTLOES(point);
  });
}

void FreeListOfLists(int32_t& list) {
  ForEach(list, [](int32_t inner) {
    int32_t l = inner;
    DELLIS(l);
  });
  DELLIS(list);
}

void MovedUndoRedo(Entry& e, bool undo) {
  KernelManipulation& m = CALLG.manip;
  // The manipulation mode is the mirror kind the elements re-link under.
  const int32_t savedMode = m.orientation;
  int32_t target = 0, base = 0, mode = 0;
  e.data1 = LISPOP(e.data1, target);
  e.data1 = LISPOP(e.data1, base);
  e.data1 = LISPOP(e.data1, mode);
  m.orientation = mode;
  const int32_t slot = m.moveMarkerSlot;
  const bool marker = slot > 0 && slot <= kMarkerPointSlots;
  if (marker) {
    Services().ZEIGMARKPKT(slot);
    const int32_t from = undo ? base : target;
    if (from > 0 && CALLG.markerPoints[slot] > 0) {
      double x = 0, y = 0, z = 0;
      PKTGET(from, x, y, z);
      PKTPUT(CALLG.markerPoints[slot], x, y, z);
    }
  }
  ERSPKTTAUSCHLIS(e.data1, e.data2);
  if (marker) Services().ZEIGMARKPKT(slot);
  e.data1 = LISPUSH(e.data1, mode);
  e.data1 = LISPUSH(e.data1, base);
  e.data1 = LISPUSH(e.data1, target);
  Services().ZEIGMARKLIS(1, 1);
  if (undo) Services().ZEIGMARKLIS(4, 1);
  m.orientation = savedMode;
}

void Renumber(int32_t pairs) {
  const int32_t zero = 0;
  IDXSETTAG(zero, zero);
  ForEachPair(pairs, [](int32_t reference, int32_t replacement) { IDXSETTAG(reference, replacement); });
  NEUNRLIS(GETOBJLIS());
}

// Applies the undo (undo true) or redo action of an entry. Returns false when
// the entry is consumed and is not moved to the other journal.
bool Apply(Entry& e, bool undo) {
  UndoServices& s = S();
  switch (e.code) {
    case kUndoRecords:
      if (undo) {
        RECTAUSCH(e.data1, e.data2);
      } else {
        RECTAUSCH(e.data2, e.data1);
        Services().ZEIGMARKLIS(4, 1);
      }
      return true;
    case kUndoBlockStart:
      if (undo) {
        if (CUNDO.undoReplay > 0) --CUNDO.undoReplay;
      } else {
        ++CUNDO.redoReplay;
      }
      return true;
    case kUndoBlockEnd:
      if (undo) {
        ++CUNDO.undoReplay;
      } else if (CUNDO.redoReplay > 0) {
        --CUNDO.redoReplay;
      }
      return true;
    case kUndoViewDefined:
      if (undo) {
        ForEach(e.data1, [&](int32_t def) { s.ViewDefRemove(def); });
        ForEach(e.data2, [](int32_t obj) {
          Draw(obj, 0);
          AUSOBJ(obj);
        });
      } else {
        ForEach(e.data1, [&](int32_t def) { s.ViewDefRestore(def); });
        ForEach(e.data2, [](int32_t obj) {
          EINOBJ(obj);
          Draw(obj, 1);
        });
      }
      return true;
    case kUndoViewDeleted:
      if (undo) {
        ForEach(e.data2, [&](int32_t def) { s.ViewDefRestore(def); });
        ForEach(e.data1, [](int32_t obj) {
          EINOBJ(obj);
          Draw(obj, 1);
        });
      } else {
        ForEach(e.data1, [](int32_t obj) {
          Draw(obj, 0);
          AUSOBJ(obj);
        });
        ForEach(e.data2, [&](int32_t def) { s.ViewDefRemove(def); });
      }
      return true;
    case kUndoCreated:
      undo ? Hide(e.data1) : Show(e.data1);
      s.RenderRedrawRequest();
      return true;
    case kUndoMoved:
      MovedUndoRedo(e, undo);
      return true;
    case kUndoLayerAssigned: {
      int32_t value = 0;
      e.data1 = LISPOP(e.data1, value);
      value = -value;
      s.LayerAssign(value, e.data1);
      e.data1 = LISPUSH(e.data1, value);
      return true;
    }
    case kUndoAreaMaterials:
      ExchangeSeconds(e.data1, [&](int32_t area, int32_t rec) { return s.SwapAreaMaterial(area, rec); });
      return true;
    case kUndoReplaced:
    case kUndoSymbolDissolved:
    case kUndoSymbolExchanged:
    case kUndoTextDissolved:
    case kUndoDimensionReplaced:
      if (undo) {
        Hide(e.data1);
        Show(e.data2);
      } else {
        Hide(e.data2);
        Show(e.data1);
      }
      return true;
    case kUndoRenumbered:
      Renumber(e.data1);
      DELLIS(e.data1);
      return false;
    case kUndoRehung:
      UMHAENGLIS(e.data1);
      REVLIS(e.data1);
      return true;
    case kUndoLayersSwitched: {
      const int32_t off = undo ? e.data1 : e.data2;
      const int32_t on = undo ? e.data2 : e.data1;
      s.LayerOffList(off);
      s.LayerOnList(on);
      s.LayerSwitchRefresh();
      return true;
    }
    case kUndoLayerTable:
      s.SwapLayerUndoList(e.data1);
      return true;
    case kUndoStoreyTables:
      s.SwapStoreyTables(e.data1);
      return true;
    case kUndoMaterialAttr:
      SwapAttribute(e.data1, 4);
      return true;
    case kUndoColourLineType:
      undo ? s.ColourLineTypeUndo(e.data1) : s.ColourLineTypeRedo(e.data1);
      return true;
    case kUndoPointsMoved:
      CALLG.manip.mode = 0;
      ERSPKTTAUSCH(e.data1);
      s.RenderRedrawRequest();
      return true;
    case kUndoDeleted:
      undo ? Show(e.data1) : Hide(e.data1);
      s.RenderRedrawRequest();
      return true;
    case kUndoLayerAttr:
      SwapAttribute(e.data1, 1);
      return true;
    case kUndoViewAttr:
      SwapAttribute(e.data1, 5);
      return true;
    case kUndoRecordReplaced:
      SwapRecords(e.data1, false);
      return true;
    case kUndoTextRecord:
      SwapRecords(e.data1, true);
      return true;
    case kUndoOutline:
      SwapOutline(e.data2);
      s.RenderRedrawRequest();
      return true;
    case kUndoAreasExchanged: {
      int32_t a = e.data1, b = e.data2, objA = 0, objB = 0;
      while (LISNEXT(a, objA) != 0 && LISNEXT(b, objB) != 0) {
        Draw(objA, 0);
        TAUSCHOBJ(objA, objB);
        Draw(objA, 1);
      }
      return true;
    }
    case kUndoHatch:
      SwapAttribute(e.data2, 14);
      return true;
    case kUndoBlockDefined:
      undo ? s.BlocksDissolve(e.data2, e.data1) : s.BlocksForm(e.data2);
      return true;
    case kUndoBlockDissolved:
      undo ? s.BlocksForm(e.data2) : s.BlocksDissolve(e.data2);
      return true;
    case kUndoAttributeBlock:
      SwapAttribute(e.data2, 19);
      return true;
    case kUndoSurfaceColour:
      s.SurfaceColourSwap(e.data2);
      return true;
    case kUndoLightSwitch:
      LQUEINAUSUNDO(e.data1);
      return true;
    case kUndoJointAdded:
    case kUndoJointsRemoved: {
      const bool remove = (e.code == kUndoJointAdded) == undo;
      int32_t cursor = e.data1, code = 0, wall = 0, partner = 0;
      while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, wall) != 0 && LISNEXT(cursor, partner) != 0) {
        remove ? s.JointRemove(code, wall, partner) : s.JointAdd(code, wall, partner);
      }
      return true;
    }
    case kUndoWallCopy: {
      int32_t walls = e.data1, copies = e.data2, wall = 0, copy = 0;
      while (LISNEXT(walls, wall) != 0 && LISNEXT(copies, copy) != 0) {
        Draw(wall, 0);
        s.WallExchange(copy, wall);
        Draw(wall, 1);
      }
      return true;
    }
    case kUndoCornersMoved:
      CALLG.manip.mode = 0;
      ERSPKTTAUSCHLIS(e.data1, e.data2);
      return true;
    case kUndoChainDissolved: {
      int32_t chain = 0;
      ForEach(e.data2, [&](int32_t obj) { chain = obj; });
      if (undo) {
        RemoveFromDrawing(e.data1);
        s.ChainGiveMembers(chain, e.data1);
        e.data1 = 0;
      } else {
        e.data1 = s.ChainTakeMembers(chain);
        ADDOBJLIS(e.data1);
      }
      return true;
    }
    case kUndoLineTypes:
      undo ? s.LTypUndo(e.data1) : s.LTypRedo(e.data1);
      return true;
    default:
      // A code without an action: moved with its data freed.
      DELLIS(e.data1);
      DELLIS(e.data2);
      e.data1 = e.data2 = 0;
      return true;
  }
}

// Releases what a discarded redo entry still owns.
void Discard(Entry& e) {
  UndoServices& s = S();
  switch (e.code) {
    case kUndoRecords:
      RECLOES(e.data1, e.data2);
      break;
    case kUndoViewDefined:
      ForEach(e.data1, [&](int32_t def) { s.ViewDefFree(def); });
      DeleteObjects(e.data2);
      break;
    case kUndoCreated:
      RemoveFromDrawing(e.data1);
      DELOBJLIS(e.data1);
      break;
    case kUndoMoved: {
      int32_t cursor = e.data1, target = 0, base = 0, mode = 0;
      LISNEXT(cursor, target);
      LISNEXT(cursor, base);
      LISNEXT(cursor, mode);
      if (target > 0) PKTLOES(target);
      if (base > 0) PKTLOES(base);
      ReleaseSecondPoints(cursor);
      break;
    }
    case kUndoAreaMaterials:
      ForEachPair(e.data1, [&](int32_t, int32_t rec) { s.FlMatFree(rec); });
      break;
    case kUndoReplaced:
      ForEach(e.data1, [](int32_t obj) {
        const ObjEntry entry = ReadObj(obj);
        if (entry.cls == 3 && entry.type == 3) {
          int32_t members = GETATT(obj, att::kMembers);
          PUTATT(obj, att::kMembers, 0);
          DELLIS(members);
        }
        LOESOBJ(obj);
      });
      break;
    case kUndoSymbolDissolved:
    case kUndoSymbolExchanged:
    case kUndoDimensionReplaced:
      DeleteObjects(e.data1);
      break;
    case kUndoTextDissolved:
      ForEach(e.data1, [](int32_t obj) {
        PUTATT(obj, att::kMainList, 0);
        LOESOBJ(obj);
      });
      break;
    case kUndoLayersSwitched:
      FreeListOfLists(e.data1);
      FreeListOfLists(e.data2);
      break;
    case kUndoLayerTable:
      s.FreeLayerUndoList(e.data1);
      break;
    case kUndoStoreyTables:
      // Its data is a handle of the saved tables, no list.
      s.FreeStoreyTables(e.data1);
      e.data1 = 0;
      break;
    case kUndoColourLineType:
      s.ColourLineTypeFree(e.data1);
      break;
    case kUndoPointsMoved:
    case kUndoCornersMoved:
      ReleaseSecondPoints(e.data1);
      break;
    case kUndoRecordReplaced:
    case kUndoTextRecord:
      DeleteRecords(e.data1);
      break;
    case kUndoOutline: {
      // The figures may be shared by both outlines: only the lists go.
      int32_t cursor = e.data2, value = 0, at = 0;
      while (LISNEXT(cursor, value) != 0)
        if (++at == 3) DELLIS(value);
      DELLIS(e.data2);
      break;
    }
    case kUndoAreasExchanged:
      DeleteObjects(e.data2);
      break;
    case kUndoHatch:
      ForEachPair(e.data2, [&](int32_t, int32_t rec) { s.ScrParFree(rec); });
      break;
    case kUndoBlockDefined:
      ForEach(e.data2, [](int32_t obj) {
        PUTATT(obj, att::kMembers, 0);
        LOESOBJ(obj);
      });
      DELLIS(e.data1);
      break;
    case kUndoAttributeBlock:
      ForEachPair(e.data2, [](int32_t, int32_t objects) {
        int32_t list = objects;
        DELOBJLIS(list);
      });
      break;
    case kUndoSurfaceColour:
      s.SurfaceColourFree(e.data2);
      break;
    case kUndoWallCopy:
      ForEach(e.data2, [](int32_t obj) { DELOBJ(obj); });
      break;
    case kUndoLineTypes:
      s.LTypRedoFree(e.data1);
      break;
    default:
      break;
  }
}

bool RefusedInSection(const Entry& e, bool undo) {
  return e.code == (undo ? kUndoViewDefined : kUndoViewDeleted) && GETANSKD() > 5;
}

// The refused step goes back where it came from behind its block marker; the
// marker this replay moved to the other journal is dropped there again.
void Refuse(const Entry& e, bool undo) {
  Services().MELDUNG(kMsgRefusedInSection);
  int32_t* from = undo ? CUNDO.undo : CUNDO.redo;
  int32_t* other = undo ? CUNDO.redo : CUNDO.undo;
  Push(from, e);
  Push(from, Entry{undo ? kUndoBlockEnd : kUndoBlockStart, 0, 0});
  int32_t& depth = undo ? CUNDO.undoReplay : CUNDO.redoReplay;
  if (depth > 0) --depth;
  if (!Empty(other)) Pop(other);
}

}  // namespace

UndoServices& GetUndoServices() { return *g_services; }

namespace {
WallChainRoutines g_chainRoutines;
}  // namespace

void SetWallChainRoutines(const WallChainRoutines& routines) { g_chainRoutines = routines; }

void UndoServices::ChainGiveMembers(int32_t chain, int32_t members) {
  if (g_chainRoutines.give) g_chainRoutines.give(chain, members);
}

int32_t UndoServices::ChainTakeMembers(int32_t chain) {
  return g_chainRoutines.take ? g_chainRoutines.take(chain) : 0;
}

UndoServices* SetUndoServices(UndoServices* services) {
  return InstallService(g_services, g_baseServices, services);
}

void UNDOPUSH(const int32_t& code, const int32_t& data1, const int32_t& data2) {
  if (code == 0) return;
  // A group's opening marks the drawing changed only with the first step
  // recorded in it: a group left empty (a refused step) leaves no trace.
  if (code != kUndoBlockStart) S().ActiveViewNotify();
  Push(CUNDO.undo, Entry{code, data1, data2});
  REDOLOES();
}

void UNDOANF() {
  ++CUNDO.blockDepth;
  UNDOPUSH(kUndoBlockStart, 0, 0);
}

void UNDOENDE() {
  if (CUNDO.blockDepth > 0) --CUNDO.blockDepth;
  if (!Empty(CUNDO.undo)) {
    if (LISVAL(CUNDO.undo[0]) == kUndoBlockStart) {
      Pop(CUNDO.undo);
    } else {
      int32_t listA = 0, listB = 0;
      BEMAAKTLIS(listA, listB);
      if (listA > 0) UNDOPUSH(kUndoRecords, listA, listB);
      UNDOPUSH(kUndoBlockEnd, 0, 0);
    }
  }
  PktMemNewStamp(0);
}

void UNDOAUSF(int32_t& result) {
  result = 1;
  if (CUNDO.barrierUndo > 0 && CUNDO.barrierUndo == CUNDO.undo[0]) {
    Services().MELDUNG(kMsgEmpty);
    return;
  }
  if (Empty(CUNDO.undo)) return;
  if (CUNDO.inputState > 0) {
    result = CUNDO.inputState;
    return;
  }
  if (CUNDO.inputState == -1 && CUNDO.undo[0] == CUNDO.checkpoint[0] && CUNDO.undo[1] == CUNDO.checkpoint[1] &&
      CUNDO.undo[2] == CUNDO.checkpoint[2]) {
    CUNDO.inputState = 999;
  }
  do {
    Entry e = Pop(CUNDO.undo);
    result = 0;
    if (RefusedInSection(e, true)) {
      Refuse(e, true);
      result = 1;
      return;
    }
    const bool keep = Apply(e, true);
    if (keep && e.code > 0) Push(CUNDO.redo, e);
  } while (CUNDO.undoReplay > 0 && !Empty(CUNDO.undo));
  // A step taken back changes the drawing as much as the step did.
  S().ActiveViewNotify();
}

void REDOAUSF(int32_t& result) {
  result = 1;
  if (CUNDO.barrierRedo > 0 && CUNDO.barrierRedo == CUNDO.redo[0]) {
    Services().MELDUNG(kMsgEmpty);
    return;
  }
  if (Empty(CUNDO.redo)) return;
  if (CUNDO.inputState > 0 && CUNDO.inputState <= 998) return;
  result = 0;
  do {
    Entry e = Pop(CUNDO.redo);
    if (RefusedInSection(e, false)) {
      Refuse(e, false);
      result = 1;
      return;
    }
    if (Apply(e, false)) Push(CUNDO.undo, e);
  } while (CUNDO.redoReplay > 0 && !Empty(CUNDO.redo));
  S().ActiveViewNotify();
  if (CUNDO.inputState == 999) {
    CUNDO.inputState = -1;
    for (int i = 0; i < 3; ++i) CUNDO.checkpoint[i] = CUNDO.undo[i];
  }
}

void REDOLOES() {
  CUNDO.barrierRedo = -1;
  for (int32_t& head : CUNDO.redo) REVLIS(head);
  while (!Empty(CUNDO.redo)) {
    Entry e = Pop(CUNDO.redo);
    Discard(e);
    DELLIS(e.data1);
    DELLIS(e.data2);
  }
  for (int32_t& head : CUNDO.redo) head = 0;
  CUNDO.redoReplay = 0;
}

void UNDOEINGSTAT(const int32_t& n) {
  int32_t& state = CUNDO.inputState;
  if (n == 0 || n == 1) {
    state = n;
  } else if (n > 1) {
    if (state == 0) state = n;
  } else if (n == -1) {
    if (state != -1) {
      for (int i = 0; i < 3; ++i) CUNDO.checkpoint[i] = CUNDO.undo[i];
    }
    state = -1;
  } else if (state == -n) {
    state = 0;
  }
}

void UNDOSPERRE(const int32_t& flag) {
  if (flag == 1) {
    CUNDO.barrierUndo = CUNDO.undo[0];
    CUNDO.barrierRedo = CUNDO.redo[0];
  } else {
    CUNDO.barrierUndo = CUNDO.barrierRedo = -1;
  }
}

void UNDOINIT() {
  CUNDO = KernelUndo{};
  CUNDO.barrierUndo = CUNDO.barrierRedo = -1;
}

void UNDOLEEREN() {
  while (!Empty(CUNDO.undo)) {
    Entry e = Pop(CUNDO.undo);
    if (e.code == kUndoLineTypes) S().LTypUndoFree(e.data1);
  }
  for (int32_t& head : CUNDO.undo) head = 0;
}

void REDOLEEREN() {
  for (int32_t& head : CUNDO.redo) REVLIS(head);
  while (!Empty(CUNDO.redo)) {
    Entry e = Pop(CUNDO.redo);
    if (e.code == kUndoLineTypes) S().LTypRedoFree(e.data1);
  }
  for (int32_t& head : CUNDO.redo) head = 0;
}

void AUSOBJLIS(const int32_t& list) {
  ForEach(list, [](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    if (entry.cls == 2 && (entry.type == 17 || entry.type == 72)) {
      const int32_t owner = GETATT(obj, att::kOwner);
      Draw(owner, 0);
      AUSOBJ(obj);
      // The owner's values without the hidden deduction.
      if (entry.type == 17) S().FBVOLLATTR(owner);
      Draw(owner, 1);
    } else {
      Draw(obj, 0);
      AUSOBJ(obj);
    }
  });
}

void EINOBJLIS(const int32_t& list) {
  ForEach(list, [](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    const bool owned = entry.cls == 2 && (entry.type == 17 || entry.type == 72);
    if (owned) Draw(GETATT(obj, att::kOwner), 0);
    EINOBJ(obj);
    if (owned && entry.type == 17) S().FBVOLLATTR(GETATT(obj, att::kOwner));
  });
  ForEach(list, [](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    const bool owned = entry.cls == 2 && (entry.type == 17 || entry.type == 72);
    Draw(owned ? GETATT(obj, att::kOwner) : obj, 1);
  });
}

namespace {

// Sets the point stamp, references and tags of a point journal; the
// elements then re-link to the tagged replacements.
void TagReplacements(int32_t pairs) {
  const int32_t zero = 0;
  IDXSETTAG(zero, zero);
  PktMemNewStamp(0);
  ForEachPair(pairs, [](int32_t point, int32_t replacement) {
    PKTREF(point);
    PktMemSetTag(point, replacement);
  });
}

void Relink(int32_t obj) {
  const ObjEntry entry = ReadObj(obj);
  Draw(obj, 0);
  ERSELE2(obj, entry.cls, entry.type, entry.rec);
  Draw(obj, 1);
}

void FinishReplacement(int32_t& pairs) {
  ForEachPair(pairs, [](int32_t, int32_t replacement) {
    if (replacement > 0) PKTLOES(replacement);
  });
  REVLIS(pairs);
}

}  // namespace

void ERSPKTTAUSCH(int32_t& pairs) {
  TagReplacements(pairs);
  std::vector<int32_t> tagged;
  ForEach(GETOBJLIS(), [&](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    if (entry.act < 0) return;
    if (TESTERSELE(entry.cls, entry.type, entry.rec) != 0) {
      IDXSETTAG(obj, 1);
      tagged.push_back(obj);
    }
  });
  for (const int32_t obj : tagged) Relink(obj);
  FinishReplacement(pairs);
}

void SwapPointsAsUndoStep(int32_t& pairs) {
  UNDOANF();
  ERSPKTTAUSCH(pairs);
  UNDOPUSH(kUndoPointsMoved, pairs, 0);
  UNDOENDE();
}

void ERSPKTTAUSCHLIS(int32_t& pairs, const int32_t& objects) {
  TagReplacements(pairs);
  ForEach(objects, [](int32_t obj) { Relink(obj); });
  FinishReplacement(pairs);
}

void RECTAUSCH(const int32_t& listA, const int32_t& listB) {
  int32_t a = listA, b = listB, obj = 0, rec = 0, other = 0, otherRec = 0;
  while (LISNEXT(a, obj) != 0 && LISNEXT(a, rec) != 0 && LISNEXT(b, other) != 0 && LISNEXT(b, otherRec) != 0) {
    const ObjEntry entry = ReadObj(obj);
    Draw(obj, 0);
    PUTOBJ(obj, entry.cls, entry.type, entry.act, rec);
    Draw(obj, 1);
  }
}

void RECLOES(const int32_t& listA, const int32_t& listB) {
  int32_t a = listA, b = listB, objA = 0, recA = 0, obj = 0, rec = 0;
  while (LISNEXT(a, objA) != 0 && LISNEXT(a, recA) != 0 && LISNEXT(b, obj) != 0 && LISNEXT(b, rec) != 0) {
    const ObjEntry entry = ReadObj(obj);
    DELREC(entry.cls, entry.type, rec);
  }
}

void UMHAENGLIS(const int32_t& triples) {
  int32_t cursor = triples, oldOwner = 0, dependent = 0, newOwner = 0;
  while (LISNEXT(cursor, oldOwner) != 0 && LISNEXT(cursor, dependent) != 0 && LISNEXT(cursor, newOwner) != 0) {
    // Out of the old owner's dependent list, in front of the new owner's.
    int32_t kept = 0;
    ForEach(GETATT(oldOwner, att::kDependents), [&](int32_t obj) {
      if (obj != dependent) kept = LISPUSH(kept, obj);
    });
    REVLIS(kept);
    int32_t old = GETATT(oldOwner, att::kDependents);
    DELLIS(old);
    PUTATT(oldOwner, att::kDependents, kept);
    PUTATT(newOwner, att::kDependents, LISPUSH(GETATT(newOwner, att::kDependents), dependent));
    PUTATT(dependent, att::kOwner, newOwner);
    S().FLATTLIS(dependent);
  }
}

void NEUNRLIS(const int32_t& list) {
  ForEach(list, [](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    if (entry.act > 0) NEUNRELE(entry.cls, entry.type, entry.rec);
  });
}

void BEMAAKTLIS(int32_t& listA, int32_t& listB) {
  listA = 0;
  listB = 0;
  ForEach(GETOBJLIS(), [&](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    if (entry.act > 0) BEMAEXPELE(obj, entry.cls, entry.type, entry.rec, listA, listB);
  });
}

int32_t HAENGTYP(const int32_t& objClass, const int32_t& typeCode) {
  if (typeCode == 25 || typeCode == 68) return 1;
  return (objClass == 2 && typeCode == 4) || (objClass == 6 && typeCode == 23) ? 1 : 0;
}

int32_t BEMATYP(const int32_t& objClass, const int32_t& typeCode) {
  return objClass == 2 && typeCode >= 11 && typeCode <= 15 ? 1 : 0;
}

int32_t PLANTYP(const int32_t& objClass, const int32_t& typeCode) {
  if (objClass != 2) return 0;
  switch (typeCode) {
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 69:
      return 1;
    default:
      return 0;
  }
}

void BEMAZEIGLIS(const int32_t& list, const int32_t& mode) {
  ForEach(list, [&](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    if (entry.act > 0 && BEMATYP(entry.cls, entry.type)) Draw(obj, mode);
  });
}

void FLATTOBJLIS(const int32_t& list) {
  ForEach(list, [](int32_t obj) {
    if (IdxMemIsMarked(obj) == 0 && OBJAKTIV(obj) == 1) S().FLATTLIS(obj);
  });
}

void WAHLTSTLIS(const double& value, int32_t& result) {
  KernelView& v = CALLG.view;
  const double saved[3] = {v.storedPlane, v.lowerLimit, v.upperLimit};
  const int32_t savedSelection = CDATEI.selectionValue;
  v.storedPlane = value;
  result = 0;
  ForEach(GETOBJLIS(), [&](int32_t obj) {
    const ObjEntry entry = ReadObj(obj);
    if (entry.act > 0) WAHLTSTELE(entry.cls, entry.type, entry.rec, result);
  });
  v.storedPlane = saved[0];
  v.lowerLimit = saved[1];
  v.upperLimit = saved[2];
  CDATEI.selectionValue = savedSelection;
}

void MARKLISINIT() {
  for (int32_t& head : CALLG.markerLists) head = 0;
  CALLG.markerListTop = kMarkerListSlots;
}

int32_t MARKLISERST() {
  for (int32_t slot = 1; slot <= CALLG.markerListTop && slot <= kMarkerListSlots; ++slot) {
    if (CALLG.markerLists[slot] > 0) return slot;
  }
  return 0;
}
