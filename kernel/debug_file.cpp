#include "kernel/debug_file.h"

#include "app/PathTable.h"
#include "kernel/KernelServices.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "store/KernelText.h"

#include <filesystem>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::FILE* g_w10 = nullptr;
std::string g_w10Path;
// The file opened, so that closing with delete removes this file and never
// one that has since taken its name.
dev_t g_w10Dev = 0;
ino_t g_w10Ino = 0;

}  // namespace

std::string KernelDebugFileName(int32_t instance) {
  std::string name = "_OUT3";
  if (instance != 0) name += std::to_string(instance);
  name += ".AUS";
  // The name is fixed: it goes only into a folder only this user writes to. The
  // paths file may point the temporary-files folder at a shared one; the
  // program's private folder serves then.
  const std::string path = MakePfadFileName(kPfadTemp, name);
  const std::string own = tirk::platform::OwnFolderFor(std::filesystem::path(path).parent_path().string());
  return own.empty() ? path : (std::filesystem::path(own) / name).string();
}

void OUTFILENAME(char* buffer, const int32_t& length) {
  const std::string name = W10IsOpen() ? W10Path() : KernelDebugFileName(Services().InstanceNumber());
  WideToFStr(tirk::platform::Utf8ToUtf16(name), buffer, length);
}

bool W10Open(const std::string& path) {
  W10Close(false);
  // Never through a link, and only a plain file of this user with no other
  // name: the folder may be shared. The lock keeps another running program
  // from emptying a file still in use.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
      ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return false;
  }
  g_w10 = ::fdopen(fd, "w");
  if (!g_w10) {
    ::close(fd);
    return false;
  }
  g_w10Path = path;
  g_w10Dev = st.st_dev;
  g_w10Ino = st.st_ino;
  return true;
}

void W10Close(bool deleteFile) {
  if (!g_w10) return;
  struct stat st {};
  if (deleteFile && ::lstat(g_w10Path.c_str(), &st) == 0 && st.st_dev == g_w10Dev && st.st_ino == g_w10Ino)
    ::unlink(g_w10Path.c_str());
  std::fclose(g_w10);
  g_w10 = nullptr;
}

bool W10IsOpen() { return g_w10 != nullptr; }
const std::string& W10Path() { return g_w10Path; }

void W10Line(const char* format, ...) {
  if (!g_w10) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_w10, format, args);
  va_end(args);
  std::fputc('\n', g_w10);
  std::fflush(g_w10);
}
