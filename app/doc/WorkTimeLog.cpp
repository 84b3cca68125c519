#include "app/doc/WorkTimeLog.h"

#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kPfadAbz = 11;
constexpr std::size_t kBlock = 56;
constexpr int32_t kFormatMark = 1;
constexpr int32_t kProgramCode = 3;

void Put32(unsigned char* at, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t Get32(const unsigned char* at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

bool WriteAll(int fd, const unsigned char* data, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t w = pwrite(fd, data, n, at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
    at += w;
  }
  return true;
}

bool ReadAll(int fd, unsigned char* data, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t r = pread(fd, data, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    data += r;
    n -= static_cast<std::size_t>(r);
    at += r;
  }
  return true;
}

std::array<unsigned char, kBlock> Record(int64_t start, int64_t end) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<unsigned char, kBlock> r{};
  std::tm s{}, e{};
  const std::time_t ts = static_cast<std::time_t>(start), te = static_cast<std::time_t>(end);
  localtime_r(&ts, &s);
  localtime_r(&te, &e);
  Put32(&r[0], e.tm_year + 1900);
  std::memcpy(&r[4], months[e.tm_mon], 3);
  std::memcpy(&r[7], days[e.tm_wday], 3);
  Put32(&r[10], s.tm_mday);
  Put32(&r[14], s.tm_hour);
  Put32(&r[18], s.tm_min);
  Put32(&r[22], s.tm_sec);
  Put32(&r[26], e.tm_mday);
  Put32(&r[30], e.tm_hour);
  Put32(&r[34], e.tm_min);
  Put32(&r[38], e.tm_sec);
  Put32(&r[42], kProgramCode);
  Put32(&r[46], static_cast<int32_t>(end - start));
  return r;  // the last six bytes stay 0
}

}  // namespace

std::string WorkTimeLogPath(const std::string& drawingPath) {
  std::string name = drawingPath.substr(drawingPath.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::string folder = GetPfad(kPfadAbz);
  if (folder.empty()) folder = SettingsFolder();
  return folder + "/" + name + ".ABZ";
}

bool WriteWorkTimeLog(const std::string& drawingPath, int64_t start, int64_t end) {
  if (IniIsTirkzeitOn() == 0 || drawingPath.empty() || start == 0) return false;
  const std::string path = WorkTimeLogPath(drawingPath);
  // A link in place of the log is not followed.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = flock(fd, LOCK_EX) == 0;
  std::array<unsigned char, kBlock> header{};
  const off_t size = ok ? lseek(fd, 0, SEEK_END) : -1;
  int32_t mark = kFormatMark, count = 1;
  if (size < 0) {
    ok = false;
  } else if (size == 0) {
    ok = WriteAll(fd, header.data(), header.size(), 0);
  } else if (ReadAll(fd, header.data(), 8, 0)) {
    mark = Get32(&header[0]);
    count = Get32(&header[4]);
    // A damaged count would write far past the end.
    ok = count >= 1 && static_cast<off_t>(count) * static_cast<off_t>(kBlock) <= size;
  } else {
    ok = false;
  }
  if (ok) {
    const std::array<unsigned char, kBlock> record = Record(start, end);
    ok = WriteAll(fd, record.data(), record.size(), static_cast<off_t>(count) * static_cast<off_t>(kBlock));
  }
  if (ok) {
    unsigned char head[8];
    Put32(&head[0], mark);
    Put32(&head[4], count + 1);
    ok = WriteAll(fd, head, sizeof head, 0);
  }
  close(fd);
  return ok;
}
