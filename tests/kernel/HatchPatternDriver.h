#pragma once

// Hatches a square with every pattern of a set of hatch pattern files, as a
// drawing on a device that shows a two-hundredth of the square's side. Shared
// by the fuzzer and by the unit tests: every pattern ends in finite pieces
// or in a fill, never in a crash or a hang.

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace hatchdriver {

// The three files: line families (VOVU2D.SCR), paths (VOVU2D.SC1), tiles
// (VOVU2D.SC2). As one input: the lengths of the first two as little-endian
// uint32, then the three files.
struct Files {
  std::string lines, paths, tiles;
};

inline Files Split(const uint8_t* data, std::size_t size) {
  auto length = [&](std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | (at + i < size ? data[at + i] : 0);
    return static_cast<std::size_t>(v);
  };
  Files f;
  std::size_t at = std::min<std::size_t>(8, size);
  const std::size_t lines = std::min(length(0), size - at);
  f.lines.assign(reinterpret_cast<const char*>(data) + at, lines);
  at += lines;
  const std::size_t paths = std::min(length(4), size - at);
  f.paths.assign(reinterpret_cast<const char*>(data) + at, paths);
  at += paths;
  f.tiles.assign(reinterpret_cast<const char*>(data) + at, size - at);
  return f;
}

inline std::string Join(const Files& f) {
  std::string out;
  for (const std::size_t n : {f.lines.size(), f.paths.size()})
    for (int i = 0; i < 4; ++i) out += static_cast<char>(n >> (8 * i));
  return out + f.lines + f.paths + f.tiles;
}

// Counts what the generators draw and whether all of it is finite; lengths
// below a two-hundredth of the square are too fine.
class CountingDrawer : public SchraffurDrawer {
 public:
  void DrawLine(const Vektor2& a, const Vektor2& b) override { Put(a), Put(b), ++pieces; }
  void DrawCircle(const Vektor2& c, const Vektor2& p) override { Put(c), Put(p), ++pieces; }
  void DrawArc(const Vektor2& c, const Vektor2& s, const Vektor2& e) override { Put(c), Put(s), Put(e), ++pieces; }
  void FillOutline(SchraffurUmriss&) override { ++fills; }
  int32_t IsTooFine(double length) override { return std::fabs(length) < kResolution ? 1 : 0; }

  static constexpr double kSide = 10.0;
  static constexpr double kResolution = kSide / 200.0;
  bool finite = true;
  long pieces = 0;
  int fills = 0;

 private:
  void Put(const Vektor2& p) { finite = finite && std::isfinite(p.x) && std::isfinite(p.y); }
};

inline bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The files in the folder as the program's own; every pattern they hold
// over the square, path patterns placed in every mode. False when a
// pattern drew something not finite, or when the pattern choice offers
// more patterns than the files hold.
inline bool Drive(const std::string& folder, const Files& files, long* pieces = nullptr, int* fills = nullptr) {
  if (!WriteFile(folder + "/VOVU2D.SCR", files.lines) || !WriteFile(folder + "/VOVU2D.SC1", files.paths) ||
      !WriteFile(folder + "/VOVU2D.SC2", files.tiles))
    return true;
  const std::string saved = GetPfad(kPfadProgram);
  SetPfad(kPfadProgram, folder);
  int32_t status = 0;
  OpenHatchPatternFiles(status);
  bool ok = true;
  if (status == 0) {
    std::vector<SchraffurUmriss::Item> items(16);
    SchraffurUmriss square(static_cast<int32_t>(items.size()), items.data());
    square.Reset();
    const double s = CountingDrawer::kSide;
    for (const Vektor2& p : {Vektor2(0.3, 0.2), Vektor2(s, 0.2), Vektor2(s, s), Vektor2(0.3, s)}) square.AddPoint(p);
    square.Finish();
    int32_t lines = 0, paths = 0, tiles = 0;
    GetHatchPatternCounts(lines, paths, tiles);
    // The pattern choice is never longer than the files hold: a record each
    // after the header's.
    auto held = [](const std::string& file, std::size_t record) {
      return static_cast<int64_t>(file.size() / record) - 1;
    };
    if (paths < 0 || tiles < 0 || paths > std::max<int64_t>(held(files.paths, 113), 0) ||
        tiles > std::max<int64_t>(held(files.tiles, 540), 0))
      ok = false;
    std::vector<int32_t> numbers;
    for (int32_t n = 1; n < lines; ++n) numbers.push_back(n);
    for (int32_t n = 51; ok && n <= 50 + paths; ++n) numbers.push_back(n);
    for (int32_t n = 101; ok && n <= 100 + tiles; ++n) numbers.push_back(n);
    for (const int32_t n : numbers) {
      for (const int32_t mode : {1, 3, 4, 5}) {
        CountingDrawer drawer;
        double value = mode == 1 ? 0.5 : 4.0;
        drawer.Draw(square, n, mode, &value);
        ok = ok && drawer.finite;
        if (pieces) *pieces += drawer.pieces;
        if (fills) *fills += drawer.fills;
        if (!IsPathPatternNumber(n)) break;
      }
    }
  }
  CloseHatchPatternFiles();
  ClearPendingError();
  SetPfad(kPfadProgram, saved);
  return ok;
}

}  // namespace hatchdriver
