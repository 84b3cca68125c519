#include "commands/Cmd_SICH_ZNEU.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "app/ErrorReport.h"
#include "commands/GraphikInput.h"
#include "graphics/VisitorView.h"
#include "graphics/ZngDescriptorState.h"
#include "kernel/views.h"
#include "model/AGeschossTabelle.h"
#include "model/StoreyTables.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/ZngDescriptor.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kPrompt = 13300;
constexpr int32_t kFloorPlanKind = 5;
constexpr int32_t kParRepresentation = 5066;
constexpr int32_t kMsgBadName = 10002;

// The storey heights a drawing was saved with, set into the working storey
// (entry 1 of the current table while the run lasts).
void ApplyStoreyOf(const ZngDescriptor& d, AGeschossTabelle& table, const AGeschoss& working) {
  AGeschoss storey = working;
  if (d.viewKind == kFloorPlanKind) {
    storey.floorLevel = d.storeyHeight2;
    storey.sectionHeight = d.storeyHeight1;
  } else if (d.storeyIndex > 0) {
    storey.floorLevel = d.storeyHeight2;
  } else {
    table.SetCurrent(0);
    return;
  }
  table.SetGeschoss(1, storey);
  table.SetCurrent(1);
  // The 3D band below and above the section height as it was saved.
  if (d.viewKind == kFloorPlanKind) {
    g_StoreySectionRange[0] = d.tableValue1;
    g_StoreySectionRange[1] = d.tableValue2;
  }
}

// The names compared in capitals, umlauts too.
std::u16string Upper(const std::string& text) { return tirk::platform::Utf16ToUpper(tirk::platform::Utf8ToUtf16(text)); }

}  // namespace

std::string StoredDrawingPathOnDisk(const std::string& stored) {
  namespace fs = std::filesystem;
  const fs::path path(stored);
  fs::path resolved = path.root_path();
  bool onDisk = true;
  const fs::path relative = path.relative_path();
  for (const fs::path& element : relative) {
    const std::string part = element.string();
    if (onDisk) {
      const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
      std::error_code ec;
      if (fs::exists(folder / part, ec)) {
        resolved /= part;
        continue;
      }
      const std::u16string wanted = Upper(part);
      bool found = false;
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (Upper(name) == wanted) {
          resolved /= name;
          found = true;
          break;
        }
      }
      if (found) continue;
      onDisk = false;
    }
    resolved /= part;
  }
  if (!onDisk && resolved.has_extension()) {
    std::string ext = resolved.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    resolved.replace_extension(ext);
  }
  return resolved.string();
}

bool IsRenewablePath(const std::string& path) {
  const std::filesystem::path p(path);
  if (!p.is_absolute() || !p.has_filename()) return false;
  for (const std::filesystem::path& part : p.relative_path())
    if (part == "." || part == "..") return false;
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".2d";
}

Cmd_SICH_ZNEU::Cmd_SICH_ZNEU() : Cmd_SICH_2DZ(1306) {
  prompt = tirk::res::Text16(kPrompt);
  quiet = 1;
}

int32_t Cmd_SICH_ZNEU::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  // Every start chooses all stored drawings.
  for (int32_t cursor = GETZNGLIS(), handle = 0; LISNEXT(cursor, handle) != 0;) {
    ZngDescriptor d;
    if (!d.Load(handle)) continue;
    d.reserved = 1;
    d.Store();
  }
  return Cmd_SICH_2DZ::Start(view, previous, restart);
}

int32_t Cmd_SICH_ZNEU::Execute(GraphikInput& view) {
  int32_t saved = 0;
  MakeZngDescriptor(saved, 1);
  // The descriptor keeps a floor plan's representation as 3: the user's
  // value is given back as it was.
  const Parameter* representation = FindParameter(kParRepresentation);
  const int32_t userRepresentation = representation ? representation->GetInt() : 0;
  AGeschossTabelle* table = g_CurStoreyTable;
  const int32_t tableIndex = GetCurStoreyTableIndex();
  // The working storey carries the saved floor level and section height but
  // not the band the drawing was made with: the renewed drawings are not
  // restricted to a band, as none would be the saved one.
  std::optional<StoreyBandSuspension> noBand;
  noBand.emplace();
  AGeschossTabelle kept;
  int32_t keptCurrent = 0;
  double keptRange[2] = {g_StoreySectionRange[0], g_StoreySectionRange[1]};
  AGeschoss working;
  if (table) {
    kept = *table;
    keptCurrent = table->GetCurrent();
    working = *table->GetGeschoss(table->GetCount() > 1 ? 1 : 0);
    // The working table: "Alles" and the one working storey.
    AGeschossTabelle run;
    run.SetName(table->GetName());
    run.Add(&working, true);
    *table = run;
  }
  std::vector<int32_t> handles;
  for (int32_t cursor = GETZNGLIS(), handle = 0; LISNEXT(cursor, handle) != 0;) handles.push_back(handle);
  for (const int32_t handle : handles) {
    ZngDescriptor d;
    if (!d.Load(handle) || d.reserved != 1) continue;
    filePath = d.name.empty() ? std::string() : StoredDrawingPathOnDisk(tirk::platform::Utf16ToUtf8(d.name));
    ApplyZngDescriptor(d);
    if (table) ApplyStoreyOf(d, *table, working);
    ANSINIT(0);
    if (!filePath.empty() && !IsRenewablePath(filePath)) {
      ShowError(nullptr, kMsgBadName, 0, filePath);
    } else if (!filePath.empty()) {
      SaveDrawing(&view, filePath);
    }
    view.ShowStatus(u"");
    filePath.clear();
  }
  noBand.reset();
  if (table) {
    *table = kept;
    SelectStoreyTable(tableIndex);
    table->SetCurrent(keptCurrent);
    g_StoreySectionRange[0] = keptRange[0];
    g_StoreySectionRange[1] = keptRange[1];
  }
  ZngDescriptor before;
  if (before.Load(saved)) {
    ApplyZngDescriptor(before);
    before.Free();
  } else if (saved > 0) {
    MemFreeBytes(saved);
  }
  if (Parameter* p = FindParameter(kParRepresentation)) p->SetInt(userRepresentation);
  ANSINIT(1);
  view.PostCommand(kRedraw);
  return 1;
}
