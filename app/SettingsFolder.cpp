#include "app/SettingsFolder.h"

#include "app/PathHelpers.h"
#include "platform/folders.h"
#include "platform/profile.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>

std::string ProgramIniPath;
std::string SharedIniPath;
std::string DxfImportSettingsName;
std::string DxfExportSettingsName;
std::string ProductName;
std::string PrototypeDrawingName;

tirk::platform::OsVersionInfo OsVersion;
tirk::platform::SystemInfoRecord SystemInfo = tirk::platform::QuerySystemInfo();

namespace {
constexpr int32_t kInitialStoreMiB = 4;
constexpr uint32_t kDefaultStoreMiB = 256;
constexpr uint32_t kMinStoreMiB = 8;
constexpr uint32_t kMaxStoreMiB = 768;
constexpr uint32_t kMiB = 1048576;

bool g_settingsInitialised = false;
// Why the settings folder could not be made at the first start (0: it was).
int g_folderError = 0;

// Anything under the name, also a link that leads nowhere: the user's.
bool NameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Copies source to target only when target does not exist, and never leaves a
// half-written target behind: the copy is made beside it and linked in place.
void CopyIfMissing(const std::string& source, const std::string& target) {
  std::string tmp = target + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return;
  ::close(fd);
  std::error_code ec;
  std::filesystem::copy_file(source, tmp, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) {
    ::chmod(tmp.c_str(), 0644);
    if (::link(tmp.c_str(), target.c_str()) != 0 && !NameTaken(target)) {
      // A file system without hard links: rename is the next best.
      if (::rename(tmp.c_str(), target.c_str()) == 0) return;
    }
  }
  ::unlink(tmp.c_str());
}
}  // namespace

int32_t InitialStoreMemory = kInitialStoreMiB;
uint32_t MaxStoreMemory = kDefaultStoreMiB;

std::string SettingsFolder() {
  std::string folder = tirk::platform::UserSettingsFolder();
  // No home folder to be found: the settings live in the program's private
  // temporary folder for this run.
  if (folder.empty()) folder = tirk::platform::PrivateTempFolder();
  return folder;
}

void CopyDefaultSettingsFile(std::string_view name) {
  if (!IsPlainFileName(name)) return;
  std::string target = SettingsFolder();
  if (target.empty()) return;
  AppendPathPart(target, name);
  if (NameTaken(target)) return;
  std::string source = tirk::platform::ProgramDataFolder();
  if (source.empty()) return;
  AppendPathPart(source, name);
  if (FileExists(source)) CopyIfMissing(source, target);
}

std::string FindSettingsFile(std::string_view name) {
  std::string user = SettingsFolder();
  if (!user.empty() && FileExists(AppendPathPart(user, name))) return user;
  std::string program = tirk::platform::ProgramDataFolder();
  AppendPathPart(program, name);
  return program;
}

int SettingsFolderError() { return g_folderError; }

void InitSettingsFiles() {
  if (g_settingsInitialised) return;
  g_folderError = 0;
  OsVersion = tirk::platform::QueryOsVersion();
  std::string folder = SettingsFolder();
  if (!folder.empty() && !FolderExists(folder)) {
    // ~/.config may not exist yet on a new account; a failure is ignored here
    // and leaves every setting at its default.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    g_folderError = ec.value();
  }
  CopyDefaultSettingsFile(kSharedIniName);
  CopyDefaultSettingsFile(kProgramIniName);
  g_settingsInitialised = true;

  // No folder at all: no settings file is read or written (and none lands
  // in the current folder).
  SharedIniPath.clear();
  ProgramIniPath.clear();
  if (!folder.empty()) {
    SharedIniPath = folder;
    AppendPathPart(SharedIniPath, kSharedIniName);
    ProgramIniPath = folder;
    AppendPathPart(ProgramIniPath, kProgramIniName);
    tirk::platform::ProfileMendDamage(SharedIniPath);
    tirk::platform::ProfileMendDamage(ProgramIniPath);
  }
  DxfImportSettingsName = "dxf3d.set";
  DxfExportSettingsName = "3ddxf.set";
  ProductName = "Tirk3d";
  PrototypeDrawingName = "Tirk3d.3d";

  SystemInfo = tirk::platform::QuerySystemInfo();

  // Taken as unsigned, as it always was: a negative entry gives the largest budget.
  uint32_t mib = static_cast<uint32_t>(
      tirk::platform::ProfileGetInt(ProgramIniPath, "Einstellungen", "Memory3D", static_cast<int32_t>(MaxStoreMemory)));
  if (mib <= kMinStoreMiB) mib = kMinStoreMiB;
  if (mib >= kMaxStoreMiB) mib = kMaxStoreMiB;
  MaxStoreMemory = mib * kMiB;
  InitialStoreMemory = static_cast<int32_t>(kInitialStoreMiB * kMiB);
}

void ResetSettingsFilesForTest() {
  g_settingsInitialised = false;
  g_folderError = 0;
  ProgramIniPath.clear();
  SharedIniPath.clear();
  DxfImportSettingsName.clear();
  DxfExportSettingsName.clear();
  ProductName.clear();
  PrototypeDrawingName.clear();
  InitialStoreMemory = kInitialStoreMiB;
  MaxStoreMemory = kDefaultStoreMiB;
  tirk::platform::ProfileDropCache();
}
