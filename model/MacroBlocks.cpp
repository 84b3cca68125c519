#include "model/MacroBlocks.h"

#include "kernel/KernelServices.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoBat.h"
#include "model/AoVBlock.h"
#include "resources/StringTable.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "platform/codepage.h"

namespace {

constexpr int32_t kTypeText = 13070;     // "TYP"
constexpr int32_t kSameDesignation = 638;  // parameter 5638: 1 "Nur Gleiche"

std::u16string Text(int32_t handle) {
  std::u16string text;
  if (handle > 0) MemGetCString(handle, text);
  return text;
}

}  // namespace

int GetBlockTypeTexts(int32_t obj, std::u16string& type, std::u16string& designation) {
  type.clear();
  designation.clear();
  const ObjEntry e = ReadObj(obj);
  if (e.type != 22 && e.type != 23) return 0;
  type = tirk::platform::Utf8ToUtf16(std::string(tirk::res::Text(kTypeText)));
  ObjRef blockRef(obj, 0);
  const Ao::VBlock block(&blockRef);
  for (int32_t cursor = block.attributes, member = 0; LISNEXT(cursor, member) != 0;) {
    const ObjEntry m = ReadObj(member);
    if (m.cls != Ao::Bat::kObjClass || m.type != Ao::Bat::kTypeCode) continue;
    ObjRef ref(member, 0);
    const Ao::Bat bat(&ref);
    const std::u16string name = Text(bat.texts[0]);
    if (bat.first == 0) {
      type = name;
    } else if (name == type) {
      designation = Text(bat.texts[2]);
    }
  }
  return 1;
}

void MAKROGLEICH(const int32_t& reference, int32_t& candidates) {
  IDXMARK(reference);
  BEREINLIS(candidates, 1);
  IDXUNMARK(reference);
  std::u16string type, designation;
  if (GetBlockTypeTexts(reference, type, designation) == 0) {
    DELLIS(candidates);
    return;
  }
  const bool sameDesignation = Services().IGTPAR(kSameDesignation) == 1;
  int32_t kept = 0;
  while (candidates > 0) {
    int32_t obj = 0;
    candidates = LISPOP(candidates, obj);
    std::u16string t, d;
    if (obj <= 0 || GetBlockTypeTexts(obj, t, d) == 0 || t != type) continue;
    if (sameDesignation && d != designation) continue;
    kept = LISPUSH(kept, obj);
  }
  REVLIS(kept);
  candidates = kept;
}
