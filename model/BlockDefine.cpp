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
#include "kernel/kernel_state.h"
#include "kernel/undo_journal.h"
#include "kernel/view_store.h"
#include "model/AoVBlock.h"
#include "model/KernelAccess.h"
#include "model/attributes/BlockAttrElements.h"
#include "model/attributes/BlockAttrTable.h"
#include "store/MemMem.h"

#include <utility>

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

// The list without the objects that another object of it holds as its
// members: those stay inside their holder (the walls of a wall run), and
// the block holds only the holder.
void DropHeldMembers(int32_t& list) {
  const int32_t own = UnheldMembers(list);
  DELLIS(list);
  list = own;
}

}  // namespace

namespace {

constexpr int32_t kParRenewalMode = 608;
constexpr int32_t kParRenewalOwned = 635;

// The renewal in progress: the blocks still to run again, the block whose
// macro runs (replaced at the macro's block start) and its owner, the macro
// record of the last block made meanwhile, the macro view mode and the view
// the switches keep.
struct BlockRenewal {
  int32_t list = 0;
  int32_t toReplace = 0;
  int32_t owner = 0;
  int32_t record = 0;
  int32_t viewMode = 0;
  bool viewKept = false;
  KernelView kept{};
};

BlockRenewal& Renewal() {
  static BlockRenewal renewal;
  return renewal;
}

// A block of the active elements, which leave the drawing, in one undo
// step: a free one, or one on the owner of the opening at the head. The
// list goes to the block, or is freed on error 419.
int32_t MakeBlock(int32_t& active, int32_t& error) {
  error = 0;
  // The openings of the walls go with them.
  AUSWERG(active, 3);
  DropHeldMembers(active);
  const int32_t openings = OpeningsAtHead(active);
  if (openings > 1) {
    error = kOneOpeningOnly;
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
  active = 0;
  if (Renewal().list > 0) Renewal().record = Ao::ByObject<Ao::VBlock>(block).object.macro;
  // Out of the element list, in the owner's dependents in place of the
  // opening, drawn; the undo puts the members back where they stood.
  const int32_t places = ElementListPlaces(GETATT(block, att::kMembers));
  VERBBILD(block);
  ADDOBJ(block);
  UNDOANF();
  UNDOPUSH(kUndoBlockDefined, places, LISPUSH(0, block));
  UNDOENDE();
  return block;
}

// The active objects of the list, each once, in list order.
int32_t ActiveOf(int32_t list) {
  int32_t active = 0;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (obj > 0 && OBJAKTIV(obj) != 0 && FINDLIS(active, obj) == 0) active = LISPUSH(active, obj);
  REVLIS(active);
  return active;
}

}  // namespace

int32_t VERBDEF(int32_t& list) {
  if (list < 1) return 0;
  ReleaseMarkedList(kSelectionSlot, list);
  int32_t active = ActiveOf(list);
  DELLIS(list);
  if (active < 1) {
    Services().MELDUNG(kNothingDefined);
    return 0;
  }
  int32_t error = 0;
  const int32_t block = MakeBlock(active, error);
  if (error != 0) {
    Services().MELDUNG(error);
    return 0;
  }
  // The type went into this block; the next one starts without.
  ATTRTYPRESET();
  return block;
}

void MAKNEULIS(int32_t& list) {
  ReleaseMarkedList(kSelectionSlot, list);
  BlockRenewal& r = Renewal();
  if (r.list > 0) DELLIS(r.list);
  r.list = list;
  REVLIS(r.list);
  list = 0;
  Services().PUTPAR(kParRenewalMode, 0.0);
}

void MAKNEUNAECHST(int32_t& mode, int32_t& data) {
  mode = 0;
  data = 0;
  BlockRenewal& r = Renewal();
  if (r.list < 1) return;
  int32_t block = 0;
  r.list = LISPOP(r.list, block);
  Services().ZEIGELEM(block, kDrawHighlighted);
  const Ao::ByObject<Ao::VBlock> record(block);
  r.toReplace = block;
  BlockSources().MAKDATEN(record.object.macro, data);
  const int32_t renewal = Services().IGTPAR(kParRenewalMode);
  if (renewal == 0) {
    mode = 1;
  } else if (renewal == 1 || renewal == 3) {
    if (renewal == 1) Services().PUTPAR(kParRenewalMode, 0.0);
    mode = 3;
    BlockSources().MAKNEUREC(r.record);
  } else {
    mode = renewal;
  }
  r.viewMode = mode;
  Services().ZEIGELEM(block, kDrawUnhighlighted);
  Services().PUTPAR(kParRenewalOwned, record.object.owner > 0 ? 1.0 : 0.0);
}

void MAKBLOCKANF() {
  BlockRenewal& r = Renewal();
  if (r.toReplace > 0) {
    r.owner = GETATT(r.toReplace, kAttrOwner);
    ANSICHTZURUECK();
    const int32_t mode = std::exchange(r.viewMode, 0);
    Services().ZEIGELEM(r.toReplace, 0);
    r.viewMode = mode;
    ANSICHTBASIS();
    AUSOBJ(r.toReplace);
    UNDOPUSH(kUndoDeleted, LISPUSH(0, r.toReplace), 0);
    r.toReplace = 0;
  }
  ATTRTYPRESET();
  BLOCKANF();
}

void MAKBLOCKENDE(const int32_t& extra) {
  BlockRenewal& r = Renewal();
  int32_t recorded = BLOCKENDE();
  ANSICHTZURUECK();
  const int32_t mode = std::exchange(r.viewMode, 0);
  // The recorded list runs in creation order.
  if (extra > 0) recorded = LISPUSH(recorded, extra);
  int32_t active = ActiveOf(recorded);
  int32_t error = 0;
  if (active > 0) MakeBlock(active, error);
  r.viewMode = mode;
  ANSICHTBASIS();
  if (error != 0) Services().MELDUNG(error);
  DELLIS(recorded);
}

void ANSICHTBASIS() {
  BlockRenewal& r = Renewal();
  if (r.viewMode <= 0) return;
  r.kept = CALLG.view;
  r.viewKept = true;
  int32_t error = 0;
  LESANSDAT(1, error);
}

void ANSICHTZURUECK() {
  BlockRenewal& r = Renewal();
  if (r.viewMode <= 0 || !r.viewKept) return;
  CALLG.view = r.kept;
  r.viewKept = false;
}

void VERBEDIT(int32_t& list) {
  if (!TakeBlockSelection(list)) return;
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
