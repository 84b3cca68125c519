#include "kernel/profile_file.h"

#include "app/SlotPaths.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagic[4] = {'P', 'R', '3', ' '};
constexpr size_t kHeaderBytes = 8;
constexpr size_t kCountAt = 40;
constexpr size_t kEntriesAt = 44;
constexpr size_t kEntryBytes = 24;

// The tree is built for little-endian machines only; the file is little-endian.
static_assert(sizeof(double) == 8);

double DoubleAt(const uint8_t* p) {
  double v = 0.0;
  std::memcpy(&v, p, sizeof v);
  return v;
}
int32_t IntAt(const uint8_t* p) {
  int32_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void PutDouble(std::vector<uint8_t>& out, double v) {
  uint8_t b[8];
  std::memcpy(b, &v, sizeof b);
  out.insert(out.end(), b, b + 8);
}
void PutInt(std::vector<uint8_t>& out, int32_t v) {
  uint8_t b[4];
  std::memcpy(b, &v, sizeof b);
  out.insert(out.end(), b, b + 4);
}

bool LinkIsSound(double link, size_t index) {
  if (!std::isfinite(link) || link != std::floor(link)) return false;
  const double i = static_cast<double>(index);
  return link == 0.0 || link == -i || (link > 0.0 && link < i);
}

}  // namespace

int32_t ParseProfileSection(const uint8_t* data, size_t size, std::vector<ProfileSectionEntry>& entries,
                            ProfileExtent* extent) {
  if (size < kHeaderBytes || std::memcmp(data, kMagic, 4) != 0 || IntAt(data + 4) != 1) return kProfFileHeaderError;
  if (size < kEntriesAt) return kProfFileReadError;
  const int32_t n = IntAt(data + kCountAt);
  if (n > kProfileMaxEntries) return kProfFileTooManyPoints;
  if (n < 0 || size - kEntriesAt < static_cast<size_t>(n) * kEntryBytes) return kProfFileReadError;
  std::vector<ProfileSectionEntry> table(static_cast<size_t>(n));
  for (size_t i = 0; i < table.size(); ++i) {
    const uint8_t* p = data + kEntriesAt + i * kEntryBytes;
    ProfileSectionEntry& e = table[i];
    e = {DoubleAt(p), DoubleAt(p + 8), DoubleAt(p + 16)};
    if (!LinkIsSound(e.link, i + 1) || !std::isfinite(e.x) || !std::isfinite(e.y)) return kProfFileReadError;
  }
  if (extent) *extent = {DoubleAt(data + 8), DoubleAt(data + 16), DoubleAt(data + 24), DoubleAt(data + 32)};
  entries = std::move(table);
  return 0;
}

std::vector<uint8_t> EncodeProfileSection(const ProfileExtent& extent, const std::vector<ProfileSectionEntry>& entries) {
  ProfileExtent e = extent;
  if (std::fabs(e.xmax - e.xmin) < 1e-6) e.xmax = e.xmin + 1e-6;
  if (std::fabs(e.ymax - e.ymin) < 1e-6) e.ymax = e.ymin + 1e-6;
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutInt(out, 1);
  for (double v : {e.xmin, e.ymin, e.xmax, e.ymax}) PutDouble(out, v);
  PutInt(out, static_cast<int32_t>(entries.size()));
  for (const ProfileSectionEntry& s : entries)
    for (double v : {s.link, s.x, s.y}) PutDouble(out, v);
  return out;
}

int32_t ReadProfileSectionFile(const std::filesystem::path& path, std::vector<ProfileSectionEntry>& entries) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return kProfFileMissing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kProfFileOpenError;
  // At most one entry beyond the largest file the reader accepts is read.
  const size_t limit = kEntriesAt + (kProfileMaxEntries + 1) * kEntryBytes;
  std::vector<uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return ParseProfileSection(bytes.data(), bytes.size(), entries);
}

int32_t WriteProfileSectionFile(const std::filesystem::path& path, const ProfileExtent& extent,
                                const std::vector<ProfileSectionEntry>& entries) {
  if (entries.size() > static_cast<size_t>(kProfileMaxWrittenEntries)) return kProfFileTooManyPoints;
  const std::vector<uint8_t> bytes = EncodeProfileSection(extent, entries);
  // A new file of a unique name beside the target (never an existing one or
  // a link), moved over the target once it is complete.
  std::string temp = path.string() + ".~XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return kProfFileOpenError;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  (void)::fchmod(fd, 0644);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return kProfFileWriteError;
  }
  return 0;
}

int32_t CurrentProfileFile(bool create, std::filesystem::path& path) {
  const std::string name = ParamPlainFileName(kProfileNameParam);
  if (name.empty()) return kProfFileBadName;
  const std::string type = ParamPlainFileName(kProfileTypeParam);
  if (type.empty()) return kProfFileBadName;
  const std::string full = MakePfadPath(kProfileFolderSlot, type + "/" + name, ".PR3");
  if (full.empty()) return kProfFileOpenError;
  path = full;
  if (create) {
    std::error_code ec;
    std::filesystem::create_directory(path.parent_path(), ec);
  }
  return 0;
}

void PROFLESEN(int32_t& error) {
  std::filesystem::path path;
  error = CurrentProfileFile(false, path);
  if (error == 0) error = ReadProfileSectionFile(path, ProfileWorkBlock().section);
}
