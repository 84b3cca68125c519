#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CadFile;

// The document's tables that travel in a drawing file but have no owner in
// the program yet: they are kept here as the file holds them, so that a
// drawing read and written again keeps them. Each one is replaced when its
// owner lands (the palette of the active view).

struct DrawingTables {
  // The palette selected into the active view (256 entries of red, green,
  // blue); none until a drawing brings one.
  bool paletteSelected = false;
  std::array<std::array<uint8_t, 3>, 256> palette{};

  DrawingTables() { Reset(); }
  void Reset();
};

DrawingTables& GetDrawingTables();
