#include "app/FontNumbers.h"

int32_t MapFontNr(int32_t n) { return n; }

int32_t MapFontNrCp(int32_t n) { return n >= 1 && n <= kFileFontNumbers ? n : 1; }

void MarkFontUsed(int32_t) {}
