#pragma once

#include <array>
#include <cstdint>
#include <string>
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

  // The library symbol definitions (section 14) the drawing brought, in
  // file order: names, the int32 of newer files, the three reference
  // points (points of the point store) and the two element lists (objects
  // of the object table, not in the drawing's list).
  struct LibrarySymbol {
    std::u16string library;
    std::u16string name;
    int32_t extra = 0;
    int32_t points[3] = {};
    int32_t elements = 0;
    int32_t second = 0;
  };
  std::vector<LibrarySymbol> symbols;

  DrawingTables() { Reset(); }
  void Reset();
  // Forgets the objects above; the kernel's stores they live in are emptied
  // with the drawing.
  void DropKeptObjects();
};

DrawingTables& GetDrawingTables();
