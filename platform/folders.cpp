#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirk::platform {

namespace {

std::string EnvAbsolute(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/') return {};
  return v;
}

std::string WithoutTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The folders made for one run go with the process that made them (its
// children, which end through the same exit, leave them).
class RunFolders {
 public:
  void Add(const std::string& folder) {
    std::lock_guard lock(m_mutex);
    m_folders.push_back({folder, ::getpid()});
  }
  ~RunFolders() {
    for (const auto& [folder, maker] : m_folders) {
      if (maker != ::getpid()) continue;
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  }

 private:
  std::mutex m_mutex;
  std::vector<std::pair<std::string, pid_t>> m_folders;
};

RunFolders& FoldersOfThisRun() {
  static RunFolders folders;
  return folders;
}

}  // namespace

std::string UserSettingsFolder() {
  std::string base = EnvAbsolute("XDG_CONFIG_HOME");
  if (base.empty()) {
    std::string home = EnvAbsolute("HOME");
    if (home.empty()) return {};
    base = WithoutTrailingSlash(home) + "/.config";
  }
  return WithoutTrailingSlash(base) + "/Tirk3d";
}

std::string HomeFolder() {
  std::string home = EnvAbsolute("HOME");
  if (home.empty()) {
    const passwd* account = ::getpwuid(::getuid());
    if (account && account->pw_dir && account->pw_dir[0] == '/') home = account->pw_dir;
  }
  return home.empty() ? home : WithoutTrailingSlash(home);
}

std::string DocumentsFolder() {
  const std::string home = HomeFolder();
  if (home.empty()) return home;
  std::string config = EnvAbsolute("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream list(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(list, line)) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    std::error_code ec;
    if (!value.empty() && value[0] == '/' && std::filesystem::is_directory(value, ec))
      return WithoutTrailingSlash(value);
    break;
  }
  return home;
}

std::string ProgramDataFolder() {
  if (const char* v = std::getenv("TIRK_DATA_DIR"); v != nullptr && v[0] != '\0') {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(v, ec);
    return WithoutTrailingSlash(ec ? std::string(v) : p.lexically_normal().string());
  }
  std::string exe = ExecutablePath();
  if (exe.empty()) return {};
  std::filesystem::path p = std::filesystem::path(exe).parent_path() / ".." / "share" / "tirk3d";
  return WithoutTrailingSlash(p.lexically_normal().string());
}

std::string TempFolder() {
  std::string t = EnvAbsolute("TMPDIR");
  // A TMPDIR that names no folder (not made yet, gone, a file) is not one:
  // the system's own serves, as it does for the system's programs, instead
  // of no temporary folder at all.
  struct stat st {};
  if (t.empty() || ::stat(t.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "/tmp";
  return WithoutTrailingSlash(t);
}

bool IsPrivateFolder(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  if (ok && (st.st_mode & 077) != 0) ok = ::fchmod(fd, st.st_mode & 07700) == 0;
  ::close(fd);
  return ok;
}

bool IsFolderOnlyUserWrites(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

namespace {

// Whether the mode lets a user other than the owner write: anyone, or a
// group that is not this user's own primary group.
bool OthersMayWrite(const struct stat& st) {
  return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
}

bool OwnedByUserOrSystem(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

}  // namespace

bool IsFolderOthersCannotChange(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && OwnedByUserOrSystem(st) &&
         !OthersMayWrite(st);
}

bool IsFileOthersCannotChange(const std::string& path) {
  if (path.empty()) return false;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat file {}, dir {};
  if (::lstat(path.c_str(), &file) != 0 || ::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) return false;
  const bool folderSafe = OwnedByUserOrSystem(dir) && !OthersMayWrite(dir);
  // A link names whatever its maker chose: only the user's own folders hold one.
  if (S_ISLNK(file.st_mode)) {
    if (!folderSafe) return false;
    if (::stat(path.c_str(), &file) != 0) return false;
  }
  if (!S_ISREG(file.st_mode) || !OwnedByUserOrSystem(file) || OthersMayWrite(file)) return false;
  if (folderSafe) return true;
  // In a shared folder only the sticky bit keeps others from replacing a
  // file, and then only a file of this user's own.
  return (dir.st_mode & S_ISVTX) != 0 && file.st_uid == ::geteuid();
}

std::string OwnFolderFor(const std::string& folder) {
  if (IsFolderOnlyUserWrites(folder)) return WithoutTrailingSlash(folder);
  return PrivateTempFolder();
}

std::string PrivateTempFolder() {
  static std::mutex mutex;
  static std::string base, folder;
  std::lock_guard lock(mutex);
  const std::string temp = TempFolder();
  if (temp == base && !folder.empty() && IsPrivateFolder(folder)) return folder;
  base = temp;
  const std::string own = temp + "/Tirk3d-" + std::to_string(::geteuid());
  ::mkdir(own.c_str(), 0700);
  if (IsPrivateFolder(own)) {
    folder = own;
    return folder;
  }
  // The name is taken by something that is not ours: a folder of this run.
  std::string fresh = own + "-XXXXXX";
  folder = ::mkdtemp(fresh.data()) != nullptr ? fresh : std::string();
  if (!folder.empty()) FoldersOfThisRun().Add(folder);
  return folder;
}

std::string ExecutablePath() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string CurrentFolder() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : WithoutTrailingSlash(p.string());
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  struct stat st {};
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace tirk::platform
