#pragma once

#include <cstdint>

// The hatch pattern files and the records one pattern is read into. A
// pattern number selects: 0 solid fill, 1 to 41 line families (VOVU2D.SCR),
// 51 to the highest path number (VOVU2D.SC1, default 80) path symbols, 101
// to the highest tile number (VOVU2D.SC2, default 105) tiles. The files are
// opened once at the kernel's start and read per pattern.

inline constexpr int32_t kLinePatternCount = 41;
inline constexpr int32_t kMaxHatchFamilies = 32;

struct HatchLineFamily {
  double x0 = 0;
  double y0 = 0;
  double dx = 0;
  // Distance between neighbouring lines, never negative.
  double dy = 0;
  // Radians.
  double angle = 0;
  double dashes[6] = {};
  // Sum of the used dash lengths' absolute values.
  double period = 0;
  int32_t dashCount = 0;
};

struct HatchPattern {
  int32_t familyCount = 0;
  HatchLineFamily families[kMaxHatchFamilies];
};

struct PathPattern {
  int32_t commandCount = 0;
  int32_t pointCount = 0;
  uint8_t commands[9] = {};
  double points[13][2] = {};
  double period = 0;
  double height = 1.0;
};

struct TilePattern {
  int32_t pointCount = 0;
  uint8_t codes[60] = {};
  double points[60][2] = {};
};

// Opens and checks the three files from the program folder; status 0, or
// the message id of the first failure (the pending message is set then). A
// path or tile file whose header declares a highest number beyond the
// records it holds fails with 10227 and that number.
void OpenHatchPatternFiles(int32_t& status);
void CloseHatchPatternFiles();

int32_t IsLinePatternNumber(int32_t n);
int32_t IsPathPatternNumber(int32_t n);
int32_t IsTilePatternNumber(int32_t n);
// Sizes of the pattern choice: line patterns with the solid fill, path and
// tile patterns (never below 0, never more than the files hold).
void GetHatchPatternCounts(int32_t& lines, int32_t& paths, int32_t& tiles);

// Reads line pattern n into the shared record; its family count.
int32_t ReadHatchPattern(int32_t n);
void GetHatchLineFamily(int32_t i, HatchLineFamily& out);
// Read pattern n of their kind; empty when it cannot be read or one of its
// points is not a finite number.
void ReadPathPattern(int32_t n, PathPattern& out);
void ReadTilePattern(int32_t n, TilePattern& out);
