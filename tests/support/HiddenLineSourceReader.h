#pragma once

// A reader of the hidden-line source file for tests, from its layout alone:
// per face the first point's running number, the point count, the normal,
// the layer, then the points (x, y, z, colour, line type).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/BinFile.h"

struct SourceEntry {
  double x, y, z;
  int colour, lineType;
};

struct SourceFace {
  int32_t first, count;
  double nx, ny, nz;
  int32_t layer;
  std::vector<SourceEntry> points;
};

inline std::vector<SourceFace> ReadHiddenLineSource(const std::string& path, int32_t faces) {
  BinFile f(path, "rb", 1);
  std::vector<SourceFace> out;
  for (int32_t i = 0; i < faces; ++i) {
    SourceFace r{};
    r.first = f.ReadInt();
    r.count = f.ReadInt();
    r.nx = f.ReadDouble();
    r.ny = f.ReadDouble();
    r.nz = f.ReadDouble();
    r.layer = f.ReadInt();
    for (int32_t k = 0; k < r.count; ++k) {
      SourceEntry e{};
      e.x = f.ReadDouble();
      e.y = f.ReadDouble();
      e.z = f.ReadDouble();
      e.colour = f.ReadShort();
      e.lineType = f.ReadShort();
      r.points.push_back(e);
    }
    out.push_back(r);
  }
  EXPECT_EQ(f.BytesLeft(), 0);
  return out;
}
