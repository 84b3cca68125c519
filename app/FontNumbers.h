#pragma once

#include <cstdint>

// Font numbers of drawing files. A drawing's font table names its fonts 10
// and up, and texts and styles store file font numbers: a reader maps them
// to the program's fonts (MapFontNrCp), a writer numbers the fonts in use
// (MarkFontUsed) and writes the file numbers (MapFontNr).
//
// Until the font-name mapping joins the drawing files, the drawing tables
// keep the file's font table as read and file numbers are the program's
// numbers: MapFontNr is the identity and MapFontNrCp keeps every number of
// the font table's range (1 for any other).
inline constexpr int32_t kFileFontNumbers = 2048;

int32_t MapFontNr(int32_t n);
int32_t MapFontNrCp(int32_t n);
void MarkFontUsed(int32_t n);
