#include "platform/sharedfile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirk::platform {
namespace {

int Fail(int* outError, int err) {
  if (outError) *outError = err;
  errno = err;
  return err;
}

}  // namespace

std::FILE* OpenShared(const std::filesystem::path& path, const char* mode, int* outError) {
  if (path.empty() || !mode || !*mode) {
    Fail(outError, EINVAL);
    return nullptr;
  }
  // Access from the mode's first letter, as fopen reads it.
  const bool plus = std::strchr(mode, '+') != nullptr;
  const bool exclusive = mode[0] == 'w' && std::strchr(mode, 'x') != nullptr;
  int flags = 0;
  bool truncate = false;
  switch (mode[0]) {
    case 'r':
      flags = plus ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT;
      if (exclusive) flags |= O_EXCL | O_NOFOLLOW;
      truncate = !exclusive;
      break;
    case 'a':
      flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      Fail(outError, EINVAL);
      return nullptr;
  }
  // Share rule: the last of 'r', 'w', 'a', '+' decides.
  bool denyRead = true;
  for (const char* p = mode; *p; ++p) {
    if (*p == 'r') denyRead = false;
    else if (*p == 'w' || *p == 'a' || *p == '+') denyRead = true;
  }
  int fd = -1;
  if (truncate) {
    // A file made by this open is empty already. Truncating it anyway
    // would mark it as rewritten in place, and some file systems then
    // start writing it out on the close, in the writer's time.
    // On any failure the plain open below tells what it tells.
    fd = ::open(path.c_str(), flags | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) truncate = false;
  }
  if (fd < 0) fd = ::open(path.c_str(), flags | O_CLOEXEC, exclusive ? 0600 : 0666);
  if (fd < 0) {
    Fail(outError, errno);
    return nullptr;
  }
  struct stat st {};
  const bool statOk = ::fstat(fd, &st) == 0;
  if (statOk && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fail(outError, EISDIR);
    return nullptr;
  }
  if (::flock(fd, (denyRead ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    int err = errno == EWOULDBLOCK ? EACCES : errno;
    ::close(fd);
    Fail(outError, err);
    return nullptr;
  }
  // Devices and pipes have nothing to truncate.
  if (truncate && statOk && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    int err = errno;
    ::close(fd);
    Fail(outError, err);
    return nullptr;
  }
  // The stream's own mode without the letters only open() needed.
  std::string streamMode;
  for (const char* p = mode; *p; ++p)
    if (*p != 'x') streamMode += *p;
  std::FILE* f = ::fdopen(fd, streamMode.c_str());
  if (!f) {
    int err = errno;
    ::close(fd);
    Fail(outError, err);
    return nullptr;
  }
  if (outError) *outError = 0;
  return f;
}

}  // namespace tirk::platform
