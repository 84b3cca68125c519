#include "kernel/block_forming.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

BlockMacroUse g_macroUse = nullptr;
int32_t g_blockDepth = 0;

constexpr int32_t kBlockClass = 6;
constexpr int32_t kFreeBlock = 22;
constexpr int32_t kOwnedBlock = 23;
constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kNothingDefined = 6;

void SetActivity(int32_t obj, int32_t activity) {
  const ObjEntry e = ReadObj(obj);
  PUTOBJ(obj, e.cls, e.type, activity, e.rec);
}

// The owner's dependent list with one object exchanged for another (the
// new one at the head); 0 takes nothing out or puts nothing in.
void ExchangeDependent(int32_t owner, int32_t out, int32_t in) {
  int32_t dependents = GETATT(owner, att::kDependents);
  if (out > 0) REMLIS(dependents, out);
  if (in > 0) dependents = LISPUSH(dependents, in);
  PUTATT(owner, att::kDependents, dependents);
}

int32_t FirstOpening(int32_t members) {
  const int32_t first = members > 0 ? LISVAL(members) : 0;
  if (first < 1) return 0;
  const ObjEntry e = ReadObj(first);
  return HAENGTYP(e.cls, e.type) != 0 ? first : 0;
}

void DrawList(int32_t list, int32_t mode) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (obj > 0) Services().ZEIGELEM(obj, mode);
}

// The members of the list that the pairs give a place, put into the element
// list at their places, the first place first, so that the list reads as it
// did before they left it; a member without a place stays out of it.
void PutBackInPlace(int32_t members, int32_t places) {
  std::unordered_map<int32_t, int32_t> placeOf;
  for (int32_t cursor = places, obj = 0, place = 0; LISNEXT(cursor, obj) != 0 && LISNEXT(cursor, place) != 0;)
    if (place > 0) placeOf[obj] = place;
  std::vector<std::pair<int32_t, int32_t>> back;
  for (int32_t cursor = members, obj = 0; LISNEXT(cursor, obj) != 0;) {
    const auto it = placeOf.find(obj);
    if (it != placeOf.end()) back.emplace_back(it->second, obj);
  }
  if (back.empty()) return;
  std::sort(back.begin(), back.end());
  std::vector<int32_t> order;
  size_t next = 0;
  const auto takeDue = [&] {
    while (next < back.size() && back[next].first <= static_cast<int32_t>(order.size()) + 1)
      order.push_back(back[next++].second);
  };
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    takeDue();
    order.push_back(obj);
  }
  takeDue();
  for (; next < back.size(); ++next) order.push_back(back[next].second);
  int32_t list = 0;
  for (auto it = order.rbegin(); it != order.rend(); ++it) list = LISPUSH(list, *it);
  int32_t previous = SETOBJLIS(list);
  DELLIS(previous);
}

}  // namespace

bool IsBlockObject(int32_t obj) {
  if (obj < 1) return false;
  const ObjEntry e = ReadObj(obj);
  return e.cls == kBlockClass && (e.type == kFreeBlock || e.type == kOwnedBlock);
}

bool HoldsMembers(int32_t obj) {
  if (obj < 1) return false;
  const ObjEntry e = ReadObj(obj);
  return (e.cls == 3 && e.type == 3) || (e.cls == 2 && e.type == 24) || IsBlockObject(obj);
}

int32_t UnheldMembers(int32_t list) {
  std::unordered_map<int32_t, bool> held;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (HoldsMembers(obj))
      for (int32_t c = GETATT(obj, att::kMembers), member = 0; LISNEXT(c, member) != 0;) held[member] = true;
  std::vector<int32_t> own;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (held.find(obj) == held.end()) own.push_back(obj);
  int32_t result = 0;
  for (auto it = own.rbegin(); it != own.rend(); ++it) result = LISPUSH(result, *it);
  return result;
}

namespace {

// The members that belong in the element list appended to it.
void AppendUnheld(int32_t members) {
  int32_t own = UnheldMembers(members);
  ADDOBJLIS(own);
  DELLIS(own);
}

}  // namespace

void VERBAUFL(const int32_t& block, int32_t& members) {
  members = GETATT(block, att::kMembers);
  Services().ZEIGELEM(block, 0);
  SetActivity(block, -1);
  // The points of a macro-made block's record go with it.
  if (g_macroUse) g_macroUse(ReadObj(block).rec, -1);
  const int32_t owner = GETATT(block, att::kOwner);
  if (owner < 1) return;
  const int32_t opening = FirstOpening(members);
  if (opening > 0) PUTATT(opening, att::kOwner, owner);
  ExchangeDependent(owner, block, opening);
}

void VERBBILD(const int32_t& block) {
  const int32_t members = GETATT(block, att::kMembers);
  DrawList(members, 0);
  OBJLISLOESLIS(members);
  SetActivity(block, 1);
  const int32_t owner = GETATT(block, att::kOwner);
  if (owner >= 1) {
    const int32_t opening = FirstOpening(members);
    if (opening > 0) PUTATT(opening, att::kOwner, block);
    ExchangeDependent(owner, opening, block);
  }
  Services().ZEIGELEM(block, 1);
}

bool TakeBlockSelection(int32_t& list) {
  ReleaseMarkedList(kSelectionSlot, list);
  if (list >= 1) return true;
  Services().MELDUNG(kNothingDefined);
  return false;
}

void VERBLOES(int32_t& list) {
  if (!TakeBlockSelection(list)) return;
  UNDOANF();
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (!IsBlockObject(obj) || OBJAKTIV(obj) == 0) continue;
    int32_t members = 0;
    VERBAUFL(obj, members);
    AppendUnheld(members);
    DrawList(members, 1);
    UNDOPUSH(kUndoBlockDissolved, 0, LISPUSH(0, obj));
  }
  UNDOENDE();
  DELLIS(list);
}

int32_t ElementListPlaces(int32_t members) {
  std::unordered_map<int32_t, int32_t> placeOf;
  int32_t place = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) placeOf.emplace(obj, ++place);
  int32_t places = 0;
  for (int32_t cursor = members, obj = 0; LISNEXT(cursor, obj) != 0;) {
    const auto it = placeOf.find(obj);
    places = LISPUSH(places, it != placeOf.end() ? it->second : 0);
    places = LISPUSH(places, obj);
  }
  return places;
}

// The journal's forming and dissolving steps (7600, 7900).
void UndoServices::BlocksDissolve(int32_t blocks, int32_t places) {
  for (int32_t cursor = blocks, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (!IsBlockObject(obj)) continue;
    int32_t members = 0;
    VERBAUFL(obj, members);
    DrawList(members, 1);
    if (places > 0)
      PutBackInPlace(members, places);
    else
      AppendUnheld(members);
  }
}

void UndoServices::BlocksForm(int32_t blocks) {
  for (int32_t cursor = blocks, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (!IsBlockObject(obj)) continue;
    VERBBILD(obj);
    if (g_macroUse) g_macroUse(ReadObj(obj).rec, 1);
  }
}

void SetBlockMacroUse(BlockMacroUse use) { g_macroUse = use; }

void SETVBLKTIEFE(const int32_t& depth) { g_blockDepth = depth; }
int32_t GETVBLKTIEFE() { return g_blockDepth; }
