#include "io/DrawingTables.h"

void DrawingTables::Reset() {
  paletteSelected = false;
  for (auto& e : palette) e = {0, 0, 0};
}

DrawingTables& GetDrawingTables() {
  static DrawingTables tables;
  return tables;
}
