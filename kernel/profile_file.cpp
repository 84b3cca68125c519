#include "kernel/profile_file.h"

#include "app/SlotPaths.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/geometry.h"
#include "kernel/points.h"
#include "kernel/wall_segments.h"
#include "platform/replacefile.h"
#include "store/MemMem.h"

#include <algorithm>
#include <array>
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
  // A read-only file is not replaced.
  if (tirk::platform::IsWriteProtected(path.string())) return kProfFileWriteError;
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

namespace {

struct ContourFigure {
  int32_t first = 0;
  int32_t last = 0;
};

std::array<double, 2> ViewXY(int32_t point) {
  double x = 0.0, y = 0.0, z = 0.0;
  GETPKT(point, x, y, z);
  return {x, y};
}

// Appends the element's contour; false when the entry limit is reached.
bool AppendContour(int32_t element, double x0, double y0, std::vector<ProfileSectionEntry>& entries) {
  std::vector<ContourFigure> figures;
  for (int32_t cursor = GETATT11(element), fig = 0; LISNEXT(cursor, fig) != 0;) {
    int32_t kind = 0, count = 0, points[5] = {};
    double s[3] = {}, e[3] = {}, c[3] = {};
    FIGPKTE(fig, kind, points, count, s, e, c);
    if (count > 0) figures.push_back({points[0], points[count - 1]});
  }
  if (figures.empty()) return true;
  // The plan normal of the outline (Newell): counter-clockwise outlines are
  // written backwards.
  double nz = 0.0;
  std::vector<std::array<double, 2>> ring{ViewXY(figures.front().first)};
  for (const ContourFigure& f : figures) ring.push_back(ViewXY(f.last));
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto& a = ring[i];
    const auto& b = ring[(i + 1) % ring.size()];
    nz += (a[0] - b[0]) * (a[1] + b[1]);
  }
  if (nz > 0.0) {
    std::reverse(figures.begin(), figures.end());
    for (ContourFigure& f : figures) std::swap(f.first, f.last);
  }
  const auto add = [&](double link, int32_t point) {
    if (entries.size() >= static_cast<size_t>(kProfileMaxWrittenEntries)) return false;
    const auto xy = ViewXY(point);
    entries.push_back({link == 0.0 ? -static_cast<double>(entries.size() + 1) : link, xy[0] - x0, xy[1] - y0});
    return true;
  };
  const int32_t firstPoint = figures.front().first;
  if (!add(0.0, firstPoint)) return false;
  const size_t k = entries.size();
  for (const ContourFigure& f : figures)
    if (!add(0.0, f.last)) return false;
  if (PKTGLEICH(figures.back().last, firstPoint) != 0) entries.back().link = static_cast<double>(k);
  if (entries.size() >= static_cast<size_t>(kProfileMaxWrittenEntries)) return false;
  entries.push_back({0.0, 0.0, 0.0});
  return true;
}

}  // namespace

void PROFSCHREIB(const double& x0, const double& y0, const int32_t& elements, int32_t& error) {
  std::vector<ProfileSectionEntry> entries;
  for (int32_t cursor = elements, element = 0; LISNEXT(cursor, element) != 0;)
    if (!AppendContour(element, x0, y0, entries)) {
      error = kProfFileTooManyPoints;
      return;
    }
  std::filesystem::path path;
  error = CurrentProfileFile(true, path);
  if (error != 0) return;
  double box[6] = {};
  Services().ObjListExtentInView(1, elements, box);
  ProfileExtent extent{box[0] - x0, box[1] - y0, box[3] - x0, box[4] - y0};
  if (!(box[0] < 1e20)) {  // nothing measured: the extent of the entries
    extent = {1e300, 1e300, -1e300, -1e300};
    for (const ProfileSectionEntry& e : entries) {
      if (e.link == 0.0) continue;
      extent.xmin = std::min(extent.xmin, e.x), extent.ymin = std::min(extent.ymin, e.y);
      extent.xmax = std::max(extent.xmax, e.x), extent.ymax = std::max(extent.ymax, e.y);
    }
    if (extent.xmin > extent.xmax) extent = {};
  }
  error = WriteProfileSectionFile(path, extent, entries);
}
