#include "kernel/hatch_patterns.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

namespace {

constexpr int32_t kMsgMissing = 10095;
constexpr int32_t kMsgLoad = 10227;
constexpr int32_t kMsgTag = 10228;
constexpr int32_t kMsgVersion = 10229;
constexpr long kLineRecord = 92;
constexpr long kPathRecord = 113;
constexpr long kTileRecord = 540;

struct PatternFiles {
  std::FILE* lines = nullptr;
  std::FILE* paths = nullptr;
  std::FILE* tiles = nullptr;
  int32_t highestPath = 80;
  int32_t highestTile = 105;
};
PatternFiles files;
HatchPattern current;

int32_t Int32At(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
double DoubleAt(const unsigned char* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
float FloatAt(const unsigned char* p) {
  const uint32_t bits = static_cast<uint32_t>(Int32At(p));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool ReadAt(std::FILE* f, long offset, unsigned char* out, size_t n) {
  return f && offset >= 0 && std::fseek(f, offset, SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

void Close(std::FILE*& f) {
  if (f) std::fclose(f);
  f = nullptr;
}

// Opens one file and checks its header; 0 or the failure's message id.
int32_t OpenOne(const char* name, std::FILE*& out, int32_t& value, std::string& path) {
  const std::string folder = GetPfad(kPfadProgram);
  path = FindFileNoCase(folder, name);
  if (path.empty()) path = folder + "/" + name;
  value = 0;
  if (!FileExists(path)) return kMsgMissing;
  out = std::fopen(path.c_str(), "rb");
  if (!out) return kMsgLoad;
  unsigned char head[12];
  const bool lines = std::strcmp(name, "VOVU2D.SCR") == 0;
  if (!ReadAt(out, 0, head, lines ? 8 : 12)) return kMsgLoad;
  if (lines) {
    const int32_t version = Int32At(head), count = Int32At(head + 4);
    if (version != 1) {
      value = version;
      return kMsgVersion;
    }
    if (count != kLinePatternCount) {
      // Negated in 64 bits: the lowest count has no 32-bit negative.
      value = static_cast<int32_t>(-static_cast<int64_t>(count));
      return kMsgVersion;
    }
    return 0;
  }
  const char* tag = name[9] == '1' ? "SC1 " : "SC2 ";
  if (std::memcmp(head, tag, 4) != 0) return kMsgTag;
  const int32_t version = Int32At(head + 4), highest = Int32At(head + 8);
  if (version >= 2) {
    value = version;
    return kMsgVersion;
  }
  const bool paths = name[9] == '1';
  int32_t& kept = paths ? files.highestPath : files.highestTile;
  // A number below 1 keeps the default.
  const int32_t taken = highest >= 1 ? highest : kept;
  // The highest number must be one the file holds: pattern n lies in
  // record n - 50 (paths) or n - 100 (tiles), after the header's record. A
  // file that holds fewer (cut short, or its number made up) is refused, so
  // no pattern choice is made longer than the patterns there are.
  const long record = paths ? kPathRecord : kTileRecord;
  const int32_t first = paths ? 50 : 100;
  if (std::fseek(out, 0, SEEK_END) != 0) return kMsgLoad;
  const long size = std::ftell(out);
  if (size < 0) return kMsgLoad;
  // The whole pattern records after the header's (a file of the header alone holds none).
  const int64_t held = std::max<int64_t>(size / record - 1, 0);
  if (static_cast<int64_t>(taken) - first > held) {
    value = taken;
    return kMsgLoad;
  }
  kept = taken;
  return 0;
}

}  // namespace

void OpenHatchPatternFiles(int32_t& status) {
  struct Entry {
    const char* name;
    std::FILE** file;
  };
  const Entry entries[] = {{"VOVU2D.SCR", &files.lines}, {"VOVU2D.SC1", &files.paths}, {"VOVU2D.SC2", &files.tiles}};
  status = 0;
  files.highestPath = 80;
  files.highestTile = 105;
  for (const Entry& e : entries) {
    Close(*e.file);
    int32_t value = 0;
    std::string path;
    status = OpenOne(e.name, *e.file, value, path);
    if (status != 0) {
      SetPendingError(status, value, path);
      Close(*e.file);
      return;
    }
  }
}

void CloseHatchPatternFiles() {
  Close(files.tiles);
  Close(files.paths);
  Close(files.lines);
}

int32_t IsLinePatternNumber(int32_t n) { return n > 0 && n <= kLinePatternCount ? 1 : 0; }
int32_t IsPathPatternNumber(int32_t n) { return n > 50 && n <= files.highestPath ? 1 : 0; }
int32_t IsTilePatternNumber(int32_t n) { return n > 100 && n <= files.highestTile ? 1 : 0; }

void GetHatchPatternCounts(int32_t& lines, int32_t& paths, int32_t& tiles) {
  lines = kLinePatternCount + 1;
  // A highest number below its range selects no pattern of the kind.
  paths = std::max(files.highestPath - 50, 0);
  tiles = std::max(files.highestTile - 100, 0);
}

int32_t ReadHatchPattern(int32_t n) {
  current.familyCount = 0;
  if (n == 0) {
    HatchLineFamily solid;
    solid.dashCount = 1;
    solid.dashes[0] = 1e20;
    solid.period = 1e20;
    current.families[0] = solid;
    current.familyCount = 1;
    return 1;
  }
  if (!files.lines || n < 1) return 0;
  unsigned char rec[kLineRecord];
  if (!ReadAt(files.lines, ((n - 1) / 20 + 1) * kLineRecord, rec, 80)) return 0;
  const int32_t h = Int32At(rec + 4 * ((n - 1) % 20));
  if (h < 1 || !ReadAt(files.lines, (h - 1) * kLineRecord, rec, 8)) return 0;
  int32_t families = Int32At(rec + 4);
  if (families > kMaxHatchFamilies) families = kMaxHatchFamilies;
  if (families < 0) families = 0;
  for (int32_t i = 0; i < families; ++i) {
    if (!ReadAt(files.lines, (h + i) * kLineRecord, rec, kLineRecord)) {
      current.familyCount = 0;
      return 0;
    }
    HatchLineFamily& f = current.families[i];
    f.angle = DoubleAt(rec) * std::numbers::pi / 180.0;
    f.x0 = DoubleAt(rec + 8);
    f.y0 = DoubleAt(rec + 16);
    f.dx = DoubleAt(rec + 24);
    f.dy = std::fabs(DoubleAt(rec + 32));
    f.dashCount = Int32At(rec + 40);
    // Only six lengths are stored: a larger count is taken as six.
    if (f.dashCount > 6) f.dashCount = 6;
    if (f.dashCount < 0) f.dashCount = 0;
    f.period = 0;
    for (int k = 0; k < 6; ++k) f.dashes[k] = DoubleAt(rec + 44 + 8 * k);
    for (int k = 0; k < f.dashCount; ++k) f.period += std::fabs(f.dashes[k]);
    // A value that is no number (an angle beyond the largest number of
    // degrees among them) damages the record: it reads as empty, as a path
    // or tile record does; drawn, its turn would leave the outline no number.
    bool finite = std::isfinite(f.angle) && std::isfinite(f.x0) && std::isfinite(f.y0) && std::isfinite(f.dx) &&
                  std::isfinite(f.dy) && std::isfinite(f.period);
    for (int k = 0; k < 6; ++k) finite = finite && std::isfinite(f.dashes[k]);
    if (!finite) {
      current.familyCount = 0;
      return 0;
    }
  }
  current.familyCount = families;
  return families;
}

void GetHatchLineFamily(int32_t i, HatchLineFamily& out) {
  if (i >= 0 && i < current.familyCount) out = current.families[i];
}

void ReadPathPattern(int32_t n, PathPattern& out) {
  out = PathPattern{};
  unsigned char rec[kPathRecord];
  if (!ReadAt(files.paths, static_cast<long>(n) * kPathRecord - 5650, rec, 9 + 26 * 4)) return;
  while (out.commandCount < 9 && rec[out.commandCount] != 0) ++out.commandCount;
  std::memcpy(out.commands, rec, 9);
  for (int i = 0; i < 13; ++i) {
    const double x = FloatAt(rec + 9 + 8 * i), y = FloatAt(rec + 13 + 8 * i);
    if (!(x >= 0)) break;
    // A point that is no number damages the record: it reads as empty.
    if (!std::isfinite(x) || !std::isfinite(y)) {
      out = PathPattern{};
      return;
    }
    out.points[i][0] = x;
    out.points[i][1] = y;
    out.pointCount = i + 1;
  }
  if (out.pointCount > 0) out.period = out.points[out.pointCount - 1][0];
}

void ReadTilePattern(int32_t n, TilePattern& out) {
  out = TilePattern{};
  unsigned char rec[kTileRecord];
  if (!ReadAt(files.tiles, static_cast<long>(n) * kTileRecord - 54000, rec, kTileRecord)) return;
  std::memcpy(out.codes, rec, 60);
  for (int i = 0; i < 60 && rec[i] != 0; ++i) {
    const double x = FloatAt(rec + 60 + 8 * i), y = FloatAt(rec + 64 + 8 * i);
    // A point that is no number damages the record: it reads as empty.
    if (!std::isfinite(x) || !std::isfinite(y)) {
      out = TilePattern{};
      return;
    }
    out.points[i][0] = x;
    out.points[i][1] = y;
    out.pointCount = i + 1;
  }
}
