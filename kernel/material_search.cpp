#include "kernel/material_search.h"

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/MessageService.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"
#include "store/KernelText.h"
#include "store/kernel_lists.h"
#include "store/MemMem.h"

#include <cwctype>
#include <filesystem>
#include <set>
#include <system_error>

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

constexpr int kMsgAskToSearch = 13601;    // "%d Textur(en) nicht gefunden!..."
constexpr int kMsgSearchTitle = 13602;    // "Suche nach Datei %s"
constexpr int kMsgNotLoaded = 10316;      // "Warnung ST002:\nTextur %s nicht geladen!"

class StandardDialogs : public MissingTextureDialogs {
 public:
  bool AskToSearch(int32_t distinctNames) override {
    return AskYesNoCancelId(kBoxYes, kMsgAskToSearch, static_cast<int>(distinctNames)) == kBoxYes;
  }

  bool Search(const std::u16string& name, std::u16string& newName) override {
    const std::string folder = GetPfad(kTextureSlot);
    const std::string file = tirk::platform::Utf16ToUtf8(name) + ".MAP";
    FileDialogRequest request;
    request.type = 1;
    request.title = FormatText(kMsgSearchTitle, file);
    request.defaultExt = "map";
    request.filter = GetPfadFilter(kTextureSlot);
    request.folder = folder;
    request.fileName = file;
    const bool chosen = RunFileDialog(request) == 1;
    ClearPendingError();
    if (!chosen || folder.empty()) return false;
    namespace fs = std::filesystem;
    const fs::path picked = fs::path(request.folder) / request.fileName;
    std::string stem = picked.stem().string();
    if (stem.empty()) return false;
    for (char& c : stem)
      if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The map keeps a plain name: the picture must lie in the texture folder
    // under the name the search gives it (upper case).
    const fs::path target = fs::path(folder) / (stem + ".MAP");
    std::error_code error;
    if (!fs::equivalent(picked, target, error)) {
      error.clear();
      if (fs::exists(target, error) || !fs::copy_file(picked, target, fs::copy_options::none, error)) return false;
    }
    newName = tirk::platform::Utf8ToUtf16(stem);
    return true;
  }

  void NotLoaded(const std::u16string& name) override {
    SetPendingError(kMsgNotLoaded, 0, tirk::platform::Utf16ToUtf8(name));
    ShowPendingError();
  }

 private:
  // The table's text with its "%s" replaced by the value.
  static std::string FormatText(int id, const std::string& value) {
    std::string text(tirk::res::Text(id));
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
  }
};

}  // namespace

MissingTextureDialogs& StandardMissingTextureDialogs() {
  static StandardDialogs dialogs;
  return dialogs;
}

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

int32_t TexturCheck(int32_t elements, const std::vector<int32_t>& symbolLists) {
  Empty();
  // Without a material that names a map no area can miss its picture: the
  // walks over the whole drawing are left out.
  if (!AoPar::TexturedMaterialsMayExist()) return ResolveMissingTextures();
  FLLISOP19(elements);
  for (const int32_t list : symbolLists) FLLISOP19(list);
  return ResolveMissingTextures();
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

int32_t ResolveMissingTextures() {
  if (g_missing.count < 1) {
    Empty();
    return 0;
  }
  // The lists were pushed: the first collected entry is the last cell.
  REVLIS(g_missing.names);
  REVLIS(g_missing.objects);
  std::set<std::u16string> distinct;
  for (int32_t cursor = g_missing.names, text = 0; LISNEXT(cursor, text) != 0;) distinct.insert(NameOf(text));
  if (!g_dialogs || !g_dialogs->AskToSearch(static_cast<int32_t>(distinct.size()))) {
    Empty();
    return 0;
  }
  int32_t renamed = 0;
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
      ++renamed;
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
        if (ok) {
          RenameAreaTexture(o, found);
          ++renamed;
        }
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
  return renamed;
}
