#include "model/BlockDefine.h"

#include "kernel/KernelServices.h"
#include "kernel/attribute_type.h"
#include "kernel/attributes.h"
#include "kernel/block_forming.h"
#include "kernel/block_sources.h"
#include "kernel/copy_move.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoVBlock.h"
#include "model/attributes/BlockAttrElements.h"
#include "model/attributes/BlockAttrTable.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kNothingDefined = 6;
constexpr int32_t kOneOpeningOnly = 419;
constexpr int32_t kAttrOwner = 8;
constexpr int32_t kAttrValues = 19;
constexpr int32_t kDrawHighlighted = 2;
constexpr int32_t kDrawUnhighlighted = 3;

// The openings at the head of the list: an owned block counts 2.
int32_t OpeningsAtHead(int32_t list) {
  int32_t count = 0;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (HAENGTYP(e.cls, e.type) == 0) break;
    count += e.cls == Ao::VBlock::kObjClass ? 2 : 1;
  }
  return count;
}

}  // namespace

int32_t VERBDEF(int32_t& list) {
  if (list < 1) return 0;
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSelectionSlot);
  if (marked > 0 && marked != list) DELLIS(marked);
  int32_t active = 0;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (obj > 0 && OBJAKTIV(obj) != 0 && FINDLIS(active, obj) == 0) active = LISPUSH(active, obj);
  REVLIS(active);
  DELLIS(list);
  if (active < 1) {
    Services().MELDUNG(kNothingDefined);
    return 0;
  }
  // The openings of the walls go with them.
  AUSWERG(active, 3);
  const int32_t openings = OpeningsAtHead(active);
  if (openings > 1) {
    Services().MELDUNG(kOneOpeningOnly);
    DELLIS(active);
    return 0;
  }
  for (int32_t cursor = active, obj = 0; LISNEXT(cursor, obj) != 0;) Services().ZEIGELEM(obj, 0);
  int32_t block = 0;
  if (openings == 1) {
    // The owner's dependents take the block in the opening's place in
    // VERBBILD, which a redo runs as well.
    const int32_t owner = GETATT(LISVAL(active), kAttrOwner);
    int32_t attributes = 0, macro = 0;
    BlockSources().ATTRLISTE(attributes);
    BlockSources().MAKROATM(active, macro);
    PUTVBLK(block, active, attributes, macro, owner, 0);
  } else {
    VBLKNEU(active, block);
  }
  // Out of the element list, in the owner's dependents in place of the opening, drawn.
  VERBBILD(block);
  ADDOBJ(block);
  UNDOANF();
  UNDOPUSH(kUndoBlockDefined, 0, LISPUSH(0, block));
  UNDOENDE();
  // The type went into this block; the next one starts without.
  ATTRTYPRESET();
  return block;
}

void VERBEDIT(int32_t& list) {
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSelectionSlot);
  if (marked > 0 && marked != list) DELLIS(marked);
  if (list < 1) {
    Services().MELDUNG(kNothingDefined);
    return;
  }
  UNDOANF();
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    Services().ZEIGELEM(obj, kDrawHighlighted);
    BATSAVE();
    const int32_t previous = GETATT(obj, kAttrValues);
    BATFROMLIST(previous, 0);
    const bool confirmed = BATDIALOG() == 1;
    if (confirmed) {
      int32_t values = 0;
      BATTOLIST(values);
      PUTATT(obj, kAttrValues, values);
    }
    BATRESTORE();
    Services().ZEIGELEM(obj, kDrawUnhighlighted);
    // The previous list stays with the journal, which gives it back on undo.
    if (confirmed) UNDOPUSH(kUndoAttributeBlock, 0, LISPUSH(LISPUSH(0, previous), obj));
  }
  UNDOENDE();
  DELLIS(list);
}
