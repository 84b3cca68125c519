#include "platform/tempname.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tirk::platform {

std::optional<std::string> CreateUniqueTempFile(const std::string& folder, std::string_view prefix) {
  if (folder.empty()) return std::nullopt;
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
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tirk::platform
