#include "model/attributes/BlockAttrElements.h"

#include "app/TextConv.h"
#include "kernel/attribute_type.h"
#include "kernel/block_sources.h"
#include "kernel/object_table.h"
#include "model/AoBat.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/KernelAccess.h"
#include "model/attributes/BlockAttrTable.h"
#include "platform/codepage.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

bool IsKind(int32_t obj, int32_t cls, int32_t type) {
  if (obj < 1) return false;
  const ObjEntry e = ReadObj(obj);
  return e.cls == cls && e.type == type && e.rec > 0;
}

int32_t FirstOf(int32_t list) {
  int32_t value = 0;
  return LISNEXT(list, value) != 0 ? value : 0;
}

int32_t TextHandle(std::u16string_view text) {
  int32_t handle = 0;
  if (!text.empty()) MemPutWString(handle, text);
  return handle;
}

}  // namespace

int32_t CreateBatElement(int32_t kind, std::u16string_view name, std::u16string_view prompt,
                         std::u16string_view value, int32_t flags) {
  return PUTBAT(kind, TextHandle(name), TextHandle(prompt), TextHandle(value), flags);
}

void TakeBatElement(int32_t obj, BlockAttrDef& def) {
  Ao::ByObject<Ao::Bat> bat(obj);
  def.SetName(MemGetString(bat.object.texts[0]));
  def.SetPrompt(MemGetString(bat.object.texts[1]));
  def.SetValue(MemGetString(bat.object.texts[2]));
  def.flags = bat.object.last;
}

void BATFROMLIST(const int32_t& list, const int32_t& upper) {
  BlockAttrSetCount(0);
  BlockAttrSetTypeName(u"");
  int32_t index = 0;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    BlockAttrDef def;
    def.Clear();
    if (IsKind(obj, Ao::Bat::kObjClass, Ao::Bat::kTypeCode)) {
      TakeBatElement(obj, def);
      // Kind 0 holds the type's name.
      const int32_t kind = Ao::ByObject<Ao::Bat>(obj).object.first;
      if (kind == 0) {
        BlockAttrSetTypeName(def.name);
        continue;
      }
      if (kind < 0) continue;
    } else if (IsKind(obj, Ao::ETxt::kObjClass, Ao::ETxt::kTypeCode)) {
      Ao::ByObject<Ao::ETxt> text(obj);
      def.textObject = obj;
      def.flags = text.object.flags;
      const int32_t first = FirstOf(text.object.figureList);
      if (first < 1) continue;
      std::u16string name = text.object.name > 0 ? MemGetString(text.object.name) : std::u16string(u"_");
      std::u16string prompt = text.object.value > 0 ? MemGetString(text.object.value) : name;
      std::u16string value;
      if (IsKind(first, Ao::Text::kObjClass, Ao::Text::kTypeCode)) {
        Ao::ByObject<Ao::Text> line(first);
        value = line.object.String();
      }
      StripMarkChars(value);
      if (upper != 0) {
        if (name == u"_") name = value;
        if (prompt == u"_") prompt = name;
        name = tirk::platform::Utf16ToUpper(name);
      }
      def.SetName(name);
      def.SetPrompt(prompt);
      def.SetValue(value);
    } else {
      continue;
    }
    if (index < kBlockAttrMax) BlockAttrSet(index, def);
    ++index;
  }
}

void BATTOLIST(int32_t& list) {
  list = 0;
  const std::u16string typeName = BlockAttrTypeName();
  if (!typeName.empty()) {
    const int32_t obj = CreateBatElement(0, typeName, u"", u"", 0);
    if (obj > 0) list = LISPUSH(list, obj);
  }
  const int32_t count = BlockAttrCount();
  for (int32_t i = 0; i < count; ++i) {
    BlockAttrDef def;
    BlockAttrGet(i, def);
    if (def.name[0] == u'\0') continue;
    int32_t obj = 0;
    if (def.textObject == 0) {
      obj = CreateBatElement(1, def.name, def.prompt, def.value, def.flags);
    } else if (IsKind(def.textObject, Ao::ETxt::kObjClass, Ao::ETxt::kTypeCode)) {
      Ao::ByObject<Ao::ETxt> old(def.textObject);
      Ao::ETxt image = old.object;
      image.name = TextHandle(def.name);
      image.value = TextHandle(def.prompt);
      image.flags = def.flags;
      image.figureList = 0;
      const int32_t first = FirstOf(old.object.figureList);
      if (first > 0) {
        int32_t copy = 0;
        DUPOBJ(first, copy);
        if (copy > 0 && IsKind(copy, Ao::Text::kObjClass, Ao::Text::kTypeCode)) {
          // The copy's characters go into a block of its own; the old
          // text keeps its block.
          Ao::ByObject<Ao::Text> line(copy);
          line.object.StoreChars(def.value);
          line.object.Update();
        }
        if (copy > 0) image.figureList = LISPUSH(0, copy);
      }
      obj = image.Insert();
    }
    if (obj > 0) list = LISPUSH(list, obj);
  }
  REVLIS(list);
}

namespace {

class TableBlockSources : public BlockSourceServices {
 public:
  void ATTRLISTE(int32_t& list) override { BATTOLIST(list); }
};

}  // namespace

void InstallBlockAttributeSource() {
  static TableBlockSources sources;
  SetBlockSources(&sources);
  // The kernel's type reset empties the table with the name.
  SetAttributeListReset([] { BlockAttrSetCount(0); });
}
