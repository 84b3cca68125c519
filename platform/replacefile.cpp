#include "platform/replacefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tirk::platform {

void TakePermissions(int fd, const std::string& like) {
  if (fd < 0) return;
  struct stat old {};
  if (::stat(like.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // The group first: a change of group may clear the set-group-id bit. A
    // group this user is not in stays this user's own.
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    }
    ::fchmod(fd, old.st_mode & 07777);
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

bool IsWriteProtected(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return false;
  return ::access(path.c_str(), W_OK) != 0 || (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

int CopyBytesInto(int fd, const std::string& from) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno != 0 ? errno : ENOENT;
  char buffer[1 << 16];
  int error = 0;
  for (ssize_t n; error == 0 && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno != EINTR) error = errno != 0 ? errno : EIO;
      continue;
    }
    for (ssize_t done = 0; error == 0 && done < n;) {
      const ssize_t w = ::write(fd, buffer + done, static_cast<std::size_t>(n - done));
      if (w > 0)
        done += w;
      else if (w == 0 || errno != EINTR)
        error = w == 0 || errno == 0 ? EIO : errno;
    }
  }
  ::close(in);
  return error;
}

void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int ReplaceFileWith(const std::string& path, std::string_view bytes) {
  if (path.empty()) return ENOENT;
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno != 0 ? errno : EIO;
  TakePermissions(fd, path);
  int error = 0;
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w > 0)
      done += static_cast<std::size_t>(w);
    else if (w == 0 || errno != EINTR)
      error = w == 0 || errno == 0 ? EIO : errno;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno != 0 ? errno : EIO;
  if (::close(fd) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno != 0 ? errno : EIO;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolderOf(path);
  return 0;
}

bool RemoveStaleOwnFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A stream still writing it holds its lock.
  const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                     ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool removed = stale && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace tirk::platform
