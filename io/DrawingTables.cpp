#include "io/DrawingTables.h"

void DrawingTables::Reset() {
  paletteSelected = false;
  for (auto& e : palette) e = {0, 0, 0};
  lights.clear();
}

DrawingTables& GetDrawingTables() {
  static DrawingTables tables;
  return tables;
}
