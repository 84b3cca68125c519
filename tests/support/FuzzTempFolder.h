#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "tests/support/TempFile.h"

namespace fuzzfolder {

// The user's own folder for the harnesses' folders in the base folder:
// "tirk-fuzz-<uid>", a real folder (not a link) of this user that nobody
// else may enter. Empty when the name is taken by anything else.
inline std::filesystem::path UserFolder(const std::filesystem::path& base) {
  const std::filesystem::path folder = base / ("tirk-fuzz-" + std::to_string(::geteuid()));
  ::mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

// The process a harness folder "<name>.<pid>_XXXXXX" belongs to; 0 for any
// other name.
inline pid_t FolderProcess(const std::string& name) {
  const std::size_t last = name.rfind('_');
  if (last == std::string::npos || last == 0) return 0;
  const std::size_t first = name.rfind('.', last - 1);
  if (first == std::string::npos || first + 1 >= last) return 0;
  pid_t pid = 0;
  for (std::size_t i = first + 1; i < last; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// Removes the harness folders of processes that no longer run: a harness
// that dies (its own abort, a sanitizer's report, a timeout of libFuzzer, a
// killed child of a forking run) cannot remove its folder itself.
inline void RemoveLeftFolders(const std::filesystem::path& userFolder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(userFolder, ec)) {
    const pid_t pid = FolderProcess(entry.path().filename().string());
    if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

// A harness folder of this process in the user's folder of the base folder
// (the temporary folder when base is empty), after the folders left there
// by dead harnesses are gone; a TempDir of the base folder when the user's
// folder cannot be had. Its path is empty when no folder could be made.
inline std::unique_ptr<TempDir> MakeFolder(const std::string& name, std::filesystem::path base) {
  std::error_code ec;
  if (base.empty()) base = std::filesystem::temp_directory_path(ec);
  const std::filesystem::path own = ec ? std::filesystem::path() : UserFolder(base);
  if (own.empty()) return std::make_unique<TempDir>(name, base);
  RemoveLeftFolders(own);
  return std::make_unique<TempDir>(name + "." + std::to_string(::getpid()), own);
}

}  // namespace fuzzfolder

// The folder a fuzz harness writes its inputs into, for the whole run: a
// folder of this process, "<name>.<pid>_XXXXXX", in the user's own
// "tirk-fuzz-<uid>" of the base folder (else of the temporary folder,
// $TMPDIR or /tmp), removed when the process ends; what dead harnesses left
// there goes first (fuzzfolder::MakeFolder). A harness without a folder
// cannot work: it stops.
inline const std::string& FuzzFolder(const char* name, const char* base = nullptr) {
  static const std::unique_ptr<TempDir> folder = fuzzfolder::MakeFolder(name, base ? base : "");
  static const std::string path = folder->Path().empty() ? (std::abort(), std::string()) : folder->Path().string();
  return path;
}
