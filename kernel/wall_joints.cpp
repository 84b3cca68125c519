#include "kernel/wall_joints.h"

#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_kinds.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/engine_objects.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/trim_common.h"
#include "kernel/undo_journal.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kWallClass = 2;
constexpr int32_t kChainClass = 3, kChainType = 3;
constexpr int32_t kMirror = 16;

bool IsWall(int32_t obj) {
  if (obj < 1) return false;
  const ObjEntry e = ReadObj(obj);
  return e.cls == kWallClass && e.type == type_code::kWall && e.rec > 0;
}

struct Pair {
  int32_t code = 0, partner = 0;
};

std::vector<Pair> Pairs(int32_t joints) {
  std::vector<Pair> out;
  int32_t cursor = joints, code = 0, partner = 0;
  while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, partner) != 0) out.push_back({code, partner});
  return out;
}

int32_t ListOf(const std::vector<Pair>& pairs) {
  int32_t list = 0;
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    list = LISPUSH(list, it->partner);
    list = LISPUSH(list, it->code);
  }
  return list;
}

// The wall's joints read, changed and written back.
template <class Fn>
void EditJoints(int32_t wall, Fn fn) {
  if (!IsWall(wall)) return;
  const int32_t record = ReadObj(wall).rec;
  WallFields f;
  Records().getWall(record, f);
  std::vector<Pair> pairs = Pairs(f.joins);
  if (!fn(pairs)) return;
  DELLIS(f.joins);
  f.joins = ListOf(pairs);
  Records().updWall(record, f);
}

// Removes every pair (code, partner) of the wall; true when there was one.
bool RemovePairs(int32_t wall, int32_t code, int32_t partner) {
  bool removed = false;
  EditJoints(wall, [&](std::vector<Pair>& pairs) {
    const size_t before = pairs.size();
    std::erase_if(pairs, [&](const Pair& p) { return p.code == code && p.partner == partner; });
    removed = pairs.size() != before;
    return removed;
  });
  return removed;
}

int32_t EdgeList(int32_t wall, int index) {
  if (!IsWall(wall)) return 0;
  WallFields f;
  Records().getWall(ReadObj(wall).rec, f);
  return f.edges[index];
}

// A new run over the walls, hidden first and then shown, so that its walls
// count it once.
int32_t NewChain(const std::vector<int32_t>& walls) {
  int32_t list = 0;
  for (auto it = walls.rbegin(); it != walls.rend(); ++it) list = LISPUSH(list, *it);
  const int32_t chain = Records().putWallRun(list);
  if (chain <= 0) {
    DELLIS(list);
    return 0;
  }
  const ObjEntry e = ReadObj(chain);
  PUTOBJ(chain, e.cls, e.type, 0, e.rec);
  EINOBJ(chain);
  return chain;
}

}  // namespace

void ANSCHLLOES(const int32_t& code, const int32_t& wall, const int32_t& partner, int32_t& out) {
  const int32_t first = code == 1 || code == 2 ? 1 : code == 3 || code == 4 ? 3 : 0;
  for (const int32_t j : {first, first + 1}) {
    std::vector<int32_t> partners;
    EditJoints(wall, [&](std::vector<Pair>& pairs) {
      std::vector<Pair> kept;
      for (const Pair& p : pairs) {
        if (p.code == j && (partner == 0 || p.partner == partner)) partners.push_back(p.partner);
        else kept.push_back(p);
      }
      if (kept.size() == pairs.size()) return false;
      pairs = kept;
      return true;
    });
    for (const int32_t x : partners) {
      RemovePairs(x, j + kMirror, wall);
      out = LISPUSH(out, x);
      out = LISPUSH(out, wall);
      out = LISPUSH(out, j);
    }
  }
}

void ANSCHLNEU(const int32_t& code, const int32_t& a, int32_t& b) {
  if (code <= 0 || !IsWall(a)) return;
  WallFields f;
  Records().getWall(ReadObj(a).rec, f);
  int32_t partner = b;
  if (ANSCHLSUCH(f.joins, code, partner) != 0) {
    b = partner;
    return;
  }
  if (!IsWall(b)) return;
  EditJoints(a, [&](std::vector<Pair>& pairs) {
    pairs.insert(pairs.begin(), {code, b});
    return true;
  });
  EditJoints(b, [&](std::vector<Pair>& pairs) {
    pairs.insert(pairs.begin(), {code + kMirror, a});
    return true;
  });
}

void ANSCHLENTF(const int32_t& code, const int32_t& a, const int32_t& b) {
  RemovePairs(a, code, b);
  RemovePairs(b, code + kMirror, a);
}

