#include "platform/tempname.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace tirk::platform {

namespace {

UniqueTempFileHook& Hook() {
  static UniqueTempFileHook hook;
  return hook;
}

}  // namespace

void SetUniqueTempFileHook(UniqueTempFileHook hook) { Hook() = std::move(hook); }

std::optional<UniqueTempFile> OpenUniqueTempFile(const std::string& folder, std::string_view prefix) {
  if (folder.empty()) {
    errno = EINVAL;
    return std::nullopt;
  }
  std::string base = folder;
  if (base.back() != '/') base += '/';
  // Only the first three characters of the prefix count, and a separator in
  // them would move the file out of the folder.
  for (char c : prefix.substr(0, 3)) {
    if (c == '/' || c == '\0') break;
    base += c;
  }
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  unsigned start = static_cast<unsigned>(ticks ^ (ticks >> 16) ^ ::getpid()) & 0xFFFFu;
  for (unsigned i = 0; i < 0x10000u; ++i) {
    unsigned n = (start + i) & 0xFFFFu;
    if (n == 0) continue;  // 0 is not a number the names use
    char num[8];
    std::snprintf(num, sizeof num, "%X", n);
    std::string path = base + num + ".TMP";
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (Hook()) Hook()(path);
      return UniqueTempFile{std::move(path), fd};
    }
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

std::optional<std::string> CreateUniqueTempFile(const std::string& folder, std::string_view prefix) {
  std::optional<UniqueTempFile> made = OpenUniqueTempFile(folder, prefix);
  if (!made) return std::nullopt;
  ::close(made->fd);
  return std::move(made->path);
}

std::FILE* TempFileStream(const UniqueTempFile& made, const char* mode) {
  std::FILE* file = ::fdopen(made.fd, mode);
  if (!file) {
    const int error = errno;
    ::close(made.fd);
    errno = error;
  }
  return file;
}

}  // namespace tirk::platform
