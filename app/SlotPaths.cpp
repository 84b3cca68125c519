#include "app/SlotPaths.h"

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "platform/folders.h"
#include "platform/tempname.h"

#include <dlfcn.h>
#include <utility>

namespace {
ParamTextSource g_paramText;

// The text of a file-name parameter. Parameters come from drawing files, so
// their text may not name anything outside the slot's folder.
std::string ParamFileName(int paramId) {
  if (paramId == 0 || !g_paramText) return {};
  std::string name = g_paramText(paramId);
  return IsPlainFileName(name) ? name : std::string();
}
}  // namespace

void SetParamTextSource(ParamTextSource source) { g_paramText = std::move(source); }

std::string ParamPlainFileName(int paramId) { return ParamFileName(paramId); }

std::string ParamText(int paramId) { return paramId != 0 && g_paramText ? g_paramText(paramId) : std::string(); }

std::string MakePfadFileNameW(std::string_view name, int slot) {
  if (slot == kPfadStart) return std::string(name);
  std::string folder = GetPfad(slot);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(name);
}

std::string MakePfadPath(int slot, std::string_view name, std::string_view ext) {
  if (name.empty() || slot == kPfadStart) return {};
  std::string folder = GetPfad(slot);
  if (folder.empty()) return {};
  return MakePath(folder, name, ext);
}

std::string MakePfadPathFromParam(int slot, int paramId, std::string_view ext) {
  return MakePfadPath(slot, ParamFileName(paramId), ext);
}

std::string MakePfadNameFromParam(int slot, int paramId, std::string_view ext) {
  return JoinPath(GetPfad(slot), ParamFileName(paramId), ext);
}

namespace {

std::string TempFolder() {
  std::string folder = GetPfad(kPfadTemp);
  // Before the folder table is filled the program's private folder serves.
  if (folder.empty()) folder = tirk::platform::PrivateTempFolder();
  return folder;
}

}  // namespace

bool MakeTempFileName(std::string_view prefix, std::string& out) {
  std::optional<std::string> path = tirk::platform::CreateUniqueTempFile(TempFolder(), prefix);
  if (!path) return false;
  out = std::move(*path);
  return true;
}

bool MakeTempFile(std::string_view prefix, std::string& path, int& fd) {
  std::optional<tirk::platform::UniqueTempFile> made = tirk::platform::OpenUniqueTempFile(TempFolder(), prefix);
  if (!made) return false;
  path = std::move(made->path);
  fd = made->fd;
  return true;
}

void* LoadProgramLibrary(std::string_view fileName) {
  if (!IsPlainFileName(fileName)) return nullptr;
  std::string path = GetPfad(kPfadProgram) + "/" + std::string(fileName);
  return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
