#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CadFile;

// The document's tables that travel in a drawing file but have no owner in
// the program yet: they are kept here as the file holds them, so that a
// drawing read and written again keeps them. Each one is replaced when its
// owner lands (the palette of the active view, the light settings).

struct DrawingTables {
  // The palette selected into the active view (256 entries of red, green,
  // blue); none until a drawing brings one.
  bool paletteSelected = false;
  std::array<std::array<uint8_t, 3>, 256> palette{};
  // The light settings records (section 3): n int32 values each.
  std::vector<std::vector<int32_t>> lights;

  DrawingTables() { Reset(); }
  void Reset();
};

DrawingTables& GetDrawingTables();
