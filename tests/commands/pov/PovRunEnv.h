#pragma once

// The stand-in POV-Ray of the tests, found as "povray" on the search path
// of the test, and the pictures it and the run make. The search path holds
// nothing but the stand-in's folder, so no POV-Ray of the machine is found;
// the stand-in is the one built beside the tests (TIRK_FAKE_POVRAY).

#include "support/ScopedEnv.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

class FakePovRay {
 public:
  FakePovRay() {
    std::filesystem::create_symlink(TIRK_FAKE_POVRAY, bin / "povray");
    path.Set(bin.Path().c_str());
    log.Set((bin / "runs.txt").c_str());
  }
  bool Found() const { return std::filesystem::exists(bin / "povray"); }
  // Whether the log holds a whole line of a run: the stand-in makes the file
  // before it writes its line, so the file alone is no sign of a start.
  static bool NotedRun(const std::filesystem::path& log) {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find('\n') != std::string::npos;
  }
  // The runs so far, each its process id and arguments.
  std::vector<std::vector<std::string>> Runs() const {
    std::ifstream in(bin / "runs.txt");
    std::vector<std::vector<std::string>> runs;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      runs.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return runs;
  }

  TempDir bin{"fakepov"};
  ScopedEnv path{"PATH", ""};
  ScopedEnv log{"FAKE_POVRAY_LOG", ""};
};

// A Targa picture read whole: width, height, descriptor and the pixels.
struct Targa {
  int32_t width = 0, height = 0, bits = 0, descriptor = 0;
  std::vector<uint8_t> pixels;  // BGRA, first row at the top
  const uint8_t* At(int32_t x, int32_t y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};
inline Targa ReadTarga(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Targa t;
  if (d.size() < 18) return t;
  t.width = d[12] | d[13] << 8;
  t.height = d[14] | d[15] << 8;
  t.bits = d[16];
  t.descriptor = d[17];
  t.pixels.assign(d.begin() + 18 + d[0], d.end());
  return t;
}
