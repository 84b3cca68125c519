#include "kernel/trim_common.h"

#include <algorithm>

#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

bool IsWall(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  return e.cls == 2 && e.type == type_code::kWall;
}

}  // namespace

void LISTEILEN(const int32_t& list, const int32_t& value, const int32_t& flag, int32_t& before, int32_t& after) {
  before = after = 0;
  bool seen = false;
  int32_t cursor = list, v = 0;
  while (LISNEXT(cursor, v)) {
    if (v == value && !seen) {
      seen = true;
      if (flag == 1) after = LISPUSH(after, v);
      else before = LISPUSH(before, v);
      continue;
    }
    int32_t& target = seen ? after : before;
    target = LISPUSH(target, v);
  }
  REVLIS(before);
  REVLIS(after);
}

void ReplaceElements(int32_t old, int32_t made) {
  int32_t newWall = 0, cursor = made, obj = 0;
  while (newWall == 0 && LISNEXT(cursor, obj))
    if (IsWall(obj)) newWall = obj;
  // Triples (old owner, dependent, new owner).
  int32_t moved = 0;
  cursor = old;
  while (LISNEXT(cursor, obj)) {
    Services().ZEIGELEM(obj, 0);
    if (newWall > 0 && IsWall(obj)) {
      int32_t c = std::max(GETATT(obj, att::kDependents), 0), dependent = 0;
      while (LISNEXT(c, dependent)) {
        if (dependent <= 0 || GETATT(dependent, att::kOwner) != obj) continue;
        moved = LISPUSH(moved, obj);
        moved = LISPUSH(moved, dependent);
        moved = LISPUSH(moved, newWall);
      }
    }
    AUSOBJ(obj);
  }
  if (moved > 0) {
    // Built head first: it reads (new, dependent, old); applied forwards it
    // must read (old, dependent, new).
    REVLIS(moved);
    UMHAENGLIS(moved);
    REVLIS(moved);
    UNDOPUSH(kUndoRehung, moved, 0);
  }
  cursor = made;
  while (LISNEXT(cursor, obj)) {
    ADDOBJ(obj);
    Services().ZEIGELEM(obj, 1);
  }
  UNDOPUSH(kUndoReplaced, made, old);
}
