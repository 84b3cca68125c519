#include "kernel/material_search.h"

#include "app/PathHelpers.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"
#include "store/KernelText.h"
#include "store/kernel_lists.h"
#include "store/MemMem.h"

#include <cwctype>
#include <set>

namespace {

MissingTextureDialogs* g_dialogs = nullptr;

struct Collection {
  int32_t count = 0;
  int32_t names = 0;    // text handles
  int32_t objects = 0;  // areas, cell by cell with names
} g_missing;

constexpr int kNameCapacity = 261;

std::u16string NameOf(int32_t text) {
  char16_t buffer[kNameCapacity];
  MemGetWString(text, buffer, kNameCapacity);
  return buffer;
}

void Empty() {
  int32_t text = 0, obj = 0;
  while (g_missing.names >= 1) {
    g_missing.names = LISPOP(g_missing.names, text);
    MemFreeString(text);
  }
  while (g_missing.objects >= 1) g_missing.objects = LISPOP(g_missing.objects, obj);
  g_missing.count = 0;
}

std::u16string Upper(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& c : out)
    if (c < 0x80) c = static_cast<char16_t>(std::towupper(c));
  return out;
}

}  // namespace

MissingTextureDialogs* SetMissingTextureDialogs(MissingTextureDialogs* dialogs) {
  MissingTextureDialogs* previous = g_dialogs;
  g_dialogs = dialogs;
  return previous;
}

void FLMAPCHECK(const int32_t& areas) {
  int32_t cursor = areas, area = 0;
  while (LISNEXT(cursor, area) != 0) {
    if (area < 1) continue;
    AreaFields f;
    Records().getArea(area, f);
    if (f.material <= 0) continue;
    const AoPar::FlMat m(f.material);
    if (m.texture <= 0) continue;
    const TexturMap map(m.texture);
    const std::string path = map.GetFilePath();
    if (!path.empty() && FileExists(path)) continue;
    int32_t text = 0;
    MemPutWString(text, map.name);
    if (text <= 0) continue;
    ++g_missing.count;
    g_missing.names = LISPUSH(g_missing.names, text);
    g_missing.objects = LISPUSH(g_missing.objects, area);
  }
}

void FlMapCheckList(int32_t areas) { FLMAPCHECK(areas); }

void TexturCheck(int32_t elements) {
  Empty();
  FLLISOP19(elements);
  ResolveMissingTextures();
}

int32_t MissingTextureCount() { return g_missing.count; }

void RenameAreaTexture(int32_t area, const std::u16string& newName) {
  const int32_t material = GETATT(area, 20);
  if (material <= 0) return;
  AoPar::FlMat m(material);
  if (m.texture <= 0) return;
  TexturMap map(m.texture);
  map.Free();
  map.name = newName;
  m.texture = map.Store();
  m.Update();
}

void ResolveMissingTextures() {
  if (g_missing.count < 1) {
    Empty();
    return;
  }
  // The lists were pushed: the first collected entry is the last cell.
  REVLIS(g_missing.names);
  REVLIS(g_missing.objects);
  std::set<std::u16string> distinct;
  for (int32_t cursor = g_missing.names, text = 0; LISNEXT(cursor, text) != 0;) distinct.insert(NameOf(text));
  if (!g_dialogs || !g_dialogs->AskToSearch(static_cast<int32_t>(distinct.size()))) {
    Empty();
    return;
  }
  while (g_missing.names >= 1) {
    int32_t text = 0, obj = 0;
    g_missing.names = LISPOP(g_missing.names, text);
    g_missing.objects = LISPOP(g_missing.objects, obj);
    const std::u16string name = NameOf(text);
    MemFreeString(text);
    std::u16string found;
    const bool ok = g_dialogs->Search(name, found);
    if (ok) {
      found = Upper(found);
      RenameAreaTexture(obj, found);
    }
    // The rest of both lists: entries of the same name are taken (renamed
    // when found), the others keep their order.
    int32_t keptNames = 0, keptObjects = 0;
    while (g_missing.names >= 1) {
      int32_t t = 0, o = 0;
      g_missing.names = LISPOP(g_missing.names, t);
      g_missing.objects = LISPOP(g_missing.objects, o);
      if (NameOf(t) == name) {
        MemFreeString(t);
        if (ok) RenameAreaTexture(o, found);
        continue;
      }
      keptNames = LISPUSH(keptNames, t);
      keptObjects = LISPUSH(keptObjects, o);
    }
    REVLIS(keptNames);
    REVLIS(keptObjects);
    g_missing.names = keptNames;
    g_missing.objects = keptObjects;
    if (!ok) g_dialogs->NotLoaded(name);
  }
  g_missing.count = 0;
}
