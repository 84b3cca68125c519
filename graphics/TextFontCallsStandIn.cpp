#include "graphics/TextFontCalls.h"

// No font table yet: no font is ever current, so texts measure empty and
// draw nothing.
int CadFontSelect(int, int) { return 0; }
void CadFontDeselect() {}
int CadFontDrawChars(int, double[][2], uint8_t[], int, int, double* advance) {
  if (advance) *advance = 0.0;
  return 0;
}
double CadFontCharWidth(int, int) { return 0.0; }
int CadFontMetrics(double*, double*, double*, double*) { return 0; }