int32_t ANSCHLSUCH(const int32_t& joints, const int32_t& code, int32_t& partner) {
  for (const Pair& p : Pairs(joints))
    if (p.code == code && (partner == 0 || p.partner == partner)) {
      partner = p.partner;
      return 1;
    }
  return 0;
}

void ANSCHLLISENTF(int32_t& joints, const int32_t& code, const int32_t& partner) {
  std::vector<Pair> pairs = Pairs(joints);
  std::erase_if(pairs, [&](const Pair& p) { return p.code == code && p.partner == partner; });
  DELLIS(joints);
  joints = ListOf(pairs);
}

void WANDTAUSCHUR(const int32_t& a, const int32_t& b) {
  if (!IsWall(a) || !IsWall(b)) return;
  const ObjEntry ea = ReadObj(a), eb = ReadObj(b);
  WallFields fa, fb;
  Records().getWall(ea.rec, fa);
  Records().getWall(eb.rec, fb);
  std::swap(fa.openings, fb.openings);
  std::swap(fa.joins, fb.joins);
  Records().updWall(ea.rec, fa);
  Records().updWall(eb.rec, fb);
  EINAUSELE(ea.cls, ea.type, ea.rec, 1);
  EINAUSELE(eb.cls, eb.type, eb.rec, -1);
  // The real-time scene shows the faces of the record the wall's number holds.
  const bool shown = OBJAKTIV(b) != 0;
  if (shown) SwitchEngineObjects(b, 1);
  PUTOBJ(a, ea.cls, ea.type, ea.act, eb.rec);
  PUTOBJ(b, eb.cls, eb.type, eb.act, ea.rec);
  if (shown) SwitchEngineObjects(b, 0);
}

void WallTakeOver(int32_t copy, int32_t wall) {
  AUSOBJ(copy);
  WANDTAUSCHUR(copy, wall);
  UNDOPUSH(kUndoWallCopy, LISPUSH(0, wall), LISPUSH(0, copy));
}

void WANDTAUSCH(const int32_t& copy, const int32_t& wall) {
  UNDOANF();
  WallTakeOver(copy, wall);
}

void MZUGTEILEN(const int32_t& end, const int32_t& chain, const int32_t& wall) {
  if (chain <= 0) return;
  const ObjEntry e = ReadObj(chain);
  if (e.cls != kChainClass || e.type != kChainType || e.rec <= 0) return;
  const int32_t members = GETATT(chain, att::kMembers);
  const std::vector<int32_t> walls = ListValues(members);
  if (walls.empty()) return;
  if ((walls.back() == wall && end != 1) || (walls.front() == wall && end == 1)) return;
  int32_t before = 0, after = 0;
  LISTEILEN(members, wall, end == 1 ? 1 : 0, before, after);
  std::vector<int32_t> partA = ListValues(before), partB = ListValues(after);
  DELLIS(before);
  DELLIS(after);
  // A closed run: its first wall's front end edge is its last wall's back one.
  const std::vector<int32_t> front = ListValues(EdgeList(walls.front(), 2)), back = ListValues(EdgeList(walls.back(), 3));
  if (front.size() == 1 && back.size() == 1 && front[0] == back[0]) {
    std::vector<int32_t> order = partB;
    order.insert(order.end(), partA.begin(), partA.end());
    int32_t list = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) list = LISPUSH(list, *it);
    int32_t old = members;
    PUTATT(chain, att::kMembers, list);
    DELLIS(old);
    return;
  }
  AUSOBJ(chain);
  int32_t made = 0;
  for (const std::vector<int32_t>* part : {&partA, &partB}) {
    if (part->empty()) continue;
    const int32_t c = NewChain(*part);
    if (c <= 0) continue;
    ADDOBJ(c);
    LISAPPEND(made, c);
  }
  UNDOPUSH(kUndoReplaced, made, LISPUSH(0, chain));
}

int32_t WallChainOf(int32_t wall) {
  int32_t found = 0;
  int32_t cursor = GETOBJLIS(), obj = 0;
  while (found == 0 && LISNEXT(cursor, obj) != 0) {
    if (obj < 1 || OBJAKTIV(obj) == 0) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == kChainClass && e.type == kChainType && FINDLIS(GETATT(obj, att::kMembers), wall) != 0) found = obj;
  }
  return found;
}

// The kernel's own replay of the wall steps of the journal.
void UndoServices::JointRemove(int32_t code, int32_t wall, int32_t partner) { ANSCHLENTF(code, wall, partner); }
void UndoServices::JointAdd(int32_t code, int32_t wall, int32_t partner) { ANSCHLNEU(code, wall, partner); }
void UndoServices::WallExchange(int32_t copy, int32_t wall) { WANDTAUSCHUR(copy, wall); }
