#include "model/ProfilEdit.h"

#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/profile_file.h"
#include "kernel/undo_journal.h"
#include "model/AoProfil.h"
#include "model/ProfilModule.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <vector>

namespace {

constexpr int32_t kSelectionSlot = 4;

std::vector<int32_t> Profiles(int32_t selection) {
  std::vector<int32_t> out;
  for (int32_t cursor = selection, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == Ao::Profil::kObjClass && e.type == Ao::Profil::kTypeCode && e.act > 0) out.push_back(obj);
  }
  return out;
}

// Takes the selection out of its marker slot; false (and the list freed)
// when it holds no profile.
bool TakeSelection(int32_t& selection, std::vector<int32_t>& profiles) {
  int32_t slotList = 0;
  NIMMMARKLIS(slotList, kSelectionSlot);
  if (slotList > 0 && slotList != selection) DELLIS(slotList);
  profiles = Profiles(selection);
  if (selection > 0) DELLIS(selection);
  selection = 0;
  return !profiles.empty();
}

// The old objects out of the drawing, the new ones in; one undo step.
void Replace(const std::vector<int32_t>& old, int32_t made) {
  int32_t oldList = 0;
  for (auto it = old.rbegin(); it != old.rend(); ++it) oldList = LISPUSH(oldList, *it);
  UNDOANF();
  UNDOPUSH(kUndoReplaced, made, oldList);
  UNDOENDE();
}

}  // namespace

void PROFNEUWAHL(int32_t& selection) {
  std::vector<int32_t> profiles;
  if (!TakeSelection(selection, profiles)) return;
  int32_t error = 0;
  PROFLESEN(error);
  if (error != 0) {
    Services().MELDUNG(error < 10000 ? error + 10000 : error);
    return;
  }
  int32_t made = 0;
  for (const int32_t obj : profiles) {
    const ObjEntry e = ReadObj(obj);
    PROFLESEN(error);
    int32_t zero = 0;
    PKTSETTAG(zero, zero);
    int32_t record = 0;
    PROFNEUDEF(e.rec, record);
    Services().ZEIGELEM(obj, 0);
    AUSOBJ(obj);
    if (record <= 0) continue;
    int32_t fresh = 0;
    NEWOBJ(fresh, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, record);
    ADDOBJ(fresh);
    Services().ZEIGELEM(fresh, 1);
    made = LISPUSH(made, fresh);
  }
  REVLIS(made);
  Replace(profiles, made);
}

void PROFLOESEN(int32_t& selection) {
  std::vector<int32_t> profiles;
  if (!TakeSelection(selection, profiles)) return;
  int32_t zero = 0;
  PKTSETTAG(zero, zero);
  int32_t made = 0;
  for (const int32_t obj : profiles) {
    const ObjEntry e = ReadObj(obj);
    int32_t parts = 0;
    PROFLOES(e.rec, parts);
    Services().ZEIGELEM(obj, 0);
    AUSOBJ(obj);
    for (int32_t cursor = parts, part = 0; LISNEXT(cursor, part) != 0;) {
      ADDOBJ(part);
      Services().ZEIGELEM(part, 1);
      made = LISPUSH(made, part);
    }
    DELLIS(parts);
  }
  REVLIS(made);
  Replace(profiles, made);
}
